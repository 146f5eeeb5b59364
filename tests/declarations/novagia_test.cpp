// The Nova GIA record file on the demo database: its structure, the counts and totals of its records, the
// merged child records, and the runs that must leave no file.

#include "declarations/U_ExportacaoNovaGIA.h"
#include "platform/db/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/LeArquivo.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/declarations/DeclaracaoTeste.h"
#include "tests/declarations/EntregaPelaAba.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QMultiMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

// The position in this list is the rank that the order rule below compares. Parents and their
// details are adjacent, so "14" is 3, "18" is 4 and the reimbursement records "25" to "28" are 6
// to 9. Inserting or moving a type shifts those ranks, and the numbers written into the rule's
// return cases must then change with it.
const QStringList OrdemRegistros = {"01", "05", "10", "14", "18", "20", "25", "26", "27", "28", "30", "31"};

// Every record its width (CR 25 to CR 28 variable), the records in the layout's order, CR 05's counts and
// each CR 10 and CR 14 count equal to the lines that follow them.
VerificadorArquivo verificadorGia() {
    // The caller gets a value it can adjust. The layout 0210 tests call registro() again for "18"
    // to replace the width 50 by 53, since the invoice number there has nine digits instead of
    // six.
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true);
    v.registro(QStringLiteral("01"), 30).registro(QStringLiteral("05"), 165).registro(QStringLiteral("10"), 147);
    v.registro(QStringLiteral("14"), 144).registro(QStringLiteral("18"), 50).registro(QStringLiteral("20"), 439);
    v.registro(QStringLiteral("30"), 24).registro(QStringLiteral("31"), 17);
    for (const char* t : {"25", "26", "27", "28"})
        v.registro(QLatin1String(t), VerificadorArquivo::VariavelLargura);
    // This rule sees the whole file at once, because order and counts depend on neighbouring
    // lines. It returns one text per fault, so a failing test lists them together, and an empty
    // list means the file passed.
    v.regra(QStringLiteral("ordem e contagens"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        // Each line is compared with the one before it. A type may repeat or move forward in the
        // list; it may move back only to open the next parent after a detail.
        for (int i = 1; i < l.tipo.size(); ++i) {
            const int a = OrdemRegistros.indexOf(l.tipo[i - 1]), b = OrdemRegistros.indexOf(l.tipo[i]);
            // These are the permitted steps back: a new "10" after a "14" or "18", a new "14"
            // after an "18", and a new "20" after any of "25" to "28". So 10, 14, 18, 14, 10 is
            // accepted, while a "10" after a "20" is reported.
            const bool filho = (l.tipo[i] == QLatin1String("10") && (a == 3 || a == 4)) ||
                               (l.tipo[i] == QLatin1String("14") && a == 4) ||
                               (l.tipo[i] == QLatin1String("20") && a >= 6 && a <= 9);
            if (b < a && !filho)
                falhas << QStringLiteral("linha %1: %2 depois do %3").arg(i + 1).arg(l.tipo[i], l.tipo[i - 1]);
        }
        // The counts below are read from the second line, so without a "05" there the rule stops
        // here. The order faults already found are returned together with this one.
        if (l.texto.size() < 2 || l.tipo[1] != QLatin1String("05"))
            return falhas << QStringLiteral("sem CR 05");
        const QString cr05 = l.texto[1];
        // The array follows the order of the four counters in CR 05: lines of type 10, 20, 30 and
        // 31. They fill the last 16 characters of the 165, four digits each, so k = 0 reads
        // position 149 and k = 3 reads position 161.
        const int esperado[] = {l.conta(QStringLiteral("10")), l.conta(QStringLiteral("20")),
                                l.conta(QStringLiteral("30")), l.conta(QStringLiteral("31"))};
        for (int k = 0; k < 4; ++k)
            if (cr05.mid(149 + 4 * k, 4).toInt() != esperado[k])
                falhas << QStringLiteral("CR 05 contagem %1: %2, o arquivo tem %3")
                              .arg(k + 1)
                              .arg(cr05.mid(149 + 4 * k, 4))
                              .arg(esperado[k]);
        // The count at the end of a CR 10 or CR 14 line equals the lines of the child type that follow it.
        for (int i = 0; i < l.texto.size(); ++i) {
            // A "10" counts its "14" lines and a "14" counts its "18" lines. Other types give a
            // null string and are skipped, so the counts at the end of CR 20 are not checked by
            // this rule.
            const QString filho = l.tipo[i] == QLatin1String("10")   ? QStringLiteral("14")
                                  : l.tipo[i] == QLatin1String("14") ? QStringLiteral("18")
                                                                     : QString();
            if (filho.isEmpty())
                continue;
            int n = 0;
            // The scan from a "10" steps over the "18" lines between its "14" lines without
            // counting them, and ends at the next line of another type. For 10, 14, 18, 18, 14, 10
            // the first "10" must say 2, the first "14" must say 2 and the second "14" must say 0.
            for (int j = i + 1; j < l.texto.size() && (l.tipo[j] == filho || l.tipo[j] == QLatin1String("18")); ++j)
                n += l.tipo[j] == filho;
            if (l.texto[i].right(4).toInt() != n)
                falhas << QStringLiteral("linha %1: contagem %2, seguem %3").arg(i + 1).arg(l.texto[i].right(4)).arg(n);
        }
        return falhas;
    });
    return v;
}

// The ICMS of the exits the CR 10 lines declare (CFOPs 5, 6 and 7), in cents.
qint64 icmsSaidasCr10(const QStringList& linhas) {
    // The CFOP starts at position 2, so its first digit tells exits (5, 6, 7) from entries. The
    // ICMS is the 15-digit field at position 38, already in cents, and an integer sum keeps the
    // comparison with the database exact.
    qint64 total = 0;
    for (const QString& x : linhas)
        if (x.startsWith(QLatin1String("10")) && QStringLiteral("567").contains(x.at(2)))
            total += x.mid(38, 15).toLongLong();
    return total;
}

// The tests of this fixture run a real export screen against the demo database and then read the
// file back. The same path serves every run of one test, so the lines of a run must be read before
// the next run replaces them.
class NovaGiaTest : public DeclaracaoArquivoTeste {
protected:
    NovaGiaTest() : DeclaracaoArquivoTeste("NOVAGIA.txt") {}

