/*
 * Ties controls to dataset fields and holds typed text back until it is written. A FieldLink
 * listens to its source and to that source's dataset and answers their changes with dataChange.
 * setModified marks the text as pending and starts the edit state; updateRecord later hands it to
 * the writer or drops it. The sources register in one list, so that a post can reach links bound
 * through different sources.
 */
#include "platform/ui/DataSource.h"

#include "platform/db/Dataset.h"

namespace ui {

namespace {
QList<DataSource*>& allSources() {
    // Built on first use, so it is ready for a source created during static initialization.
    static QList<DataSource*> sources;
    return sources;
}
} // namespace

DataSource::DataSource(QObject* parent, db::Dataset* dataset) : QObject(parent), dataset_(dataset) {
    allSources().append(this);
}

DataSource::~DataSource() {
    allSources().removeOne(this);
}

db::Dataset* DataSource::dataset() const {
    return dataset_;
}

void DataSource::setDataset(db::Dataset* dataset) {
    if (dataset_ == dataset)
        return;
    dataset_ = dataset;
    emit datasetChanged();
}

void DataSource::updateRecord(db::Dataset* dataset) {
    if (!dataset)
        return;
    // The links are walked over a copy, since a writer or a dataChange handler may bind or unbind
    // links meanwhile.
    for (DataSource* source : allSources())
        if (source->dataset_ == dataset)
            for (FieldLink* link : QList<FieldLink*>(source->links_))
                link->updateRecord();
}

FieldLink::FieldLink(QObject* control, std::function<void(db::Field&)> writer)
    : QObject(control), writer_(std::move(writer)) {}

FieldLink::~FieldLink() {
    // source_ is a QPointer and turns null when the source dies first.
    if (source_)
        source_->links_.removeOne(this);
}

void FieldLink::setDataSource(DataSource* source) {
    if (source_ == source)
        return;
    if (source_) {
        source_->links_.removeOne(this);
        disconnect(sourceConnection_);
    }
    source_ = source;
    if (source_) {
        source_->links_.append(this);
        sourceConnection_ = connect(source_, &DataSource::datasetChanged, this, [this] { connectDataset(); });
    }
    // Runs for a null source too: it drops the old dataset's connections and has the control show
    // its empty state.
    connectDataset();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    refresh(true);
}

db::Dataset* FieldLink::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

db::Field* FieldLink::field() const {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::editing() const {
    db::Dataset* ds = dataset();
    return ds && (ds->state() == db::DatasetState::Edit || ds->state() == db::DatasetState::Insert);
}

bool FieldLink::canModify() const {
    const db::Field* f = field();
    return f && !f->readOnly();
}

bool FieldLink::edit() {
    if (!canModify())
        return false;
    if (!editing())
        dataset()->edit();
    // Answers with the state reached, so a dataset that did not enter it counts as a refusal.
    return editing();
}

bool FieldLink::setModified() {
    if (modified_)
        return true;
    // Set first: the edit state that follows must not show the field again over what was typed.
    modified_ = true;
    try {
        if (!edit()) {
            reset();
            return false;
        }
    } catch (...) {
        reset();
        throw;
    }
    return true;
}

void FieldLink::reset() {
    modified_ = false;
    emit dataChange();
}

void FieldLink::updateRecord() {
    if (!modified_)
        return;
    db::Field* f = field();
    if (!f || !editing()) {
        reset();
        return;
    }
    // If the writer throws before the field changes, modified_ stays true and the text remains
    // pending.
    if (writer_)
        writer_(*f);
    modified_ = false;
    emit dataChange();
}

void FieldLink::connectDataset() {
    for (const QMetaObject::Connection& c : connections_)
        disconnect(c);
    connections_.clear();
    if (db::Dataset* ds = dataset()) {
        connections_ << connect(ds, &db::Dataset::scrolled, this, [this] { refresh(true); });
        connections_ << connect(ds, &db::Dataset::layoutChanged, this, [this] { refresh(true); });
        // Entering Edit or Insert gives refresh(false), which keeps typed text; leaving them gives
        // refresh(true), which drops it.
        connections_ << connect(ds, &db::Dataset::stateChanged, this, [this] { refresh(!editing()); });
        // A negative index concerns every link on the dataset. Otherwise only the changed field's
        // link refreshes: a change of field 2 leaves text typed for field 5 alone.
        connections_ << connect(ds, &db::Dataset::dataChanged, this, [this](int index) {
            const db::Field* f = field();
            if (index < 0 || (f && f->index() == index))
                refresh(true);
        });
        // QPointers are cleared before destroyed is emitted, so dataset() is already null here and
        // field() gives nullptr.
        connections_ << connect(ds, &QObject::destroyed, this, [this] { refresh(true); });
    }
    refresh(true);
}

void FieldLink::refresh(bool force) {
    // A change of row, of state or of the field's value drops what was typed; the edit state that typing
    // itself starts does not.
    if (modified_ && !force)
        return;
    modified_ = false;
    emit dataChange();
}

} // namespace ui
