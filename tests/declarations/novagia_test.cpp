// The Nova GIA record file on the demo database: its structure, the counts and totals of its records, the
// merged child records, and the runs that must leave no file.

#include "declarations/U_ExportacaoNovaGIA.h"
#include "platform/db/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList OrdemRegistros = {"01", "05", "10", "14", "18", "20", "25", "26", "27", "28", "30", "31"};

// Every record its width (CR 25 to CR 28 variable), the records in the layout's order, CR 05's counts and
// each CR 10 and CR 14 count equal to the lines that follow them.
VerificadorArquivo verificadorGia() {
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true);
    v.registro(QStringLiteral("01"), 30).registro(QStringLiteral("05"), 165).registro(QStringLiteral("10"), 147);
    v.registro(QStringLiteral("14"), 144).registro(QStringLiteral("18"), 50).registro(QStringLiteral("20"), 439);
    v.registro(QStringLiteral("30"), 24).registro(QStringLiteral("31"), 17);
    for (const char* t : {"25", "26", "27", "28"})
        v.registro(QLatin1String(t), VerificadorArquivo::VariavelLargura);
    v.regra(QStringLiteral("ordem e contagens"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (int i = 1; i < l.tipo.size(); ++i) {
            const int a = OrdemRegistros.indexOf(l.tipo[i - 1]), b = OrdemRegistros.indexOf(l.tipo[i]);
            const bool filho = (l.tipo[i] == QLatin1String("10") && (a == 3 || a == 4)) ||
                               (l.tipo[i] == QLatin1String("14") && a == 4) ||
                               (l.tipo[i] == QLatin1String("20") && a >= 6 && a <= 9);
            if (b < a && !filho)
                falhas << QStringLiteral("linha %1: %2 depois do %3").arg(i + 1).arg(l.tipo[i], l.tipo[i - 1]);
        }
        if (l.texto.size() < 2 || l.tipo[1] != QLatin1String("05"))
            return falhas << QStringLiteral("sem CR 05");
        const QString cr05 = l.texto[1];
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
            const QString filho = l.tipo[i] == QLatin1String("10")   ? QStringLiteral("14")
                                  : l.tipo[i] == QLatin1String("14") ? QStringLiteral("18")
                                                                     : QString();
            if (filho.isEmpty())
                continue;
            int n = 0;
            for (int j = i + 1; j < l.texto.size() && (l.tipo[j] == filho || l.tipo[j] == QLatin1String("18")); ++j)
                n += l.tipo[j] == filho;
            if (l.texto[i].right(4).toInt() != n)
                falhas << QStringLiteral("linha %1: contagem %2, seguem %3").arg(i + 1).arg(l.texto[i].right(4)).arg(n);
        }
        return falhas;
    });
    return v;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NovaGiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(testDb.conn());
    }
    void TearDown() override { database->dropHandle(); }

    void sql(const QString& text) { pgExec(testDb.conn(), text.toUtf8().constData()); }
    QString valor(const QString& text) { return pgScalar(testDb.conn(), text.toUtf8().constData()); }

    QString caminho() const { return dir.filePath(QStringLiteral("NOVAGIA.txt")); }

    // Runs the generate button for the company's February 2023; the texts shown.
    QStringList gera(int empresa) {
        TF_ExportacaoNovaGIA t;
        t.v_empresa = empresa;
        t.v_data_inicial = QDate(2023, 2, 1);
        t.v_data_final = QDate(2023, 2, 28);
        t.v_arquivo = caminho();
        ui::TestScript script;
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        t.B_Imprime->click();
        QStringList textos;
        for (const auto& s : script.shown())
            textos << s.text;
        return textos;
    }
    QStringList linhas() { return QString::fromLatin1(le(caminho())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

    TestDatabase testDb;
    std::unique_ptr<db::Database> database;
    QTemporaryDir dir;
};

TEST_F(NovaGiaTest, RecordFileOfSaoPauloIsSoundAndItsCfopTotalsAreTheBooks) {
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
    QStringList cr10;
    for (const QString& x : l)
        if (x.startsWith(QLatin1String("10")))
            cr10 << x.mid(2, 21);
    cr10.sort();
    EXPECT_EQ(cr10.join(u','), livros);
    for (const QString& x : l) {
        if (x.startsWith(QLatin1String("14"))) {
            EXPECT_FALSE(QStringList({"09", "11", "26"}).contains(x.mid(2, 2))) << x.toStdString();
        }
    }
}

TEST_F(NovaGiaTest, FreeTradeExitsAdjustmentsAndReimbursementsFollowTheirParents) {
    // An exit to Manaus with exempt ICMS under 6109, to a person (CPF): CR 14 with flag 1 and one CR 18.
    sql("INSERT INTO korva_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge, codigo_domicilio_tributario)"
        " VALUES (990001, 'Manaus', 'AM', 1302603, 255)");
    sql("INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('69000-001', 990001)");
    const QString nota = valor(
        "SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 "
        " AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28' AND situacao_nfe = 'A' AND cfop LIKE '5%'");
    ASSERT_FALSE(nota.isEmpty());
    sql(QStringLiteral("UPDATE korva_ven.entidade SET cep = '69000-001', uf = 'AM', cpf_cnpj = '123.456.789-09'"
                       " WHERE id_entidade = (SELECT id_entidade FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1"
                       " LIMIT 1)")
            .arg(nota));
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET cfop = '6109', valor_icms_isentas = total_item "
                       " WHERE id_nota_fiscal = %1").arg(nota));
    // Two items of one subitem code, a code ending in 99, and a reimbursement code with Q25 to Q28 rows.
    sql("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo)"
        " VALUES (9901, 'Outros créditos', 2.99, 'Art. 1º & § 2º', 'C'), (9902, 'Ressarcimento', 2.18, NULL, 'C')");
    const QString apuracao = valor("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = 1"
                                   " AND data_inicial = '2023-02-01' AND data_final = '2023-02-28'");
    ASSERT_FALSE(apuracao.isEmpty());
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor)"
                       " VALUES (%1, 9901, 10), (%1, 9901, 20), (%1, 9902, 30)").arg(apuracao));
    sql("INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, valor, codigo_autorizacao)"
        " SELECT id_apuracao_icms_item, t, '110.042.490.114', '123', 5, 'AUT-1'"
        "   FROM korva_fis.apuracao_icms_item, unnest(ARRAY['Q25', 'Q28']) t WHERE id_historico_icms IN (9901, 9902)");

    EXPECT_EQ(gera(1), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorGia().verifica(le(caminho())), QStringList());
    const QStringList l = linhas();
    QStringList cr18, cr20, ressarc;
    for (int i = 0; i < l.size(); ++i) {
        if (l[i].startsWith(QLatin1String("18"))) {
            cr18 << l[i];
            EXPECT_TRUE(l[i - 1].startsWith(QLatin1String("1404")) && l[i - 1].endsWith(QLatin1String("10001")))
                << l[i - 1].toStdString();
        }
        if (l[i].startsWith(QLatin1String("20")))
            cr20 << l[i];
        if (l[i].startsWith(QLatin1String("25")) || l[i].startsWith(QLatin1String("28")))
            ressarc << l[i];
    }
    ASSERT_EQ(cr18.size(), 1);
    EXPECT_EQ(cr18[0].mid(31, 19), QStringLiteral("0001234567890900255"));
    // The two 00299 items give two lines with their texts; no reimbursement rows after them.
    QStringList cod299;
    for (const QString& x : cr20)
        if (x.startsWith(QLatin1String("2000299")))
            cod299 << x;
    ASSERT_EQ(cod299.size(), 2);
    EXPECT_EQ(cod299[0].mid(23, 16).trimmed(), QStringLiteral("Outros créditos"));
    EXPECT_EQ(ressarc, QStringList({QStringLiteral("25110042490114000123000000000000500"),
                                    QStringLiteral("28AUT-1000000000000500")}));
}

