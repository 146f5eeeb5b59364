/*
 * Builds layout 016's settings, which differ from layout 015's in caption, catalogue and
 * consolidaGrupo, here true to widen the stock queries.
 */
#include "efd/U_ExportacaoEFD308.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD308> F_ExportacaoEFD308;

const efd::ConfiguracaoTela& TF_ExportacaoEFD308::configuracao016() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.8"),
                                         .catalogo = &efd::leiaute016,
                                         .consolidaGrupo = true};
    return c;
}
