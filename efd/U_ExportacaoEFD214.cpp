/*
 * Holds layout 009's settings in one constant object. Apart from caption and catalogue the values
 * equal layout 010's, but they are written out separately, so a change to one does not reach the
 * other.
 */
#include "efd/U_ExportacaoEFD214.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD214> F_ExportacaoEFD214;

const efd::ConfiguracaoTela& TF_ExportacaoEFD214::configuracao009() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.14"),
                                         .catalogo = &efd::leiaute009,
                                         .consolidaGrupo = false,
                                         .trava = efd::TravaEditor::GeraBlocoK,
                                         .dataBaseSempreFinal = true,
                                         .colunasPropriedade = false};
    return c;
}
