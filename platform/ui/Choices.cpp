/*
 * Implements the check boxes, radio groups and combo boxes, plain and bound to a dataset field. In
 * the bound ones, the link's dataChange signal redraws the control from the field, and a user's
 * choice travels the other way into the field. The write side listens to signals Qt sends for user
 * actions, not for setChecked() or setCurrentIndex(), so redrawing does not write back.
 * LookupCombo also mirrors the rows of a second dataset, keeping its keys in step with the entries
 * shown.
 */
#include "platform/ui/Choices.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QWheelEvent>

namespace ui {

namespace {

// Keys and stored values compare as the module shows them: a numeric key read as 1.0 is the key 1.
bool sameKey(const QVariant& a, const QVariant& b) {
    // A null key equals only another null, so it is never compared through its text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return db::valueToText(a) == db::valueToText(b);
}

} // namespace

// ---------------------------------------------------------------- CheckBox, DBCheckBox

CheckBox::CheckBox(QWidget* parent) : WithExitHooks(parent) {}

CheckBox::CheckBox(const QString& text, QWidget* parent) : CheckBox(parent) {
    setText(text);
}

DBCheckBox::DBCheckBox(QWidget* parent) : CheckBox(parent), DataBound(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChange, this, &DBCheckBox::showField);
    connectGuarded(this, &QCheckBox::clicked, this, &DBCheckBox::toggledByUser);
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : DBCheckBox(parent) {
    setText(text);
}

// The tick depends on these values, so it is worked out again from the field.
void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    valueChecked_ = checked;
    valueUnchecked_ = unchecked;
    showField();
}

void DBCheckBox::toggledByUser(bool checked) {
    writeChoice([&](db::Field& f) { f.setAsString(checked ? valueChecked_ : valueUnchecked_); },
                [this] { showField(); });
}

void DBCheckBox::showField() {
    const db::Field* f = link_->field();
    // With no field, or with any value other than the checked one, the box is unticked; the field
    // need not hold valueUnchecked_ for that.
    setChecked(f && f->asString() == valueChecked_);
}

// ---------------------------------------------------------------- RadioGroup, DBRadioGroup

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    buttons_->setExclusive(true);
    // The virtual choseByUser() runs before clicked() is emitted, so a bound group has tried to
    // write its field by the time listeners hear of the choice.
    connectGuarded(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        choseByUser(id);
        emit clicked();
    });
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent) : RadioGroup(parent) {
    setTitle(title);
}

void RadioGroup::setItems(const QStringList& items) {
    const QList<QAbstractButton*> botoes = buttons_->buttons();
    if (!items_.isEmpty() && items.size() == items_.size() && botoes.size() == items.size()) {
        // The same choices in another language: the buttons keep their place, focus and tab order.
        items_ = items;
        for (int i = 0; i < int(items.size()); ++i)
            buttons_->button(i)->setText(items.at(i));
        return;
    }
    items_ = items;
    layOut();
}

void RadioGroup::setColumns(int columns) {
    // At least one column, since layOut() divides by this number.
    columns_ = std::max(1, columns);
    layOut();
}

// Rebuilds all the buttons, with each item's index as its button id. The chosen index is read
// before the old buttons are deleted and set again at the end; if the new list is too short for
// it, nothing is chosen.
void RadioGroup::layOut() {
    const int chosen = itemIndex();
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    // Rounds up, and items run down each column before the next: 5 items in 2 columns make (5 + 2
    // - 1) / 2 = 3 rows, with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < int(items_.size()); ++i) {
        auto* b = new QRadioButton(items_.at(i), this);
        buttons_->addButton(b, i);
        layout_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    setItemIndex(chosen);
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = buttons_->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item chosen: an exclusive group cannot uncheck its last button by itself.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(false);
    buttons_->setExclusive(true);
}

// A plain group has nothing to store; DBRadioGroup overrides this to write its field.
void RadioGroup::choseByUser(int) {}

DBRadioGroup::DBRadioGroup(QWidget* parent) : RadioGroup(parent), DataBound(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChange, this, &DBRadioGroup::showField);
}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent) : DBRadioGroup(parent) {
    setTitle(title);
}

void DBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    showField();
}

// When values are given, an index past their end yields an empty string and does not fall back to
// the caption.
QString DBRadioGroup::valueOf(int index) const {
    if (index < 0)
        return QString();
    return values_.isEmpty() ? items().value(index) : values_.value(index);
}

void DBRadioGroup::choseByUser(int index) {
    writeChoice([&](db::Field& f) { f.setAsString(valueOf(index)); }, [this] { showField(); });
}

// The first item whose value matches is chosen. A null field chooses none, even if some item's
// value is empty, and so does a value that no item has.
void DBRadioGroup::showField() {
    const db::Field* f = link_->field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString value = f->asString();
        for (int i = 0; i < int(items().size()) && index < 0; ++i)
            if (valueOf(i) == value)
                index = i;
    }
    setItemIndex(index);
}

// ---------------------------------------------------------------- ComboBox, DBComboBox

