// Layout 010 against 014 on the demo's January 2023 with a DIFAL assessment of two rows for one state (the
// DIFAL row and the FCP row of Bahia). Both files pass the structural checker against their own tables. A
// record 010 writes with fewer fields is compared on the fields it keeps; the lines the layouts write
// differently are a table, each line named; every other line is the same.
#include "efd/Leiautes.h"
#include "tests/efd/EfdFixture.h"

#include <QMap>
#include <algorithm>

namespace {

class Leiaute010EFD : public EfdTest {
protected:
    QStringList geraConferido(const efd::Leiaute& leiaute, int id = 1) {
        const Resultado r = gera(id, caminho(QStringLiteral("efd%1_%2.txt").arg(leiaute.codigo).arg(id)), false, &leiaute);
        EXPECT_TRUE(r.gerado) << leiaute.codigo.toStdString() << ": " << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(leiaute.codigo)), QStringList())
            << leiaute.codigo.toStdString();
        return linhas(r.arquivo);
    }
    // Two DIFAL rows of Bahia in January: the DIFAL row with a debit adjustment, a reversed credit and an
    // adjustment of a reversal history (which E310 leaves out of its sums but E311 lists), and the FCP row.
    void difalDaBahia() {
        // The demo's process number within the 15 characters of E112's NUM_PROC in 014.
        sql(QStringLiteral("UPDATE korva_fis.historico_icms_inf_adicionais SET numero_processo = left(numero_processo, 15)"));
        sql(QStringLiteral(
            "INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno) VALUES "
            "(9801, 'Ajuste a debito DIFAL', 'D', 0), (9802, 'Estorno de credito DIFAL', 'E', 1);"
            "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, "
            "valor_entrada_difal, valor_saida_fcp, valor_entrada_fcp, saldo_credor_periodo_anterior, estorno_credito, "
            "saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar, codigo_receita_efd, "
            "data_vencimento_recolher) VALUES "
            "(9801, 1, 'BA', 'D', 100.55, 20, 0, 0, 5, 1.5, 87.05, 0, 87.05, 0, '100102', DATE '2023-02-09'), "
            "(9802, 1, 'BA', 'F', 0, 0, 30, 0, 0, 0, 30, 0, 30, 0, '100129', DATE '2023-02-09');"
            "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal_item, id_apuracao_difal, id_historico_icms, "
            "valor, codigo_ajuste) VALUES (9801, 9801, 9801, 10, 'BA100001'), (9802, 9801, 9802, 4, 'BA100002')"));
    }
};

