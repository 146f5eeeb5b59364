#pragma once

#include "platform/ui/DataBound.h"
#include "platform/ui/ExitHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <QVariant>

class QButtonGroup;
class QGridLayout;

namespace ui {

// A check box with the exit hooks.
class CheckBox : public WithExitHooks<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    CheckBox(const QString& text, QWidget* parent);
};

// A check box bound to a field: ticked while the field holds the checked value ("1" unless told otherwise),
// and a click writes the checked or unchecked value into the field at once.
class DBCheckBox : public CheckBox, public DataBound {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent);

    const QString& valueChecked() const { return valueChecked_; }
    const QString& valueUnchecked() const { return valueUnchecked_; }
    void setValues(const QString& checked, const QString& unchecked);

private:
    void showField();
    void toggledByUser(bool checked);
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
};

// A framed group of exclusive radio buttons, one per item; itemIndex -1 when none is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    RadioGroup(const QString& title, QWidget* parent);

    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    // The user chose an item.
    void clicked();

protected:
    virtual void choseByUser(int index);

private:
    void layOut();
    QStringList items_;
    int columns_ = 1;
    QButtonGroup* buttons_;
    QGridLayout* layout_;
};

// A radio group bound to a field: the field holds the value of the chosen item (its entry in values(), or
// its caption when there are no values); a choice goes into the field at once.
class DBRadioGroup : public RadioGroup, public DataBound {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    DBRadioGroup(const QString& title, QWidget* parent);

    const QStringList& values() const { return values_; }
    void setValues(const QStringList& values);

protected:
    void choseByUser(int index) override;

private:
    QString valueOf(int index) const;
    void showField();
    QStringList values_;
};

// A combo box with a pick list; editable (the user may type a text of his own) or not.
class ComboBox : public WithExitHooks<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);

protected:
    // A turn of the wheel over the box changes nothing it shows unless the user is in it (and never a field's
    // value): it goes to what holds the box, a page or a grid, which scrolls.
    void wheelEvent(QWheelEvent* event) override;
};

// A combo box whose text is a field's value: a pick goes into the field at once, a typed text when the box
// is left.
class DBComboBox : public ComboBox, public DataBound {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setEditable(bool editable);
    void commitPending() override;

private:
    void showField();
    QMetaObject::Connection typing_;
};

// A lookup combo: its list comes from the rows of a list source (keyField identifies a row, listField is
// what the list shows). Choosing an entry makes that row the list dataset's current row and, when the
// combo is bound to a field of its own, writes the key into that field at once.
class LookupCombo : public ComboBox, public DataBound {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    DataSource* listSource() const { return listSource_; }
    void setListSource(DataSource* source);
    const QString& keyField() const { return keyField_; }
    void setKeyField(const QString& name);
    const QString& listField() const { return listField_; }
    void setListField(const QString& name);

    // The key of the chosen entry; Null when none.
    QVariant keyValue() const;
    // Chooses the entry of that key (none when no row has it) and moves the list dataset to its row.
    void setKeyValue(const QVariant& key);
    // The text the list shows for that key; empty when no row has it.
    QString textOfKey(const QVariant& key) const;

signals:
    // The user chose an entry.
    void keyValueChanged();

private:
    void loadList();
    void showKey(const QVariant& key);
    // Shows the key the bound field holds.
    void showFieldKey();
    int rowOfKey(const QVariant& key) const;
    void choseByUser(int index);

    DataSource* listSource_ = nullptr;
    QString keyField_;
    QString listField_;
    QVariantList keys_;
    QVariant keyValue_;
    QList<QMetaObject::Connection> listConnections_;
    bool loading_ = false;
};

} // namespace ui
