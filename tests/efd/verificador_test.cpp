// The structural checker on a small sound file and on one fault at a time.
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString campos(const QString& reg, QStringList valores, int total) {
    valores.prepend(reg);
    while (valores.size() < total)
        valores << QString();
    return valores.join(QLatin1Char('|'));
}

// A file of layout 017 from its records (without pipes), with the X990 and block 9 lines computed.
QByteArray monta(const QList<QStringList>& blocos) {
    QStringList linhas;
    QMap<QString, int> contagem;
    for (const QStringList& bloco : blocos) {
        const QString letra = bloco.first().left(1) == QLatin1String("0") ? QStringLiteral("0")
                                                                           : bloco.first().left(1);
        for (const QString& l : bloco) {
            linhas << l;
            contagem[l.section(QLatin1Char('|'), 0, 0)]++;
        }
        const int n = int(bloco.size()) + 1;
        linhas << letra + QStringLiteral("990|") + QString::number(n);
        contagem[letra + QLatin1String("990")]++;
    }
    linhas << QStringLiteral("9001|0");
    contagem[QStringLiteral("9001")]++;
    contagem[QStringLiteral("9990")] = 1;
    contagem[QStringLiteral("9999")] = 1;
    contagem[QStringLiteral("9900")] = int(contagem.size()) + 1;
    int bloco9 = 1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it, ++bloco9)
        linhas << QStringLiteral("9900|%1|%2").arg(it.key()).arg(it.value());
    linhas << QStringLiteral("9990|%1").arg(bloco9 + 2);
    linhas << QStringLiteral("9999|%1").arg(linhas.size() + 1);
    QByteArray arquivo;
    for (const QString& l : linhas)
        arquivo += "|" + l.toLatin1() + "|\r\n";
    return arquivo;
}

// Layout 017's file, or another layout's (no K010) with more 0200 lines (and their children) after P1's.
QByteArray arquivoSao(const QString& versao = QStringLiteral("017"), const QStringList& itens = {}) {
    const QString chave = QStringLiteral("35230112345678000195550010000001231000001234");
    QStringList k = {"K001|0", "K010|1", "K100|01012023|31012023", "K230|05012023|06012023|OP1|P1|1,000",
                     "K235|05012023|P1|1,000|"};
    if (versao != QLatin1String("017"))
        k.removeAt(1);
    return monta({
        QStringList{campos("0000", {versao, "0", "01012023", "31012023", "EMPRESA DEMO", "12345678000195", "", "SP",
                                    "123456789012", "3550308", "", "", "A", "0"}, 15),
                    "0001|0",
                    campos("0005", {"DEMO", "01310100", "AVENIDA", "1000", "", "CENTRO", "1130000000"}, 10),
                    campos("0150", {"7", "CLIENTE", "01058", "11222333000181", "", "", "3550308", "", "RUA", "1", "",
                                    "BAIRRO"}, 13),
                    "0190|UN|UNIDADE",
                    campos("0200", {"P1", "PRODUTO", "", "", "UN", "04", "22030000", "", "22", "", "18,00"}, 13),
                    campos("0205", {"ANTIGO", "01012023", "10012023"}, 5)} +
            itens +
            QStringList{"0300|BEM1|1|MAQUINA||1.2.03|48", "0305|CC1|PRODUCAO|120",
                        "0500|01012020|01|A|3|1.2.03|MAQUINAS", "0600|01012020|CC1|PRODUCAO"},
        {"B001|1"},
        {"C001|0",
         campos("C100", {"1", "0", "7", "55", "00", "1", "123", chave, "05012023", "05012023", "100,00", "0", "",
                         "", "100,00", "9", "", "", "", "100,00", "18,00", "", "", "", "", "", "", ""}, 29),
         campos("C100", {"1", "0", "", "55", "02", "1", "124", chave}, 29)},
        {"D001|1"},
        {"E001|0", "E100|01012023|31012023"},
        {"G001|1"},
        {"H001|1"},
        k,
        {"1001|0", campos("1010", {"N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N"}, 14)},
    });
}

QByteArray troca(QByteArray a, const char* de, const char* para) {
    return a.replace(de, para);
}

