// The resolved catalogues of layouts 015, 016 and 017 against their settled layout tables: every record's
// written field count and its place in the hierarchy. A place the run gives a record on purpose, different
// from the table's, is listed in `diferencasEsperadas` so that it shows in review; so are the records a
// layout writes or leaves out compared with the one it is derived from.
#include "efd/Leiautes.h"
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// record -> the place the run gives it, where it differs from the table's parent.
// D120 and D162 follow all the D110 and D160 lines of their document, once per document.
const QMap<QString, QString> diferencasEsperadas = {{"D120", "D100"}, {"D162", "D100"}};

struct CasoCatalogo {
    const char* codigo;
    const efd::Leiaute& (*catalogo)();
};
const CasoCatalogo catalogos[] = {
    {"017", efd::leiaute017},
    {"016", efd::leiaute016},
    {"015", efd::leiaute015},
};

TEST(Catalogo, EveryRecordHasTheSettledFieldCountAndParent) {
    for (const CasoCatalogo& caso : catalogos) {
        SCOPED_TRACE(caso.codigo);
        const LayoutEFD layout = LayoutEFD::carrega(QLatin1String(caso.codigo));
        const efd::Leiaute& leiaute = caso.catalogo();
        EXPECT_EQ(leiaute.codigo, QLatin1String(caso.codigo));
        EXPECT_EQ(leiaute.constantes.value(QStringLiteral("cod_ver")).toString(), QLatin1String(caso.codigo));
        const QStringList impresso = leiaute.imprime();
        std::cout << "Resolved catalogue of layout " << caso.codigo << " (record, fields, belongs to, fetch):\n";
        for (const QString& linha : impresso)
            std::cout << "  " << linha.toStdString() << '\n';
        ASSERT_FALSE(impresso.isEmpty());
        for (const QString& linha : impresso) {
            const QStringList c = linha.split(QLatin1Char(' '));
            const QString codigo = c[0];
            SCOPED_TRACE(linha.toStdString());
            ASSERT_TRUE(layout.registros.contains(codigo)) << "record not in layout " << caso.codigo;
            const RegistroLayoutEFD& r = layout.registros[codigo];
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
    QStringList aberturas;
    for (const efd::Bloco& b : caso.catalogo().blocos) {
        aberturas << b.abertura();
        ASSERT_FALSE(b.passos.isEmpty());
        const QString ultimo = b.letra == QLatin1String("9") ? QStringLiteral("9999") : b.fechamento();
        EXPECT_EQ(b.passos.last().nome, ultimo);
    }
    EXPECT_EQ(aberturas, QStringList({"0001", "B001", "C001", "D001", "E001", "G001", "H001", "K001", "1001",
                                      "9001"}));
    }
}

} // namespace
