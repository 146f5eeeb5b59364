#include "efd/U_ExportacaoEFD203.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD203> F_ExportacaoEFD203;

TF_ExportacaoEFD203::TF_ExportacaoEFD203(QWidget* AOwner)
    : TelaEmpresasEFD(configuracao004(), empresas004(), AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoEFD203"));
    F_ExportacaoEFD203.set(this);
}

TF_ExportacaoEFD203::~TF_ExportacaoEFD203() {
    F_ExportacaoEFD203.clear();
}

const efd::ConfiguracaoTela& TF_ExportacaoEFD203::configuracao004() {
    static const efd::ConfiguracaoTela c = [] {
        efd::ConfiguracaoTela t{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.3"),
                                .catalogo = &efd::leiaute004};
        t.consolidaGrupo = false;
        // Block H ticked offers the editor at once and takes the period's last day as base date.
        t.trava = efd::TravaEditor::Nenhuma;
        t.dataBaseSempreFinal = true;
        // The company list and the path above the block H group make the window taller than the base's.
        t.tamanhos.criada = {957, 440};
        t.tamanhos.recolhida = {957, 435};
        t.tamanhos.expandida = {957, 698};
        t.nomeChaveEditor = QStringLiteral("CheckBox1");
        t.controles = {.valoracao = false, .tabelaPreco = false, .conta = false, .itensInativos = false};
        t.colunasPropriedade = false;
        // The editor of 005: processing replaces the base date's list alone, the menu deletes while the
        // delete button is enabled, a product's unit value has 6 decimals and the item value is truncated.
        t.apagaInventario = efd::EscopoInventario::DataBase;
        t.exclusaoMenu = efd::ExclusaoMenu::BotaoHabilitado;
        t.sqlInventario = {.casasCustoProduto = 6, .valorItemTruncado = true};
        t.geraAposProcessar = true;
        t.mensagemFalha = false;
        return t;
    }();
    return c;
}

const efd::ConfiguracaoEmpresas& TF_ExportacaoEFD203::empresas004() {
    static const efd::ConfiguracaoEmpresas c{
        .janela = {.inicio = QDate(2011, 1, 1),
                   .antes = QStringLiteral(
                       "Período não permitido nesta versão. Para datas até 31/12/2010 utilizar a "
                       "versão anterior"),
                   .fim = QDate(2012, 1, 1),
                   .depois =
                       QStringLiteral("Período não permitido nesta versão. Para datas maiores de 31/12/2011 "
                                      "utilizar a versão anterior (2.0.3)")},
        .teclasF3 = true};
    return c;
}
