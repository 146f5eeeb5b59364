// The old binary workbook (Excel 97-2003): a BIFF8 workbook stream inside an OLE2 compound file. Only
// what a sheet of typed values needs: fonts, number formats for dates, cell styles, one worksheet with
// column widths, shared strings, numbers and dates.

#include "framework/Planilha.h"

#include "platform/db/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace planilha {

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxRecordData = 8224;

// Cell styles (XF indexes): 0-14 are the style records every workbook has, 15 the default cell style.
constexpr quint16 kXfDefault = 15;
constexpr quint16 kXfDate = 16;
constexpr quint16 kXfDateTime = 17;
constexpr quint16 kFormatDate = 164;
constexpr quint16 kFormatDateTime = 165;

class Bytes {
public:
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v) {
        u8(quint8(v & 0xFF));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits & 0xFFFFFFFF));
        u32(quint32(bits >> 32));
    }
    void utf16(const QString& s) {
        for (const QChar c : s)
            u16(c.unicode());
    }
    QByteArray data;
};

void record(QByteArray& out, quint16 type, const QByteArray& body) {
    Bytes head;
    head.u16(type);
    head.u16(quint16(body.size()));
    out += head.data;
    out += body;
}

// A text of up to 255 characters as BIFF8 writes sheet and font names: length byte, UTF-16 flag.
QByteArray shortString(const QString& s) {
    Bytes b;
    const QString text = s.left(255);
    b.u8(quint8(text.size()));
    b.u8(1);
    b.utf16(text);
    return b.data;
}

QByteArray longString(const QString& s) {
    Bytes b;
    b.u16(quint16(s.size()));
    b.u8(1);
    b.utf16(s);
    return b.data;
}

QByteArray bof(quint16 kind) {
    Bytes b;
    b.u16(0x0600);     // BIFF8
    b.u16(kind);       // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);     // build
    b.u16(0x07CC);     // year
    b.u32(0);          // file history
    b.u32(0x00000006); // lowest version that can read the file
    return b.data;
}

QByteArray font() {
    Bytes b;
    b.u16(200);    // 10 points, in twentieths
    b.u16(0);      // no italic, strikeout
    b.u16(0x7FFF); // automatic colour
    b.u16(400);    // normal weight
    b.u16(0);      // no super- or subscript
    b.u8(0);       // no underline
    b.u8(0);       // family
    b.u8(0);       // character set
    b.u8(0);
    b.data += shortString(QStringLiteral("Arial"));
    return b.data;
}

QByteArray format(quint16 index, const QString& pattern) {
    Bytes b;
    b.u16(index);
    b.data += longString(pattern);
    return b.data;
}

QByteArray xf(quint16 formatIndex, bool style) {
    Bytes b;
    b.u16(0);                       // font
    b.u16(formatIndex);             // number format
    b.u16(style ? 0xFFF5 : 0x0001); // locked; a style record has no parent (0xFFF)
    b.u8(0x20);                     // bottom-aligned
    b.u8(0);                        // no rotation
    b.u8(0);                        // no indent
    b.u8(style ? 0x00 : 0xF8);      // a cell style's attributes are its own
    b.u32(0);                       // no borders
    b.u32(0);                       // no border colours, no fill
    b.u16(0x20C0);                  // pattern colours: automatic
    return b.data;
}

// Days since 1899-12-30, the fraction being the time of day.
double serialOf(const QDateTime& when) {
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    return double(days) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

// The shared strings record with its continuations: a string never splits inside its header, and a
// string that continues in the next record starts that record with its flags byte again.
QByteArray sharedStrings(const QStringList& strings, quint32 total, quint32 streamOffset) {
    // Every `step`-th string is indexed by EXTSST with its place in the stream and in its record.
    const int step = std::max(8, int((strings.size() + 127) / 128));
    Bytes index;
    index.u16(quint16(step));
    QByteArray out;
    QByteArray current;
    quint16 currentType = 0x00FC;
    Bytes head;
    head.u32(total);
    head.u32(quint32(strings.size()));
    current = head.data;
    const auto flush = [&] {
        record(out, currentType, current);
        current.clear();
        currentType = 0x003C;
    };
    for (int i = 0; i < strings.size(); ++i) {
        const QString& s = strings[i];
        // The header (length and flags) and at least one character stay together.
        if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxRecordData)
            flush();
        if (i % step == 0) {
            index.u32(streamOffset + quint32(out.size() + 4 + current.size()));
            index.u16(quint16(4 + current.size()));
            index.u16(0);
        }
        Bytes h;
        h.u16(quint16(s.size()));
        h.u8(1);
        current += h.data;
        int done = 0;
        while (done < s.size()) {
            const int room = (kMaxRecordData - int(current.size())) / 2;
            if (room <= 0) {
                flush();
                current.append(char(1)); // the continued characters are UTF-16 too
                continue;
            }
            const int n = std::min(room, int(s.size()) - done);
            Bytes chars;
            chars.utf16(s.mid(done, n));
            current += chars.data;
            done += n;
        }
    }
    flush();
    record(out, 0x00FF, index.data); // EXTSST
    return out;
}

