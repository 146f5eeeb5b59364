/*
 * Exercises the routines against a PostgreSQL test database and, where they need none, on plain
 * values. The fixture registers testDb's connection as "Data_Base", since the routines take no
 * database argument; the tests prepare and check rows over the same connection with exec() and
 * sql(). A second connection shows what was really committed or belongs to one session, and the
 * administrator's connection changes the settings. LogAuditoriaAtivo is a global switch that
 * outlives a test, so the fixture sets it back before each of its tests.
 */
#include "routines/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace {

// A failed statement is recorded and the test goes on. The message lies inside the result, so it
// has to be read before PQclear frees it.
void exec(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
        << PQresultErrorMessage(r) << sql.toStdString();
    PQclear(r);
}

// The first value of the first row as text; "<null>" for NULL, "<none>" without a row.
QString scalar(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r) << sql.toStdString();
    QString v = QStringLiteral("<none>");
    // PQgetvalue gives an empty text for NULL, so NULL has to be asked for separately.
    if (PQntuples(r) > 0)
        v = PQgetisnull(r, 0, 0) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

// The text for "nothing thrown" makes a missing exception show up as a readable difference in
// EXPECT_EQ. Anything not derived from std::exception passes through.
QString messageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no exception>");
}

class RotinasTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the connection comes from testDb and has to outlive
    // the database object that borrows it.
    TestDatabase testDb;
    std::unique_ptr<db::Database> database;
    PGconn* conn = nullptr;

    void SetUp() override {
        conn = testDb.conn();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(conn);
        LogAuditoriaAtivo = false;
    }
    void TearDown() override {
        database->dropHandle();
        database.reset();
    }
    // Reads over the connection the routines use, so it also sees work not yet committed and rows
    // kept for this session alone.
    QString sql(const QString& s) { return scalar(conn, s); }
};

} // namespace

TEST_F(RotinasTest, SmallLookupsReadTheSessionAndTheCompanyRows) {
    exec(conn, "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES "
               "(10, 'Comércio de Grãos Ltda'), (11, NULL)");
    // (QStringLiteral: Qt 6.4 compares some non-ASCII UTF-8 literals with QString wrongly.)
    EXPECT_EQ(BuscaNomeEmpresa(10), QStringLiteral("COMÉRCIO DE GRÃOS LTDA"));
    // A Null name and a company that doesn't exist give the same empty text, so a caller can't
    // tell them apart.
    EXPECT_EQ(BuscaNomeEmpresa(11), "");
    EXPECT_EQ(BuscaNomeEmpresa(12), "");

    // The login user, not a role set afterwards.
    exec(conn, "SET ROLE korva_user");
    EXPECT_EQ(BuscaUsuario(), TestDatabase::person());
    exec(conn, "RESET ROLE");

    EXPECT_EQ(BuscaEmpresaAtual(), QVariant(0));
    exec(conn, "SELECT pkg_korva.set_empresa(2)");
    const QVariant empresa = BuscaEmpresaAtual();
    EXPECT_EQ(empresa.typeId(), QMetaType::Int);
    EXPECT_EQ(empresa.toInt(), 2);

    EXPECT_TRUE(BuscaDataServidor().isValid());
}

