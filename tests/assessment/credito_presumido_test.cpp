// Presumed credit on invoice items: the dialog for the marked items, the item write of the grids, marking,
// and the history of returns of exits.

#include "AssessmentFixture.h"

#include "assessment/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "routines/Rotinas.h"

#include <QApplication>

namespace {

using CreditoPresumido = AssessmentTest;

// The detail screen of a period shown as the period list shows it; the step runs while it is open.
// Returns the texts of the boxes shown.
QStringList naTela(double id, const std::function<void(TF_ApuracaoIcmsIPIDetalhe&)>& passo,
                   const std::function<void(ui::TestScript&)>& respostas = {}) {
    // The list must stand on the wanted period before its detail screen is taken, because
    // AlteraRegistro below opens whatever record l.q() is on.
    ListaDemo l;
    EXPECT_TRUE(l.vaiPara(id));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    // Answers are used in the order they are queued, so the one for the detail screen comes first.
    // It runs the whole step from inside the open screen. Boxes and dialogs that the step raises
    // take the answers that respostas queues after it.
    script.answer([&](QWidget*) {
        d.show();
        // Lets Qt deliver the show and its pending events, so the step meets a screen that is
        // already visible.
        QApplication::processEvents();
        passo(d);
        // Drops an edit the step may have left open on the period record. The history test below,
        // for one, sets period fields that it never posts.
        d.MainTable->cancel();
        d.B_Sair->click();
    });
    // Must run before AlteraRegistro: once the screen opens, the step runs at once and its boxes
    // need their answers already queued.
    if (respostas)
        respostas(script);
    // Returns only after the step has run and the screen was left through B_Sair, so the script's
    // failures and the boxes shown are complete from here on.
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    QStringList mostradas;
    // Screens are logged along with message boxes. Leaving them out lets a test compare the result
    // with its expected messages alone, in the order they appeared.
    for (const auto& s : script.shown())
        if (!s.isScreen)
            mostradas << s.text;
    return mostradas;
}

} // namespace

