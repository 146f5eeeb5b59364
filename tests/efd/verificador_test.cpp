// The structural checker on a small sound file and on one fault at a time.
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Makes one record line without its outer pipes. total counts REG itself, so shorter lists are
// padded with empty fields and longer ones are kept whole. campos("0205", {"ANTIGO", "01012023",
// "10012023"}, 5) gives 0205|ANTIGO|01012023|10012023| and, once monta() adds the outer pipes, the
// line ends in two of them.
QString campos(const QString& reg, QStringList valores, int total) {
    valores.prepend(reg);
    while (valores.size() < total)
        valores << QString();
    return valores.join(QLatin1Char('|'));
}

// A file of layout 017 from its records (without pipes), with the X990 and block 9 lines computed.
QByteArray monta(const QList<QStringList>& blocos) {
    QStringList linhas;
    // Lines per record type, for the 9900 lines. QMap keeps its keys sorted, so those lines come
    // out in ascending order of record code.
    QMap<QString, int> contagem;
    for (const QStringList& bloco : blocos) {
        const QString letra = bloco.first().left(1) == QLatin1String("0") ? QStringLiteral("0")
                                                                           : bloco.first().left(1);
        for (const QString& l : bloco) {
            linhas << l;
            // The key is the text before the first pipe, so the lines must come without a leading
            // pipe; with one, the key would be empty.
            contagem[l.section(QLatin1Char('|'), 0, 0)]++;
        }
        // The closing line counts itself. Block C has C001 and two C100, so n is 3 + 1 and the
        // line is C990|4, the text that the block count and block order faults look for.
        const int n = int(bloco.size()) + 1;
        linhas << letra + QStringLiteral("990|") + QString::number(n);
        contagem[letra + QLatin1String("990")]++;
    }
    linhas << QStringLiteral("9001|0");
    contagem[QStringLiteral("9001")]++;
    // These three records are counted before their lines exist, because the 9900 lines must list
    // them too.
    contagem[QStringLiteral("9990")] = 1;
    contagem[QStringLiteral("9999")] = 1;
    // There is one 9900 line per record type, its own type included. The right side is evaluated
    // before operator[] inserts the "9900" key, so the size is still one short and the + 1 makes
    // up for it.
    contagem[QStringLiteral("9900")] = int(contagem.size()) + 1;
    // Starts at 1 for the 9001 line already written, and the loop adds one for each 9900 line.
    int bloco9 = 1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it, ++bloco9)
        linhas << QStringLiteral("9900|%1|%2").arg(it.key()).arg(it.value());
    // The + 2 stands for the 9990 line itself and the 9999 line, which counts as part of block 9
    // too.
    linhas << QStringLiteral("9990|%1").arg(bloco9 + 2);
    // The size is read before this line is appended, so the + 1 counts the 9999 line itself.
    linhas << QStringLiteral("9999|%1").arg(linhas.size() + 1);
    // The outer pipes and the CR LF are added only here. The faults that search for "\r\n" or for
    // a whole line with its pipes depend on this exact form.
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
    // Field count of a record in the chosen layout, REG included, as campos() expects for its
    // total. It lets one set of values serve layouts whose records differ in length, the missing
    // fields at the end being left empty.
    const auto n = [&](const char* reg) { return int(tabela.registros.value(QLatin1String(reg)).campos.size()); };
    // The key agrees with the records around it: it holds the CNPJ of the 0000 line, model 55,
    // series 001 and number 000000123, which are those of the first C100.
    const QString chave = QStringLiteral("35230112345678000195550010000001231000001234");
    // The last K235 field, the substitute item, is present but empty, so the finished line ends in
    // "|1,000||". That is the text the undeclared substitute fault replaces.
    QStringList k = {"K001|0", "K010|1", "K100|01012023|31012023", "K230|05012023|06012023|OP1|P1|1,000",
                     "K235|05012023|P1|1,000|"};
    if (versao != QLatin1String("017"))
        k.removeAt(1);
    // The records refer to each other: C100 uses participant 7 of 0150, 0200 uses unit UN of 0190,
    // the K lines use item P1, and 0600 uses cost centre CC1 of 0305. Changing a code on one side
    // only makes the file unsound. Blocks with nothing but their opening line carry indicator 1,
    // the others 0. The itens go in after the 0205, so a list that opens with a 0210 would hang it
    // on P1.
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
    // A block goes as a whole when the table lacks its opening record. Block 0 begins with 0000,
    // which does not end in 001, so it stays. This must run before monta(), which then computes
    // the closing lines and totals from the blocks that are left.
    blocos.removeIf([&](const QStringList& b) {
        const QString abertura = b.first().section(QLatin1Char('|'), 0, 0);
        return abertura.endsWith(QLatin1String("001")) &&
               (!tabela.registros.contains(abertura) || (abertura == QLatin1String("K001") && !blocoK));
    });
    return monta(blocos);
}

