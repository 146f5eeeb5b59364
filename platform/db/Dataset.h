#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef struct pg_result PGresult;

namespace db {

class Dataset;
class UpdateSql;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class FieldCategory {
    String,
    SmallInt,
    Integer,
    Word,
    LargeInt,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Boolean,
    Blob,
    Memo,
    Graphic
};
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
// The events the screens hang their logic on; more are added as screens need them.
enum class DatasetEvent {
    BeforeOpen,
    AfterOpen,
    BeforeClose,
    AfterClose,
    BeforeInsert,
    AfterInsert,
    BeforeEdit,
    AfterEdit,
    BeforePost,
    AfterPost,
    BeforeCancel,
    AfterCancel,
    BeforeDelete,
    AfterDelete,
    AfterScroll,
    OnNewRecord
};

// A column of a dataset; reads and writes the current row.
class Field {
public:
    Field(Dataset* ds, int index, QString name, FieldCategory category, int size, unsigned int pgType = 0)
        : m_ds(ds), m_index(index), m_name(std::move(name)), m_displayName(m_name), m_category(category),
          m_size(size), m_pgType(pgType) {}

    Dataset& dataset() const { return *m_ds; }
    int index() const { return m_index; }
    // The name exactly as the server reported it.
    const QString& fieldName() const { return m_name; }
    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& n) { m_displayName = n; }
    FieldCategory category() const { return m_category; }
    int size() const { return m_size; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isBlob() const;
    bool isNumeric() const;
    unsigned int pgType() const { return m_pgType; }

    QVariant value() const;
    void setValue(const QVariant& v);
    QVariant oldValue() const;
    QVariant newValue() const { return value(); }
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    // Value as text with the module's format settings (Null -> "").
    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool asBoolean() const;
    // The exact text the server sent for a number (unrounded), or the value's text when it was set here.
    QString numericText() const;

    void setAsString(const QString& v);
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBlob(const QByteArray& v) { setValue(v); }
    // True when a blob of the current row was written since it was read (in any state).
    bool blobModified() const;

private:
    Dataset* m_ds;
    int m_index;
    QString m_name;
    QString m_displayName;
    FieldCategory m_category;
    int m_size;
    unsigned int m_pgType;
    bool m_readOnly = false;
};

// Rows with fields, states, events and cached updates. Query fills it from the server; a dataset with
// fields defined by code holds rows of its own.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    using Handler = std::function<void(Dataset&)>;
    void setHandler(DatasetEvent e, Handler h) { m_handlers[e] = std::move(h); }

    // Fields defined by code (before opening a dataset that holds its own rows).
    Field& addField(const QString& name, FieldCategory category, int size = 0);
    void clearFieldDefs();

    virtual void open();
    virtual void close();
    bool isOpen() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }

    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int i) const { return *m_fields.at(size_t(i)); }
    Field* findField(const QString& name) const;
    // Throws DbError when there is no field of that name (matched without regard to case).
    Field& fieldByName(const QString& name) const;
    QStringList fieldNames() const;

    // Navigation over the rows in display order (deleted rows are not shown).
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    // Rows known; -1 for a streamed result whose end was not reached yet.
    int recordCount() const;
    // Current row, from 0; -1 when there is none.
    int currentIndex() const { return m_cur; }
    void moveTo(int index);
    // True only when the dataset holds exactly one row (a streamed result knows after its first chunk).
    bool hasExactlyOneRow() const { return recordCount() == 1; }
    using Bookmark = quint64;
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark b);
    // Value of a field in any row (grids), without moving.
    QVariant valueAt(int row, int field) const;

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRow();
    // Posts a pending edit or insert, if any.
    void checkBrowseMode();

    // The current row's values (the ones being edited while it is edited); empty without a current row.
    QVariantList currentValues() const;
    // Puts back into the current row values it held as the database holds them, after work that changed
    // both was undone in the database (a transaction rolled back): no change is recorded, and a row being
    // edited goes on editing them.
    void restoreCurrentRow(const QVariantList& values);
    // Puts into the current row a value another statement already stored in the database (a stamp): the row
    // shows it, as held and as edited, and no change is recorded.
    void refreshCurrentValue(const QString& fieldName, const QVariant& value);

    bool cachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool on);
    void setUpdateObject(UpdateSql* u) { m_update = u; }
    UpdateSql* updateObject() const { return m_update; }
    bool updatesPending() const { return !m_changeLog.empty(); }
    UpdateStatus updateStatus() const;
    // Runs the update object's statements for every pending change, in the order the rows changed.
    // On failure nothing is marked applied and the cache is exactly as it was.
    void applyUpdates();
    // Marks the applied changes done.
    void commitUpdates();
    // Reverts every pending change: inserted rows go, changed rows get their old values, deleted rows return.
    void cancelUpdates();

    // The database the update statements run on (a Query's own; none for a dataset of its own rows).
    virtual class Database* updateDatabase() const { return nullptr; }

