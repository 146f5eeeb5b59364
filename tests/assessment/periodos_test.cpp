/*
 * Drives the list and detail windows of tax assessment periods against a real database and checks
 * both what the user is shown and what ends up in the tables. A test typically writes its rows
 * with sql(), builds a ListaDemo, acts on its query, list window or detail window, and reads the
 * tables back with valor() or contagem(). Where a message or window is expected, a ui::TestScript
 * is set up before the action, holds the answers to give and records the texts shown. Ids 900 and
 * 901 are reused from test to test, so no test may count on rows left by another.
 */
#include "AssessmentFixture.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "routines/GravarRegistro.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QTest>
#include <functional>
#include <stdexcept>

namespace {

using PeriodList = AssessmentTest;

// Text that is not an ISO date gives an invalid QDate rather than an error, so a bad value only
// shows up when the result is compared.
QDate dataIso(const QString& texto) {
    return QDate::fromString(texto, Qt::ISODate);
}

// A period row of company `empresa` written straight into the table.
QString periodo(int id, int empresa, const char* inicio, const char* fim) {
    // Only the statement text is built here; the caller has to run it through sql(). Columns not
    // named get the table's defaults, which the tests rely on when they later look for a changed
    // value. The last arg() call fills %3 and %4 together, and the dates land inside quotes as
    // they are, so they must be plain ISO literals.
    return QStringLiteral(
               "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
               "data_final, crc_contador) VALUES (%1, %2, 'P', DATE '%3', DATE '%4', 'CRC')")
        .arg(id)
        .arg(empresa)
        .arg(QLatin1String(inicio), QLatin1String(fim));
}

} // namespace

TEST_F(PeriodList, NewPeriodProposalTakesTheServersMonthWhenFreeElseTheMonthAfterTheLatestStart) {
    // The month comes from the database's clock, not from the machine running the test, because
    // the two may disagree around midnight on the last day of a month.
    const QDate mesServidor =
        dataIso(valor(QStringLiteral("SELECT CAST(date_trunc('month', now()) AS date)")));
    // Built once, before the cases add their rows, so the expected dates only come out if
    // BuscaPeriodoCadastrar sees rows written after the list was created.
    ListaDemo l;
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QDate esperado;
    };
    const Caso casos[] = {
        {"only 2023 periods: the server's month", [] {}, mesServidor},
        {"the server's month taken: the month after it",
         [&] {
             // Adding one month and taking off one day gives the last day whatever the month's
             // length: 1 February 2024 gives 29 February. The row is both the one occupying the
             // server's month and the latest start, hence the expected month right after it.
             sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, "
                 "data_inicial, data_final) SELECT 900, 1, 'P', CAST(date_trunc('month', now()) AS "
                 "date), CAST(date_trunc('month', now()) + INTERVAL '1 month - 1 day' AS date)"));
         },
         mesServidor.addMonths(1)},
        {"a later partial row starting mid-month: the month after its own month",
         [&] {
             // The server's month is still occupied by row 900, so the latest start decides. That
             // is 15 May 2031, from the partial row 901, and the proposal must fall in June. The
             // 2031 dates have to lie after the server's month for this to hold.
             sql(periodo(902, 1, "2031-05-01", "2031-05-31"));
             sql(periodo(901, 1, "2031-05-15", "2031-05-31"));
             sql(QStringLiteral(
                 "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                 "id_apuracao_icms_principal) VALUES (901, 902)"));
         },
         QDate(2031, 6, 1)},
    };
    // The cases build on each other: rows added by one stay for the next, so their order matters.
    for (const Caso& c : casos) {
        c.prepara();
        // Only the month is compared; PrimeiroDiaMes reduces the proposal to its first day, so the
        // exact day proposed is left open.
        EXPECT_EQ(PrimeiroDiaMes(l.lista.BuscaPeriodoCadastrar(1)), c.esperado) << c.nome;
    }
}