// Works on its own copy and replaces every occurrence, not just the first. A text that is not
// found leaves the file unchanged without notice; in the table of faults that shows up as a failed
// case, since the expected problem is then not reported.
QByteArray troca(QByteArray a, const char* de, const char* para) {
    return a.replace(de, para);
}

// Each fault starts from the same sound file, so a reported problem can be put down to the one
// change made.
TEST(VerificadorEFD, AcceptsASoundFileAndNamesEachFault) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("017"));
    const QByteArray sao = arquivoSao();
    // A fatal assertion, because the cases below mean nothing if the file already has problems
    // before it is altered.
    ASSERT_EQ(verificaArquivoEFD(sao, layout), QStringList());

    // nome only labels a failure, estraga returns the altered copy, and problema is a piece of the
    // expected message in UTF-8.
    struct Caso {
        const char* nome;
        std::function<QByteArray(QByteArray)> estraga;
        const char* problema;
    };
    // One change may cause several problems, which is why only a piece of the message is looked
    // for. "|D001|1|", for instance, also occurs inside "|9900|D001|1|", so that count becomes 0
    // along with the indicator. The parent fault moves the 0205 line instead of deleting it, so
    // the counts still hold.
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
             // The last occurrence is needed because "|9900|9999|1|" contains the same text
             // earlier in the file. Cutting there drops just the closing line, which is then
             // written again with a total of 1.
             const int fim = int(a.lastIndexOf("|9999|"));
             return a.left(fim) + "|9999|1|\r\n";
         }, "o arquivo tem"},
        // The file's last C100 is a cancelled one.
        {"children of a cancelled document",
         [](QByteArray a) {
             // The leading "\r\n" ties the match to the C990 line itself and not to
             // "|9900|C990|1|". The new C190 lands right after the last C100 and so becomes its
             // child. C990 and the totals are not adjusted, so count problems may appear beside
             // the expected one.
             return troca(a, "\r\n|C990|", "\r\n|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||\r\n|C990|");
         },
         "filho de um documento de COD_SIT 02"},
        {"undeclared item of 1400", [](QByteArray a) { return troca(a, "\r\n|1990|", "\r\n|1400|X9|3550308|10,00|\r\n|1990|"); },
         "COD_ITEM_IPM \"X9\" não declarado"},
        {"indicator", [](QByteArray a) { return troca(a, "|D001|1|", "|D001|0|"); }, "indicador 0 do bloco D"},
        {"line end", [](QByteArray a) { return troca(a, "|B001|1|\r\n", "|B001|1|\n"); }, "CR ou LF dentro da linha"},
        {"code page", [](QByteArray a) { return troca(a, "|CLIENTE|", "|CLI\x81NTE|"); }, "fora do Windows-1252"},
        {"block order", [](QByteArray a) {
             // The two lines of block B are taken out and put back after C990 unchanged. The line
             // counts stay right and only the order is wrong.
             return troca(troca(a, "|B001|1|\r\n|B990|2|\r\n", ""), "|C990|4|\r\n", "|C990|4|\r\n|B001|1|\r\n|B990|2|\r\n");
         }, "bloco B fora de ordem"},
    };
    for (const Caso& c : casos) {
        // sao is passed by value to estraga, so one fault never carries over into the next case.
        const QStringList problemas = verificaArquivoEFD(c.estraga(sao), layout);
        // The expected texts have accented letters, so they are read as UTF-8; as Latin-1 they
        // would not match.
        EXPECT_TRUE(problemas.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.problema)))
            << c.nome << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
    }
}

