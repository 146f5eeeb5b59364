/*
 * Drives the period list and its detail screen as a user would, with clicks and keys, and checks
 * both what the widgets show and what reaches the database. The detail screen runs modally, so a
 * test queues its actions with TestScript::answer before the call that opens it, and the queued
 * function runs while the screen is up and ends by closing it. Values needed later are copied into
 * variables outside that function and checked once the call returns. ListaDemo supplies a list
 * with its query and detail screen, and most tests finish by asking the script whether any step
 * failed.
 */
#include "AssessmentFixture.h"

#include "entry/ModuleMain.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestScript.h"
#include "routines/GravarRegistro.h"
#include "tests/common/TamanhoTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QHash>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using Screens = AssessmentTest;

// Key events and setFocus work as for a user only in an active window, so the window is activated
// and the pending events are run before a test types or reads the focus.
void ativa(QWidget* janela) {
    janela->show();
    janela->activateWindow();
    QApplication::processEvents();
}

// Finds the edit by its object name, for fields not reached through a member. An unknown name
// gives a text that quotes it, which makes a failed comparison easy to read.
QString textoDe(QWidget* raiz, const char* nome) {
    if (auto* e = raiz->findChild<QLineEdit*>(QLatin1String(nome)))
        return e->text();
    return QStringLiteral("<no %1>").arg(QLatin1String(nome));
}

} // namespace

