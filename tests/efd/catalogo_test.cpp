// The resolved catalogue of layout 017 against the settled layout table: every record's written field count
// and its place in the hierarchy. A place the run gives a record on purpose, different from the table's,
// is listed in `diferencasEsperadas` so that it shows in review.
#include "efd/Leiautes.h"
#include "tests/common/TestSupport.h"
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// record -> the place the run gives it, where it differs from the table's parent.
// D120 and D162 follow all the D110 and D160 lines of their document, once per document.
const QMap<QString, QString> diferencasEsperadas = {{"D120", "D100"}, {"D162", "D100"}};

TEST(Catalogo017, EveryRecordHasTheSettledFieldCountAndParent) {
    const LayoutEFD layout = LayoutEFD::carrega(QStringLiteral("017"));
    const QStringList impresso = efd::leiaute017().imprime();
    std::cout << "Resolved catalogue of layout 017 (record, fields, belongs to, fetch):\n";
    for (const QString& linha : impresso)
        std::cout << "  " << linha.toStdString() << '\n';
    ASSERT_FALSE(impresso.isEmpty());
    for (const QString& linha : impresso) {
        const QStringList c = linha.split(QLatin1Char(' '));
        const QString codigo = c[0];
        SCOPED_TRACE(linha.toStdString());
        ASSERT_TRUE(layout.registros.contains(codigo)) << "record not in layout 017";
        const RegistroLayoutEFD& r = layout.registros[codigo];
        EXPECT_EQ(c[1].toInt(), r.campos.size());
        const QString pai = c[2] == QLatin1String("-") ? QString() : c[2];
        EXPECT_EQ(pai, diferencasEsperadas.value(codigo, r.pai));
    }
}

TEST(Catalogo017, EveryBlockIsFramedInFileOrder) {
    QStringList aberturas;
    for (const efd::Bloco& b : efd::leiaute017().blocos) {
        aberturas << b.abertura();
        ASSERT_FALSE(b.passos.isEmpty());
        const QString ultimo = b.letra == QLatin1String("9") ? QStringLiteral("9999") : b.fechamento();
        EXPECT_EQ(b.passos.last().nome, ultimo);
    }
    EXPECT_EQ(aberturas, QStringList({"0001", "B001", "C001", "D001", "E001", "G001", "H001", "K001", "1001",
                                      "9001"}));
}

} // namespace