    // Runs the generate button for the company's February 2023 on the screen of the layout, after its show
    // handler (the dialog's defaults) and the test's preparation; the texts shown.
    template <class Tela = TF_ExportacaoNovaGIA>
    QStringList gera(int empresa, const std::function<void(Tela&)>& prepara = {}) {
        // The period and the path are set before FormShow, and the preparation runs after it. A
        // test's choices therefore override the dialog's defaults; set earlier, they could be
        // overwritten by the show handler. A lambda given as preparation needs the screen named,
        // as in gera<TF_ExportacaoNovaGIA>(21, f), because the compiler cannot deduce Tela from a
        // lambda.
        Tela t;
        t.v_empresa = empresa;
        t.v_data_inicial = QDate(2023, 2, 1);
        t.v_data_final = QDate(2023, 2, 28);
        t.v_arquivo = caminho();
        // Only the layout 0210 screen is given the assessment's identifier, looked up as the
        // company's row of type 'P' with exactly these dates. A partial assessment of the same
        // month is not picked up, and the branch is left out when the older screen is compiled.
        if constexpr (std::is_same_v<Tela, TF_ExportacaoNovaGIA0210>)
            t.v_id_apuracao = valor(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE "
                                                   "codigo_empresa = %1 AND tipo = 'P' AND data_inicial = "
                                                   "'2023-02-01' AND data_final = '2023-02-28'")
                                        .arg(empresa))
                                  .toInt();
        ui::TestScript script;
        // The answers are queued before the click, since the message boxes open inside it. A good
        // run shows one text and a failed one may show the cause and then the wrapper, so four
        // answers leave some to spare.
        for (int i = 0; i < 4; ++i)
            script.answer(ui::ModalResult::Ok);
        t.FormShow(&t);
        if (prepara)
            prepara(t);
        t.B_Imprime->click();
        return textosMostrados(script);
    }
};

// The file is checked twice: its form by the verifier, and its amounts by a query that repeats the
// export's filters on the books. A change to the export's choice of documents or CFOPs needs the
// same change in this query.
TEST_F(NovaGiaTest, RecordFileOfSaoPauloIsSoundAndItsCfopTotalsAreTheBooks) {
    // The comparison is with the whole list of texts, so a warning shown beside the final message
    // would fail the test too.
    EXPECT_EQ(gera(1), QStringList{QStringLiteral("Processamento Concluído!")});
    const QByteArray bytes = le(caminho());
    EXPECT_EQ(verificadorGia().verifica(bytes), QStringList());
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QLatin1String("010120230201")));
    // CR 10 totals per CFOP: the books' sums of the period.
    const QString livros = valor(
        "SELECT string_agg(c || '00' || lpad(CAST(round(v * 100) AS text), 15, '0'), ',' ORDER BY c) FROM ("
        " SELECT cfop AS c, sum(valor_contabil) AS v FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1"
        "   AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe NOT IN ('C', 'G')"
        "   AND COALESCE(isenta_valor_contabil, 0) <> 1 AND cfop NOT IN ('1602', '5602', '5927')"
        "   AND COALESCE(valor_contabil, 0) + COALESCE(base_calculo_icms, 0) + COALESCE(valor_icms, 0)"
        "     + COALESCE(valor_icms_isentas, 0) + COALESCE(valor_icms_outras, 0) + COALESCE(valor_icms_st, 0) <> 0"
        "  GROUP BY cfop"
        " UNION ALL SELECT cfop, sum(valor_contabil) FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa = 1"
        "   AND data_saida_entrada BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe NOT IN ('C', 'G')"
        "   AND cfop NOT IN ('1602', '5602', '5927')"
        "   AND COALESCE(valor_contabil, 0) + COALESCE(base_calculo_icms, 0) + COALESCE(valor_icms, 0)"
        "     + COALESCE(valor_icms_isentas, 0) + COALESCE(valor_icms_outras, 0) <> 0"
        "  GROUP BY cfop) s");
    // The 21 characters after the type are the CFOP in six positions and the accounting value in
    // fifteen. CFOP 5101 with 1234.56 gives "510100" followed by "000000000123456", the same text
    // the query builds. Both sides are sorted, so this compares contents and not the order of the
    // lines.
    QStringList cr10;
    for (const QString& x : l)
        if (x.startsWith(QLatin1String("10")))
            cr10 << x.mid(2, 21);
    cr10.sort();
    EXPECT_EQ(cr10.join(u','), livros);
    // CR 14 holds the details per partner state, with the state's GIA code at position 2. Code 26
    // is São Paulo in korva_mat.estado, the declaring state itself, so it must not occur; 09 and
    // 11 must not occur either.
    for (const QString& x : l) {
        if (x.startsWith(QLatin1String("14"))) {
            EXPECT_FALSE(QStringList({"09", "11", "26"}).contains(x.mid(2, 2))) << x.toStdString();
        }
    }
}

// The demo data is altered so that each kind of child record appears, and the lines are then read
// in file order to prove that each child stands under its own parent. Finding the line somewhere
// in the file would not show that.
TEST_F(NovaGiaTest, FreeTradeExitsAdjustmentsAndReimbursementsFollowTheirParents) {
    // An exit to Manaus with exempt ICMS under 6109, to a person (CPF): CR 14 with flag 1 and one CR 18.
    sql("INSERT INTO korva_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge, codigo_domicilio_tributario)"
        " VALUES (990001, 'Manaus', 'AM', 1302603, 255)");
    // The postal code links the customer to the new city: the update below gives the customer this
    // CEP, and the city's code 255 must then come out at the end of the CR 18 line.
    sql("INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('69000-001', 990001)");
    // The exit chosen is an authorised one under a 5xxx CFOP, so it starts as an ordinary in-state
    // sale. Moving its customer to AM and its items to 6109 makes it the free-trade case.
    const QString nota = valor(
        "SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 "
        " AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe = 'A' AND cfop LIKE '5%'");
    ASSERT_FALSE(nota.isEmpty());
    sql(QStringLiteral("UPDATE korva_ven.entidade SET cep = '69000-001', uf = 'AM', cpf_cnpj = '123.456.789-09'"
                       " WHERE id_entidade = (SELECT id_entidade FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1"
                       " LIMIT 1)")
            .arg(nota));
    // The whole item amount becomes exempt, for every item of the document, so that the document
    // has one CFOP and gives a single CR 18 line.
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET cfop = '6109', valor_icms_isentas = total_item "
                       " WHERE id_nota_fiscal = %1").arg(nota));
    // Two items of one subitem code, a code ending in 99, and a reimbursement code with Q25 to Q28 rows.
    sql("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo)"
        " VALUES (9901, 'Outros créditos', 2.99, 'Art. 1º & § 2º', 'C'), (9902, 'Ressarcimento', 2.18, NULL, 'C')");
    const QString apuracao = valor("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = 1"
                                   " AND data_inicial = '2023-02-01' AND data_final = '2023-02-28'");
    ASSERT_FALSE(apuracao.isEmpty());
    // Two items share one subitem code with different amounts, which shows whether the layout
    // writes them apart or adds them up. The third item has another code, to take the
    // reimbursement rows.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor)"
                       " VALUES (%1, 9901, 10), (%1, 9901, 20), (%1, 9902, 30)").arg(apuracao));
    // Each of the three items gets a Q25 row and a Q28 row, the 2.99 ones included. This has to
    // follow the insertion of the items, because it selects their generated identifiers; run
    // earlier, it would insert nothing.
    sql("INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, valor, codigo_autorizacao)"
        " SELECT id_apuracao_icms_item, t, '110.042.490.114', '123', 5, 'AUT-1'"
        "   FROM korva_fis.apuracao_icms_item, unnest(ARRAY['Q25', 'Q28']) t WHERE id_historico_icms IN (9901, 9902)");

    EXPECT_EQ(gera(1), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorGia().verifica(le(caminho())), QStringList());
    const QStringList l = linhas();
    // The fixture's exit among the CR 18 lines (the demo has its own free-trade exit), under its CR 14 line.
    const QString documento = valor(QStringLiteral("SELECT lpad(CAST(min(documento) AS text), 6, '0') FROM "
                                                   "korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1")
                                        .arg(nota));
    // One pass over the file collects three things: the CR 18 lines of this document, all the CR
    // 20 lines, and the reimbursement lines grouped by the CR 20 above them.
    QStringList cr18, cr20;
    QMap<QString, QStringList> ressarcimentosDe; // CR 25 to CR 28 lines by the code of the CR 20 line before
    QString codigo;
    for (int i = 0; i < l.size(); ++i) {
        if (l[i].startsWith(QLatin1String("18")) && l[i].mid(2, 6) == documento) {
            cr18 << l[i];
            // Several CR 18 lines can share one CR 14, so the walk goes back over them to the
            // first line of another type. That line must be the CR 14 of state 04 (Amazonas) with
            // "1" at position 139, just before its four-digit count.
            int p = i - 1;
            while (p > 0 && l[p].startsWith(QLatin1String("18")))
                --p;
            EXPECT_TRUE(l[p].startsWith(QLatin1String("1404")) && l[p].mid(139, 1) == QLatin1String("1"))
                << l[p].toStdString();
        }
        if (l[i].startsWith(QLatin1String("20"))) {
            cr20 << l[i];
            // The code is kept until the next CR 20, so the lines of types 25 to 28 that follow
            // are filed under it. Subitem 2.18 is written as "00218" and 2.99 as "00299".
            codigo = l[i].mid(2, 5);
        }
        if (QStringList({"25", "26", "27", "28"}).contains(l[i].left(2)))
            ressarcimentosDe[codigo] << l[i];
    }
    ASSERT_EQ(cr18.size(), 1);
    // These 19 characters are the document number in 14 positions and the city code in 5. The CPF
    // 123.456.789-09 loses its punctuation and becomes "00012345678909", and 255 becomes "00255".
    EXPECT_EQ(cr18[0].mid(31, 19), QStringLiteral("0001234567890900255"));
    // The two 00299 items give two lines with their texts; no reimbursement rows after them.
    QStringList cod299;
    for (const QString& x : cr20)
        if (x.startsWith(QLatin1String("2000299")))
            cod299 << x;
    ASSERT_EQ(cod299.size(), 2);
    EXPECT_EQ(cod299[0].mid(23, 16).trimmed(), QStringLiteral("Outros créditos"));
    // The reimbursement rows exist in the database for these items as well, so an empty list
    // proves that the export leaves them out for this code and not that there was nothing to
    // write.
    EXPECT_TRUE(ressarcimentosDe.value(QStringLiteral("00299")).isEmpty());
    // Each line is the type, the identifying fields and the amount in 15 digits of cents. The 5 in
    // the table ends the CR 25 line as "000000000000500", after the registration without its dots
    // and the invoice number filled to "000123".
    EXPECT_EQ(ressarcimentosDe.value(QStringLiteral("00218")),
              QStringList({QStringLiteral("25110042490114000123000000000000500"),
                           QStringLiteral("28AUT-1000000000000500")}));
}

