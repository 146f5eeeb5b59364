// Files the module writes replace their target in one step and take the permissions the user's umask gives
// a new file: workbooks (both formats) and PDF reports.

#include "framework/Planilha.h"
#include "platform/io/ArquivoSubstituto.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modo(const QString& arquivo) {
    struct stat st {};
    ::stat(QFile::encodeName(arquivo).constData(), &st);
    return st.st_mode & 0777;
}

// The umask of the test for the length of a scope.
struct Umask {
    mode_t antes;
    explicit Umask(mode_t m) : antes(::umask(m)) {}
    ~Umask() { ::umask(antes); }
};

} // namespace

TEST(ArquivoSubstituto, ReplacesTheTargetWholeWithTheUmasksPermissionsOrLeavesItAsItWas) {
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("saida.bin"));
    const Umask umask(027);
    planilha::Sheet folha;
    folha.header = QStringList{QStringLiteral("A")};
    folha.rows = {{QVariant(1.5)}};
    const struct {
        const char* nome;
        std::function<void(const QString&)> escreve;
    } escritores[] = {
        {"xlsx", [&](const QString& f) { planilha::write(f, folha, planilha::Format::Xlsx); }},
        {"xls", [&](const QString& f) { planilha::write(f, folha, planilha::Format::Xls); }},
        {"pdf", [](const QString& f) { report::Report().printToPdf(f); }},
    };
    for (const auto& e : escritores) {
        SCOPED_TRACE(e.nome);
        {
            QFile antigo(alvo);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            antigo.write("antigo");
        }
        QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        e.escreve(alvo);
        QFile novo(alvo);
        ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
        EXPECT_NE(novo.readAll(), QByteArray("antigo"));
        EXPECT_EQ(modo(alvo), mode_t(0640));
        // Nothing of the run is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("saida.bin")});
    }

    // A writer that fails (no commit) leaves the target as it was and no temporary file.
    {
        ArquivoSubstituto arquivo(alvo);
        ASSERT_TRUE(arquivo.ok());
        QFile parcial(arquivo.temporario());
        ASSERT_TRUE(parcial.open(QIODevice::WriteOnly));
        parcial.write("metade");
    }
    EXPECT_EQ(modo(alvo), mode_t(0640));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("saida.bin")});
    // A folder that cannot be written is told before anything is written.
    EXPECT_FALSE(ArquivoSubstituto(dir.filePath(QStringLiteral("nao/existe.pdf"))).ok());
}
