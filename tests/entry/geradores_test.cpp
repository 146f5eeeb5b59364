#include "entry/ModuleMain.h"
#include "routines/GeradorArquivo.h"
#include "tests/common/GeradorTeste.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using geracao::TipoArquivo;

TEST(RegistroGeradores, FindsAGeneratorByKindAndExactCodeAndTheModulesUnloadEmptiesIt) {
    entry::load();
    geracao::RegistroGeradores& registro = geracao::registroGeradores();
    // A code no layout has (the module registers every EFD layout from 002 on).
    auto efd = std::make_unique<GeradorTeste>();
    GeradorTeste* efd001 = efd.get();
    EXPECT_EQ(registro.registra(TipoArquivo::EFD, QStringLiteral("001"), std::move(efd)), nullptr);

    EXPECT_EQ(registro.gerador(TipoArquivo::EFD, QStringLiteral("001")), efd001);
    for (const QString& codigo :
         {QStringLiteral("17"), QStringLiteral("017 "), QStringLiteral("018"), QString()})
        EXPECT_EQ(registro.gerador(TipoArquivo::EFD, codigo), nullptr) << codigo.toStdString();
    EXPECT_EQ(registro.gerador(TipoArquivo::PGVAT, QStringLiteral("001")), nullptr);

    {
        // A test's own generator replaces the registered one and gives it back afterwards.
        GeradorRegistrado substituto(TipoArquivo::EFD, QStringLiteral("001"));
        EXPECT_EQ(registro.gerador(TipoArquivo::EFD, QStringLiteral("001")), &*substituto);
    }
    EXPECT_EQ(registro.gerador(TipoArquivo::EFD, QStringLiteral("001")), efd001);

    entry::unload();
    EXPECT_EQ(registro.gerador(TipoArquivo::EFD, QStringLiteral("017")), nullptr);
}

TEST(RegistroGeradores, NamesTheLayoutOnlyForKindsWithSeveral) {
    const struct {
        TipoArquivo tipo;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {TipoArquivo::EFD, "017", "EFD leiaute 017"},
        {TipoArquivo::EFD, "018", "EFD leiaute 018"},
        {TipoArquivo::EFD, "", "EFD"},
        {TipoArquivo::PGVAT, "02", "PGVAT leiaute 02"},
        {TipoArquivo::GIA, "0210", "GIA"},
        {TipoArquivo::DIME, "", "DIME"},
        {TipoArquivo::SINTEGRA, "", "SINTEGRA"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(geracao::nomeGerador(c.tipo, QString::fromLatin1(c.codigo)), QString::fromUtf8(c.nome))
            << c.codigo;
}