// The check works on the whole month of the date given, not on the date itself. 1 June lies
// outside the period of 30 June to 1 July, yet June is refused because the period touches its last
// day; 31 July is refused because of 1 July.
TEST_F(PeriodList, AMonthIsTakenWhenAnyPeriodTouchesItEvenByOneDayAtEitherEnd) {
    // One period of a single day bridging June and July 2023, one partial period in October.
    sql(periodo(900, 1, "2023-06-30", "2023-07-01"));
    sql(periodo(901, 1, "2023-10-10", "2023-10-12"));
    ListaDemo l;
    struct Caso {
        int empresa;
        QDate data;
        bool livre;
    };
    // 31 May and 1 August are the neighbours of the bridging period and must stay free. 14
    // February is asked for two companies: taken for company 1, free for company 2, so periods of
    // one company do not block another.
    const Caso casos[] = {
        {1, QDate(2023, 2, 14), false}, {1, QDate(2023, 4, 1), true},   {1, QDate(2023, 5, 31), true},
        {1, QDate(2023, 6, 1), false},  {1, QDate(2023, 7, 31), false}, {1, QDate(2023, 8, 1), true},
        {1, QDate(2023, 10, 1), false}, {2, QDate(2023, 2, 14), true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(l.lista.VerificaSeDataDisponivel(c.empresa, c.data), c.livre)
            << "company " << c.empresa << " " << c.data.toString(Qt::ISODate).toStdString();
}

TEST_F(PeriodList, NewRowTakesTheLatestPeriodsAccountantAndParameters) {
    // Period 7 is the one the new row is expected to copy from. The values are set before the list
    // is built, so they are in place whenever the defaults are read.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET nome_contador = 'Contador Julho', "
                       "saida_registro_e111 = 1, id_entidade_escritorio = 0 WHERE id_apuracao_icms = 7"));
    // Set on the company alone, so that a 1 in the new row can be told apart from a value copied
    // from period 7.
    sql(QStringLiteral("UPDATE korva_fis.empresa SET gera_bloco_1400 = 1 WHERE codigo_empresa = 1"));
    ListaDemo l;
    // The fields are already filled when insert() returns; nothing is posted, and the cancel() at
    // the end drops the row.
    l.q().insert();
    auto campo = [&](const char* nome) { return l.q().fieldByName(QLatin1String(nome)).asString(); };
    EXPECT_EQ(campo("NOME_CONTADOR"), "Contador Julho");
    EXPECT_EQ(campo("SAIDA_REGISTRO_E111"), "1");
    EXPECT_EQ(campo("ID_ENTIDADE_ESCRITORIO"), "") << "a zero office is not copied";
    EXPECT_EQ(campo("ID_HISTORICO_ICMS"), "1");
    EXPECT_EQ(campo("DESCRICAO_HISTORICO_ICMS"), "Outros débitos - devolução de saída com crédito presumido");
    EXPECT_EQ(campo("GERA_BLOCO_1400"), "1") << "the company's value, not the latest period's";
    EXPECT_EQ(campo("TIPO"), "P");
    EXPECT_EQ(campo("CODIGO_EMPRESA"), "1");
    l.q().cancel();
}

