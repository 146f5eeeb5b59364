// The detail screen's presumed credit on invoice items: the three editable item columns with the history
// lookup and check, the item write after a grid row is posted, the dialog for the marked items, and the
// history and flags of returns of exits on the parameters tab.
#include "assessment/HistoricoIcms.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "assessment/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModuleApplication.h"
#include "routines/Rotinas.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// The conference stamp of an invoice item follows its conference mark; it is written only when a grid
// changed that mark, so walking or marking the rows never replaces who conferred an item.
constexpr auto Q_ConferenciaItem = R"SQL(UPDATE KORVA_NFE.ITEM_NOTA
   SET USUARIO_CONFERIDO = CASE WHEN CAST(:conferido AS integer) <> 0 THEN CAST(session_user AS varchar) END,
       DATA_CONFERIDO = CASE WHEN CAST(:conferido AS integer) <> 0 THEN CAST(korva.sysdate() AS date) END
 WHERE ID_ITEM_NOTA = :id_item_nota)SQL";

// Both invoice queries carry these field names, which lets one set of handlers serve the exits
// grid and the entries grid.
const QString IdHistorico = QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO");
const QString DescricaoHistorico = QStringLiteral("DESCRICAO_HIST_CRED_PRESUMIDO");

// Callers test this before calling edit(), so a row already being edited or inserted is not asked
// to enter edit mode again.
bool editando(const db::Dataset* q) {
    return q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert;
}

// Maps null to an empty string, so a comparison through this helper treats null and empty as the
// same value.
QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Wires both grids to the same handlers, each bound to its own query. The two value columns must
// be created first, because the loop below looks through the existing columns to make them
// read-only.
void TF_ApuracaoIcmsIPIDetalhe::montaCreditoPresumido() {
    // The relief of entries and the undue-debit reversal of exits are shown only when the period has them.
    cxGridNotasEntrada
        ->createColumn(QStringLiteral("cxGridDBBandedTableView1VALOR_DESONERACAO_ICMS"),
                       QStringLiteral("VALOR_DESONERACAO_ICMS"), tr("Valor Desoneração"))
        ->setVisible(false);
    cxGridNotasSaida
        ->createColumn(QStringLiteral("cxGrid1DBBandedTableView1VALOR_ESTORNO_DEBITO_INDEVIDO"),
                       QStringLiteral("VALOR_ESTORNO_DEBITO_INDEVIDO"), tr("Estorno Débito Indevido"))
        ->setVisible(false);
    for (ui::GridTableView* grade : {cxGridNotasSaida, cxGridNotasEntrada}) {
        db::Query* q = grade == cxGridNotasSaida ? Q_NotaSaidaICMS : Q_NotaEntradaICMS;
        for (ui::GridColumn* c : grade->columns())
            if (c->fieldName() == QLatin1String("VALOR_DESONERACAO_ICMS") ||
                c->fieldName() == QLatin1String("VALOR_ESTORNO_DEBITO_INDEVIDO"))
                c->setReadOnly(true);
        ui::GridColumn* historico = grade->columnByFieldName(IdHistorico);
        // The button and the typed value are two ways to fill the same pair of fields: the click
        // goes through the lookup window, the validation through a search by the typed id.
        historico->setOnButtonClick([this, q](ui::GridColumn*) { HistoricoDaGradeClick(*q); });
        historico->setOnValidate([this, q, grade](ui::GridColumn* coluna, QVariant& valor) {
            ValidaHistoricoDaGrade(*q, *grade, *coluna, valor);
        });
        q->setHandler(db::DatasetEvent::AfterOpen, [this, q](db::Dataset&) { NotasAfterOpen(*q); });
        q->setHandler(db::DatasetEvent::AfterPost, [this, q](db::Dataset&) { NotasAfterPost(*q); });
    }

    DBEdt_HistoricoDevolucaoSaida->setOnExit([this](QObject*) { DBEdt_HistoricoDevolucaoSaidaExit(); });
    ui::connectGuarded(DBEdt_HistoricoDevolucaoSaida, &ui::CustomEdit::keyDown, this,
                       [this](QKeyEvent* event, bool*) {
                           // F3 clicks the button itself, so the keyboard and the mouse take the
                           // same path through the lookup.
                           if (event->key() == Qt::Key_F3)
                               SpB_HistoricoDevolucaoSaida->click();
                       });
}

// Decides after each open whether the grid's extra value column is shown. The query returns a
// count next to the rows, and it is read from the current one: a count of 3 shows the column,
// while 0, an empty result or a query without that field hides it.
void TF_ApuracaoIcmsIPIDetalhe::NotasAfterOpen(db::Query& q) {
    const bool entrada = &q == Q_NotaEntradaICMS;
    const QString quantidade = entrada ? QStringLiteral("QTDE_VALOR_DESONERACAO_ICMS")
                                       : QStringLiteral("QTDE_ESTORNO_DEBITO_INDEVIDO");
    const QString coluna =
        entrada ? QStringLiteral("VALOR_DESONERACAO_ICMS") : QStringLiteral("VALOR_ESTORNO_DEBITO_INDEVIDO");
    const db::Field* f = q.findField(quantidade);
    const bool visivel = f && !q.isEmpty() && f->asFloat() > 0;
    (entrada ? cxGridNotasEntrada : cxGridNotasSaida)->columnByFieldName(coluna)->setVisible(visivel);
}

