/*
 * Lets the user give the same credit-adjustment data to a batch of invoice items in one go. The
 * dialog holds no rows of its own: the caller sets V_TipoNota and leaves the marked ids in the key
 * list, the user fills the edits, and saving checks them, updates the item tables directly and
 * closes. The history code is checked in one place, whether it was typed, picked from the search
 * or is about to be saved. An accepted close forgets V_TipoNota, so it has to be set again before
 * each showing.
 */
#include "assessment/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"

#include "assessment/HistoricoIcms.h"
#include "platform/db/Query.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalResult.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The marked items' three values; the table comes from code. An empty text writes null.
constexpr auto Q_AtualizaItens = R"SQL(UPDATE %1
   SET COD_AJUSTE_CREDITO_PRESUMIDO = :cod_ajuste,
       ID_HISTORICO_CRED_PRESUMIDO = CAST(:id_historico AS numeric),
       COD_AJUSTE_PRESUMIDO_APURACAO = :cod_ajuste_apuracao
 WHERE ID_ITEM_NOTA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99))SQL";

} // namespace

TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::
    TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito"));
    auto* formulario = new QFormLayout(clientArea());
    Edt_CodigoAjuste = new ui::Edit(clientArea());
    Edt_CodigoAjuste->setObjectName(QStringLiteral("Edt_CodigoAjuste"));
    Edt_CodigoAjuste->setMaxLength(10);
    Edt_CodigoAjusteApuracao = new ui::Edit(clientArea());
    Edt_CodigoAjusteApuracao->setObjectName(QStringLiteral("Edt_CodigoAjusteApuracao"));
    Edt_CodigoAjusteApuracao->setMaxLength(10);
    Edt_Historico = new ui::Edit(clientArea());
    Edt_Historico->setObjectName(QStringLiteral("Edt_Historico"));
    Spb_Historico = new ui::SpeedButton(clientArea());
    Spb_Historico->setObjectName(QStringLiteral("Spb_Historico"));
    Spb_Historico->setText(QStringLiteral("..."));
    Lbl_Historico = new QLabel(clientArea());
    Lbl_Historico->setObjectName(QStringLiteral("Lbl_Historico"));
    auto* historico = new QHBoxLayout;
    historico->addWidget(Edt_Historico);
    historico->addWidget(Spb_Historico);
    historico->addWidget(Lbl_Historico, 1);
    formulario->addRow(new QLabel(tr("Código Ajuste Doc. Fiscal"), clientArea()), Edt_CodigoAjuste);
    formulario->addRow(new QLabel(tr("Código Ajuste Apuração ICMS"), clientArea()), Edt_CodigoAjusteApuracao);
    formulario->addRow(new QLabel(tr("Histórico"), clientArea()), historico);
    setTabOrder(Edt_CodigoAjuste, Edt_CodigoAjusteApuracao);
    setTabOrder(Edt_CodigoAjusteApuracao, Edt_Historico);
    Edt_Historico->parentWidget()->setProperty(ui::kOrdemTabExplicita, true);

    B_Novo->hide();
    Novo1->setVisible(false);
    // Drops every receiver of this button's click, the base form's save included, since there is
    // no dataset here to post. It has to come before the next connection, which it would otherwise
    // remove as well.
    disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::B_GravaClick);
    ui::connectGuarded(Spb_Historico, &QToolButton::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Spb_HistoricoClick);
    Edt_Historico->setOnExit([this](QObject*) { Edt_HistoricoExit(); });
    // F3 clicks the search button instead of calling the search itself, so keyboard and mouse take
    // the same guarded path.
    ui::connectGuarded(Edt_Historico, &ui::CustomEdit::keyDown, this, [this](QKeyEvent* event, bool*) {
        if (event->key() == Qt::Key_F3)
            Spb_Historico->click();
    });
    // The class name is spelled out because a virtual call inside a constructor cannot reach a
    // further derived override anyway.
    TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::retranslateUi();
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Alterar itens selecionados para"));
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (Edt_CodigoAjuste->isEnabled())
        Edt_CodigoAjuste->setFocus(Qt::OtherFocusReason);
    Edt_CodigoAjuste->clear();
    Edt_Historico->clear();
    Lbl_Historico->clear();
}

