// The block H inventory editor of the generator screens, driven headless against the demo's stock (company 1,
// January 2023, base date the 31st): processing by inclusion option, the stored list in one transaction, the
// stock of every warehouse, the grid's editing and its menu, the lock, the company scope of 015 and 016, and
// the file written from the corrected list.
#include "tests/efd/EfdFixture.h"
#include "tests/common/TextosMostrados.h"

#include "efd/U_ExportacaoEFD306.h"
#include "efd/U_ExportacaoEFD308.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "routines/Rotinas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <chrono>
#include <thread>

namespace {

const QDate inicio(2023, 1, 1);
const QDate fim(2023, 1, 31);

enum Opcao { Sistema = 0, Ultimo = 1, Vazio = 2 };

// The stored rows of company 1's January, one text per row in a stable order.
const char* const armazenadas =
    "SELECT COALESCE(string_agg(concat_ws('|', to_char(data_base, 'DD'), cod_item, qtd, vl_unit, vl_item, ind_prop, "
    "cod_part, codigo_almoxarifado), ';' ORDER BY data_base, cod_item, ind_prop, cod_part), '') "
    "FROM korva_fis.inventario_efd WHERE empresa = '1' AND data_inicial = DATE '2023-01-01' "
    "AND data_final = DATE '2023-01-31'";

// Two hand-made rows: one of the base date, one of another base date of the same period.
const char* const linhasAntigas =
    "INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item, descricao, unid,"
    " qtd, vl_unit, vl_item) VALUES"
    " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', 'P009', 'Biscoito', 'CX', 4, 2, 8),"
    " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-15', 'P010', 'Outro', 'CX', 1, 1, 1)";

class InventarioEFD : public EfdTest {
protected:
    void SetUp() override {
        EfdTest::SetUp();
        sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = NULL"));
    }

    // A generator screen of company 1's January with block H ticked (the editor then opens).
    template <class T = TelaComLeiaute> std::unique_ptr<T> tela() {
        auto t = std::make_unique<T>(nullptr, 1, 1, 0, inicio, fim, caminho(), QVariant());
        t->show();
        t->CheckBox2->click();
        return t;
    }

    QString estado() { return valor(QString::fromLatin1(armazenadas)); }

    // Types a value into a cell of the grid's focused row, as the cell editor hands it over.
    static void digita(TF_ExportacaoEFD& t, ui::GridColumn* coluna, const QString& texto) {
        QAbstractItemModel* m = t.cxGrid1DBTableView1->model();
        const int linha = t.cxGrid1DBTableView1->focusedRow();
        ASSERT_TRUE(m->setData(m->index(linha, coluna->index()), texto, Qt::EditRole));
    }

    // Moves the grid to the row of the item.
    static void vaiPara(TF_ExportacaoEFD& t, const QString& item) {
        db::Query& q = *t.Q_InventarioEFD;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("COD_ITEM")).asString() == item)
                return;
        FAIL() << "no row " << item.toStdString();
    }

    static QString campo(const TF_ExportacaoEFD& t, const char* nome) {
        return t.Q_InventarioEFD->fieldByName(QLatin1String(nome)).asString();
    }
};