TEST_F(NovaGiaTest, FailedRunsLeaveNoFileAndSayWhy) {
    // A failed run must meet three conditions: no file at the path, the expected text among those
    // shown, and no final message. The expected text is matched as a part of a shown one, ignoring
    // case, because a wrapper may surround it.
    const auto semArquivo = [&](const QStringList& textos, const QString& esperado) {
        EXPECT_FALSE(QFile::exists(caminho()));
        EXPECT_FALSE(textos.filter(esperado, Qt::CaseInsensitive).isEmpty()) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.filter(QStringLiteral("Processamento Concluído!")).isEmpty());
    };
    // A producer entry whose city has no GIA code: the city box, then the wrapper with the city.
    const QString entrada = valor(
        "SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa = 1 "
        " AND data_saida_entrada BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe = 'A'");
    ASSERT_FALSE(entrada.isEmpty());
    sql(QStringLiteral("UPDATE korva_mat.nota_entrada SET origem = 'FE' WHERE id_nota_fiscal = %1").arg(entrada));
    sql(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET codigo_municipio_dest = NULL WHERE id_nota_fiscal = %1").arg(entrada));
    // City and state are read from the view after the two updates, so the expected message carries
    // the name as the export will find it.
    const QString cidade = valor(QStringLiteral("SELECT nome_municipio FROM korva_fis.v_nota_entrada_icms WHERE "
                                                "id_nota_fiscal = %1 LIMIT 1").arg(entrada));
    const QString uf = valor(QStringLiteral("SELECT uf FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = %1 "
                                            "LIMIT 1").arg(entrada));
    // The city check is exercised only when the chosen entry comes from São Paulo and its city has
    // a name. With other demo data this case is passed over without failing, and the cases below
    // still run.
    if (uf == QLatin1String("SP") && !cidade.isEmpty()) {
        const QStringList t = gera(1);
        semArquivo(t, QStringLiteral("Código GIA não cadastrado para a cidade (%1).").arg(cidade));
        EXPECT_FALSE(t.filter(QStringLiteral("Erro na geração do arquivo!!!\r\rCódigo GIA não cadastrado")).isEmpty())
            << t.join(u'|').toStdString();
        // The origin is put back so that the next run gets past the city check and can reach the
        // negative total.
        sql(QStringLiteral("UPDATE korva_mat.nota_entrada SET origem = NULL WHERE id_nota_fiscal = %1").arg(entrada));
    }
    // A negative exit total: the record, the CFOP and the field named.
    sql("UPDATE korva_nfe.item_nota SET total_item = -5000 WHERE id_item_nota = (SELECT min(id_item_nota) FROM "
        " korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28'"
        " AND situacao_nfe = 'A' AND cfop = '5101')");
    // One negative item could be outweighed by the other sales of the month. Setting every item of
    // the documents with a 5101 line makes the sum for that CFOP certain to be below zero.
    sql("UPDATE korva_nfe.item_nota SET total_item = -5000 WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM "
        " korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28'"
        " AND cfop = '5101')");
    semArquivo(gera(1), QStringLiteral("Registro CR 10 (5101), campo VALOR_CONTABIL"));
    // A company the user may not see.
    sql("UPDATE korva_nfe.item_nota SET total_item = 1 WHERE total_item = -5000");
    // The grant is deleted through the administrator's connection. The run for company 2 then has
    // to stop at the permission check, with its own message and no file.
    pgExec(testDb.admin(), "DELETE FROM acesso.usuario_empresa WHERE codigo_empresa = 2");
    semArquivo(gera(2), QStringLiteral("Empresa não permitida para o usuário. Por favor, verifique!"));
}

// ---------------------------------------------------------------- Mato Grosso do Sul lines