TEST(RotinasSemBanco, BuscaNomeEmpresaOfZeroOrLessIsEveryCompanyWithoutAQuery) {
    // No database is registered: a query would fail.
    EXPECT_EQ(BuscaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(BuscaNomeEmpresa(-1), "<Todas>");
}

TEST_F(RotinasTest, BuscaConfiguracaoReadsOneColumnNullWithoutARowAndFailsOnAnUnknownColumn) {
    exec(testDb.admin(),
         "UPDATE korva.config_korva SET validar_inscricao_estadual = 1, permite_alt_periodo_apuracao = 0");
    EXPECT_EQ(BuscaConfiguracao("validar_inscricao_estadual").toInt(), 1);
    // The column name may come in capitals or small letters. An unknown column is an error,
    // whereas a table without a row gives Null.
    EXPECT_EQ(BuscaConfiguracao("PERMITE_ALT_PERIODO_APURACAO").toInt(), 0);
    EXPECT_EQ(BuscaConfiguracao("inicio_vigencia_codigo_cest").toDate(), QDate(2017, 7, 1));
    EXPECT_THROW(BuscaConfiguracao("coluna_que_nao_existe"), db::DbError);
    exec(testDb.admin(), "DELETE FROM korva.config_korva");
    EXPECT_TRUE(BuscaConfiguracao("validar_inscricao_estadual").isNull());
}

TEST_F(RotinasTest, BuscaValorCampoBindsTheKeyAndAddsTheConditionInParentheses) {
    // A table of the test's own: every test database also holds the demo companies.
    exec(conn,
         "CREATE TABLE teste_empresa (codigo_empresa numeric, razao_social varchar(100), uf varchar(2), "
         "cgc varchar(20))");
    exec(conn, "INSERT INTO teste_empresa (codigo_empresa, razao_social, uf, cgc) VALUES "
               "(1, 'Um', 'SP', '11'), (2, 'Dois', 'RJ', '22'), (3, 'Três', 'MG', 'O''Hara')");
    struct Case {
        // campoChave and condicao are SQL text, so an expression such as 'E' || CAST(...) works as
        // a key; the value to look for is bound as a parameter.
        const char* campoChave;
        const char* condicao;
        // The key may have another type than its column: 2, 2.0 and the text "3" find numeric
        // codes, and the numbers 22 and 22.0 find the text '22'. A Null key finds nothing, as an
        // SQL comparison with NULL is not true.
        QVariant chave;
        QVariant expected;
    };
    const Case cases[] = {
        {"CODIGO_EMPRESA", "", QVariant(2), QVariant("Dois")},
        {"CODIGO_EMPRESA", "", QVariant(2.0), QVariant("Dois")},
        {"CODIGO_EMPRESA", "", QVariant(QStringLiteral("3")), QVariant("Três")},
        {"CODIGO_EMPRESA", "", QVariant(9), QVariant()},
        {"CODIGO_EMPRESA", "", QVariant(), QVariant()},
        {"CGC", "", QVariant(QStringLiteral("O'Hara")), QVariant("Três")},
        // A number finds a text key.
        {"CGC", "", QVariant(22), QVariant("Dois")},
        {"CGC", "", QVariant(22.0), QVariant("Dois")},
        // Bound, never written into the statement.
        {"CGC", "", QVariant(QStringLiteral("x' OR '1'='1")), QVariant()},
        {"'E' || CAST(CODIGO_EMPRESA AS varchar)", "", QVariant(QStringLiteral("E1")), QVariant("Um")},
        {"CODIGO_EMPRESA", "UF = 'SP'", QVariant(1), QVariant("Um")},
        {"CODIGO_EMPRESA", "UF = 'SP'", QVariant(2), QVariant()},
        // Without the parentheses the OR would find company 1 for key 2.
        {"CODIGO_EMPRESA", "UF = 'SP' OR UF = 'MG'", QVariant(2), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant v =
            BuscaValorCampo("TESTE_EMPRESA", "RAZAO_SOCIAL", c.campoChave, c.condicao, c.chave);
        // Comparing as texts leaves the variant types aside, and "<null>" keeps a Null apart from
        // an empty text.
        EXPECT_EQ(v.isNull() ? QStringLiteral("<null>") : v.toString(),
                  c.expected.isNull() ? QStringLiteral("<null>") : c.expected.toString())
            << c.campoChave << " " << c.condicao << " " << c.chave.toString().toStdString();
    }
}

TEST_F(RotinasTest, BuscaSequencialGivesTheNextValuesAndItsOwnMessageForAnyFailure) {
    const double first = BuscaSequencial("KORVA_FIS.SQ_APURACAO_ICMS");
    EXPECT_EQ(BuscaSequencial("  KORVA_FIS.SQ_APURACAO_ICMS "), first + 1);
    EXPECT_GE(BuscaSequencial("KORVA_FIS.SQ_HIST_ICMS_DOCS"), 1);
    EXPECT_GE(BuscaSequencial("korva_fis.sq_inventario_efd"), 1);

    // The message shows the name without its outer blanks. An empty name and a text that names no
    // sequence end in the same message.
    EXPECT_EQ(messageOf([] { BuscaSequencial(" KORVA_FIS.SQ_NAO_EXISTE "); }),
              QStringLiteral("Sequence KORVA_FIS.SQ_NAO_EXISTE não existe!"));
    EXPECT_EQ(messageOf([] { BuscaSequencial(""); }), QStringLiteral("Sequence  não existe!"));
    EXPECT_EQ(messageOf([] { BuscaSequencial("korva_fis.sq_apuracao_icms; DROP TABLE korva.log_korva"); }),
              QStringLiteral("Sequence korva_fis.sq_apuracao_icms; DROP TABLE korva.log_korva não existe!"));
    EXPECT_EQ(sql("SELECT to_regclass('korva.log_korva') IS NOT NULL"), "t");

    // Inside a transaction the failure leaves the caller's work usable.
    database->startTransaction();
    exec(conn, "INSERT INTO korva_fis.empresa (codigo_empresa) VALUES (50)");
    // After an error PostgreSQL refuses further statements in a transaction until it is rolled
    // back, so the routine has to undo its own failure. The good call below then gets first + 2,
    // as the failed one took nothing from this sequence, and company 50 can still be committed.
    EXPECT_ANY_THROW(BuscaSequencial("KORVA_FIS.SQ_NAO_EXISTE"));
    EXPECT_EQ(BuscaSequencial("KORVA_FIS.SQ_APURACAO_ICMS"), first + 2);
    database->commit();
    EXPECT_EQ(sql("SELECT count(*) FROM korva_fis.empresa WHERE codigo_empresa = 50"), "1");
}

TEST_F(RotinasTest, InsereClausulaINFillsTheColumnOfTheValuesTypeWithTypedValues) {
    // The type of the value decides which of the three columns is filled; the others stay Null. A
    // uchar counts as a number, so 200 gives "200" and not a character. The float 0.1 has to
    // arrive as "0.1", without the extra digits it shows when widened to double.
    struct Case {
        QVariant valor;
        const char* numero;
        const char* data;
        const char* caracter;
    };
    const Case cases[] = {
        {QVariant(42), "42", "<null>", "<null>"},
        {QVariant(-7), "-7", "<null>", "<null>"},
        {QVariant::fromValue(short(-300)), "-300", "<null>", "<null>"},
        {QVariant::fromValue(uchar(200)), "200", "<null>", "<null>"},
        // Decimal comma on screen, a number for the database.
        {QVariant(2.5), "2.5", "<null>", "<null>"},
        {QVariant(1234567.125), "1234567.125", "<null>", "<null>"},
        {QVariant::fromValue(0.1f), "0.1", "<null>", "<null>"},
        {QVariant(QDate(2024, 2, 29)), "<null>", "2024-02-29 00:00:00", "<null>"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10))), "<null>", "2024-03-01 13:45:10",
         "<null>"},
        {QVariant(QStringLiteral("C170")), "<null>", "<null>", "C170"},
        {QVariant(QStringLiteral("O'Brien; DELETE FROM korva.clausula_in")), "<null>", "<null>",
         "O'Brien; DELETE FROM korva.clausula_in"},
        // An empty text is Null, as in the ERP's database.
        {QVariant(QString("")), "<null>", "<null>", "<null>"},
    };
    LimpaClausulaIN(3);
    for (const Case& c : cases) {
        // Starting without rows makes the count of 1 and the values read below belong to this
        // insert. The call before the loop also shows that clearing a key without rows is no
        // error.
        LimpaClausulaIN(3);
        InsereClausulaIN(3, c.valor);
        EXPECT_EQ(sql("SELECT count(*) FROM korva.clausula_in WHERE chave = 3"), "1");
        EXPECT_EQ(sql("SELECT numero FROM korva.clausula_in WHERE chave = 3"), c.numero)
            << c.valor.typeName();
        EXPECT_EQ(sql("SELECT data FROM korva.clausula_in WHERE chave = 3"), c.data) << c.valor.typeName();
        EXPECT_EQ(sql("SELECT caracter FROM korva.clausula_in WHERE chave = 3"), c.caracter)
            << c.valor.typeName();
    }
}