// Follows one period list through create, change and delete, with the row count going from 4 to 5
// and back to 4. The steps build on one another, so their order matters.
TEST_F(Screens, ThePeriodListCreatesChangesAndDeletesPeriodsThroughTheDetailScreen) {
    // The office's entity code differs from its identifier: the name is found by the identifier.
    sql(QStringLiteral("UPDATE korva_ven.entidade SET codigo_entidade = 9023 WHERE id_entidade = 23"));
    const QString escritorio =
        valor(QStringLiteral("SELECT nome FROM korva_ven.entidade WHERE id_entidade = 23"));
    // The list is built through the module's entry point and owned here. The next checks make sure
    // that this also sets the global pointers to the list and to its detail screen.
    const std::unique_ptr<QDialog> criada(entry::criaListaPeriodos()(nullptr));
    auto* lista = qobject_cast<TF_ApuracaoIcmsIPI*>(criada.get());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(F_ApuracaoIcmsIPI.get(), lista);
    ASSERT_TRUE(F_ApuracaoIcmsIPIDetalhe);
    TF_ApuracaoIcmsIPIDetalhe& detalhe = *F_ApuracaoIcmsIPIDetalhe.get();
    lista->show();
    EXPECT_EQ(lista->windowTitle(), "Apuração ICMS e IPI");
    EXPECT_TRUE(lista->cmbEmpresa->currentText().endsWith(
        QStringLiteral("Korva Demonstração Indústria e Comércio Ltda")))
        << lista->cmbEmpresa->currentText().toStdString();
    db::Query& q = *lista->MainTable;
    ASSERT_EQ(q.recordCount(), 4);
    // The other first-row checks depend on this order, since they read whatever row the query
    // stands on after opening.
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA_INICIAL")).asDate(), QDate(2023, 7, 1)) << "newest first";
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), escritorio);
    EXPECT_EQ(q.fieldByName(QStringLiteral("VERSAO_EFD")).asString(), "017");
    EXPECT_FALSE(lista->B_Filtro->isVisible());
    EXPECT_FALSE(lista->B_Print->isVisible());

    // New: the detail screen opens on the proposal; the save puts the row in the list.
    ui::TestScript script;
    QString proposta, titulo;
    // Has to be queued before the click on B_Novo, because that click does not return until the
    // screen is closed. Saving at the end is what closes it.
    script.answer([&](QWidget*) {
        ativa(&detalhe);
        titulo = detalhe.windowTitle();
        proposta = detalhe.dtpDataInicial->text();
        EXPECT_EQ(detalhe.PageControl1->currentWidget(), detalhe.TbsParametros);
        EXPECT_EQ(detalhe.btnReabrir->text(), "Fechar");
        detalhe.B_Grava->click();
    });
    lista->B_Novo->click();
    EXPECT_EQ(titulo, "Apuração ICMS e IPI - Detalhe");
    EXPECT_FALSE(proposta.trimmed().isEmpty());
    // The list shows 5 rows while the table holds 6 for the company: the partial period is stored
    // but not listed.
    EXPECT_EQ(q.recordCount(), 5);
    // The four months, February's partial period and the new one.
    EXPECT_EQ(
        contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE codigo_empresa = 1")), 6);

    // Change: the row's accountant, saved.
    ASSERT_TRUE(ListaDemo::vaiParaEm(q, 2));
    script.answer([&](QWidget*) {
        ativa(&detalhe);
        EXPECT_EQ(detalhe.edtIdApuracao->text(), "2");
        EXPECT_EQ(textoDe(&detalhe, "edtNomeEscritorio"), escritorio);
        EXPECT_EQ(textoDe(&detalhe, "edtValorImpostoIcmsDebito").isEmpty(), false);
        // Selecting the old text first makes the typed name replace it instead of being added to
        // it.
        detalhe.edtNomeContador->setFocus();
        detalhe.edtNomeContador->selectAll();
        QTest::keyClicks(detalhe.edtNomeContador, QStringLiteral("Outra Contadora"));
        detalhe.B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(
        valor(QStringLiteral("SELECT nome_contador FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2")),
        "Outra Contadora");

    // Delete, confirmed.
    ASSERT_TRUE(ListaDemo::vaiParaEm(q, 2));
    // The deletion asks for confirmation, and this queued Yes answers it.
    script.answer(ui::ModalResult::Yes);
    lista->B_Exclui->click();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(
        contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2")),
        0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    // An answer left over would mean that an expected screen or question never appeared, even if
    // the other checks passed.
    EXPECT_EQ(script.unusedAnswers(), 0);
    lista->hide();
}

// Opens period 1 with one ST row and block K in force, then saves without touching anything. What
// the screen sets by itself must therefore show and also be stored.
TEST_F(Screens, TheDetailScreenShowsThePeriodsSummaryAndFollowsItsState) {
    // This row is what should make the ST tab appear; no DIFAL row is added, so that tab is
    // expected to stay hidden.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, "
                       "valor_saida) VALUES (801, 1, 'PR', 300)"));
    sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = DATE '2022-01-01' "
                       "WHERE codigo_empresa = 1"));
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(1));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    script.answer([&](QWidget*) {
        ativa(&d);
        EXPECT_TRUE(d.chkGeraBlocoK->isChecked()) << "block K in force since before the period";
        // The box is ticked and locked: the company's start date for block K, 2022-01-01, lies
        // before the period, so the user has no choice to make.
        EXPECT_FALSE(d.chkGeraBlocoK->isEnabled());
        EXPECT_EQ(d.QryResumo->recordCount(), 1);
        EXPECT_GT(d.QryResumo->fieldByName(QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO")).asFloat(), 0);
        EXPECT_GT(d.Q_NotaSaidaICMS->recordCount(), 0);
        EXPECT_EQ(d.Q_ResumoIcmsST->recordCount(), 1);
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        EXPECT_TRUE(d.cxPageControl1->isTabVisible(d.cxPageControl1->indexOf(d.tbsICMSST)));
        EXPECT_FALSE(d.cxPageControl1->isTabVisible(d.cxPageControl1->indexOf(d.tbsDIFAL)));
        EXPECT_EQ(d.cxPageControl1->currentWidget(), d.tbsICMSST);
        // The caption names the column each return box stores.
        EXPECT_TRUE(d.CK_DevolucaoSaidaDebito_e110->text().contains(QStringLiteral("Estorno de Créditos")));
        // The member names say debit and credit the other way round from the columns: the box with
        // Debito in its name stores the CREDITO column and the one with Credito the DEBITO column.
        // Renaming or rebinding one by its name would swap the two stored choices.
        EXPECT_EQ(d.CK_DevolucaoSaidaDebito_e110->dataField(), "DEVOLUCAO_SAIDA_CREDITO_E110");
        EXPECT_TRUE(d.CK_DevolucaoSaidaCredito_e110->text().contains(QStringLiteral("Outros Débitos")));
        EXPECT_EQ(d.CK_DevolucaoSaidaCredito_e110->dataField(), "DEVOLUCAO_SAIDA_DEBITO_E110");
        d.B_Grava->click();
    });
    l.detalhe().AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    // Reads the table and not the screen, since a box ticked only in the display would look right
    // and never be saved.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT gera_bloco_k FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1")),
        "1")
        << "block K forced on is saved";
}