// The MS lines: every line starts with the header's 18-character key, the line type follows it; widths per
// type and the header first.
VerificadorArquivo verificadorMS() {
    // The widths count the whole line, with the 18-character key and the two-digit type included.
    // The header's 38 are therefore the key, the type and 18 characters of substitution fields.
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true);
    // The type is not at the start of the line in this layout, so the verifier is told where to
    // find it before the widths are applied.
    v.tipoPor([](const QString& linha) { return linha.mid(18, 2); });
    v.registro(QStringLiteral("00"), 38).registro(QStringLiteral("01"), 136).registro(QStringLiteral("02"), 260);
    v.registro(QStringLiteral("03"), 155).registro(QStringLiteral("04"), 90).registro(QStringLiteral("51"), 37);
    v.regra(QStringLiteral("chave e ordem"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        // value(0) gives an empty string for an empty file, which is then reported as a missing
        // header instead of reading past the end. Exactly one "00" is accepted.
        if (l.tipo.value(0) != QLatin1String("00") || l.conta(QStringLiteral("00")) != 1)
            falhas << QStringLiteral("cabeçalho");
        const QString chave = l.texto.value(0).left(18);
        for (int i = 1; i < l.texto.size(); ++i) {
            if (!l.texto[i].startsWith(chave))
                falhas << QStringLiteral("linha %1 sem a chave").arg(i + 1);
            // Types are compared as text, which works because they all have two digits. Repeating
            // a type is allowed and going back is not: 01, 01, 02 passes and 02, 01 is reported.
            if (l.tipo[i] < l.tipo[i - 1])
                falhas << QStringLiteral("linha %1: %2 depois do %3").arg(i + 1).arg(l.tipo[i], l.tipo[i - 1]);
        }
        return falhas;
    });
    return v;
}

