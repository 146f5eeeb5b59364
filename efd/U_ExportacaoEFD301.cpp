#include "efd/U_ExportacaoEFD301.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD301> F_ExportacaoEFD301;

const efd::ConfiguracaoTela& TF_ExportacaoEFD301::configuracao013() {
    // The inventory grid without the ownership columns; the stored rows keep their ownership.
    static const efd::ConfiguracaoTela c = [] {
        efd::ConfiguracaoTela t{QStringLiteral("Escrituração Fiscal Digital - V. 3.0.1"), &efd::leiaute013,
                                false};
        t.gradePropriedade = false;
        return t;
    }();
    return c;
}
