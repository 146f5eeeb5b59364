#pragma once

#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>

// Rows of a dataset of its own: CODIGO i, NOME "Nome 000i", VALOR i * 1.5, GRUPO from `groups` (one letter
// per row, cycling over the string when shorter), DESCRICAO empty. The first row is current.
inline std::unique_ptr<db::Dataset> sampleRows(int count, const QString& groups = QStringLiteral("A")) {
    auto ds = std::make_unique<db::Dataset>();
    ds->addField(QStringLiteral("CODIGO"), db::FieldCategory::Integer);
    ds->addField(QStringLiteral("NOME"), db::FieldCategory::String, 40);
    ds->addField(QStringLiteral("VALOR"), db::FieldCategory::Float);
    ds->addField(QStringLiteral("GRUPO"), db::FieldCategory::String, 5);
    ds->addField(QStringLiteral("DESCRICAO"), db::FieldCategory::Memo);
    ds->setCachedUpdates(true);
    ds->open();
    for (int i = 0; i < count; ++i) {
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(i);
        ds->fieldByName(QStringLiteral("NOME"))
            .setAsString(QStringLiteral("Nome %1").arg(i, 4, 10, QLatin1Char('0')));
        ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(i * 1.5);
        ds->fieldByName(QStringLiteral("GRUPO")).setAsString(QString(groups.at(i % groups.size())));
        ds->post();
    }
    ds->commitUpdates();
    if (count > 0)
        ds->first();
    return ds;
}

// A listing as the module's reports are laid out: logo-less page header with a title and a line, column
// titles, one line per row, and a footer with the print date and the page number.
inline void buildListing(report::Report& r) {
    auto& header = r.addBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"));
    header.setHeight(12);
    auto* title = header.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("Relatório de Teste"), 0, 1);
    title->setFontSize(14);
    title->setBold(true);
    title->setAlignment(report::Align::Right);
    title->setAlignToBand(true);
    header.addLine(QStringLiteral("QRShape2"), 0, 9, header.width());

    auto& columns = r.addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    columns.setHeight(6);
    columns.addLabel(QStringLiteral("L_Codigo"), QStringLiteral("Código"), 0, 0)->setBold(true);
    columns.addLabel(QStringLiteral("L_Nome"), QStringLiteral("Nome"), 25, 0)->setBold(true);
    auto* valueTitle = columns.addLabel(QStringLiteral("L_Valor"), QStringLiteral("Valor"), 120, 0);
    valueTitle->setBold(true);

    auto& detail = r.addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"));
    detail.setHeight(5);
    detail.addDataField(QStringLiteral("F_Codigo"), QStringLiteral("CODIGO"), 0, 0, 20)
        ->setAlignment(report::Align::Right);
    detail.addDataField(QStringLiteral("F_Nome"), QStringLiteral("NOME"), 25, 0, 60);
    detail.addDataField(QStringLiteral("F_Valor"), QStringLiteral("VALOR"), 100, 0, 30)
        ->setAlignment(report::Align::Right);

    auto& footer = r.addBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"));
    footer.setHeight(8);
    footer.addLine(QStringLiteral("ShapeRodape"), 0, 0, footer.width());
    footer.addLabel(QStringLiteral("QRLabel4"), QStringLiteral(" KORVA - Sistemas Corporativos"), 0, 2);
    footer.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 80, 2);
    footer.addSysData(QStringLiteral("QRSysData1"), report::SysDataKind::DateTime, 96, 2);
    auto* pageLabel = footer.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 160, 2);
    Q_UNUSED(pageLabel);
    auto* page = footer.addSysData(QStringLiteral("QRSysData2"), report::SysDataKind::PageNumber, 175, 2);
    page->setAlignment(report::Align::Right);
    page->setWidth(15);
}

// The text of each page of a PDF, as pdftotext lays it out.
inline QStringList pdfPages(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(-1);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Whether a page holds a text, blanks aside (pdftotext spaces words by their distance on the page).
inline bool pageHas(const QString& page, const QString& text) {
    const auto squeeze = [](QString s) { return s.remove(QLatin1Char(' ')); };
    return squeeze(page).contains(squeeze(text));
}

// pdfinfo's "Page size" line.
inline QString pdfPageSize(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(-1);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.simplified();
    return QString();
}

struct Cell {
    QString type; // the cell's t attribute: empty for a number, "inlineStr" or "s" for text
    QString value;
    bool styled = false;
};

// The cells of the first worksheet of an .xlsx file, by reference ("B2"), read with unzip.
inline QMap<QString, Cell> xlsxCells(const QString& file) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(-1);
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QMap<QString, Cell> cells;
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = xml.attributes().value(QLatin1String("t")).toString();
            cells[ref].styled = xml.attributes().hasAttribute(QLatin1String("s"));
        } else if (xml.isStartElement() &&
                   (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cells[ref].value = xml.readElementText();
        }
    }
    return cells;
}