// Typing 15052023 without the permission gives 1 to 31 May 2023. Typing 20062020 with it still
// moves the start to 1 June 2020 but leaves the end as first proposed, and the end date can then
// be edited.
TEST_F(Screens, LeavingTheStartDateMovesThePeriodToWholeMonthsUnlessTheEndMayBeChanged) {
    struct Caso {
        int permiteAlterar;
        const char* digitado;
        QDate inicio;
        bool fimDoMes;
    };
    const Caso casos[] = {{0, "15052023", QDate(2023, 5, 1), true},
                          {1, "20062020", QDate(2020, 6, 1), false}};
    for (const Caso& c : casos) {
        // The setting is written before the list and the detail screen of this pass are made, so
        // that they find it in place.
        sqlAdmin(QStringLiteral("UPDATE korva.config_korva SET permite_alt_periodo_apuracao = %1")
                     .arg(c.permiteAlterar));
        ListaDemo l;
        TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
        QDate inicio, fim, fimProposto;
        bool finalEditavel = false, classificacao = false;
        ui::TestScript script;
        script.answer([&](QWidget*) {
            ativa(&d);
            // The proposed end is noted before anything is typed, as the second case expects
            // exactly this date to survive.
            fimProposto = l.q().fieldByName(QStringLiteral("DATA_FINAL")).asDate();
            d.dtpDataInicial->setFocus();
            d.dtpDataInicial->selectAll();
            QTest::keyClicks(d.dtpDataInicial, QLatin1String(c.digitado));
            // Moving the focus to another field is the step under test, since the period is
            // adjusted when the start date is left. The events are run before the fields are read.
            d.edtNomeContador->setFocus();
            QApplication::processEvents();
            inicio = l.q().fieldByName(QStringLiteral("DATA_INICIAL")).asDate();
            fim = l.q().fieldByName(QStringLiteral("DATA_FINAL")).asDate();
            finalEditavel = !d.dtpDataFinal->isReadOnly();
            classificacao = d.pnlClassificacaoEstabelecimento->isVisible();
            d.B_Sair->click();
        });
        // Leaving with a new, unsaved row brings up a question, and this No answers it. It is
        // queued second because the question comes up while the first function is still running.
        script.answer(ui::ModalResult::No);
        d.NovoRegistro(l.q());
        EXPECT_EQ(inicio, c.inicio) << c.digitado;
        EXPECT_EQ(fim, c.fimDoMes ? UltimoDiaMes(c.inicio) : fimProposto) << c.digitado;
        EXPECT_EQ(finalEditavel, c.permiteAlterar == 1) << c.digitado;
        // The second case is in 2020 for this purpose as well: the panel must show for that year
        // and stay hidden for 2023.
        EXPECT_EQ(classificacao, c.inicio.year() == 2020) << "an industrial period of layout 014 asks for it";
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        // Answering No must drop the proposed row, which leaves the four periods of the demo.
        EXPECT_EQ(l.q().recordCount(), 4) << "the new row was dropped";
    }
}

// Period 1 is closed and period 2 stays open; both are opened in turn and the same controls are
// expected to be locked in the one and usable in the other.
TEST_F(Screens, AClosedPeriodShowsItsParametersAndSummariesReadOnlyButTheFundersulPanel) {
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-05 10:00:00', "
        "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = 1"));
    struct Caso {
        ui::Language lingua;
        double id;
        const char* botao;
        bool editavel;
    };
    // The closing button's caption follows the language; what the screen locks follows the period.
    const Caso casos[] = {{ui::Language::Portuguese, 2, "Fechar", true},
                          {ui::Language::Portuguese, 1, "Reabrir", false},
                          {ui::Language::English, 2, "Close", true},
                          {ui::Language::English, 1, "Reopen", false},
                          {ui::Language::Spanish, 2, "Cerrar", true}};
    ui::LanguageDispatcher idioma;
    // Puts Portuguese back however the test ends, also when an ASSERT leaves it early. Otherwise
    // later tests that compare Portuguese captions could fail.
    const auto portugues = qScopeGuard([&idioma] { idioma.setLanguage(ui::Language::Portuguese); });
    for (const Caso& c : casos) {
        idioma.setLanguage(c.lingua);
        ListaDemo l;
        ASSERT_TRUE(l.vaiPara(c.id));
        TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
        ui::TestScript script;
        script.answer([&](QWidget*) {
            ativa(&d);
            EXPECT_EQ(d.btnReabrir->text(), c.botao);
            // ApuracaoFechada gives true for period 2, which is open, and false for period 1,
            // which is closed. Callers have to read its result as "may be edited".
            EXPECT_EQ(d.ApuracaoFechada(c.id), c.editavel);
            EXPECT_EQ(d.dtpDataInicial->isReadOnly(), !c.editavel);
            EXPECT_EQ(d.edtCrcContador->isReadOnly(), !c.editavel);
            EXPECT_EQ(d.rgpAtividade->isEnabled(), c.editavel);
            EXPECT_EQ(d.btnApurar->isEnabled(), c.editavel);
            // A closed period's summaries are locked but for their "Detalhes" links, which open the lists.
            EXPECT_TRUE(c.editavel || !d.dbeCodigoReceita->isEnabled());
            EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("grdResumoST"))->isEnabled(), c.editavel);
            // These stay usable in both states, so a lock put on a whole page or panel around them
            // would break this test.
            EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("Label15"))->isEnabled());
            EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("lblDetalheDebitosST"))->isEnabled());
            EXPECT_TRUE(d.pnlResumoFundersul->isEnabled());
            d.B_Sair->click();
        });
        d.AlteraRegistro(l.q());
        EXPECT_TRUE(script.failures().isEmpty()) << c.id << ' ' << c.botao;
    }
}