TEST(VerificadorEFD, AcceptsASoundFileAndNamesEachFault) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("017"));
    const QByteArray sao = arquivoSao();
    ASSERT_EQ(verificaArquivoEFD(sao, layout), QStringList());

    struct Caso {
        const char* nome;
        std::function<QByteArray(QByteArray)> estraga;
        const char* problema;
    };
    const QList<Caso> casos = {
        {"field count", [](QByteArray a) { return troca(a, "|0190|UN|UNIDADE|", "|0190|UN|"); }, "campos, o leiaute"},
        {"date", [](QByteArray a) { return troca(a, "|01012023|31012023|EMPRESA", "|32012023|31012023|EMPRESA"); },
         "DT_INI não é data"},
        {"decimals", [](QByteArray a) { return troca(a, "|18,00|", "|18,000|"); }, "decimais demais"},
        {"number", [](QByteArray a) { return troca(a, "|01310100|", "|0131010A|"); }, "CEP não é número"},
        {"exact size", [](QByteArray a) { return troca(a, "|3550308|", "|355030|"); }, "COD_MUN com tamanho 6"},
        {"required", [](QByteArray a) { return troca(a, "|EMPRESA DEMO|", "||"); }, "NOME obrigatório vazio"},
        {"NFC-e participant",
         [](QByteArray a) { return troca(a, "|C100|1|0|7|55|00|", "|C100|1|0|7|65|00|"); },
         "COD_PART deve ficar vazio"},
        {"undeclared unit", [](QByteArray a) { return troca(a, "|UN|04|", "|KG|04|"); },
         "UNID_INV \"KG\" não declarado antes em 0190"},
        {"undeclared participant", [](QByteArray a) { return troca(a, "|C100|1|0|7|", "|C100|1|0|8|"); },
         "COD_PART \"8\" não declarado"},
        {"undeclared substitute", [](QByteArray a) { return troca(a, "|P1|1,000||", "|P1|1,000|P9|"); },
         "COD_INS_SUBST \"P9\" não declarado"},
        {"undeclared cost centre", [](QByteArray a) { return troca(a, "|0305|CC1|", "|0305|CC2|"); },
         "COD_CCUS \"CC2\" não declarado no bloco 0 em 0600"},
        {"parent", [](QByteArray a) { return troca(a, "|0205|ANTIGO|01012023|10012023||\r\n", "")
                                                .replace("|0190|UN|UNIDADE|\r\n",
                                                         "|0190|UN|UNIDADE|\r\n|0205|ANTIGO|01012023|10012023||\r\n"); },
         "fora do registro pai 0200"},
        {"block count", [](QByteArray a) { return troca(a, "|C990|4|", "|C990|5|"); }, "QTD_LIN 5, o bloco tem 4"},
        {"9900 count", [](QByteArray a) { return troca(a, "|9900|C100|2|", "|9900|C100|3|"); }, "9900 de C100: 3"},
        {"file count", [](QByteArray a) {
             const int fim = int(a.lastIndexOf("|9999|"));
             return a.left(fim) + "|9999|1|\r\n";
         }, "o arquivo tem"},
        {"indicator", [](QByteArray a) { return troca(a, "|D001|1|", "|D001|0|"); }, "indicador 0 do bloco D"},
        {"line end", [](QByteArray a) { return troca(a, "|B001|1|\r\n", "|B001|1|\n"); }, "CR ou LF dentro da linha"},
        {"code page", [](QByteArray a) { return troca(a, "|CLIENTE|", "|CLI\x81NTE|"); }, "fora do Windows-1252"},
        {"block order", [](QByteArray a) {
             return troca(troca(a, "|B001|1|\r\n|B990|2|\r\n", ""), "|C990|4|\r\n", "|C990|4|\r\n|B001|1|\r\n|B990|2|\r\n");
         }, "bloco B fora de ordem"},
    };
    for (const Caso& c : casos) {
        const QStringList problemas = verificaArquivoEFD(c.estraga(sao), layout);
        EXPECT_TRUE(problemas.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.problema)))
            << c.nome << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
    }
}

// A technical sheet's component (0210, layout 015) may be an item whose 0200 line comes later; one that no 0200
// line declares is named.
TEST(VerificadorEFD, ASheetsComponentIsAnItemDeclaredAnywhereInBlock0) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("015"));
    const auto comComponente = [](const char* componente) {
        return arquivoSao(QStringLiteral("015"),
                          {campos("0200", {"P2", "BISCOITO", "", "", "UN", "04", "19053100", "", "19", "", "18,00"}, 13),
                           QStringLiteral("0210|%1|0,500000|0,0000").arg(QLatin1String(componente)),
                           campos("0200", {"P3", "FARINHA", "", "", "UN", "01", "11010010", "", "11", "", "18,00"}, 13)});
    };
    EXPECT_EQ(verificaArquivoEFD(comComponente("P3"), layout), QStringList());
    EXPECT_EQ(verificaArquivoEFD(comComponente("P4"), layout).join(QLatin1Char('\n')),
              QStringLiteral("linha 9 (0210): COD_ITEM_COMP \"P4\" não declarado no bloco 0 em 0200"));
}

} // namespace
