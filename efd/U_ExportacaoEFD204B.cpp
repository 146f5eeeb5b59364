/*
 * Builds layout 005's settings once, on the first call, through layout 006's builder, so a change
 * to that builder reaches this screen too.
 */
#include "efd/U_ExportacaoEFD204B.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD209B.h"

ui::ScreenRef<TF_ExportacaoEFD204B> F_ExportacaoEFD204B;

const efd::ConfiguracaoTela& TF_ExportacaoEFD204B::configuracao005() {
    static const efd::ConfiguracaoTela c = TF_ExportacaoEFD209B::configuracaoCom(
        QStringLiteral("Escrituração Fiscal Digital - V. 2.0.4B"), &efd::leiaute005);
    return c;
}
