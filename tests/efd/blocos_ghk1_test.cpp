// Blocks G, H and 1 of the layout 017 run on the demo company: the CIAP records, the inventory computed from
// stock and taken from stored rows, and the other-information records with their 1010 flags.
#include "tests/efd/EfdFixture.h"

#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"

namespace {

class BlocosGH1Test : public EfdTest {
protected:
    // Generates the period and checks the file with the structural checker.
    QStringList geraConferido(int id, const std::function<void(TF_ExportacaoEFD312&)>& configura = {},
                              bool porPai = false, QByteArray* bytes = nullptr) {
        const Resultado r = gera(id, caminho(QStringLiteral("efd%1%2.txt").arg(id).arg(porPai)), porPai, nullptr, 2,
                                 configura);
        EXPECT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(QStringLiteral("017"))), QStringList());
        if (bytes)
            *bytes = r.arquivo;
        return linhas(r.arquivo);
    }
};

TEST_F(BlocosGH1Test, JanuaryCiapDeclaresEveryMovementWithTheNewAssetsDocument) {
    const QStringList l = geraConferido(1);
    EXPECT_TRUE(l.contains(QStringLiteral("|G001|0|")));
    const QStringList g110 = doRegistro(l, QStringLiteral("G110"));
    ASSERT_EQ(g110.size(), 1);
    const QStringList g125 = doRegistro(l, QStringLiteral("G125"));
    // The older assets (the press at its last instalment) and the one written off in January (write-off,
    // other movement, its last instalment).
    for (const char* linha : {"|G125|CMP-2020-0003|01012023|BA|0,00|0,00|0,00|0,00|000|0,00|",
                              "|G125|CMP-2020-0003|18012023|OT|0,00|0,00|0,00|0,00|000|0,00|",
                              "|G125|CMP-2020-0003|01012023|SI|2160,00|0,00|0,00|0,00|033|45,00|",
                              "|G125|EMP-2021-0007|01012023|SI|12600,00|0,00|0,00|0,00|017|262,50|",
                              "|G125|PRS-2019-0002|01012023|SI|9600,00|0,00|0,00|0,00|048|200,00|"})
        EXPECT_TRUE(g125.contains(QString::fromLatin1(linha))) << linha;
    // SALDO_IN_ICMS sums the older assets' values; SOM_PARC every instalment of the month's movements.
    double parcelas = 0;
    int adquiridos = 0;
    for (const QString& linha : g125) {
        parcelas += linha.section(QLatin1Char('|'), 10, 10).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        if (linha.section(QLatin1Char('|'), 4, 4) == QLatin1String("IM")) {
            ++adquiridos;
            EXPECT_TRUE(linha.section(QLatin1Char('|'), 3, 3).endsWith(QLatin1String("012023"))) << linha.toStdString();
        }
    }
    EXPECT_GT(adquiridos, 0);
    EXPECT_TRUE(g110[0].startsWith(QStringLiteral("|G110|01012023|31012023|24360,00|%1|")
                                       .arg(QString::number(parcelas, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))))
        << g110[0].toStdString();
    // Each asset bought in the month has its entry document and item, with the movement's amounts.
    const QStringList g140 = doRegistro(l, QStringLiteral("G140"));
    EXPECT_EQ(doRegistro(l, QStringLiteral("G130")).size(), adquiridos);
    EXPECT_EQ(g140.size(), adquiridos);
    for (const QString& linha : g140)
        EXPECT_TRUE(linha.startsWith(QStringLiteral("|G140|1|"))) << linha.toStdString();
}