TEST_F(RotinasTest, InsereClausulaINRefusesOtherTypesBeforeAnyStatement) {
    // The check goes by type, not by value: 5 is taken as an int but refused as uint, ushort,
    // signed char or a 64-bit number. Null is refused with or without a type, although an empty
    // text is accepted and stored as Null.
    const QVariant refused[] = {
        QVariant(),
        QVariant(QMetaType::fromType<int>()),
        QVariant(true),
        QVariant(qlonglong(5)),
        QVariant(qulonglong(5)),
        QVariant(uint(5)),
        QVariant::fromValue(ushort(5)),
        QVariant::fromValue(static_cast<signed char>(5)),
        QVariant(QByteArray("abc")),
        QVariant(QTime(10, 0)),
        QVariant(QStringList{"a"}),
    };
    // One valid row goes in first: a count still at 1 at the end shows that the refused values
    // neither added a row nor removed this one.
    InsereClausulaIN(4, 1);
    for (const QVariant& v : refused) {
        EXPECT_EQ(messageOf([&] { InsereClausulaIN(4, v); }), QStringLiteral("Tipo de dado inválido!"))
            << v.typeName();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM korva.clausula_in"), "1");
}

TEST_F(RotinasTest, LimpaClausulaINDeletesOnlyItsKeyAndOnlyInThisSession) {
    InsereClausulaIN(1, 10);
    InsereClausulaIN(1, 11);
    InsereClausulaIN(2, QStringLiteral("C100"));
    PGconn* other = testDb.newConnection();
    // The other session uses key 1 as well. Its row has to survive the clearing done here, and it
    // must not appear in this session's list either.
    exec(other, "INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 99)");
    LimpaClausulaIN(1);
    // COALESCE keeps numeric rows visible: joining a NULL caracter would make the whole piece
    // NULL, string_agg would skip it, and a left-over row of key 1 would go unnoticed.
    EXPECT_EQ(sql("SELECT string_agg(CAST(chave AS text) || ':' || COALESCE(caracter, ''), ',') "
                  "FROM korva.clausula_in"),
              "2:C100");
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM korva.clausula_in WHERE chave = 1"), "1");
    PQfinish(other);
}

TEST_F(RotinasTest, GravaLogAuditoriaWritesOnlyWhenAllThreeGatesAreOpen) {
    // The installation's settings and the log are the administrator's; other logins than the person's are
    // played by the administrator's connection.
    PGconn* admin = testDb.admin();
    // Roles belong to the whole PostgreSQL server rather than to one database, so korva may exist
    // already or be created by another test at the same moment; both errors are ignored.
    exec(admin,
         "DO $$ BEGIN CREATE ROLE korva; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; "
         "END $$");
    // korva gets the rights of korva_user, whose case below does write a row. Since a failed audit
    // insert is swallowed, a missing right would otherwise look like a closed gate.
    exec(admin, "GRANT korva_user TO korva");
    // The setting opens its gate at 0 and closes it at 1, at Null and without a row; the login
    // korva closes the second gate, and switchOn false the third. A null usuario means the
    // person's own login.
    struct Case {
        const char* config; // SQL setting ativa_log_auditoria
        const char* usuario;
        bool switchOn;
        bool written;
    };
    const Case cases[] = {
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 0", nullptr, true, true},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 0", nullptr, false, false},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 1", nullptr, true, false},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = NULL", nullptr, true, false},
        {"DELETE FROM korva.config_korva", nullptr, true, false},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 0", "korva", true, false},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 0", "korva_user", true, true},
    };
    // Some cases empty the table or set a Null, so it is rebuilt from this copy before each one.
    exec(admin, "CREATE TABLE config_original AS SELECT * FROM korva.config_korva");
    for (const Case& c : cases) {
        exec(admin, "DELETE FROM korva.log_korva");
        exec(admin, "DELETE FROM korva.config_korva");
        exec(admin, "INSERT INTO korva.config_korva SELECT * FROM config_original");
        exec(admin, c.config);
        if (c.usuario) {
            database->dropHandle();
            database->adoptHandle(admin);
            // SET SESSION AUTHORIZATION changes session_user, the login name, which SET ROLE would
            // leave alone. PostgreSQL lets a superuser switch to other users this way, hence the
            // administrator's connection.
            exec(admin, QStringLiteral("SET SESSION AUTHORIZATION %1").arg(c.usuario));
        }
        LogAuditoriaAtivo = c.switchOn;
        // Both limits come from the server's clock, so a different time on the test machine
        // doesn't matter.
        const QDateTime before = BuscaDataServidor();
        GravaLogAuditoria(" Empresa: 1 Período: 01/01/2024 a 31/01/2024", "Insert", "F_ExportacaoEFD");
        const QDateTime after = BuscaDataServidor();
        if (c.usuario) {
            // The administrator's own rights have to be back before the next case deletes and
            // refills the tables.
            exec(admin, "RESET SESSION AUTHORIZATION");
            database->dropHandle();
            database->adoptHandle(conn);
        }
        const QString where = QStringLiteral(" FROM korva.log_korva");
        EXPECT_EQ(sql("SELECT count(*)" + where), c.written ? "1" : "0")
            << c.config << " " << (c.usuario ? c.usuario : "");
        if (c.written) {
            EXPECT_EQ(sql("SELECT usuario || '|' || form || '|' || action || '|' || observacao" + where),
                      QStringLiteral("%1|F_ExportacaoEFD|Insert| Empresa: 1 Período: 01/01/2024 a 31/01/2024")
                          .arg(c.usuario ? QString::fromLatin1(c.usuario) : TestDatabase::person()));
            const QDateTime data =
                QDateTime::fromString(sql("SELECT to_char(data, 'YYYY-MM-DD HH24:MI:SS')" + where),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            EXPECT_TRUE(data >= before && data <= after);
        }
    }
}

