// A closed period on the server: every row that feeds its files (entries, ST and DIFAL rows and entries,
// reimbursements, documents with their items, additional information) is refused to a session whose screen
// was read before the closing, with the period row's own message; the reopening lets them through again.

#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

// The server's one-line message of a failing statement; empty when it succeeds.
QString recusa(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    // The statements sent here return no rows when they run, which libpq reports as
    // PGRES_COMMAND_OK; PGRES_TUPLES_OK lets a query count as a success too.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    // The field points into r, so its text must be copied into a QString before PQclear frees it.
    // The primary message carries no severity or detail, which lets callers compare it for
    // equality.
    const QString texto = ok ? QString() : QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    return texto;
}

// One row in each table, hanging on the demo company's January (period 1) while it is open.
constexpr const char* Linhas = R"SQL(
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor)
SELECT 990001, 1, min(id_historico_icms), 1 FROM korva_fis.historico_icms;
INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida) VALUES (990001, 1, 'AC', 1);
INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms,
                                             id_historico_icms, valor)
SELECT 990001, 990001, 1, min(id_historico_icms), 1 FROM korva_fis.historico_icms;
INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal)
VALUES (990001, 1, 'AC', 'D', 1);
INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal_item, id_apuracao_difal, id_historico_icms, valor)
SELECT 990001, 990001, min(id_historico_icms), 1 FROM korva_fis.historico_icms;
INSERT INTO korva_fis.ressarcimento (id_ressarcimento, id_apuracao_icms_item, valor) VALUES (990001, 990001, 1);
INSERT INTO korva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, tipo, serie)
VALUES (990001, 990001, 'E', '1');
INSERT INTO korva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, valor_ajuste) VALUES (990001, 990001, 1);
INSERT INTO korva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, descricao)
VALUES (990001, 990001, 'antes');
)SQL";

TEST(ClosedPeriod, EveryRowThatFeedsItsFilesIsRefusedToAStaleSessionUntilItIsReopened) {
    TestDatabase testDb;
    PGconn* tela = testDb.conn();
    PGconn* outro = testDb.newConnection();
    // These inserts must come before the closing below, which would have them refused. Inside the
    // script parents precede children, since later rows refer to the 990001 of earlier ones.
    pgExec(tela, Linhas);
    // The closing goes through the second connection, so tela never issues it and has to meet it
    // through the server alone.
    pgExec(outro, "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-05 10:00:00', "
                  "usuario_fechamento = 'OUTRO' WHERE id_apuracao_icms = 1");
    // Each entry gives a table, its key column and a SET clause that really alters the row, such
    // as valor from 1 to 2 or serie from '1' to '2'. A clause that left the row equal would make
    // the before and after comparison blind to an update that got through.
    const struct {
        const char* tabela;
        const char* chave;
        const char* altera;
    } tabelas[] = {
        {"apuracao_icms_item", "id_apuracao_icms_item", "valor = valor + 1"},
        {"apuracao_icms_st", "id_apuracao_icms_st", "valor_saida = valor_saida + 1"},
        {"apuracao_icms_st_item", "id_apuracao_icms_st_item", "valor = valor + 1"},
        {"apuracao_difal", "id_apuracao_difal", "valor_saida_difal = valor_saida_difal + 1"},
        {"apuracao_difal_item", "id_apuracao_difal_item", "valor = valor + 1"},
        {"ressarcimento", "id_ressarcimento", "valor = valor + 1"},
        {"historico_icms_doc", "id_historico_icms_doc", "serie = '2'"},
        {"historico_icms_doc_itens", "id_doc_item", "valor_ajuste = valor_ajuste + 1"},
        {"historico_icms_inf_adicionais", "id_hist_icms_adicionais", "descricao = 'depois'"},
    };
    const QString fechado = QStringLiteral("Operação não permitida! O período de apuração está fechado.");
    // Reads row 990001 whole as JSON, so a change in any column shows up, not just in the one that
    // altera touches.
    const auto estado = [&](const char* tabela, const char* chave) {
        return pgScalar(tela, QStringLiteral("SELECT to_jsonb(t) FROM korva_fis.%1 t WHERE %2 = 990001")
                                  .arg(QLatin1String(tabela), QLatin1String(chave))
                                  .toUtf8()
                                  .constData());
    };
    for (const auto& t : tabelas) {
        SCOPED_TRACE(t.tabela);
        const QString tabela = QStringLiteral("korva_fis.") + QLatin1String(t.tabela);
        const QString chave = QLatin1String(t.chave);
        // Taken before the three attempts. The first one builds its row by overwriting the key in
        // this row's JSON with 990002 and turning the result back into a record, so no table needs
        // its columns listed.
        const QString antes = estado(t.tabela, t.chave);
        // A copy of the row under a new key, a change and a delete.
        EXPECT_EQ(recusa(tela, QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, "
                                              "(SELECT to_jsonb(x) || jsonb_build_object('%2', 990002) FROM %1 x "
                                              "WHERE %2 = 990001))")
                                   .arg(tabela, chave)),
                  fechado);
        EXPECT_EQ(recusa(tela, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 990001")
                                   .arg(tabela, QLatin1String(t.altera), chave)),
                  fechado);
        EXPECT_EQ(recusa(tela, QStringLiteral("DELETE FROM %1 WHERE %2 = 990001").arg(tabela, chave)), fechado);
        // This covers the update and the delete. The copy would sit under 990002, which estado
        // does not read, so only the message check above speaks for the insert.
        EXPECT_EQ(estado(t.tabela, t.chave), antes);
    }

    // The reopening is the way back.
    pgExec(outro, "UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL, usuario_fechamento = NULL "
                  "WHERE id_apuracao_icms = 1");
    // Repeats the update refused earlier, so only the period's state differs. An UPDATE that
    // matches no row also yields an empty text, so this loop relies on the 990001 rows having
    // survived the first one.
    for (const auto& t : tabelas) {
        SCOPED_TRACE(t.tabela);
        EXPECT_EQ(recusa(tela, QStringLiteral("UPDATE korva_fis.%1 SET %2 WHERE %3 = 990001")
                                   .arg(QLatin1String(t.tabela), QLatin1String(t.altera), QLatin1String(t.chave))),
                  QString());
    }
    // The test closes this connection itself. The checks are EXPECT and not ASSERT, so a failed
    // comparison still reaches this line.
    PQfinish(outro);
}

} // namespace