TEST_F(CreditoPresumido, TheDialogsFiveCasesWriteEveryMarkedItemOfBothExitTables) {
    // Two product items of sales and a loose item, marked; a third product item not marked.
    sql(QStringLiteral(
        "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item) "
        "SELECT 990001, id_nota_fiscal, 999 FROM korva_nfe.item_nota ORDER BY id_item_nota LIMIT 1"));
    sql(QStringLiteral("INSERT INTO korva_mat.item_nota_servico (sequencial_nota_saida, id_item_nota) "
                       "SELECT sequencial_nota_saida, 990001 FROM korva_ven.item_saida_produto "
                       "ORDER BY id_item_nota LIMIT 1"));
    // Both updates run without a filter, so the unmarked third product also starts from known
    // values and a write that reaches too far shows up.
    sql(QStringLiteral("UPDATE korva_ven.item_saida_produto SET cod_ajuste_credito_presumido = 'ANTES', "
                       "id_historico_cred_presumido = 6, cod_ajuste_presumido_apuracao = 'ANTES'"));
    sql(QStringLiteral("UPDATE korva_mat.item_nota_servico SET cod_ajuste_credito_presumido = 'ANTES', "
                       "id_historico_cred_presumido = 6, cod_ajuste_presumido_apuracao = 'ANTES'"));
    // Kept as SQL text and placed into the insert for each case. The ordering by id makes these
    // two the first two groups that itens() prints.
    const QString marcados = QStringLiteral(
        "(SELECT id_item_nota FROM korva_ven.item_saida_produto ORDER BY id_item_nota LIMIT 2)");
    // The three presumed-credit fields of the first three product items and of the loose item, by id.
    const auto itens = [&] {
        // A null prints as a dash while an empty string would print as nothing, so the two can be
        // told apart. An item with null codes and history 2 gives "-/2/-"; with empty codes stored
        // instead it would give "/2/" and fail. The ordering by id keeps the groups in a fixed
        // place.
        return valor(QStringLiteral(
            "SELECT string_agg(concat(coalesce(a, '-'), '/', coalesce(CAST(h AS text), '-'), '/', "
            "coalesce(p, '-')), "
            "' ' ORDER BY id) FROM (SELECT id_item_nota AS id, cod_ajuste_credito_presumido AS a, "
            "id_historico_cred_presumido AS h, cod_ajuste_presumido_apuracao AS p FROM "
            "korva_ven.item_saida_produto "
            "WHERE id_item_nota IN (SELECT id_item_nota FROM korva_ven.item_saida_produto ORDER BY "
            "id_item_nota "
            "LIMIT 3) UNION ALL SELECT id_item_nota, cod_ajuste_credito_presumido, "
            "id_historico_cred_presumido, "
            "cod_ajuste_presumido_apuracao FROM korva_mat.item_nota_servico) x"));
    };
    const QString antes = QStringLiteral("ANTES/6/ANTES ANTES/6/ANTES ANTES/6/ANTES ANTES/6/ANTES");
    // Four groups also prove that item_nota_servico holds just the loose item, because that half
    // of the union has no filter. Another row there would add a fifth group and shift the
    // expectations.
    ASSERT_EQ(itens(), antes);
    const QString limpa = QStringLiteral(
        "Deseja mesmo limpar os campos \"Código Ajuste Doc. Fiscal\", \"Código Ajuste Apuração ICMS\" e "
        "\"Histórico\" do Credito Presumido ou Outorgado para as linhas selecionadas?");
    // With all three fields blank the dialog asks before clearing: No aborts and Yes sets the
    // fields to null. A history on its own is accepted and nulls both codes. As soon as one code
    // is given, the other code and the history are required too. The cases with a single space
    // show that blanks count as not filled in. An empty mensagem means that no warning is
    // expected.
    const struct {
        const char* documento;
        const char* apuracao;
        const char* historico;
        int resposta; // to the confirmation, 0: none asked
        const char* mensagem;
        bool aborta;
        const char*
            depois; // the two marked products, the unmarked one, the marked loose item; null: unchanged
    } casos[] = {
        {"", " ", "", ui::ModalResult::No, "", true,
         "ANTES/6/ANTES ANTES/6/ANTES ANTES/6/ANTES ANTES/6/ANTES"},
        {"", "", "", ui::ModalResult::Yes, "", false, "-/-/- -/-/- ANTES/6/ANTES -/-/-"},
        {"", "SP020001", "2", 0, "Atenção! O Código Ajuste Doc. Fiscal deve ser informado.", true, nullptr},
        {"SP10090001", "", "2", 0, "Atenção! O Código Ajuste Apuração ICMS deve ser informado.", true,
         nullptr},
        {"SP10090001", "SP020001", " ", 0, "Atenção! O Código do Histórico deve ser informado.", true,
         nullptr},
        {"SP10090001", "SP020001", "999", 0, "Código Histórico 999 inválido ou não cadastrado.", true,
         nullptr},
        {"", "", "2", 0, "", false, "-/2/- -/2/- ANTES/6/ANTES -/2/-"},
        {"SP10090001", "SP020001", "2", 0, "", false,
         "SP10090001/2/SP020001 SP10090001/2/SP020001 ANTES/6/ANTES SP10090001/2/SP020001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(c.documento, c.apuracao, c.historico).toStdString());
        // The transaction spans one case. Its rollback brings back the ANTES values and removes
        // the rows put in clausula_in, so a case never sees what the one before it wrote. For this
        // the dialog's writes have to stay inside the same transaction.
        sql(QStringLiteral("BEGIN"));
        // The dialog is given no item ids directly: the marked ones reach it as rows of
        // clausula_in under key 99. The key is emptied first so that leftover ids cannot widen the
        // write. The insert then adds the two marked products and 990001, and the third product
        // stays out.
        LimpaClausulaIN(99);
        sql(QStringLiteral(
                "INSERT INTO korva.clausula_in (chave, numero) SELECT 99, id_item_nota FROM "
                "korva_ven.item_saida_produto WHERE id_item_nota IN %1 UNION ALL SELECT 99, 990001")
                .arg(marcados));
        TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito dialogo;
        // The exit side. The expected results show that one save with this type reaches both
        // item_saida_produto and item_nota_servico.
        dialogo.V_TipoNota = QStringLiteral("S");
        dialogo.Edt_CodigoAjuste->setText(QLatin1String(c.documento));
        dialogo.Edt_CodigoAjusteApuracao->setText(QLatin1String(c.apuracao));
        dialogo.Edt_Historico->setText(QLatin1String(c.historico));
        ui::TestScript script;
        // Only boxes the case expects get an answer. No case has both a confirmation and a
        // warning, so at most one answer is queued.
        if (c.resposta)
            script.answer(c.resposta);
        if (*c.mensagem)
            script.answer(ui::ModalResult::Ok);
        // The abort is what separates a refused save from a finished one. Answering No to the
        // confirmation counts as refused even though no warning follows.
        EXPECT_EQ(terminaEmAbort([&] { dialogo.B_GravaClick(); }), c.aborta);
        QStringList esperadas;
        if (c.resposta)
            esperadas << limpa;
        if (*c.mensagem)
            esperadas << QString::fromUtf8(c.mensagem);
        EXPECT_EQ(textosMostrados(script), esperadas);
        // Has to be read before the rollback, which would restore the old values and hide the
        // dialog's writes.
        EXPECT_EQ(itens(), c.depois ? QString::fromUtf8(c.depois) : antes);
        sql(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(CreditoPresumido, MarkingChangesNoItemAndAGridEditWritesTheItemWithHistoryZeroAsNull) {
    // A known user and date on the items, so that a write which stamps the checker is noticed,
    // both in the hash below and in the count at the end of the test.
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET conferido = 1, usuario_conferido = 'OUTRO', "
                       "data_conferido = DATE '2023-01-15'"));
    const auto estado = [&] {
        // One hash stands for the checker data and presumed-credit fields of the whole item table.
        // The left join keeps items that have no exit row, and the ordering makes the hash
        // repeatable.
        return valor(QStringLiteral(
            "SELECT md5(string_agg(concat(i.id_item_nota, i.usuario_conferido, i.data_conferido, "
            "s.cod_ajuste_credito_presumido, s.id_historico_cred_presumido, "
            "s.cod_ajuste_presumido_apuracao), ',' "
            "ORDER BY i.id_item_nota)) FROM korva_nfe.item_nota i "
            "LEFT JOIN korva_ven.item_saida_produto s ON s.id_item_nota = i.id_item_nota"));
    };
    const QString antes = estado();
    // Filled in by the step and used again after the screen has closed.
    double item = 0;
    naTela(
        2,
        [&](TF_ApuracaoIcmsIPIDetalhe& d) {
            db::Query& q = *d.Q_NotaSaidaICMS;
            // Row index 1 is used below, so two rows are needed. An ASSERT in here leaves only
            // this lambda, not the test.
            ASSERT_GE(q.recordCount(), 2);
            // Goes through marking, inverting and marking again, which ends with the rows marked.
            // The hash is compared only afterwards, so a write by any of the three clicks would
            // show.
            d.SpdB_SelecionarTodos_Debito->click();
            d.SpdB_InverterSelecao_Debito->click();
            d.SpdB_SelecionarTodos_Debito->click();
            EXPECT_EQ(estado(), antes) << "marking posts every row and writes nothing";

            // The item columns are editable while the exits' tab is shown for an open period.
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            ui::GridTableView& grade = *d.cxGridNotasSaida;
            QAbstractItemModel* m = grade.model();
            // Cells are addressed by field name, so moving a column in the grid does not break the
            // test. The row is fixed at 1 and must match the record the query is moved to below.
            const auto celula = [&](const char* campo) {
                return m->index(1, grade.columnByFieldName(QLatin1String(campo))->index());
            };
            // Rows count from 0, so this is the second record, the same one celula() addresses.
            // The field reads that follow use the query's current record and would otherwise check
            // a different item.
            q.moveTo(1);
            item = q.fieldByName(QStringLiteral("ID_ITEM_NOTA")).asFloat();
            EXPECT_TRUE(m->setData(celula("COD_AJUSTE_CREDITO_PRESUMIDO"), QStringLiteral("SP10090001")));
            // An unknown history is refused by the cell itself, which raises a box; the single Ok
            // queued for this test answers it. The valid code then goes into the same cell and
            // fills in the description.
            EXPECT_FALSE(m->setData(celula("ID_HISTORICO_CRED_PRESUMIDO"), QStringLiteral("999")));
            EXPECT_TRUE(m->setData(celula("ID_HISTORICO_CRED_PRESUMIDO"), QStringLiteral("2")));
            EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_HIST_CRED_PRESUMIDO")).asString(),
                      "Outros créditos - crédito presumido");
            EXPECT_TRUE(m->setData(celula("COD_AJUSTE_PRESUMIDO_APURACAO"), QStringLiteral("SP020001")));
            // The cell edits change only the record being edited. The post is what carries them to
            // item_saida_produto, where the next query looks for them.
            q.post();
            // Fixed notation without decimals, as the id goes into SQL text. The default format
            // keeps six significant digits and would turn 1234567 into 1.23457e+06.
            const QString item1 = QString::number(item, 'f', 0);
            EXPECT_EQ(valor(QStringLiteral("SELECT concat(cod_ajuste_credito_presumido, '/', "
                                           "id_historico_cred_presumido, '/', cod_ajuste_presumido_apuracao) "
                                           "FROM korva_ven.item_saida_produto WHERE id_item_nota = %1")
                                .arg(item1)),
                      "SP10090001/2/SP020001");
            // The grid was read again and shows the item as stored.
            bool achou = false;
            // After the post the record may stand at another position, so the item is searched by
            // id. Breaking off at the match leaves the cursor on it, which the edit further down
            // depends on.
            for (q.first(); !q.eof(); q.next())
                if (q.fieldByName(QStringLiteral("ID_ITEM_NOTA")).asFloat() == item) {
                    achou = true;
                    break;
                }
            ASSERT_TRUE(achou);
            EXPECT_EQ(q.fieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO")).asString(), "2");
            // A history of 0 is stored as none.
            q.edit();
            // Set through the field and not through the grid cell, so the conversion to null is
            // shown to happen in the write. The query spells out null because concat would print
            // it as nothing; the adjustment code must survive unchanged.
            q.fieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO")).setAsInteger(0);
            q.post();
            EXPECT_EQ(valor(QStringLiteral("SELECT concat(cod_ajuste_credito_presumido, '/', "
                                           "coalesce(CAST(id_historico_cred_presumido AS text), 'null')) "
                                           "FROM korva_ven.item_saida_produto WHERE id_item_nota = %1")
                                .arg(item1)),
                      "SP10090001/null");
        },
        [](ui::TestScript& s) { s.answer(ui::ModalResult::Ok); });
    // Still 0 if the step stopped before it reached the second record, so a step that did not run
    // cannot pass unnoticed.
    EXPECT_GT(item, 0);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM korva_nfe.item_nota WHERE usuario_conferido <> 'OUTRO'")),
        "0");
}

TEST_F(CreditoPresumido, MarkedExitItemsTakeTheDialogsValuesInOneStep) {
    int semMarca = 0;
    naTela(
        2,
        [&](TF_ApuracaoIcmsIPIDetalhe& d) {
            // Has to come before any row is marked. Without marks the click shows a box, which
            // takes the first queued Ok, and aborts without opening the dialog.
            semMarca = terminaEmAbort([&] { d.CreditoPresumidoClick(QStringLiteral("S")); });
            db::Query& q = *d.Q_NotaSaidaICMS;
            // Skipping row 1 shows that the marks decide what is written, not a run of
            // neighbouring rows. The grid needs at least three rows for this.
            for (int linha : {0, 2}) {
                q.moveTo(linha);
                q.edit();
                q.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                q.post();
            }
            // Opens the dialog and returns once it has closed. The second queued answer fills in
            // its three fields and saves, so the loop below already reads the rows as they are
            // after the write.
            d.SpdB_CreditoPresumido_Debito->click();
            int gravados = 0;
            for (q.first(); !q.eof(); q.next())
                gravados += q.fieldByName(QStringLiteral("COD_AJUSTE_PRESUMIDO_APURACAO")).asString() ==
                            QLatin1String("SP020001");
            EXPECT_EQ(gravados, 2) << "the grid shows the items as stored";
        },
        [](ui::TestScript& s) {
            s.answer(ui::ModalResult::Ok);
            s.answer([](QWidget* tela) {
                auto* dialogo = static_cast<TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito*>(tela);
                EXPECT_EQ(dialogo->V_TipoNota, "S");
                dialogo->Edt_CodigoAjuste->setText(QStringLiteral("SP10090001"));
                dialogo->Edt_CodigoAjusteApuracao->setText(QStringLiteral("SP020001"));
                dialogo->Edt_Historico->setText(QStringLiteral("2"));
                dialogo->B_Grava->click();
            });
        });
    EXPECT_TRUE(semMarca);
    // Counts over the whole table, so exactly 2 also shows that no unmarked item took the values.
    // This relies on the demo data having no exit item with this combination beforehand.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT count(*) FROM korva_ven.item_saida_produto WHERE "
                  "cod_ajuste_credito_presumido = 'SP10090001' AND id_historico_cred_presumido = 2 "
                  "AND cod_ajuste_presumido_apuracao = 'SP020001'")),
              "2");
}