TEST_F(RotinasTest, GravaLogAuditoriaReadsItsGatesEvenWithTheSwitchOff) {
    LogAuditoriaAtivo = false;
    exec(testDb.admin(), "ALTER TABLE korva.config_korva RENAME COLUMN ativa_log_auditoria TO outra");
    // The setting is read even when the switch already rules out a row, and an error in that read
    // reaches the caller. A failing insert is treated differently: it is swallowed, as a test
    // further down shows.
    EXPECT_THROW(GravaLogAuditoria("x", "Insert", "F"), db::DbError);
}

TEST_F(RotinasTest, GravaLogAuditoriaCommitsThePendingWorkWithItsRow) {
    LogAuditoriaAtivo = true;
    database->startTransaction();
    exec(conn, "INSERT INTO korva_fis.empresa (codigo_empresa) VALUES (60)");
    GravaLogAuditoria("log", "Insert", "F_ExportacaoEFD");
    // Writing the log ends the caller's transaction, so work that may still have to be rolled back
    // must be settled before the call.
    EXPECT_FALSE(database->inTransaction());
    PGconn* other = testDb.newConnection();
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM korva.log_korva"), "1");
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM korva_fis.empresa WHERE codigo_empresa = 60"), "1");
    PQfinish(other);
}

TEST_F(RotinasTest, AFailingAuditInsertIsIgnoredAndLeavesTheCallersTransactionUsable) {
    LogAuditoriaAtivo = true;
    const QString tooLong(5000, QLatin1Char('x')); // OBSERVACAO holds 4000

    GravaLogAuditoria(tooLong, "Insert", "F");
    EXPECT_EQ(sql("SELECT count(*) FROM korva.log_korva"), "0");

    database->startTransaction();
    exec(conn, "INSERT INTO korva_fis.empresa (codigo_empresa) VALUES (70)");
    EXPECT_NO_THROW(GravaLogAuditoria(tooLong, "Insert", "F"));
    // Nothing was committed, and the transaction goes on.
    EXPECT_TRUE(database->inTransaction());
    // This insert would be refused if the failed audit insert had left the transaction aborted.
    InsereClausulaIN(8, 1);
    // The rollback has to take company 70 with it, which shows that the failed log call committed
    // nothing.
    database->rollback();
    EXPECT_EQ(sql("SELECT count(*) FROM korva_fis.empresa WHERE codigo_empresa = 70"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM korva.log_korva"), "0");
}

TEST_F(RotinasTest, BuscaLogotipoEmpresaGivesTheSessionCompanysLogoOrNone) {
    // Unequal sides reveal a swapped or resized picture, and PNG keeps colours without loss, so
    // the red pixel can be compared exactly.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    PGresult* r = nullptr;
    {
        // PostgreSQL reads a bytea parameter in text form as "\x" followed by hex digits; the
        // PNG's first byte, 0x89, becomes "\x89".
        const QByteArray hex = "\\x" + png.toHex();
        const char* values[] = {hex.constData()};
        r = PQexecParams(conn,
                         "INSERT INTO korva_fis.empresa (codigo_empresa, logotipo) VALUES (901, $1), "
                         "(902, NULL), (903, 'not an image')",
                         1, nullptr, values, nullptr, nullptr, 0);
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }
    EXPECT_TRUE(BuscaLogotipoEmpresa().isNull()); // no session company
    // The grants come first because set_empresa checks them.
    testDb.grantCompanies({901, 902, 903});
    exec(conn, "SELECT pkg_korva.set_empresa(901)");
    const QImage image = BuscaLogotipoEmpresa();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    for (int empresa : {902, 903}) {
        exec(conn, QStringLiteral("SELECT pkg_korva.set_empresa(%1)").arg(empresa));
        // A Null logo and bytes that are not an image both give a null QImage, not an exception.
        EXPECT_TRUE(BuscaLogotipoEmpresa().isNull()) << empresa;
    }
    // A session setting names no company: only the setter, which checks the grant, chooses one.
    exec(conn, "SELECT pkg_korva.set_empresa(901)");
    exec(conn, "SELECT set_config('korva.empresa', '903', false)");
    // Company 903 has no readable logo, so getting an image here proves that 901 is still the
    // session's company.
    EXPECT_FALSE(BuscaLogotipoEmpresa().isNull());
    exec(testDb.admin(), "ALTER TABLE korva_fis.empresa RENAME COLUMN logotipo TO outra");
    // Even the error of a missing column ends in a null image; in BuscaConfiguracao such an error
    // reaches the caller.
    EXPECT_TRUE(BuscaLogotipoEmpresa().isNull());
}

TEST_F(RotinasTest, HabilitaBlocosSQLSwitchesEveryOccurrenceAndKeepsSurvivingValues) {
    exec(conn, "CREATE TABLE teste_empresa (codigo_empresa integer, uf varchar(2))");
    exec(conn,
         "INSERT INTO teste_empresa (codigo_empresa, uf) VALUES (1, 'SP'), (2, 'RJ'), (3, 'SP'), (4, 'MG')");
    const QString original = QStringLiteral("SELECT CODIGO_EMPRESA FROM TESTE_EMPRESA\r\n"
                                            "WHERE CODIGO_EMPRESA >= :minimo\r\n"
                                            "/*UF(I)*/ AND UF = :uf /*UF(F)*/\r\n"
                                            "/*TETO(I)*/\r\n"
                                            "AND CODIGO_EMPRESA <= :teto\r\n"
                                            "/*TETO(F)*/\r\n"
                                            "/*UF(I)*/ AND UF <> 'XX' || :uf /*UF(F)*/\r\n"
                                            "ORDER BY 1");
    db::Query q;
    q.sql().setText(original);
    q.paramByName("minimo").setAsInteger(2);
    q.paramByName("uf").setAsString("SP");
    q.paramByName("teto").setAsInteger(3);
    // Opens the query anew on each call, so that the current text and parameter values are used,
    // and closes it before the text is changed again.
    const auto rows = [&q] {
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        q.close();
        return out.join(',');
    };
    // Of companies 1 to 4 the minimum of 2 drops 1, the ceiling of 3 drops 4, and "SP" drops 2.
    EXPECT_EQ(rows(), "3");

    HabilitaBlocosSQL(q, {"UF"}, false);
    // Switched off, a block is one single comment: the comment ends inside it are gone, (I) and
    // (F) have become (R), and ":uf" is written "::uf", so that it no longer counts as a
    // parameter. Both UF blocks change; TETO stays on.
    EXPECT_EQ(q.sql().text(), QStringLiteral("SELECT CODIGO_EMPRESA FROM TESTE_EMPRESA\r\n"
                                             "WHERE CODIGO_EMPRESA >= :minimo\r\n"
                                             "/*UF(R) AND UF = ::uf UF(R)*/\r\n"
                                             "/*TETO(I)*/\r\n"
                                             "AND CODIGO_EMPRESA <= :teto\r\n"
                                             "/*TETO(F)*/\r\n"
                                             "/*UF(R) AND UF <> 'XX' || ::uf UF(R)*/\r\n"
                                             "ORDER BY 1"));
    EXPECT_EQ(q.params().count(), 2);
    EXPECT_EQ(q.params().find("uf"), nullptr);
    EXPECT_EQ(rows(), "2,3");

    // Already off: unchanged.
    const QString off = q.sql().text();
    HabilitaBlocosSQL(q, {"UF", "NAO_EXISTE"}, false);
    // Switching off twice must not double the colons again, and an unknown block name is ignored.
    EXPECT_EQ(q.sql().text(), off);

    HabilitaBlocosSQL(q, {"TETO"}, false);
    EXPECT_EQ(rows(), "2,3,4");

    HabilitaBlocosSQL(q, {"UF", "TETO"}, true);
    EXPECT_EQ(q.sql().text(), original);
    // Values of the names that stayed throughout survive; a name that went away comes back empty.
    EXPECT_EQ(q.paramByName("minimo").value(), QVariant(2));
    // uf and teto left the statement while their blocks were off, so their values have to be set
    // again before the query is opened.
    EXPECT_TRUE(q.paramByName("uf").isNull());
    q.paramByName("uf").setAsString("SP");
    q.paramByName("teto").setAsInteger(3);
    EXPECT_EQ(rows(), "3");

    // Already on: unchanged.
    HabilitaBlocosSQL(q, {"UF", "TETO"}, true);
    EXPECT_EQ(q.sql().text(), original);
    EXPECT_EQ(q.paramByName("uf").value(), QVariant("SP"));
}

TEST(RotinasTexto, SubstituiTextoAndJuntaLinhas) {
    struct Subst {
        const char* texto;
        const char* antigo;
        const char* novo;
        const char* expected;
    };
    const Subst subst[] = {
        {"a:b:c", ":", "::", "a::b::c"},  {"aaa", "a", "aa", "aaaaaa"}, // replaced text is not scanned again
        {"a::::b", "::", ":", "a::b"},                                  // left to right, without overlap
        {"abc", "", "x", "abc"},                                        // an empty Antigo changes nothing
        {"Abc abc", "abc", "x", "Abc x"},                               // case matters
    };
    for (const Subst& s : subst)
        EXPECT_EQ(SubstituiTexto(s.texto, s.antigo, s.novo), s.expected) << s.texto;

    struct Junta {
        const char* texto;
        const char* expected;
    };
    // CR LF counts as one line break. The lines are trimmed and joined with one blank, so the
    // empty line in the first case leaves two blanks between the words, while breaks at the ends
    // leave none.
    const Junta junta[] = {
        {"primeira\r\n\r\nterceira", "primeira  terceira"},
        {"  um \n\tdois\r tres  \r\n", "um dois tres"},
        {"so uma", "so uma"},
        {"", ""},
        {"\r\n\r\n", ""},
    };
    for (const Junta& j : junta)
        EXPECT_EQ(JuntaLinhas(j.texto), j.expected) << j.texto;
}

TEST(RotinasTexto, EscolheValorConvertsTheConditionOrFails) {
    struct Case {
        QVariant condicao;
        const char* expected;
    };
    // Numbers are true unless zero. Texts are read as true or false in capitals or small letters,
    // or else as a number with a decimal comma: "2,5" is true and "0" is false.
    const Case cases[] = {
        {QVariant(true), "V"},
        {QVariant(false), "F"},
        {QVariant(1), "V"},
        {QVariant(-1), "V"},
        {QVariant(0), "F"},
        {QVariant(0.0), "F"},
        {QVariant(0.5), "V"},
        {QVariant(QStringLiteral("True")), "V"},
        {QVariant(QStringLiteral("FALSE")), "F"},
        {QVariant(QStringLiteral("0")), "F"},
        {QVariant(QStringLiteral("2,5")), "V"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscolheValor(c.condicao, "V", "F").toString(), c.expected)
            << c.condicao.toString().toStdString();
    // Null, a word such as "sim" and a list raise an error instead of counting as false.
    EXPECT_THROW(EscolheValor(QVariant(), 1, 2), std::invalid_argument);
    EXPECT_THROW(EscolheValor(QStringLiteral("sim"), 1, 2), std::invalid_argument);
    EXPECT_THROW(EscolheValor(QVariant(QStringList{"a"}), 1, 2), std::invalid_argument);
}

TEST(RegistroModificado, AnswersByStateOldValuesAndBlobs) {
    db::Dataset ds;
    // With cached updates a posted change stays pending until commitUpdates(), which the blob
    // checks at the end rely on.
    ds.setCachedUpdates(true);
    ds.addField("CODIGO", db::FieldCategory::Float);
    ds.addField("NOME", db::FieldCategory::String, 40);
    ds.addField("LOGO", db::FieldCategory::Blob);

    EXPECT_FALSE(RegistroModificado(nullptr));
    EXPECT_FALSE(RegistroModificado(&ds)); // closed
    ds.open();
    EXPECT_FALSE(RegistroModificado(&ds)); // no row

    ds.insert();
    EXPECT_FALSE(RegistroModificado(&ds)); // new row, nothing filled
    ds.fieldByName("NOME").setAsString("A");
    EXPECT_TRUE(RegistroModificado(&ds));
    ds.fieldByName("CODIGO").setValue(5.0);
    ds.post();
    EXPECT_FALSE(RegistroModificado(&ds)); // browsing

    ds.edit();
    EXPECT_FALSE(RegistroModificado(&ds));
    ds.fieldByName("CODIGO").setValue(5); // the same value as text
    ds.fieldByName("NOME").setAsString("A");
    // The current value is compared with the old one, so 5 equals 5.0, and going from A to B and
    // back to A counts as unchanged.
    EXPECT_FALSE(RegistroModificado(&ds));
    ds.fieldByName("NOME").setAsString("B");
    EXPECT_TRUE(RegistroModificado(&ds));
    ds.fieldByName("NOME").setAsString("A");
    EXPECT_FALSE(RegistroModificado(&ds));
    ds.fieldByName("NOME").clear();
    EXPECT_TRUE(RegistroModificado(&ds));
    ds.cancel();

    // A blob counts once it was written, even when the row is only browsed, until the updates are done.
    ds.edit();
    ds.fieldByName("LOGO").setAsBlob(QByteArray("x"));
    EXPECT_TRUE(RegistroModificado(&ds));
    ds.post();
    EXPECT_TRUE(RegistroModificado(&ds));
    ds.commitUpdates();
    EXPECT_FALSE(RegistroModificado(&ds));
}

TEST(ValidaInscricaoEstadual, RemovesTheDotsAndAsksTheLibraryOnEveryCall) {
    struct Case {
        const char* inscricao;
        const char* uf;
        int expected;
    };
    // The number gives 0 with or without its dots, and 1 once its last digit is changed. "ISENTO"
    // gives 0 even without a state.
    const Case cases[] = {
        {"110.042.490.114", "SP", 0},
        {"110042490114", "SP", 0},
        {"110.042.490.115", "SP", 1},
        {"ISENTO", "SP", 0},
        {"ISENTO", "", 0},
        {"isento", "SP", 1}, // only the upper-case word is exempt
        {"Isento", "SP", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidaInscricaoEstadual(c.inscricao, c.uf), c.expected) << c.inscricao << " " << c.uf;
        // Released after every check.
        EXPECT_EQ(dlopen("libDllInscE32.so", RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}