// Both dialog cases run for company 21 and differ only in what the user chose. The expected header
// is written out in full, one literal per field, so a failure shows which field moved.
TEST_F(NovaGiaTest, MatoGrossoDoSulLinesCarryTheDialogAndTheBooks) {
    // The principal period has no adjustment item: "02" and "03" are written all the same.
    ASSERT_EQ(valor("SELECT count(*) FROM korva_fis.apuracao_icms_item it JOIN korva_fis.apuracao_icms a USING "
                    "(id_apuracao_icms) WHERE a.codigo_empresa = 21 AND a.mes = 2 AND it.valor > 0"),
              QStringLiteral("0"));
    // The registration is reduced to its digits and zero-filled to nine, as in the key. With the
    // year (4), the two months (2 + 2) and the type (1) it makes the 18 characters.
    const QString ie = valor("SELECT lpad(translate(inscricao_estadual, '.-', ''), 9, '0') FROM korva_fis.empresa "
                             "WHERE codigo_empresa = 21");
    const struct {
        const char* caso;
        std::function<void(TF_ExportacaoNovaGIA&)> prepara;
        QString cabecalho;
    } casos[] = {
        // Key (registration, year, months, type), "00", then the substitution fields: blank or "0" for type 1.
        {"normal", {}, ie + QStringLiteral("2023" "00" "02" "1" "00" "0" "    " "  " "  " "0" "1" "    " "  " "0")},
        {"retificadora anual",
         [](TF_ExportacaoNovaGIA& t) {
             // Index 1 is the entry "3 - Retificadora", so the key ends in "3" and not in "1". The
             // first month also changes: this case writes "02" and "02" where the normal one has
             // "00" and "02".
             t.ComboBox_tipo->setCurrentIndex(1);
             t.CB_Forma_Entr_Subst->setCurrentIndex(1);
             t.CB_Tipo_GIA_Substituida->setCurrentIndex(1);
             t.CB_Justif_Codigo->setCurrentIndex(2);
             t.edtAnoSubstituida->setText(QStringLiteral("2022"));
             t.cxSEMesISubstituida->setText(QStringLiteral("03"));
             t.cxSEMesFSubstituida->setText(QStringLiteral("11"));
             t.cxSEAnoMudanca->setText(QStringLiteral("2023"));
             t.cxSEMesMudanca->setText(QStringLiteral("01"));
         },
         ie + QStringLiteral("2023" "02" "02" "3" "00" "1" "2022" "03" "11" "3" "2" "2023" "01" "3")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(gera<TF_ExportacaoNovaGIA>(21, c.prepara), QStringList{QStringLiteral("Processamento Concluído!")})
            << c.caso;
        EXPECT_EQ(verificadorMS().verifica(le(caminho())), QStringList()) << c.caso;
        const QStringList l = linhas();
        ASSERT_FALSE(l.isEmpty()) << c.caso;
        EXPECT_EQ(l[0], c.cabecalho) << c.caso;
        // Types are gathered in order of first appearance and must be exactly these five. The
        // verifier also knows type "51", but February of this company must not produce it.
        QStringList tipos;
        for (const QString& x : l)
            if (!tipos.contains(x.mid(18, 2)))
                tipos << x.mid(18, 2);
        EXPECT_EQ(tipos, QStringList({"00", "01", "02", "03", "04"})) << c.caso;
    }
    // "01": exits and entries per CFOP, rate and state, their totals the books'.
    const QString livros = valor(
        "SELECT string_agg(c || lpad(CAST(round(v * 100) AS text), 15, '0'), ',' ORDER BY c) FROM ("
        " SELECT cfop || '|' || to_char(round(COALESCE(aliquota_icms, 0) * 100), 'FM00000') || '|' || uf AS c,"
        "        sum(valor_contabil) AS v FROM ("
        "   SELECT cfop, aliquota_icms, uf, valor_contabil FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 21"
        "      AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe NOT IN ('C', 'G')"
        "      AND COALESCE(isenta_valor_contabil, 0) <> 1 AND cfop NOT IN ('1602', '5602', '5927')"
        "   UNION ALL SELECT cfop, aliquota_icms, uf, valor_contabil FROM korva_fis.v_nota_entrada_icms"
        "    WHERE codigo_empresa = 21 AND data_saida_entrada BETWEEN '2023-02-01' AND '2023-02-28'"
        "      AND situacao_nfe NOT IN ('C', 'G') AND cfop NOT IN ('1602', '5602', '5927')) x"
        "  GROUP BY 1) s");
    // linhas() here reads the file of the last case. The fields are cut out and joined in the
    // shape of the query: CFOP, the rate times 100 in five digits, state and amount. A rate of 17
    // is "01700" on both sides.
    QStringList cr01;
    for (const QString& x : linhas())
        if (x.mid(18, 2) == QLatin1String("01"))
            cr01 << x.mid(20, 4) + u'|' + x.mid(24, 5) + u'|' + x.mid(29, 2) + x.mid(31, 15);
    cr01.sort();
    EXPECT_EQ(cr01.join(u','), livros);
}

// The same inverted months, 05 to 03, go to both screens. The first must refuse before creating
// the file; the second has to write it, as these fields have no bearing on its declaration. The
// absence of the file is checked before the second run, which creates it at the same path.
TEST_F(NovaGiaTest, SubstitutedMonthsAreCheckedForMatoGrossoDoSulOnly) {
    const auto meses = [](TF_ExportacaoNovaGIA& t) {
        t.cxSEMesISubstituida->setText(QStringLiteral("05"));
        t.cxSEMesFSubstituida->setText(QStringLiteral("03"));
    };
    EXPECT_EQ(gera<TF_ExportacaoNovaGIA>(21, meses),
              QStringList{QStringLiteral("O Mês Inicial da GIA substituída não pode ser maior que o Mês Final. "
                                         "Por favor, verifique!")});
    EXPECT_FALSE(QFile::exists(caminho()));
    EXPECT_EQ(gera<TF_ExportacaoNovaGIA0210>(22, meses), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_TRUE(QFile::exists(caminho()));
}

// The screen is not displayed and its handlers are called directly. FormShow comes first because
// it sets the starting state from which the visibility and height are judged.
TEST_F(NovaGiaTest, DialogEditsCompleteYearsLimitKeysAndRefuseInvalidMonths) {
    TF_ExportacaoNovaGIA t;
    t.v_empresa = 21;
    t.FormShow(&t);
    // isVisibleTo(&t) asks whether the control would appear if the form did. isVisible() would be
    // false for every control here, since the form itself is not on screen, and would prove
    // nothing.
    EXPECT_FALSE(t.GroupBox2->isVisibleTo(&t));
    EXPECT_FALSE(t.Panel1->isVisibleTo(&t));
    EXPECT_EQ(t.ComboBox_tipo->items(), QStringList({"1 - Normal", "3 - Retificadora"}));
    // The height after FormShow is the reference. Choosing the rectifying type adds exactly the
    // height of Panel4, and going back removes it, so switching several times must not let the
    // form grow.
    const int base = t.height();
    t.ComboBox_tipo->setCurrentIndex(1);
    EXPECT_TRUE(t.GroupBox2->isVisibleTo(&t));
    EXPECT_EQ(t.height(), base + t.Panel4->height());
    t.ComboBox_tipo->setCurrentIndex(0);
    EXPECT_EQ(t.height(), base);

    // The expected century comes from today's date, so the test does not expire with it. The
    // missing digits are taken from the front of the current year: with "20", the text "24"
    // becomes "2024" and "024" becomes "2024" too.
    const QString seculo = QString::number(QDate::currentDate().year()).left(2);
    t.edtAnoSubstituida->setText(QStringLiteral("24"));
    // Setting the text in code does not make the field lose focus, so the exit handler is called
    // by hand.
    t.edtAnoSubstituidaExit(t.edtAnoSubstituida);
    EXPECT_EQ(t.edtAnoSubstituida->text(), seculo + QStringLiteral("24"));
    t.cxSEAnoMudanca->setText(QStringLiteral("024"));
    t.cxSEAnoMudancaExit(t.cxSEAnoMudanca);
    EXPECT_EQ(t.cxSEAnoMudanca->text(), seculo.left(1) + QStringLiteral("024"));

    // A fifth digit of the year is refused, but "202" still has room for one. A full month field
    // accepts a digit when its text is selected, because the key would replace the selection
    // instead of adding to it.
    const struct {
        ui::Edit* edit;
        QString texto;
        bool selecionado;
        bool recusa;
    } teclas[] = {{t.edtAnoSubstituida, QStringLiteral("2024"), false, true},
                  {t.edtAnoSubstituida, QStringLiteral("202"), false, false},
                  {t.cxSEMesMudanca, QStringLiteral("12"), false, true},
                  {t.cxSEMesMudanca, QStringLiteral("12"), true, false}};
    for (const auto& k : teclas) {
        k.edit->setText(k.texto);
        if (k.selecionado)
            k.edit->selectAll();
        else
            k.edit->deselect();
        // The signal is emitted with an event made here, so the field's handler decides but no
        // character is typed. A handler that refuses the key sets tratada to true, and the flag
        // starts as false for each row.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        bool tratada = false;
        emit k.edit->keyDown(&tecla, &tratada);
        EXPECT_EQ(tratada, k.recusa) << k.texto.toStdString();
    }

    // Only one answer is queued and exactly one message may appear: 07 must pass silently. The
    // refused 13 is then replaced by 07, which shows that the last valid month is the one
    // restored.
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    t.cxSEMesFSubstituida->setText(QStringLiteral("07"));
    t.cxSEMesFSubstituidaPropertiesValidate(t.cxSEMesFSubstituida);
    t.cxSEMesFSubstituida->setText(QStringLiteral("13"));
    t.cxSEMesFSubstituidaPropertiesValidate(t.cxSEMesFSubstituida);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Mês inválido!"));
    EXPECT_EQ(t.cxSEMesFSubstituida->text(), QStringLiteral("07"));
}

// ---------------------------------------------------------------- Mato Grosso XML

// The document's elements in order (start tags), the text of each leaf by its path, and the parse error.
struct Documento {
    // filhosDaRaiz holds just the elements directly below the root, which is enough to compare the
    // order of the blocks. folhas allows several texts per path, because blocks such as
    // ENTRADASSAIDAS repeat. An element without text has no entry there.
    QStringList elementos;
    QStringList filhosDaRaiz;
    QMultiMap<QString, QString> folhas;
    QString erro;
};

// The open elements form a stack, and joining it gives the path of a text, such as
// "GIA/GERAL/CONTRIBUINTE/razaosocial". On malformed input the reader reaches its end with an
// error set, so the caller gets what was read so far plus the message.
Documento leXml(const QByteArray& bytes) {
    Documento d;
    QXmlStreamReader r(bytes);
    QStringList caminho;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            d.elementos << r.name().toString();
            // The element is not on the stack yet, so a depth of one means that only the root is
            // open.
            if (caminho.size() == 1)
                d.filhosDaRaiz << r.name().toString();
            caminho << r.name().toString();
        } else if (r.isEndElement()) {
            caminho.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Line breaks between elements are also characters to the reader. Skipping pure white
            // space keeps them out of the map, which would otherwise gain entries for container
            // elements.
            d.folhas.insert(caminho.join(u'/'), r.text().toString());
        }
    }
    if (r.hasError())
        d.erro = r.errorString();
    return d;
}