// A month with instalments but without exits has no share of exits (no division by zero); a month whose
// instalments are all inactive has G110 without movements.
TEST_F(BlocosGH1Test, G110WithoutExitsOrWithoutMovements) {
    struct Caso {
        const char* nome;
        int ativo;
        QString g110;
        QStringList problemas; // what the checker says of the line
    };
    // April has no exits; only the older asset has an April instalment.
    const QList<Caso> casos = {
        {"no exits", 1, QStringLiteral("|G110|01042023|30042023|12600,00|262,50|0,00|0,00|0,0000|0,00|0,00|"), {}},
        // The movements' sums stay empty, as the empty G125 gives them.
        {"no movements", 0, QStringLiteral("|G110|01042023|30042023|||0,00|0,00|0,0000|0,00|0,00|"),
         {QStringLiteral("SALDO_IN_ICMS obrigatório vazio"), QStringLiteral("SOM_PARC obrigatório vazio")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM korva_fis.conta_corrente_ciap WHERE data_referencia >= DATE '2023-04-01';"
                           "INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia,"
                           " ativo) SELECT id_bem, max(numero_parcela) + 1, max(valor), DATE '2023-04-01', %1"
                           " FROM korva_fis.conta_corrente_ciap WHERE id_bem = 8802 GROUP BY id_bem")
                .arg(c.ativo));
        const Resultado r = gera(periodo(QDate(2023, 4, 1)), caminho(QStringLiteral("g%1.txt").arg(c.ativo)));
        ASSERT_TRUE(r.gerado);
        QStringList problemas;
        for (const QString& p : verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(QStringLiteral("017"))))
            problemas << p.section(QStringLiteral("): "), 1);
        EXPECT_EQ(problemas, c.problemas);
        const QStringList l = linhas(r.arquivo);
        EXPECT_EQ(doRegistro(l, QStringLiteral("G110")), QStringList({c.g110}));
        EXPECT_EQ(doRegistro(l, QStringLiteral("G125")).isEmpty(), c.ativo == 0);
    }
}

TEST_F(BlocosGH1Test, InventoryFromStockDeclaresItsItemsAndOwnership) {
    const QStringList l = geraConferido(1, comInventario(QDate(2023, 1, 31)));
    EXPECT_TRUE(l.contains(QStringLiteral("|H001|0|")));
    const QStringList h005 = doRegistro(l, QStringLiteral("H005"));
    ASSERT_EQ(h005.size(), 1);
    EXPECT_TRUE(h005[0].startsWith(QStringLiteral("|H005|31012023|")));
    EXPECT_TRUE(h005[0].endsWith(QStringLiteral("|01|")));
    const QStringList h010 = doRegistro(l, QStringLiteral("H010"));
    ASSERT_FALSE(h010.isEmpty());
    bool flourHeldBySupplier = false;
    for (const QString& linha : h010) {
        const QStringList c = linha.split(QLatin1Char('|'));
        EXPECT_EQ(c[10], QStringLiteral("246")) << linha.toStdString(); // no account chosen
        EXPECT_EQ(c[11], c[6]);                                          // VL_ITEM_IR = VL_ITEM
        if (c[2] == QLatin1String("M1") && c[7] == QLatin1String("1")) {
            flourHeldBySupplier = true;
            EXPECT_EQ(c[8], QStringLiteral("1"));
            EXPECT_EQ(c[4], QStringLiteral("1200,555"));
        }
    }
    EXPECT_TRUE(flourHeldBySupplier);
    // Goods for use and consumption (no family) are not inventoried; the product without a situation is.
    EXPECT_TRUE(std::none_of(h010.begin(), h010.end(), [](const QString& x) { return x.startsWith("|H010|M6|"); }));
    EXPECT_TRUE(std::any_of(h010.begin(), h010.end(), [](const QString& x) { return x.startsWith("|H010|P013|"); }));
}