// Each case changes one field of an otherwise acceptable row, so the message can only be due to
// that field. A refusal must show exactly one message, raise ui::Abort, leave no transaction open
// and leave the table as it was.
TEST_F(PeriodList, EachSaveRefusalShowsItsTextAndWritesNothing) {
    // A 2020 period (layout 014) for the classification check.
    sql(periodo(900, 1, "2020-03-01", "2020-03-31"));
    struct Caso {
        const char* nome;
        bool novo;
        std::function<void(db::Query&)> altera;
        ui::MessageKind tipo;
        QString texto;
    };
    // The value is captured by copy because the argument is often a temporary that is gone once
    // the table of cases is built. The field name is kept as a bare pointer, which is enough for
    // string literals. An empty QVariant() is used to clear a field.
    auto define = [](const char* campo, const QVariant& v) {
        return [campo, v](db::Query& q) { q.fieldByName(QLatin1String(campo)).setValue(v); };
    };
    // New rows start from the defaults, so a case without classification needs only a 2020 start
    // date to be refused, while the edited row 900 has to be made industrial first.
    const Caso casos[] = {
        {"industrial without classification on layout 014", false, define("ATIVIDADE_PREPONDERANTE", 0),
         ui::MessageKind::Information,
         QStringLiteral("A Classificação Estabecimento não foi informada. Por favor verifique!")},
        {"new industrial period of 2020 without classification", true,
         define("DATA_INICIAL", QDate(2020, 5, 1)), ui::MessageKind::Information,
         QStringLiteral("A Classificação Estabecimento não foi informada. Por favor verifique!")},
        {"office that is no active supplier", true, define("ID_ENTIDADE_ESCRITORIO", 99999),
         ui::MessageKind::Information,
         QStringLiteral("Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!")},
        {"month already assessed", true, define("DATA_INICIAL", QDate(2023, 2, 1)),
         ui::MessageKind::Information, QStringLiteral("Existem apurações no período informado, Verifique!")},
        {"no CRC", true, define("CRC_CONTADOR", QVariant()), ui::MessageKind::Information,
         QStringLiteral("É obrigatório informar o crc do contador! Verifique!")},
        {"no return history", true, define("ID_HISTORICO_ICMS", QVariant()), ui::MessageKind::Warning,
         QStringLiteral("O Histórico da Devoluções de Saída deve ser informado.")},
        {"unknown return history", true, define("ID_HISTORICO_ICMS", 424242), ui::MessageKind::Warning,
         QStringLiteral("Código Histórico 424242 inválido ou não cadastrado.")},
        {"credit history", true, define("ID_HISTORICO_ICMS", 2), ui::MessageKind::Warning,
         QStringLiteral(
             "Atenção! O Histórico \"Outros créditos - crédito presumido\" Não é do tipo \"Débito\".")},
        {"reversal history", true, define("ID_HISTORICO_ICMS", 4), ui::MessageKind::Warning,
         QStringLiteral("Atenção! O Histórico \"Estorno de débitos\" Não pode ser do tipo \"Estorno\".")},
    };
    const int antes = contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms"));
    for (const Caso& c : casos) {
        // A fresh list for each case keeps the pending changes of one refusal out of the next.
        ListaDemo l;
        if (c.novo) {
            l.q().insert();
        } else {
            // Stops the test if row 900 cannot be found; otherwise edit() would change whichever
            // row happens to be current.
            ASSERT_TRUE(l.vaiPara(900));
            l.q().edit();
        }
        c.altera(l.q());
        // The detail window saves whatever MainTable points to, so it must be given the list's
        // query, with its pending row, before Grava runs.
        l.detalhe().MainTable = &l.q();
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        EXPECT_THROW(l.detalhe().Grava(), ui::Abort) << c.nome;
        // Has to be an ASSERT, since the next lines read element 0.
        ASSERT_EQ(script.shown().size(), 1) << c.nome;
        EXPECT_EQ(script.shown()[0].text, c.texto) << c.nome;
        EXPECT_EQ(script.shown()[0].kind, c.tipo) << c.nome;
        EXPECT_TRUE(script.failures().isEmpty()) << c.nome;
        EXPECT_FALSE(database->inTransaction()) << c.nome;
        l.q().cancel();
    }
    // The count covers the new rows; the edited row 900 does not change it, so the check after
    // this one looks for the refused value 0 in that row.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms")), antes);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 900 "
                             "AND atividade_preponderante = 0")),
        "0");
}

