#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Dataset;
}

// Spreadsheet files written by the module: the export of a grid or a query to a workbook of one sheet.
namespace planilha {

// One worksheet: a title row, then rows of typed values. A cell's type follows its value: Null (or an
// empty text) leaves the cell empty; numbers are numbers; a date is a date and a date-time a date with
// its time, both shown as the module shows them; anything else is its text.
struct Sheet {
    QString name = QStringLiteral("Planilha1");
    QStringList header;
    QList<QVariantList> rows;
    // Column widths in characters; a missing or 0 width keeps the program's default.
    QList<double> widths;
};

enum class Format {
    Xlsx, // Office Open XML workbook (Excel 2007 and later)
    Xls   // the old binary workbook (Excel 97-2003, BIFF8)
};

// The format a file name asks for by its extension: ".xls" the old one, anything else the newer one.
Format formatOf(const QString& fileName);

// Writes the sheet to the file, replacing it. The file is written beside the target under another name
// and only then put in its place, so a failure leaves the previous file as it was. Failures (a path that
// cannot be written, a sheet beyond the format's limits) raise std::runtime_error.
void write(const QString& fileName, const Sheet& sheet, Format format);

// The old binary workbook as bytes (an OLE2 compound file holding a BIFF8 workbook stream).
QByteArray xlsBytes(const Sheet& sheet);

// The dataset's rows from the first one, title row of the fields' display names, cells typed by the
// field's kind: floating, currency and BCD fields as numbers, integer fields as whole numbers, date and
// date-time fields as dates with their time, any other field as its display text. The dataset's current
// row is current again afterwards. Up to `columns` fields (0: all).
Sheet sheetOfDataset(db::Dataset& dataset, int columns = 0);

} // namespace planilha
