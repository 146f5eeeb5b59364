/*
 * Runs the summary queries of the resumo_apuracao namespace against a database filled with known
 * rows, and compares each result with figures worked out by hand. A test first inserts periods,
 * entries or companies, then loads a query text into a db::Query bound to "Data_Base", sets its
 * parameters, opens it and reads the columns by name. The helpers at the top build the INSERT
 * statements and turn both the rows read and the rows expected into the same "NAME=value" texts,
 * so that a mismatch shows which column differs. The expected lists are positional, so their
 * values must stay in the order of the column names beside them.
 */
#include "AssessmentFixture.h"

#include "platform/db/FormatSettings.h"

#include <QMap>

namespace {

using Summaries = AssessmentTest;

// The named columns of the current row as "NAME=value" (numbers with two decimals).
QStringList colunas(db::Query& q, const QStringList& nomes) {
    // A null is written as "null" and not as 0.00, so an expected 0.00 also demands that the query
    // return a real zero.
    QStringList out;
    for (const QString& nome : nomes) {
        const db::Field& f = q.fieldByName(nome);
        out << nome + QLatin1Char('=') +
                   (f.isNull() ? QStringLiteral("null") : QString::number(f.asFloat(), 'f', 2));
    }
    return out;
}

// The value goes in as a number, so 12.5 gives 12.5 with a decimal point. origem and parcial are
// pasted in as raw SQL, because NULL must stand without quotes: a text has to bring its own, as in
// "'M'".
QString item(int periodo, int historico, double v, const char* origem = "NULL",
             const char* parcial = "NULL") {
    return QStringLiteral(
               "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, "
               "origem, id_apuracao_icms_item_parcial) VALUES (%1, %2, %3, %4, %5)")
        .arg(periodo)
        .arg(historico)
        .arg(v)
        .arg(QLatin1String(origem), QLatin1String(parcial));
}

// The two dates are quoted by the template and are given bare, as 2024-06-01, whereas saldo is raw
// SQL so that it can be NULL. Company 1 and tipo 'P' are fixed for each period made here.
QString periodo(int id, const char* inicio, const char* fim, const char* saldo = "NULL") {
    return QStringLiteral(
               "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
               "data_final, saldo_credor_transportar) VALUES (%1, 1, 'P', DATE '%2', DATE '%3', %4)")
        .arg(id)
        .arg(QLatin1String(inicio), QLatin1String(fim), QLatin1String(saldo));
}

// The expected row: each name with its value, as colunas gives them.
QStringList valores(const QStringList& nomes, std::initializer_list<double> v) {
    // Values pair with names by position, so v must not hold more values than nomes has names. A
    // shorter v gives a shorter list, which then differs from the full row.
    QStringList out;
    int i = 0;
    for (double x : v)
        out << nomes[i++] + QLatin1Char('=') + QString::number(x, 'f', 2);
    return out;
}

} // namespace

