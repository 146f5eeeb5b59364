// Built twice: into a program whose run path finds no libDllInscE32.so, and into one whose run path finds a
// libDllInscE32.so without the check function.

#include "routines/Rotinas.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#ifdef KORVA_SEM_FUNCAO
#define SUITE ValidaInscricaoEstadualSemFuncao
#else
#define SUITE ValidaInscricaoEstadualSemBiblioteca
#endif

namespace {

QString expectedMessage() {
#ifdef KORVA_SEM_FUNCAO
    return QStringLiteral("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual");
#else
    return QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada");
#endif
}

QString messageOf(const QString& inscricao) {
    try {
        ValidaInscricaoEstadual(inscricao, QStringLiteral("SP"));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(SUITE, IsentoPassesWithoutTheLibraryAnythingElseRaises) {
    EXPECT_EQ(ValidaInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("SP")), 0);
    for (const char* inscricao : {"isento", "110.042.490.114", ""})
        EXPECT_EQ(messageOf(inscricao), expectedMessage()) << inscricao;
}