// The file tabs follow the company of each period the screen opens on, one after another: the DIME's tab for
// Santa Catarina, the DMA's for Bahia, neither for São Paulo, each bar without a gap where a tab left.
TEST_F(Screens, TheFileTabsFollowTheCompanyEachTimeTheScreenShows) {
    // Company 23 comes back at the end, after a company without the DIME tab, to prove that a tab
    // once hidden is shown again in its place.
    const struct {
        int empresa;
        double periodo;
        QStringList abas;
    } casos[] = {
        {23, 2201, {"EFD", "Sintegra", "GIA", "DIME", "PGVAT", "DIEF"}},
        {24, 2301, {"EFD", "Sintegra", "GIA", "DMA", "PGVAT", "DIEF"}},
        {1, 2, {"EFD", "Sintegra", "GIA", "PGVAT", "DIEF"}},
        {23, 2201, {"EFD", "Sintegra", "GIA", "DIME", "PGVAT", "DIEF"}},
    };
    // One list serves all the cases on purpose: the same detail screen must update its tabs on
    // each opening, which a fresh screen per case would not prove.
    ListaDemo l;
    for (const auto& c : casos) {
        // Adds the company to the message of any failure inside the loop, as the checks themselves
        // do not name it.
        SCOPED_TRACE(c.empresa);
        l.lista.cmbEmpresa->setKeyValue(c.empresa);
        ASSERT_TRUE(l.vaiPara(c.periodo));
        TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
        ui::TestScript script;
        script.answer([&](QWidget*) {
            ativa(&d);
            d.PageControl1->setCurrentWidget(d.PgcArquivos->parentWidget());
            // Climbs from the tab widget to the screen and brings each page on the way to the
            // front. A tab widget keeps its pages in a stacked widget, and a page behind another
            // would not have its final layout.
            for (QWidget* p = d.PgcArquivos; p && p != &d; p = p->parentWidget())
                if (auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget()))
                    pilha->setCurrentWidget(p);
            tamanho_tela::assenta();
            QTabBar* barra = d.PgcArquivos->tabBar();
            QStringList vistas;
            // QRect::right() is the last pixel inside the tab, so a neighbour without a gap starts
            // at direita + 1. The limit of direita + 3 allows two pixels more, and the start value
            // -1 lets the first tab begin no further right than 2.
            int direita = -1;
            for (int i = 0; i < barra->count(); ++i) {
                if (!barra->isTabVisible(i))
                    continue;
                // The ampersand that marks the shortcut letter is part of the tab's text and is
                // removed before the comparison.
                vistas << barra->tabText(i).remove(QLatin1Char('&'));
                const QRect r = barra->tabRect(i);
                EXPECT_FALSE(r.isEmpty()) << barra->tabText(i).toStdString();
                EXPECT_LE(r.left(), direita + 3) << "a gap before " << barra->tabText(i).toStdString();
                direita = r.right();
            }
            EXPECT_EQ(vistas, c.abas);
            d.B_Sair->click();
        });
        d.AlteraRegistro(l.q());
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
}

// With three items and one marked, inverting gives 2, marking all 3, unmarking all 0, and one
// marked again by hand gives 1. The counts are collected in that order and compared after the
// screen closes, so the test does not depend on the number of items in the demo.
TEST_F(Screens, MarkButtonsSelectUnselectAndInvertTheItemsThatThePresumedCreditTakes) {
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(1));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    QList<int> marcados;
    QString chaves;
    script.answer([&](QWidget*) {
        ativa(&d);
        db::Query& notas = *d.Q_NotaSaidaICMS;
        // Rows 1 and 2 are used below, counted from zero, so at least three items are needed.
        ASSERT_GE(notas.recordCount(), 3);
        // The second item marked by hand, then the buttons in turn.
        notas.moveTo(1);
        notas.edit();
        notas.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
        notas.post();
        // Adds up the 0 and 1 of every row through valueAt, which takes the row as an argument, so
        // counting does not move the current row.
        auto conta = [&] {
            int n = 0;
            for (int i = 0; i < notas.recordCount(); ++i)
                n += notas.valueAt(i, notas.fieldByName(QStringLiteral("SELECIONADO")).index()).toInt();
            return n;
        };
        // The screen starts with one item marked, so inverting leaves just that one unmarked. An
        // inversion that did nothing would give 1 here and fail the later comparison wherever
        // there are more than two items.
        d.SpdB_InverterSelecao_Debito->click();
        marcados << conta();
        d.SpdB_SelecionarTodos_Debito->click();
        marcados << conta();
        d.SpdB_DesmarcarTodos_Debito->click();
        marcados << conta();
        notas.moveTo(2);
        notas.edit();
        notas.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
        notas.post();
        // CarregaItensSelecionados returns how many items it took and leaves their identifiers in
        // korva.clausula_in under key 99. The table is read while the screen is still open.
        marcados << d.CarregaItensSelecionados(QStringLiteral("S"));
        chaves = valor(QStringLiteral("SELECT string_agg(CAST(numero AS text), ',') FROM korva.clausula_in "
                                      "WHERE chave = 99"));
        // The one key stored must be that of the marked row, which a check of the count alone
        // would not show.
        EXPECT_EQ(chaves,
                  notas.valueAt(2, notas.fieldByName(QStringLiteral("ID_ITEM_NOTA")).index()).toString());
        d.B_Sair->click();
    });
    d.AlteraRegistro(l.q());
    // An ASSERT inside the queued function leaves that function only, so the list may be short
    // here. It is checked before its elements are read.
    ASSERT_EQ(marcados.size(), 4);
    EXPECT_EQ(marcados[1], marcados[0] + 1) << "invert leaves one unmarked, select all marks it";
    EXPECT_EQ(marcados[2], 0);
    EXPECT_EQ(marcados[3], 1);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
}

