// The structural checker on a small sound file and on one fault at a time.
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <algorithm>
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

// Layout 017's file, or another layout's with more 0200 lines (and their children) after P1's: each record
// with the field count of the layout's table, blocks B and K where the table has them (K without K010 before
// 017, and left out on request).
QByteArray arquivoSao(const QString& versao = QStringLiteral("017"), const QStringList& itens = {},
                      bool blocoK = true) {
    const LayoutEFD tabela = LayoutEFD::carrega(versao);
    const auto n = [&](const char* reg) { return int(tabela.registros.value(QLatin1String(reg)).campos.size()); };
    const QString chave = QStringLiteral("35230112345678000195550010000001231000001234");
    QStringList k = {"K001|0", "K010|1", "K100|01012023|31012023", "K230|05012023|06012023|OP1|P1|1,000",
                     "K235|05012023|P1|1,000|"};
    if (versao != QLatin1String("017"))
        k.removeAt(1);
    QList<QStringList> blocos = {
        QStringList{campos("0000", {versao, "0", "01012023", "31012023", "EMPRESA DEMO", "12345678000195", "", "SP",
                                    "123456789012", "3550308", "", "", "A", "0"}, 15),
                    "0001|0",
                    campos("0005", {"DEMO", "01310100", "AVENIDA", "1000", "", "CENTRO", "1130000000"}, 10),
                    campos("0150", {"7", "CLIENTE", "01058", "11222333000181", "", "", "3550308", "", "RUA", "1", "",
                                    "BAIRRO"}, 13),
                    "0190|UN|UNIDADE",
                    campos("0200", {"P1", "PRODUTO", "", "", "UN", "04", "22030000", "", "22", "", "18,00"}, n("0200")),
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
        {"1001|0", campos("1010", QStringList(n("1010") - 1, QStringLiteral("N")), n("1010"))},
    };
    blocos.removeIf([&](const QStringList& b) {
        const QString abertura = b.first().section(QLatin1Char('|'), 0, 0);
        return abertura.endsWith(QLatin1String("001")) &&
               (!tabela.registros.contains(abertura) || (abertura == QLatin1String("K001") && !blocoK));
    });
    return monta(blocos);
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

// A file of 009 may hold block K and 0210, written when the period asks for block K, checked against 010's
// rows; one without them is as sound.
TEST(VerificadorEFD, Layout009TakesBlockKAnd0210From010sRowsWhenTheyAreThere) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("009"));
    EXPECT_EQ(layout.registros.value(QStringLiteral("K230")).deOutroLayout, QStringLiteral("010"));
    EXPECT_EQ(layout.registros.value(QStringLiteral("C100")).deOutroLayout, QString());
    const QStringList componente = {
        campos("0200", {"P2", "BISCOITO", "", "", "UN", "04", "19053100", "", "19", "", "18,00"}, 12),
        QStringLiteral("0210|P1|0,500000|0,0000")};
    EXPECT_EQ(verificaArquivoEFD(arquivoSao(QStringLiteral("009"), componente), layout), QStringList());
    EXPECT_EQ(verificaArquivoEFD(arquivoSao(QStringLiteral("009"), {}, false), layout), QStringList());
    // 010's rows, not 017's: six decimals are refused.
    const QStringList seisDecimais =
        verificaArquivoEFD(troca(arquivoSao(QStringLiteral("009")), "|P1|1,000|\r\n", "|P1|1,000000|\r\n"), layout);
    ASSERT_EQ(seisDecimais.size(), 1) << seisDecimais.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seisDecimais.first().endsWith(QLatin1String("(K230): QTD_ENC com decimais demais: \"1,000000\"")));
    // Other layouts take nothing from another table.
    const LayoutEFD l010 = LayoutEFD::carrega(QStringLiteral("010"));
    EXPECT_TRUE(std::all_of(l010.registros.cbegin(), l010.registros.cend(),
                            [](const RegistroLayoutEFD& r) { return r.deOutroLayout.isEmpty(); }));
}