TEST_F(NovaGiaTest, MatoGrossoXmlReadsBackInOrderWithItsAnnexes) {
    // The name has an accent and the characters &, < and >, so one value tests both the encoding
    // and the escaping.
    sql("UPDATE korva_fis.empresa SET razao_social = 'Korva Grãos & Cerrado <MT> Ltda' WHERE codigo_empresa = 22");
    const struct {
        const char* caso;
        bool exercicio;
        QStringList filhos;
    } casos[] = {
        {"com anexos", true, {}},
        {"sem anexos", false, {}},
    };
    for (const auto& c : casos) {
        // The preparation takes the base screen although the run uses the 0210 one, which works
        // because the reference converts to it. RadioButton4 is the choice without the yearly
        // movement, hence the negation.
        EXPECT_EQ(gera<TF_ExportacaoNovaGIA0210>(22,
                                                 [&](TF_ExportacaoNovaGIA& t) {
                                                     t.RadioButton4->setChecked(!c.exercicio);
                                                     t.CurrencyEdit_CaixaFinal->setText(QStringLiteral("1.234,50"));
                                                 }),
                  QStringList{QStringLiteral("Processamento Concluído!")})
            << c.caso;
        const QByteArray bytes = le(caminho());
        ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE GIA SYSTEM "
                                     "\"DTDGia.DTD\">\r\n<GIA>\r\n"))
            << c.caso;
        EXPECT_TRUE(bytes.endsWith("\r\n</GIA>\r\n")) << c.caso;
        // The raw bytes are checked before parsing, as a parser would hide the form used. The "ã"
        // must be the single byte E3 of ISO-8859-1; & and < are escaped and > is left as it is.
        EXPECT_TRUE(bytes.contains("Gr\xE3os &amp; Cerrado &lt;MT> Ltda")) << c.caso;
        const Documento d = leXml(bytes);
        EXPECT_EQ(d.erro, QString()) << c.caso;
        // The expected list has four fixed blocks, one ENTRADASSAIDAS per CFOP found in the
        // document, and the two annexes only when the yearly movement was chosen. Since the number
        // of blocks comes from the document itself, the check for more than three keeps an empty
        // section from passing.
        QStringList esperado = {"GERAL", "ESTOQUE", "APURACAO", "RECOLHIMENTO"};
        const int cfops = int(d.folhas.values(QStringLiteral("GIA/ENTRADASSAIDAS/codgCfop")).size());
        EXPECT_GT(cfops, 3) << c.caso;
        for (int i = 0; i < cfops; ++i)
            esperado << QStringLiteral("ENTRADASSAIDAS");
        if (c.exercicio) {
            esperado << QStringLiteral("ANEXO") << QStringLiteral("ANEXOIII");
            EXPECT_EQ(d.folhas.values(QStringLiteral("GIA/ANEXO/ANEXOI/codgMunicipio")), QStringList{"340"});
            EXPECT_FALSE(d.folhas.values(QStringLiteral("GIA/ANEXOIII/SAIDAS/codgUfExtendida")).isEmpty());
        }
        EXPECT_EQ(d.filhosDaRaiz, esperado) << c.caso;
        EXPECT_EQ(d.elementos.mid(0, 30),
                  QStringList({"GIA", "GERAL", "IDENTIFICACAO", "ie", "perIni", "perFin", "tipo", "motivo",
                               "CONTRIBUINTE", "tipoCont", "razaosocial", "fone", "escrtcontabil", "datajucemat",
                               "datasefaz", "OUTRASINFORMACOES", "periodicidade", "municipioOrigem", "cnaeFiscal",
                               "caixaInicio", "caixaFinal", "funcionariosInicio", "funcionariosFinal",
                               "tipoContabilista", "crcContabilista", "dataGeracaoArquivo", "movimentacaoPeriodo",
                               "movimentacaoExercicio", "versaoprog", "ESTOQUE"}))
            << c.caso;
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/GERAL/CONTRIBUINTE/razaosocial")),
                  QStringLiteral("Korva Grãos & Cerrado <MT> Ltda"));
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/GERAL/OUTRASINFORMACOES/caixaInicio")), QStringLiteral("0.00"));
        // The amount typed as "1.234,50" must reach the XML without the thousands separator and
        // with a decimal point.
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/GERAL/OUTRASINFORMACOES/caixaFinal")), QStringLiteral("1234.50"));
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/GERAL/OUTRASINFORMACOES/funcionariosInicio")), QStringLiteral("0"));
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/GERAL/OUTRASINFORMACOES/movimentacaoExercicio")),
                  c.exercicio ? QStringLiteral("S") : QStringLiteral("N"));
        // The classified families give the raw material and finished product stock; the final raw material
        // stock is the initial one plus February's classified movement.
        const double inicial = d.folhas.value(QStringLiteral("GIA/ESTOQUE/INICIAL/valrMateriaPrimaTributada")).toDouble();
        const double final = d.folhas.value(QStringLiteral("GIA/ESTOQUE/FINAL/valrMateriaPrimaTributada")).toDouble();
        // Entries add their ICMS and IPI bases and exits take away their ICMS base, for family 2
        // and the dates of February, cancelled documents excluded. This repeats the calculation on
        // the books instead of trusting the figures of the file.
        const double movimento = valor(
            "SELECT COALESCE(sum(COALESCE(base_calculo_icms, 0) + COALESCE(base_calculo_ipi, 0)), 0) FROM "
            "korva_fis.v_nota_entrada_icms d JOIN korva_mat.material m USING (codigo_material) WHERE "
            "d.codigo_empresa = 22 AND m.codigo_familia = 2 AND d.situacao_nfe NOT IN ('C', 'G') AND "
            "d.data_saida_entrada BETWEEN '2023-02-01' AND '2023-02-28'").toDouble() -
                                 valor("SELECT COALESCE(sum(base_calculo_icms), 0) FROM korva_fis.v_nota_saida_icms d "
                                       "JOIN korva_mat.material m USING (codigo_material) WHERE d.codigo_empresa = 22 "
                                       "AND m.codigo_familia = 2 AND d.situacao_nfe NOT IN ('C', 'G') AND "
                                       "d.data_emissao BETWEEN '2023-02-01' AND '2023-02-28'").toDouble();
        // An initial stock of zero would let the difference below pass even if the opening balance
        // were lost. The tolerance of half a cent absorbs the rounding of the doubles.
        EXPECT_NE(inicial, 0.0);
        EXPECT_NEAR(final - inicial, movimento, 0.005);
        EXPECT_EQ(d.folhas.value(QStringLiteral("GIA/ESTOQUE/FINAL/valrMercadoriaTributada")), QStringLiteral("0.00"));
    }
}

