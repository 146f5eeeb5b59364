#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QString>

// The look the module's printed lists share in their page header and footer.

// A caption of the page header: 8.5 pt, 4.5 high.
inline report::Label* rotuloCabecalho(report::Band& banda, const QString& nome, const QString& texto,
                                      double left, double top, double width, bool negrito) {
    report::Label* e = banda.addLabel(nome, texto, left, top);
    e->setGeometry(left, top, width, 4.5);
    e->setFontSize(8.5);
    e->setBold(negrito);
    return e;
}

// A text of the page footer: 7 pt, 4 high, on the footer's line of text.
inline report::Label* textoRodape(report::Band& banda, const QString& nome, const QString& texto, double left,
                                  double width) {
    report::Label* e = banda.addLabel(nome, texto, left, 2.5);
    e->setGeometry(left, 2.5, width, 4);
    e->setFontSize(7);
    return e;
}

// A system value of the page footer (date, page), as its texts.
inline report::SysData* dadoRodape(report::Band& banda, const QString& nome, report::SysDataKind tipo,
                                   double left, double width) {
    report::SysData* e = banda.addSysData(nome, tipo, left, 2.5);
    e->setGeometry(left, 2.5, width, 4);
    e->setFontSize(7);
    return e;
}