signals:
    void stateChanged();
    // A value of the current row changed (-1: the whole row).
    void dataChanged(int field);
    void scrolled();
    // Rows or fields came, went or were reordered.
    void layoutChanged();

protected:
    struct Row {
        quint64 id = 0;
        int chunk = -1; // server result holding the row, when it has not been changed here
        int src = -1;
        std::unique_ptr<QVariantList> values; // set once the row was changed or made here
        std::unique_ptr<QVariantList> original;
        UpdateStatus status = UpdateStatus::Unmodified;
        std::vector<bool> blobModified;
        int deletedAt = -1;
    };

    void fire(DatasetEvent e);
    // Field definitions from a server result.
    void setFieldsFromResult(const PGresult* res);
    // Rows of a server result appended (the dataset keeps the result alive).
    void appendResultRows(std::shared_ptr<PGresult> res);
    // Drops every row (streaming keeps only the current chunk).
    void clearRows();
    void setActive(bool streaming);
    void setInactive();
    // Called when navigation needs rows beyond the last one known; returns false at the end.
    virtual bool fetchMore() { return false; }
    bool streaming() const { return m_streaming; }
    void setStreamEnded(bool ended) { m_streamEnded = ended; }

private:
    friend class Field;
    QVariant rowValue(const Row& r, int field) const;
    // The server's text of a field of the current row while that row is the server's, unchanged (text is
    // nullptr for Null); false when the row was changed or made here.
    bool serverText(int field, const char** text, int* length) const;
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant& v);
    QVariantList rowValues(const Row& r) const;
    void materialize(Row& r);
    Row* findRow(quint64 id, bool* deleted);
    void logChange(quint64 id);
    void requireBrowse(const char* what) const;
    // Before and after a move: the dataset must be open and a pending edit is posted; then the scroll is
    // told.
    void prepareMove();
    void moved();
    void revertCache();
    // A new empty row at pos, in insert state.
    void insertNewRow(int pos);
    void cancelUpdatesKeepingBuffer();
    void applyOne(class Database& db, const Row& r);

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;
    bool m_codeFields = false;
    std::vector<std::shared_ptr<PGresult>> m_chunks;
    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    std::vector<quint64> m_changeLog;
    quint64 m_nextRowId = 1;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    DatasetState m_state = DatasetState::Inactive;
    bool m_streaming = false;
    bool m_streamEnded = true;
    // The row being edited or inserted.
    QVariantList m_buffer;
    std::vector<bool> m_bufferBlobModified;
    bool m_cached = false;
    QPointer<UpdateSql> m_update;
    std::map<DatasetEvent, Handler> m_handlers;
};

// Insert, modify and delete statements of a dataset with cached updates. They see the new values of the row
// as :FIELD and the old ones as :OLD_FIELD. An empty or comment-only statement applies nothing.
class UpdateSql : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

// Conversion of the server's text of a value to the module's type mapping.
QVariant valueFromText(const char* text, int length, unsigned int pgType);
FieldCategory categoryOfType(unsigned int pgType);

} // namespace db
