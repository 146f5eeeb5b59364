// Block K of the layout 017 run on the demo company's January production: the switches of the period row,
// the order grouping, an open order's consumption and the criteria blocks switched at every open.
#include "tests/efd/EfdFixture.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "platform/db/Query.h"
#include "routines/ArquivoTexto.h"

#include <QMap>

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
        // The biscuit and chocolate family's orders (cost order 3) with their inputs.
        QStringList producao;
        bool familia = false;
        for (const QString& l : k) {
            if (l.startsWith(QLatin1String("|K230|")))
                familia = l.section(QLatin1Char('|'), 4, 4).startsWith(QLatin1String("3-"));
            if (familia && (l.startsWith(QLatin1String("|K230|")) || l.startsWith(QLatin1String("|K235|"))))
                producao << l;
        }
        EXPECT_EQ(producao, c.producao);
    }
}

TEST_F(BlocoKTest, PerParentAndMergedFetchGiveTheSameBytes) {
    for (const int tipo : {0, 1, 2}) {
        SCOPED_TRACE(tipo);
        sql(atualizaPeriodo.arg(QStringLiteral("tipo_doc_bloco_k = %1").arg(tipo)));
        const Resultado mesclado = gera(1, caminho(QStringLiteral("m.txt")));
        const Resultado porPai = gera(1, caminho(QStringLiteral("p.txt")), true);
        ASSERT_TRUE(mesclado.gerado);
        EXPECT_EQ(linhas(mesclado.arquivo), linhas(porPai.arquivo));
        EXPECT_EQ(mesclado.arquivo, porPai.arquivo);
        for (const char* filho : {"K235", "K255", "K265", "K291", "K292", "K301", "K302"})
            EXPECT_FALSE(doBloco(linhas(mesclado.arquivo), QLatin1String(filho)).isEmpty()) << filho;
    }
}

// The lines of the records given, in file order.
QStringList registros(const QStringList& linhas, const QStringList& codigos) {
    QStringList r;
    for (const QString& l : linhas)
        if (codigos.contains(l.mid(1, 4)))
            r << l;
    return r;
}

