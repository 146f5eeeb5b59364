// The registration 0015 and 0150 declare a participant with, case by case.
#include "efd/InscricaoEstadualEFD.h"
#include "tests/common/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Runs efd::EscolheInscricaoEstadual over a table of participants, with lambdas in place of the
// registration check, the entity lookup and the refusal notice. Each row fixes both the
// registration returned and whether the notice was called.
TEST(InscricaoEFD, TheRowsOwnUnlessTheCheckRefusesItOrPernambucoDiffers) {
    // Registrations the check refuses; the entity 9 holds "ENT" (valid) and the entity 8 "RUIM" (refused).
    const QSet<QString> recusadas = {QStringLiteral("INVALIDA"), QStringLiteral("RUIM")};
    struct Caso {
        const char* nome;
        efd::CandidatoInscricao c;
        bool validar;
        QString esperada;
        // True only where the registration finally returned is itself refused; a refused first
        // choice replaced by a valid one stays false.
        bool recusada;
    };
    // The first three rows keep INVALIDA although the check would refuse it. Under PE, BOA passes
    // the check yet gives way to the entity's ENT.
    const QList<Caso> casos = {
        {"individual", {"F", "", "INVALIDA", "SP", 9}, true, "INVALIDA", false},
        {"own issue", {"J", "FE", "INVALIDA", "SP", 9}, true, "INVALIDA", false},
        {"check switched off", {"J", "", "INVALIDA", "SP", 9}, false, "INVALIDA", false},
        {"valid", {"J", "", "BOA", "SP", 9}, true, "BOA", false},
        {"refused, entity valid", {"J", "", "INVALIDA", "RJ", 9}, true, "ENT", false},
        {"refused, entity refused too", {"J", "", "INVALIDA", "RJ", 8}, true, "RUIM", true},
        {"Pernambuco, same as the entity's", {"J", "", "ENT", "PE", 9}, true, "ENT", false},
        {"Pernambuco, entity's differs", {"J", "", "BOA", "PE", 9}, true, "ENT", false},
        {"Pernambuco, entity's differs and is refused", {"J", "", "BOA", "PE", 8}, true, "RUIM", true},
    };
    for (const Caso& c : casos) {
        // Fresh for each case, so it is valid afterwards only if the last callback delivered an
        // id.
        QVariant recusou;
        // The check answers 1 for a refused registration and 0 for an accepted one.
        const QString ie = efd::EscolheInscricaoEstadual(
            c.c, c.validar, [&](const QString& ie, const QString&) { return recusadas.contains(ie) ? 1 : 0; },
            [](const QVariant& id) {
                return id.toInt() == 9 ? efd::InscricaoEntidade{"ENT", "SP"} : efd::InscricaoEntidade{"RUIM", "SP"};
            },
            [&](const QVariant& id) { recusou = id; });
        EXPECT_EQ(ie, c.esperada) << c.nome;
        EXPECT_EQ(recusou.isValid(), c.recusada) << c.nome;
    }
}

} // namespace