// A technical sheet's component (0210, layout 015) may be an item whose 0200 line comes later; one that no 0200
// line declares is named.
TEST(VerificadorEFD, ASheetsComponentIsAnItemDeclaredAnywhereInBlock0) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("015"));
    // Item P2 comes first, then its 0210 naming the component, and P3 is declared only after that.
    // "P3" therefore tests a later declaration, and "P4" a code that no 0200 line has.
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
    // deOutroLayout holds the version of the table a row was taken from, and is empty for a row of
    // the layout's own.
    EXPECT_EQ(layout.registros.value(QStringLiteral("K230")).deOutroLayout, QStringLiteral("010"));
    EXPECT_EQ(layout.registros.value(QStringLiteral("C100")).deOutroLayout, QString());
    // P2 is declared before the 0210 so that the component line has an item of its own as parent,
    // and its component P1 is already in the file.
    const QStringList componente = {
        campos("0200", {"P2", "BISCOITO", "", "", "UN", "04", "19053100", "", "19", "", "18,00"}, 12),
        QStringLiteral("0210|P1|0,500000|0,0000")};
    EXPECT_EQ(verificaArquivoEFD(arquivoSao(QStringLiteral("009"), componente), layout), QStringList());
    EXPECT_EQ(verificaArquivoEFD(arquivoSao(QStringLiteral("009"), {}, false), layout), QStringList());
    // 010's rows, not 017's: six decimals are refused.
    const QStringList seisDecimais =
        verificaArquivoEFD(troca(arquivoSao(QStringLiteral("009")), "|P1|1,000|\r\n", "|P1|1,000000|\r\n"), layout);
    // Only the K230 line ends in "|P1|1,000|" followed by the line end; K235 has one more empty
    // field there and keeps its three decimals. Hence exactly one problem.
    ASSERT_EQ(seisDecimais.size(), 1) << seisDecimais.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seisDecimais.first().endsWith(QLatin1String("(K230): QTD_ENC com decimais demais: \"1,000000\"")));
    // Other layouts take nothing from another table.
    const LayoutEFD l010 = LayoutEFD::carrega(QStringLiteral("010"));
    // A Qt map iterator dereferences to the value, not to a key and value pair, so the predicate
    // takes the record directly.
    EXPECT_TRUE(std::all_of(l010.registros.cbegin(), l010.registros.cend(),
                            [](const RegistroLayoutEFD& r) { return r.deOutroLayout.isEmpty(); }));
}

// The rules the older tables state as conditions or formats, one field of one line at a time: the problems
// the line gives for that field.
TEST(VerificadorEFD, TheOlderLayoutsFieldRules) {
    // valores names only the fields that matter to the case, and the others are left empty on the
    // line.
    struct Caso {
        const char* layout;
        const char* registro;
        QMap<QString, QString> valores;
        const char* campo;
        const char* problema; // "" when the field is sound
    };
    // The rows are mostly set on both sides of a limit, in value or in version. FONE with 10
    // characters passes in 004 and with 9 fails, while from 005 a FAX of 11 passes and a FONE of
    // 12 fails.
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
        // Without this check a misspelt field name would match no message, and a row that expects
        // no problem would pass without testing anything.
        ASSERT_GE(r.indice(QLatin1String(c.campo)), 0) << c.layout << " " << c.registro << " " << c.campo;
        // Inside the loop this list hides the helper campos(). It is filled in the order of the
        // table, so the rows can give fields by name and need no positions.
        QStringList campos;
        for (const CampoLayoutEFD& campo : r.campos)
            campos << (campo.nome == QLatin1String("REG") ? r.codigo : c.valores.value(campo.nome));
        // A single line, not a whole file: the checker may well report other things about it,
        // which the filter below removes.
        const QByteArray linha = "|" + campos.join(QLatin1Char('|')).toUtf8() + "|\r\n";
        QStringList problemas = verificaArquivoEFD(linha, layout);
        // The space after the name keeps a field apart from longer names that begin the same way,
        // so QTD does not pick up messages about QTD_ENC.
        problemas.removeIf([&](const QString& p) { return !p.contains(QLatin1String(c.campo) + QLatin1Char(' ')); });
        SCOPED_TRACE(std::string(c.layout) + " " + c.registro + " " + c.campo);
        if (*c.problema == 0) {
            EXPECT_EQ(problemas, QStringList());
        } else {
            // Exactly one message is expected, so the same fault reported twice also fails. Being
            // fatal, the assertion also keeps first() from being called on an empty list, at the
            // price of skipping the rows that follow.
            ASSERT_EQ(problemas.size(), 1) << problemas.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(problemas.first().contains(QString::fromUtf8(c.problema))) << problemas.first().toStdString();
        }
    }
}

