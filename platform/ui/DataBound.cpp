/*
 * Passes a bound control's data source and field name on to its FieldLink, and gives controls two
 * ways to change the field: typed text, which stays pending in the link, and a choice, which is
 * written at once.
 */
#include "platform/ui/DataBound.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QLineEdit>

namespace ui {

DataSource* DataBound::dataSource() const {
    return link_->dataSource();
}

void DataBound::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}

QString DataBound::dataField() const {
    return link_->fieldName();
}

void DataBound::setDataField(const QString& name) {
    link_->setFieldName(name);
}

QMetaObject::Connection DataBound::startEditOnTyping(QLineEdit* box, QObject* context,
                                                     const std::function<void()>& showField) {
    return connectGuarded(box, &QLineEdit::textEdited, context, [this, showField] {
        if (!link_->setModified())
            showField();
    });
}

bool DataBound::writeChoice(const std::function<void(db::Field&)>& write,
                            const std::function<void()>& showField) {
    try {
        if (!link_->edit()) {
            showField();
            return false;
        }
        // A true edit() has found the field through canModify, so the link had one to write to.
        write(*link_->field());
        return true;
    } catch (...) {
        showField();
        throw;
    }
}

} // namespace ui