// Each case breaks one piece of the company's data, expects a single message and no file, and then
// repairs it. Without the repair, the next case would stop at the earlier problem.
TEST_F(NovaGiaTest, MatoGrossoRefusesBeforeTheFileWhatItCannotDeclare) {
    QTemporaryDir config;
    const QString ini = config.filePath(QStringLiteral("korva.ini"));
    // The settings are pointed at a path in a temporary folder before the first run, so that a
    // default CNAE configured on the machine cannot make the third case succeed.
    qputenv("KORVA_SETTINGS", ini.toUtf8());
    const struct {
        const char* caso;
        const char* preparo;
        const char* desfaz;
        QString mensagem;
    } casos[] = {
        {"sem configuração do exercício",
         "UPDATE korva_fis.configuracao_exercicio SET data_inicio = data_inicio - 3650, data_final = data_final - 3650 "
         "WHERE codigo_empresa = 22",
         "UPDATE korva_fis.configuracao_exercicio SET data_inicio = data_inicio + 3650, data_final = data_final + 3650 "
         "WHERE codigo_empresa = 22",
         QStringLiteral("Dados da empresa incompletos para a GIA (CEP da empresa ou configuração do exercício). "
                        "Por favor, verifique!")},
        {"inscrição com letras",
         "UPDATE korva_fis.empresa SET inscricao_estadual = inscricao_estadual || 'X' WHERE codigo_empresa = 22",
         "UPDATE korva_fis.empresa SET inscricao_estadual = rtrim(inscricao_estadual, 'X') WHERE codigo_empresa = 22",
         QStringLiteral("Inscrição estadual da empresa inválida para a GIA (")},
        {"sem CNAE nem padrão", "UPDATE korva_fis.empresa SET cnae = NULL WHERE codigo_empresa = 22", "",
         QStringLiteral("gia_mt_cnae_padrao")},
    };
    for (const auto& c : casos) {
        sql(QString::fromUtf8(c.preparo));
        const QStringList textos = gera<TF_ExportacaoNovaGIA0210>(22);
        // The size is asserted first because the next line reads textos[0]. The message is
        // searched for inside the text, as some of the expected ones are only its fixed beginning
        // or the name of the missing setting.
        ASSERT_EQ(textos.size(), 1) << c.caso;
        EXPECT_TRUE(textos[0].contains(c.mensagem)) << c.caso << ": " << textos[0].toStdString();
        EXPECT_FALSE(QFile::exists(caminho())) << c.caso;
        // The last case has an empty undo text and is left in place on purpose: the run after the
        // loop needs the company still without a CNAE, to show that the configured default is used
        // and written as digits only.
        if (*c.desfaz)
            sql(QString::fromUtf8(c.desfaz));
    }
    // With the installation's default CNAE the company without one declares it.
    defineConfiguracao("gia_mt_cnae_padrao=0111-3/01\n");
    EXPECT_EQ(gera<TF_ExportacaoNovaGIA0210>(22), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(leXml(le(caminho())).folhas.value(QStringLiteral("GIA/GERAL/OUTRASINFORMACOES/cnaeFiscal")),
              QStringLiteral("0111301"));
}

// ---------------------------------------------------------------- layout 0210

TEST_F(NovaGiaTest, Layout0210DeclaresTheCnpjGroupWithGiaHistoryCodes) {
    // Fixtures: a São Paulo issuer's 5927, two items of one GIA code, the previous balance of the principal
    // row (its February partial has one too), and the demo's adjustments and DIPAM-B sources.
    sql("UPDATE korva_nfe.item_nota SET cfop = '5927' WHERE id_item_nota = (SELECT min(id_item_nota) FROM "
        " korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN '2023-02-01' AND "
        " '2023-02-28' AND situacao_nfe = 'A' AND cfop = '5101')");
    // The fixture's 50.00 joins the item the demo already has under the same GIA code. Layout 0210
    // must then give one 00799 line of 200.00, while the older layout keeps two lines.
    sql("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) VALUES (2, 11, 50)");
    sql("UPDATE korva_fis.apuracao_icms SET saldo_credor_periodo_anterior = 1234.56 WHERE id_apuracao_icms = 2");
    // The partial row gets a balance of its own so that adding the two rows would be noticed: the
    // sum would be 1333.56, and the file must say 1234.56.
    sql("UPDATE korva_fis.apuracao_icms SET saldo_credor_periodo_anterior = 99 WHERE id_apuracao_icms = 2404");

    EXPECT_EQ(gera<TF_ExportacaoNovaGIA0210>(1), QStringList{QStringLiteral("Processamento Concluído!")});
    VerificadorArquivo v = verificadorGia();
    v.registro(QStringLiteral("18"), 53);
    EXPECT_EQ(v.verifica(le(caminho())), QStringList());
    // Both layouts write to the same path, so these lines are kept before the older screen runs
    // and replaces the file.
    const QStringList novo = linhas();
    EXPECT_EQ(gera<TF_ExportacaoNovaGIA>(1), QStringList{QStringLiteral("Processamento Concluído!")});
    const QStringList anterior = linhas();

    // A plain text filter would also match the digits in the middle of a line. The anchored
    // expression keeps only lines that begin with the text, and escaping makes the text literal.
    const auto comecam = [](const QStringList& l, const QString& inicio) {
        return l.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(inicio)));
    };
    ASSERT_GE(novo.size(), 2);
    EXPECT_EQ(novo[1].mid(53, 15), QStringLiteral("000000000123456")); // the principal row's alone
    EXPECT_EQ(anterior[1].mid(53, 15), QStringLiteral("000000000000000"));
    // The branch's freight exit and the SP issuer's 5927 count in the group's file only.
    for (const char* cfop : {"10535200", "10592700"}) {
        EXPECT_EQ(comecam(novo, QLatin1String(cfop)).size(), 1) << cfop;
        EXPECT_TRUE(comecam(anterior, QLatin1String(cfop)).isEmpty()) << cfop;
    }
    // CR 18's invoice number has nine digits.
    ASSERT_EQ(comecam(novo, QStringLiteral("18")).size(), 1);
    // The same invoice is expected in both files, with six digits in the older one and nine here,
    // so the old number is filled with zeros on the left and compared.
    EXPECT_EQ(comecam(novo, QStringLiteral("18"))[0].mid(2, 9),
              comecam(anterior, QStringLiteral("18"))[0].mid(2, 6).rightJustified(9, u'0'));
    // CR 20: one line per GIA code (00799's two items summed, the DIEF code 00705 left out), each with its
    // own table's counts; the reimbursement rows by code.
    QStringList cr20;
    // Each entry joins the code and amount with the last 16 characters, which are four counts of
    // four digits for types 25 to 28. "0001000100010000" after 00704 means one line each of 25, 26
    // and 27 and no 28.
    for (const QString& x : comecam(novo, QStringLiteral("20")))
        cr20 << x.mid(2, 20) + u'|' + x.right(16);
    EXPECT_EQ(cr20, QStringList({"00220000000000009000|0000000000000001", "00704000000000040000|0001000100010000",
                                 "00799000000000020000|0000000000000000"}));
    EXPECT_EQ(comecam(anterior, QStringLiteral("2000704"))[0].right(16), QStringLiteral("0003000100010000"));
    EXPECT_EQ(comecam(anterior, QStringLiteral("2000799")).size(), 2);
    EXPECT_EQ(comecam(anterior, QStringLiteral("2000705")).size(), 1);
    // The counts alone do not show where the lines are, so the three after 00704 are looked at as
    // well. The bound is asserted first because the index goes three lines ahead.
    const qsizetype i704 = novo.indexOf(comecam(novo, QStringLiteral("2000704"))[0]);
    ASSERT_LT(i704 + 3, novo.size());
    EXPECT_EQ(QStringList({novo[i704 + 1].left(2), novo[i704 + 2].left(2), novo[i704 + 3].left(2)}),
              QStringList({"25", "26", "27"}));
    EXPECT_EQ(comecam(novo, QStringLiteral("28")), QStringList{QStringLiteral("28AUT2023000123000000000009000")});
    // CR 30: the producer's rural property (Guarulhos) for code 11, the freight bill's collection city and the
    // branch's SP exit for code 23; the producer of person type "A" left out.
    QStringList cr30;
    for (const QString& x : comecam(novo, QStringLiteral("30")))
        cr30 << x.left(9);
    EXPECT_EQ(cr30, QStringList({"301101880", "302305030", "302305220"}));
}

