// The resolved catalogues of layouts 002 to 017 against their settled layout tables: every
// record's written field count and its place in the hierarchy. A place the run gives a record on purpose,
// different from the table's, is listed in `diferencasEsperadas` so that it shows in review; so are the
// records a layout writes or leaves out compared with the one it is derived from.
#include "efd/Leiautes.h"
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>

namespace {

// record -> the place the run gives it, where it differs from the table's parent.
// D120 and D162 follow all the D110 and D160 lines of their document, once per document.
const QMap<QString, QString> diferencasEsperadas = {{"D120", "D100"}, {"D162", "D100"}};

// Each layout with its blocks in file order. The records a layout's table lacks but its run writes on request
// are checked against the rows of the layout that registrosDeOutroLayout names (009's block K and 0210).
struct CasoCatalogo {
    const char* codigo;
    const efd::Leiaute& (*catalogo)();
    const char* blocos;
};
const CasoCatalogo catalogos[] = {
    {"017", efd::leiaute017, "0BCDEGHK19"},
    {"016", efd::leiaute016, "0BCDEGHK19"},
    {"015", efd::leiaute015, "0BCDEGHK19"},
    {"014", efd::leiaute014, "0BCDEGHK19"},
    {"013", efd::leiaute013, "0BCDEGHK19"},
    {"012", efd::leiaute012, "0CDEGHK19"},
    {"011", efd::leiaute011, "0CDEGHK19"},
    {"010", efd::leiaute010, "0CDEGHK19"},
    {"009", efd::leiaute009, "0CDEGHK19"},
    {"008", efd::leiaute008, "0CDEGH19"},
    {"007", efd::leiaute007, "0CDEGH19"},
    {"006", efd::leiaute006, "0CDEGH19"},
    {"005", efd::leiaute005, "0CDEGH19"},
    {"004", efd::leiaute004, "0CDEGH19"},
    {"003", efd::leiaute003, "0CDEH19"},
    {"002", efd::leiaute002, "0CDEH19"},
};

TEST(Catalogo, EveryRecordHasTheSettledFieldCountAndParent) {
    for (const CasoCatalogo& caso : catalogos) {
        SCOPED_TRACE(caso.codigo);
        const LayoutEFD layout = LayoutEFD::carrega(QLatin1String(caso.codigo));
        const efd::Leiaute& leiaute = caso.catalogo();
        EXPECT_EQ(leiaute.codigo, QLatin1String(caso.codigo));
        EXPECT_EQ(leiaute.constantes.value(QStringLiteral("cod_ver")).toString(), QLatin1String(caso.codigo));
        const QStringList impresso = leiaute.imprime();
        std::cout << "Resolved catalogue of layout " << caso.codigo << " (record, fields, belongs to, fetch, query):\n";
        for (const QString& linha : impresso)
            std::cout << "  " << linha.toStdString() << '\n';
        ASSERT_FALSE(impresso.isEmpty());
        for (const QString& linha : impresso) {
            const QStringList c = linha.split(QLatin1Char(' '));
            const QString codigo = c[0];
            SCOPED_TRACE(linha.toStdString());
            ASSERT_TRUE(layout.registros.contains(codigo)) << "record not in layout " << caso.codigo;
            const RegistroLayoutEFD& r = layout.registros[codigo];
            if (!r.deOutroLayout.isEmpty())
                std::cout << "  " << codigo.toStdString() << " checked against layout " << r.deOutroLayout.toStdString()
                          << '\n';
            EXPECT_EQ(c[1].toInt(), r.campos.size());
            const QString pai = c[2] == QLatin1String("-") ? QString() : c[2];
            EXPECT_EQ(pai, diferencasEsperadas.value(codigo, r.pai));
        }
    }
}

// The differences between the layouts, as the printed catalogues show them: records one layout writes and
// the other does not, and records written with another field count. Everything else is printed alike.
TEST(Catalogo, TheOlderLayoutsDifferOnlyWhereTheirTablesDo) {
    const auto registros = [](const efd::Leiaute& l) {
        QMap<QString, QString> m;
        for (const QString& linha : l.imprime())
            m.insert(linha.section(QLatin1Char(' '), 0, 0), linha);
        return m;
    };
    struct Caso {
        const efd::Leiaute& (*novo)();
        const efd::Leiaute& (*antigo)();
        QStringList soNoNovo;
        QStringList soNoAntigo;
        QStringList outrosCampos; // "code new old"
    };
    const Caso casos[] = {
        {efd::leiaute017, efd::leiaute016, {"C855", "C895", "K010"}, {}, {}},
        {efd::leiaute016, efd::leiaute015, {"1601", "E530", "K260", "K265"}, {"0210", "1600"},
         {"0220 4 3", "C500 40 33"}},
        {efd::leiaute015, efd::leiaute014, {"K290", "K291", "K292", "K300", "K301", "K302"}, {}, {}},
        {efd::leiaute014, efd::leiaute013, {"0002", "0205", "1110", "D197", "E112", "E113", "E115"}, {},
         {"1010 14 13", "1100 12 12", "C500 33 27", "D100 25 25", "E110 15 15", "E111 4 4", "E116 10 10", "G130 9 8",
          "G140 9 3"}},
        // 013, 012 and 011: block E's own ICMS (E110, E111, E116) and D100 run their own queries, and 011's D500.
        {efd::leiaute013, efd::leiaute012, {"B001", "B990", "C191"}, {},
         {"1010 13 10", "C170 38 37", "E110 15 15", "E111 4 4", "E116 10 10"}},
        {efd::leiaute012, efd::leiaute011, {}, {},
         {"1100 12 12", "D100 25 23", "D500 24 24", "E110 15 15", "E111 4 4", "E116 10 10", "K220 6 5"}},
        {efd::leiaute014,
         efd::leiaute010,
         {"0002", "0205", "0220", "1110", "B001", "B990", "C116", "C191", "C197", "D197", "E112", "E115"},
         {},
         {"0200 13 12", "1010 14 10", "1100 12 12", "C113 10 9", "C170 38 37", "C500 33 27", "D100 25 23", "E113 10 9",
          "E300 4 4", "E310 22 14", "E311 4 4", "E316 10 10", "G130 9 8", "G140 9 3", "K220 6 5", "K250 4 4",
          "K255 5 5"}},
        // 009 writes block K and 0210 on the period's request; its orders, their consumption and 0210 run its own
        // queries, and so does C500 (without connection type and voltage group).
        {efd::leiaute010,
         efd::leiaute009,
         {"1600", "C101", "D101", "E300", "E310", "E311", "E316"},
         {},
         {"0210 4 4", "C500 27 27", "K230 6 6", "K235 5 5"}},
        // 008: no block K; 0190 runs its own query (the units of stock without quantity), C100 its own (NFC-e
        // without ICMS), E220 its own (codes built from the state), H005 its own (the period's last day),
        // 1100 its own (a registered country, a note of the period).
        {efd::leiaute009,
         efd::leiaute008,
         {"0210", "K001", "K100", "K200", "K220", "K230", "K235", "K250", "K255", "K990"},
         {},
         {"0190 3 3", "1100 12 12", "C100 29 29", "E220 4 4", "H005 4 4", "H010 11 10"}},
        // 007: 0190 runs 009's query again, E111 its own (codes built from the state), 1400 its own (Mato
        // Grosso alone).
        {efd::leiaute008, efd::leiaute007, {}, {}, {"0190 3 3", "1400 4 4", "E111 4 4"}},
        // 006: no E113; its own queries where the file of 2012's second half selects otherwise (0000's activity,
        // 0200's NCM substitute, C100's indicators, the 20-character printer serial of C114 and C400, C120's
        // declaration digits, C420's counted totalizers, D100's key of the freight bill, 1400 of Mato Grosso by
        // the freight bill's collection city).
        {efd::leiaute007,
         efd::leiaute006,
         {"E113"},
         {},
         {"0000 15 15", "0200 12 12", "1400 4 4", "C100 29 29", "C114 6 6", "C120 6 6", "C400 5 5", "C420 5 5",
          "D100 23 23"}},
        // 005: no D195 and 1010, H005 of 3 fields; C100 and D100 with the books' indicators, 1100 without the
        // situation of the export's notes.
        {efd::leiaute006,
         efd::leiaute005,
         {"1010", "D195"},
         {},
         {"1100 12 12", "C100 29 29", "D100 23 23", "H005 4 3"}},
        // 004: the consumer sale notes; no E116 and E250; 0000, 0005 and 0100 of the company handed over and
        // the fiscal year, block C's notes, fiscal-printer documents and supply bills from the notes by their
        // categories (with the texts, items and natures of block 0 they name), block D from the notes, their
        // items, freight bills and tax rows, block E by the notes' states and the listed companies' rows (E110,
        // E111, E520) and notes (E510), G110's exits, G130 and G140 from the notes, G125's empty write-off
        // fields, 1105, 1400, 1700 and 1710 from the notes.
        {efd::leiaute005,
         efd::leiaute004,
         {"E116", "E250"},
         {"C300", "C310", "C320", "C321", "C350", "C370", "C390"},
         {"0000 15 15", "0005 10 10", "0100 14 14", "0190 3 3", "0200 12 12", "0400 3 3", "0450 3 3", "1105 7 7",
          "1400 4 4", "1700 8 8", "1710 3 3", "C100 29 29", "C110 3 3", "C114 6 6", "C170 37 37", "C172 4 4",
          "C190 12 12", "C400 5 5", "C405 7 7", "C410 3 3", "C460 10 10", "C470 11 11", "C490 8 8", "C500 27 27",
          "C510 21 21", "C590 11 11", "D100 23 23", "D110 5 5", "D120 5 5", "D130 14 14", "D160 8 8", "D162 10 10",
          "D190 9 9", "D500 24 24", "D510 20 20", "D590 11 11", "E110 15 15", "E111 4 4", "E200 4 4", "E210 15 15",
          "E220 4 4", "E510 6 6", "E520 8 8", "G110 10 10", "G125 10 10", "G130 8 8", "G140 3 3"}},
        // 003: no CIAP (block G, 0300 to 0600), CF-e (C800 to C890), fiscal printers (the C400 group), C114,
        // C116, 1400 or observations of the books (C195); 0220 under 0200; 0460 from the notes' texts, which
        // C190, C320 and C390 name; E210 without the ST of returned entries.
        {efd::leiaute004,
         efd::leiaute003,
         {"0300", "0305", "0500", "0600", "1400", "C114", "C195", "C400", "C405", "C410", "C420", "C460", "C470",
          "C490", "C800", "C850", "C860", "C890", "G001", "G110", "G125", "G130", "G140", "G990"},
         {"0220"},
         {"0460 3 3", "C190 12 12", "C320 9 9", "C390 9 9", "E210 15 15"}},
        // 002: no contingency sequences; C176 under C170; the shorter C120, C190, C500 and D500; 0000's profile
        // "B", 0015 from the notes and 0150 from its candidates, 1100 with the country's code, C390 back to
        // 004's (no observation).
        {efd::leiaute003,
         efd::leiaute002,
         {"1700", "1710"},
         {"C176"},
         {"0000 15 15", "0015 3 3", "0150 13 13", "1100 12 12", "C120 6 5", "C190 12 11", "C390 9 9", "C500 27 25",
          "D500 24 23"}},
    };
    for (const Caso& c : casos) {
        const QMap<QString, QString> novo = registros(c.novo());
        const QMap<QString, QString> antigo = registros(c.antigo());
        SCOPED_TRACE((c.novo().codigo + QLatin1String(" -> ") + c.antigo().codigo).toStdString());
        QStringList soNoNovo, soNoAntigo, outrosCampos;
        for (auto it = novo.cbegin(); it != novo.cend(); ++it) {
            if (!antigo.contains(it.key()))
                soNoNovo << it.key();
            else if (antigo[it.key()] != it.value())
                outrosCampos << QStringLiteral("%1 %2 %3").arg(it.key(), it.value().section(QLatin1Char(' '), 1, 1),
                                                              antigo[it.key()].section(QLatin1Char(' '), 1, 1));
        }
        for (auto it = antigo.cbegin(); it != antigo.cend(); ++it)
            if (!novo.contains(it.key()))
                soNoAntigo << it.key();
        // Records the newer layout has not built yet are not expected either.
        QStringList esperadosNoNovo = c.soNoNovo;
        esperadosNoNovo.removeIf([&](const QString& codigo) { return !novo.contains(codigo); });
        EXPECT_EQ(soNoNovo, esperadosNoNovo);
        EXPECT_EQ(soNoAntigo, c.soNoAntigo);
        EXPECT_EQ(outrosCampos, c.outrosCampos);
    }
}

TEST(Catalogo, EveryBlockIsFramedInFileOrder) {
    for (const CasoCatalogo& caso : catalogos) {
        SCOPED_TRACE(caso.codigo);
        QString letras;
        for (const efd::Bloco& b : caso.catalogo().blocos) {
            letras += b.letra;
            ASSERT_FALSE(b.passos.isEmpty());
            const QString ultimo = b.letra == QLatin1String("9") ? QStringLiteral("9999") : b.fechamento();
            EXPECT_EQ(b.passos.last().nome, ultimo);
        }
        EXPECT_EQ(letras, QLatin1String(caso.blocos));
    }
}

// Removing a block takes its frame, its records with their children and the pre-scan anchor it fills in
// block 0; every other record prints as before.
TEST(Catalogo, ARemovedBlockLeavesNothingOfItsOwn) {
    efd::Leiaute l = efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, true);
    l.removeBloco(QStringLiteral("K"));
    EXPECT_EQ(l.blocoDe(QStringLiteral("K")), nullptr);
    for (const efd::Registro& r : l.registros())
        EXPECT_FALSE(r.codigo.startsWith(QLatin1Char('K'))) << r.codigo.toStdString();
    EXPECT_THROW(l.acao(QStringLiteral("PRE_K")), std::logic_error);
    // The other anchors of block 0 stay.
    EXPECT_NO_THROW(l.acao(QStringLiteral("PRE_1601")));
    QStringList esperado = efd::leiaute017().imprime();
    esperado.removeIf([](const QString& linha) { return linha.startsWith(QLatin1Char('K')); });
    EXPECT_EQ(l.imprime(), esperado);
    EXPECT_THROW(l.removeBloco(QStringLiteral("K")), std::logic_error);
}