ComboBox::ComboBox(QWidget* parent) : WithExitHooks(parent) {
    // QComboBox by default also takes the focus from the wheel, which would defeat the hasFocus()
    // test in wheelEvent().
    setFocusPolicy(Qt::StrongFocus);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // The cast finds the bound subclasses, which refuse the wheel even while focused. Ignoring the
    // event lets Qt pass it to the parent.
    if (!hasFocus() || dynamic_cast<const DataBound*>(this)) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

QStringList ComboBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

// The choice is kept by text, not by position: with "B" chosen, going from A, B to B, C selects
// index 0. A text no longer listed leaves nothing selected.
void ComboBox::setItems(const QStringList& items) {
    const QString current = currentText();
    clear();
    addItems(items);
    setCurrentIndex(findText(current));
}

DBComboBox::DBComboBox(QWidget* parent)
    : ComboBox(parent),
      DataBound(new FieldLink(this, [this](db::Field& f) { f.setAsString(currentText()); })) {
    connect(link_, &FieldLink::dataChange, this, &DBComboBox::showField);
    connectGuarded(this, &QComboBox::activated, this, [this] {
        // The link must accept the change before the record is updated; when it refuses, the box
        // returns to the field's value.
        if (!link_->setModified()) {
            showField();
            return;
        }
        link_->updateRecord();
    });
}

void DBComboBox::setEditable(bool editable) {
    // Drops the earlier typing connection first, so repeated calls do not stack several on the
    // same line edit.
    disconnect(typing_);
    ComboBox::setEditable(editable);
    if (editable)
        typing_ = startEditOnTyping(lineEdit(), this, [this] { showField(); });
    showField();
}

void DBComboBox::commitPending() {
    link_->updateRecord();
}

void DBComboBox::showField() {
    // A pending edit is left alone, otherwise a dataset change would overwrite what the user is
    // typing.
    if (link_->modified())
        return;
    const db::Field* f = link_->field();
    const QString value = f ? f->asString() : QString();
    const int index = findText(value);
    setCurrentIndex(index);
    // A value outside the list can be shown only in the editor. It is set after setCurrentIndex(),
    // which can blank the editor when given -1.
    if (isEditable() && index < 0)
        setEditText(value);
}

// ---------------------------------------------------------------- LookupCombo

LookupCombo::LookupCombo(QWidget* parent) : ComboBox(parent), DataBound(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChange, this, [this] {
        // A combo with no data source of its own keeps the key it was given, which showFieldKey()
        // would otherwise replace with null.
        if (link_->dataSource())
            showFieldKey();
    });
    connectGuarded(this, &QComboBox::activated, this, &LookupCombo::choseByUser);
}

// Old connections go first, so a replaced dataset no longer reloads this list. When the source
// changes its dataset, the method calls itself to connect to the new one.
void LookupCombo::setListSource(DataSource* source) {
    listSource_ = source;
    for (const QMetaObject::Connection& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    if (source) {
        listConnections_ << connect(source, &DataSource::datasetChanged, this,
                                    [this] { setListSource(listSource_); });
        if (db::Dataset* ds = source->dataset()) {
            listConnections_ << connect(ds, &db::Dataset::layoutChanged, this, &LookupCombo::loadList);
            listConnections_ << connect(ds, &db::Dataset::dataChanged, this, [this](int field) {
                // Only a negative field number reloads the list; a change to one field does not.
                if (field < 0)
                    loadList();
            });
        }
    }
    loadList();
}

void LookupCombo::setKeyField(const QString& name) {
    keyField_ = name;
    loadList();
}

void LookupCombo::setListField(const QString& name) {
    listField_ = name;
    loadList();
}

QVariant LookupCombo::keyValue() const {
    return keyValue_;
}

// Entries and keys_ are filled in row order, so entry i, keys_[i] and dataset row i belong
// together; setKeyValue() and choseByUser() depend on this when they call moveTo(). A closed
// dataset or an unknown field leaves the list empty, but keyValue_ survives and is looked up again
// after the next load.
void LookupCombo::loadList() {
    loading_ = true;
    clear();
    keys_.clear();
    db::Dataset* ds = listSource_ ? listSource_->dataset() : nullptr;
    const db::Field* key = ds && ds->isOpen() ? ds->findField(keyField_) : nullptr;
    const db::Field* shown = ds && ds->isOpen() ? ds->findField(listField_) : nullptr;
    if (key && shown) {
        const int rows = ds->recordCount();
        for (int row = 0; row < rows; ++row) {
            keys_ << ds->valueAt(row, key->index());
            addItem(db::valueToText(ds->valueAt(row, shown->index())));
        }
    }
    loading_ = false;
    showKey(keyValue_);
}

QString LookupCombo::textOfKey(const QVariant& key) const {
    const int row = rowOfKey(key);
    return row < 0 ? QString() : itemText(row);
}

// If several rows share a key, the first one wins.
int LookupCombo::rowOfKey(const QVariant& key) const {
    if (key.isNull())
        return -1;
    for (int i = 0; i < int(keys_.size()); ++i)
        if (sameKey(keys_.at(i), key))
            return i;
    return -1;
}

void LookupCombo::showKey(const QVariant& key) {
    // Stored even when no row has it yet, so that a later loadList() can select it.
    keyValue_ = key;
    loading_ = true;
    setCurrentIndex(rowOfKey(key));
    loading_ = false;
}

void LookupCombo::showFieldKey() {
    showKey(link_->field() ? link_->field()->value() : QVariant());
}

// Unlike a user's choice, this neither writes the bound field nor emits keyValueChanged().
void LookupCombo::setKeyValue(const QVariant& key) {
    showKey(key);
    const int row = rowOfKey(key);
    if (row >= 0)
        listSource_->dataset()->moveTo(row);
}

void LookupCombo::choseByUser(int index) {
    if (loading_ || index < 0 || index >= int(keys_.size()))
        return;
    // A copy, which stays valid if writing the field causes a reload that clears keys_.
    const QVariant key = keys_.at(index);
    // The field is written first: if that fails, the method stops with keyValue_ and the list
    // dataset's row unchanged. The signal comes last, so listeners find both already updated.
    if (link_->dataSource() &&
        !writeChoice([&](db::Field& f) { f.setValue(key); }, [this] { showFieldKey(); }))
        return;
    keyValue_ = key;
    listSource_->dataset()->moveTo(index);
    emit keyValueChanged();
}

} // namespace ui