TEST_F(InventarioEFD, EachInclusionOptionStoresWhatItSays) {
    auto t = tela();
    ASSERT_TRUE(t->chkRegistroH010->isChecked());
    ASSERT_TRUE(processa(*t, Sistema));
    const QString sistema = estado();
    ASSERT_FALSE(sistema.isEmpty());
    for (const QString& linha : sistema.split(QLatin1Char(';')))
        EXPECT_TRUE(linha.startsWith(QStringLiteral("31|"))) << "only the base date: " << linha.toStdString();

    struct Caso {
        const char* nome;
        const char* antes; // rows stored before processing
        int opcao;
        enum { Nada, Sistema, Antes } depois;
    };
    const Caso casos[] = {
        {"Vazio deletes every base date and stores none", linhasAntigas, Vazio, Caso::Nada},
        {"Último Processamento keeps the rows of the base date", linhasAntigas, Ultimo, Caso::Antes},
        {"Último Processamento with rows only for another base date stores the system values",
         "INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item, qtd, vl_unit)"
         " VALUES ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-15', 'P010', 1, 1)",
         Ultimo, Caso::Sistema},
        {"Valores do Sistema replaces every base date", linhasAntigas, Sistema, Caso::Sistema},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM korva_fis.inventario_efd"));
        sql(QString::fromLatin1(c.antes));
        const QString antes = estado();
        ASSERT_TRUE(processa(*t, c.opcao));
        const QString depois = estado();
        EXPECT_EQ(depois, c.depois == Caso::Nada ? QString() : c.depois == Caso::Sistema ? sistema : antes);
        // The grid shows the base date's stored list; add, delete and generate are enabled again.
        EXPECT_EQ(t->Q_InventarioEFD->isEmpty(), c.depois == Caso::Nada);
        EXPECT_TRUE(t->b_AdicionaProduto->isEnabled());
        EXPECT_TRUE(t->b_ExcluiProduto->isEnabled());
        EXPECT_TRUE(t->B_Imprime->isEnabled());
        EXPECT_FALSE(t->cxdDataBase->isEnabled());
    }
}

TEST_F(InventarioEFD, ProcessingAsksFirstAndLeavesAnAuditRow) {
    PGconn* admin = testDb.admin();
    pgExec(admin, "UPDATE korva.config_korva SET ativa_log_auditoria = 0");
    pgExec(admin, "DELETE FROM korva.log_korva");
    sql(QString::fromLatin1(linhasAntigas));
    const QString antes = estado();
    auto t = tela();
    struct Caso {
        int opcao;
        int resposta;
        const char* pergunta;
        const char* log;
    };
    const Caso casos[] = {
        {Vazio, ui::ModalResult::No, "irá APAGAR os dados", nullptr},
        {Sistema, ui::ModalResult::No, "com os Valores do Sistema. Deseja Continuar?", nullptr},
        {Ultimo, ui::ModalResult::Yes, "irá trazer os dados",
         " Empresa: %1 Período: 01/01/2023 a 31/01/2023 Data Base: 31/01/2023 Opção de Inclusão: Último "
         "Processamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pergunta);
        escolhe(t->cxRadioGroup3, c.opcao);
        ui::TestScript script;
        script.answer(c.resposta);
        t->SpeedButton1->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).kind, ui::MessageKind::Confirmation);
        EXPECT_TRUE(script.shown().at(0).text.contains(QString::fromUtf8(c.pergunta)));
        // Declining changes nothing stored, but the base date stays frozen and generating enabled.
        EXPECT_EQ(estado(), antes);
        EXPECT_FALSE(t->cxdDataBase->isEnabled());
        EXPECT_TRUE(t->B_Imprime->isEnabled());
        EXPECT_EQ(t->b_AdicionaProduto->isEnabled(), c.log != nullptr);
        EXPECT_EQ(pgScalar(admin, "SELECT COALESCE(string_agg(observacao, ';'), '') FROM korva.log_korva"),
                  c.log ? QString::fromUtf8(c.log).arg(BuscaEmpresaAtual().toInt()) : QString());
    }
}