// The demo's February holds fiscal-printer coupons and CF-e receipts to unidentified consumers (no recipient,
// so no recipient state): the layout 0210 counts them in CR 10 as in-state exits of the company's state, as
// the older layout does, so both files declare the books' exit ICMS.
TEST_F(NovaGiaTest, Layout0210CountsExitsWithoutRecipientStateAsInStateOnes) {
    const QString semEstado = valor(
        "SELECT round(sum(valor_icms) * 100) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1"
        "   AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe NOT IN ('C', 'G')"
        "   AND uf IS NULL");
    // This guards the test's own premise: if the demo had no taxed exits without a state, the
    // final comparison would pass without touching the case.
    ASSERT_GT(semEstado.toLongLong(), 0);
    // Company 2 is summed with company 1 because this layout declares the whole CNPJ group in one
    // file. No state filter is applied, so exits with a null state are in the expected total, and
    // dropping them from the file breaks the equality.
    const qint64 livros =
        valor("SELECT round(sum(valor_icms) * 100) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (1, 2)"
              "   AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe NOT IN ('C', 'G')")
            .toLongLong();
    EXPECT_EQ(gera<TF_ExportacaoNovaGIA0210>(1), QStringList{QStringLiteral("Processamento Concluído!")});
    VerificadorArquivo v = verificadorGia();
    v.registro(QStringLiteral("18"), 53);
    EXPECT_EQ(v.verifica(le(caminho())), QStringList());
    EXPECT_EQ(icmsSaidasCr10(linhas()), livros);
}

// ---------------------------------------------------------------- from the period's tab

// As a user would: the February periods of the São Paulo (layout 0210), Mato Grosso do Sul (older layout)
// and Mato Grosso (0210) companies are assessed and closed; the GIA button writes each file (MS and MT after
// the dialog), which passes its self-check and is stored on the period with its stamp; a run into a folder
// that does not exist leaves no file and no stamp.
class EntregaGia : public EntregaPelaAba {};

TEST_F(EntregaGia, TheClosedFebruaryOfEachStateGivesItsGiaStoredOnThePeriod) {
    // The verifier is built outside the table because the lambda of company 1 holds it by
    // reference; it has to outlive the loop.
    VerificadorArquivo sp = verificadorGia();
    sp.registro(QStringLiteral("18"), 53);
    // fevereiro is the identifier of the February assessment and the one before it is January's.
    // dialogo tells whether the button opens the export screen first, and verifica is the check
    // suited to the format of each file.
    const struct {
        int empresa;
        int fevereiro;
        bool dialogo;
        std::function<QStringList(const QByteArray&)> verifica;
    } casos[] = {
        {1, 2, false, [&](const QByteArray& b) { return sp.verifica(b); }},
        {21, 2002, true, [](const QByteArray& b) { return verificadorMS().verifica(b); }},
        {22, 2102, true,
         [](const QByteArray& b) {
             const Documento d = leXml(b);
             QStringList falhas;
             if (!d.erro.isEmpty() || d.filhosDaRaiz.value(0) != QLatin1String("GERAL"))
                 falhas << d.erro << d.filhosDaRaiz.join(u',');
             return falhas;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        ListaDemo l;
        l.lista.cmbEmpresa->setKeyValue(c.empresa);
        // January is closed before February, in the order of the list. A period that could not be
        // closed ends the test here, before the button is tried.
        const QStringList falhas = fechaPeriodos(l, {c.fevereiro - 1, c.fevereiro});
        ASSERT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(c.fevereiro);
        const auto gera = [&](const QString& caminho) {
            d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmGIA"))->setText(caminho);
            ui::TestScript script;
            // When a dialog is expected, its answer must be the first in the queue: it clicks the
            // generate button inside the open screen and then closes it with Cancel. The cast to
            // the base screen also holds for the 0210 one. The message boxes take the Ok answers
            // that follow.
            if (c.dialogo)
                script.answer([](QWidget* w) { static_cast<TF_ExportacaoNovaGIA*>(w)->B_Imprime->click(); },
                              ui::ModalResult::Cancel);
            for (int i = 0; i < 3; ++i)
                script.answer(ui::ModalResult::Ok);
            // As the button's click runs it: an error of a run without its screen reaches the error screen.
            ui::runGuarded([&] { d.GerarArquivoClick(QStringLiteral("GIA")); });
            QStringList textos;
            for (const auto& s : script.shown())
                if (!s.text.isEmpty())
                    textos << s.text;
            return textos;
        };
        // concat() treats null as empty, so a period never generated gives "||" and can be
        // compared as text; with the || operator one null would make the whole result null.
        const QString carimbo = QStringLiteral("SELECT concat(usuario_geracao_gia, '|', data_geracao_gia, '|', "
                                               "md5(arquivo_gia)) FROM korva_fis.apuracao_icms WHERE "
                                               "id_apuracao_icms = %1")
                                    .arg(c.fevereiro);
        // The period must start without a stamp, otherwise the checks after the run could be
        // satisfied by an older one.
        ASSERT_EQ(valor(carimbo), QStringLiteral("||"));

        const QString caminho = dir.filePath(QStringLiteral("GIA_%1.txt").arg(c.empresa));
        EXPECT_TRUE(gera(caminho).contains(QStringLiteral("Processamento Concluído!")));
        const QByteArray bytes = le(caminho);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(c.verifica(bytes), QStringList());
        const QString gerado = valor(carimbo);
        EXPECT_TRUE(gerado.startsWith(TestDatabase::person() + u'|')) << gerado.toStdString();
        // The hash of the stored content must equal that of the file on disk, which proves that
        // the period keeps the very bytes that were delivered. Both sides give lower-case
        // hexadecimal.
        EXPECT_TRUE(gerado.endsWith(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())))
            << gerado.toStdString();

        const QString impossivel = dir.filePath(QStringLiteral("nao/existe/GIA.txt"));
        EXPECT_FALSE(gera(impossivel).contains(QStringLiteral("Processamento Concluído!")));
        EXPECT_FALSE(QFile::exists(impossivel));
        // The stamp includes the generation time and the hash, so equality shows that the failed
        // run neither cleared nor renewed what the good run had stored.
        EXPECT_EQ(valor(carimbo), gerado);
    }
}

// The closed January of São Paulo company 1 (layout 0210, its CNPJ group): the GIA from the period's button
// declares in CR 10 the exit ICMS of the assessment.
TEST_F(EntregaGia, TheLayout0210ExitIcmsIsTheClosedPeriods) {
    // January is the first period, so it is closed alone. The total is taken from the assessment
    // row itself, which ties the declaration to the closed figure and not to a new sum of the
    // documents.
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    const QStringList falhas = fechaPeriodos(l, {1});
    ASSERT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(1);
    const QString caminho = dir.filePath(QStringLiteral("GIA_JANEIRO.txt"));
    d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmGIA"))->setText(caminho);
    ui::TestScript script;
    for (int i = 0; i < 3; ++i)
        script.answer(ui::ModalResult::Ok);
    ui::runGuarded([&] { d.GerarArquivoClick(QStringLiteral("GIA")); });
    const QByteArray bytes = le(caminho);
    VerificadorArquivo v = verificadorGia();
    v.registro(QStringLiteral("18"), 53);
    EXPECT_EQ(v.verifica(bytes), QStringList());
    const qint64 apurado =
        valor("SELECT round(valor_saida * 100) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1").toLongLong();
    // A zero assessment would match a file without any CR 10 line, so the amount is required to be
    // positive before the two are compared in cents.
    EXPECT_GT(apurado, 0);
    EXPECT_EQ(icmsSaidasCr10(linhasArquivo(bytes)), apurado);
}

} // namespace
