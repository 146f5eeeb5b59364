#pragma once

#include <QMetaObject>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;

namespace db {
class Field;
}

namespace ui {

class DataSource;
class FieldLink;

// What a control bound to a field shares with the others: its link to the field and the accessors that
// bind it.
class DataBound {
public:
    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    QString dataField() const;
    void setDataField(const QString& name);
    FieldLink& dataLink() const { return *link_; }

protected:
    explicit DataBound(FieldLink* link) : link_(link) {}
    ~DataBound() = default;

    // Typing in box (never a change made by code) starts the dataset's edit state; where the field cannot
    // be changed, showField puts the field's value back.
    QMetaObject::Connection startEditOnTyping(QLineEdit* box, QObject* context,
                                              const std::function<void()>& showField);
    // A user's choice that goes into the field at once: the dataset goes into its edit state and write
    // sets the field. False, with the field's value shown again, when the field cannot be changed; a
    // failure shows the field's value again and passes on.
    bool writeChoice(const std::function<void(db::Field&)>& write, const std::function<void()>& showField);

    FieldLink* link_;
};

} // namespace ui