// A list opened and closed while another stays open (the host's menu, then the same list modally) leaves
// the first list's buttons working on its own detail screen.
TEST_F(Screens, AListOpenedAndClosedMeanwhileLeavesTheFirstListsButtonsOnItsOwnDetailScreen) {
    ListaDemo primeira;
    TF_ApuracaoIcmsIPIDetalhe* propria = primeira.lista.detalhe();
    ASSERT_NE(propria, nullptr);
    {
        // The inner block matters: its end destroys the second list and its detail screen before
        // the first list is used again.
        ListaDemo segunda;
        EXPECT_NE(segunda.lista.detalhe(), propria) << "each list has a detail screen of its own";
    }
    TF_ApuracaoIcmsIPI& lista = primeira.lista;
    ui::TestScript script;
    QList<QWidget*> abertas;
    // Notes which screen was opened before saving it. The cast holds because the two answers that
    // use this function are queued for New and Change, which open a detail screen.
    const auto grava = [&](QWidget* tela) {
        abertas << tela;
        static_cast<TF_ApuracaoIcmsIPIDetalhe*>(tela)->B_Grava->click();
    };
    script.answer(grava);
    lista.B_Novo->click();
    EXPECT_EQ(primeira.q().recordCount(), 5);
    ASSERT_TRUE(primeira.vaiPara(2));
    script.answer(grava);
    lista.B_Altera->click();
    ASSERT_TRUE(primeira.vaiPara(2));
    // Deleting shows a question and no detail screen, so it gets a plain Yes and adds nothing to
    // abertas.
    script.answer(ui::ModalResult::Yes);
    lista.B_Exclui->click();
    EXPECT_EQ(primeira.q().recordCount(), 4);
    // One entry for New and one for Change, both of them the first list's own screen.
    EXPECT_EQ(abertas, (QList<QWidget*>{propria, propria}));
    // Once the second list is gone the global pointer must lead to the first list's screen again,
    // for code that still goes through it.
    EXPECT_EQ(F_ApuracaoIcmsIPIDetalhe.get(), propria);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(script.unusedAnswers(), 0);
}

// On a closed period no control bound to the period row changes it: what the user clicks or types is
// neither kept on the screen's row nor saved.
TEST_F(Screens, NoControlOfAClosedPeriodChangesItsRow) {
    // gera_bloco_k is set to 0 so that the forced click near the end has a known value to disturb.
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-05 10:00:00', "
        "usuario_fechamento = 'FISCAL', gera_bloco_k = 0 WHERE id_apuracao_icms = 1"));
    // The whole row is read as one text, so a change in any column shows up, including columns
    // that no control on the screen displays.
    const QString linha = QStringLiteral("SELECT CAST(to_jsonb(a) AS text) FROM korva_fis.apuracao_icms a "
                                         "WHERE id_apuracao_icms = 1");
    const QString antes = valor(linha);
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(1));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    QStringList alterados;
    script.answer([&](QWidget*) {
        ativa(&d);
        // Controls are found by what they are bound to and not from a list of names, so one added
        // to the screen later is tried as well.
        for (QWidget* w : d.findChildren<QWidget*>()) {
            auto* ligado = dynamic_cast<ui::DataBound*>(w);
            // isHidden is true only for a control hidden itself, not for one whose tab page is
            // behind another. Controls on the other tabs are therefore tried too, which a test
            // with isVisible would leave out.
            if (!ligado || ligado->dataSource() != l.lista.DS_MainTable || !w->isEnabled() || w->isHidden())
                continue;
            const db::Field* campo = ligado->dataLink().field();
            if (!campo)
                continue;
            const QVariant valorAntes = campo->value();
            // Each kind of control gets the action that would change an unlocked one: a click,
            // another option, the next entry or a typed digit.
            if (auto* c = qobject_cast<QCheckBox*>(w)) {
                c->click();
            } else if (auto* g = qobject_cast<ui::RadioGroup*>(w)) {
                // Clicking the option already chosen changes nothing and would prove nothing, so
                // the first unchecked one is clicked.
                for (QRadioButton* b : g->findChildren<QRadioButton*>())
                    if (!b->isChecked()) {
                        b->click();
                        break;
                    }
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                c->setFocus();
                QTest::keyClick(c, Qt::Key_Down);
            } else {
                w->setFocus();
                QTest::keyClicks(w, QStringLiteral("7"));
            }
            QApplication::processEvents();
            // The field is compared and not the widget's text: what counts is whether the period's
            // row took the change. The field name is kept for the failure message.
            if (campo->value() != valorAntes)
                alterados << ligado->dataField();
        }
        // Even a box enabled by mistake keeps the closed period's choice.
        d.chkGeraBlocoK->setEnabled(true);
        d.chkGeraBlocoK->click();
        if (l.q().fieldByName(QStringLiteral("GERA_BLOCO_K")).asInteger() != 0)
            alterados << QStringLiteral("GERA_BLOCO_K");
        // Saving must not write anything either, which the comparison of the stored row at the end
        // confirms.
        d.B_Grava->click();
    });
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(alterados.isEmpty()) << alterados.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(linha), antes);
}