// Carries a posted grid row to the invoice item in two independent steps: the conference stamp,
// then the presumed credit. Each step runs only if its own fields changed, so a post that touches
// just the conference mark writes the stamp and returns before the credit update.
void TF_ApuracaoIcmsIPIDetalhe::NotasAfterPost(db::Query& q) {
    // Compares the value before the edit with the posted one as trimmed text. Null against blanks,
    // or "5" against "5 ", therefore counts as unchanged.
    const auto mudou = [&q](const QString& campo) {
        const db::Field& f = q.fieldByName(campo);
        return texto(f.oldValue()).trimmed() != texto(f.value()).trimmed();
    };
    if (mudou(QStringLiteral("CONFERIDO_ICMS"))) {
        db::Query stamp(nullptr, QStringLiteral("Data_Base"));
        stamp.sql().setText(QString::fromUtf8(Q_ConferenciaItem));
        // A nonzero mark stores the session user and the current date; with 0 neither CASE has an
        // ELSE to fall to, so both columns go back to null.
        stamp.paramByName(QStringLiteral("conferido"))
            .setAsInteger(q.fieldByName(QStringLiteral("CONFERIDO_ICMS")).asInteger());
        stamp.paramByName(QStringLiteral("id_item_nota"))
            .setAsFloat(q.fieldByName(QStringLiteral("ID_ITEM_NOTA")).asFloat());
        stamp.execSql();
    }
    if (!mudou(QStringLiteral("COD_AJUSTE_CREDITO_PRESUMIDO")) && !mudou(IdHistorico) &&
        !mudou(QStringLiteral("COD_AJUSTE_PRESUMIDO_APURACAO")))
        return;
    const double item = q.fieldByName(QStringLiteral("ID_ITEM_NOTA")).asFloat();
    const QString ajuste = q.fieldByName(QStringLiteral("COD_AJUSTE_CREDITO_PRESUMIDO")).asString();
    const double historico = q.fieldByName(IdHistorico).asFloat();
    const QString ajusteApuracao = q.fieldByName(QStringLiteral("COD_AJUSTE_PRESUMIDO_APURACAO")).asString();
    // The address of the query tells which kind of note was posted; whatever is not the entries
    // query is handled as an exit.
    if (&q == Q_NotaEntradaICMS)
        AtualizaCreditoPresumidoEntrada(item, ajuste, historico, ajusteApuracao);
    else
        AtualizaCreditoPresumidoSaida(item, ajuste, historico, ajusteApuracao);
}