TEST_F(InventarioEFD, AFailureWhileStoringLeavesTheOldListWhole) {
    sql(QString::fromLatin1(linhasAntigas));
    const QString antes = estado();
    auto t = tela();
    // Every item's insert fails from the third one on.
    pgExec(testDb.admin(), QStringLiteral(
        "CREATE FUNCTION public.falha_inventario() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF (SELECT count(*) FROM korva_fis.inventario_efd WHERE empresa = '1') >= 2 THEN"
        " RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$;"
        "CREATE TRIGGER falha BEFORE INSERT ON korva_fis.inventario_efd FOR EACH ROW"
        " EXECUTE FUNCTION public.falha_inventario()")
                               .toUtf8()
                               .constData());
    EXPECT_FALSE(processa(*t, Sistema));
    EXPECT_EQ(estado(), antes);
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(InventarioEFD, TheStockOfEveryWarehouseIsCountedAndThirdPartiesStayApart) {
    // A second own warehouse of company 1 holding exactly what the plant holds of wheat flour (M1), at no
    // cost of its own, so both warehouses give equal rows; and a raw material without any cost.
    sql(QStringLiteral(
        "INSERT INTO korva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros)"
        " VALUES (4, 1, 'Depósito 2', 0);"
        "INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,"
        " quantidade, valor_unitario, origem)"
        " SELECT 1, 4, DATE '2022-12-31', 'E', korva_mat.estoque_atual_almoxarifado(1, 1, DATE '2023-01-31'), NULL,"
        " 'AJU';"
        "UPDATE korva_mat.conta_corrente_estoque SET valor_unitario = NULL WHERE codigo_material = 2;"
        "UPDATE korva_mat.material SET custo_mercado = 3.1234567 WHERE codigo_material = 2"));
    const double planta = valor(QStringLiteral("SELECT korva_mat.estoque_atual_almoxarifado(1, 1, DATE '2023-01-31')"))
                              .toDouble();
    ASSERT_GT(planta, 0);
    auto t = tela<TF_ExportacaoEFD306>();
    for (int custo : {0, 1, 2, 3}) {
        SCOPED_TRACE(custo);
        escolhe(t->cxRadioGroup2ValorUnitario, custo);
        ASSERT_TRUE(processa(*t, Sistema));
        const auto linha = [&](const char* item, const char* ind) {
            return valor(QStringLiteral("SELECT concat_ws('|', qtd, vl_unit, cod_part, codigo_almoxarifado) FROM "
                                        "korva_fis.inventario_efd WHERE cod_item = '%1' AND ind_prop = %2")
                             .arg(QLatin1String(item), QLatin1String(ind)));
        };
        // Own flour: one line adding both warehouses; the supplier's silo: its own line with participant.
        EXPECT_DOUBLE_EQ(linha("M1", "0").section(QLatin1Char('|'), 0, 0).toDouble(), 2 * planta);
        EXPECT_EQ(linha("M1", "1").section(QLatin1Char('|'), 0, 0), QStringLiteral("1200.555"));
        EXPECT_EQ(linha("M1", "1").section(QLatin1Char('|'), 2), QStringLiteral("1|3"));
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva_fis.inventario_efd WHERE cod_item = 'M1'")),
                  QStringLiteral("2"));
        // No average cost: the market cost, whatever the valuation.
        EXPECT_EQ(linha("M2", "0").section(QLatin1Char('|'), 1, 1), QStringLiteral("3.123457"));
    }
    // The grid names the silo's ownership and its supplier.
    QStringList m1;
    for (t->Q_InventarioEFD->first(); !t->Q_InventarioEFD->eof(); t->Q_InventarioEFD->next())
        if (campo(*t, "COD_ITEM") == QLatin1String("M1"))
            m1 << campo(*t, "TIPO") + QLatin1Char('|') + campo(*t, "NOME_ENTIDADE_TERCEIRO");
    const QString silo = valor(QStringLiteral("SELECT nome FROM korva_ven.entidade WHERE id_entidade = 1"));
    ASSERT_FALSE(silo.isEmpty());
    m1.sort();
    EXPECT_EQ(m1, QStringList({QStringLiteral("Próprio Posse de Terceiro|") + silo, QStringLiteral("Próprio|")}));
}

