// The CIAP assets a period declares, and the chart-of-accounts helpers of record 0500.
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Six hand-made assets each meet or miss one condition, so a wrong list names the condition that
// failed. Company 1's list also takes the asset of company 2, while company 21 gets its own asset
// alone. A write-off inside the period (2023-01-20) keeps the asset in; one on the day before it
// starts (2022-12-31) takes it out.
TEST(CiapEFD, APeriodDeclaresTheGroupsAssetsWithAnInstalmentInItUnlessWrittenOffBefore) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    pgExec(c, "INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, data_baixa) VALUES "
              "(9001, 1, 'ATIVO', 'em uso', NULL), "
              "(9002, 2, 'BAIXA-NO-MES', 'outra empresa do grupo, baixada no mês', DATE '2023-01-20'), "
              "(9003, 1, 'BAIXA-ANTES', 'baixada antes do período', DATE '2022-12-31'), "
              "(9004, 1, 'BAIXA-DEPOIS', 'baixada depois do período', DATE '2023-03-10'), "
              "(9005, 1, 'SO-FEVEREIRO', 'parcela só em fevereiro', NULL), "
              "(9006, 21, 'OUTRO-CNPJ', 'empresa de outro CNPJ', NULL)");
    // The instalments fall on the period's last day, so the end date has to count as inside; the
    // one of 9005 falls a day later and must drop the asset.
    pgExec(c, "INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo) "
              "SELECT id_bem, 1, 10, CASE id_bem WHEN 9005 THEN DATE '2023-02-01' ELSE DATE '2023-01-31' END, 1 "
              "FROM korva_fis.bem WHERE id_bem BETWEEN 9001 AND 9006");
    // Ids above 9000 keep assets the database may already hold out of the comparison, and the
    // ordering fixes the joined text.
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(codigo_bem, ',' ORDER BY id_bem) FROM "
                          "korva_fis.efd_bens_ciap(1, DATE '2023-01-01', DATE '2023-01-31') WHERE id_bem > 9000"),
              "ATIVO,BAIXA-NO-MES,BAIXA-DEPOIS");
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(codigo_bem, ',' ORDER BY id_bem) FROM "
                          "korva_fis.efd_bens_ciap(21, DATE '2023-01-01', DATE '2023-01-31') WHERE id_bem > 9000"),
              "OUTRO-CNPJ");
}

TEST(CiapEFD, AnAccountsLevelCountsItsSegmentsAndItHasChildrenWhenAnotherExtendsIt) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    pgExec(c, "INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, conta, classificacao, descricao, "
              "codigo_empresa) VALUES (9001, '1.2', '1.2', 'Ativo não circulante', 1), "
              "(9002, '1.2.03', '1.2.03', 'Imobilizado', 1), (9003, '1.2.03.001', '1.2.03.001', 'Máquinas', 1), "
              "(9004, '1.20', '1.20', 'Outro grupo', 1), (9005, '9', NULL, 'Sem classificação', 1)");
    struct Caso {
        const char* conta;
        const char* nivel;
        const char* filhos;
    } const casos[] = {
        {"9001", "2", "1"}, {"9002", "3", "1"}, {"9003", "4", "0"}, {"9004", "2", "0"}, {"9005", "0", "0"},
    };
    // One text carries both results: 9002 gives 3/1. concat turns a NULL into nothing, so the
    // account without classification passes only if its level is a real 0.
    for (const Caso& k : casos)
        EXPECT_EQ(pgScalar(c, QStringLiteral("SELECT concat(pkg_conta_contabil.nivel(classificacao), '/', "
                                             "pkg_conta_contabil.possui_filhos(codigo_conta_contabil)) FROM "
                                             "korva_fis.conta_contabil WHERE codigo_conta_contabil = %1")
                                  .arg(QLatin1String(k.conta))
                                  .toUtf8()
                                  .constData()),
                  QStringLiteral("%1/%2").arg(QLatin1String(k.nivel), QLatin1String(k.filhos)))
            << k.conta;
}

} // namespace
