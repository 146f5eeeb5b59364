/*
 * Shows a fixed list of records against three settings as a read-only grid of "Sim" and "Não". The
 * data is a compile-time array in which each entry holds a label and three flags. The constructor
 * does all the work: it sizes the grid from the array, turns each entry into one row, and adds a
 * close button below. Nothing is read from a database or written back, so a change to the list is
 * a change to the array.
 */
#include "assessment/U_ApuracaoIcmsIPIDetalheBlocoK.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Record, then whether the complete, the simplified and the balances-only setting produce it.
struct RegistroBlocoK {
    const char* registro;
    bool completo;
    bool simplificado;
    bool saldos;
};
// Array order is row order, and the row count comes from the array's size, so a new record needs
// only a new entry here. The flags are positional: K230 with true, true, false reads "Sim", "Sim",
// "Não" across the grid.
constexpr RegistroBlocoK Registros[] = {
    {"K100 Período de Apuração do ICMS/IPI", true, true, true},
    {"K200 Estoque Escriturado", true, true, true},
    {"K210 Desmontagem de mercadorias - Item de Origem", false, false, false},
    {"K215 Desmontagem de mercadorias - Item de Destino", false, false, false},
    {"K220 Outras Movimentações Internas entre Mercadorias", true, true, false},
    {"K230 Itens Produzidos", true, true, false},
    {"K235 Insumos Consumidos", true, false, false},
    {"K250 Industrialização Efetuada por Terceiros - Itens Produzidos", true, true, false},
    {"K255 Industrialização em Terceiros - Insumos Consumidos", true, false, false},
    {"K260 Reprocessamento/Reparo de Produto/Insumo", false, false, false},
    {"K265 Reprocessamento/Reparo - Mercadorias Consumidas e/ou Retornadas", false, false, false},
    {"K270 Correção de Apontamento dos Registros K210, K220, K230, K250, K260, K291, K292, K301 e K302",
     false, true, false},
    {"K275 Correção de Apontamento e Retorno de Insumos dos Registros K215, K220,K235, K255 e K265", false,
     false, false},
    {"K280 Correção de Apontamento - Estoque Escriturado", false, true, false},
    {"K290 Produção Conjunta - Ordem de Produção", true, true, false},
    {"K291 Produção Conjunta - Itens Produzidos", true, true, false},
    {"K292 Produção Conjunta - Insumos Consumidos", true, false, false},
    {"K300 Produção Conjunta - Industrialização Efetuada por Terceiros", true, true, false},
    {"K301 Produção Conjunta - Industrialização Efetuada por Terceiros - Itens Produzidos", true, true,
     false},
    {"K302 Produção Conjunta - Industrialização Efetuada por Terceiros - Insumos  Consumidos", true, false,
     false},
};

} // namespace

TF_ApuracaoIcmsIPIDetalheBlocoK::TF_ApuracaoIcmsIPIDetalheBlocoK(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheBlocoK"));
    setWindowTitle(tr("Detalhes Bloco K"));
    auto* layout = new QVBoxLayout(this);
    Tabela = new QTableWidget(int(std::size(Registros)), 4, this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setHorizontalHeaderLabels({tr("Registros"), tr("Completo"), tr("Simplificados"), tr("Saldos")});
    Tabela->verticalHeader()->hide();
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Builds a new item on each call because a QTableWidgetItem can sit in only one cell; the
    // table takes ownership once setItem receives it.
    const auto simNao = [](bool sim) {
        auto* item = new QTableWidgetItem(sim ? tr("Sim") : tr("Não"));
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    for (int i = 0; i < int(std::size(Registros)); ++i) {
        const RegistroBlocoK& r = Registros[i];
        // The labels are narrow literals with accented letters, so they are decoded explicitly as
        // UTF-8.
        Tabela->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(r.registro)));
        Tabela->setItem(i, 1, simNao(r.completo));
        Tabela->setItem(i, 2, simNao(r.simplificado));
        Tabela->setItem(i, 3, simNao(r.saldos));
    }
    // Has to follow the loop, since the widths are measured from the cells already filled.
    Tabela->resizeColumnsToContents();
    layout->addWidget(Tabela, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    B_Sair = new ui::PushButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(tr("&Sair"));
    botoes->addWidget(B_Sair);
    layout->addLayout(botoes);
    // The button ends the dialog through reject, as there is nothing here to accept or save.
    ui::connectGuarded(B_Sair, &QPushButton::clicked, this, [this] { reject(); });
    resize(820, 560);
}
