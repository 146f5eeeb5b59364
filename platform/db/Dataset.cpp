/*
 * Keeps a query's rows in memory behind a cursor, converts their values when they are read and
 * carries edits back to the database. A result arrives as a chunk of server text that rows point
 * into by index; a row gets values of its own once it is inserted or changed. Edits collect in
 * m_buffer while m_state is Edit or Insert; post() moves them into the row and notes its id in
 * m_changeLog. applyUpdates() runs the matching m_update statement for the noted rows as one unit,
 * after which commitUpdates() makes the new values the base or cancelUpdates() reverts them.
 * Fields and rows must be loaded before setActive(), which places the cursor by the rows it finds.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/SqlParams.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <libpq-fe.h>

namespace db {

// ---------------------------------------------------------------- type mapping

FieldCategory categoryOfType(unsigned int pgType) {
    // A type without a case here falls to String, so its values still reach the caller as the
    // server's own text.
    switch (pgType) {
    case 16:
        return FieldCategory::Boolean;
    case 17:
        return FieldCategory::Blob;
    case 20:
        return FieldCategory::LargeInt;
    case 21:
        return FieldCategory::SmallInt;
    case 23:
    case 26:
        return FieldCategory::Integer;
    case 700:
    case 701:
    case 1700: // every number reaches the code as a float; the exact text stays readable for formatting
        return FieldCategory::Float;
    case 790:
        return FieldCategory::Currency;
    case 1082:
        return FieldCategory::Date;
    case 1083:
        return FieldCategory::Time;
    case 1114:
    case 1184:
        return FieldCategory::DateTime;
    default:
        return FieldCategory::String;
    }
}

namespace {

// Reads exactly n characters and does not test that they are digits, so callers check the length
// first: "2024" with n = 4 gives 2024.
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Expects hh:mm:ss at fixed positions; anything shorter gives a null time.
QTime parseTime(const char* p, int len) {
    if (len < 8)
        return QTime();
    int ms = 0;
    // Takes at most three decimals, weighted 100, 10 and 1: ".5" gives 500 ms and ".789123" gives
    // 789, the rest being cut. The loop also stops at the first non-digit, so a suffix after the
    // decimals is ignored.
    if (len > 9 && p[8] == '.') {
        int scale = 100;
        for (int i = 9; i < len && p[i] >= '0' && p[i] <= '9' && scale > 0; ++i, scale /= 10)
            ms += (p[i] - '0') * scale;
    }
    return QTime(digits(p, 2), digits(p + 3, 2), digits(p + 6, 2), ms);
}

// Decides whether an edit changed a field. Null equals only Null, and numbers compare as doubles,
// so that an int 5 typed over a stored 5.0 is no change.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
        }
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    // Values of different types, such as a date held as text against a QDate, compare by their
    // text form.
    if (a.typeId() != b.typeId())
        return valueToText(a) == valueToText(b);
    return a == b;
}

// True when nothing but blanks and comments is left. The lines are joined with a newline because a
// "--" comment ends there. The stripped text serves this test alone; applyOne() sends the
// original.
bool isEmptyStatement(const QStringList& lines) {
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = lines.join(QLatin1Char('\n'));
    text.remove(comments);
    return text.trimmed().isEmpty();
}

// The conversion by category: a row's fields know theirs, so reading a value does not look it up again.
QVariant valueOf(const char* p, int len, FieldCategory category) {
    // Integer text that does not parse leaves the 0 that v starts with, and a date in an
    // unexpected layout gives a null date; no case throws.
    switch (category) {
    case FieldCategory::Boolean:
        return QVariant(len > 0 && p[0] == 't');
    case FieldCategory::SmallInt:
    case FieldCategory::Integer: {
        int v = 0;
        std::from_chars(p, p + len, v);
        return QVariant(v);
    }
    case FieldCategory::LargeInt: {
        qlonglong v = 0;
        std::from_chars(p, p + len, v);
        return QVariant(v);
    }
    case FieldCategory::Float:
    case FieldCategory::Currency: {
        double v = 0;
        // Text that from_chars refuses, for instance because it is out of range, gets a second
        // reading by Qt.
        if (std::from_chars(p, p + len, v).ec != std::errc())
            v = QByteArray(p, len).toDouble();
        return QVariant(v);
    }
    case FieldCategory::Date:
        // Checks the layout before cutting at fixed offsets: "2024-03-09" is read at 0, 5 and 8. A
        // special value such as "infinity" fails the test and gives a null date.
        if (len >= 10 && p[4] == '-')
            return QVariant(QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2)));
        return QVariant(QDate());
    case FieldCategory::Time:
        return QVariant(parseTime(p, len));
    case FieldCategory::DateTime:
        // The time part starts at offset 11, after the ten characters of the date and one
        // separator.
        if (len >= 19 && p[4] == '-')
            return QVariant(QDateTime(QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2)),
                                      parseTime(p + 11, len - 11)));
        return QVariant(QDateTime());
    case FieldCategory::Blob:
        // Hex output starts with \x and is decoded; other bytes are copied as they are.
        // fromRawData() avoids a copy and is fine here because fromHex() reads the text before the
        // chunk can go.
        if (len >= 2 && p[0] == '\\' && p[1] == 'x')
            return QVariant(QByteArray::fromHex(QByteArray::fromRawData(p + 2, len - 2)));
        return QVariant(QByteArray(p, len));
    default:
        return QVariant(QString::fromUtf8(p, len));
    }
}

} // namespace

// For callers that hold a type number but no Field with its category already looked up.
QVariant valueFromText(const char* p, int len, unsigned int pgType) {
    return valueOf(p, len, categoryOfType(pgType));
}

// ---------------------------------------------------------------- Field

bool Field::isBlob() const {
    return m_category == FieldCategory::Blob || m_category == FieldCategory::Memo ||
           m_category == FieldCategory::Graphic;
}

// Decides more than display: it selects the direct number reading in asFloat(), the number parsing
// in setAsString() and the check for non-finite values in setCurrentValue().
bool Field::isNumeric() const {
    switch (m_category) {
    case FieldCategory::SmallInt:
    case FieldCategory::Integer:
    case FieldCategory::Word:
    case FieldCategory::LargeInt:
    case FieldCategory::Float:
    case FieldCategory::Currency:
    case FieldCategory::BCD:
        return true;
    default:
        return false;
    }
}

// During an edit or insert this is the buffered value, so code sees what was typed before it is
// posted.
QVariant Field::value() const {
    return m_ds->currentValue(m_index);
}
void Field::setValue(const QVariant& v) {
    m_ds->setCurrentValue(m_index, v);
}
bool Field::isNull() const {
    const QVariant v = value();
    return v.isNull() || !v.isValid();
}

// The value before pending changes, Null for a row being inserted. Without a saved original the
// row itself still has the old value, because an edit stays in the buffer until post().
QVariant Field::oldValue() const {
    const Dataset& ds = *m_ds;
    if (ds.m_cur < 0 || ds.m_state == DatasetState::Insert)
        return QVariant();
    const Dataset::Row& r = ds.m_rows[size_t(ds.m_cur)];
    if (r.original)
        return (*r.original)[m_index];
    return ds.rowValue(r, m_index);
}

// The typed readers take the server's text straight when the current row is the server's, unchanged: a
// streamed read converts each value once, without going through a QVariant.
QString Field::asString() const {
    // Only String fields take the short way: the other categories need valueToText() to format
    // them. A null p with a true result means Null and gives a null QString.
    const char* p = nullptr;
    int len = 0;
    if (m_category == FieldCategory::String && m_ds->serverText(m_index, &p, &len))
        return p ? QString::fromUtf8(p, len) : QString();
    return valueToText(value());
}
// Null reads as 0, in the direct way as well as through the QVariant.
double Field::asFloat() const {
    const char* p = nullptr;
    int len = 0;
    if (isNumeric() && m_ds->serverText(m_index, &p, &len)) {
        double v = 0;
        if (p && std::from_chars(p, p + len, v).ec != std::errc())
            v = QByteArray(p, len).toDouble();
        return v;
    }
    return value().toDouble();
}
int Field::asInteger() const {
    const char* p = nullptr;
    int len = 0;
    // Float fields stay out of this shortcut: from_chars would stop at the point and read "2.7" as
    // 2, while the way below rounds it to 3.
    if ((m_category == FieldCategory::Integer || m_category == FieldCategory::SmallInt) &&
        m_ds->serverText(m_index, &p, &len)) {
        int v = 0;
        if (p)
            std::from_chars(p, p + len, v);
        return v;
    }
    const QVariant v = value();
    return (v.typeId() == QMetaType::Double) ? qRound(v.toDouble()) : v.toInt();
}
qlonglong Field::asLargeInt() const {
    const QVariant v = value();
    return (v.typeId() == QMetaType::Double) ? qRound64(v.toDouble()) : v.toLongLong();
}
// A date and time field gives its date part.
QDate Field::asDate() const {
    const char* p = nullptr;
    int len = 0;
    if (m_category == FieldCategory::Date && m_ds->serverText(m_index, &p, &len))
        return (p && len >= 10 && p[4] == '-') ? QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2))
                                               : QDate();
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
// A plain date becomes midnight of that day.
QDateTime Field::asDateTime() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}
QByteArray Field::asBlob() const {
    return value().toByteArray();
}
bool Field::asBoolean() const {
    return value().toBool();
}

// Gives the server's own digits while the row is unchanged, so "1.10" keeps its final zero. A
// changed row only has a double, which is written as the shortest text that reads back to the same
// number.
QString Field::numericText() const {
    const Dataset& ds = *m_ds;
    if (ds.m_cur >= 0 && ds.m_state == DatasetState::Browse) {
        const Dataset::Row& r = ds.m_rows[size_t(ds.m_cur)];
        if (!r.values && r.chunk >= 0) {
            PGresult* res = ds.m_chunks[size_t(r.chunk)].get();
            if (PQgetisnull(res, r.src, m_index))
                return QString();
            return QString::fromLatin1(PQgetvalue(res, r.src, m_index));
        }
    }
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// Parses text as a user types it, by the formats and separators of formatSettings(). Empty text
// clears the field; text that fits neither a date nor a number where one is needed throws and
// leaves the value as it was.
void Field::setAsString(const QString& text) {
    if (text.isEmpty()) {
        clear();
        return;
    }
    const FormatSettings& fs = formatSettings();
    switch (m_category) {
    case FieldCategory::Date:
    case FieldCategory::DateTime: {
        // Tries date with time first, then the date alone, which stands for midnight.
        QDateTime dt = QDateTime::fromString(text, fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text, fs.shortDateFormat), QTime(0, 0));
        if (!dt.isValid())
            throw DbError(notADateText(text));
        if (m_category == FieldCategory::Date)
            setValue(dt.date());
        else
            setValue(dt);
        return;
    }
    default:
        break;
    }
    if (isNumeric()) {
        QString t = text.trimmed();
        // Thousand separators must go before the decimal separator becomes a point: with '.' and
        // ',' "1.234,56" turns into "1234,56" and then "1234.56". In the other order both points
        // would be removed. When the two separators are equal nothing is removed, since that would
        // drop the decimal mark too.
        t.remove(fs.thousandSeparator == fs.decimalSeparator ? QChar() : fs.thousandSeparator);
        t.replace(fs.decimalSeparator, QLatin1Char('.'));
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' is not a valid number").arg(text));
        // Whole-number categories cut the fraction by the cast, so 2.7 is stored as 2.
        if (m_category == FieldCategory::Float || m_category == FieldCategory::Currency ||
            m_category == FieldCategory::BCD)
            setValue(d);
        else if (m_category == FieldCategory::LargeInt)
            setValue(qlonglong(d));
        else
            setValue(int(d));
        return;
    }
    setValue(text);
}

// While editing, the buffer's flags answer; otherwise the row's. Either list may be empty or short
// when no blob was set, which counts as not modified.
bool Field::blobModified() const {
    const Dataset& ds = *m_ds;
    if (ds.m_state == DatasetState::Edit || ds.m_state == DatasetState::Insert)
        return ds.m_bufferBlobModified.size() > size_t(m_index) && ds.m_bufferBlobModified[size_t(m_index)];
    if (ds.m_cur < 0)
        return false;
    const auto& flags = ds.m_rows[size_t(ds.m_cur)].blobModified;
    return flags.size() > size_t(m_index) && flags[size_t(m_index)];
}

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(QObject* parent) : QObject(parent) {}
Dataset::~Dataset() = default;

// An exception from a handler passes through to the caller, so a Before handler can stop the
// operation by throwing. An event without a handler does nothing.
void Dataset::fire(DatasetEvent e) {
    auto it = m_handlers.find(e);
    if (it != m_handlers.end() && it->second)
        it->second(*this);
}

// Code-defined fields survive close() and keep setFieldsFromResult() from replacing them. Values
// are read by position, so the fields must be added in the order of the result's columns.
Field& Dataset::addField(const QString& name, FieldCategory category, int size) {
    if (isOpen())
        throw DbError(QStringLiteral("Cannot add a field to an open dataset"));
    m_codeFields = true;
    m_fields.push_back(std::make_unique<Field>(this, int(m_fields.size()), name, category, size));
    m_fieldIndex.insert(name.toLower(), int(m_fields.size()) - 1);
    return *m_fields.back();
}

// Closes first, because open rows are read through these fields. Afterwards the next result
// defines the fields again.
void Dataset::clearFieldDefs() {
    if (isOpen())
        close();
    m_fields.clear();
    m_fieldIndex.clear();
    m_codeFields = false;
}

void Dataset::setFieldsFromResult(const PGresult* res) {
    if (m_codeFields)
        return;
    m_fields.clear();
    m_fieldIndex.clear();
    const int n = PQnfields(res);
    for (int i = 0; i < n; ++i) {
        const unsigned int type = PQftype(res, i);
        const int mod = PQfmod(res, i);
        int size = 0;
        // The modifier exceeds the declared length by 4: 24 gives a size of 20. A modifier of -1,
        // meaning there is none, leaves the size 0.
        if ((type == 1043 || type == 1042) && mod > 4)
            size = mod - 4;
        const QString name = QString::fromUtf8(PQfname(res, i));
        m_fields.push_back(std::make_unique<Field>(this, i, name, categoryOfType(type), size, type));
        // With duplicate column names the first one answers by name; the later ones are reachable
        // by index.
        if (!m_fieldIndex.contains(name.toLower()))
            m_fieldIndex.insert(name.toLower(), i);
    }
}

// Adds rows without converting anything: a row records its chunk and its line in it. An empty
// result is not kept.
void Dataset::appendResultRows(std::shared_ptr<PGresult> res) {
    const int n = PQntuples(res.get());
    if (n == 0)
        return;
    m_chunks.push_back(std::move(res));
    const int chunk = int(m_chunks.size()) - 1;
    m_rows.reserve(m_rows.size() + size_t(n));
    for (int i = 0; i < n; ++i) {
        Row r;
        // The counter is not reset by clearRows(), so a bookmark from an earlier opening does not
        // match a row of the next one.
        r.id = m_nextRowId++;
        r.chunk = chunk;
        r.src = i;
        m_rows.push_back(std::move(r));
    }
}

// Rows and chunks must go together, since a row finds its text by the index of its chunk.
void Dataset::clearRows() {
    m_rows.clear();
    m_deleted.clear();
    m_chunks.clear();
    m_changeLog.clear();
    m_cur = -1;
}

// Puts the cursor on the first row, or on none, in which case both m_bof and m_eof are set.
void Dataset::setActive(bool streaming) {
    m_streaming = streaming;
    m_state = DatasetState::Browse;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit layoutChanged();
    emit stateChanged();
}

void Dataset::setInactive() {
    clearRows();
    if (!m_codeFields) {
        m_fields.clear();
        m_fieldIndex.clear();
    }
    m_buffer.clear();
    m_state = DatasetState::Inactive;
    m_eof = m_bof = true;
    // Lets recordCount() answer 0 for a closed stream instead of -1.
    m_streamEnded = true;
    emit layoutChanged();
    emit stateChanged();
}

// Loads nothing: the dataset starts empty, and rows come from insert() and append().
void Dataset::open() {
    if (isOpen())
        return;
    fire(DatasetEvent::BeforeOpen);
    clearRows();
    setActive(false);
    fire(DatasetEvent::AfterOpen);
}

// Discards an edit in progress and cached changes not yet applied; nothing is posted here.
void Dataset::close() {
    if (!isOpen())
        return;
    fire(DatasetEvent::BeforeClose);
    setInactive();
    fire(DatasetEvent::AfterClose);
}

Field* Dataset::findField(const QString& name) const {
    auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

Field& Dataset::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw DbError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const auto& f : m_fields)
        names << f->fieldName();
    return names;
}

bool Dataset::isEmpty() const {
    return m_rows.empty();
}

// -1 means unknown: the stream still has rows to come. Deleted rows do not count, but a row being
// inserted does, as it is already in m_rows.
int Dataset::recordCount() const {
    if (m_streaming && !m_streamEnded)
        return -1;
    return int(m_rows.size());
}

// Refuses a closed dataset only. Edit and Insert pass, and callers that need Browse call
// checkBrowseMode() afterwards.
void Dataset::requireBrowse(const char* what) const {
    if (m_state == DatasetState::Inactive)
        throw DbError(QStringLiteral("Cannot %1: dataset closed").arg(QLatin1String(what)));
}

// Leaving a row posts its pending edit first. When that throws, the move does not take place.
void Dataset::prepareMove() {
    requireBrowse("move");
    checkBrowseMode();
}

void Dataset::moved() {
    emit scrolled();
    fire(DatasetEvent::AfterScroll);
}

void Dataset::first() {
    prepareMove();
    if (m_rows.empty() && m_streaming)
        fetchMore();
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    moved();
}

// Fetches the remaining rows before it can know the last one. It sets m_eof while standing on that
// row, unlike next(), which sets it on the attempt to go past it.
void Dataset::last() {
    prepareMove();
    while (fetchMore()) {
    }
    m_cur = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    moved();
}

// At the end the cursor stays on the last row and only m_eof changes, without a scroll event. With
// three rows, the third call from the first row sets it, so a loop that reads and then calls
// next() until m_eof visits each row once.
void Dataset::next() {
    prepareMove();
    if (m_cur + 1 < int(m_rows.size())) {
        ++m_cur;
        m_bof = false;
    } else if (fetchMore()) {
        // A stream keeps only its current chunk; a buffered dataset appended the rows.
        m_cur = m_streaming ? 0 : m_cur + 1;
        m_bof = false;
    } else {
        m_eof = true;
        return;
    }
    moved();
}

void Dataset::prior() {
    requireBrowse("move");
    // Tested before checkBrowseMode(), since a stream has dropped its earlier rows and cannot go
    // back.
    if (m_streaming)
        throw DbError(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    checkBrowseMode();
    if (m_cur > 0) {
        --m_cur;
        m_eof = false;
    } else {
        m_bof = true;
        return;
    }
    moved();
}

// An index out of range goes to the nearest row: -5 gives 0, and 99 in ten rows gives 9. An empty
// dataset ignores the call.
void Dataset::moveTo(int index) {
    prepareMove();
    if (m_rows.empty())
        return;
    m_cur = std::clamp(index, 0, int(m_rows.size()) - 1);
    m_bof = m_eof = false;
    moved();
}

// The row's id, not its position, so it still fits after rows above are inserted or deleted; 0
// without a current row.
Dataset::Bookmark Dataset::bookmark() const {
    return m_cur >= 0 ? m_rows[size_t(m_cur)].id : 0;
}

// Searches row by row, so the cost grows with the rows held. False leaves the cursor and a pending
// edit untouched.
bool Dataset::gotoBookmark(Bookmark b) {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == b) {
            moveTo(int(i));
            return true;
        }
    return false;
}

// A row's own values win over the server's text, which stays unchanged in the chunk. A row with
// neither reads as Null.
QVariant Dataset::rowValue(const Row& r, int field) const {
    if (r.values)
        return (*r.values)[field];
    if (r.chunk < 0)
        return QVariant();
    const PGresult* res = m_chunks[size_t(r.chunk)].get();
    const int len = PQgetlength(res, r.src, field);
    // A Null has length 0: only an empty value needs the second question.
    if (len == 0 && PQgetisnull(res, r.src, field))
        return QVariant();
    const Field& f = *m_fields[size_t(field)];
    // Fields from the result carry the category of their type; fields defined by code take the result's.
    const FieldCategory category = f.pgType() ? f.category() : categoryOfType(PQftype(res, field));
    return valueOf(PQgetvalue(res, r.src, field), len, category);
}

// True hands out the server's text, with a null pointer for Null; false means the caller must go
// through value(), as during an edit or for a changed row. The pointer belongs to the chunk and
// ends with it.
bool Dataset::serverText(int field, const char** text, int* length) const {
    if (m_cur < 0 || m_state != DatasetState::Browse)
        return false;
    const Row& r = m_rows[size_t(m_cur)];
    if (r.values || r.chunk < 0)
        return false;
    const PGresult* res = m_chunks[size_t(r.chunk)].get();
    *length = PQgetlength(res, r.src, field);
    *text = (*length == 0 && PQgetisnull(res, r.src, field)) ? nullptr : PQgetvalue(res, r.src, field);
    return true;
}

QVariantList Dataset::rowValues(const Row& r) const {
    QVariantList out;
    out.reserve(qsizetype(m_fields.size()));
    for (int i = 0; i < int(m_fields.size()); ++i)
        out << rowValue(r, i);
    return out;
}

// The row being edited shows its buffer, so a grid displays what is typed. Positions out of range
// give an invalid value instead of an error.
QVariant Dataset::valueAt(int row, int field) const {
    if (row == m_cur && (m_state == DatasetState::Edit || m_state == DatasetState::Insert))
        return m_buffer.value(field);
    if (row < 0 || row >= int(m_rows.size()) || field < 0 || field >= int(m_fields.size()))
        return QVariant();
    return rowValue(m_rows[size_t(row)], field);
}

QVariant Dataset::currentValue(int field) const {
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return m_buffer.value(field);
    if (m_cur < 0)
        return QVariant();
    return rowValue(m_rows[size_t(m_cur)], field);
}

// Writes to the buffer alone; the row keeps its old value until post(), which is what lets
// cancel() simply drop the buffer.
void Dataset::setCurrentValue(int field, const QVariant& v) {
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DbError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant value = v;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value = QVariant(); // an empty text is stored as Null, which the ERP's tables and procedures expect
    const Field& f = *m_fields[size_t(field)];
    // Both checks come before the buffer is touched. The type is tested besides the field, so a
    // double put into a text field is checked too.
    if (f.isNumeric() || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        refuseNonFinite(value, f.fieldName());
    refuseEmbeddedNul(value, f.fieldName());
    m_buffer[field] = value;
    if (m_fields[size_t(field)]->isBlob()) {
        // The list can be empty, because commitUpdates() clears a row's flags and edit() copies
        // them. The flag is set by the assignment itself, even when the new value equals the old
        // one.
        m_bufferBlobModified.resize(m_fields.size(), false);
        m_bufferBlobModified[size_t(field)] = true;
    }
    emit dataChanged(field);
}

// Copies the row's values out of its chunk so that they can be changed; a row that has its own
// already is left alone.
void Dataset::materialize(Row& r) {
    if (!r.values)
        r.values = std::make_unique<QVariantList>(rowValues(r));
}

// Notes a row once, at its first change: edited twice under cached updates, it is sent once, with
// its final values.
void Dataset::logChange(quint64 id) {
    if (std::find(m_changeLog.begin(), m_changeLog.end(), id) == m_changeLog.end())
        m_changeLog.push_back(id);
}

void Dataset::edit() {
    requireBrowse("edit");
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (m_streaming)
        throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    // Editing an empty dataset starts a new row.
    if (m_cur < 0) {
        insert();
        return;
    }
    fire(DatasetEvent::BeforeEdit);
    // Taken after BeforeEdit, since a handler may move the cursor or change the rows and leave an
    // earlier reference dangling.
    const Row& r = m_rows[size_t(m_cur)];
    m_buffer = rowValues(r);
    m_bufferBlobModified = r.blobModified;
    m_state = DatasetState::Edit;
    emit stateChanged();
    fire(DatasetEvent::AfterEdit);
}

// The new row takes the current position and pushes the current row down; append() puts it at the
// end.
void Dataset::insert() {
    requireBrowse("insert");
    if (m_streaming)
        throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowseMode();
    insertNewRow(m_cur < 0 ? 0 : m_cur);
}

void Dataset::append() {
    requireBrowse("insert");
    if (m_streaming)
        throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowseMode();
    insertNewRow(int(m_rows.size()));
}

// The empty row joins m_rows at once, before it is posted, so cancel() has to remove it again. It
// gets its Inserted status in post().
void Dataset::insertNewRow(int pos) {
    fire(DatasetEvent::BeforeInsert);
    Row r;
    r.id = m_nextRowId++;
    r.values = std::make_unique<QVariantList>();
    for (size_t i = 0; i < m_fields.size(); ++i)
        r.values->append(QVariant());
    m_rows.insert(m_rows.begin() + pos, std::move(r));
    m_cur = pos;
    m_buffer = *m_rows[size_t(pos)].values;
    m_bufferBlobModified.assign(m_fields.size(), false);
    // Set before OnNewRecord, so that its handler can fill in defaults: setCurrentValue() refuses
    // values in Browse.
    m_state = DatasetState::Insert;
    m_eof = m_bof = false;
    emit layoutChanged();
    emit stateChanged();
    fire(DatasetEvent::OnNewRecord);
    fire(DatasetEvent::AfterInsert);
}

void Dataset::checkBrowseMode() {
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
}

void Dataset::post() {
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    fire(DatasetEvent::BeforePost);
    // Looked up after BeforePost, whose handler may have changed the rows.
    Row& r = m_rows[size_t(m_cur)];
    if (m_state == DatasetState::Edit) {
        const QVariantList old = rowValues(r);
        bool changed = false;
        // An edit that changed nothing leaves the row unmodified and unlogged, so no statement is
        // sent for it.
        for (int i = 0; i < int(old.size()) && !changed; ++i)
            changed = !sameValue(old[i], m_buffer[i]);
        if (changed) {
            // Saves the original at the first change only. With 1 changed to 2 and then to 3 under
            // cached updates, it stays 1, which is what OLD_ parameters must match on the server.
            // An inserted row keeps its status and has no original.
            if (r.status == UpdateStatus::Unmodified) {
                r.original = std::make_unique<QVariantList>(old);
                r.status = UpdateStatus::Modified;
            }
            r.values = std::make_unique<QVariantList>(m_buffer);
            logChange(r.id);
        }
    } else {
        r.values = std::make_unique<QVariantList>(m_buffer);
        r.status = UpdateStatus::Inserted;
        logChange(r.id);
    }
    if (!m_bufferBlobModified.empty())
        r.blobModified = m_bufferBlobModified;
    const quint64 id = r.id;
    // Must be Browse before applyUpdates(), which calls checkBrowseMode() and would otherwise
    // enter post() again.
    m_state = DatasetState::Browse;
    m_buffer.clear();
    if (!m_cached && !m_changeLog.empty()) {
        // Without cached updates a posted row goes to the database at once.
        try {
            applyUpdates();
        } catch (...) {
            // The row stays in edit with the values typed.
            Row* row = findRow(id, nullptr);
            // Read from the row before cancelUpdatesKeepingBuffer() reverts it, or the typed
            // values would be lost. AfterPost does not fire on this path.
            m_buffer = row ? rowValues(*row) : QVariantList();
            m_state =
                (row && row->status == UpdateStatus::Inserted) ? DatasetState::Insert : DatasetState::Edit;
            cancelUpdatesKeepingBuffer();
            throw;
        }
        // Also runs when applyUpdates() had no statements or no database to use, so a dataset
        // purely in memory accepts its rows here.
        commitUpdates();
    }
    emit stateChanged();
    emit dataChanged(-1);
    fire(DatasetEvent::AfterPost);
}

void Dataset::cancel() {
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    fire(DatasetEvent::BeforeCancel);
    if (m_state == DatasetState::Insert) {
        m_rows.erase(m_rows.begin() + m_cur);
        // An insert cancelled at the end moves the cursor to the new last row, or to -1 when none
        // is left. A cancelled edit needs no such step, as its row was not touched.
        if (m_cur >= int(m_rows.size()))
            m_cur = int(m_rows.size()) - 1;
        emit layoutChanged();
    }
    m_buffer.clear();
    m_state = DatasetState::Browse;
    m_eof = m_rows.empty();
    emit stateChanged();
    emit dataChanged(-1);
    fire(DatasetEvent::AfterCancel);
}

// A row still being inserted is merely cancelled, without delete events. For a row in edit, the
// typed values are dropped, not posted.
void Dataset::deleteRow() {
    requireBrowse("delete");
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_cur < 0)
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (m_streaming)
        throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    m_state = DatasetState::Browse;
    m_buffer.clear();
    fire(DatasetEvent::BeforeDelete);
    Row r = std::move(m_rows[size_t(m_cur)]);
    m_rows.erase(m_rows.begin() + m_cur);
    const int at = m_cur;
    // A posted insert that was not applied yet is unknown to the server, so its log entry goes and
    // nothing is sent.
    if (r.status == UpdateStatus::Inserted) {
        m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), r.id), m_changeLog.end());
    } else {
        // A modified row already has its original from post(); taking it again here would save the
        // changed values as the old ones.
        if (r.status == UpdateStatus::Unmodified)
            r.original = std::make_unique<QVariantList>(rowValues(r));
        // applyOne() reads parameters without the OLD_ prefix from the row's own values, so a
        // deleted row needs them too.
        materialize(r);
        r.status = UpdateStatus::Deleted;
        r.deletedAt = at;
        logChange(r.id);
        m_deleted.push_back(std::move(r));
    }
    // The cursor now stands on the row that followed, or on the last one when the end was deleted.
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    if (!m_cached && !m_changeLog.empty()) {
        try {
            applyUpdates();
        } catch (...) {
            // Puts the deleted row back, so the memory shows what the database still has.
            cancelUpdates();
            throw;
        }
        commitUpdates();
    }
    emit layoutChanged();
    emit stateChanged();
    fire(DatasetEvent::AfterDelete);
}

void Dataset::setCachedUpdates(bool on) {
    if (m_cached == on)
        return;
    // With changes pending, the next single post would send them along, because applyUpdates()
    // goes through the whole log.
    if (!on && updatesPending())
        throw DbError(QStringLiteral("Cannot switch cached updates off with updates pending"));
    m_cached = on;
}

UpdateStatus Dataset::updateStatus() const {
    // The row's own status does not say Inserted until post() has run.
    if (m_state == DatasetState::Insert)
        return UpdateStatus::Inserted;
    return m_cur >= 0 ? m_rows[size_t(m_cur)].status : UpdateStatus::Unmodified;
}

// Looks among the live rows and then the deleted ones. The pointer holds until either list
// changes; nullptr when the id is in neither.
Dataset::Row* Dataset::findRow(quint64 id, bool* deleted) {
    for (Row& r : m_rows)
        if (r.id == id) {
            if (deleted)
                *deleted = false;
            return &r;
        }
    for (Row& r : m_deleted)
        if (r.id == id) {
            if (deleted)
                *deleted = true;
            return &r;
        }
    return nullptr;
}

// Sends one logged row with the statement for its status. Throws when the server refuses it or
// when it did not change exactly one row.
void Dataset::applyOne(Database& database, const Row& r) {
    const QStringList* lines = nullptr;
    switch (r.status) {
    case UpdateStatus::Inserted:
        lines = &m_update->insertSql;
        break;
    case UpdateStatus::Modified:
        lines = &m_update->modifySql;
        break;
    case UpdateStatus::Deleted:
        lines = &m_update->deleteSql;
        break;
    case UpdateStatus::Unmodified:
        return;
    }
    // A statement left blank or made of comments turns that kind of change off: nothing is sent
    // and no error is raised.
    if (isEmptyStatement(*lines))
        return;
    const QString original = lines->join(QStringLiteral("\r\n"));
    const ParsedSql parsed = parseSqlParams(original);
    Statement st;
    st.sql = parsed.text;
    st.original = original;
    for (const QString& name : parsed.names) {
        QVariant v;
        Field* f = findField(name);
        // A field really named OLD_X wins over the prefix. Otherwise OLD_ reads the saved
        // original: with ID changed from 5 to 6, ID gives 6 and OLD_ID gives 5. An inserted row
        // has no original, so it gives Null.
        if (!f && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            Field& of = fieldByName(name.mid(4));
            v = r.original ? (*r.original)[of.index()] : QVariant();
        } else {
            if (!f)
                throw DbError(QStringLiteral("Field '%1' not found").arg(name), QString(), original);
            v = (*r.values)[f->index()];
        }
        Param p(name);
        p.setValue(v);
        QByteArray text;
        const bool notNull = p.boundText(&text);
        // The three lists grow together, one entry per name, so their positions stay in step with
        // the $n placeholders. The null flag tells Null from an empty text.
        st.types.push_back(p.typeOid());
        st.values.push_back(text);
        st.nulls.push_back(!notNull);
    }
    PgResult res = database.run(st);
    const QByteArray tag = PQcmdStatus(res.get());
    // Other commands, such as a SELECT that calls a function, report no changed rows to check.
    if (tag.startsWith("INSERT") || tag.startsWith("UPDATE") || tag.startsWith("DELETE")) {
        const int affected = QByteArray(PQcmdTuples(res.get())).toInt();
        // 0 means that the condition found no row, for instance because its old values no longer
        // match; more than 1 means that it was too wide. The exception makes applyUpdates() undo
        // the whole batch.
        if (affected != 1)
            throw DbError(
                affected == 0
                    ? QStringLiteral("Registro alterado ou excluído por outro usuário. Feche a tela, abra o "
                                     "registro novamente e repita a operação.")
                    : QStringLiteral("Update failed: the statement changed %1 rows instead of one")
                          .arg(affected),
                QString(), original);
    }
}

// Leaves the log and the saved originals as they are. The caller ends the round with
// commitUpdates() on success or cancelUpdates() to give up; until then the same changes can be
// applied again.
void Dataset::applyUpdates() {
    checkBrowseMode();
    if (m_changeLog.empty() || !m_update)
        return;
    Database* dbp = updateDatabase();
    if (!dbp)
        return;
    // Asked once, before startTransaction() changes the answer, so that the ending below matches
    // the beginning.
    Database& database = *dbp;
    // All or nothing: inside the caller's transaction a savepoint, otherwise a transaction of its own.
    const bool own = !database.inTransaction();
    if (own)
        database.startTransaction();
    else
        database.run(QStringLiteral("SAVEPOINT korva_apply"));
    try {
        // Goes in the order of first change, so a master row posted before its details is sent
        // before them.
        for (quint64 id : m_changeLog) {
            const Row* r = findRow(id, nullptr);
            if (r)
                applyOne(database, *r);
        }
        // Inside the try because commit() throws when the server did not commit, and that must
        // reach the caller as a failure.
        if (own)
            database.commit();
        else
            database.run(QStringLiteral("RELEASE SAVEPOINT korva_apply"));
    } catch (...) {
        try {
            if (own)
                database.rollback();
            else
                database.rollbackToSavepoint(QStringLiteral("korva_apply"));
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        // The inner exception, if there was one, is finished here, so this rethrows the failure
        // that started the rollback.
        throw;
    }
}

QVariantList Dataset::currentValues() const {
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return m_buffer;
    if (m_cur < 0 || m_cur >= int(m_rows.size()))
        return {};
    return rowValues(m_rows[size_t(m_cur)]);
}

// Replaces the row's values without logging a change, so this alone sends nothing. A list whose
// size differs from the fields is ignored.
void Dataset::restoreCurrentRow(const QVariantList& values) {
    if (m_cur < 0 || m_cur >= int(m_rows.size()) || values.size() != qsizetype(m_fields.size()))
        return;
    m_rows[size_t(m_cur)].values = std::make_unique<QVariantList>(values);
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        m_buffer = values;
    emit dataChanged(-1);
}

// Takes in a value that is not to count as an edit. Row, original and buffer all receive it, so
// post() sees no difference in this field and OLD_ parameters use the new value.
void Dataset::refreshCurrentValue(const QString& fieldName, const QVariant& value) {
    const int field = fieldByName(fieldName).index();
    if (m_cur < 0 || m_cur >= int(m_rows.size()))
        return;
    Row& r = m_rows[size_t(m_cur)];
    materialize(r);
    (*r.values)[field] = value;
    if (r.original)
        (*r.original)[field] = value;
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        m_buffer[field] = value;
    emit dataChanged(field);
}

// Makes the present values the base for later changes and forgets the deleted rows for good, so it
// belongs after a successful apply.
void Dataset::commitUpdates() {
    for (Row& r : m_rows) {
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
        r.blobModified.clear();
    }
    m_deleted.clear();
    m_changeLog.clear();
}

// Reverts the rows after a failed post, yet keeps what was typed and the state, so the user can
// correct it and post again.
void Dataset::cancelUpdatesKeepingBuffer() {
    const QVariantList buffer = m_buffer;
    const DatasetState state = m_state;
    m_state = DatasetState::Browse;
    m_buffer.clear();
    revertCache();
    if (state == DatasetState::Insert) {
        // The row typed comes back as a row being inserted.
        Row r;
        // revertCache() removed the posted row, so this is a new one with a new id. It enters the
        // log when it is posted again.
        r.id = m_nextRowId++;
        r.values = std::make_unique<QVariantList>(buffer);
        // m_cur is -1 when the revert left no rows; the clamp turns that into position 0.
        const int pos = std::clamp(m_cur, 0, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + pos, std::move(r));
        m_cur = pos;
    }
    m_buffer = buffer;
    m_state = state;
}

void Dataset::revertCache() {
    // Rows inserted here go, changed rows get their old values back, deleted rows return where they were.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const Row& r) { return r.status == UpdateStatus::Inserted; }),
                 m_rows.end());
    for (Row& r : m_rows)
        if (r.status == UpdateStatus::Modified) {
            if (r.chunk >= 0)
                r.values.reset();
            else
                r.values = std::move(r.original);
            r.original.reset();
            r.status = UpdateStatus::Unmodified;
            r.blobModified.clear();
        }
    std::sort(m_deleted.begin(), m_deleted.end(),
              [](const Row& a, const Row& b) { return a.deletedAt < b.deletedAt; });
    for (Row& r : m_deleted) {
        // The list may be shorter now than when the row was deleted, so the position is kept
        // within it.
        const int at = std::clamp(r.deletedAt, 0, int(m_rows.size()));
        if (r.chunk >= 0)
            r.values.reset();
        else
            r.values = std::move(r.original);
        r.original.reset();
        r.status = UpdateStatus::Unmodified;
        r.deletedAt = -1;
        m_rows.insert(m_rows.begin() + at, std::move(r));
    }
    m_deleted.clear();
    m_changeLog.clear();
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    // Rows that came back into an empty dataset need a cursor again.
    if (m_cur < 0 && !m_rows.empty())
        m_cur = 0;
    m_eof = m_rows.empty();
}

void Dataset::cancelUpdates() {
    // Has to come first: a row still being inserted does not have the Inserted status yet, so
    // revertCache() would leave it in the list.
    cancel();
    revertCache();
    emit layoutChanged();
    emit dataChanged(-1);
}

} // namespace db