// Every amount of the detail screen reads as money: the item grids, their summaries by state and by CFOP and
// the state and fund summaries, thousands grouped and two decimals, an amount the row does not hold shown as a
// zero is.
TEST_F(Screens, EveryAmountOfTheDetailScreenShowsAsMoney) {
    // An amount above a thousand, so that the ST grid has something to group: 1234.5 must read
    // 1.234,50.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, "
                       "valor_saida) VALUES (801, 1, 'PR', 1234.5)"));
    ListaDemo l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(1);
    // Accepts 1.234,50, 0,00 and -12,00, and refuses 1234,50, 12,5 and an empty text. An amount
    // missing from the row must therefore show as 0,00 and not as a blank cell.
    const QRegularExpression montante(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    // The summary grids hold amounts except for these columns, so a new column there is expected
    // to be money unless it is added here. The invoice grids have many other columns, and for them
    // the amounts are listed instead.
    const QStringList chaves = {QStringLiteral("UF"), QStringLiteral("CFOP"), QStringLiteral("DATA_VENCIMENTO")};
    const QStringList valoresDasNotas = {
        QStringLiteral("VALOR_CONTABIL"),     QStringLiteral("BASE_CALCULO_ICMS"),
        QStringLiteral("VALOR_ICMS"),         QStringLiteral("VALOR_ICMS_ISENTAS"),
        QStringLiteral("VALOR_ICMS_OUTRAS"),  QStringLiteral("VLR_IPI_ITEM"),
        QStringLiteral("VALOR_ICMS_ST"),      QStringLiteral("BASE_CREDITO_PRESUMIDO"),
        QStringLiteral("VALOR_CREDITO_PRESUMIDO")};
    QStringList milhares;
    for (ui::GridTableView* g : {d.grdResumoST, d.grdResumoDIFAL, d.grdResumoFCP, d.grdResumoFundersul,
                                 d.grdResumoFundeinfra, d.cxGridNotasSaida, d.cxGridNotasEntrada, d.cxGridUFSaida,
                                 d.cxGridUFEntrada, d.cxGridCFOPSaida, d.cxGridCFOPEntrada}) {
        const bool notas = g == d.cxGridNotasSaida || g == d.cxGridNotasEntrada;
        int valores = 0;
        for (ui::GridColumn* c : g->columns()) {
            // The expected kind is checked in both directions: a key column formatted as money
            // fails just as an amount without the format does.
            const bool valor = notas ? valoresDasNotas.contains(c->fieldName()) : !chaves.contains(c->fieldName());
            EXPECT_EQ(c->money(), valor) << g->objectName().toStdString() << ' ' << c->fieldName().toStdString();
            valores += valor ? 1 : 0;
            // The rows are read only for amount columns. The text comes from the grid's model, so
            // it is what the user sees and not the value in the query.
            for (int linha = 0; valor && linha < g->model()->rowCount(); ++linha) {
                const QString texto = g->model()->index(linha, c->index()).data().toString();
                EXPECT_TRUE(montante.match(texto).hasMatch())
                    << g->objectName().toStdString() << ' ' << c->fieldName().toStdString() << ": "
                    << texto.toStdString();
                // A point occurs only between groups of thousands, as the decimals follow a comma.
                // A grid noted here has therefore shown at least one grouped amount.
                if (texto.contains(QLatin1Char('.')) && !milhares.contains(g->objectName()))
                    milhares << g->objectName();
            }
        }
        // Guards against a grid whose columns were all left out, for which the checks above would
        // pass without looking at anything.
        EXPECT_GT(valores, 0) << g->objectName().toStdString();
    }
    // Amounts of a thousand and more are there to be seen grouped: the state row above, the month's invoices.
    for (const char* grade : {"grdResumoST", "cxGridNotasSaida", "cxGridUFSaida", "cxGridCFOPSaida"})
        EXPECT_TRUE(milhares.contains(QLatin1String(grade))) << grade;
}

