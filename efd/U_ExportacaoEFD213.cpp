/*
 * Supplies the settings from which the screens of layouts 008, 007, 006 and 005 descend. Layout
 * 007 calls the builder, and 006 and 005 copy 007's result, so a field changed here reaches all
 * four unless a later stage overrides it.
 */
#include "efd/U_ExportacaoEFD213.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD213> F_ExportacaoEFD213;

efd::ConfiguracaoTela TF_ExportacaoEFD213::configuracaoCom(const QString& titulo, const efd::Leiaute& (*catalogo)()) {
    // Returned by value, so each caller has its own object to modify. Fields not named keep the
    // defaults of ConfiguracaoTela, and the designated initialisers must follow its declaration
    // order.
    return efd::ConfiguracaoTela{.titulo = titulo,
                                 .catalogo = catalogo,
                                 .consolidaGrupo = false,
                                 .trava = efd::TravaEditor::Nenhuma,
                                 .dataBaseSempreFinal = true,
                                 .tamanhos = {.criada = {835, 350},
                                              .expandida = {835, 621},
                                              .recolhida = {835, 350},
                                              .topoExpandida = std::nullopt,
                                              .topoRecolhida = std::nullopt},
                                 .nomeChaveEditor = QStringLiteral("CheckBox1"),
                                 .colunasPropriedade = false,
                                 .apagaInventario = efd::EscopoInventario::DataBase,
                                 .teclasGrade = efd::TeclasGrade::Grade,
                                 .exclusaoMenu = efd::ExclusaoMenu::BotaoHabilitado,
                                 .geraAposProcessar = true};
}

const efd::ConfiguracaoTela& TF_ExportacaoEFD213::configuracao008() {
    // Built on the first call; later calls return the same object.
    static const efd::ConfiguracaoTela c =
        configuracaoCom(QStringLiteral("Escrituração Fiscal Digital - V. 2.0.13"), &efd::leiaute008);
    return c;
}
