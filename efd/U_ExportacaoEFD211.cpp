/*
 * Makes layout 007's settings by calling layout 008's builder with its own caption and catalogue
 * and then overriding three fields; layouts 006 and 005 start from the result.
 */
#include "efd/U_ExportacaoEFD211.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD213.h"

ui::ScreenRef<TF_ExportacaoEFD211> F_ExportacaoEFD211;

const efd::ConfiguracaoTela& TF_ExportacaoEFD211::configuracao007() {
    static const efd::ConfiguracaoTela c = [] {
        efd::ConfiguracaoTela t =
            TF_ExportacaoEFD213::configuracaoCom(QStringLiteral("Escrituração Fiscal Digital - V. 2.0.11"), &efd::leiaute007);
        t.controles.conta = false;
        t.controles.itensInativos = false;
        t.sqlInventario.valorItemTruncado = true;
        return t;
    }();
    return c;
}
