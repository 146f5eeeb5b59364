/*
 * Fills a sheet from a dataset and writes a sheet to disk as .xlsx through libxlsxwriter or as
 * .xls from the bytes of xlsBytes. The type of a cell is settled in two steps: sheetOfDataset
 * turns the field's category into a typed QVariant, and the writer picks the kind of cell from
 * that variant. Both formats go to the temporary name held by ArquivoSubstituto, and commit comes
 * last, so an exception on the way means the target is never replaced.
 */
#include "framework/Planilha.h"

#include "platform/io/ArquivoSubstituto.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <xlsxwriter.h>

namespace planilha {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

lxw_datetime lxwDateTime(const QDateTime& when) {
    lxw_datetime dt;
    dt.year = when.date().year();
    dt.month = when.date().month();
    dt.day = when.date().day();
    dt.hour = when.time().hour();
    dt.min = when.time().minute();
    // lxw_datetime has no field for milliseconds, so they go into the fraction of the seconds: 30
    // s and 250 ms give 30.25.
    dt.sec = when.time().second() + when.time().msec() / 1000.0;
    return dt;
}

void check(lxw_error error, const QString& fileName) {
    if (error != LXW_NO_ERROR)
        fail(QStringLiteral("Erro ao gravar a planilha %1: %2")
                 .arg(fileName, QString::fromUtf8(lxw_strerror(error))));
}

// libxlsxwriter writes its file itself: it gets a fresh name beside the target.
void writeXlsx(const QString& target, const QString& tempName, const Sheet& sheet) {
    // The empty braces zero the options not set here, which leaves them at the library's defaults.
    // Zip64 lets the parts of the file grow beyond 4 GB.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray path = QFile::encodeName(tempName);
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        fail(QStringLiteral("Erro ao gravar a planilha %1.").arg(target));
    // Excel accepts at most 31 characters in a sheet name. The library returns null for a name it
    // rejects, which is tested once the formats are made.
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.left(31).toUtf8().constData());
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    // workbook_close also frees the workbook, so it has to run before check throws. The error
    // reported is the first one, not the result of this close.
    const auto closeOnFailure = [&](lxw_error error) {
        if (error != LXW_NO_ERROR) {
            workbook_close(workbook);
            check(error, target);
        }
    };
    if (!worksheet) {
        workbook_close(workbook);
        fail(QStringLiteral("Erro ao gravar a planilha %1.").arg(target));
    }
    for (int c = 0; c < sheet.widths.size(); ++c)
        if (sheet.widths[c] > 0)
            closeOnFailure(
                worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), sheet.widths[c], nullptr));
    // constant_memory writes row by row: the widths above, then the rows in order.
    for (int c = 0; c < sheet.header.size(); ++c)
        closeOnFailure(worksheet_write_string(worksheet, 0, lxw_col_t(c),
                                              sheet.header[c].toUtf8().constData(), nullptr));
    // Row 0 holds the titles, so sheet.rows[0] lands in worksheet row 1, which Excel shows as row
    // 2.
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& row = sheet.rows[r];
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            // The cell is skipped but c still advances, so the values after it keep their columns.
            if (v.isNull() || !v.isValid())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            if (db::isNumberValue(v)) {
                closeOnFailure(worksheet_write_number(worksheet, at, col, v.toDouble(), nullptr));
            } else if (v.typeId() == QMetaType::QDate) {
                lxw_datetime dt = lxwDateTime(QDateTime(v.toDate(), QTime(0, 0)));
                closeOnFailure(worksheet_write_datetime(worksheet, at, col, &dt, dateFormat));
            } else if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime when = v.toDateTime();
                lxw_datetime dt = lxwDateTime(when);
                // A date-time at exactly midnight is shown as a date alone: 5 March 2024 00:00
                // appears as 05/03/2024, while 14:30 appears as 05/03/2024 14:30:00.
                closeOnFailure(worksheet_write_datetime(
                    worksheet, at, col, &dt, when.time() == QTime(0, 0) ? dateFormat : dateTimeFormat));
            } else {
                const QString text = v.typeId() == QMetaType::QString ? v.toString() : db::valueToText(v);
                if (!text.isEmpty())
                    closeOnFailure(
                        worksheet_write_string(worksheet, at, col, text.toUtf8().constData(), nullptr));
            }
        }
    }
    // The library assembles the final file here, so a full disk or a bad path may show up only
    // now. The workbook is freed even on an error, so the result goes straight to check;
    // closeOnFailure would close it a second time.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        check(closed, target);
    }
}

} // namespace

// "LISTA.XLS" gives Xls. "lista.xlsx" does not end in ".xls" and gives Xlsx, as does a name
// without an extension.
Format formatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ? Format::Xls : Format::Xlsx;
}

void write(const QString& fileName, const Sheet& sheet, Format format) {
    ArquivoSubstituto arquivo(fileName);
    if (!arquivo.ok())
        fail(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(fileName, arquivo.errorString()));
    if (format == Format::Xls) {
        // The bytes are complete before the file is opened, so a sheet beyond the format's limits
        // throws without writing anything.
        const QByteArray bytes = xlsBytes(sheet);
        QFile file(arquivo.temporario());
        // QFile buffers its output, so a write error may appear only at the flush. The file is
        // closed at the end of this block, before commit puts it in place.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush())
            fail(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(fileName, file.errorString()));
    } else {
        writeXlsx(fileName, arquivo.temporario(), sheet);
    }
    if (!arquivo.commit())
        fail(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(fileName, arquivo.errorString()));
}

Sheet sheetOfDataset(db::Dataset& dataset, int columns) {
    Sheet sheet;
    // Zero or a negative number takes all fields, and a number above the field count is cut to it:
    // 5 of 3 fields gives 3.
    const int count = columns > 0 ? std::min(columns, dataset.fieldCount()) : dataset.fieldCount();
    for (int c = 0; c < count; ++c)
        sheet.header << dataset.field(c).displayName();
    // A closed or empty dataset still gives the title row. It returns before the bookmark, as
    // there is no current row to come back to.
    if (!dataset.isOpen() || dataset.isEmpty())
        return sheet;
    const db::Dataset::Bookmark where = dataset.bookmark();
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        QVariantList row;
        for (int c = 0; c < count; ++c) {
            const db::Field& f = dataset.field(c);
            if (f.isNull()) {
                // The null keeps its place in the row, so that later values stay under their own
                // titles.
                row << QVariant();
                continue;
            }
            switch (f.category()) {
            case db::FieldCategory::Float:
            case db::FieldCategory::Currency:
            case db::FieldCategory::BCD:
                row << f.asFloat();
                break;
            case db::FieldCategory::SmallInt:
            case db::FieldCategory::Integer:
            case db::FieldCategory::Word:
            case db::FieldCategory::LargeInt:
                // Every integer kind is widened to one 64-bit type, so the writers see a single
                // kind of whole number.
                row << f.asLargeInt();
                break;
            case db::FieldCategory::Date:
                row << f.asDate();
                break;
            case db::FieldCategory::DateTime:
                row << f.asDateTime();
                break;
            default:
                row << f.asString();
                break;
            }
        }
        sheet.rows << row;
    }
    // The loop leaves the dataset past its last row; this brings back the row that was current on
    // entry.
    dataset.gotoBookmark(where);
    return sheet;
}

} // namespace planilha