TEST_F(InventarioEFD, TheLayoutSetsTheCompanyScope) {
    const auto estoque = [&](int empresa) {
        return valor(QStringLiteral("SELECT sum(korva_mat.estoque_atual_almoxarifado(1, a.codigo_almoxarifado, "
                                    "DATE '2023-01-31')) FROM korva_mat.almoxarifado a WHERE a.codigo_empresa = %1 "
                                    "AND COALESCE(a.id_entidade_relacionada, 0) = 0")
                         .arg(empresa))
            .toDouble();
    };
    ASSERT_EQ(valor(QStringLiteral("SELECT count(DISTINCT cgc) FROM korva_fis.empresa WHERE codigo_empresa IN (1, 2)")),
              QStringLiteral("1"));
    ASSERT_GT(estoque(2), 0);
    const auto flourStored = [&] {
        return valor(QStringLiteral("SELECT qtd FROM korva_fis.inventario_efd WHERE cod_item = 'M1' AND ind_prop = 0"))
            .toDouble();
    };
    {
        SCOPED_TRACE("015: the company's warehouses");
        auto t = tela<TF_ExportacaoEFD306>();
        ASSERT_TRUE(processa(*t, Sistema));
        EXPECT_DOUBLE_EQ(flourStored(), estoque(1));
    }
    {
        SCOPED_TRACE("016: every company of the CNPJ");
        auto t = tela<TF_ExportacaoEFD308>();
        ASSERT_TRUE(processa(*t, Sistema));
        EXPECT_DOUBLE_EQ(flourStored(), estoque(1) + estoque(2));
    }
}

