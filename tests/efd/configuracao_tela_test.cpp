// The settings of the generator screen's configuration, each run once against the screens of 015 to 017
// (every setting at its default) on company 1's January of the demo: what the setting changes, and that its
// default keeps today's screen.
#include "tests/efd/EfdFixture.h"

#include "efd/U_ExportacaoEFD203.h"
#include "efd/U_ExportacaoEFD204B.h"
#include "efd/U_ExportacaoEFD209B.h"
#include "efd/U_ExportacaoEFD211.h"
#include "efd/U_ExportacaoEFD213.h"
#include "efd/U_ExportacaoEFD214.h"
#include "efd/U_ExportacaoEFD218.h"

#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/GridView.h"
#include "tests/common/TamanhoTela.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>

namespace {

// The period handed to each screen. The SQL texts below repeat these dates as literals, so a
// change here has to be made there too; the last day is also the base date that some settings
// force.
const QDate inicio(2023, 1, 1);
const QDate fim(2023, 1, 31);

// Two hand-made stored rows of company 1's January: one of the base date, one of another base date.
const char* const linhasAntigas =
    "INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item, descricao, unid,"
    " qtd, vl_unit, vl_item) VALUES"
    " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', 'P009', 'Biscoito', 'CX', 4, 2, 8),"
    " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-15', 'P010', 'Outro', 'CX', 1, 1, 1)";

// A generator screen of any configuration (the run writes layout 017's file), with the values its run would
// hand to its queries; the inconsistency report after a run is left out.
class TelaConfigurada : public TF_ExportacaoEFD {
public:
    // Only the configuration, the id, the path and the account vary; everything else is fixed, so
    // two screens built here differ by their settings and not by their period.
    TelaConfigurada(const efd::ConfiguracaoTela& c, int id, const QString& caminho, const QVariant& conta)
        : TF_ExportacaoEFD(c, nullptr, 1, id, 0, inicio, fim, caminho, conta) {}
    // Opens the run's values to the checks, which can then read what a choice on the screen leads
    // to without generating a file.
    QVariantMap valores() const { return valoresDaExecucao(); }

protected:
    void aposArquivo() override {}
};

// The screen helpers build on each other: tela shows a screen, comBlocoH ticks block H on it,
// processada also turns the editor on and processes. A case picks the earliest stage at which its
// setting can still be observed.
class ConfiguracaoTelaEFD : public EfdTest {
protected:
    void SetUp() override {
        EfdTest::SetUp();
        // With no start date for block K in any company, the default lock stays open until a case
        // sets a date itself.
        sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = NULL"));
        // The account 9001 that some cases hand to the screen.
        sql(QStringLiteral("INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, "
                           "codigo_empresa) VALUES (9001, '1.1.3.01', 'Estoque de Mercadorias', 1, 1)"));
    }

    // The screen is shown before it is returned because isVisible() is false for every child of a
    // hidden window, and the size checks need a window that has been laid out. The caller owns it,
    // and it closes when the pointer goes.
    std::unique_ptr<TelaConfigurada> tela(const efd::ConfiguracaoTela& c, const QVariant& conta = QVariant()) {
        auto t = std::make_unique<TelaConfigurada>(c, 1, caminho(), conta);
        t->show();
        return t;
    }
    // A screen with block H ticked.
    std::unique_ptr<TelaConfigurada> comBlocoH(const efd::ConfiguracaoTela& c) {
        auto t = tela(c);
        // A click rather than setChecked, so that the clicked signal is sent as it is for a user.
        t->CheckBox2->click();
        return t;
    }
    // A screen with block H ticked, the editor on and the system's values processed.
    std::unique_ptr<TelaConfigurada> processada(const efd::ConfiguracaoTela& c) {
        auto t = comBlocoH(c);
        // Depending on the lock setting the editor comes up ticked or not, and a click on a ticked
        // box would turn it off. A disabled box ignores the click, so this helper is meant for
        // configurations and data that leave the editor unlocked.
        if (!t->chkRegistroH010->isChecked())
            t->chkRegistroH010->click();
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(processa(*t, 0));
        return t;
    }
    // Presses a key in the inventory grid of an active screen.
    static void tecla(TF_ExportacaoEFD& t, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The order matters: the key is sent only once the window is active and the grid has the
        // focus, since shortcuts of a window that is not active do not fire. A failed wait returns
        // from this helper alone, and the calling case goes on.
        t.activateWindow();
        t.cxGrid1DBTableView1->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        QTest::keyClick(t.cxGrid1DBTableView1, k, m);
    }
    // The condition goes into the WHERE clause as it stands, so "true" counts the whole table. The
    // count comes back as text, which is why the checks compare it with "0", "1" or "2".
    QString conta(const QString& onde) {
        return valor(QStringLiteral("SELECT count(*) FROM korva_fis.inventario_efd WHERE ") + onde);
    }
};

} // namespace

