/*
 * Builds the settings that layouts 012 and 011 share.
 */
#include "efd/U_ExportacaoEFD221.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD221> F_ExportacaoEFD221;

efd::ConfiguracaoTela efd::configuracaoSemPropriedade(const QString& titulo, const Leiaute& (*catalogo)()) {
    // The values go by position and the third is consolidaGrupo, so a member inserted before it in
    // ConfiguracaoTela would shift the false.
    ConfiguracaoTela c{titulo, catalogo, false};
    c.colunasPropriedade = false;
    return c;
}

const efd::ConfiguracaoTela& TF_ExportacaoEFD221::configuracao012() {
    static const efd::ConfiguracaoTela c = efd::configuracaoSemPropriedade(
        QStringLiteral("Escrituração Fiscal Digital - V. 2.0.21"), &efd::leiaute012);
    return c;
}