// Months without invoices, so that every figure comes from the adjustment entries and balances below, worked
// out by hand.
TEST_F(Summaries, IcmsAndIpiSummaryFollowsTheEntriesOfThePeriodAndItsPartialPeriods) {
    // History 9 is added for September's IPI deduction of 100 further down, so it has to exist
    // before that entry.
    sql(QStringLiteral("INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) "
                       "VALUES (9, 'Dedução de IPI', 'E', 0)"));
    // June 2024: previous balances 100 (ICMS, May) and 5 (IPI, May); partial period 911 inside June. The
    // credit to carry is the credit balance alone: the deduction is not added to it.
    sql(periodo(905, "2024-05-01", "2024-05-31", "100"));
    // The IPI balance lives in a table of its own but under the same identifier as the ICMS
    // period, here 905. The IPI entries below name their period by that shared number too.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, "
                       "saldo_credor_transportar) VALUES (905, 1, TIMESTAMP '2024-05-01 00:00:00', 5)"));
    sql(periodo(910, "2024-06-01", "2024-06-30"));
    sql(periodo(911, "2024-06-10", "2024-06-20"));
    // This row is what ties 911 to 910 as its partial period; the two periods are otherwise
    // inserted in the same way.
    sql(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                       "id_apuracao_icms_principal) VALUES (911, 910)"));
    sql(item(910, 1, 100));       // other debit
    sql(item(910, 6, 40, "'M'")); // extra-assessment debit: outside the totals
    sql(item(910, 1, 60, "'F'")); // FEEF debit: neither other debit nor extra
    sql(item(910, 3, 30));        // credit reversal
    sql(item(910, 2, 50));        // other credit
    sql(item(910, 4, 20));        // debit reversal
    sql(item(910, 5, 10, "'M'")); // deduction
    sql(item(910, 5, 7));         // deduction without origin: left out
    sql(item(910, 5, 9, "'U'"));  // FUNDERSUL deduction: left out
    // The identifier is given explicitly, unlike in item, because the next entry has to point at
    // this very row.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, valor) VALUES (9110, 911, 1, 25)")); // the partial's other debit
    sql(item(910, 1, 25, "NULL", "9110")); // the principal's copy of it: counted once
    // IPI history 2 counts as other credit: 30 with May's 5 makes the total credit of 35, all of
    // it carried on, as June has no IPI debit.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) "
                       "VALUES (910, 2, 30)"));
    // September 2024: no previous period; deductions above the balance, which leave nothing to pay and add
    // nothing to the credit to carry (the closing refuses them).
    sql(periodo(920, "2024-09-01", "2024-09-30"));
    // A debit of 200 against a deduction of 500 must end at 0 to pay, not at -300, and the excess
    // of 300 must not turn up as credit to carry. The origin 'M' is what makes the deduction count
    // at all, as June's entries show.
    sql(item(920, 1, 200));
    sql(item(920, 5, 500, "'M'"));
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) "
                       "VALUES (920, 1, 80), (920, 9, 100)"));

    struct Caso {
        int id;
        QDate inicio, fim;
        QStringList esperado;
    };
    // The order of this list fixes the meaning of each position in the expected rows: thirteen
    // ICMS figures first, then eight for IPI. A column added in the middle shifts all the numbers
    // after it.
    const QStringList nomes{QStringLiteral("OUTROS_DEBITOS_ICMS"),
                            QStringLiteral("DEBITOS_EXTRA_APURACAO"),
                            QStringLiteral("ESTORNOS_CREDITO_ICMS"),
                            QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS"),
                            QStringLiteral("OUTROS_CREDITO_ICMS"),
                            QStringLiteral("ESTORNOS_DEBITO_ICMS"),
                            QStringLiteral("SUBTOTAL_ICMS"),
                            QStringLiteral("SALDO_CREDOR_ICMS"),
                            QStringLiteral("TOTAL_CREDITO_IMPOSTO_ICMS"),
                            QStringLiteral("SALDO_DEVEDOR_ICMS"),
                            QStringLiteral("DEDUCAO_ICMS"),
                            QStringLiteral("IMPOSTO_RECOLHER_ICMS"),
                            QStringLiteral("SALDOCR_TRANS_SEGUINTE_ICMS"),
                            QStringLiteral("OUTROS_DEBITOS_IPI"),
                            QStringLiteral("OUTROS_CREDITO_IPI"),
                            QStringLiteral("SALDO_CREDOR_IPI"),
                            QStringLiteral("TOTAL_CREDITO_IMPOSTO_IPI"),
                            QStringLiteral("SALDO_DEVEDOR_IPI"),
                            QStringLiteral("DEDUCAO_IPI"),
                            QStringLiteral("IMPOSTO_RECOLHER_IPI"),
                            QStringLiteral("SALDOCR_TRANS_SEGUINTE_IPI")};
    auto linha = [&](std::initializer_list<double> v) { return valores(nomes, v); };
    // June's ICMS: other debits 100 + 25 = 125, with the reversal of 30 a total debit of 155.
    // Credits 50 + 20 = 70, with the previous 100 a total of 170. Nothing is owed and 170 - 155 =
    // 15 is carried; the deduction of 10 is shown but changes neither. September owes 200, shows
    // the whole deduction of 500 and pays 0; its IPI does the same with 80 and 100.
    const Caso casos[] = {
        {910, QDate(2024, 6, 1), QDate(2024, 6, 30),
         linha({125, 40, 30, 155, 50, 20, 70, 100, 170, 0, 10, 0, 15, 0, 30, 5, 35, 0, 0, 0, 35})},
        {920, QDate(2024, 9, 1), QDate(2024, 9, 30),
         linha({200, 0, 0, 200, 0, 0, 0, 0, 0, 200, 500, 0, 0, 80, 0, 0, 0, 80, 100, 0, 0})},
    };
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(resumo_apuracao::QryResumo));
    for (const Caso& c : casos) {
        // The one query object serves both periods, so it is closed before its parameters change
        // and opened again after.
        q.close();
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(c.inicio);
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(c.fim);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(c.id);
        q.open();
        // Reading fields makes sense on exactly one row, so another count ends the test here.
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(colunas(q, nomes), c.esperado) << "period " << c.id;
        // Confirms that the month has no invoice debit; otherwise the totals worked out from the
        // entries alone would not hold.
        EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO")).asFloat(), 0);
    }
}

