#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/declarations/DeclaracaoTeste.h"

#include <QTemporaryDir>

// A declaration run from the period's tab: the demo database with every declaration registered as the
// module's start-up registers them, and a folder for the files. No registration outlives the test (the
// module's unloading would meet it after the registry is gone), nor do the installation settings it points at.
class EntregaPelaAba : public AssessmentTest {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        declaracoes::registraGeradores(geracao::registroGeradores());
    }
    void TearDown() override {
        geracao::registroGeradores().limpa();
        qunsetenv("KORVA_SETTINGS");
        AssessmentTest::TearDown();
    }
    QTemporaryDir dir;
};
