#include "efd/U_ExportacaoEFD301.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD301> F_ExportacaoEFD301;

const efd::ConfiguracaoTela& TF_ExportacaoEFD301::configuracao013() {
    static const efd::ConfiguracaoTela c{QStringLiteral("Escrituração Fiscal Digital - V. 3.0.1"),
                                         &efd::leiaute013, false};
    return c;
}
