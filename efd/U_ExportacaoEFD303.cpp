/*
 * Gives layout 014's settings by position: caption, catalogue, then false for consolidaGrupo; the
 * rest stays at the defaults.
 */
#include "efd/U_ExportacaoEFD303.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD303> F_ExportacaoEFD303;

const efd::ConfiguracaoTela& TF_ExportacaoEFD303::configuracao014() {
    static const efd::ConfiguracaoTela c{QStringLiteral("Escrituração Fiscal Digital - V. 3.0.3"),
                                         &efd::leiaute014, false};
    return c;
}