// The summary adds up the invoices of all companies with the same CNPJ, so asking for either
// member of a group must give the same sums. A null CNPJ must not join a company to others.
TEST_F(Summaries, InvoiceSumsCoverEveryCompanyOfTheCnpjAndNoneWithoutOne) {
    // Companies 1 and 2 share the demo's CNPJ; 4 has none and no invoices of its own.
    sql(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
                       "VALUES (4, 'Sem CNPJ', NULL, 'SP')"));
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(resumo_apuracao::QryResumo));
    // Rows are kept by company, since the checks after the loop compare companies with each other.
    QMap<int, QStringList> porEmpresa;
    const QStringList nomes{
        QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO"), QStringLiteral("VALOR_IMPOSTO_ICMS_CREDITO"),
        QStringLiteral("VALOR_IMPOSTO_IPI_DEBITO"), QStringLiteral("VALOR_IMPOSTO_IPI_CREDITO")};
    for (int empresa : {1, 2, 4}) {
        q.close();
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2023, 1, 1));
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 31));
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
        // The checks here read the invoice sums alone, so no assessment period is named and 0 is
        // passed.
        q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(0);
        q.open();
        porEmpresa[empresa] = colunas(q, nomes);
    }
    // Equality alone would also hold if both companies summed to nothing; the next check, that the
    // output ICMS is not 0.00, rules that out.
    EXPECT_EQ(porEmpresa[1], porEmpresa[2]);
    EXPECT_NE(porEmpresa[1][0], "VALOR_IMPOSTO_ICMS_DEBITO=0.00") << "the demo's January has output ICMS";
    // The sums must be zeros and not nulls, which colunas would have written as "null".
    EXPECT_EQ(porEmpresa[4],
              QStringList({"VALOR_IMPOSTO_ICMS_DEBITO=0.00", "VALOR_IMPOSTO_ICMS_CREDITO=0.00",
                           "VALOR_IMPOSTO_IPI_DEBITO=0.00", "VALOR_IMPOSTO_IPI_CREDITO=0.00"}));
}

// Company 2 of the demo, with January invoices, loses its CNPJ (blank, not null); company 4 has a blank one
// of another length and no documents. Each is a group of its own in every statement that forms the group.
TEST_F(Summaries, ACompanyWithABlankCnpjIsAGroupOfItsOwn) {
    // Company 2 gets two spaces and company 4 an empty text. A grouping that compared the two as
    // equal once blanks are ignored would give company 4 the invoices of company 2.
    sql(QStringLiteral("UPDATE korva_fis.empresa SET cgc = '  ' WHERE codigo_empresa = 2; "
                       "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
                       "VALUES (4, 'Sem CNPJ', '', 'SP')"));
    // The queries do not spell their parameters alike, so each case carries the company
    // parameter's name and the prefix of its date parameters: "DATA_" leads to DATA_INICIAL,
    // "Data" to DataInicial.
    struct Caso {
        const char* consulta;
        const char* empresa;
        const char* datas;
    };
    const Caso casos[] = {
        {resumo_apuracao::QryResumo, "CODIGO_EMPRESA", "DATA_"},
        {resumo_apuracao::Q_NotaSaidaICMS, "CodigoEmpresa", "Data"},
        {resumo_apuracao::Q_NotaEntradaICMS, "CodigoEmpresa", "Data"},
        {resumo_apuracao::Q_UF_SAIDA, "CODIGO_EMPRESA", "DATA_"},
        {resumo_apuracao::Q_CFOP_ENTRADA, "CODIGO_EMPRESA", "DATA_"},
    };
    for (const Caso& c : casos) {
        QMap<int, double> porEmpresa;
        for (int empresa : {2, 4}) {
            // A fresh query for each run, so that no parameter of the previous statement is left
            // over.
            db::Query q(nullptr, QStringLiteral("Data_Base"));
            q.sql().setText(QString::fromUtf8(c.consulta));
            q.paramByName(QLatin1String(c.empresa)).setAsFloat(empresa);
            // The prefix also decides the case of the ending, so both halves of the parameter name
            // follow one spelling.
            const bool maiusculas = QLatin1String(c.datas) == QLatin1String("DATA_");
            q.paramByName(QLatin1String(c.datas) +
                          (maiusculas ? QStringLiteral("INICIAL") : QStringLiteral("Inicial")))
                .setAsDate(QDate(2023, 1, 1));
            q.paramByName(QLatin1String(c.datas) +
                          (maiusculas ? QStringLiteral("FINAL") : QStringLiteral("Final")))
                .setAsDate(QDate(2023, 1, 31));
            // The grid queries have no period parameter, so it is set just where the statement
            // declares it.
            if (q.params().find(QStringLiteral("ID_APURACAO")))
                q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(0);
            // Both kinds of result are reduced to one number that is zero when nothing was found.
            // The summary has a row even without invoices, so its debit plus credit is taken; the
            // other queries are measured by their row count.
            q.open();
            // The summary's one row by its debit, the grids by their rows.
            porEmpresa[empresa] =
                q.findField(QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO"))
                    ? q.fieldByName(QStringLiteral("VALOR_IMPOSTO_ICMS_DEBITO")).asFloat() +
                          q.fieldByName(QStringLiteral("VALOR_IMPOSTO_ICMS_CREDITO")).asFloat()
                    : q.recordCount();
        }
        // Company 2 must still find its own January invoices. Without this, a query that returned
        // nothing for a blank CNPJ would pass the check on company 4.
        EXPECT_GT(porEmpresa[2], 0) << c.consulta;
        EXPECT_EQ(porEmpresa[4], 0) << c.consulta;
    }
    // Asks the database function for the group directly: company 4 must be its only member,
    // although company 2 is blank as well.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(CAST(g AS text), ',') FROM korva_fis.empresas_grupo(4) g")),
        "4");
}

