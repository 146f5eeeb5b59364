#pragma once

// What the detail screen and the partial-assessment screen share of a period's result: the read-only amount
// and "Detalhes" link controls, the rows of the own-tax result with their payment fields, the "Detalhes"
// links' table, and the writes of the payment data, the IPI row and the state rows' totals.

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QColor;
class QGridLayout;
class TF_DetailGrid5;

namespace db {
class Dataset;
class Query;
} // namespace db
namespace ui {
class DataSource;
class DBDateEdit;
class DBEdit;
class FieldLink;
class LookupCombo;
} // namespace ui

// An amount of a summary, read only, shown as "#,0.00".
class ValorResumo : public QLineEdit {
public:
    ValorResumo(QWidget* pai, ui::DataSource* ds, const QString& field);

private:
    ui::FieldLink* link_;
};

// A "Detalhes" link beside a summary line.
class LinkDetalhes : public QLabel {
public:
    LinkDetalhes(QWidget* pai, const char* nome, std::function<void()> clique);

private:
    std::function<void()> clique_;
};

namespace resumo_apuracao {

// The payment fields of the own ICMS on the own-tax result.
struct PagamentoIcms {
    ui::DBEdit* dbeCodigoReceita = nullptr;
    ui::DBDateEdit* ddeDataVencimentoIcms = nullptr;
    ui::LookupCombo* rcbCodigoObrigacaoIcms = nullptr;
};

// Builds the own-tax result on painel: the column heads in row 0, the amounts of resumo (with a "Detalhes"
// link on the adjustment lines, named as the screens name them, opened through detalhe), then the payment
// fields bound to the period row's source linha, listing the obligations of obrigacoes, then the
// extra-assessment line with its link named linkExtra. Every caption is a label whose object name
// retraduzResultado() knows; rotulo registers each one with the screen.
PagamentoIcms montaResultado(QWidget* painel, QGridLayout* grade, ui::DataSource* resumo, ui::DataSource* linha,
                             ui::DataSource* obrigacoes, const char* linkExtra,
                             const std::function<void(QLabel*)>& rotulo,
                             const std::function<void(const QString&)>& detalhe);
// The captions of the own-tax result below painel, in the current language.
void retraduzResultado(QWidget* painel);

// Which summary a "Detalhes" link lists and refreshes: the period's own, or the current state row of the ST,
// DIFAL or FCP summary.
enum class ResumoDoLink { Periodo, ST, DIFAL, FCP };
struct LinkAjuste {
    const char* rotulo;
    const char* tipo;
    const char* detalhe;
    ResumoDoLink resumo;
};
// The link of that label name; nullptr for no link.
const LinkAjuste* linkAjuste(const QString& rotulo);

// Writes the payment fields (due date, revenue code, obligation) of the summary's current state row into its
// table (KORVA_FIS.APURACAO_ICMS_ST or KORVA_FIS.APURACAO_DIFAL) by its key; no commit of its own: outside a
// transaction it stands on its own, inside one the transaction takes it.
void gravaPagamento(db::Query& q, const char* tabela, const char* chave);

// Writes the period's IPI row (ID_APURACAO_IPI = id, the row's company) from the IPI columns of resumo and
// the row linha: updated when it exists, inserted otherwise. No transaction of its own.
void gravaApuracaoIpi(db::Dataset& linha, db::Query& resumo, double id, const QDateTime& dataApuracao);

// Writes the totals of every row of an open ST summary (difal false) or DIFAL/FCP summary back into its state
// row, and goes back to the first row. No transaction of its own.
void gravaTotais(db::Query& resumo, bool difal);

// The own-ICMS summary as a period row keeps it: row column, summary column.
extern const std::pair<const char*, const char*> CopiaResumoIcms[11];

// The texts of the payment refusals of one kind of state row; each is followed by the row's UF and ").".
struct RecusaPagamento {
    const char* valor; // the amount to pay
    const char* obrigacao;
    const char* receita;
    const char* vencimento;
};
extern const RecusaPagamento RecusaPagamentoST;
extern const RecusaPagamento RecusaPagamentoDIFAL;
extern const RecusaPagamento RecusaPagamentoFCP;
// The payment fields that the rows of the open summary with tax to pay (above 0) lack, checked per row in the
// order obligation, revenue code, due date: each as its refusal text followed by the row's UF and ").". The
// summary goes back to its first row.
QStringList pagamentosFaltando(db::Query& resumo, const RecusaPagamento& textos);
// The same for a period row's own ICMS.
QStringList pagamentoIcmsFaltando(db::Dataset& linha, double impostoRecolher);
// Refuses, in one error of one line per missing field, when any is missing.
void recusaPagamentosFaltando(const QStringList& faltam);

// Locks a summary panel of a closed period (trava true) or unlocks it: every control in it is disabled but
// its "Detalhes" links, which still open their lists (the lists refuse changes to a closed period). Unlocking
// enables again only what the lock disabled.
void travaMenosLinks(QWidget* painel, bool trava);

// The font colour of a control.
void corDaFonte(QWidget* w, const QColor& cor);
// Fills an obligation box from the obligation list once: a box that has entries keeps them.
void listaObrigacoes(ui::LookupCombo* caixa, db::Query& obrigacoes, ui::DataSource* fonte);

// An assessment step of the screen's period row (its MainTable): a row being edited is saved first; then, in
// one transaction, the step's statement runs, the row takes the assessment stamp (user and server time) and
// is saved; on failure all of it is rolled back and the error passes on. The row stays in editing.
void executaEtapaApuracao(TF_DetailGrid5& tela, const QString& sql,
                          const std::function<void(db::Query&)>& parametros);

} // namespace resumo_apuracao
