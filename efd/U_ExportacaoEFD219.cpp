/*
 * Takes layout 011's settings from the builder defined beside layout 012's screen, so an edit
 * there affects both.
 */
#include "efd/U_ExportacaoEFD219.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD221.h"

ui::ScreenRef<TF_ExportacaoEFD219> F_ExportacaoEFD219;

const efd::ConfiguracaoTela& TF_ExportacaoEFD219::configuracao011() {
    static const efd::ConfiguracaoTela c = efd::configuracaoSemPropriedade(
        QStringLiteral("Escrituração Fiscal Digital - V. 2.0.19"), &efd::leiaute011);
    return c;
}