// The print names the query each record runs, so that a layout's own query shows; a replacement that runs
// another query must name it.
TEST(Catalogo, ThePrintNamesTheQueryEachRecordRuns) {
    const auto consulta = [](const efd::Leiaute& l, const QString& codigo) {
        for (const QString& linha : l.imprime())
            if (linha.section(QLatin1Char(' '), 0, 0) == codigo)
                return linha.section(QLatin1Char(' '), 4);
        return QString();
    };
    struct Caso {
        const efd::Leiaute& (*leiaute)();
        const char* registro;
        const char* consulta;
    } const casos[] = {
        {efd::leiaute017, "0220", "Q_Registro0220"},          {efd::leiaute016, "0220", "Q_Registro0220"},
        {efd::leiaute015, "0220", "Q_Registro0220SemBarra"},  {efd::leiaute015, "0210", "Q_Registro0210"},
        {efd::leiaute015, "1600", "Q_Registro1600"},          {efd::leiaute017, "C100", "Q_RegistroC100"},
        {efd::leiaute017, "C990", "-"},                       {efd::leiaute017, "K990", "Q_RegistroK990"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(consulta(c.leiaute(), QLatin1String(c.registro)), QLatin1String(c.consulta))
            << c.leiaute().codigo.toStdString() << " " << c.registro;

    efd::Leiaute l = efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, true);
    efd::Registro outra = *l.registro(QStringLiteral("0220"));
    outra.sql = QStringLiteral("SELECT '0220', 'UN', 1, ''");
    EXPECT_THROW(l.substitui(outra), std::logic_error);
    outra.consulta = QStringLiteral("Q_Outra0220");
    l.substitui(outra);
    EXPECT_EQ(consulta(l, QStringLiteral("0220")), QStringLiteral("Q_Outra0220"));
    // The same query with other settings keeps its name.
    efd::Registro mesma = *l.registro(QStringLiteral("0200"));
    mesma.maximoPorPai = 1;
    EXPECT_NO_THROW(l.substitui(mesma));
}

} // namespace
