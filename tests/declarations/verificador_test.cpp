// The structural checker the declaration issues run on their files: each fault is found and named by line.

#include "tests/common/TestSupport.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <gtest/gtest.h>

namespace {

// A small fixed-width layout: "10" and "90" of 8 characters; 90 counts the lines in its last 4 digits.
VerificadorArquivo leiauteFixo(bool fimNaUltimaLinha = true, CodigoPagina pagina = CodigoPagina::Windows1252) {
    // The checker gets three things: the form of the file, its code page, and whether the last
    // line must end with CR LF. The two records and the rule are then registered on it, so each
    // call returns a fresh checker that shares nothing with an earlier one.
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, pagina, fimNaUltimaLinha);
    v.registro(QStringLiteral("10"), 8).registro(QStringLiteral("90"), 8);
    // The name given here comes before the rule's own messages, so a wrong total reads "total do
    // 90: linha 2: total 1, o arquivo tem 2 linhas".
    v.regra(QStringLiteral("total do 90"), [](const VerificadorArquivo::Linhas& l) {
        // The first 90 is the one examined. Without a 90 the index is -1, and the return below
        // keeps it from being used on the lines.
        const int i = int(l.tipo.indexOf(QStringLiteral("90")));
        if (i < 0)
            return QStringList{QStringLiteral("sem registro 90")};
        // The 90 counts itself: "90XX0003" gives 3 and fits two 10 lines plus the 90. Four
        // characters that are no number give 0, which matches no file that has a 90.
        const int total = l.texto[i].right(4).toInt();
        if (total != l.texto.size())
            return QStringList{QStringLiteral("linha %1: total %2, o arquivo tem %3 linhas")
                                   .arg(i + 1)
                                   .arg(total)
                                   .arg(l.texto.size())};
        return QStringList{};
    });
    return v;
}

TEST(VerificadorArquivo, FindsEachFaultAndNamesItsLine) {
    struct Caso {
        const char* nome;
        // A literal such as "\x81" "DEF" is split in two because a hexadecimal escape takes every
        // hexadecimal digit after it, and D, E and F would become part of the byte's number.
        QByteArray arquivo;
        const char* falha; // "" when the file is sound
    } const casos[] = {
        {"sound file", "10ABCDEF\r\n10GHIJKL\r\n90XX0003\r\n", ""},
        {"Latin letters of Windows-1252", "10A\xC7\xC3O \x80\r\n90XX0002\r\n", ""},
        {"a line one character short", "10ABCDEF\r\n10GHIJK\r\n90XX0003\r\n",
         "linha 2 (registro 10): \"10GHIJK\": 7 caracteres, o leiaute pede 8"},
        {"a line break inside a field", "10AB\nDEF\r\n90XX0002\r\n",
         "linha 1 (registro 10): \"10AB\nDEF\": caractere de controle 0x0a na coluna 5"},
        {"a TAB inside a field", "10AB\tDEF\r\n90XX0002\r\n", "caractere de controle 0x09 na coluna 5"},
        {"a byte Windows-1252 leaves undefined", "10AB\x81" "DEF\r\n90XX0002\r\n",
         "linha 1 (registro 10): \"10AB\xC2\x81" "DEF\": byte 0x81 na coluna 5 fora da página de código"},
        {"no CR LF after the last line", "10ABCDEF\r\n90XX0002", "linha 2: a última linha não termina com CR LF"},
        {"a record type the layout does not know", "10ABCDEF\r\n55ABCDEF\r\n90XX0003\r\n",
         "linha 2 (registro 55): \"55ABCDEF\": tipo de registro fora do leiaute"},
        {"a total that does not add up", "10ABCDEF\r\n90XX0001\r\n",
         "total do 90: linha 2: total 1, o arquivo tem 2 linhas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList falhas = leiauteFixo().verifica(c.arquivo);
        // A sound file must give an empty list. A faulty one is searched for its message in the
        // joined list, so a case may quote just part of a message, as the TAB case does, and other
        // faults of the same file do not fail it.
        if (*c.falha == 0)
            EXPECT_EQ(falhas, QStringList{});
        else
            EXPECT_TRUE(falhas.join(u'\n').contains(QString::fromUtf8(c.falha))) << falhas.join(u'\n').toStdString();
    }
    // The layouts whose last line has no line end, and ISO-8859-1 files.
    EXPECT_EQ(leiauteFixo(false).verifica("10ABCDEF\r\n90XX0002"), QStringList{});
    EXPECT_EQ(leiauteFixo(false).verifica("10ABCDEF\r\n90XX0002\r\n"),
              QStringList{QStringLiteral("linha 2: a última linha termina com CR LF, o leiaute não o pede")});
    // Byte 0x85 is the ellipsis in Windows-1252 but a control code in ISO-8859-1, so the code page
    // given to the checker decides whether the same byte is a fault.
    EXPECT_EQ(leiauteFixo(true, CodigoPagina::Iso88591).verifica("10AB\x85" "DEF\r\n90XX0002\r\n"),
              QStringList{QStringLiteral("linha 1 (registro 10): \"10AB\u0085DEF\": byte 0x85 na coluna 5 fora da "
                                         "página de código")});
}

TEST(VerificadorArquivo, CountsTheFieldsOfSeparatedFiles) {
    VerificadorArquivo v(VerificadorArquivo::Forma::Separador, CodigoPagina::Windows1252);
    // The record type counts as a field: "0000|A|B|C" has 4, and "5200|1|2" has 3.
    v.registro(QStringLiteral("0000"), 4).registro(QStringLiteral("5200"), 3);
    EXPECT_EQ(v.verifica("|0000|A|B|C|\r\n|5200|1|2|\r\n"), QStringList{});
    EXPECT_EQ(v.verifica("0000|A|B|C\r\n5200|1|2\r\n"), QStringList{}); // without the outer separators
    // The outer separators add no field: "|5200|1|2|3|" counts 5200, 1, 2 and 3, one more than the
    // 3 registered.
    EXPECT_EQ(v.verifica("|0000|A|B|C|\r\n|5200|1|2|3|\r\n"),
              QStringList{QStringLiteral("linha 2 (registro 5200): \"|5200|1|2|3|\": 4 campos, o leiaute pede 3")});
}

} // namespace
