// Block K and 0210 of layout 009 on the demo's January 2023 production: written only when the period asks for
// block K, and then the only lines that differ; the slaughter by-product orders before the others, each
// order's consumption under it, everything they name declared in block 0. Every file passes the checker
// against 009's table with block K and 0210 checked against 010's rows.
#include "efd/BlocoK009.h"
#include "efd/Leiautes.h"
#include "platform/erpdb/DemoData.h"
#include "tests/efd/EfdFixture.h"

#include <QMap>
#include <QSet>

namespace {

QString registroDe(const QString& linha) {
    return linha.section(QLatin1Char('|'), 1, 1);
}

// The field `n` (1: REG) of a line.
QString campo(const QString& linha, int n) {
    return linha.section(QLatin1Char('|'), n, n);
}

const QString periodo1 = QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = 1");

class BlocoK009 : public EfdTest {
protected:
    Resultado geraConferido(bool porPai = false, const QString& nome = QStringLiteral("efd009.txt")) {
        const Resultado r = gera(1, caminho(nome), porPai, &efd::leiaute009());
        EXPECT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(QStringLiteral("009"))), QStringList());
        return r;
    }
};

TEST_F(BlocoK009, BlockKAnd0210AreTheOnlyLinesThePeriodsRequestAdds) {
    sql(periodo1.arg(QStringLiteral("gera_bloco_k = 0")));
    const QStringList fechado = linhas(geraConferido().arquivo);
    sql(periodo1.arg(QStringLiteral("gera_bloco_k = 1")));
    const QStringList aberto = linhas(geraConferido().arquivo);

    // Without the request: no line of block K, no 0210, none of them in block 9, and no production table
    // filed for the period.
    for (const QString& l : fechado) {
        EXPECT_FALSE(l.startsWith(QLatin1String("|K")) || l.startsWith(QLatin1String("|0210|")) ||
                     l.startsWith(QLatin1String("|9900|K")) || l.startsWith(QLatin1String("|9900|0210|")))
            << l.toStdString();
    }

    // With it: block K, 0210, the items and units only they name, and the counts.
    const QStringList novas = menos(aberto, fechado);
    QSet<QString> codigos;
    for (const QString& l : novas)
        codigos.insert(registroDe(l));
    const QSet<QString> esperados = {"0200", "0210", "0990", "K001", "K100", "K200", "K220", "K230",
                                     "K235", "K250", "K255", "K990", "9900", "9990", "9999"};
    // 0190 only when an item of block K brings a unit no other line uses.
    QSet<QString> semUnidades = codigos;
    semUnidades.remove(QStringLiteral("0190"));
    EXPECT_EQ(semUnidades, esperados);
    // Each item 0200 adds is named by a line of block K or 0210.
    QSet<QString> nomeados;
    for (const QString& l : aberto)
        if (l.startsWith(QLatin1String("|K")) || l.startsWith(QLatin1String("|0210|")))
            for (const QString& f : l.split(QLatin1Char('|')))
                nomeados.insert(f);
    for (const QString& l : novas) {
        if (registroDe(l) == QLatin1String("0200")) {
            EXPECT_TRUE(nomeados.contains(campo(l, 2))) << l.toStdString();
        }
    }
    // What the request takes away are counts only.
    for (const QString& l : menos(fechado, aberto))
        EXPECT_TRUE(QStringList({"0990", "9900", "9990", "9999"}).contains(registroDe(l))) << l.toStdString();
    EXPECT_GT(
        valor(QStringLiteral("SELECT count(*) FROM korva_fis.bloco_k230 WHERE id_apuracao_icms = 1")).toInt(),
        0);
}