TEST_F(InventarioEFD, GridEditsAreStoredRowByRow) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    ui::GridTableView* v = t->cxGrid1DBTableView1;
    EXPECT_TRUE(v->editing());

    // Quantity and unit value recompute the item value, unrounded.
    vaiPara(*t, QStringLiteral("P009"));
    digita(*t, t->cxGrid1DBTableView1VL_UNIT, QStringLiteral("2,5"));
    digita(*t, t->cxGrid1DBTableView1QTD, QStringLiteral("3"));
    t->Q_InventarioEFD->post();
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', qtd, vl_unit, vl_item) FROM korva_fis.inventario_efd "
                                   "WHERE cod_item = 'P009'")),
              QStringLiteral("3|2.5|7.5"));

    // A typed code brings its item's description and unit.
    const QString descricaoM2 =
        valor(QStringLiteral("SELECT concat_ws('|', nome, codigo_unidade_medida) FROM korva_mat.material "
                             "WHERE codigo_material = 2"));
    vaiPara(*t, QStringLiteral("P009"));
    digita(*t, t->cxGrid1DBTableView1COD_ITEM, QStringLiteral("M2"));
    t->Q_InventarioEFD->post();
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', cod_item, descricao, unid) FROM korva_fis.inventario_efd "
                                   "WHERE vl_item = 7.5")),
              QStringLiteral("M2|") + descricaoM2);
    t->Q_InventarioEFD->edit();
    t->Q_InventarioEFD->fieldByName(QStringLiteral("COD_ITEM")).setAsString(QStringLiteral("P009"));
    t->Q_InventarioEFD->post();

    // A row added by hand: the base date and the period, own stock without participant.
    const int linhas = t->Q_InventarioEFD->recordCount();
    t->b_AdicionaProduto->click();
    EXPECT_EQ(v->focusedColumn(), t->cxGrid1DBTableView1COD_ITEM);
    digita(*t, t->cxGrid1DBTableView1COD_ITEM, QStringLiteral("M2"));
    digita(*t, t->cxGrid1DBTableView1QTD, QStringLiteral("1"));
    digita(*t, t->cxGrid1DBTableView1VL_UNIT, QStringLiteral("2"));
    t->Q_InventarioEFD->post();
    t->Q_InventarioEFD->close();
    t->Q_InventarioEFD->open();
    EXPECT_EQ(t->Q_InventarioEFD->recordCount(), linhas + 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', to_char(data_base, 'DD/MM'), to_char(data_inicial, 'DD/MM'),"
                                   " ind_prop, cod_part, codigo_almoxarifado) FROM korva_fis.inventario_efd "
                                   "WHERE id_inventario_efd = (SELECT max(id_inventario_efd) FROM korva_fis.inventario_efd)")),
              QStringLiteral("31/01|01/01"));
    t->Q_InventarioEFD->last();
    EXPECT_EQ(campo(*t, "TIPO"), QStringLiteral("Próprio"));
    EXPECT_EQ(campo(*t, "NOME_ENTIDADE_TERCEIRO"), QString());

    // Footer: the number of items and their total as money, as the rows show their item values.
    double total = 0;
    for (t->Q_InventarioEFD->first(); !t->Q_InventarioEFD->eof(); t->Q_InventarioEFD->next())
        total += t->Q_InventarioEFD->fieldByName(QStringLiteral("VL_ITEM")).asFloat();
    EXPECT_EQ(v->footerText(t->cxGrid1DBTableView1COD_ITEM), QString::number(linhas + 1));
    ASSERT_GT(total, 1000);
    const QString rodape = v->footerText(t->cxGrid1DBTableView1VL_ITEM);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{3})+,\\d{2}$")).match(rodape).hasMatch())
        << rodape.toStdString();
    EXPECT_EQ(QString(rodape).remove(QLatin1Char('.')), QString::number(total, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    QAbstractItemModel* m = v->model();
    for (int linha = 0; linha < m->rowCount(); ++linha)
        EXPECT_FALSE(m->data(m->index(linha, t->cxGrid1DBTableView1VL_ITEM->index())).toString().isEmpty());
}

// What block H cannot write whole never reaches the stored list: an unknown item typed into a row is refused
// as typed, and a row without item, unit value or a quantity above 0 is refused when it is saved.
TEST_F(InventarioEFD, RowsBlockHCannotWriteAreRefused) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    const QString antes = estado();

    vaiPara(*t, QStringLiteral("P009"));
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        QAbstractItemModel* m = t->cxGrid1DBTableView1->model();
        const int linha = t->cxGrid1DBTableView1->focusedRow();
        EXPECT_FALSE(m->setData(m->index(linha, t->cxGrid1DBTableView1COD_ITEM->index()),
                                QStringLiteral("X-NAO-EXISTE"), Qt::EditRole));
        EXPECT_EQ(textosMostrados(script),
                  QStringList{QStringLiteral("Item \"X-NAO-EXISTE\" não cadastrado! Por favor, verifique!")});
    }
    EXPECT_EQ(campo(*t, "COD_ITEM"), QStringLiteral("P009"));
    t->Q_InventarioEFD->cancel();

    struct Caso {
        const char* codigo; // typed into the new row's cells, nullptr for none
        const char* qtd;
        const char* valor;
        const char* recusa;
    };
    const Caso casos[] = {
        {nullptr, "1", "2", "Item \"\" não cadastrado! Por favor, verifique!"},
        {"M2", nullptr, "2", "Item \"M2\": informe Qtde! Por favor, verifique!"},
        {"M2", "0", "2", "Item \"M2\": informe Qtde! Por favor, verifique!"},
        {"M2", "1", nullptr, "Item \"M2\": informe Valor! Por favor, verifique!"},
        {"M2", nullptr, nullptr, "Item \"M2\": informe Qtde, Valor! Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        t->b_AdicionaProduto->click();
        if (c.codigo)
            digita(*t, t->cxGrid1DBTableView1COD_ITEM, QLatin1String(c.codigo));
        if (c.qtd)
            digita(*t, t->cxGrid1DBTableView1QTD, QLatin1String(c.qtd));
        if (c.valor)
            digita(*t, t->cxGrid1DBTableView1VL_UNIT, QLatin1String(c.valor));
        try {
            t->Q_InventarioEFD->post();
            ADD_FAILURE() << "stored";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.recusa));
        }
        t->Q_InventarioEFD->cancel();
        EXPECT_EQ(estado(), antes);
    }
    // The refusal names the columns as the grid shows them in the session's language.
    ui::LanguageDispatcher idioma;
    const auto portugues = qScopeGuard([&idioma] { idioma.setLanguage(ui::Language::Portuguese); });
    idioma.setLanguage(ui::Language::English);
    EXPECT_EQ(t->cxGrid1DBTableView1QTD->caption(), QStringLiteral("Qty"));
    t->b_AdicionaProduto->click();
    digita(*t, t->cxGrid1DBTableView1COD_ITEM, QStringLiteral("M2"));
    try {
        t->Q_InventarioEFD->post();
        ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Item \"M2\": informe Qty, Amount! Por favor, verifique!"));
    }
    t->Q_InventarioEFD->cancel();
}