// A state summary scrolled sideways keeps its state column at the left edge, over the amounts beneath, in
// step with the rows; unscrolled it needs nothing over it.
TEST_F(Screens, TheStateColumnOfTheStateSummariesStaysWhileTheirAmountsScroll) {
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, "
                       "valor_saida) VALUES (801, 1, 'PR', 1234.5), (802, 1, 'RS', 10)"));
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(1));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    script.answer([&](QWidget*) {
        ativa(&d);
        // Narrow enough that the amounts cannot all fit; without sideways scrolling there would be
        // nothing to test, and the check of the scroll bar's maximum makes sure of it.
        d.resize(900, d.height());
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        d.cxPageControl1->setTabVisible(d.cxPageControl1->indexOf(d.tbsICMSST), true);
        d.cxPageControl1->setCurrentWidget(d.tbsICMSST);
        tamanho_tela::assenta();
        ui::GridTableView* g = d.grdResumoST;
        QTableView* fixa = g->fixedColumnsView();
        // Stops here when there is no such view, since the lines below use the pointer.
        ASSERT_NE(fixa, nullptr);
        EXPECT_FALSE(fixa->isVisible());
        ASSERT_GT(g->horizontalScrollBar()->maximum(), 0);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        tamanho_tela::assenta();
        EXPECT_TRUE(fixa->isVisible());
        // Position and width have to match the real column, or the overlay would cut into the next
        // amount or leave part of the scrolled one showing. The header has its own section width
        // and is checked apart.
        EXPECT_EQ(fixa->geometry().left(), g->viewport()->geometry().left());
        EXPECT_EQ(fixa->geometry().width(), g->columnWidth(0));
        EXPECT_EQ(fixa->horizontalHeader()->sectionSize(0), g->columnWidth(0));
        EXPECT_EQ(fixa->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("UF"));
        // Row by row in step: the last row scrolled into view shows its state there too.
        g->scrollToBottom();
        tamanho_tela::assenta();
        // Equal scroll values could still show different rows if the row heights differed, so the
        // row at the top edge of both views is compared as well.
        EXPECT_EQ(fixa->verticalScrollBar()->value(), g->verticalScrollBar()->value());
        EXPECT_EQ(fixa->rowAt(0), g->rowAt(0));
        d.B_Sair->click();
    });
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
}

// On the 1366 x 768 desktop the period list, with every column of its grid, and the detail screen, every
// tab of it, show their controls without scrolling and none below the height it needs: as they open by
// themselves, where no window manager maximises them, and maximised by one.
TEST_F(Screens, TheListAndTheDetailScreenOpenWholeOnTheDesktopWithOrWithoutAWindowManager) {
    ListaDemo l;
    l.lista.show();
    EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(&l.lista), QStringList()) << "the period list";
    // The list opens wide enough for every column of its grid.
    l.lista.setWindowState(Qt::WindowNoState);
    l.lista.resize(l.lista.normalGeometry().size());
    tamanho_tela::assenta();
    // A maximum of 0 means that there is nothing left to scroll to, so all the columns fit.
    EXPECT_EQ(l.lista.cxGrid1DBTableView1->horizontalScrollBar()->maximum(), 0);
    l.lista.hide();
    ASSERT_TRUE(l.vaiPara(1));
    ui::TestScript script;
    QStringList problemas;
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    // This function does not close the screen itself. The result given as second argument, Cancel,
    // ends it once the function has run.
    script.answer(
        [&](QWidget* tela) {
            // The warning of a period with inconsistent documents shown, as after a run that found some.
            d.pnlPeriodoInconsistencia->show();
            d.btnVisualizarDocInconsistencias->show();
            problemas = tamanho_tela::ProblemasAoAbrir(tela);
            // A state summary's rows have the whole width of their page, so that as many amounts as fit
            // show without scrolling sideways; nothing stands beside them.
            d.PageControl1->setCurrentWidget(d.TabSheet4);
            const std::pair<QWidget*, ui::GridTableView*> resumos[] = {
                {d.tbsICMSST, d.grdResumoST}, {d.tbsDIFAL, d.grdResumoDIFAL}, {d.tbsFCP, d.grdResumoFCP}};
            for (const auto& [pagina, grade] : resumos) {
                // The demo period may have no rows for one of these summaries and so hide its tab;
                // it is shown here so that its layout can be measured too.
                d.cxPageControl1->setTabVisible(d.cxPageControl1->indexOf(pagina), true);
                d.cxPageControl1->setCurrentWidget(pagina);
                tamanho_tela::assenta();
                // Nine tenths leaves room for margins: on a page 1000 pixels wide the grid must
                // have at least 900.
                EXPECT_GE(grade->width(), pagina->width() * 9 / 10)
                    << grade->objectName().toStdString() << " in a page " << pagina->width() << " wide";
            }
        },
        ui::ModalResult::Cancel);
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(problemas, QStringList()) << "the detail screen";
}

