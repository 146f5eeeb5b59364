/*
 * Checks the ERP's server routines as the application reaches them: statements go through
 * db::Database and db::Query over a connection adopted from TestDatabase, and a refused statement
 * comes back as a db::DbError. The tests cover the wording of error messages, the company and
 * rights of a session, the role guarded by a password and the list of accounting inconsistencies.
 * Where state must belong to one session, a second connection is opened and asked with plain
 * libpq, outside the data layer.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace {

class ErpRoutines : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the Database goes before the TestDatabase whose
    // connection it adopted.
    TestDatabase testDb;
    std::unique_ptr<db::Database> database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    void SetUp() override { database->adoptHandle(testDb.conn()); }

    QVariant scalar(const QString& sql, const QVariant& p1 = QVariant()) {
        db::Query q;
        q.sql().setText(sql);
        // p1 is bound only when the statement has a parameter, so plain statements need no second
        // argument. A result without rows gives an invalid QVariant, which reads as null and as 0.
        if (q.params().count() > 0)
            q.params()[0].setValue(p1);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // The error a statement raises, as the data layer reports it.
    db::DbError errorOf(const QString& sql) {
        try {
            database->run(sql);
        } catch (const db::DbError& e) {
            return e;
        }
        // A statement that succeeds fails the test here; the empty error lets the caller's
        // remaining checks run.
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return db::DbError(QString());
    }
    QString userText(const QString& raw) {
        return scalar(QStringLiteral("SELECT pkg_erro.mensagem_erro(:1) AS mensagem"), raw).toString();
    }
};

} // namespace

TEST_F(ErpRoutines, ErrorMessagesBecomePortugueseUserTextsByTheirCode) {
    database->run(QStringLiteral("CREATE TABLE pai (id integer PRIMARY KEY, nome varchar(5) NOT NULL, "
                                 "qtd integer CONSTRAINT qtd_positiva CHECK (qtd > 0))"));
    database->run(QStringLiteral("CREATE TABLE filho (id integer CONSTRAINT filho_pai_fk REFERENCES pai)"));
    database->run(QStringLiteral("INSERT INTO pai VALUES (1, 'a', 1)"));
    // This child row is what makes DELETE FROM pai break the foreign key in the second case.
    database->run(QStringLiteral("INSERT INTO filho VALUES (1)"));
    // Code 23503 comes twice with different texts, once for a parent still in use and once for a
    // missing parent, so the code alone does not decide the wording.
    const struct {
        const char* sql;
        const char* state;
        const char* text;
    } cases[] = {
        {"INSERT INTO pai VALUES (1, 'b', 1)", "23505",
         "Registro já cadastrado: a chave informada já existe (pai_pkey). Verifique!"},
        {"DELETE FROM pai", "23503",
         "O registro não pode ser excluído ou alterado: existem registros dependentes dele (filho_pai_fk)."},
        {"INSERT INTO filho VALUES (9)", "23503",
         "O registro relacionado informado não existe (filho_pai_fk). Verifique!"},
        {"INSERT INTO pai VALUES (2, NULL, 1)", "23502", "Campo obrigatório não informado: nome."},
        {"INSERT INTO pai VALUES (2, 'b', 0)", "23514",
         "Valor não permitido pela regra qtd_positiva. Verifique!"},
        {"INSERT INTO pai VALUES (2, 'longo demais', 1)", "22001",
         "O valor informado é maior que o tamanho do campo. Verifique!"},
        {"SELECT 1/0", "22012", "Divisão por zero."},
        {"DO $$ BEGIN RAISE EXCEPTION 'Operação não permitida! Período fechado.'; END $$", "P0001",
         "Operação não permitida! Período fechado."},
        {"SELECT * FROM nao_existe", "42P01", "Tabela ou visão inexistente: nao_existe."},
    };
    for (const auto& c : cases) {
        const db::DbError e = errorOf(QString::fromUtf8(c.sql));
        EXPECT_EQ(e.sqlState(), c.state) << c.sql;
        // mensagem_erro receives only this text, so the code has to stand in it right after the
        // severity, as in "ERROR:  23505: ".
        EXPECT_TRUE(e.serverText().startsWith(QStringLiteral("ERROR:  ") + c.state + ": "))
            << e.serverText().toStdString();
        EXPECT_EQ(userText(e.serverText()), QString::fromUtf8(c.text)) << c.sql;
    }
    // The module's own messages carry no code and are shown as they are.
    EXPECT_EQ(userText(QStringLiteral("Tipo de dado inválido!")), "Tipo de dado inválido!");
}

TEST_F(ErpRoutines, SessionCompanyAndRightsLiveInTheSession) {
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pkg_korva.get_empresa()")).isNull());
    database->run(QStringLiteral("SELECT pkg_korva.set_empresa(2)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pkg_korva.get_empresa()")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(pkg_korva.get_no_insert(), 0)")).toInt(), 0);
    // The three arguments are insert, update and delete; the null one reads as 0 through the
    // COALESCE below.
    database->run(QStringLiteral("SELECT pkg_korva.set_direitos(1, 0, NULL)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(pkg_korva.get_no_insert(), 0)")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(pkg_korva.get_no_delete(), 0)")).toInt(), 0);
    PGconn* other = testDb.newConnection();
    // The server evaluates IS NULL because PQgetvalue returns an empty string for a null, which
    // would look like an empty value.
    PGresult* r = PQexec(other, "SELECT pkg_korva.get_empresa() IS NULL");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "t") << "another session has a company of its own";
    PQclear(r);
    PQfinish(other);
}

TEST_F(ErpRoutines, TheErpRoleNeedsItsPassword) {
    // The table holds the SHA-256 of the password in hexadecimal, and the admin connection writes
    // it, not the login under test.
    pgExec(testDb.admin(), "INSERT INTO korva.papel_senha VALUES ('korva_user', "
                           "encode(sha256(convert_to('segredo', 'UTF8')), 'hex'))");
    db::Query q;
    q.sql().setText(QStringLiteral("SELECT korva.habilita_papel_korva_user(:senha)"));
    q.paramByName(QStringLiteral("senha")).setAsString(QStringLiteral("errada"));
    EXPECT_THROW(q.open(), db::DbError);
    // The same query is used again after its failure, so a wrong password must not spoil a later
    // correct one.
    q.paramByName(QStringLiteral("senha")).setAsString(QStringLiteral("segredo"));
    q.open();
    // Switching the role changes current_user only; session_user still names the person who logged
    // in.
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_user")).toString(), "korva_user");
    EXPECT_EQ(scalar(QStringLiteral("SELECT session_user")).toString(), TestDatabase::person());
    // The role reaches the ERP's tables.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM korva.config_korva")).toInt(), 1);
}

TEST_F(ErpRoutines, AccountingInconsistenciesAreRecordedAndClearedPerSession) {
    database->run(QStringLiteral("INSERT INTO korva_fis.inconsistencia_contabil_pendente VALUES "
                                 "(1, DATE '2026-01-05', 'K1', 'NF', '123', 'Conta não encontrada')"));
    database->run(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao")).toInt(),
              1);
    PGconn* other = testDb.newConnection();
    PGresult* r = PQexec(other, "SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "0");
    PQclear(r);
    PQfinish(other);
    database->run(QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()"));
    database->run(QStringLiteral("DELETE FROM korva_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao")).toInt(),
              0);
    // Looked at only after both routines have run, so this shows that no pending row is left over,
    // not which step removed it.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM korva_fis.inconsistencia_contabil_pendente")).toInt(), 0);
}