TEST_F(NovaGiaTest, FailedRunsLeaveNoFileAndSayWhy) {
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
    const QString cidade = valor(QStringLiteral("SELECT nome_municipio FROM korva_fis.v_nota_entrada_icms WHERE "
                                                "id_nota_fiscal = %1 LIMIT 1").arg(entrada));
    const QString uf = valor(QStringLiteral("SELECT uf FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = %1 "
                                            "LIMIT 1").arg(entrada));
    if (uf == QLatin1String("SP") && !cidade.isEmpty()) {
        const QStringList t = gera(1);
        semArquivo(t, QStringLiteral("Código GIA não cadastrado para a cidade (%1).").arg(cidade));
        EXPECT_FALSE(t.filter(QStringLiteral("Erro na geração do arquivo!!!\r\rCódigo GIA não cadastrado")).isEmpty())
            << t.join(u'|').toStdString();
        sql(QStringLiteral("UPDATE korva_mat.nota_entrada SET origem = NULL WHERE id_nota_fiscal = %1").arg(entrada));
    }
    // A negative exit total: the record, the CFOP and the field named.
    sql("UPDATE korva_nfe.item_nota SET total_item = -5000 WHERE id_item_nota = (SELECT min(id_item_nota) FROM "
        " korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28'"
        " AND situacao_nfe = 'A' AND cfop = '5101')");
    sql("UPDATE korva_nfe.item_nota SET total_item = -5000 WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM "
        " korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN '2023-02-01' AND '2023-02-28'"
        " AND cfop = '5101')");
    semArquivo(gera(1), QStringLiteral("Registro CR 10 (5101), campo VALOR_CONTABIL"));
    // A company the user may not see.
    sql("UPDATE korva_nfe.item_nota SET total_item = 1 WHERE total_item = -5000");
    pgExec(testDb.admin(), "DELETE FROM acesso.usuario_empresa WHERE codigo_empresa = 2");
    semArquivo(gera(2), QStringLiteral("Empresa não permitida para o usuário. Por favor, verifique!"));
}

} // namespace