TEST_F(Leiaute010EFD, OneJanuaryAs010DiffersFrom014OnlyWhereTheLayoutsDo) {
    difalDaBahia();
    const QStringList l014 = geraConferido(efd::leiaute014());
    const QStringList l010 = geraConferido(efd::leiaute010());
    ASSERT_FALSE(l010.isEmpty());

    struct Esperada {
        const char* nome;
        QString linha; // the whole line, or the start of one ending in "..."
        bool em014, em010;
    };
    const Esperada esperadas[] = {
        {"0000 COD_VER 014", QStringLiteral("|0000|014|..."), true, false},
        {"0000 COD_VER 010", QStringLiteral("|0000|010|..."), false, true},
        {"0002 the establishment's class", QStringLiteral("|0002|..."), true, false},
        {"B001 block B", QStringLiteral("|B001|..."), true, false},
        {"C116 the SAT coupon an NF-e names", QStringLiteral("|C116|..."), true, false},
        {"C191 FCP-ST per C190", QStringLiteral("|C191|..."), true, false},
        {"0205 an item's earlier description", QStringLiteral("|0205|..."), true, false},
        {"E112 the process of an adjustment", QStringLiteral("|E112|..."), true, false},
        {"E300 Minas Gerais, a state of 0015 without assessment", QStringLiteral("|E300|MG|..."), true, false},
        {"E300 Rio de Janeiro, a state of 0015 without assessment", QStringLiteral("|E300|RJ|..."), true, false},
        {"E310 of a state without assessment, with the FCP split",
         QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|"),
         true, false},
        {"E300 Bahia per state, once", QStringLiteral("|E300|BA|01012023|31012023|"), true, true},
        {"E310 Bahia's DIFAL and FCP summed with the FCP split",
         QStringLiteral("|E310|1|5,00|100,55|11,50|20,00|0,00|87,05|0,00|87,05|0,00|0|0,00|30,00|0,00|0,00|0,00|30,00|0,00|30,00|0,00|0|"),
         true, false},
        {"E310 Bahia's DIFAL row", QStringLiteral("|E310|1|5,00|100,55|11,50|0,00|20,00|0,00|0,00|87,05|0,00|87,05|0,00|0|"),
         false, true},
        {"E310 Bahia's FCP row", QStringLiteral("|E310|1|0,00|0,00|0,00|30,00|0,00|0,00|0,00|30,00|0,00|30,00|0,00|0|"),
         false, true},
        {"K220 a product transformation", QStringLiteral("|K220|19012023|P010|P011|10,000|..."), true, false},
        {"K250 what the third party's pasta table made", QStringLiteral("|K250|20012023|P013|100,000|"), true, false},
        {"K255 the flour that came back for it", QStringLiteral("|K255|20012023|M2|..."), true, false},
        {"K250 the water that came back from the bottling table", QStringLiteral("|K250|28012023|P011|14,000|"), false,
         true},
        // Pasta sent on two days at a yield of 20 %: 7,40 and 5,40; the first day takes the difference to the 14
        // that came back (1,20), once.
        {"K255 the pasta sent on the first day, corrected", QStringLiteral("|K255|02012023|P013|8,600||"), false, true},
        {"K255 the pasta sent on the second day", QStringLiteral("|K255|09012023|P013|5,400||"), false, true},
        {"E311 the debit adjustment", QStringLiteral("|E311|BA100001|Ajuste a debito DIFAL|10,00|"), true, true},
        {"E311 the reversal history's adjustment", QStringLiteral("|E311|BA100002|Estorno de credito DIFAL|4,00|"), true,
         true},
        {"E316 the DIFAL row's obligation", QStringLiteral("|E316|003|87,05|09022023|100102|||||012023|"), true, true},
        {"E316 the FCP row's obligation", QStringLiteral("|E316|003|30,00|09022023|100129|||||012023|"), true, true},
        // The receipt of the 23rd names no operator of its own: 014 counts it through its tariff, 010 does
        // not.
        {"1600 the receipt without an operator of its own counted", QStringLiteral("|1600|902|252|89,9|"), true,
         false},
        {"1600 the receipts of their own operator alone", QStringLiteral("|1600|902|192|89,9|"), false, true},
    };
    const auto conta = [](const QStringList& linhas, const QString& esperada) {
        return std::count_if(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return casa(l, esperada); });
    };
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(conta(l014, e.linha) > 0, e.em014) << "014: " << e.linha.toStdString();
        EXPECT_EQ(conta(l010, e.linha) > 0, e.em010) << "010: " << e.linha.toStdString();
    }
    // Bahia's two rows: two E300 lines in 010, one in 014.
    EXPECT_EQ(conta(l010, QStringLiteral("|E300|BA|01012023|31012023|")), 2);

    // A record written with fewer fields: 014's line cut to 010's count.
    const efd::Leiaute& l = efd::leiaute010();
    const auto cortadas = [&](QStringList linhas) {
        for (QString& linha : linhas)
            linha = cortada(l, linha);
        return linhas;
    };
    // Every other line is the same; the counts differ by the lines above, and E300 by its count above.
    const QStringList proprios = {"E300", "K990", "B990", "0990", "C990", "D990", "E990", "1990", "9900", "9990", "9999"};
    const auto semProprios = [&](QStringList linhas) {
        linhas.removeIf([&](const QString& linha) {
            return proprios.contains(linha.section(QLatin1Char('|'), 1, 1)) ||
                   std::any_of(std::begin(esperadas), std::end(esperadas),
                               [&](const Esperada& e) { return e.em014 != e.em010 && casa(linha, e.linha); });
        });
        return linhas;
    };
    // Fields the layouts before 2018 write otherwise, on every line: C100's freight modality in the older
    // coding and C170 without the item's account. Compared without them.
    const QList<std::pair<QString, int>> outrosCampos = {{QStringLiteral("C100"), 17}, {QStringLiteral("C170"), 37}};
    for (const QString& c170 : doRegistro(l010, QStringLiteral("C170")))
        EXPECT_EQ(c170.section(QLatin1Char('|'), 37, 37), QString()) << c170.toStdString();
    const auto semOutrosCampos = [&](QStringList linhas) {
        for (QString& linha : linhas)
            for (const auto& [codigo, campo] : outrosCampos)
                if (linha.section(QLatin1Char('|'), 1, 1) == codigo) {
                    QStringList f = linha.split(QLatin1Char('|'));
                    f[campo] = QString();
                    linha = f.join(QLatin1Char('|'));
                }
        return linhas;
    };
    const auto comparaveis = [&](const QStringList& linhas, bool de014) {
        return semOutrosCampos(de014 ? cortadas(semProprios(linhas)) : semProprios(linhas));
    };
    // The returned NF-e named once: 014 names it again for the complement entry that settles it.
    const QString c113 = QStringLiteral("|C113|0|1|1|55|1||100001|12012023|");
    QStringList de014 = comparaveis(l014, true);
    EXPECT_EQ(de014.count(c113), 2);
    EXPECT_EQ(l010.count(c113), 1);
    de014.removeOne(c113);
    EXPECT_EQ(menos(de014, comparaveis(l010, false)), QStringList());
    EXPECT_EQ(menos(comparaveis(l010, false), de014), QStringList());
}

// A period without DIFAL assessment: one E300 for the company's state and the E310 of an assessment of nothing.
TEST_F(Leiaute010EFD, APeriodWithoutDifalDeclaresTheCompanysStateWithNothing) {
    const int id = periodo(QDate(2023, 5, 1));
    const QStringList l010 = geraConferido(efd::leiaute010(), id);
    const QString uf = valor(QStringLiteral("SELECT uf FROM korva_fis.empresa WHERE codigo_empresa = 1"));
    EXPECT_EQ(doRegistro(l010, QStringLiteral("E300")), QStringList(QStringLiteral("|E300|%1|01052023|31052023|").arg(uf)));
    EXPECT_EQ(doRegistro(l010, QStringLiteral("E310")),
              QStringList(QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|")));
    EXPECT_TRUE(doRegistro(l010, QStringLiteral("E311")).isEmpty());
    EXPECT_TRUE(doRegistro(l010, QStringLiteral("E316")).isEmpty());
}

} // namespace