TEST_F(PeriodList, SaveChecksLetGoodRowsThroughAndClearWhatDoesNotApply) {
    ListaDemo l;
    // One return flag off: the history is not examined at all.
    l.q().insert();
    // History 2 is a credit history, which the refusal test above sees rejected. With this flag at
    // 0 the same history must pass without a message.
    l.q().fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110")).setAsInteger(0);
    l.q().fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).setAsInteger(2);
    // With activity 2 the classification does not apply, so the "01" set next must be stored as
    // null.
    l.q().fieldByName(QStringLiteral("ATIVIDADE_PREPONDERANTE")).setAsInteger(2);
    l.q().fieldByName(QStringLiteral("EFD_CLAS_ESTAB_IND")).setAsString(QStringLiteral("01"));
    // Start date and id are read while the new row is still the current one, as they are needed to
    // find the saved row afterwards.
    const QDate inicio = l.q().fieldByName(QStringLiteral("DATA_INICIAL")).asDate();
    const QString id = l.q().fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asString();
    l.detalhe().MainTable = &l.q();
    // No answer is queued, because a good row must be saved without any message.
    ui::TestScript script;
    l.detalhe().Grava();
    EXPECT_TRUE(script.shown().isEmpty());
    // Year and month are expected to follow from the start date: a start of 1 June 2031 gives
    // "2031|6|t|0". concat_ws leaves out nulls, so a missing year or month would shorten the text
    // and fail the comparison.
    const QString linha =
        valor(QStringLiteral("SELECT concat_ws('|', ano, mes, efd_clas_estab_ind IS NULL, gera_bloco_k) "
                             "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                  .arg(id));
    EXPECT_EQ(linha, QStringLiteral("%1|%2|t|0").arg(inicio.year()).arg(inicio.month()));
}

// Period 3 gets the same kinds of rows as 900 and 901 and serves as the control: it must come
// through with all its counts unchanged.
TEST_F(PeriodList, DeletingAPeriodRemovesEverythingThatBelongsToItAndNothingElse) {
    // Period 900 (April 2023) with a partial period 901 and rows of every kind on both; period 3 keeps its
    // own.
    sql(periodo(900, 1, "2023-04-01", "2023-04-30"));
    sql(periodo(901, 1, "2023-04-16", "2023-04-30"));
    sql(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                       "id_apuracao_icms_principal) VALUES (901, 900)"));
    for (int id : {900, 901, 3}) {
        // The entry id is ten times the period id, giving 9000, 9010 and 30. The copy added after
        // the loop refers to 9010, the entry of the partial period.
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                "id_historico_icms, valor, origem) VALUES (%1, %2, 1, 10, 'U')")
                .arg(id * 10)
                .arg(id));
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) "
                "VALUES (%1, %1, 'SP')")
                .arg(id));
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                "id_historico_icms, valor) VALUES (%1, %1, 1, 5)")
                .arg(id));
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem) "
                "VALUES (%1, %1, 'RJ', 'D')")
                .arg(id));
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
                "VALUES (%1, 1, 3)")
                .arg(id));
        // This row has no column for the period; it belongs to it only by carrying the same number
        // as its id.
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (%1, 1)")
                .arg(id));
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) "
                "VALUES (%1, 1, 2)")
                .arg(id));
    }
    // The principal's copy of the partial period's entry.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
        "id_historico_icms, valor, id_apuracao_icms_item_parcial) VALUES (9002, 900, 1, 10, 9010)"));
    // One arg() call replaces every %1, so the same id list goes into all the counts. The counts
    // are joined in the order of the subqueries, which is the order to read the expected strings
    // in.
    const QString dependentes = QStringLiteral(
        "SELECT concat_ws('|', (SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN %1),"
        " (SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal IN "
        "%1),"
        " (SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_icms_st_item WHERE id_apuracao_icms IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_difal_item WHERE id_apuracao_difal IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi IN %1),"
        " (SELECT count(*) FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi IN %1))");
    // Checked before deleting, so that the zeros later mean something. The third count is 3
    // because entry 9002, the principal's copy, is added to 9000 and 9010.
    ASSERT_EQ(valor(dependentes.arg(QStringLiteral("(900, 901)"))), "2|1|3|2|2|2|2|2|2");

    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(900));
    ui::TestScript script;
    script.answer(ui::ModalResult::Yes);
    // Goes through the list's own button, with only 900 selected; the partial period 901 must
    // disappear along with it after a single question.
    l.lista.B_Exclui->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "Deseja excluir registro?");
    EXPECT_EQ(valor(dependentes.arg(QStringLiteral("(900, 901)"))), "0|0|0|0|0|0|0|0|0");
    // The second count is 0 because period 3 has no partial period, not because something was
    // deleted.
    EXPECT_EQ(valor(dependentes.arg(QStringLiteral("(3)"))), "1|0|1|1|1|1|1|1|1");
    EXPECT_FALSE(database->inTransaction());
}