TEST_F(CreditoPresumido, TheReturnHistoryMustBeADebitWithoutReversalAndFollowsBothReturnFlags) {
    // The first three codes are refused for different reasons: unknown, not a debit, and a
    // reversal. Only history 1 passes and brings its description.
    const struct {
        const char* codigo;
        const char* mensagem;
        const char* descricao;
    } casos[] = {
        {"999", "Código Histórico 999 inválido ou não cadastrado.", ""},
        {"2", "Atenção! O Histórico \"Outros créditos - crédito presumido\" Não é do tipo \"Débito\".", ""},
        {"4", "Atenção! O Histórico \"Estorno de débitos\" Não pode ser do tipo \"Estorno\".", ""},
        {"1", "", "Outros débitos - devolução de saída com crédito presumido"},
    };
    const QStringList mostradas = naTela(
        2,
        [&](TF_ApuracaoIcmsIPIDetalhe& d) {
            db::Query& p = *d.MainTable;
            // The screen may already have the period in edit state, so edit is called only when it
            // is not.
            if (p.state() != db::DatasetState::Edit)
                p.edit();
            for (const auto& c : casos) {
                SCOPED_TRACE(c.codigo);
                // A stale description is planted in each round. A refused code must blank it and
                // an accepted one must replace it; without this, text left from the round before
                // could pass for a result.
                p.fieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS"))
                    .setAsString(QStringLiteral("antiga"));
                // The code is put into both the record and its edit box, so the two agree when the
                // exit handler runs. After a refusal the code stays in the record and only the
                // description is emptied.
                p.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).setAsString(QLatin1String(c.codigo));
                d.DBEdt_HistoricoDevolucaoSaida->setText(QLatin1String(c.codigo));
                // The handler is called directly instead of moving the focus. It must abort
                // exactly in the cases that have a message.
                EXPECT_EQ(terminaEmAbort([&] { d.DBEdt_HistoricoDevolucaoSaidaExit(); }), *c.mensagem != 0);
                EXPECT_EQ(p.fieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS")).asString(),
                          QString::fromUtf8(c.descricao));
                EXPECT_EQ(p.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).asString(),
                          QLatin1String(c.codigo));
            }

            // Both flags off: no history. Ticking the reversal of credits ticks the other debit too.
            p.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110")).setAsInteger(0);
            p.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110")).setAsInteger(0);
            // The flags were set on the record and not by clicking, so the handler is called by
            // hand. The last case left history 1 in place, which gives the null check below
            // something to clear.
            d.CK_DevolucaoSaidaClick(d.CK_DevolucaoSaidaCredito_e110);
            EXPECT_FALSE(d.DBEdt_HistoricoDevolucaoSaida->isEnabled());
            EXPECT_TRUE(p.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).isNull());
            // Starts with both flags at 0. One click on this box must bring both to 1 and enable
            // the history again.
            d.CK_DevolucaoSaidaDebito_e110->click();
            EXPECT_EQ(p.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110")).asInteger(), 1);
            EXPECT_EQ(p.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110")).asInteger(), 1);
            EXPECT_TRUE(d.DBEdt_HistoricoDevolucaoSaida->isEnabled());
            // The history was cleared above, so it is filled once more to show that switching the
            // flags off empties it.
            p.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).setAsInteger(1);
            // This flag is 1 by now, so the click unticks it. The debit flag follows to 0, and
            // with both off the history is disabled and cleared.
            d.CK_DevolucaoSaidaCredito_e110->click();
            EXPECT_EQ(p.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110")).asInteger(), 0);
            EXPECT_FALSE(d.DBEdt_HistoricoDevolucaoSaida->isEnabled());
            EXPECT_TRUE(p.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).isNull());
        },
        [](ui::TestScript& s) {
            // One Ok for each refused code: 999, 2 and 4. Another case with a message needs
            // another answer here.
            for (int i = 0; i < 3; ++i)
                s.answer(ui::ModalResult::Ok);
        });
    // Built from the same table in the same order. The full comparison also proves that history 1
    // and the flag clicks raised no box.
    QStringList esperadas;
    for (const auto& c : casos)
        if (*c.mensagem)
            esperadas << QString::fromUtf8(c.mensagem);
    EXPECT_EQ(mostradas, esperadas);
}