// Each case runs with the screens' defaults (padrao) and with its setting; the check states both outcomes.
TEST_F(ConfiguracaoTelaEFD, EachSettingChangesWhatItSaysAndItsDefaultKeepsTodaysScreen) {
    struct Caso {
        const char* nome;
        // Applied to a copy of the default configuration, and only in the second of the case's two
        // runs.
        std::function<void(efd::ConfiguracaoTela&)> configura;
        // Checks both runs; an expected value that depends on padrao is what the setting changes,
        // one that does not is what it must leave alone.
        std::function<void(const efd::ConfiguracaoTela&, bool padrao)> verifica;
    };
    // Takes an SQL expression and not a bare date, because it is put into the statement unquoted:
    // either "NULL" or "DATE '2023-01-01'".
    const auto vigencia = [this](const char* data) {
        sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = %1 WHERE codigo_empresa = 1")
                .arg(QLatin1String(data)));
    };
    const Caso casos[] = {
        {"lock by the period's GERA_BLOCO_K, whatever the base date",
         [](efd::ConfiguracaoTela& c) { c.trava = efd::TravaEditor::GeraBlocoK; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // The two conditions are set against each other. Here the period asks for block K but
             // there is no start date, so the default screen is open and the one under test is
             // locked; further down the flag is cleared and a date is set, and the outcomes swap.
             sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1 WHERE id_apuracao_icms = 1"));
             vigencia("NULL");
             auto t = comBlocoH(c);
             EXPECT_EQ(t->chkRegistroH010->isEnabled(), padrao) << "block K asked for";
             EXPECT_TRUE(t->GroupBox1->isVisible());
             sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = NULL WHERE id_apuracao_icms = 1"));
             vigencia("DATE '2023-01-01'");
             // A new screen is built for the changed data. The right side is evaluated first, so
             // both screens exist for a moment before the old one is destroyed.
             t = comBlocoH(c);
             EXPECT_EQ(t->chkRegistroH010->isEnabled(), !padrao) << "block K's start date passed";
             EXPECT_EQ(t->chkRegistroH010->isChecked(), !padrao);
         }},
        {"no lock: the user alone switches the editor, whose grid is open for good",
         [](efd::ConfiguracaoTela& c) { c.trava = efd::TravaEditor::Nenhuma; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // A start date that locks the default screen, so that an enabled editor can only come
             // from the setting.
             vigencia("DATE '2023-01-01'");
             auto t = tela(c);
             // Checked before block H is ticked: without a lock the grid is already open for
             // editing at this point.
             EXPECT_EQ(t->cxGrid1DBTableView1->editing(), !padrao);
             t->CheckBox2->click();
             EXPECT_EQ(t->b_AdicionaProduto->isHidden(), padrao);
             EXPECT_FALSE(t->chkRegistroH010->isChecked());
             EXPECT_EQ(t->chkRegistroH010->isEnabled(), !padrao);
             EXPECT_EQ(t->GroupBox1->isVisible(), padrao) << "the locked view, or nothing until the editor";
             if (!padrao) {
                 // Only without the lock does the click do anything; it brings up the inventory
                 // and the add button, while the grid was open all along.
                 t->chkRegistroH010->click();
                 EXPECT_TRUE(t->GroupBox1->isVisible());
                 EXPECT_TRUE(t->cxGrid1DBTableView1->editing());
                 EXPECT_FALSE(t->b_AdicionaProduto->isHidden());
             }
         }},
        {"base date always the period's last day, and no exit handler",
         [](efd::ConfiguracaoTela& c) { c.dataBaseSempreFinal = true; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             auto t = tela(c);
             // A date inside the period but not its last day, so that keeping it and replacing it
             // give different results. The replacement happens when block H is ticked.
             t->cxdDataBase->setDate(QDate(2023, 1, 15));
             t->CheckBox2->click();
             EXPECT_EQ(t->cxdDataBase->date(), padrao ? QDate(2023, 1, 15) : fim);
             // With block K starting on the 20th the new screen is locked in both runs. The 10th
             // typed below lies before that start, so a renewed test of the lock would open the
             // editor; with the setting, leaving the field tests nothing and the lock stays.
             vigencia("DATE '2023-01-20'");
             t = comBlocoH(c);
             ASSERT_FALSE(t->chkRegistroH010->isEnabled());
             t->cxdDataBase->setFocus();
             t->cxdDataBase->setText(QStringLiteral("10/01/2023"));
             ASSERT_TRUE(sai(t->cxdDataBase));
             EXPECT_EQ(t->chkRegistroH010->isEnabled(), padrao) << "leaving the date tests the lock again";
         }},
        {"the window's sizes, narrower only where the controls allow it",
         [](efd::ConfiguracaoTela& c) {
             // The width of 835 is asked for on purpose below what the controls need, while the
             // heights differ from the default ones and are therefore visible in the result. The
             // two empty tops mean that the window is not moved to a fixed place when it grows or
             // shrinks.
             c.tamanhos = {.criada = {835, 350}, .expandida = {835, 621}, .recolhida = {835, 350},
                           .topoExpandida = std::nullopt, .topoRecolhida = std::nullopt};
         },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             auto t = tela(c);
             EXPECT_EQ(t->size(), QSize(957, padrao ? 340 : 350)) << "every control needs today's width";
             // Read before block H enlarges the window, as the place it should keep.
             const int topo = t->geometry().top();
             t->CheckBox2->click();
             ASSERT_TRUE(t->GroupBox1->isVisible());
             EXPECT_EQ(t->size(), QSize(957, padrao ? 657 : 621));
             // Kept where it was, as far as the window stays whole on the desktop's free area.
             const QRect livre = QApplication::primaryScreen()->availableGeometry();
             // The lowest top at which the whole window still fits. QRect::bottom() is the last
             // row inside, hence the + 1, and geometry() leaves out the title bar, hence the added
             // difference. With a free area of 800 rows from 0, a frame of 650 and a title bar of
             // 30 this gives 799 + 1 - 650 + 30 = 180: a window at 100 stays, one at 250 moves up
             // to 180.
             const int inteira = livre.bottom() + 1 - t->frameGeometry().height() +
                                 (t->geometry().top() - t->frameGeometry().top());
             EXPECT_EQ(t->geometry().top(), padrao ? 50 : std::min(topo, inteira));
             EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
             // The editor came up ticked with block H, so this click unticks it and folds the
             // window. The default folded height, 335, is not the 340 it was created with; the
             // setting uses 350 for both.
             t->chkRegistroH010->click();
             EXPECT_EQ(t->size(), QSize(957, padrao ? 335 : 350));
         }},
        {"the editor switch's object name",
         [](efd::ConfiguracaoTela& c) { c.nomeChaveEditor = QStringLiteral("CheckBox1"); },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // The member pointer reaches the same box under either name. Looking up both names
             // shows that the box was renamed and that none is left under the other name.
             auto t = tela(c);
             EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("chkRegistroH010")), padrao ? t->chkRegistroH010 : nullptr);
             EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("CheckBox1")), padrao ? nullptr : t->chkRegistroH010);
         }},
        {"without the valuation, price table, account and inactive-items controls",
         [](efd::ConfiguracaoTela& c) { c.controles = {false, false, false, false}; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // The account is handed over in both runs, so the null account further down comes
             // from the missing control and not from missing input.
             auto t = std::make_unique<TelaConfigurada>(c, 1, caminho(), 9001);
             t->show();
             // The lookup also finds hidden controls, so the absence checked here means that they
             // were not created at all.
             for (const char* nome : {"lblValorUnitarioBaseado", "cxRadioGroup2ValorUnitario", "L_TabelaPreco",
                                      "Ed_TabelaPreco", "Btn_TabelaPreco", "L_DescricaoTabela", "Label1", "DBEdtConta",
                                      "b_conta_contabil", "lblContaContabil", "chkItensInativos"})
                 EXPECT_EQ(t->findChild<QWidget*>(QLatin1String(nome)) != nullptr, padrao) << nome;
             // The second valuation option is chosen only where the group exists; without it the
             // run has to fall back to 0 for the cost.
             t->CheckBox2->click();
             if (padrao)
                 escolhe(t->cxRadioGroup2ValorUnitario, 1);
             const QVariantMap v = t->valores();
             EXPECT_EQ(v.value(QStringLiteral("custo")), QVariant(padrao ? 1 : 0)) << "products at their product cost";
             EXPECT_EQ(v.value(QStringLiteral("situacao")).isNull(), !padrao);
             EXPECT_EQ(v.value(QStringLiteral("codigo_conta_contabil")).isNull(), !padrao);
             EXPECT_EQ(t->getContaContabil().isNull(), !padrao);
             // An inactive raw material is left out only by the box.
             sql(QStringLiteral("UPDATE korva_mat.material SET situacao = 'B' WHERE codigo_material = 1"));
             ASSERT_TRUE(processa(*t, 0));
             EXPECT_EQ(conta(QStringLiteral("cod_item = 'M1'")) != QLatin1String("0"), !padrao);
         }},
        {"without ownership: one line per item, stored without owner",
         [](efd::ConfiguracaoTela& c) { c.colunasPropriedade = false; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             auto t = processada(c);
             ui::GridTableView* v = t->cxGrid1DBTableView1;
             EXPECT_EQ(v->columnByName(QStringLiteral("cxGrid1DBTableView1TipoEstoque")) != nullptr, padrao);
             EXPECT_EQ(v->columnByName(QStringLiteral("cxGrid1DBTableView1EntidadeTerceiro")) != nullptr, padrao);
             EXPECT_EQ(v->columnAutoWidth(), padrao);
             // The dataset itself has to lack the field, not just the grid its column.
             EXPECT_EQ(t->Q_InventarioEFD->findField(QStringLiteral("TIPO")) != nullptr, padrao);
             // The flour of the own warehouse and of the supplier's silo.
             EXPECT_EQ(conta(QStringLiteral("cod_item = 'M1'")), padrao ? QStringLiteral("2") : QStringLiteral("1"));
             EXPECT_EQ(conta(QStringLiteral("cod_item = 'M1' AND ind_prop IS NOT NULL")),
                       padrao ? QStringLiteral("2") : QStringLiteral("0"));
             EXPECT_EQ(conta(QStringLiteral("cod_part IS NOT NULL OR codigo_almoxarifado IS NOT NULL")) != QLatin1String("0"),
                       padrao);
             // Merging the lines must lose no quantity: in both runs the stored sum equals the
             // stock of all the group's warehouses on the base date. The cast brings that stock to
             // three decimals before the texts are compared.
             EXPECT_EQ(valor(QStringLiteral("SELECT sum(qtd) FROM korva_fis.inventario_efd WHERE cod_item = 'M1'")),
                       valor(QStringLiteral("SELECT sum(korva_mat.estoque_atual_almoxarifado(1, codigo_almoxarifado, "
                                            "DATE '2023-01-31'))::numeric(20, 3) FROM korva_mat.almoxarifado "
                                            "WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(1, 1))")));
         }},
        {"a grid without ownership columns over rows that keep their ownership",
         [](efd::ConfiguracaoTela& c) { c.gradePropriedade = false; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // Unlike the case before, only the grid changes: the flour still takes two stored
             // rows, each with its ownership, although the grid has no columns to show it.
             auto t = processada(c);
             ui::GridTableView* v = t->cxGrid1DBTableView1;
             EXPECT_EQ(v->columnByName(QStringLiteral("cxGrid1DBTableView1TipoEstoque")) != nullptr, padrao);
             EXPECT_EQ(v->columnByName(QStringLiteral("cxGrid1DBTableView1EntidadeTerceiro")) != nullptr,
                       padrao);
             EXPECT_EQ(v->columnAutoWidth(), padrao);
             // The flour of the own warehouse and of the supplier's silo, each stored with its ownership.
             EXPECT_EQ(conta(QStringLiteral("cod_item = 'M1' AND ind_prop IS NOT NULL")),
                       QStringLiteral("2"));
         }},
        {"processing replaces the base date's stored rows alone",
         [](efd::ConfiguracaoTela& c) { c.apagaInventario = efd::EscopoInventario::DataBase; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // One old row has the base date that will be processed and one has the 15th. The
             // first is replaced in both runs; the second survives only with the setting.
             sql(QString::fromLatin1(linhasAntigas));
             auto t = processada(c);
             EXPECT_EQ(conta(QStringLiteral("data_base = DATE '2023-01-15'")),
                       padrao ? QStringLiteral("0") : QStringLiteral("1"));
             // Looked up by its description and not by its code, because processing can store P009
             // again as a new row.
             EXPECT_EQ(conta(QStringLiteral("data_base = DATE '2023-01-31' AND descricao = 'Biscoito'")),
                       QStringLiteral("0"));
         }},
        {"the grid's own insert and delete keys",
         [](efd::ConfiguracaoTela& c) { c.teclasGrade = efd::TeclasGrade::Grade; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             auto t = processada(c);
             ui::GridTableView* v = t->cxGrid1DBTableView1;
             EXPECT_EQ(v->actions().contains(t->Exclui3), padrao) << "the menu's shortcuts on the grid";
             // With both buttons off, an insert can only come from the grid's own key, and a
             // delete shows that neither way of deleting looks at the button here.
             t->b_AdicionaProduto->setEnabled(false);
             t->b_ExcluiProduto->setEnabled(false);
             tecla(*t, Qt::Key_Insert);
             EXPECT_EQ(t->Q_InventarioEFD->state(),
                       padrao ? db::DatasetState::Browse : db::DatasetState::Insert) << "Ins whatever the button";
             // Leaves the insert just begun, so that the count and the delete below work on stored
             // rows only.
             if (!padrao)
                 t->Q_InventarioEFD->cancel();
             const int linhas = t->Q_InventarioEFD->recordCount();
             ui::TestScript script;
             // The answer has to be scripted before the key is pressed, since the question is
             // asked while the key is being handled.
             script.answer(ui::ModalResult::Yes);
             tecla(*t, Qt::Key_Delete, Qt::ControlModifier);
             // Fatal, because the next check reads the first message shown.
             ASSERT_EQ(script.shown().size(), 1);
             EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Deseja excluir registro?"));
             EXPECT_EQ(t->Q_InventarioEFD->recordCount(), linhas - 1);
             // Counted in the table as well, to show that the delete reached the database and not
             // just the dataset.
             EXPECT_EQ(conta(QStringLiteral("true")), QString::number(linhas - 1));
         }},
        {"the menu's delete follows the button's enabled state",
         [](efd::ConfiguracaoTela& c) { c.exclusaoMenu = efd::ExclusaoMenu::BotaoHabilitado; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             auto t = processada(c);
             // Gives four combinations over both runs; just one of them, the setting with the
             // button off, must stay silent.
             for (const bool habilitado : {false, true}) {
                 t->b_ExcluiProduto->setEnabled(habilitado);
                 ui::TestScript script;
                 const bool pergunta = padrao || habilitado;
                 // Answered with No, so that nothing is deleted and the second pass finds the same
                 // rows.
                 if (pergunta)
                     script.answer(ui::ModalResult::No);
                 t->Exclui3->trigger();
                 EXPECT_EQ(script.shown().size(), pergunta ? 1 : 0) << "button enabled: " << habilitado;
             }
         }},
        {"generating waits for a processing while the editor is on",
         [](efd::ConfiguracaoTela& c) { c.geraAposProcessar = true; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // Followed through a full cycle: ticking block H turns the editor on and blocks
             // generating, a processing frees it, unticking the editor leaves it free, and ticking
             // the editor again blocks it until the next processing.
             auto t = comBlocoH(c);
             ASSERT_TRUE(t->chkRegistroH010->isChecked());
             EXPECT_EQ(t->B_Imprime->isEnabled(), padrao);
             ASSERT_TRUE(processa(*t, 0));
             EXPECT_TRUE(t->B_Imprime->isEnabled());
             t->chkRegistroH010->click();
             EXPECT_TRUE(t->B_Imprime->isEnabled());
             t->chkRegistroH010->click();
             EXPECT_EQ(t->B_Imprime->isEnabled(), padrao);
         }},
        {"the editor's statements: product cost with 6 decimals, item value truncated",
         [](efd::ConfiguracaoTela& c) { c.sqlInventario = {.casasCustoProduto = 6, .valorItemTruncado = true}; },
         [&](const efd::ConfiguracaoTela& c, bool padrao) {
             // A cost with six decimals that starts a day before the base date, so that it is the
             // one in force. Stored with two decimals it becomes 1.23.
             sql(QStringLiteral("INSERT INTO korva_pcp.custo_produto (codigo_produto, data_inicio, custo) "
                                "VALUES ('P009', DATE '2023-01-30', 1.234561)"));
             auto t = processada(c);
             const QString p009 = QStringLiteral(" FROM korva_fis.inventario_efd WHERE cod_item = 'P009'");
             // The checks below read one value each, so there has to be exactly one row of the
             // product.
             ASSERT_EQ(valor(QStringLiteral("SELECT count(*)") + p009), QStringLiteral("1"));
             const char* unitario = padrao ? "1.23" : "1.234561";
             EXPECT_EQ(valor(QStringLiteral("SELECT vl_unit = %1").arg(QLatin1String(unitario)) + p009),
                       QStringLiteral("t"));
             // The stock's quantity (3 decimals at most) at 1.234561 is cut otherwise than it is rounded.
             ASSERT_EQ(valor(QStringLiteral("SELECT trunc(qtd * 1.234561, 2) <> round(qtd * 1.234561, 2)") + p009),
                       QStringLiteral("t"))
                 << valor(QStringLiteral("SELECT qtd") + p009).toStdString();
             EXPECT_EQ(valor(QStringLiteral("SELECT vl_item = %1(qtd * %2, 2)")
                                 .arg(QLatin1String(padrao ? "round" : "trunc"), QLatin1String(unitario)) +
                             p009),
                       QStringLiteral("t"));
         }},
    };
    // What the cases change, put back before each run.
    const QString restaura =
        QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = NULL;"
                       "UPDATE korva_fis.apuracao_icms SET gera_bloco_k = %1 WHERE id_apuracao_icms = 1;"
                       "UPDATE korva_mat.material SET situacao = %2 WHERE codigo_material = 1;"
                       "DELETE FROM korva_fis.inventario_efd;"
                       "DELETE FROM korva_pcp.custo_produto WHERE codigo_produto = 'P009' "
                       "AND data_inicio = DATE '2023-01-30'")
            .arg(valor(QStringLiteral("SELECT COALESCE(gera_bloco_k::text, 'NULL') FROM korva_fis.apuracao_icms "
                                      "WHERE id_apuracao_icms = 1")),
                 valor(QStringLiteral("SELECT COALESCE(quote_literal(situacao), 'NULL') FROM korva_mat.material "
                                      "WHERE codigo_material = 1")));
    // A fatal assertion inside a check leaves only that check's function, so the remaining cases
    // still run; the trace tells which case and which run failed.
    for (const Caso& c : casos) {
        for (const bool padrao : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (padrao ? " (default)" : " (set)"));
            // The text was built before the first case ran and so holds the original values.
            // Running it before each run and not after it also covers a check that was left early.
            sql(restaura);
            // A new copy for each run, so that no setting carries over into the next case.
            efd::ConfiguracaoTela config = TF_ExportacaoEFD312::configuracao017();
            if (!padrao)
                c.configura(config);
            c.verifica(config, padrao);
        }
    }
}