// The workbook stream: globals, then the one worksheet whose offset BOUNDSHEET names.
QByteArray workbookStream(const Sheet& sheet) {
    const int rowCount = 1 + int(sheet.rows.size());
    int columnCount = int(sheet.header.size());
    for (const QVariantList& row : sheet.rows)
        columnCount = std::max(columnCount, int(row.size()));
    if (rowCount > kMaxRows)
        throw std::runtime_error(
            QStringLiteral("O formato XLS comporta no máximo %1 linhas.").arg(kMaxRows).toStdString());
    if (columnCount > kMaxColumns)
        throw std::runtime_error(
            QStringLiteral("O formato XLS comporta no máximo %1 colunas.").arg(kMaxColumns).toStdString());

    // Strings first: the cells refer to them by index.
    QStringList strings;
    QHash<QString, quint32> indexOf;
    quint32 references = 0;
    const auto stringIndex = [&](const QString& s) {
        ++references;
        auto it = indexOf.constFind(s);
        if (it != indexOf.constEnd())
            return *it;
        const quint32 index = quint32(strings.size());
        strings << s;
        indexOf.insert(s, index);
        return index;
    };

    QByteArray cells;
    const auto labelCell = [&](int r, int c, const QString& text) {
        Bytes b;
        b.u16(quint16(r));
        b.u16(quint16(c));
        b.u16(kXfDefault);
        b.u32(stringIndex(text));
        record(cells, 0x00FD, b.data);
    };
    const auto numberCell = [&](int r, int c, quint16 style, double value) {
        Bytes b;
        b.u16(quint16(r));
        b.u16(quint16(c));
        b.u16(style);
        b.f64(value);
        record(cells, 0x0203, b.data);
    };
    for (int c = 0; c < sheet.header.size(); ++c)
        if (!sheet.header[c].isEmpty())
            labelCell(0, c, sheet.header[c]);
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            if (v.isNull() || !v.isValid())
                continue;
            if (db::isNumberValue(v)) {
                numberCell(r + 1, c, kXfDefault, v.toDouble());
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::QDate:
                numberCell(r + 1, c, kXfDate, serialOf(QDateTime(v.toDate(), QTime(0, 0))));
                break;
            case QMetaType::QDateTime: {
                const QDateTime when = v.toDateTime();
                numberCell(r + 1, c, when.time() == QTime(0, 0) ? kXfDate : kXfDateTime, serialOf(when));
                break;
            }
            default: {
                const QString text = v.typeId() == QMetaType::QString ? v.toString() : db::valueToText(v);
                if (text.size() > 32767)
                    throw std::runtime_error(
                        QStringLiteral("O formato XLS comporta no máximo 32767 caracteres por célula.")
                            .toStdString());
                if (!text.isEmpty())
                    labelCell(r + 1, c, text);
                break;
            }
            }
        }
    }

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    {
        Bytes b;
        b.u16(1200); // UTF-16
        record(globals, 0x0042, b.data);
    }
    {
        Bytes b;
        b.u16(0);
        b.u16(0);
        b.u16(0x4000);
        b.u16(0x2000);
        b.u16(0x0038);
        b.u16(0); // active sheet
        b.u16(0); // first visible tab
        b.u16(1); // selected tabs
        b.u16(0x0258);
        record(globals, 0x003D, b.data); // WINDOW1
    }
    // Font 4 does not exist in BIFF: five records give fonts 0-3 and 5.
    for (int i = 0; i < 5; ++i)
        record(globals, 0x0031, font());
    record(globals, 0x041E, format(kFormatDate, QStringLiteral("dd/mm/yyyy")));
    record(globals, 0x041E, format(kFormatDateTime, QStringLiteral("dd/mm/yyyy hh:mm:ss")));
    for (int i = 0; i < 15; ++i)
        record(globals, 0x00E0, xf(0, true));
    record(globals, 0x00E0, xf(0, false));               // 15
    record(globals, 0x00E0, xf(kFormatDate, false));     // 16
    record(globals, 0x00E0, xf(kFormatDateTime, false)); // 17
    {
        Bytes b;
        b.u16(0x8000); // built-in style of XF 0
        b.u8(0);       // "Normal"
        b.u8(0xFF);
        record(globals, 0x0293, b.data); // STYLE
    }
    // BOUNDSHEET holds the worksheet's offset, known once the globals are complete: its place is kept.
    const int boundSheetAt = int(globals.size());
    QByteArray boundSheet;
    {
        Bytes b;
        b.u32(0);
        b.u8(0); // visible
        b.u8(0); // worksheet
        b.data += shortString(sheet.name.left(31));
        record(boundSheet, 0x0085, b.data);
    }
    globals += boundSheet;
    globals += sharedStrings(strings, references, quint32(globals.size()));
    record(globals, 0x000A, QByteArray()); // EOF

    QByteArray worksheet;
    record(worksheet, 0x0809, bof(0x0010));
    for (int c = 0; c < sheet.widths.size() && c < columnCount; ++c) {
        if (sheet.widths[c] <= 0)
            continue;
        Bytes b;
        b.u16(quint16(c));
        b.u16(quint16(c));
        b.u16(quint16(std::min(255.0, sheet.widths[c]) * 256));
        b.u16(kXfDefault);
        b.u16(0);
        b.u16(0);
        record(worksheet, 0x007D, b.data); // COLINFO
    }
    {
        Bytes b;
        b.u32(0);
        b.u32(quint32(rowCount));
        b.u16(0);
        b.u16(quint16(columnCount));
        b.u16(0);
        record(worksheet, 0x0200, b.data); // DIMENSIONS
    }
    worksheet += cells;
    {
        Bytes b;
        b.u16(0x06B6); // gridlines, headers, zeros, default colours, selected, shown
        b.u16(0);
        b.u16(0);
        b.u16(0x40);
        b.u16(0);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        record(worksheet, 0x023E, b.data); // WINDOW2
    }
    record(worksheet, 0x000A, QByteArray());

    qToLittleEndian<quint32>(quint32(globals.size()), globals.data() + boundSheetAt + 4);
    return globals + worksheet;
}