// Two ways for a deletion to fail: refused up front for a closed period, and broken off by the
// database halfway. In both, the caller gets an exception and the period must still be there.
TEST_F(PeriodList, DeletingAClosedPeriodIsRefusedAndAFailedDeleteLeavesEverything) {
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-04-05 10:00:00', "
        "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = 3"));
    // Period 2 keeps an ST entry whose delete the database refuses (a rule of this test), after its other
    // rows went: everything must come back.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_apuracao_icms_item, "
                       "id_historico_icms, valor) VALUES (2, 7001, 1, 10)"));
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) "
                       "VALUES (7002, 2, 'SP')"));
    // The function and the trigger are created through sqlAdmin, while ordinary rows go through
    // sql.
    sqlAdmin(QStringLiteral("CREATE FUNCTION korva.recusa() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'recusado'; END$$"));
    // The trigger fires for each deleted row of apuracao_icms_item, so entry 7001 is what makes
    // the deletion of period 2 fail. The ST row 7002 is there to show that the rest of the period
    // survives too.
    sqlAdmin(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON korva_fis.apuracao_icms_item "
                       "FOR EACH ROW EXECUTE FUNCTION korva.recusa()"));
    ListaDemo l;
    struct Caso {
        // A double still prints as "3" or "2" when arg() puts it in the SQL text below.
        double id;
        const char* erro;
        bool perguntado; // the deletion question came before the refusal
    };
    // The closed period is refused before anything is asked.
    const Caso casos[] = {{3, "Operação não permitida! \r O Registro de Apuração está fechado.", false},
                          {2, "recusado", true}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(l.vaiPara(c.id));
        ui::TestScript script;
        // For the closed period no answer is queued, and the count of shown messages must be 0.
        if (c.perguntado)
            script.answer(ui::ModalResult::Yes);
        try {
            l.detalhe().ExcluiRegistro(l.q());
            ADD_FAILURE() << "deleted " << c.id;
        } catch (const std::exception& e) {
            // Only part of the message is compared, as the database error may carry more text
            // around the trigger's 'recusado'.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.erro))) << e.what();
        }
        EXPECT_EQ(script.shown().size(), c.perguntado ? 1 : 0);
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(contagem(QStringLiteral(
                               "SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                               .arg(c.id)),
                  1);
    }
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 2")),
        "1");
    // Reopening reads the list from the database again, so the 4 rows are what is stored, not what
    // the query still held in memory.
    l.q().close();
    l.q().open();
    EXPECT_EQ(l.q().recordCount(), 4);
}

