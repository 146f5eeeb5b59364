// The generator screens of layouts 015, 016 and 017 driven headless: block H, the editor's lock by the block
// K start date, the valuation and price table, the account, the lookups, and what a run hands to its queries.
#include "tests/efd/EfdFixture.h"

#include "efd/U_ExportacaoEFD204B.h"
#include "efd/U_ExportacaoEFD209B.h"
#include "efd/U_ExportacaoEFD211.h"
#include "efd/U_ExportacaoEFD213.h"
#include "efd/U_ExportacaoEFD214.h"
#include "efd/U_ExportacaoEFD218.h"
#include "efd/U_ExportacaoEFD219.h"
#include "efd/U_ExportacaoEFD221.h"
#include "efd/U_ExportacaoEFD301.h"
#include "efd/U_ExportacaoEFD303.h"
#include "efd/U_ExportacaoEFD306.h"
#include "efd/U_ExportacaoEFD308.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "routines/Rotinas.h"
#include "tests/common/TamanhoTela.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Opens real generator screens against the demo database, acts on them as a user would, and
// compares widgets and the run's value map with tables of cases. The fixture seeds accounts, price
// tables and the shared lookup dialog before each test; the helpers then build a shown screen,
// tick block H or move the block K start date. Scripted answers close the dialogs a check opens.
// Unless a test makes its own period, screens are built with these two dates, so ticking block H
// over an empty base date is expected to give 31 January.
const QDate inicio(2023, 1, 1);
const QDate fim(2023, 1, 31);

// The layout 017 screen with the values its run would hand to its queries.
class Tela : public TF_ExportacaoEFD312 {
public:
    using TF_ExportacaoEFD312::TF_ExportacaoEFD312;
    // Lets a test read the map a run would use without generating a file. The map is returned by
    // value, so a test must ask for it again after changing a control.
    QVariantMap valores() const { return valoresDaExecucao(); }
};

// Demo period 1 (January 2023 of company 1), its accounts and price tables, and the shared lookup dialog.
class TelaEFD : public EfdTest {
protected:
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;

    void SetUp() override {
        EfdTest::SetUp();
        sql(QStringLiteral("INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, "
                           "ativa, codigo_empresa) "
                           "VALUES (9001, '1.1.3.01', 'Estoque de Mercadorias', 1, 1), (9002, '1.1.3.02', "
                           "'Conta Inativa', 0, 1), "
                           "(9003, '1.1.3.03', 'Conta de Outra Empresa', 1, 21), "
                           "(9004, '1.1.3.04', 'Conta da Filial', 1, 2)"));
        // The number typed and the stored sequence differ on purpose: typing 71 must resolve to
        // 9101, so a test can tell the two apart. Table 72 exists but is cancelled, which must be
        // refused just like a number that does not exist.
        sql(QStringLiteral(
            "INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
            "cancelado) VALUES (9101, '71', 'Tabela de Inventário', 0), (9102, '72', 'Tabela Cancelada', "
            "1)"));
        // The screens reach the lookup through the module-wide reference, so the dialog has to be
        // registered before a test presses F3. The fixture keeps ownership; the reference only
        // gets the raw pointer.
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5.set(pesquisa.get());
    }
    void TearDown() override {
        // The reference is emptied before the dialog is destroyed, so it does not point at a
        // deleted object. The base fixture goes down last, the reverse of the set-up order.
        F_PesquisaGlobal5.clear();
        pesquisa.reset();
        EfdTest::TearDown();
    }

    // Returns the screen already shown, because showing it changes its state: the constructor's
    // base date is emptied then, and the visibility checks need an open window. A null account
    // means none was chosen beforehand, and an id without a period row is allowed.
    std::unique_ptr<Tela> tela(int id = 1, const QVariant& conta = QVariant(), int empresa = 1) {
        auto t = std::make_unique<Tela>(nullptr, empresa, id, 0, inicio, fim, caminho(), conta);
        t->show();
        return t;
    }
    // Uses click() so that the clicked signal is emitted, which setChecked() would not do. The
    // comparison comes first because a click toggles: clicking a box already in the wanted state
    // would undo it.
    static void marcaBlocoH(Tela& t, bool marcado) {
        if (t.CheckBox2->isChecked() != marcado)
            t.CheckBox2->click();
    }
    // The argument is an SQL expression placed in the statement as it stands, so callers pass DATE
    // '2023-02-01' with its quotes, or NULL for no start date. Only company 1 is changed, and the
    // tests call this before opening the screen.
    void vigencia(const QString& data) {
        sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = %1 WHERE codigo_empresa = 1")
                .arg(data));
    }
};

} // namespace