// With "Valores do Sistema" the run computes block H anew: grid edits since the processing would not be in
// the file, and the screen says so before generating; "Último Processamento" writes them without asking.
TEST_F(InventarioEFD, EditsTheChosenOptionWillNotWriteAreAnnouncedBeforeTheRun) {
    const QString aviso = QStringLiteral(
        "Os itens alterados no Inventário (Registro H010) não serão gerados no arquivo: com a Opção de Inclusão "
        "\"Valores do Sistema\" o Bloco H é gerado com os Valores do Sistema. Para gerar o arquivo com os itens "
        "alterados, escolha a Opção de Inclusão \"Último Processamento\". Deseja Continuar?");
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    {
        // Processed and not edited: nothing to say.
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        t->B_ImprimeClick(nullptr);
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(t->arquivoGerado());
    }
    ASSERT_TRUE(processa(*t, Sistema));
    vaiPara(*t, QStringLiteral("P009"));
    digita(*t, t->cxGrid1DBTableView1QTD, QStringLiteral("3"));
    QFile::remove(caminho());
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::No);
        EXPECT_THROW(t->B_ImprimeClick(nullptr), ui::Abort);
        EXPECT_EQ(textosMostrados(script), QStringList{aviso});
        EXPECT_FALSE(QFile::exists(caminho()));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT qtd FROM korva_fis.inventario_efd WHERE cod_item = 'P009'")),
              QStringLiteral("3"))
        << "the pending edit is stored all the same";
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Yes).answer(ui::ModalResult::Ok);
        t->B_ImprimeClick(nullptr);
        EXPECT_EQ(textosMostrados(script).value(0), aviso);
        EXPECT_TRUE(t->arquivoGerado());
    }
    // The same edits with the option that writes them: no question.
    escolhe(t->cxRadioGroup3, Ultimo);
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        t->B_ImprimeClick(nullptr);
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(t->arquivoGerado());
    }
}