TEST_F(CreditoPresumido, TheDemoHasClassifiedAndBlankItemsAndAnOpenOrderInMarch) {
    // Exits are dated by issue and entries by the date of movement, so the date column changes
    // with the view.
    for (const char* visao : {"v_nota_saida_icms", "v_nota_entrada_icms"}) {
        SCOPED_TRACE(visao);
        const QString data = QLatin1String(visao) == QLatin1String("v_nota_saida_icms")
                                 ? QStringLiteral("data_emissao")
                                 : QStringLiteral("data_saida_entrada");
        // In PostgreSQL concat prints a boolean as t or f. The result "t/t" means the view has
        // both an item classified with history 2 and one without a history, each with a credit
        // above zero.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT concat(count(*) FILTER (WHERE id_historico_cred_presumido = 2 "
                                 "AND cod_ajuste_presumido_apuracao IS NOT NULL) > 0, '/', "
                                 "count(*) FILTER (WHERE id_historico_cred_presumido IS NULL) > 0) "
                                 "FROM korva_fis.%1 WHERE codigo_empresa = 1 AND valor_credito_presumido > 0 "
                                 "AND %2 BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'")
                      .arg(QLatin1String(visao), data)),
            "t/t");
    }
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM korva_pcp.tabela_pcp p JOIN korva_pcp.linha_producao l "
                             "ON l.id_linha_producao = p.id_linha_producao WHERE l.codigo_empresa = 1 "
                             "AND p.data_encerramento IS NULL AND p.data_programacao BETWEEN "
                             "DATE '2023-03-01' AND DATE '2023-03-31'")),
        "1");
    // February's run books the classified items' credit as one automatic entry of history 2 (without its
    // partial period, whose days the principal's run would leave to it).
    sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (SELECT "
                       "id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms "
                       "WHERE id_apuracao_icms_principal = 2)"));
    sql(QStringLiteral("SELECT pkg_apuracao_icms.apurar_credito_presumido(1, TIMESTAMP '2023-02-01', "
                       "TIMESTAMP '2023-02-28', 2, 0, 1)"));
    // The expected sum covers companies 1 and 2 although the run is called for company 1. UNION
    // ALL is needed because only the amounts are selected: two items of 10.00 must give 20.00, and
    // a plain UNION would merge them into 10.00. The loop at the top of the test has shown that
    // both views hold such items in February, so this does not compare two empty sums.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT sum(valor) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 2 "
                             "AND id_historico_icms = 2 AND automatico = 1")),
        valor(QStringLiteral(
            "SELECT sum(valor_credito_presumido) FROM (SELECT valor_credito_presumido FROM "
            "korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (1, 2) AND id_historico_cred_presumido = 2 "
            "AND data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28' UNION ALL "
            "SELECT valor_credito_presumido FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa IN (1, "
            "2) "
            "AND id_historico_cred_presumido = 2 AND data_saida_entrada BETWEEN DATE '2023-02-01' "
            "AND DATE '2023-02-28') x")));
}
