/*
 * Builds layout 015's settings once, on the first call; they differ from layout 014's only in
 * caption and catalogue.
 */
#include "efd/U_ExportacaoEFD306.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD306> F_ExportacaoEFD306;

const efd::ConfiguracaoTela& TF_ExportacaoEFD306::configuracao015() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.6"),
                                         .catalogo = &efd::leiaute015,
                                         .consolidaGrupo = false};
    return c;
}