TEST_F(PeriodList, CompaniesSharingACnpjAreOfferedOnceUnderTheLowestCodeTheUserMayUse) {
    // 3 joins the demo's CNPJ; 5 and 6 have none (blank and null), so each is a group of its own; 7 is not
    // granted; 8 (not granted) and 9 share a CNPJ: the group is asked only about 8.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
        "SELECT 3, 'Terceira', cgc || '  ', 'SP' FROM korva_fis.empresa WHERE codigo_empresa = 1"));
    sql(QStringLiteral(
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf) VALUES "
        "(5, 'Sem CNPJ', '  ', 'MT'), (6, 'Sem CNPJ 2', NULL, 'MT'), (7, 'Outra', '11222333000181', 'GO'),"
        " (8, 'Grupo A', '44555666000172', 'PR'), (9, 'Grupo B', '44555666000172', 'PR')"));
    // Adds to the companies already granted, since 1 and 21 to 25 are expected too. It must come
    // before the list is built, because QryEmpresa is read below without being reopened.
    testDb.grantCompanies({3, 5, 6, 9});
    ListaDemo l;
    db::Query& e = *l.lista.QryEmpresa;
    QStringList linhas;
    // Cutting at 23 characters keeps "(CNPJ: " (7) and the number up to the dash (16), leaving out
    // check digits and company name. The names without a number are shorter than that and are
    // compared whole.
    for (e.first(); !e.eof(); e.next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(e.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString(),
                           e.fieldByName(QStringLiteral("QTDE_CGC")).asString(),
                           e.fieldByName(QStringLiteral("LISTA_EMPRESA")).asString(),
                           e.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString().left(23));
    // The demo's companies of the other states follow, one CNPJ each.
    EXPECT_EQ(linhas, QStringList({QStringLiteral("1|3|1,2,3|(CNPJ: 28.617.349/0001-"),
                                   QStringLiteral("5|0|5|(CNPJ: ) Sem CNPJ"),
                                   QStringLiteral("6|0|6|(CNPJ: ) Sem CNPJ 2"),
                                   QStringLiteral("21|1|21|(CNPJ: 31.724.586/0001-"),
                                   QStringLiteral("22|1|22|(CNPJ: 32.887.135/0001-"),
                                   QStringLiteral("23|1|23|(CNPJ: 33.912.047/0001-"),
                                   QStringLiteral("24|1|24|(CNPJ: 34.158.892/0001-"),
                                   QStringLiteral("25|1|25|(CNPJ: 35.603.178/0001-")}));
    // The current company's periods are listed, and choosing another shows its own.
    e.first();
    EXPECT_EQ(l.q().recordCount(), 4);
    // Company 5 was added by this test without any period, so 0 rows shows that the list followed
    // the selection.
    l.lista.cmbEmpresa->setKeyValue(5);
    EXPECT_EQ(l.q().recordCount(), 0);
}

TEST_F(PeriodList, EnterOpensThePeriodAndTheColumnsShowTheirWholeCaptionsInEveryLanguage) {
    ui::LanguageDispatcher idioma;
    for (const ui::Language lingua : {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English}) {
        // Set before the window is created, so that it is built with its captions in this
        // language.
        idioma.setLanguage(lingua);
        // Where no window manager maximises it, the list keeps the size it opens with.
        TF_ApuracaoIcmsIPI lista;
        lista.show();
        lista.setWindowState(Qt::WindowNoState);
        // Uses the larger of the preferred and the minimum size in each direction, so the check
        // does not depend on the size of the screen.
        lista.resize(lista.sizeHint().expandedTo(lista.minimumSizeHint()));
        // Lets the pending layout work finish; the column widths are measured right after.
        QApplication::processEvents();
        ui::GridTableView* grade = lista.cxGrid1DBTableView1;
        QHeaderView* titulos = grade->horizontalHeader();
        for (int i = 0; i < titulos->count(); ++i)
            EXPECT_GE(titulos->sectionSize(i), titulos->sectionSizeHint(i))
                << grade->column(i)->caption().toStdString() << " is cut";

        ASSERT_TRUE(ListaDemo::vaiParaEm(*lista.MainTable, 2));
        grade->setFocus();
        ui::TestScript script;
        double aberto = 0;
        // Runs while the opened window is up, the moment when its current period can be read. Any
        // other kind of window leaves aberto at 0 and fails the check below; Cancel then closes it
        // without saving.
        script.answer([&](QWidget* tela) {
            if (auto* d = qobject_cast<TF_ApuracaoIcmsIPIDetalhe*>(tela))
                aberto = d->MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
        }, ui::ModalResult::Cancel);
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_EQ(aberto, 2) << "Enter opens the current period";
        lista.hide();
    }
    // The loop ends in English, while other tests here compare Portuguese texts.
    idioma.setLanguage(ui::Language::Portuguese);
}