TEST_F(InventarioEFD, TheGridMenuFollowsTheButtons) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    ui::GridTableView* v = t->cxGrid1DBTableView1;
    EXPECT_EQ(t->Adiciona3->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(t->Modifica3->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(t->Exclui3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_FALSE(t->Modifica3->isEnabled());
    EXPECT_TRUE(v->actions().contains(t->Exclui3));

    // Disabled but visible buttons: Ctrl+Del still asks and deletes, Ins adds nothing.
    t->b_AdicionaProduto->setEnabled(false);
    t->b_ExcluiProduto->setEnabled(false);
    const int linhas = t->Q_InventarioEFD->recordCount();
    t->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Yes);
        QTest::keyClick(v, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Deseja excluir registro?"));
    }
    QTest::keyClick(v, Qt::Key_Insert);
    EXPECT_EQ(t->Q_InventarioEFD->state(), db::DatasetState::Browse);
    EXPECT_EQ(t->Q_InventarioEFD->recordCount(), linhas - 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva_fis.inventario_efd")), QString::number(linhas - 1));

    // Hidden delete button (the locked editor): the menu's shortcuts are gone with the menu.
    t->b_ExcluiProduto->setEnabled(true);
    t->b_ExcluiProduto->setVisible(false);
    {
        ui::TestScript script;
        t->Exclui3->trigger();
        EXPECT_TRUE(script.shown().isEmpty());
    }
}

TEST_F(InventarioEFD, TheLockShowsTheStoredListReadOnly) {
    sql(QString::fromLatin1(linhasAntigas));
    struct Caso {
        const char* nome;
        const char* vigencia;
        bool travado;
    };
    const Caso casos[] = {{"block K from the base date on: locked", "DATE '2023-01-31'", true},
                          {"block K after the base date: open", "DATE '2023-02-01'", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = %1").arg(QLatin1String(c.vigencia)));
        auto t = tela();
        ui::GridTableView* v = t->cxGrid1DBTableView1;
        EXPECT_EQ(t->chkRegistroH010->isChecked(), !c.travado);
        EXPECT_TRUE(t->GroupBox1->isVisible());
        EXPECT_EQ(t->Q_InventarioEFD->recordCount(), 1) << "the base date's stored row";
        EXPECT_EQ(v->editing(), !c.travado);
        EXPECT_EQ(t->b_AdicionaProduto->isVisible(), !c.travado);
        EXPECT_EQ(t->b_ExcluiProduto->isVisible(), !c.travado);
        EXPECT_FALSE(t->b_AdicionaProduto->isEnabled());
        EXPECT_EQ(v->contextMenuPolicy(), c.travado ? Qt::NoContextMenu : Qt::CustomContextMenu);
        EXPECT_EQ(v->actions().isEmpty(), c.travado);
        EXPECT_TRUE(t->SpeedButton1->isEnabled());
        // A picture of the editor for review, beside the test's build files.
        const QString png = QDir::current().filePath(
            c.travado ? QStringLiteral("inventario_travado.png") : QStringLiteral("inventario_aberto.png"));
        EXPECT_TRUE(t->grab().save(png));
    }
}

// The closed demo period end to end: system values, one quantity corrected in the grid, the last processing,
// the file. Its H010 carries the correction only while the stored list is chosen, and generating waits for
// the next processing.
TEST_F(InventarioEFD, TheFileCarriesTheCorrectedQuantityOfTheLastProcessing) {
    apura(1);
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    vaiPara(*t, QStringLiteral("P009"));
    digita(*t, t->cxGrid1DBTableView1QTD, QStringLiteral("3"));
    digita(*t, t->cxGrid1DBTableView1VL_UNIT, QStringLiteral("2,5"));
    ASSERT_EQ(t->Q_InventarioEFD->state(), db::DatasetState::Edit) << "left pending for the run to post";

    struct Caso {
        int opcao;
        const char* h010;
    };
    const Caso casos[] = {
        {Ultimo, "|H010|P009|CX|3,000|2,500000|7,50|0|||246|7,50|"},
        {Sistema, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        ASSERT_TRUE(processa(*t, c.opcao));
        {
            ui::TestScript script;
            script.answer(ui::ModalResult::Ok);
            t->B_ImprimeClick(nullptr);
        }
        ASSERT_TRUE(t->arquivoGerado());
        const QByteArray arquivo = le(caminho());
        EXPECT_EQ(verificaArquivoEFD(arquivo, LayoutEFD::carrega(QStringLiteral("017"))), QStringList());
        QStringList p009;
        for (const QString& l : linhas(arquivo))
            if (l.startsWith(QStringLiteral("|H010|P009|")))
                p009 << l;
        ASSERT_EQ(p009.size(), 1);
        if (c.h010) {
            EXPECT_EQ(p009.at(0), QString::fromLatin1(c.h010));
        } else {
            EXPECT_FALSE(p009.at(0).startsWith(QStringLiteral("|H010|P009|CX|3,000|"))) << "system values";
            // Computed at run time, block H lists the lines processing stored: items, units, quantities,
            // ownership and participants. (Unit and item values follow each one's own valuation rules.)
            QStringList arquivoH010;
            for (const QString& l : linhas(arquivo)) {
                const QStringList f = l.split(QLatin1Char('|'));
                if (f.value(1) == QLatin1String("H010"))
                    arquivoH010 << QStringList({f[2], f[3], f[4], f[7], f[8]}).join(QLatin1Char('|'));
            }
            arquivoH010.sort();
            QStringList guardadas =
                valor(QStringLiteral("SELECT string_agg(concat_ws('|', cod_item, unid, "
                                     "replace(to_char(qtd, 'FM999999990.000'), '.', ','), COALESCE(ind_prop, 0), "
                                     "COALESCE(cod_part, '')), ';') FROM korva_fis.inventario_efd"))
                    .split(QLatin1Char(';'));
            guardadas.sort();
            EXPECT_EQ(arquivoH010, guardadas);
        }
        EXPECT_FALSE(t->B_Imprime->isEnabled());
    }
}

// The pending grid edit is the user's work: a run that fails afterwards does not take it back.
TEST_F(InventarioEFD, AFailedRunKeepsThePendingEdit) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    vaiPara(*t, QStringLiteral("P009"));
    digita(*t, t->cxGrid1DBTableView1QTD, QStringLiteral("4"));
    t->v_caminhoArquivo = pasta.filePath(QStringLiteral("sem-pasta/efd.txt"));
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        EXPECT_ANY_THROW(t->B_ImprimeClick(nullptr));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT qtd FROM korva_fis.inventario_efd WHERE cod_item = 'P009'")),
              QStringLiteral("4"));
}

} // namespace

namespace {

// A number that is not one never gets into the stored list: "nan", "inf" and their kin typed into the grid's
// numeric cells are refused as typed. One that is there anyway (written by another program) stops the run
// with a message naming the record and the item, instead of block H leaving the file unnoticed.
TEST_F(InventarioEFD, NumbersThatAreNotNumbersAreRefusedAndStopTheRun) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    const QString antes = estado();
    for (ui::GridColumn* coluna : {t->cxGrid1DBTableView1QTD, t->cxGrid1DBTableView1VL_UNIT})
        for (const char* texto : {"nan", "NaN", "inf", "-inf", "Infinity", "-Infinity"}) {
            SCOPED_TRACE(texto);
            vaiPara(*t, QStringLiteral("P009"));
            ui::TestScript script;
            script.answer(ui::ModalResult::Ok);
            QAbstractItemModel* m = t->cxGrid1DBTableView1->model();
            EXPECT_FALSE(m->setData(m->index(t->cxGrid1DBTableView1->focusedRow(), coluna->index()),
                                    QString::fromLatin1(texto), Qt::EditRole));
            if (t->Q_InventarioEFD->state() != db::DatasetState::Browse) {
                t->Q_InventarioEFD->post();
            }
            EXPECT_EQ(estado(), antes);
        }

    sql(QStringLiteral("UPDATE korva_fis.inventario_efd SET qtd = 'NaN' WHERE cod_item = 'P009'"));
    escolhe(t->cxRadioGroup3, Ultimo);
    ASSERT_TRUE(processa(*t, Ultimo));
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    try {
        t->B_ImprimeClick(nullptr);
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Registro H010: a quantidade ou o valor do item \"P009\" do inventário não é um número."));
    }
    EXPECT_FALSE(t->arquivoGerado());
    EXPECT_FALSE(QFileInfo::exists(caminho()));
}

} // namespace