// The compound file around one stream named "Workbook": 512-byte sectors, the stream first, then the
// directory, the allocation table and, for large streams, its extension sectors.
QByteArray compoundFile(QByteArray stream) {
    constexpr quint32 kSector = 512;
    constexpr quint32 kEndOfChain = 0xFFFFFFFE;
    constexpr quint32 kFree = 0xFFFFFFFF;
    constexpr quint32 kFatSector = 0xFFFFFFFD;
    constexpr quint32 kDifatSector = 0xFFFFFFFC;
    // Streams under 4096 bytes would belong in the mini stream; padding keeps this one a normal stream.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    const quint32 streamSectors = (streamSize + kSector - 1) / kSector;
    stream.append(QByteArray(int(streamSectors * kSector - streamSize), '\0'));

    // Sectors for the table and its extension grow with each other.
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 neededFat = (total + 127) / 128;
        const quint32 neededDifat = neededFat > 109 ? (neededFat - 109 + 126) / 127 : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const quint32 directoryAt = streamSectors;
    const quint32 fatAt = directoryAt + 1;
    const quint32 difatAt = fatAt + fatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * 128, kFree);
    for (quint32 i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : kEndOfChain;
    fat[directoryAt] = kEndOfChain;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[fatAt + i] = kFatSector;
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[difatAt + i] = kDifatSector;

    Bytes header;
    header.data.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.data.append(QByteArray(16, '\0'));
    header.u16(0x003E);
    header.u16(0x0003);
    header.u16(0xFFFE);
    header.u16(9); // 512-byte sectors
    header.u16(6); // 64-byte mini sectors
    header.data.append(QByteArray(6, '\0'));
    header.u32(0);
    header.u32(fatSectors);
    header.u32(directoryAt);
    header.u32(0);
    header.u32(4096); // mini stream cut-off
    header.u32(kEndOfChain);
    header.u32(0);
    header.u32(difatSectors ? difatAt : kEndOfChain);
    header.u32(difatSectors);
    for (quint32 i = 0; i < 109; ++i)
        header.u32(i < fatSectors ? fatAt + i : kFree);

    const auto entry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
        Bytes e;
        e.utf16(name);
        e.data.append(QByteArray(64 - e.data.size(), '\0'));
        e.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e.u8(type);
        e.u8(1); // black
        e.u32(0xFFFFFFFF);
        e.u32(0xFFFFFFFF);
        e.u32(child);
        e.data.append(QByteArray(16 + 4 + 16, '\0')); // class id, state, times
        e.u32(start);
        e.u32(size);
        e.u32(0);
        return e.data;
    };
    QByteArray directory;
    directory += entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, streamSize);
    directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);

    Bytes table;
    for (quint32 v : fat)
        table.u32(v);
    Bytes difat;
    for (quint32 s = 0; s < difatSectors; ++s) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 index = 109 + s * 127 + i;
            difat.u32(index < fatSectors ? fatAt + index : kFree);
        }
        difat.u32(s + 1 < difatSectors ? difatAt + s + 1 : kEndOfChain);
    }
    return header.data + stream + directory + table.data + difat.data;
}

} // namespace

QByteArray xlsBytes(const Sheet& sheet) {
    return compoundFile(workbookStream(sheet));
}

} // namespace planilha