// Tab on the detail screen goes once round its fields in reading order: within each container, every next
// field is on the same row further right or on a row below, but for the one step back to the first.
TEST_F(Screens, TabFollowsTheReadingOrderOfTheDetailScreen) {
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(2));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    ui::TestScript script;
    script.answer([&](QWidget*) {
        ativa(&d);
        QWidget* inicio = QApplication::focusWidget();
        ASSERT_NE(inicio, nullptr);
        QList<QWidget*> volta{inicio};
        // The limit ends the walk if the focus never gets back to the first field, which would
        // otherwise hang the test.
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* agora = QApplication::focusWidget();
            if (agora == inicio)
                break;
            volta << agora;
        }
        ASSERT_GT(volta.size(), 5);
        // geometry() is relative to the parent, so positions can be compared only between fields
        // with the same parent.
        QHash<QWidget*, QList<QWidget*>> porContainer;
        for (QWidget* w : volta)
            porContainer[w->parentWidget()] << w;
        QStringList foraDeOrdem;
        for (const QList<QWidget*>& campos : porContainer) {
            int recuos = 0;
            for (int i = 1; i < campos.size(); ++i) {
                const QRect a = campos[i - 1]->geometry();
                const QRect b = campos[i]->geometry();
                // Two fields share a row when their centres are less than half the smaller height
                // apart. With heights 24 and 20, a distance of 9 counts as the same row (18 < 20)
                // and 10 does not.
                const bool mesmaLinha =
                    std::abs(a.center().y() - b.center().y()) * 2 < std::min(a.height(), b.height());
                if (mesmaLinha ? b.left() < a.left() : b.center().y() < a.center().y())
                    ++recuos;
            }
            // The walk starts at whatever field has the focus, which may be in the middle of its
            // container, so one step back to the container's first field is normal. A second one
            // means that the order is wrong.
            if (recuos > 1)
                for (QWidget* w : campos)
                    foraDeOrdem << tamanho_tela::nome(w);
        }
        EXPECT_EQ(foraDeOrdem, QStringList());
        d.B_Sair->click();
    });
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty());
}

// Goes through the screen forwards and backwards and notes each read-only field on which the focus
// lands; there must be none.
TEST_F(Screens, TabPassesOverReadOnlyFieldsOfTheDetailScreen) {
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-05 10:00:00', "
        "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = 1"));
    // An open period (its amounts are read only) and a closed one (its parameters are read only too).
    for (const double id : {2.0, 1.0}) {
        ListaDemo l;
        ASSERT_TRUE(l.vaiPara(id));
        TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
        ui::TestScript script;
        script.answer([&](QWidget*) {
            ativa(&d);
            QStringList pousou, somenteLeitura;
            // If no read-only field were visible, the walk could not fail. The test therefore
            // makes sure that there are some to pass over.
            for (QWidget* w : d.findChildren<QWidget*>())
                if (ui::isReadOnlyField(w) && w->isVisible())
                    somenteLeitura << tamanho_tela::nome(w);
            ASSERT_FALSE(somenteLeitura.isEmpty());
            // Both directions are tried, since a field skipped on the way forward could still
            // catch the focus on the way back.
            for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
                for (int i = 0; i < 120; ++i) {
                    QWidget* antes = QApplication::focusWidget();
                    ASSERT_NE(antes, nullptr);
                    QTest::keyClick(antes, tecla);
                    QWidget* agora = QApplication::focusWidget();
                    // A focus outside the screen's own children says nothing about its fields, so
                    // that step is not judged.
                    if (agora && !d.isAncestorOf(agora))
                        continue;
                    // A read-only field placed directly in a grid or other item view is left out,
                    // as it belongs to that view and not to the screen's own fields.
                    if (agora && ui::isReadOnlyField(agora) && !qobject_cast<QAbstractItemView*>(agora->parentWidget()))
                        pousou << tamanho_tela::nome(agora);
                }
            }
            EXPECT_TRUE(pousou.isEmpty()) << pousou.join(QLatin1Char(' ')).toStdString();
            d.B_Sair->click();
        });
        d.AlteraRegistro(l.q());
        EXPECT_TRUE(script.failures().isEmpty()) << id;
    }
}