namespace {

// Two sessions processing one company's period at once: the second waits until the first has stored its list
// and then replaces it, so the stored list holds each line once.
TEST_F(InventarioEFD, TwoSessionsProcessingAtOnceStoreTheListOnce) {
    auto t = tela();
    ASSERT_TRUE(processa(*t, Sistema));
    const QString umaVez = estado();
    ASSERT_FALSE(umaVez.isEmpty());

    // The other session is half-way through the same processing: its old list deleted, its new one stored,
    // not yet committed.
    PGconn* outra = testDb.newConnection();
    pgExec(outra, "BEGIN");
    pgExec(outra, "SELECT korva_fis.trava_inventario_efd('1', DATE '2023-01-01', DATE '2023-01-31')");
    pgExec(outra, "CREATE TEMP TABLE copia AS SELECT * FROM korva_fis.inventario_efd WHERE empresa = '1'");
    pgExec(outra, "DELETE FROM korva_fis.inventario_efd WHERE empresa = '1'");
    pgExec(outra, "UPDATE copia SET id_inventario_efd = nextval('korva_fis.sq_inventario_efd')");
    pgExec(outra, "INSERT INTO korva_fis.inventario_efd SELECT * FROM copia");
    std::thread termina([outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        pgExec(outra, "COMMIT");
    });
    const bool processou = processa(*t, Sistema);
    termina.join();
    PQfinish(outra);
    EXPECT_TRUE(processou);
    EXPECT_EQ(estado(), umaVez);
}

} // namespace