// The guide's arithmetic on a small sound set of lines of 017 (an exit and an entry with their items and
// analytic lines, a special-debit C197, one E111 of each kind, E110 and E116, E520, H005 and a CF-e), and one
// fault at a time, as the files of the faults met in the demo's months had them.
TEST(VerificadorEFD, TheGuidesArithmeticAddsUpAndNamesEachFault) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("017"));
    // Builds a line from field names in the order of the table. A name the table does not have is
    // ignored without notice, so a typing error in valores leaves the field empty.
    const auto linha = [&](const char* reg, const QMap<QString, QString>& valores) {
        const RegistroLayoutEFD& r = layout.registros[QLatin1String(reg)];
        QStringList campos;
        for (const CampoLayoutEFD& campo : r.campos)
            campos << (campo.nome == QLatin1String("REG") ? r.codigo : valores.value(campo.nome));
        return "|" + campos.join(QLatin1Char('|')).toLatin1() + "|\r\n";
    };
    // Laid out as a CF-e key: 35, 2301, the CNPJ, model 59, a serial of nine digits (000012345), a
    // number of six (003012), then 000001 and the check digit. The number is the NUM_CFE 3012 of
    // the C800 line.
    const QByteArray cfe = "35230112345678000195590000123450030120000011";
    ASSERT_EQ(cfe.size(), 44);
    // trocas changes or adds fields on the line with a given tag, and sem leaves out the lines
    // whose tags it lists. A tag that does not exist has no effect.
    const auto arquivo = [&](QMap<QString, QMap<QString, QString>> trocas = {}, const QStringList& sem = {}) {
        // The part of a tag before # is the record, the rest tells repeated records apart.
        // Children must follow their C100. The figures tie together: debits 18,00 + 2,00 + 1,00
        // less credits 9,00 + 3,00 + 0,50 give 8,50; less the deduction of 0,50, 8,00 is to be
        // paid; with the 5,00 of the C197 that makes the 13,00 of the two E116. The fourth
        // character of an E111 code, 0 to 4, picks the E110 field it adds to.
        QList<QPair<QString, QMap<QString, QString>>> linhas = {
            {"C100", {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_MOD", "01"}, {"COD_SIT", "00"}, {"VL_DOC", "105,00"},
                      {"VL_MERC", "100,00"}}},
            {"C170", {{"NUM_ITEM", "1"}, {"VL_ITEM", "60,00"}}},
            {"C170", {{"NUM_ITEM", "2"}, {"VL_ITEM", "40,00"}}},
            {"C190", {{"CFOP", "5102"}, {"VL_ICMS", "18,00"}}},
            {"C197", {{"COD_AJ", "SP70000001"}, {"VL_ICMS", "5,00"}}},
            {"C100#E", {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_MOD", "55"}, {"COD_SIT", "00"}, {"VL_MERC", "50,00"}}},
            {"C170#E", {{"NUM_ITEM", "1"}, {"VL_ITEM", "50,00"}}},
            {"C190#E", {{"CFOP", "1102"}, {"VL_ICMS", "9,00"}}},
            // Entered out of its time: counted by neither total.
            {"C100#X", {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_MOD", "55"}, {"COD_SIT", "01"}}},
            {"C190#X", {{"CFOP", "5102"}, {"VL_ICMS", "7,00"}}},
            {"C800", {{"COD_MOD", "59"}, {"COD_SIT", "00"}, {"NUM_CFE", "3012"}, {"CHV_CFE", QString::fromLatin1(cfe)}}},
            {"E111#0", {{"COD_AJ_APUR", "SP000001"}, {"VL_AJ_APUR", "2,00"}}},
            {"E111#1", {{"COD_AJ_APUR", "SP010001"}, {"VL_AJ_APUR", "1,00"}}},
            {"E111#2", {{"COD_AJ_APUR", "SP020001"}, {"VL_AJ_APUR", "3,00"}}},
            {"E111#3", {{"COD_AJ_APUR", "SP030001"}, {"VL_AJ_APUR", "0,50"}}},
            {"E111#4", {{"COD_AJ_APUR", "SP040001"}, {"VL_AJ_APUR", "0,50"}}},
            // Of the ST (third character 1): not E110's.
            {"E111#S", {{"COD_AJ_APUR", "SP100001"}, {"VL_AJ_APUR", "9,00"}}},
            {"E110", {{"VL_TOT_DEBITOS", "18,00"}, {"VL_AJ_DEBITOS", "0,00"}, {"VL_TOT_AJ_DEBITOS", "2,00"},
                      {"VL_ESTORNOS_CRED", "1,00"}, {"VL_TOT_CREDITOS", "9,00"}, {"VL_AJ_CREDITOS", "0,00"},
                      {"VL_TOT_AJ_CREDITOS", "3,00"}, {"VL_ESTORNOS_DEB", "0,50"}, {"VL_SLD_CREDOR_ANT", "0,00"},
                      {"VL_SLD_APURADO", "8,50"}, {"VL_TOT_DED", "0,50"}, {"VL_ICMS_RECOLHER", "8,00"},
                      {"VL_SLD_CREDOR_TRANSPORTAR", "0,00"}, {"DEB_ESP", "5,00"}}},
            {"E116#1", {{"VL_OR", "8,00"}}},
            {"E116#2", {{"VL_OR", "5,00"}}},
            {"E520", {{"VL_SD_ANT_IPI", "0,00"}, {"VL_DEB_IPI", "14037,50"}, {"VL_CRED_IPI", "427,81"},
                      {"VL_OD_IPI", "40,00"}, {"VL_OC_IPI", "0,00"}, {"VL_SC_IPI", "0,00"}, {"VL_SD_IPI", "13649,69"}}},
            {"H005", {{"VL_INV", "30,00"}}},
            {"H010#1", {{"VL_ITEM", "10,00"}}},
            {"H010#2", {{"VL_ITEM", "20,00"}}},
        };
        QByteArray a;
        for (const auto& [nome, valores] : linhas) {
            if (sem.contains(nome))
                continue;
            // A copy, so the changes of a case are laid over the sound values and the fields not
            // mentioned keep theirs.
            QMap<QString, QString> v = valores;
            const QMap<QString, QString> mudancas = trocas.value(nome);
            for (auto t = mudancas.cbegin(); t != mudancas.cend(); ++t)
                v.insert(t.key(), t.value());
            // The tag is cut at # to get the record code. The temporary QByteArray behind
            // constData() lives until the call returns, so the pointer stays valid for it.
            a += linha(nome.section(QLatin1Char('#'), 0, 0).toLatin1().constData(), v);
        }
        return a;
    };
    // The sums must agree before any change, or a message found below could belong to the base set
    // and not to the fault.
    ASSERT_EQ(verificaSomasEFD(arquivo(), layout), QStringList());

    struct Caso {
        const char* nome;
        QMap<QString, QMap<QString, QString>> trocas;
        QStringList sem;
        const char* problema;
    };
    // The expected figures follow from the base set. Turning the 2,00 debit into kind 2 raises the
    // credits from 3,00 to 5,00. Counting the extemporaneous document adds its 7,00 to 18,00,
    // giving 25,00. With a previous balance of 20,00, credits of 32,50 less debits of 21,00 leave
    // 11,50 to carry over. In the last key, the six digits after the serial read 012100 and not
    // 003012.
    const Caso casos[] = {
        {"E110 without the E111 debits it counts", {{"E110", {{"VL_TOT_AJ_DEBITOS", "0,00"}}}}, {},
         "VL_TOT_AJ_DEBITOS 0,00, os E111 somam 2,00"},
        {"an other-debits entry under a code of kind 2", {{"E111#0", {{"COD_AJ_APUR", "SP020010"}}}}, {},
         "VL_TOT_AJ_CREDITOS 3,00, os E111 somam 5,00"},
        {"reversals of credits by their kind", {{"E111#1", {{"COD_AJ_APUR", "SP030001"}}}}, {},
         "VL_ESTORNOS_DEB 0,50, os E111 somam 1,50"},
        {"deductions by their kind", {}, {"E111#4"}, "VL_TOT_DED 0,50, os E111 e os ajustes de documento somam 0,00"},
        {"debits of the group against the company's documents", {{"E110", {{"VL_TOT_DEBITOS", "25,00"}}}}, {},
         "VL_TOT_DEBITOS 25,00, os registros analíticos de saída somam 18,00"},
        {"credits without their C190", {}, {"C190#E"}, "VL_TOT_CREDITOS 9,00, os registros analíticos de entrada somam 0,00"},
        {"an extemporaneous document counted", {{"C100#X", {{"COD_SIT", "00"}}}}, {},
         "VL_TOT_DEBITOS 18,00, os registros analíticos de saída somam 25,00"},
        {"a special debit no line carries", {}, {"C197"}, "DEB_ESP 5,00, os débitos especiais do arquivo somam 0,00"},
        {"the balance counting adjustments the fields do not", {{"E110", {{"VL_SLD_APURADO", "10,50"}}}}, {},
         "VL_SLD_APURADO 10,50, débitos menos créditos dão 8,50"},
        {"a credit balance not carried over",
         {{"E110", {{"VL_SLD_CREDOR_ANT", "20,00"}, {"VL_SLD_APURADO", "0,00"}, {"VL_ICMS_RECOLHER", "0,00"}}}}, {},
         "VL_SLD_CREDOR_TRANSPORTAR 0,00, créditos menos débitos dão 11,50"},
        {"to be paid not the balance less deductions", {{"E110", {{"VL_ICMS_RECOLHER", "8,50"}}}}, {},
         "VL_ICMS_RECOLHER 8,50, VL_SLD_APURADO menos VL_TOT_DED dá 8,00"},
        {"DEB_ESP without its E116", {}, {"E116#2"}, "os E116 somam 8,00, VL_ICMS_RECOLHER mais DEB_ESP dão 13,00"},
        {"E520 without the other debits", {{"E520", {{"VL_SD_IPI", "13569,69"}}}}, {},
         "VL_SD_IPI 13569,69, débitos menos créditos dão 13649,69"},
        {"H005 rounded apart from its lines", {{"H005", {{"VL_INV", "30,03"}}}}, {}, "VL_INV 30,03, os H010 somam 30,00"},
        {"VL_MERC of a model-01 document its VL_DOC", {{"C100", {{"VL_MERC", "105,00"}}}}, {},
         "VL_MERC 105,00, os C170 somam 100,00"},
        {"a CF-e key laid out as an NF-e's", {{"C800", {{"CHV_CFE", "35230112345678000195590010000030121000030120"}}}}, {},
         "não é a chave de um CF-e de número 3012"},
    };
    for (const Caso& c : casos) {
        // Every case builds its lines anew. A change may upset more than one sum, so the message
        // is searched for among the joined problems and the others are allowed.
        const QString problemas = verificaSomasEFD(arquivo(c.trocas, c.sem), layout).join(QLatin1Char('\n'));
        EXPECT_TRUE(problemas.contains(QString::fromUtf8(c.problema))) << c.nome << ":\n" << problemas.toStdString();
    }
    // An own NF-e's VL_MERC is not its items' sum.
    EXPECT_EQ(verificaSomasEFD(arquivo({{"C100", {{"COD_MOD", "55"}, {"VL_MERC", "105,00"}}}}), layout), QStringList());
}

} // namespace