// The rules the older tables state as conditions or formats, one field of one line at a time: the problems
// the line gives for that field.
TEST(VerificadorEFD, TheOlderLayoutsFieldRules) {
    struct Caso {
        const char* layout;
        const char* registro;
        QMap<QString, QString> valores;
        const char* campo;
        const char* problema; // "" when the field is sound
    };
    const Caso casos[] = {
        // CHV_NFE: printed required in 005 to 008, meant for NF-e and NFC-e only; optional in 009.
        {"008", "C100", {{"COD_MOD", "01"}}, "CHV_NFE", ""},
        {"005", "C100", {{"COD_MOD", "1B"}, {"IND_OPER", "0"}}, "CHV_NFE", ""},
        {"008", "C100", {{"COD_MOD", "55"}}, "CHV_NFE", "CHV_NFE obrigatório vazio"},
        {"006", "C100", {{"COD_MOD", "65"}, {"IND_OPER", "1"}}, "CHV_NFE", "CHV_NFE obrigatório vazio"},
        {"009", "C100", {{"COD_MOD", "55"}}, "CHV_NFE", ""},
        // D500's DT_A_P as the table says: required up to 008, optional in 009.
        {"008", "D500", {{"COD_MOD", "21"}}, "DT_A_P", "DT_A_P obrigatório vazio"},
        {"009", "D500", {{"COD_MOD", "21"}}, "DT_A_P", ""},
        // FONE and FAX exactly 10 characters up to 004, at most 11 from 005.
        {"004", "0005", {{"FONE", "1130000000"}}, "FONE", ""},
        {"004", "0005", {{"FONE", "113000000"}}, "FONE", "FONE com tamanho 9"},
        {"002", "0100", {{"FAX", "11300000001"}}, "FAX", "FAX com tamanho 11"},
        {"005", "0100", {{"FAX", "11300000001"}}, "FAX", ""},
        {"005", "0005", {{"FONE", "113000000012"}}, "FONE", "FONE com tamanho 12"},
        // Block K quantities: 3 decimals in 010 to 012, 6 from 013.
        {"012", "K230", {{"QTD_ENC", "1,000"}}, "QTD_ENC", ""},
        {"012", "K230", {{"QTD_ENC", "1,000000"}}, "QTD_ENC", "QTD_ENC com decimais demais"},
        {"010", "K235", {{"QTD", "2,0000"}}, "QTD", "QTD com decimais demais"},
        {"013", "K230", {{"QTD_ENC", "1,000000"}}, "QTD_ENC", ""},
        // 1100's NRO_DE: a number up to 011, text from 012.
        {"011", "1100", {{"NRO_DE", "12345678901"}}, "NRO_DE", ""},
        {"011", "1100", {{"NRO_DE", "DE12345"}}, "NRO_DE", "NRO_DE não é número"},
        {"002", "1100", {{"NRO_DE", "123456789012"}}, "NRO_DE", "NRO_DE com tamanho 12"},
        {"012", "1100", {{"NRO_DE", "DE12345"}}, "NRO_DE", ""},
    };
    for (const Caso& c : casos) {
        const LayoutEFD layout = LayoutEFD::carrega(QLatin1String(c.layout));
        const RegistroLayoutEFD& r = layout.registros[QLatin1String(c.registro)];
        ASSERT_GE(r.indice(QLatin1String(c.campo)), 0) << c.layout << " " << c.registro << " " << c.campo;
        QStringList campos;
        for (const CampoLayoutEFD& campo : r.campos)
            campos << (campo.nome == QLatin1String("REG") ? r.codigo : c.valores.value(campo.nome));
        const QByteArray linha = "|" + campos.join(QLatin1Char('|')).toUtf8() + "|\r\n";
        QStringList problemas = verificaArquivoEFD(linha, layout);
        problemas.removeIf([&](const QString& p) { return !p.contains(QLatin1String(c.campo) + QLatin1Char(' ')); });
        SCOPED_TRACE(std::string(c.layout) + " " + c.registro + " " + c.campo);
        if (*c.problema == 0) {
            EXPECT_EQ(problemas, QStringList());
        } else {
            ASSERT_EQ(problemas.size(), 1) << problemas.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(problemas.first().contains(QString::fromUtf8(c.problema))) << problemas.first().toStdString();
        }
    }
}

} // namespace