TEST_F(Summaries, StateSummariesOfStDifalAndFcp) {
    // RJ has null in its last two amounts, which must count as zero, and SC has zeros there.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, "
        "valor_saida, valor_entrada, saldo_credor_periodo_anterior, valor_devolucao_icms_st) VALUES "
        "(801, 1, 'PR', 300, 100, 50, 10), (802, 1, 'RJ', 0, 40, NULL, NULL), (803, 1, 'SC', 50, 0, 0, 0)"));
    // SC: a deduction of 80 against a balance of 50 leaves nothing to pay, never a negative amount.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                       "id_historico_icms, valor) VALUES (801, 1, 1, 20), (801, 1, 3, 5), (801, 1, 4, 7), "
                       "(801, 1, 2, 8), (801, 1, 5, 30), (803, 1, 5, 80)"));
    // The stored saldo_devedor and imposto_recolher are chosen to disagree with the right answer
    // where it matters: MG stores 0 and -12, while the query has to give nothing to pay and 18 to
    // carry. A query that merely read the stored columns would fail.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, "
        "valor_saida_difal, valor_saida_fcp, valor_entrada_difal, valor_entrada_fcp, saldo_devedor, "
        "imposto_recolher) VALUES (811, 1, 'MG', 'D', 4, 1, 17, 2, 0, -12), "
        "(812, 1, 'MG', 'F', 10, 2, 4, 9, 3, 3), (813, 1, 'PR', 'D', 40, 0, 0, 0, 40, 0)"));
    // The balances come from the row's amounts and entries, not from what a run stored: MG's credit of 18
    // is carried whole, and PR's deduction that covers its balance of 40 leaves that balance shown.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
        "VALUES (811, 2, 6), (813, 5, 40)"));
    struct Caso {
        const char* consulta;
        QStringList nomes;
        QList<QStringList> linhas;
    };
    // IMPOSTO_RECOLHER and IMPOSTO_RECOLHER_ICMS are different figures: the first is debit less
    // credit and may be negative, the second takes the deductions off and stops at zero.
    const QStringList st{QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS"),
                         QStringLiteral("TOTAL_CREDITO_IMPOSTO_ICMS"),
                         QStringLiteral("SUBTOTAL_ICMS"),
                         QStringLiteral("IMPOSTO_RECOLHER"),
                         QStringLiteral("IMPOSTO_RECOLHER_ICMS"),
                         QStringLiteral("SALDO_DEVEDOR_ICMS"),
                         QStringLiteral("SALDOCR_TRANS_SEGUINTE_ICMS")};
    const QStringList difal{
        QStringLiteral("VALOR_IMPOSTO_DIFAL_DEBITO"),  QStringLiteral("VALOR_IMPOSTO_DIFAL_CREDITO"),
        QStringLiteral("OUTROS_CREDITO_DIFAL"),        QStringLiteral("TOTAL_CREDITO_IMPOSTO_DIFAL"),
        QStringLiteral("IMPOSTO_RECOLHER_DIFAL"),      QStringLiteral("SALDO_DEVEDOR_DIFAL"),
        QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL")};
    // PR in ST: debit 300 + 20 + 5 = 325, credit 100 + 10 + 8 + 7 = 125 and, with the previous 50,
    // 175. That leaves 150, and 120 after the deduction of 30. RJ has only its credit of 40, hence
    // -40 and 40 carried. For DIFAL, MG has 4 + 1 = 5 against 17 + 6 = 23. The FCP row has 10 + 2
    // = 12 against 9, so 3 is due: its credit comes from the FCP entry amount, that of DIFAL from
    // the DIFAL one.
    const Caso casos[] = {
        {resumo_apuracao::Q_ResumoIcmsST,
         st,
         {valores(st, {325, 175, 125, 150, 120, 150, 0}), valores(st, {0, 40, 40, -40, 0, 0, 40}),
          valores(st, {50, 0, 0, 50, 0, 50, 0})}},
        {resumo_apuracao::Q_ResumoDIFAL,
         difal,
         {valores(difal, {5, 17, 6, 23, 0, 0, 18}), valores(difal, {40, 0, 0, 0, 0, 40, 0})}},
        {resumo_apuracao::Q_ResumoFCP, difal, {valores(difal, {12, 9, 0, 9, 3, 3, 0})}},
    };
    for (const Caso& c : casos) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(c.consulta));
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(1);
        q.open();
        // The rows are compared as an ordered list, so the states must also come in the expected
        // order, PR before RJ before SC.
        QList<QStringList> linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << colunas(q, c.nomes);
        EXPECT_EQ(linhas, c.linhas) << c.consulta;
    }
}