// Puts the chosen history and its description into the current row. Nothing is posted here: the
// item itself is updated by NotasAfterPost once the row is posted.
void TF_ApuracaoIcmsIPIDetalhe::HistoricoDaGradeClick(db::Query& q) {
    const QVariant id = historico_icms::pesquisa(false, 2);
    // Leaving the lookup without a choice returns before edit(), so the row is not put into edit
    // mode for nothing.
    if (id.isNull())
        return;
    if (!editando(&q))
        q.edit();
    q.fieldByName(IdHistorico).setValue(id);
    q.fieldByName(DescricaoHistorico)
        .setValue(BuscaValorCampo(QStringLiteral("KORVA_FIS.HISTORICO_ICMS"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_HISTORICO_ICMS"), QString(), id));
}

// Checks an id typed in the grid and keeps the id and the description in step: both are cleared,
// both are replaced, or neither is touched.
void TF_ApuracaoIcmsIPIDetalhe::ValidaHistoricoDaGrade(db::Query& q, ui::GridTableView& grade,
                                                       ui::GridColumn& coluna, QVariant& valor) {
    const QString digitado = texto(valor).trimmed();
    if (digitado.isEmpty()) {
        q.fieldByName(IdHistorico).clear();
        q.fieldByName(DescricaoHistorico).clear();
        return;
    }
    // An id equal to the one in the row needs no search, and a row that is not being edited is
    // left alone.
    if (digitado == q.fieldByName(IdHistorico).asString() || !editando(&q))
        return;
    const historico_icms::Historico h = historico_icms::busca(digitado);
    if (!h.existe) {
        // The typed value is refused: the item keeps the history it had.
        historico_icms::avisaInexistente(digitado);
        // The focus must return to the refused cell before the throw, which also keeps the two
        // assignments below from running.
        grade.setFocus(Qt::OtherFocusReason);
        grade.setFocusedColumn(&coluna);
        throw ui::Abort();
    }
    q.fieldByName(IdHistorico).setAsString(digitado);
    q.fieldByName(DescricaoHistorico).setAsString(h.descricao);
}

// Opens the dialog for the marked items of one grid. "S" selects the exits and any other value the
// entries; with no item marked, the user is warned and the action is aborted before the dialog is
// built.
void TF_ApuracaoIcmsIPIDetalhe::CreditoPresumidoClick(const QString& Grade) {
    const bool saida = Grade == QLatin1String("S");
    if (CarregaItensSelecionados(Grade) == 0) {
        ui::messageBox(ui::MessageKind::Warning, saida
                                                     ? QStringLiteral("Não foi selecionado Notas Saídas.")
                                                     : QStringLiteral("Não foi selecionado Notas Entradas."));
        throw ui::Abort();
    }
    QWidget* dono = ui::ModuleApplication::instance() ? ui::ModuleApplication::instance()->owner() : this;
    TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito dialogo(dono);
    // Set before showModal, so the dialog knows which kind of note it works on while it is open.
    dialogo.V_TipoNota = Grade;
    db::Query* q = saida ? Q_NotaSaidaICMS : Q_NotaEntradaICMS;
    // The notes are reread however the dialog ends, cancelled included. On an exception that
    // happens first, and then the same exception goes on to the caller.
    try {
        ui::showModal(&dialogo);
    } catch (...) {
        releNotas(q);
        throw;
    }
    releNotas(q);
}

// ---------------------------------------------------------------- history of returns of exits

void TF_ApuracaoIcmsIPIDetalhe::SpB_HistoricoDevolucaoSaidaClick() {
    DBEdt_HistoricoDevolucaoSaida->setFocus(Qt::OtherFocusReason);
    const QVariant id = historico_icms::pesquisa(true, 2);
    if (id.isNull())
        return;
    if (!editando(MainTable))
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).setValue(id);
    // Runs the exit check at once instead of waiting for the focus to leave. The id has to be in
    // MainTable by then, because the check searches by the field's value.
    DBEdt_HistoricoDevolucaoSaidaExit();
}

// Accepts a history only if it exists, has type "D" and has no estorno above 0, and then shows its
// description. Each refusal warns, empties the description and aborts; the id field itself is not
// changed here.
void TF_ApuracaoIcmsIPIDetalhe::DBEdt_HistoricoDevolucaoSaidaExit() {
    db::Field& descricao = MainTable->fieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS"));
    // Writes only when the text differs, so just passing through the edit with a valid history
    // does not put MainTable into edit mode.
    const auto mostra = [&](const QString& valor) {
        if (descricao.asString() == valor)
            return;
        if (!editando(MainTable))
            MainTable->edit();
        descricao.setAsString(valor);
    };
    // An empty edit is a valid choice: the description goes with it, and there is no warning or
    // abort.
    if (DBEdt_HistoricoDevolucaoSaida->text().trimmed().isEmpty()) {
        mostra(QString());
        return;
    }
    const QVariant codigo = MainTable->fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).value();
    const historico_icms::Historico h = historico_icms::busca(codigo);
    // Does not return, since it ends in a throw. The checks below thus report one problem at a
    // time: a history of another type with estorno 1 gets only the warning about the type.
    const auto recusa = [&](const QString& aviso) {
        ui::messageBox(ui::MessageKind::Warning, aviso);
        mostra(QString());
        throw ui::Abort();
    };
    if (!h.existe) {
        historico_icms::avisaInexistente(texto(codigo));
        mostra(QString());
        DBEdt_HistoricoDevolucaoSaida->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    if (h.tipo != QLatin1String("D"))
        recusa(QStringLiteral("Atenção! O Histórico \"") + h.descricao +
               QStringLiteral("\" Não é do tipo \"Débito\"."));
    if (h.estorno > 0)
        recusa(QStringLiteral("Atenção! O Histórico \"") + h.descricao +
               QStringLiteral("\" Não pode ser do tipo \"Estorno\"."));
    mostra(h.descricao);
}

void TF_ApuracaoIcmsIPIDetalhe::CK_DevolucaoSaidaClick(ui::DBCheckBox* caixa) {
    // Comes first because the test below reads the enabled state of the history edit as this call
    // leaves it.
    atualizaHistoricoDevolucao();
    // A disabled edit must not keep a history behind it, so id and description are cleared
    // together. This happens only while MainTable is already being edited; the method does not
    // start an edit itself.
    if (!DBEdt_HistoricoDevolucaoSaida->isEnabled() && editando(MainTable) &&
        !MainTable->fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).asString().trimmed().isEmpty()) {
        MainTable->fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).clear();
        MainTable->fieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS")).clear();
    }
    // A reversal of credits for returns also posts the matching other debit.
    if (caixa == CK_DevolucaoSaidaDebito_e110 && caixa->isChecked() && editando(MainTable)) {
        MainTable->fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110")).setAsInteger(1);
        // Calls itself once for the other box so that its effects are applied too. That box does
        // not meet the condition above, so the recursion stops after one level.
        CK_DevolucaoSaidaClick(CK_DevolucaoSaidaCredito_e110);
    }
}
