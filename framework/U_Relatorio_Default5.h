#pragma once

#include "platform/report/Report.h"

class QWidget;

namespace report {
class Image;
class Label;
class Shape;
class SysData;
} // namespace report

// The layout positions of the generated reports are in screen units at 100 % zoom (a portrait band of 718
// units is 190 mm): millimetres per unit.
inline constexpr double kMmPorUnidade = 190.0 / 718.0;

// The module's standard report page: A4 portrait, 10 mm margins, a page header with the company logo, a
// title and a line, and a page footer with the system's name, the print date and time and the page number.
// The header prints on the first page and the footer on the last one too; the report prints even when it
// has no rows. Its preview opens maximised on the whole page and saves to PDF.
class TF_Relatorio_Default5 : public report::Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* parent = nullptr);
    ~TF_Relatorio_Default5() override;

    report::Band* QRBand2;
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Shape* QRShape2;
    report::Band* QRBand4;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SysData* QRSysData1;
    report::Label* QRLabel6;
    report::SysData* QRSysData2;
    report::Shape* ShapeRodape;
    // 1 once the logo was loaded for this report.
    int QRImage1Tag = 0;

    // Both load the logo once per report.
    void QuickRepBeforePrint(report::Report& Sender);
    void QRBand2BeforePrint(report::Band& Sender, bool& PrintBand);

    // Shows the report in the preview window, modally; returns when the window closes.
    void Preview();
    // Writes the report to a PDF file; an existing file is replaced only once the new one is complete.
    void SalvaPDF(const QString& arquivo);

private:
    void CarregaLogotipo();
    void SalvaPDFClick(QWidget* janela);
};