// Two fund queries are checked for what they give when data is lacking: one finds no payment
// parameters for the company, the other finds no entry and must still return a row with its due
// date.
TEST_F(Summaries, FundSummariesFallBackOnTheDefaultPaymentDataAndAlwaysGiveTheFundeinfraDueDate) {
    // A FUNDERSUL entry of period 1 (company 1, no FUNDERSUL parameters) and one of a history kept out of
    // the EFD.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, efd_gia) "
        "VALUES (77, 'Fora da EFD', 'D', 0, 0)"));
    // Both entries have the origin 'U', so what separates them is the history: 77 has efd_gia 0
    // and its 99 must stay out. The query then gives 12.5 and not 111.5.
    sql(item(1, 1, 12.5, "'U'"));
    sql(item(1, 77, 99, "'U'"));
    struct Caso {
        const char* consulta;
        QStringList parametros;
        QStringList colunas;
        QList<QStringList> linhas;
    };
    // The second query is expected to give one row with an empty amount and the due date
    // 10/02/2023, for the period of January 2023. Returning no row at all would fail.
    const Caso casos[] = {
        {resumo_apuracao::Q_ResumoFundersul,
         {QStringLiteral("id_apuracao_icms")},
         {QStringLiteral("VALOR"), QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"),
          QStringLiteral("CODIGO_RECEITA_EFD")},
         {{QStringLiteral("12,5"), QStringLiteral("90"), QStringLiteral("910")}}},
        {resumo_apuracao::Q_ResumoFundeinfra,
         {QStringLiteral("id_apuracao_icms"), QStringLiteral("codigo_empresa")},
         {QStringLiteral("VALOR"), QStringLiteral("DATA_VENCIMENTO")},
         {{QString(), QStringLiteral("10/02/2023")}}},
    };
    for (const Caso& c : casos) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(c.consulta));
        // Period and company are both number 1 here, so one value serves all the identifiers.
        for (const QString& p : c.parametros)
            q.paramByName(p).setAsFloat(1);
        // Only a statement that declares data_inicial gets the two dates; data_final is taken to
        // come with it.
        if (q.params().find(QStringLiteral("data_inicial"))) {
            q.paramByName(QStringLiteral("data_inicial")).setAsDate(QDate(2023, 1, 1));
            q.paramByName(QStringLiteral("data_final")).setAsDate(QDate(2023, 1, 31));
        }
        q.open();
        QList<QStringList> linhas;
        for (q.first(); !q.eof(); q.next()) {
            QStringList linha;
            for (const QString& coluna : c.colunas) {
                // The values are compared as displayed text, with a decimal comma and day first,
                // so the amount is expected as 12,5. A null amount has to come out as an empty
                // text.
                linha << db::valueToText(q.fieldByName(coluna).value());
            }
            linhas << linha;
        }
        EXPECT_EQ(linhas, c.linhas) << c.consulta;
    }
}
