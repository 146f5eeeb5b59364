// Block K of the layout 017 run on the demo company's January production: the switches of the period row,
// the order grouping, an open order's consumption and the criteria blocks switched at every open.
#include "tests/efd/EfdFixture.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "platform/db/Query.h"
#include "routines/ArquivoTexto.h"

namespace {

QStringList doBloco(const QStringList& linhas, const QString& letra) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1Char('|') + letra))
            r << l;
    return r;
}

class BlocoKTest : public EfdTest {
protected:
    QStringList blocoK(const QString& prepara = QString()) {
        if (!prepara.isEmpty())
            sql(prepara);
        const Resultado r = gera(1, caminho());
        EXPECT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(QStringLiteral("017"))), QStringList());
        return doBloco(linhas(r.arquivo), QStringLiteral("K"));
    }
};

const QString atualizaPeriodo = QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = 1");

TEST_F(BlocoKTest, SwitchesOfThePeriodDecideWhatTheBlockHolds) {
    struct Caso {
        const char* nome;
        QString prepara;
        QStringList inicio; // the block's first lines
        bool producao;      // K230 and K235 written
    };
    const QList<Caso> casos = {
        {"no block K", atualizaPeriodo.arg(QStringLiteral("gera_bloco_k = 0")), {"|K001|1|", "|K990|2|"}, false},
        {"complete", QString(), {"|K001|0|", "|K010|1|", "|K100|01012023|31012023|"}, true},
        {"simplified stock (1)", atualizaPeriodo.arg(QStringLiteral("bloco_k_completo = 1")),
         {"|K001|0|", "|K010|2|", "|K100|01012023|31012023|"}, false},
        {"simplified (2)", atualizaPeriodo.arg(QStringLiteral("bloco_k_completo = 2")),
         {"|K001|0|", "|K010|0|", "|K100|01012023|31012023|"}, false},
        // Last: the ledger is emptied.
        {"no stock balance",
         QStringLiteral("DELETE FROM korva_mat.conta_corrente_estoque"), {"|K001|1|", "|K990|2|"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList k = blocoK(c.prepara);
        ASSERT_GE(k.size(), c.inicio.size());
        EXPECT_EQ(k.mid(0, c.inicio.size()), c.inicio);
        EXPECT_EQ(k.last(), QStringLiteral("|K990|%1|").arg(k.size()));
        const bool temK200 = std::any_of(k.begin(), k.end(), [](const QString& l) { return l.startsWith("|K200|"); });
        EXPECT_EQ(temK200, c.inicio.size() > 2);
        const bool temProducao = std::any_of(k.begin(), k.end(), [](const QString& l) { return l.startsWith("|K230|"); });
        EXPECT_EQ(temProducao, c.producao);
        // Restore the demo for the next case.
        sql(atualizaPeriodo.arg(QStringLiteral("gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 0")));
    }
}

TEST_F(BlocoKTest, OrdersAreGroupedByTheDocumentTypeAndOpenOrdersConsumeUpToTheMonthsEnd) {
    struct Caso {
        int tipo;
        QStringList producao; // K230 and K235 lines
    };
    const QStringList biscoito = {"|K235|12012023|M1|445,750||", "|K235|11012023|M2|120,000||",
                                  "|K235|11012023|M4|500,000||"};
    // The chocolate order is still open: no end date, and what it took up to the 31st is declared.
    const QStringList chocolate = {"|K235|31012023|M2|30,000||", "|K235|26012023|M4|120,000||"};
    const QList<Caso> casos = {
        {0, QStringList{"|K230|10012023|12012023|3-202301|P009|500,000|"} + biscoito +
                QStringList{"|K230|25012023||3-202301|P012|120,000|"} + chocolate},
        {1, QStringList{"|K230|10012023|12012023|3-20230110|P009|500,000|"} + biscoito +
                QStringList{"|K230|25012023||3-20230125|P012|120,000|"} + chocolate},
        {2, QStringList{"|K230|10012023|12012023|3-9101|P009|500,000|"} + biscoito +
                QStringList{"|K230|25012023||3-9102|P012|120,000|"} + chocolate},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QStringList k = blocoK(atualizaPeriodo.arg(QStringLiteral("tipo_doc_bloco_k = %1").arg(c.tipo)));
        QStringList producao;
        for (const QString& l : k)
            if (l.startsWith(QLatin1String("|K230|")) || l.startsWith(QLatin1String("|K235|")))
                producao << l;
        EXPECT_EQ(producao, c.producao);
    }
}

TEST_F(BlocoKTest, PerParentAndMergedFetchGiveTheSameBytes) {
    const Resultado mesclado = gera(1, caminho(QStringLiteral("m.txt")));
    const Resultado porPai = gera(1, caminho(QStringLiteral("p.txt")), true);
    ASSERT_TRUE(mesclado.gerado);
    EXPECT_EQ(mesclado.arquivo, porPai.arquivo);
    EXPECT_FALSE(doBloco(linhas(mesclado.arquivo), QStringLiteral("K235")).isEmpty());
}

// The criteria hook rewrites the statement from scratch at every open: the same switch gives the same text,
// whatever the previous open left, and the parameters set before it keep their values.
TEST_F(BlocoKTest, AProductionQueryOpenedTwiceHasTheSameStatement) {
    const efd::Registro* k230 = efd::leiaute017().registro(QStringLiteral("K230"));
    ASSERT_TRUE(k230 && k230->parametros);
    ArquivoTexto arquivo(caminho(QStringLiteral("k.txt")));
    QObject dono;
    efd::ExecucaoEFD e(efd::leiaute017(), &dono, arquivo,
                       {{QStringLiteral("tipo_doc_bloco_k"), 1}, {QStringLiteral("codigo_empresa"), 1}});
    db::Query q;
    q.sql().setText(k230->sql);
    q.paramByName(QStringLiteral("data_inicial")).setValue(QDate(2023, 1, 1));
    QStringList textos;
    for (const int tipo : {1, 1, 0, 1}) {
        e.defineValor(QStringLiteral("tipo_doc_bloco_k"), tipo);
        k230->parametros(e, q);
        textos << q.sql().text();
        EXPECT_EQ(q.paramByName(QStringLiteral("data_inicial")).value().toDate(), QDate(2023, 1, 1));
        EXPECT_EQ(q.paramByName(QStringLiteral("TIPO_AGRUPAMENTO")).value().toInt(), tipo);
    }
    EXPECT_EQ(textos[0], textos[1]);
    EXPECT_NE(textos[0], textos[2]);
    EXPECT_EQ(textos[0], textos[3]);
    arquivo.abandon();
}

} // namespace
