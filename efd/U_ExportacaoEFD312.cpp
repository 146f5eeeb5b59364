/*
 * Builds layout 017's settings, equal to 016's but for caption and catalogue; the catalogue is
 * held as a function pointer, not called here.
 */
#include "efd/U_ExportacaoEFD312.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD312> F_ExportacaoEFD312;

const efd::ConfiguracaoTela& TF_ExportacaoEFD312::configuracao017() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"),
                                         .catalogo = &efd::leiaute017,
                                         .consolidaGrupo = true};
    return c;
}