TEST_F(TelaEFD, EachLayoutHasItsCaptionScopeAndTheDesignDefaults) {
    struct Caso {
        std::function<std::unique_ptr<TF_ExportacaoEFD>()> cria;
        const char* nome;
        const char* titulo;
        bool grupo;
        // Being last and true by default, it is given only by the five layouts up to 3.0.1, which
        // lack the columns. It is independent of the group flag: 3.0.3 and 3.0.6 have the columns
        // without consolidating the group.
        bool propriedade = true; // the grid's ownership columns
    };
    // The layout type appears only in the body, so it cannot be deduced and callers must write
    // operator()<T>(). The path is padded with blanks at both ends, and the screen is expected to
    // hold it without them.
    const auto cria = [this]<class T>() -> std::unique_ptr<TF_ExportacaoEFD> {
        return std::make_unique<T>(nullptr, 1, 1, 0, inicio, fim, QStringLiteral("  ") + caminho() + " ",
                                   QVariant());
    };
    const Caso casos[] = {
        {[&] { return cria.operator()<TF_ExportacaoEFD214>(); }, "F_ExportacaoEFD214",
         "Escrituração Fiscal Digital - V. 2.0.14", false, false},
        {[&] { return cria.operator()<TF_ExportacaoEFD218>(); }, "F_ExportacaoEFD218",
         "Escrituração Fiscal Digital - V. 2.0.18", false, false},
        {[&] { return cria.operator()<TF_ExportacaoEFD219>(); }, "F_ExportacaoEFD219",
         "Escrituração Fiscal Digital - V. 2.0.19", false, false},
        {[&] { return cria.operator()<TF_ExportacaoEFD221>(); }, "F_ExportacaoEFD221",
         "Escrituração Fiscal Digital - V. 2.0.21", false, false},
        {[&] { return cria.operator()<TF_ExportacaoEFD301>(); }, "F_ExportacaoEFD301",
         "Escrituração Fiscal Digital - V. 3.0.1", false, false},
        {[&] { return cria.operator()<TF_ExportacaoEFD303>(); }, "F_ExportacaoEFD303",
         "Escrituração Fiscal Digital - V. 3.0.3", false},
        {[&] { return cria.operator()<TF_ExportacaoEFD306>(); }, "F_ExportacaoEFD306",
         "Escrituração Fiscal Digital - V. 3.0.6", false},
        {[&] { return cria.operator()<TF_ExportacaoEFD308>(); }, "F_ExportacaoEFD308",
         "Escrituração Fiscal Digital - V. 3.0.8", true},
        {[&] { return cria.operator()<TF_ExportacaoEFD312>(); }, "F_ExportacaoEFD312",
         "Escrituração Fiscal Digital - V. 3.1.2", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TF_ExportacaoEFD> t = c.cria();
        EXPECT_EQ(t->size(), QSize(957, 340));
        EXPECT_EQ(t->v_caminhoArquivo, caminho());
        EXPECT_EQ(t->cxdDataBase->date(), fim) << "the constructor's base date, before the show";
        // Everything above this call checks what the constructor left, everything below what
        // opening the screen makes of it. The base date shows the difference: 31 January before,
        // empty and disabled after, until block H is ticked.
        t->show();
        EXPECT_EQ(t->objectName(), QLatin1String(c.nome));
        EXPECT_EQ(t->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(t->B_Imprime->text(), QStringLiteral("&Gerar Arquivo"));
        EXPECT_TRUE(t->B_Visualiza->isHidden());
        EXPECT_EQ(t->configuracao().consolidaGrupo, c.grupo);
        // In layouts without the ownership columns these pointers are null, so code shared by the
        // layouts has to test them before use.
        EXPECT_EQ(t->cxGrid1DBTableView1TipoEstoque != nullptr, c.propriedade);
        EXPECT_EQ(t->cxGrid1DBTableView1EntidadeTerceiro != nullptr, c.propriedade);
        EXPECT_FALSE(t->CheckBox2->isChecked());
        EXPECT_FALSE(t->cxdDataBase->isEnabled());
        EXPECT_FALSE(t->cxdDataBase->date().isValid());
        EXPECT_FALSE(t->chkRegistroH010->isEnabled());
        EXPECT_TRUE(t->chkItensInativos->isChecked());
        EXPECT_FALSE(t->chkItensInativos->isEnabled());
        EXPECT_FALSE(t->DBEdtConta->isEnabled());
        EXPECT_FALSE(t->b_conta_contabil->isEnabled());
        EXPECT_FALSE(t->SpeedButton1->isEnabled());
        // isHidden() looks at the widget's own state, whereas isVisible() is also false when just
        // a parent is hidden. Each control is therefore proved to be hidden itself, not merely
        // covered by its group.
        for (QWidget* oculto :
             {static_cast<QWidget*>(t->GroupBox1), static_cast<QWidget*>(t->Label5),
              static_cast<QWidget*>(t->cxRadioGroup3), static_cast<QWidget*>(t->cxRadioGroup2ValorUnitario),
              static_cast<QWidget*>(t->lblValorUnitarioBaseado), static_cast<QWidget*>(t->Ed_TabelaPreco),
              static_cast<QWidget*>(t->L_DescricaoTabela)})
            EXPECT_TRUE(oculto->isHidden()) << oculto->objectName().toStdString();
        EXPECT_EQ(t->Ed_TabelaPreco->text(), QStringLiteral("0"));
        EXPECT_EQ(t->L_DescricaoTabela->text(), QStringLiteral("<Todos>"));
        EXPECT_EQ(t->cxRadioGroup1->itemIndex(), 0);
        EXPECT_EQ(t->cxRadioGroup2ValorUnitario->itemIndex(), 0);
        EXPECT_EQ(t->cxRadioGroup3->itemIndex(), 0);
        // The tab order of the block H group, then the purpose.
        const QStringList esperada = {"CheckBox2",        "cxdDataBase",   "chkRegistroH010",
                                      "chkItensInativos", "cxRadioGroup3", "cxRadioGroup2ValorUnitario",
                                      "Ed_TabelaPreco",   "DBEdtConta",    "cxRadioGroup1"};
        QStringList ordem;
        QWidget* w = t->CheckBox2;
        // The focus chain is circular and also holds hidden and disabled widgets, so the order can
        // be checked without ticking block H. The walk stops once all nine names are found; the
        // limit of 300 steps ends it when one is missing, and the comparison below then fails.
        for (int passo = 0; passo < 300 && ordem.size() < esperada.size();
             ++passo, w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            // A radio button counts as its group.
            QWidget* controle = w;
            // Climbs from the focusable widget to the nearest ancestor in the expected list.
            // Several buttons of one radio group lead to the same name, which is added once; a
            // widget with no listed ancestor ends at null and is skipped.
            while (controle && !esperada.contains(controle->objectName()))
                controle = controle->parentWidget();
            if (controle && !ordem.contains(controle->objectName()))
                ordem << controle->objectName();
        }
        EXPECT_EQ(ordem, esperada);
    }
}

// Each layout's screen is named by its own module-wide reference while it lives, the reference is empty once
// the screen is gone, and the screen's meta-object carries the layout's class name.
TEST_F(TelaEFD, EachLayoutScreenIsItsModuleReferenceWhileItLives) {
    // The type is deduced from the reference, so each call ties a reference to its own screen
    // class. The class name is compared because a QObject class without its own Q_OBJECT macro
    // reports the name of its base.
    const auto confere = [this]<class T>(ui::ScreenRef<T>& referencia, const char* classe) {
        SCOPED_TRACE(classe);
        {
            // The inner block ends the screen's life before the reference is tested again, so the
            // check after it sees what the destructor did.
            const auto t = std::make_unique<T>(nullptr, 1, 1, 0, inicio, fim, caminho(), QVariant());
            EXPECT_EQ(referencia.get(), t.get());
            EXPECT_STREQ(t->metaObject()->className(), classe);
        }
        EXPECT_FALSE(referencia);
    };
    confere(F_ExportacaoEFD204B, "TF_ExportacaoEFD204B");
    confere(F_ExportacaoEFD209B, "TF_ExportacaoEFD209B");
    confere(F_ExportacaoEFD211, "TF_ExportacaoEFD211");
    confere(F_ExportacaoEFD213, "TF_ExportacaoEFD213");
    confere(F_ExportacaoEFD214, "TF_ExportacaoEFD214");
    confere(F_ExportacaoEFD218, "TF_ExportacaoEFD218");
    confere(F_ExportacaoEFD219, "TF_ExportacaoEFD219");
    confere(F_ExportacaoEFD221, "TF_ExportacaoEFD221");
    confere(F_ExportacaoEFD301, "TF_ExportacaoEFD301");
    confere(F_ExportacaoEFD303, "TF_ExportacaoEFD303");
    confere(F_ExportacaoEFD306, "TF_ExportacaoEFD306");
    confere(F_ExportacaoEFD308, "TF_ExportacaoEFD308");
    confere(F_ExportacaoEFD312, "TF_ExportacaoEFD312");
}

TEST_F(TelaEFD, TickingBlockHFillsAnEmptyBaseDateAndKeepsATypedOne) {
    struct Caso {
        const char* nome;
        QDate digitada;
        QDate esperada;
    };
    const Caso casos[] = {{"empty base date", QDate(), fim},
                          {"typed base date", QDate(2023, 1, 15), QDate(2023, 1, 15)}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = tela();
        marcaBlocoH(*t, true);
        t->cxdDataBase->setDate(c.digitada);
        // The handler is called directly while the box stays ticked; a click would untick it and
        // clear the date. The first tick has already filled the date, so each case sets its own
        // and runs the handler again: empty becomes 31 January, 15 January stays.
        t->CheckBox2Click(t->CheckBox2);
        EXPECT_EQ(t->cxdDataBase->date(), c.esperada);
        EXPECT_TRUE(t->cxdDataBase->isEnabled());
        EXPECT_TRUE(t->cxRadioGroup2ValorUnitario->isVisible());
        EXPECT_TRUE(t->lblValorUnitarioBaseado->isVisible());
        EXPECT_TRUE(t->DBEdtConta->isEnabled());
        EXPECT_TRUE(t->b_conta_contabil->isEnabled());
        EXPECT_TRUE(t->chkItensInativos->isEnabled());
    }
}

TEST_F(TelaEFD, TheBlockKStartDateLocksTheEditorFromItsDayOn) {
    struct Caso {
        const char* nome;
        const char* vigencia;
        int periodo;
        bool marcado;
        bool habilitado;
        int altura;
    };
    // The editor locks when the start date is not later than the base date. With the base date at
    // 31 January, a start on that day locks and one on 1 February leaves it open. Period 999 has
    // no row, so the comparison changes nothing: the editor is enabled but unticked and the window
    // keeps its opening height of 340.
    const Caso casos[] = {
        {"start date on the base date: locked", "DATE '2023-01-31'", 1, false, false, 657},
        {"start date one day after the base date: open", "DATE '2023-02-01'", 1, true, true, 657},
        {"no start date: open", "NULL", 1, true, true, 657},
        {"no period row: left as it is", "DATE '2023-01-01'", 999, false, true, 340},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vigencia(QString::fromLatin1(c.vigencia));
        auto t = tela(c.periodo);
        marcaBlocoH(*t, true);
        EXPECT_EQ(t->chkRegistroH010->isChecked(), c.marcado);
        EXPECT_EQ(t->chkRegistroH010->isEnabled(), c.habilitado);
        EXPECT_EQ(t->height(), c.altura);
        EXPECT_EQ(t->GroupBox1->isVisible(), c.altura == 657);
        EXPECT_EQ(t->Label5->isVisible(), c.altura == 657);
        EXPECT_EQ(t->cxRadioGroup3->isVisible(), c.altura == 657);
        EXPECT_EQ(t->SpeedButton1->isEnabled(), c.altura == 657);
    }

    // Leaving the base date compares it again: across the start date the editor locks and opens.
    vigencia(QStringLiteral("DATE '2023-01-20'"));
    auto t = tela();
    marcaBlocoH(*t, true);
    ASSERT_FALSE(t->chkRegistroH010->isEnabled());
    // With the start date on 20 January, 10 January opens the editor, 20 January locks it again
    // and 19 January opens it. All steps run on one screen, so every step must flip the state left
    // by the one before.
    const std::pair<const char*, bool> passos[] = {
        {"10/01/2023", true}, {"20/01/2023", false}, {"19/01/2023", true}};
    for (const auto& [data, aberto] : passos) {
        SCOPED_TRACE(data);
        t->cxdDataBase->setFocus();
        t->cxdDataBase->setText(QString::fromLatin1(data));
        // Leaving the edit is what triggers the comparison; setting the text alone is not relied
        // on. The helper returns whether the edit let the focus go, so a refused date stops the
        // test here.
        ASSERT_TRUE(sai(t->cxdDataBase));
        EXPECT_EQ(t->chkRegistroH010->isEnabled(), aberto);
        EXPECT_EQ(t->chkRegistroH010->isChecked(), aberto);
    }
}

TEST_F(TelaEFD, UntickingBlockHClearsTheDateAndTheAccountButKeepsTheChosenAccount) {
    auto t = tela(1, 9001);
    EXPECT_EQ(t->DBEdtConta->text(), QStringLiteral("1.1.3.01"));
    EXPECT_EQ(t->lblContaContabil->text(), QStringLiteral("Estoque de Mercadorias"));
    marcaBlocoH(*t, true);
    ASSERT_TRUE(t->chkRegistroH010->isChecked());
    QVariantMap v = t->valores();
    EXPECT_EQ(v.value(QStringLiteral("codigo_conta_contabil")), QVariant(QStringLiteral("1.1.3.01")))
        << "the account's number goes as text";

    marcaBlocoH(*t, false);
    EXPECT_FALSE(t->cxdDataBase->isEnabled());
    EXPECT_FALSE(t->cxdDataBase->date().isValid());
    EXPECT_TRUE(t->DBEdtConta->text().isEmpty());
    EXPECT_FALSE(t->DBEdtConta->isEnabled());
    EXPECT_FALSE(t->chkRegistroH010->isChecked());
    EXPECT_FALSE(t->chkRegistroH010->isEnabled());
    EXPECT_FALSE(t->cxRadioGroup2ValorUnitario->isVisible());
    EXPECT_FALSE(t->chkItensInativos->isEnabled());
    // Unticking does not bring back the opening height: the screen opens at 340 and is 335 here.
    EXPECT_EQ(t->height(), 335);
    EXPECT_FALSE(t->GroupBox1->isVisible());
    // The chosen account's code outlives the edit's text. The run's values follow the text, which
    // is why the account goes out as null after the next tick although this getter still returns
    // 9001.
    EXPECT_EQ(t->getContaContabil(), QVariant(9001));
    EXPECT_EQ(t->valores().value(QStringLiteral("enviar_inventario")), QVariant(QStringLiteral("N")));

    // Ticked again the edit stays empty: the next run has no account whatever was chosen before.
    marcaBlocoH(*t, true);
    v = t->valores();
    // The key must be present with a null value. Asking a QVariantMap for a missing key also gives
    // a null variant, so the second check alone would not notice that the parameter had been
    // dropped.
    EXPECT_TRUE(v.contains(QStringLiteral("codigo_conta_contabil")));
    EXPECT_TRUE(v.value(QStringLiteral("codigo_conta_contabil")).isNull());
    // Zero and a blank both count as no account, like the empty edit, so neither reaches the
    // queries as an account number.
    for (const char* zero : {"0", " "}) {
        t->DBEdtConta->setText(QString::fromLatin1(zero));
        EXPECT_TRUE(t->valores().value(QStringLiteral("codigo_conta_contabil")).isNull()) << zero;
    }

    // The rest of block H as the run takes it: editor ticked with "Último Processamento", inactive items in.
    escolhe(t->cxRadioGroup3, 1);
    t->chkItensInativos->setChecked(false);
    escolhe(t->cxRadioGroup2ValorUnitario, 3);
    v = t->valores();
    EXPECT_EQ(v.value(QStringLiteral("enviar_inventario")), QVariant(QStringLiteral("S")));
    EXPECT_EQ(v.value(QStringLiteral("data_base")), QVariant(fim));
    EXPECT_EQ(v.value(QStringLiteral("custo")), QVariant(3));
    // The box for inactive items was unticked above, and that state is what sends T.
    EXPECT_EQ(v.value(QStringLiteral("situacao")), QVariant(QStringLiteral("T")));
    EXPECT_EQ(v.value(QStringLiteral("ultimo_processamento")), QVariant(QStringLiteral("S")));
    EXPECT_EQ(v.value(QStringLiteral("ultimo_processamento_0190")), QVariant(QStringLiteral("S")));
    EXPECT_EQ(v.value(QStringLiteral("empresa")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(v.value(QStringLiteral("consolidar")), QVariant(1));
    // Only the editor's tick changes between the two maps. That turns ultimo_processamento from S
    // to N, while the 0190 value stays S because the radio option is still chosen. The company
    // also changes source: the text 1 with the editor ticked, the text of BuscaEmpresaAtual()
    // without it.
    t->chkRegistroH010->setChecked(false);
    v = t->valores();
    EXPECT_EQ(v.value(QStringLiteral("ultimo_processamento")), QVariant(QStringLiteral("N")));
    EXPECT_EQ(v.value(QStringLiteral("ultimo_processamento_0190")), QVariant(QStringLiteral("S")));
    EXPECT_EQ(v.value(QStringLiteral("empresa")), BuscaEmpresaAtual().toString());
}

TEST_F(TelaEFD, ValuationTwoShowsThePriceTableAndItsEditResolvesOrRefusesIt) {
    auto t = tela();
    marcaBlocoH(*t, true);
    struct Escolha {
        int item;
        bool visivel;
    };
    // The 5 and the caption are markers that no lookup produced. Switching the valuation option
    // must put the edit back to 0 in both directions, yet leave the stored sequence and the
    // caption alone, so a stale sequence can remain behind a zero edit.
    t->nSeq_TabelaPreco = 5;
    t->L_DescricaoTabela->setText(QStringLiteral("Anterior"));
    for (const Escolha& e : {Escolha{2, true}, Escolha{0, false}, Escolha{2, true}}) {
        SCOPED_TRACE(e.item);
        t->Ed_TabelaPreco->setText(QStringLiteral("71"));
        escolhe(t->cxRadioGroup2ValorUnitario, e.item);
        for (QWidget* w :
             {static_cast<QWidget*>(t->L_TabelaPreco), static_cast<QWidget*>(t->Ed_TabelaPreco),
              static_cast<QWidget*>(t->Btn_TabelaPreco), static_cast<QWidget*>(t->L_DescricaoTabela)})
            EXPECT_EQ(w->isVisible(), e.visivel) << w->objectName().toStdString();
        EXPECT_EQ(t->Ed_TabelaPreco->text(), QStringLiteral("0"));
        EXPECT_EQ(t->nSeq_TabelaPreco, 5);
        EXPECT_EQ(t->L_DescricaoTabela->text(), QStringLiteral("Anterior"));
    }

    struct Caso {
        const char* digitado;
        bool aceito;
        const char* edit;
        const char* descricao;
        double sequencia;
        const char* mensagem;
    };
    // The cases share one screen, so their order matters. Zero and empty are accepted and leave
    // the earlier sequence 5; 71 sets 9101; the refused 72 and 99 clear the edit and its caption
    // but still leave 9101 in place.
    const Caso casos[] = {
        {"0", true, "0", "<Nenhuma>", 5, nullptr},
        {"", true, "0", "<Nenhuma>", 5, nullptr},
        {"71", true, "71", "Tabela de Inventário", 9101, nullptr},
        {"72", false, "", "", 9101, "Tabela de Preço não cadastrada ou está cancelada!"},
        {"99", false, "", "", 9101, "Tabela de Preço não cadastrada ou está cancelada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        ui::TestScript script;
        // An answer is queued only where a message is expected, because the modal message needs
        // one to close. Accepted input must show nothing.
        if (c.mensagem)
            script.answer(ui::ModalResult::Ok);
        t->Ed_TabelaPreco->setFocus();
        t->Ed_TabelaPreco->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(sai(t->Ed_TabelaPreco), c.aceito);
        EXPECT_EQ(t->Ed_TabelaPreco->text(), QString::fromUtf8(c.edit));
        EXPECT_EQ(t->L_DescricaoTabela->text(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(t->nSeq_TabelaPreco, c.sequencia);
        if (c.mensagem) {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].kind, ui::MessageKind::Error);
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_TRUE(script.shown().isEmpty());
        }
    }
}

TEST_F(TelaEFD, TheAccountEditTakesAnActiveAccountOfTheCompanyOrOfItsHeadCompany) {
    struct Caso {
        const char* nome;
        int empresa;
        const char* conta;
        QVariant escolhida; // vconta_contabil afterwards (Null: still none)
        bool recusada;
    };
    const QString recusa = QStringLiteral(
        "Conta Contábil inexistente, inativa ou não pertence à empresa selecionada! Por favor, verifique!");
    // Heads and branches are not symmetric: company 2 may use account 9001 of company 1, but
    // company 1 may not use 9004 of company 2. Empty and zero are accepted without a message and
    // leave no account chosen.
    const Caso casos[] = {
        {"the company's own account", 1, "1.1.3.01", 9001, false},
        {"the head company's account for its branch", 2, "1.1.3.01", 9001, false},
        {"an inactive account", 1, "1.1.3.02", QVariant(), true},
        {"another company's account", 1, "1.1.3.03", QVariant(), true},
        {"a branch's account for its head company", 1, "1.1.3.04", QVariant(), true},
        {"empty", 1, "", QVariant(), false},
        {"zero", 1, "0", QVariant(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each case, so an account accepted in one cannot pass for the result of
        // the next.
        auto t = tela(1, QVariant(), c.empresa);
        marcaBlocoH(*t, true);
        ui::TestScript script;
        if (c.recusada)
            script.answer(ui::ModalResult::Ok);
        t->DBEdtConta->setFocus();
        t->DBEdtConta->setText(QString::fromUtf8(c.conta));
        EXPECT_EQ(sai(t->DBEdtConta), !c.recusada);
        EXPECT_EQ(t->getContaContabil(), c.escolhida);
        if (c.recusada) {
            EXPECT_TRUE(t->DBEdtConta->text().isEmpty());
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].kind, ui::MessageKind::Warning);
            EXPECT_EQ(script.shown()[0].text, recusa);
        } else {
            EXPECT_TRUE(script.shown().isEmpty());
            // The description is filled exactly when an account was chosen, so after empty or zero
            // the label must be empty too.
            EXPECT_EQ(t->lblContaContabil->text().isEmpty(), c.escolhida.isNull());
        }
    }
}

TEST_F(TelaEFD, F3OpensTheLookupWhosePickIsCheckedAndACancelledOneChangesNothing) {
    struct Caso {
        const char* nome;
        bool conta;
        bool escolhe;
        const char* edit;
        const char* descricao;
    };
    const Caso casos[] = {
        {"price table picked", false, true, "71", "Tabela de Inventário"},
        {"price table lookup cancelled", false, false, "0", "<Todos>"},
        {"account picked", true, true, "1.1.3.01", "Estoque de Mercadorias"},
        {"account lookup cancelled", true, false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = tela();
        marcaBlocoH(*t, true);
        // The price table's edit is visible only under option 2, so this comes before the key
        // press. The account cases do not depend on it.
        escolhe(t->cxRadioGroup2ValorUnitario, 2);
        ui::CustomEdit* edit = c.conta ? static_cast<ui::CustomEdit*>(t->DBEdtConta) : t->Ed_TabelaPreco;
        QLabel* descricao = c.conta ? t->lblContaContabil : t->L_DescricaoTabela;
        QStringList listados;
        ui::TestScript script;
        // The callback runs while the lookup is open. It first collects the first column of every
        // row, then either cancels or places the cursor and confirms.
        script.answer([&](QWidget*) {
            db::Query& q = *pesquisa->Query;
            for (q.first(); !q.eof(); q.next())
                listados << q.field(0).asString();
            if (!c.escolhe) {
                pesquisa->B_Cancela->click();
                return;
            }
            // The loop has no body: its purpose is to stop the dialog's query on the row wanted,
            // since OK takes the current row. The listing loop above left the cursor at the end,
            // hence the new first().
            for (q.first(); !q.eof() && q.field(0).asString() != QString::fromUtf8(c.edit); q.next()) {
            }
            pesquisa->B_OK->click();
        });
        // The handling of F3 includes the modal lookup, so the list is filled and the pick has
        // been checked by the time this call returns.
        QTest::keyClick(edit, Qt::Key_F3);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.edit));
        EXPECT_EQ(descricao->text(), QString::fromUtf8(c.descricao));
        // Only the active rows of this company are offered.
        const QStringList esperados = c.conta ? QStringList({"1.1.3.01"}) : QStringList({"71"});
        for (const QString& e : esperados)
            EXPECT_TRUE(listados.contains(e));
        // One list of unwanted rows serves both lookups: the cancelled table, the inactive account
        // and the accounts of companies 21 and 2. The wanted rows are only looked for, so other
        // rows in the demo data do not fail the test.
        for (const char* fora : {"72", "1.1.3.02", "1.1.3.03", "1.1.3.04"})
            EXPECT_FALSE(listados.contains(QString::fromLatin1(fora))) << fora;
    }
}

TEST_F(TelaEFD, ARunResolvesThePriceTableTypedOnTheScreenAndARefusalEndsIt) {
    const int id = periodo(QDate(2023, 6, 1));
    struct Caso {
        const char* tabela;
        bool gera;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"71", true, {QStringLiteral("Processamento Concluído!")}},
        {"72",
         false,
         {QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!"),
          QStringLiteral("Erro ao tentar gerar o arquivo!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        auto t = std::make_unique<Tela>(nullptr, 1, id, 0, QDate(2023, 6, 1), QDate(2023, 6, 30), caminho(),
                                        QVariant());
        t->show();
        marcaBlocoH(*t, true);
        ASSERT_TRUE(t->chkRegistroH010->isChecked());
        escolhe(t->cxRadioGroup2ValorUnitario, 2);
        // The text is set without leaving the edit, so the check on exit does not run and the
        // table has to be resolved by the run itself.
        t->Ed_TabelaPreco->setText(QString::fromLatin1(c.tabela));
        t->nSeq_TabelaPreco = 5; // a table resolved before: the run resolves the typed one again
        ui::TestScript script;
        // Two answers are queued for every case: a refusal shows two messages, a successful run
        // only one and leaves the second unused.
        script.answer(ui::ModalResult::Ok);
        script.answer(ui::ModalResult::Ok);
        bool lancou = false;
        // A refused table ends the run by an exception. It is caught and noted here so that the
        // messages, the file and the screen's state can still be checked afterwards.
        try {
            t->B_ImprimeClick(nullptr);
        } catch (...) {
            lancou = true;
        }
        QStringList mostradas;
        for (const ui::TestScript::Shown& s : script.shown())
            mostradas << s.text;
        EXPECT_EQ(mostradas, c.mensagens);
        EXPECT_EQ(lancou, !c.gera);
        EXPECT_EQ(t->arquivoGerado(), c.gera);
        EXPECT_EQ(QFile::exists(caminho()), c.gera);
        // A refusal during the run resets the sequence to 0, unlike a refusal on leaving the edit,
        // which keeps the earlier one. With 71 the marker 5 is replaced by 9101.
        EXPECT_EQ(t->nSeq_TabelaPreco, c.gera ? 9101 : 0);
        // After a run with the editor ticked the button waits for the inventory to be processed again.
        EXPECT_EQ(t->B_Imprime->isEnabled(), !c.gera);
        // Both cases write to the same path, so a file left by the first would make the second
        // look as if it had generated one.
        QFile::remove(caminho());
    }
}

// Each layout's screen shows its controls whole, none below the height it needs, on the 1366 x 768 desktop,
// with or without a window manager: as it opens, with block H's inventory group shown and with the price
// table's controls shown, in each of the module's languages.
TEST_F(TelaEFD, EachLayoutsScreenOpensWholeOnTheDesktopAlsoWithTheInventoryGroup) {
    const auto cria = [this]<class T>() -> std::unique_ptr<TF_ExportacaoEFD> {
        return std::make_unique<T>(nullptr, 1, 1, 0, inicio, fim, caminho(), QVariant());
    };
    const std::function<std::unique_ptr<TF_ExportacaoEFD>()> telas[] = {
        [&] { return cria.operator()<TF_ExportacaoEFD218>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD219>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD221>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD301>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD303>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD306>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD308>(); },
        [&] { return cria.operator()<TF_ExportacaoEFD312>(); },
    };
    ui::LanguageDispatcher idioma;
    // Restores Portuguese even when an ASSERT returns from the middle of the loops; other tests
    // compare Portuguese captions. It is declared after the dispatcher and is therefore destroyed
    // before it.
    const auto portugues = qScopeGuard([&idioma] { idioma.setLanguage(ui::Language::Portuguese); });
    for (const ui::Language lingua : {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English})
        for (const auto& criaTela : telas) {
            // The language is set before the screen is built, so each layout is measured with the
            // texts it opens with.
            idioma.setLanguage(lingua);
            SCOPED_TRACE(int(lingua));
            std::unique_ptr<TF_ExportacaoEFD> t = criaTela();
            t->show();
            SCOPED_TRACE(t->objectName().toStdString());
            if (lingua == ui::Language::English) {
                EXPECT_TRUE(t->windowTitle().startsWith(QStringLiteral("Digital Tax Bookkeeping - V. ")));
                EXPECT_EQ(t->cxRadioGroup1->items().value(1), QStringLiteral("Sending the Replacement File"));
            }
            EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
            // Block H with the inventory of the period: the group of the editor shows.
            t->CheckBox2->click();
            // The editor can be ticked while its group is still hidden. Two clicks untick and tick
            // it again, which ends in the same state but runs its click handling, and that is what
            // brings the group into view.
            if (t->chkRegistroH010->isChecked() && !t->GroupBox1->isVisible()) {
                t->chkRegistroH010->click();
                t->chkRegistroH010->click();
            }
            ASSERT_TRUE(t->GroupBox1->isVisible());
            EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
            // The unit value taken from a price table: the table's controls show beside the options.
            t->cxRadioGroup2ValorUnitario->findChildren<QRadioButton*>().at(2)->click();
            ASSERT_TRUE(t->Ed_TabelaPreco->isVisible());
            EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
        }
}

// The screen of layout 010: the period's block K choice alone locks the editor (the block K start date, on
// the base date here, plays no part), and ticking block H always puts the period's last day as base date.
TEST_F(TelaEFD, The010ScreenLocksByThePeriodsBlockKChoiceAndAlwaysTakesThePeriodsLastDay) {
    // Under the date rule of the later screen, a start on 1 January would lock the editor in all
    // three cases. Here only the stored choice of 1 does; 0 and NULL both leave it open.
    vigencia(QStringLiteral("DATE '2023-01-01'"));
    struct Caso {
        const char* nome;
        const char* geraBlocoK;
        bool aberto;
    };
    const Caso casos[] = {{"block K asked: locked", "1", false},
                          {"block K not asked: open", "0", true},
                          {"no choice stored: open", "NULL", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = %1 WHERE id_apuracao_icms = 1")
                .arg(QLatin1String(c.geraBlocoK)));
        TF_ExportacaoEFD218 t(nullptr, 1, 1, 0, inicio, fim, caminho(), QVariant());
        t.show();
        // The date is set before the tick so that there is something to overwrite: 15 January must
        // become 31 January, where the later screen's handler keeps a typed date.
        t.cxdDataBase->setDate(QDate(2023, 1, 15));
        t.CheckBox2->click();
        EXPECT_EQ(t.cxdDataBase->date(), fim);
        EXPECT_EQ(t.chkRegistroH010->isChecked(), c.aberto);
        EXPECT_EQ(t.chkRegistroH010->isEnabled(), c.aberto);
        // The group shows even when the editor is locked; the lock affects only the tick and
        // whether it can be changed.
        EXPECT_TRUE(t.GroupBox1->isVisible());
        // Unticked and ticked again over a typed date: the period's last day once more.
        t.CheckBox2->click();
        t.cxdDataBase->setDate(QDate(2023, 1, 10));
        t.CheckBox2->click();
        EXPECT_EQ(t.cxdDataBase->date(), fim);
    }
}
