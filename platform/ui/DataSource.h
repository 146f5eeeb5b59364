#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui {

class FieldLink;

// The data source between a dataset and the controls and grids that show it (DS_MainTable). Controls of
// several screens may be bound to one data source, and so stay in step.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr, db::Dataset* dataset = nullptr);
    ~DataSource() override;

    db::Dataset* dataset() const;
    void setDataset(db::Dataset* dataset);

    // Writes the text typed but not yet written of every control bound to this dataset, through any data
    // source, into its field: what a post needs first.
    static void updateRecord(db::Dataset* dataset);

signals:
    void datasetChanged();

private:
    friend class FieldLink;
    QPointer<db::Dataset> dataset_;
    QList<FieldLink*> links_;
};

// The binding of one control to one field of a data source's dataset. It tells the control when to show
// the field's value again (dataChange) and keeps the control's "modified" state: typing puts the dataset
// into its edit state; the typed text stays in the control until the control writes it into the field (on
// exit, or when the dataset is about to post), never straight into the database.
class FieldLink : public QObject {
    Q_OBJECT
public:
    // The writer puts the control's pending text into the field; it runs only while the link is modified.
    explicit FieldLink(QObject* control, std::function<void(db::Field&)> writer = {});
    ~FieldLink() override;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    db::Dataset* dataset() const;
    // The bound field: nullptr without an open dataset that has it.
    db::Field* field() const;
    // The dataset is being edited or inserted.
    bool editing() const;
    // The field can be changed through this control: an open dataset that has it, not a read-only field.
    bool canModify() const;

    // Puts the dataset into its edit state when it is not in it yet; false when the field cannot be
    // changed. A failure of the dataset passes on.
    bool edit();
    bool modified() const { return modified_; }
    // The control now shows something the field does not hold yet; starts the edit state.
    bool setModified();
    // Forgets the control's pending text and shows the field again.
    void reset();
    // Writes the pending text into the field (nothing when not modified).
    void updateRecord();

signals:
    // The control must show the field's value again.
    void dataChange();

private:
    void connectDataset();
    void refresh(bool force);

    std::function<void(db::Field&)> writer_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
    QMetaObject::Connection sourceConnection_;
    bool modified_ = false;
};

} // namespace ui
