/*
 * Holds layout 010's settings in one constant object, built on the first call and shared by its
 * callers.
 */
#include "efd/U_ExportacaoEFD218.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD218> F_ExportacaoEFD218;

const efd::ConfiguracaoTela& TF_ExportacaoEFD218::configuracao010() {
    // Fields left out keep ConfiguracaoTela's defaults, among them the deletion scope and grid
    // keys that layout 008 sets itself.
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.18"),
                                         .catalogo = &efd::leiaute010,
                                         .consolidaGrupo = false,
                                         .trava = efd::TravaEditor::GeraBlocoK,
                                         .dataBaseSempreFinal = true,
                                         .colunasPropriedade = false};
    return c;
}