double quantidade(const QString& campo) {
    return QString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The complete set on the demo's January: reclassifications, slaughter and deboning, processing by third
// parties, reprocessing and joint production, each under its parent and in the layout's order.
TEST_F(BlocoKTest, TheCompleteSetWritesEveryProductionRecordUnderItsParentInTheLayoutsOrder) {
    const QStringList k = blocoK();
    QStringList ordem;
    for (const QString& l : k)
        if (ordem.isEmpty() || ordem.last() != l.mid(1, 4))
            ordem << l.mid(1, 4);
    const QStringList esperada = {"K001", "K010", "K100", "K200", "K220", "K230", "K235", "K230", "K235", "K230",
                                  "K235", "K230", "K235", "K230", "K235", "K230", "K235", "K230", "K235", "K250",
                                  "K255", "K260", "K265", "K290", "K291", "K292", "K290", "K291", "K292", "K300",
                                  "K301", "K302", "K990"};
    EXPECT_EQ(ordem, esperada);

    struct Caso {
        QStringList codigos;
        QStringList linhas;
    };
    // What came back from the third party for a table: "item|quantity".
    const auto retorno = [this](int tabela) {
        return valor(QStringLiteral(
                         "SELECT concat(korva_fis.efd_k_cod_item(ie.codigo_material), '|', "
                         "korva.fmt_decimal(it.quantidade, 3, ',')) FROM korva_pcp.tabela_pcp_ret_beneficiamento rb "
                         "JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = rb.sequencial_item_entrada "
                         "JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota WHERE rb.id_tabela_pcp = %1")
                         .arg(tabela));
    };
    const QList<Caso> casos = {
        // Live cattle into carcasses, a transformation, a reclassification order.
        {{"K220"},
         {"|K220|16012023|M201|P202|788,000|788,000|", "|K220|19012023|P010|P011|10,000|10,000|",
          "|K220|24012023|P204|P205|5,000|5,000|"}},
        // The slaughter's carcasses and the liver moved by hand take the heads as offal; the hindquarters the
        // carcasses on the rail; the cuts their deboning shares; the sirloin is net of its 20 kg leftover.
        {{"K230", "K235"},
         {"|K230|10012023|12012023|3-202301|P009|500,000|", "|K235|12012023|M1|445,750||",
          "|K235|11012023|M2|120,000||", "|K235|11012023|M4|500,000||", "|K230|25012023||3-202301|P012|120,000|",
          "|K235|31012023|M2|30,000||", "|K235|26012023|M4|120,000||",
          "|K230|16012023|16012023|5-202301|P202|788,000|", "|K235|16012023|P201|3,000||",
          "|K230|16012023|16012023|5-202301|P206|12,000|", "|K235|16012023|P201|3,000||",
          "|K230|17012023|17012023|5-202301|P203|400,000|", "|K235|17012023|P202|400,000||",
          "|K230|18012023|19012023|5-202301|P204|60,000|", "|K235|19012023|P202|12,000||",
          "|K235|18012023|P203|48,000||", "|K230|18012023|19012023|5-202301|P205|280,000|",
          "|K235|19012023|P202|56,000||", "|K235|18012023|P203|224,000||"}},
        {{"K250", "K255"},
         {"|K250|20012023|P013|100,000|", QStringLiteral("|K255|20012023|%1||").arg(retorno(9207))}},
        // Still open at the month's end: no return date; what went out is the weighed batch.
        {{"K260", "K265"}, {"|K260|9206|P205|23012023|32,000||30,000|", "|K265|P203|30,000|0|"}},
        {{"K300", "K301", "K302"},
         {"|K300|27012023|", "|K301|P009|40,000|", "|K301|P012|25,000|",
          QStringLiteral("|K302|%1|").arg(retorno(9208))}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigos.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(registros(k, c.codigos), c.linhas);
    }
}

// Each joint production declares the inputs of its own outputs only: the bone weighed into the meat meal on
// the 21st, inside the tallow and bone's window, belongs to the meat meal's production alone.
TEST_F(BlocoKTest, EachJointProductionDeclaresOnlyTheInputsOfItsOwnOutputs) {
    const QStringList k = blocoK();
    const QStringList esperado = {"|K290|20012023|21012023|7-202301|", "|K291|P207|50|", "|K291|P208|80|",
                                  "|K292|P202|200,000|", "|K292|M5|8,000|",
                                  "|K290|20012023|26012023|8-202301|", "|K291|P209|40|", "|K292|P208|70,000|"};
    EXPECT_EQ(registros(k, {"K290", "K291", "K292"}), esperado);
}

// The deboning lines of an order apportion its produced quantity by the inputs' weights: together they give
// it back, whatever the grouping.
TEST_F(BlocoKTest, DeboningLinesAddUpToTheProducedQuantity) {
    for (const int tipo : {0, 1, 2}) {
        SCOPED_TRACE(tipo);
        const QStringList k = blocoK(atualizaPeriodo.arg(QStringLiteral("tipo_doc_bloco_k = %1").arg(tipo)));
        QMap<QString, double> produzido;
        QMap<QString, double> desossa;
        QString atual;
        for (const QString& l : k) {
            const QStringList f = l.split(QLatin1Char('|'));
            if (f[1] == QLatin1String("K230")) {
                atual = f[5];
                produzido[atual] = quantidade(f[6]);
            } else if (f[1] == QLatin1String("K235") && (atual == QLatin1String("P204") || atual == QLatin1String("P205")))
                desossa[atual] += quantidade(f[4]);
        }
        ASSERT_EQ(desossa.size(), 2);
        for (auto it = desossa.cbegin(); it != desossa.cend(); ++it)
            EXPECT_NEAR(it.value(), produzido.value(it.key()), 0.002) << it.key().toStdString();
    }
}

// Movements of a company outside the group (another CNPJ) stay out of K220 and of the carcass rail, while the
// same movements in the group's warehouse enter.
TEST_F(BlocoKTest, ReclassificationsAndTheCarcassRailKeepToTheCompanyGroup) {
    sql(QStringLiteral("INSERT INTO korva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros) "
                       "VALUES (921, 21, 'Outra empresa', 0)"));
    struct Caso {
        const char* nome;
        int almoxarifado;
        bool dentro;
    };
    const QList<Caso> casos = {{"another company's warehouse", 921, false}, {"the plant", 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral(
                "DELETE FROM korva_pcp.transformacao_produto WHERE id_transformacao_produto = 9290; "
                "DELETE FROM korva_pcp.lote_entrada WHERE id_lote_entrada = 9290; "
                "INSERT INTO korva_pcp.transformacao_produto (id_transformacao_produto, produto_origem, produto_destino, "
                "codigo_almoxarifado, data_fechamento) VALUES (9290, 12, 13, %1, DATE '2023-01-19'); "
                "INSERT INTO korva_pcp.transformacao_produto_item (id_transformacao_produto_item, "
                "id_transformacao_produto, peso, quantidade) VALUES (9290, 9290, 7, 7); "
                "INSERT INTO korva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, "
                "codigo_almoxarifado, especie_movimento, data_producao, peso, quantidade) "
                "VALUES (9290, 9202, 203, %1, 'TRF', DATE '2023-01-17', 90, 1); "
                "INSERT INTO korva_pcp.quarteio (id_quarteio, id_carcaca_pesagem, id_lote_entrada) "
                "VALUES (9290, 9203, 9290)")
                .arg(c.almoxarifado));
        const QStringList k = blocoK();
        EXPECT_EQ(k.contains(QStringLiteral("|K220|19012023|P012|P013|7,000|7,000|")), c.dentro);
        EXPECT_TRUE(k.contains(c.dentro ? QStringLiteral("|K235|17012023|P202|490,000||")
                                        : QStringLiteral("|K235|17012023|P202|400,000||")));
    }
}

// K255 names the produced item's technical-sheet item for which the returned material is a registered
// substitute (the greatest product code when several are), blank when none; the item named is declared in 0200.
TEST_F(BlocoKTest, ThirdPartyInputsNameTheSheetItemTheyStandInFor) {
    const QString material = valor(QStringLiteral(
        "SELECT ie.codigo_material FROM korva_pcp.tabela_pcp_ret_beneficiamento rb JOIN korva_mat.item_entrada ie "
        "ON ie.sequencial_item_entrada = rb.sequencial_item_entrada WHERE rb.id_tabela_pcp = 9207"));
    ASSERT_FALSE(material.isEmpty());
    struct Caso {
        const char* nome;
        QString prepara;
        QString substituto;
    };
    const QList<Caso> casos = {
        {"no technical sheet", QString(), QString()},
        {"substitute of two sheet items",
         QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (9201, 'Macarrão'); "
                        "UPDATE korva_ven.produto SET id_ficha_tecnica = 9201 WHERE codigo_produto = 'P013'; "
                        "INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, "
                        "sequencial_produto, quantidade) VALUES (9201, 9201, 'P', 9, 1), (9202, 9201, 'P', 12, 1); "
                        "INSERT INTO korva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) "
                        "VALUES (9201, %1), (9202, %1)")
             .arg(material),
         QStringLiteral("P012")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.prepara.isEmpty())
            sql(c.prepara);
        const Resultado r = gera(1, caminho());
        ASSERT_TRUE(r.gerado);
        const QStringList todas = linhas(r.arquivo);
        const QStringList k255 = registros(todas, {"K255"});
        ASSERT_EQ(k255.size(), 1);
        EXPECT_EQ(k255[0].section(QLatin1Char('|'), 5, 5), c.substituto);
        if (!c.substituto.isEmpty()) {
            EXPECT_TRUE(std::any_of(todas.begin(), todas.end(), [&c](const QString& l) {
                return l.startsWith(QStringLiteral("|0200|%1|").arg(c.substituto));
            }));
        }
    }
}

// The criteria hook rewrites the statement from scratch at every open: the same switch gives the same text,
// whatever the previous open left, and the parameters set before it keep their values. Layout 015's hook also
// switches K230's quantity to the plain number at every open.
TEST_F(BlocoKTest, AProductionQueryOpenedTwiceHasTheSameStatement) {
    struct Caso {
        const efd::Leiaute& leiaute;
        bool quantidadeNumero;
    } const casos[] = {{efd::leiaute017(), false}, {efd::leiaute015(), true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        const efd::Registro* k230 = c.leiaute.registro(QStringLiteral("K230"));
        ASSERT_TRUE(k230 && k230->parametros);
        ArquivoTexto arquivo(caminho(QStringLiteral("k.txt")));
        QObject dono;
        efd::ExecucaoEFD e(c.leiaute, &dono, arquivo,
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
            EXPECT_EQ(q.sql().text().contains(QLatin1String("/*QTD-NUMERO(I)*/")), c.quantidadeNumero);
            EXPECT_NE(q.sql().text().contains(QLatin1String("/*QTD-FORMATADA(I)*/")), c.quantidadeNumero);
        }
        EXPECT_EQ(textos[0], textos[1]);
        EXPECT_NE(textos[0], textos[2]);
        EXPECT_EQ(textos[0], textos[3]);
        arquivo.abandon();
    }
}

} // namespace
