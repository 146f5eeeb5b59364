// The declarations' SQL: the field formats against what their masks give, the own-state rule, and the
// shared ERP objects.

#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The value of an expression, "<null>" for null, or "erro: " + the server's message.
QString avalia(PGconn* c, const QString& expressao) {
    PGresult* r = PQexec(c, ("SELECT " + expressao).toUtf8().constData());
    QString v;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        v = QStringLiteral("erro: ") + QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    else
        v = PQgetisnull(r, 0, 0) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

TEST(Formatos, GiveWhatTheMasksAreDocumentedToGive) {
    TestDatabase db;
    struct Caso {
        const char* expressao;
        const char* esperado;
    } const casos[] = {
        // A(n): blank-padded and cut; a line break inside is a blank; null is all blanks.
        {"'[' || korva.fmt_a('Korva', 8) || ']'", "[Korva   ]"},
        {"korva.fmt_a('Korva Demonstração', 5)", "Korva"},
        {"'[' || korva.fmt_a(E'Rua\\r\\nA\\tB', 10) || ']'", "[Rua  A B  ]"},
        {"'[' || korva.fmt_a(NULL, 3) || ']'", "[   ]"},
        // N(n) of a code: its digits, zero-filled on the left, a longer one keeps its first digits.
        {"korva.fmt_n('110.042.490-114', 12)", "110042490114"},
        {"korva.fmt_n('28.337.064-5', 12)", "000283370645"},
        {"korva.fmt_n('1234567890123', 12)", "123456789012"},
        {"korva.fmt_n(CAST(NULL AS text), 4)", "0000"},
        {"korva.fmt_n('ISENTO', 4)", "0000"},
        // N(n) of a number: truncated, zero-filled; a negative one is one character longer; too large fails.
        {"korva.fmt_n(CAST(42.9 AS numeric), 4)", "0042"},
        {"korva.fmt_n(CAST(-5 AS numeric), 4)", "-0005"},
        {"korva.fmt_n(CAST(NULL AS numeric), 3)", "000"},
        {"korva.fmt_n(CAST(12345 AS numeric), 4)", "erro: O valor 12345 não cabe em um campo de 4 posições."},
        // 'FM0…V…': implied decimals, rounded unless truncated.
        {"korva.fmt_implicito(1234.565, 10, 2)", "000000123457"},
        {"korva.fmt_implicito(1234.565, 10, 2, true)", "000000123456"},
        {"korva.fmt_implicito(17, 2, 2)", "1700"},
        {"korva.fmt_implicito(7, 2, 2)", "0700"},
        {"korva.fmt_implicito(3.1416, 8, 3)", "00000003142"},
        {"korva.fmt_implicito(-1.5, 2, 2)", "-0150"},
        {"korva.fmt_implicito(0, 10, 2)", "000000000000"},
        {"korva.fmt_implicito(NULL, 10, 2)", "<null>"},
        {"korva.fmt_implicito(99.995, 2, 2)", "erro: O valor 99.995 não cabe em um campo de 4 posições."},
        // '9999999999D99' with the decimal character removed and blanks turned into "0" (Sintegra amounts).
        {"korva.fmt_mascara_d(12.5)", "0000000001250"},
        {"korva.fmt_mascara_d(1234567.891)", "0000123456789"},
        {"korva.fmt_mascara_d(-12.5)", "00000000-1250"},
        {"korva.fmt_mascara_d(-0.5)", "0000000000-50"},
        {"korva.fmt_mascara_d(0)", "0000000000000"},
        {"korva.fmt_mascara_d(0.005)", "0000000000001"},
        {"korva.fmt_mascara_d(9999999999.99)", "0999999999999"},
        {"korva.fmt_mascara_d(9999999999.995)", "erro: O valor 9999999999.995 não cabe em um campo de 12 posições."},
        {"korva.fmt_mascara_d(NULL)", "<null>"},
        {"korva.fmt_mascara_d(1234.5, 11, 2)", "00000000123450"},
        // 'FM9999999999999990.00': at least "0.00", point or comma, rounded or truncated.
        {"korva.fmt_decimal(1234.567)", "1234.57"},
        {"korva.fmt_decimal(1234.567, 2, ',', true)", "1234,56"},
        {"korva.fmt_decimal(0.004)", "0.00"},
        {"korva.fmt_decimal(-0.5)", "-0.50"},
        {"korva.fmt_decimal(-1234.5, 2, ',')", "-1234,50"},
        {"korva.fmt_decimal(NULL)", "<null>"},
        // The CFOP text.
        {"korva.fmt_cfop('5101')", "5101"},
        {"korva.fmt_cfop('5102.1')", "5102.1"},
        {"korva.fmt_cfop('5102.0')", "5102"},
        {"korva.fmt_cfop(CAST(6101.25 AS numeric))", "6101.2"},
        {"korva.fmt_cfop('51X2')", "<null>"},
        {"korva.fmt_cfop(CAST(NULL AS text))", "<null>"},
        // Text helpers.
        {"korva.so_caracter('12.345.678-9 SSP/MS')", "..- SSP/MS"},
        {"korva.so_caracter('123')", ""},
        {"korva.retira_espacos_enter(E' 28 3.370\\r\\n645 ')", "283.370645"},
        {"korva.linha_unica(E'a\\tb\\rc\\nd')", "a b c d"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(avalia(db.conn(), QString::fromUtf8(c.expressao)), QString::fromUtf8(c.esperado)) << c.expressao;
}

TEST(Formatos, OwnStateIsTheDeclaringCompanysState) {
    TestDatabase db;
    PGconn* c = db.conn();
    pgExec(c, "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES "
              "(9001, 'Empresa de Mato Grosso do Sul', 'MS'), (9002, 'Empresa da Bahia', 'BA'), "
              "(9003, 'Empresa sem UF', NULL)");
    struct Caso {
        const char* uf;
        int empresa;
        const char* esperado;
    } const casos[] = {
        {"MS", 9001, "DE"},   {"ms ", 9001, "DE"},   {"BA", 9001, "NE"},     {"MS", 9002, "CO"},
        {"BA", 9002, "DE"},   {"EX", 9002, "EX"},    {"SP", 9003, "SE"},     {"XX", 9001, "<null>"},
        {"SP", 9999, "SE"}, // a company that does not exist has no own state
    };
    for (const Caso& k : casos)
        EXPECT_EQ(avalia(c, QStringLiteral("korva.codigo_regiao_uf('%1', %2)").arg(QLatin1String(k.uf)).arg(k.empresa)),
                  QString::fromLatin1(k.esperado))
            << k.uf << " " << k.empresa;
}

TEST(ObjetosDeclaracoes, StatesCarryTheGiaCodesTheDeclarationsFix) {
    TestDatabase db;
    PGconn* c = db.conn();
    EXPECT_EQ(pgScalar(c, "SELECT count(*) || '/' || count(DISTINCT codigo_uf_gia) FROM korva_mat.estado"), "28/27");
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(uf || '=' || lpad(CAST(codigo_uf_gia AS text), 2, '0'), ',' ORDER BY uf) "
                          "FROM korva_mat.estado WHERE uf IN ('AC', 'AP', 'AM', 'RO', 'RR', 'SP', 'MS', 'MT', 'SC', "
                          "'BA', 'PA')"),
              "AC=01,AM=04,AP=03,BA=05,MS=28,MT=13,PA=15,RO=23,RR=24,SC=25,SP=26");
    // A branch row keeps one number for its code and its identifier, and no company is its own branch.
    pgExec(c, "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (9101, 'Matriz', 'PA'), "
              "(9102, 'Filial', 'PA')");
    PGresult* r = PQexec(c, "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, codigo_filial, "
                            "id_filial) VALUES (9101, 9102, 1, 2)");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    r = PQexec(c, "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, codigo_filial, id_filial) "
                  "VALUES (9101, 9101, 1, 1)");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    pgExec(c, "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, codigo_filial, id_filial) "
              "VALUES (9101, 9102, 1, 1)");
}

} // namespace