// The base form may refuse the close; V_TipoNota is then kept, because the dialog stays open and
// may still have to write.
bool TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::closeQuery(int result) {
    if (!TF_DetailGrid5::closeQuery(result))
        return false;
    V_TipoNota.clear();
    return true;
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Spb_HistoricoClick() {
    const QVariant id = historico_icms::pesquisa(false, 1);
    // A null id means nothing was picked, so the code and description already there stay as they
    // are.
    if (id.isNull())
        return;
    Edt_Historico->setText(id.toString());
    Edt_Historico->setFocus(Qt::OtherFocusReason);
    // Called directly because the focus has just been put into the field, and its exit handler
    // would run only on leaving it; without this the description would lag behind the code.
    Edt_HistoricoExit();
}

// Looks up the typed code and shows its description. Blank is accepted and just empties the label.
// An unknown code warns, returns the focus and throws Abort, which also stops a caller: from
// B_GravaClick nothing is then written.
void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Edt_HistoricoExit() {
    const QString texto = Edt_Historico->text();
    if (texto.trimmed().isEmpty()) {
        Lbl_Historico->clear();
        return;
    }
    const historico_icms::Historico h = historico_icms::busca(texto);
    if (!h.existe) {
        historico_icms::avisaInexistente(texto);
        Lbl_Historico->clear();
        Edt_Historico->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    Lbl_Historico->setText(h.descricao);
}

// Validates, writes, then closes, in that order. Blankness is judged on trimmed text, so a field
// holding only spaces counts as not filled.
void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::B_GravaClick() {
    const bool semDocumento = Edt_CodigoAjuste->text().trimmed().isEmpty();
    const bool semApuracao = Edt_CodigoAjusteApuracao->text().trimmed().isEmpty();
    const bool semHistorico = Edt_Historico->text().trimmed().isEmpty();
    // Ends in a throw, so a branch that calls it never reaches the write below. The focus goes to
    // the missing field before the exception leaves.
    const auto recusa = [](const QString& texto, ui::Edit* foco) {
        ui::messageBox(ui::MessageKind::Warning, texto);
        foco->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    };
    // Three blanks are a deliberate request to wipe the values, hence the question; any answer but
    // Yes aborts. The other branches each catch one blank field beside two filled ones, for
    // instance both adjustment codes given without a history.
    if (semDocumento && semApuracao && semHistorico) {
        if (ui::messageBox(
                ui::MessageKind::Confirmation,
                QStringLiteral("Deseja mesmo limpar os campos \"Código Ajuste Doc. Fiscal\", \"Código "
                               "Ajuste Apuração ICMS\" e \"Histórico\" do Credito Presumido ou Outorgado "
                               "para as linhas selecionadas?"),
                ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
            throw ui::Abort();
    } else if (semDocumento && !semApuracao && !semHistorico) {
        recusa(QStringLiteral("Atenção! O Código Ajuste Doc. Fiscal deve ser informado."), Edt_CodigoAjuste);
    } else if (semApuracao && !semDocumento && !semHistorico) {
        recusa(QStringLiteral("Atenção! O Código Ajuste Apuração ICMS deve ser informado."),
               Edt_CodigoAjusteApuracao);
    } else if (semHistorico && !semDocumento && !semApuracao) {
        recusa(QStringLiteral("Atenção! O Código do Histórico deve ser informado."), Edt_Historico);
    }
    // Checked again here because a click on the save button need not have moved the focus out of
    // the history field, so its exit check may not have run for the current text.
    Edt_HistoricoExit();
    // Must precede close(): closeQuery empties V_TipoNota, which picks the tables to update.
    AtualizaItensSelecionados();
    close();
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::AtualizaItensSelecionados() {
    // Exit items live in two tables, so with "S" the same marked ids are run against both and each
    // UPDATE changes the rows it finds. Any other value, the empty string included, goes to the
    // entry table.
    const QStringList tabelas = V_TipoNota == QLatin1String("S")
                                    ? QStringList{QStringLiteral("KORVA_VEN.ITEM_SAIDA_PRODUTO"),
                                                  QStringLiteral("KORVA_MAT.ITEM_NOTA_SERVICO")}
                                    : QStringList{QStringLiteral("KORVA_MAT.ITEM_ENTRADA")};
    for (const QString& tabela : tabelas) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        // A table name cannot be a bound parameter, so it is put in through %1 from the fixed
        // names above; the three values are bound.
        q.sql().setText(QString::fromUtf8(Q_AtualizaItens).arg(tabela));
        // An empty text binds as null.
        q.paramByName(QStringLiteral("cod_ajuste"))
            .setAsString(Edt_CodigoAjuste->text().trimmed().isEmpty() ? QString() : Edt_CodigoAjuste->text());
        // The history id is sent trimmed, while the two codes are sent as typed and trimming only
        // decides whether they are blank: " 12 " becomes 12 here but keeps its spaces as a code.
        q.paramByName(QStringLiteral("id_historico")).setAsString(Edt_Historico->text().trimmed());
        q.paramByName(QStringLiteral("cod_ajuste_apuracao"))
            .setAsString(Edt_CodigoAjusteApuracao->text().trimmed().isEmpty()
                             ? QString()
                             : Edt_CodigoAjusteApuracao->text());
        q.execSql();
    }
}