// The by-product orders (the slaughter's table, of origin 'M') come first, each order's consumption right
// under it; the regular orders take deboning, carcass rail and requisitions, the by-products the live cattle
// their group is made of. Requisitions count on the day they were made. Everything named is declared in 0200.
TEST_F(BlocoK009, ByProductOrdersComeFirstAndEveryItemTheyNameIsDeclared) {
    sql(QStringLiteral(
        // The biscuit's requisition booked to its order; technical sheets for the hindquarter and the
        // sirloin.
        "UPDATE korva_mat.requisicao SET id_tabela_pcp = 9101 WHERE id_requisicao = 1;"
        "INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (9401, 'Quarto'), (9402, "
        "'Contrafilé');"
        "INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, "
        "sequencial_produto, "
        "quantidade) VALUES (9401, 9401, 'P', 202, 1), (9402, 9402, 'P', 203, 1);"
        "UPDATE korva_ven.produto SET id_ficha_tecnica = 9401 WHERE sequencial_produto = 203;"
        "UPDATE korva_ven.produto SET id_ficha_tecnica = 9402 WHERE sequencial_produto = 205;"
        // A stock balance of zero at the month's end.
        "INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, "
        "operacao, "
        "quantidade, origem) VALUES (209, 1, DATE '2023-01-05', 'E', 10, 'PRD'), (209, 1, DATE '2023-01-06', "
        "'S', 10, 'REQ')"));
    const Resultado r = geraConferido();
    const QStringList todas = linhas(r.arquivo);
    QStringList producao;
    for (const QString& l : todas)
        if (l.startsWith(QLatin1String("|K230|")) || l.startsWith(QLatin1String("|K235|")))
            producao << l;
    const QStringList esperada = {
        // By-products: the carcasses take the live cattle their group is made of; the liver entered by hand
        // has
        // no consumption of its own.
        "|K230|16012023|16012023|5-9201|P202|788,000|",
        "|K235|16012023|P201|788,000||",
        "|K230|16012023|16012023|5-9201|P206|12,000|",
        // The biscuit's requisition of the 10th, whatever the day each item was served.
        "|K230|10012023|12012023|3-9101|P009|500,000|",
        "|K235|10012023|M1|445,750||",
        "|K235|10012023|M2|120,000||",
        "|K235|10012023|M4|500,000||",
        // The chocolate has no technical sheet; it was still open at the month's end.
        "|K230|25012023||3-9102|P012|120,000|",
        // The hindquarters on the carcass rail.
        "|K230|17012023|17012023|5-9202|P203|400,000|",
        "|K235|17012023|P202|400,000||",
        // The cuts; the sirloin's own leftover weighed back leaves nothing to declare of it.
        "|K230|18012023|19012023|5-9203|P204|60,000|",
        "|K230|18012023|19012023|5-9203|P205|280,000|",
        "|K235|18012023|P203|400,000||",
        "|K235|19012023|P202|100,000||",
    };
    EXPECT_EQ(producao, esperada);

    struct Caso {
        const char* nome;
        QString linha;
    };
    const QList<Caso> casos = {
        {"the live cattle of the by-product pass declared", "|0200|P201|..."},
        {"the second by-product order's item declared", "|0200|P206|..."},
        {"a component in 0210 as 0200 declares it, per kg of net weight", "|0210|M1|0,600000|0,0000|"},
        {"one component with two quantities gives two lines", "|0210|M2|0,100000|0,0000|"},
        {"... the other", "|0210|M2|0,200000|0,0000|"},
        {"a stock balance of zero", "|K200|31012023|P209|0,000|0||"},
    };
    for (const Caso& c : casos) {
        const QString& l = c.linha;
        const bool tem = l.endsWith(QLatin1String("..."))
                             ? std::any_of(todas.begin(), todas.end(),
                                           [&](const QString& x) { return x.startsWith(l.chopped(3)); })
                             : todas.contains(l);
        EXPECT_TRUE(tem) << c.nome << ": " << l.toStdString();
    }
    // The 9900 line of K230 counts both passes.
    EXPECT_TRUE(todas.contains(QStringLiteral("|9900|K230|7|")));
    // The same bytes read per order.
    EXPECT_EQ(geraConferido(true, QStringLiteral("porpai.txt")).arquivo, r.arquivo);
}

// A product without net weight gives its components' quantities as the sheet states them; a general cost,
// which names no material, is no component.
TEST_F(BlocoK009, ComponentsOfAProductWithoutNetWeightKeepTheirQuantities) {
    sql(QStringLiteral("UPDATE korva_ven.produto SET peso_liquido = NULL WHERE codigo_produto = 'P009'"));
    QStringList componentes;
    for (const QString& l : linhas(geraConferido().arquivo))
        if (l.startsWith(QLatin1String("|0210|")))
            componentes << l;
    EXPECT_EQ(componentes, QStringList({"|0210|M1|1,200000|0,0000|", "|0210|M2|0,200000|0,0000|",
                                        "|0210|M2|0,400000|0,0000|", "|0210|M3|0,100000|0,0000|",
                                        "|0210|M5|1,000000|0,0000|"}));
}

// The demo of 2015: March asks for block K and gets the slaughter's by-products and the hamburger's deboning
// with the boxes requisitioned for them and the hamburger's sheet; January asks for none.
class BlocoK009Demo2015 : public BlocoK009 {
protected:
    void SetUp() override {
        erpdb::generateDemo(testDb.admin(), 40, 2015);
        testDb.grantCompanies({1, 2});
        BlocoK009::SetUp();
    }
};

TEST_F(BlocoK009Demo2015, MarchWritesTheSlaughterAndTheDeboningAndJanuaryNoBlockK) {
    struct Caso {
        int periodo;
        QStringList producao;
        bool componentes;
    };
    const QList<Caso> casos = {
        {3,
         {"|K230|10032015|10032015|6-9301|P202|510,000|", "|K235|10032015|P201|510,000||",
          // The liver and the heart are of one group: each order declares the group's production of the day.
          "|K230|10032015|10032015|6-9301|P206|8,000|", "|K235|10032015|P201|6,000||",
          "|K230|10032015|10032015|6-9301|P211|6,000|", "|K235|10032015|P201|6,000||",
          "|K235|10032015|M4|6,000||", "|K230|11032015|12032015|6-9302|P210|50,000|",
          "|K235|12032015|P203|60,000||", "|K235|11032015|M4|5,000||"},
         true},
        {1, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        const Resultado r =
            gera(c.periodo, caminho(QStringLiteral("efd%1.txt").arg(c.periodo)), false, &efd::leiaute009());
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(QStringLiteral("009"))), QStringList());
        const QStringList todas = linhas(r.arquivo);
        QStringList producao;
        for (const QString& l : todas)
            if (l.startsWith(QLatin1String("|K230|")) || l.startsWith(QLatin1String("|K235|")))
                producao << l;
        EXPECT_EQ(producao, c.producao);
        EXPECT_EQ(todas.contains(QStringLiteral("|0210|M203|1,100000|0,0000|")), c.componentes);
        EXPECT_EQ(todas.contains(QStringLiteral("|K001|0|")), c.componentes);
    }
}

} // namespace