// Each item's value is rounded to cents once (3 x 0,335 = 1,005 gives 1,01) and H005 is the sum of the items
// as written.
TEST_F(BlocosGH1Test, InventoryTotalIsTheSumOfItsItemsRoundedOnce) {
    struct Caso {
        const char* nome;
        std::function<void(TF_ExportacaoEFD312&)> configura;
        QStringList h005, h010;
    };
    // Stored rows of the editor for January (base date the period's end).
    sql(QStringLiteral(
        "INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item, descricao, unid,"
        " qtd, vl_unit, vl_item, ind_prop, cod_part) VALUES"
        " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', 'P009', 'Biscoito', 'CX', 3, 0.335, NULL, 0, NULL),"
        " ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', 'M1', 'Farinha', 'KG', 2.5, 4, 10, 1, '1'),"
        " ('2', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', 'M2', 'Açúcar', 'KG', 1, 1, 1, 0, NULL)"));
    const QList<Caso> casos = {
        {"nothing in stock at the base date", comInventario(QDate(2022, 12, 30)), {}, {}},
        {"stored rows", comInventario(QDate(2023, 1, 31), true),
         {QStringLiteral("|H005|31012023|11,01|01|")},
         {QStringLiteral("|H010|M1|KG|2,500|4,000000|10,00|1|1||246|10,00|"),
          QStringLiteral("|H010|P009|CX|3,000|0,335000|1,01|0|||246|1,01|")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l = geraConferido(1, c.configura);
        EXPECT_TRUE(l.contains(c.h005.isEmpty() ? QStringLiteral("|H001|1|") : QStringLiteral("|H001|0|")));
        EXPECT_EQ(doRegistro(l, QStringLiteral("H005")), c.h005);
        EXPECT_EQ(doRegistro(l, QStringLiteral("H010")), c.h010);
    }
}

// 1010 says which records of block 1 have lines; 1001 always declares data.
TEST_F(BlocosGH1Test, Registro1010FlagsFollowTheRecordsThatHaveLines) {
    struct Caso {
        int periodo;
        const char* prepara;
        QString r1010;
        QStringList registros; // records of block 1 with lines
    };
    const QList<Caso> casos = {
        {1, "", QStringLiteral("|1010|N|N|N|N|N|N|S|S|N|N|N|N|N|"), {"1601", "1700", "1710"}},
        {2, "", QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"), {"1100", "1105", "1110"}},
        {1,
         "UPDATE korva_fis.apuracao_icms SET gera_bloco_1400 = 1 WHERE id_apuracao_icms = 1;"
         "INSERT INTO korva_fis.parametro_dipam (codigo_empresa, sequencial_categoria_entrada, codigo_ipm)"
         " SELECT DISTINCT codigo_empresa, categoria, 'SPDIPAM01' FROM korva_fis.v_nota_entrada_icms"
         " WHERE data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31';"
         "UPDATE korva_mat.nota_entrada SET origem = 'ES' WHERE data_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'",
         QStringLiteral("|1010|N|N|N|N|S|N|S|S|N|N|N|N|N|"), {"1400", "1601", "1700", "1710"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.r1010.toStdString());
        if (*c.prepara)
            sql(QString::fromLatin1(c.prepara));
        const QStringList l = geraConferido(c.periodo);
        EXPECT_TRUE(l.contains(QStringLiteral("|1001|0|")));
        EXPECT_EQ(doRegistro(l, QStringLiteral("1010")), QStringList({c.r1010}));
        QStringList comLinhas;
        for (const char* r : {"1100", "1105", "1110", "1400", "1601", "1700", "1710"})
            if (!doRegistro(l, QLatin1String(r)).isEmpty())
                comLinhas << QLatin1String(r);
        EXPECT_EQ(comLinhas, c.registros);
    }
}

TEST_F(BlocosGH1Test, ExportsListTheirDocumentsAndIndirectPurchases) {
    // February: two containers, the first an indirect export with its supplier's purchase.
    const QStringList fevereiro = geraConferido(2);
    const QStringList e1100 = doRegistro(fevereiro, QStringLiteral("1100"));
    ASSERT_EQ(e1100.size(), 1);
    EXPECT_EQ(e1100[0].section(QLatin1Char('|'), 5, 5), QStringLiteral("1")); // NAT_EXP
    EXPECT_FALSE(doRegistro(fevereiro, QStringLiteral("1110")).isEmpty());
    for (const QString& linha : doRegistro(fevereiro, QStringLiteral("1110")))
        EXPECT_EQ(linha.section(QLatin1Char('|'), 2, 2), QStringLiteral("2")); // the supplier, declared in 0150
    // March: a direct export has its documents and no indirect purchases.
    const QStringList marco = geraConferido(3);
    const QStringList m1100 = doRegistro(marco, QStringLiteral("1100"));
    ASSERT_EQ(m1100.size(), 1);
    EXPECT_EQ(m1100[0].section(QLatin1Char('|'), 5, 5), QStringLiteral("0"));
    EXPECT_FALSE(doRegistro(marco, QStringLiteral("1105")).isEmpty());
    EXPECT_TRUE(doRegistro(marco, QStringLiteral("1110")).isEmpty());
}

TEST_F(BlocosGH1Test, PerParentAndMergedFetchGiveTheSameBytes) {
    for (const int id : {1, 2}) {
        SCOPED_TRACE(id);
        QByteArray mesclado, porPai;
        geraConferido(id, comInventario(QDate(2023, 1, 31)), false, &mesclado);
        geraConferido(id, comInventario(QDate(2023, 1, 31)), true, &porPai);
        EXPECT_FALSE(mesclado.isEmpty());
        EXPECT_EQ(mesclado, porPai);
    }
}

} // namespace