// The screens of layouts 010 to 005 (and 004) on their settings: the lock by the period's GERA_BLOCO_K (asked here), a
// typed base date replaced by the period's last day, the generate button with the editor on before a
// processing, the delete key on the grid (the grid's own, or the menu's while its button is enabled), the list
// of another base date kept by a processing, the account handed over read back, and the valuation group.
TEST_F(ConfiguracaoTelaEFD, TheScreensOfLayouts010To005BehaveAsTheirSettingsSay) {
    struct Caso {
        const char* tela;
        // A function and not a value: the table holds its address, and the configuration is
        // fetched when its turn comes.
        const efd::ConfiguracaoTela& (*configuracao)();
        // Whether the editor is locked when the period asks for block K. Such a screen stops after
        // the lock check, so its values for generating, the delete key and the kept list are not
        // read.
        bool travado;
        // Whether the generate button is enabled while the editor is on and nothing has been
        // processed yet.
        bool geraComEditor;
        bool teclasDaGrade;
        bool mantemOutraData;
        bool conta;
        // The last two members have defaults, so a row names them only where it differs. They are
        // filled by position: a row that sets the valuation has to give the switch's name first.
        const char* chaveEditor = "CheckBox1";
        bool valoracao = true;
    };
    const Caso casos[] = {
        {"TF_ExportacaoEFD218", TF_ExportacaoEFD218::configuracao010, true, true, false, false, true, "chkRegistroH010"},
        {"TF_ExportacaoEFD214", TF_ExportacaoEFD214::configuracao009, true, true, false, false, true, "chkRegistroH010"},
        {"TF_ExportacaoEFD213", TF_ExportacaoEFD213::configuracao008, false, false, true, true, true},
        {"TF_ExportacaoEFD211", TF_ExportacaoEFD211::configuracao007, false, false, true, true, false},
        {"TF_ExportacaoEFD209B", TF_ExportacaoEFD209B::configuracao006, false, false, false, true, false, "CheckBox1",
         false},
        {"TF_ExportacaoEFD204B", TF_ExportacaoEFD204B::configuracao005, false, false, false, true, false, "CheckBox1",
         false},
        {"TF_ExportacaoEFD203", TF_ExportacaoEFD203::configuracao004, false, false, false, true, false, "CheckBox1",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        // Each screen starts from an empty list and a period that asks for block K, whatever the
        // screen before it deleted or stored.
        sql(QStringLiteral("DELETE FROM korva_fis.inventario_efd;"
                           "UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1 WHERE id_apuracao_icms = 1"));
        sql(QString::fromLatin1(linhasAntigas));
        const efd::ConfiguracaoTela& config = c.configuracao();
        // The account goes to every screen, also to those without an account control, which must
        // then report none.
        auto t = tela(config, 9001);
        EXPECT_EQ(t->getContaContabil().isNull(), !c.conta);
        EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("DBEdtConta")) != nullptr, c.conta);
        // The 15th differs from the forced date, so the check after the tick shows a real
        // replacement.
        t->cxdDataBase->setDate(QDate(2023, 1, 15));
        t->CheckBox2->click();
        EXPECT_EQ(t->cxdDataBase->date(), fim);
        EXPECT_EQ(t->chkRegistroH010->objectName(), QLatin1String(c.chaveEditor));
        EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("cxRadioGroup2ValorUnitario")) != nullptr, c.valoracao);
        EXPECT_EQ(t->findChild<QWidget*>(QStringLiteral("Ed_TabelaPreco")) != nullptr, c.valoracao);
        EXPECT_EQ(t->chkRegistroH010->isEnabled(), !c.travado) << "block K asked for";
        if (c.travado)
            continue;
        // Processing needs the editor on, and an unlocked screen may come up with it off.
        if (!t->chkRegistroH010->isChecked())
            t->chkRegistroH010->click();
        EXPECT_EQ(t->B_Imprime->isEnabled(), c.geraComEditor);
        ASSERT_TRUE(processa(*t, 0));
        EXPECT_TRUE(t->B_Imprime->isEnabled());
        // The old row dated the 15th is the list of another base date; it is still there only if
        // processing replaces the rows of its own base date alone.
        EXPECT_EQ(conta(QStringLiteral("data_base = DATE '2023-01-15'")),
                  c.mantemOutraData ? QStringLiteral("1") : QStringLiteral("0"));
        const int linhas = t->Q_InventarioEFD->recordCount();
        {
            // The block ends this script before the second one is set up, so each delete has its
            // own answers. The button is still enabled here, so both kinds of key delete a row.
            ui::TestScript script;
            script.answer(ui::ModalResult::Yes);
            tecla(*t, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(t->Q_InventarioEFD->recordCount(), linhas - 1);
        }
        // Without its button the menu's key deletes nothing; the grid's own key deletes all the same.
        t->b_ExcluiProduto->setEnabled(false);
        ui::TestScript script;
        // An answer is scripted only where a question is expected.
        if (c.teclasDaGrade)
            script.answer(ui::ModalResult::Yes);
        tecla(*t, Qt::Key_Delete, Qt::ControlModifier);
        // Counted from before the first delete: out of 10 rows the grid's own key leaves 8, while
        // the menu's key, stopped by the disabled button, leaves 9.
        EXPECT_EQ(t->Q_InventarioEFD->recordCount(), c.teclasDaGrade ? linhas - 2 : linhas - 1);
    }
    // The lock of 010 and 009 opens when the period does not ask for block K.
    for (const auto configuracao : {TF_ExportacaoEFD218::configuracao010, TF_ExportacaoEFD214::configuracao009}) {
        // The loop above left the flag set, so it has to be cleared before the screens are built.
        // These are the two screens that the loop saw locked, which shows that the flag alone
        // decides.
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = NULL WHERE id_apuracao_icms = 1"));
        auto t = comBlocoH(configuracao());
        EXPECT_TRUE(t->chkRegistroH010->isEnabled()) << configuracao().titulo.toStdString();
    }
}
