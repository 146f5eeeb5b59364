// Files the module writes replace their target in one step and take the permissions the user's umask gives
// a new file: the generators' text files, workbooks (both formats) and PDF reports.

#include "framework/Planilha.h"
#include "platform/io/ArquivoSubstituto.h"
#include "platform/report/Report.h"
#include "routines/ArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A target that is a link or not a regular file is refused before anything is written, by every writer: the
// file or folder a link points to stays as it was, the link stays a link, nothing is left beside it.
TEST(ArquivoSubstituto, RefusesATargetThatIsALinkOrNotARegularFileAndChangesNothingBehindIt) {
    QTemporaryDir dir;
    const QString vitima = dir.filePath(QStringLiteral("vitima.txt"));
    const QString pastaVitima = dir.filePath(QStringLiteral("pasta"));
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dados de outro");
    }
    ASSERT_TRUE(QDir().mkpath(pastaVitima));
    planilha::Sheet folha;
    folha.header = QStringList{QStringLiteral("A")};
    const struct {
        const char* nome;
        std::function<void(const QString&)> escreve;
    } escritores[] = {
        {"text file", [](const QString& f) {
             ArquivoTexto a(f);
             a.writeLine(QStringLiteral("|0000|"));
             a.commit();
         }},
        {"xlsx", [&](const QString& f) { planilha::write(f, folha, planilha::Format::Xlsx); }},
        {"xls", [&](const QString& f) { planilha::write(f, folha, planilha::Format::Xls); }},
        {"pdf", [](const QString& f) { report::Report().printToPdf(f); }},
    };
    const struct {
        const char* nome;
        std::function<void(const QString&)> cria;
        const char* motivo;
    } alvos[] = {
        {"link to a file", [&](const QString& p) { ASSERT_EQ(::symlink(vitima.toUtf8(), p.toUtf8()), 0); },
         "link simbólico"},
        {"link to a missing file",
         [&](const QString& p) { ASSERT_EQ(::symlink(dir.filePath("novo.txt").toUtf8(), p.toUtf8()), 0); },
         "link simbólico"},
        {"link to a folder", [&](const QString& p) { ASSERT_EQ(::symlink(pastaVitima.toUtf8(), p.toUtf8()), 0); },
         "link simbólico"},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "não é um arquivo comum"},
        {"named pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(p.toUtf8(), 0600), 0); }, "não é um arquivo comum"},
    };
    for (const auto& e : escritores)
        for (const auto& a : alvos) {
            SCOPED_TRACE(std::string(e.nome) + " over a " + a.nome);
            const QString alvo = dir.filePath(QStringLiteral("alvo"));
            a.cria(alvo);
            try {
                e.escreve(alvo);
                ADD_FAILURE() << "written";
            } catch (const std::exception& erro) {
                EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QString::fromUtf8(a.motivo))) << erro.what();
            }
            QFile f(vitima);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("dados de outro"));
            EXPECT_TRUE(QDir(pastaVitima).isEmpty());
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                      (QStringList{QStringLiteral("alvo"), QStringLiteral("pasta"), QStringLiteral("vitima.txt")}));
            const QFileInfo info(alvo);
            if (info.isSymLink())
                ASSERT_TRUE(QFile::remove(alvo));
            else if (info.isDir())
                ASSERT_TRUE(QDir(alvo).removeRecursively());
            else
                ASSERT_TRUE(QFile::remove(alvo));
        }
    // A NUL in the name is refused, not cut at the NUL.
    const QString comNul = dir.filePath(QStringLiteral("vitima.txt")) + QChar(u'\0') + QStringLiteral(".novo");
    EXPECT_FALSE(ArquivoSubstituto(comNul).ok());
    EXPECT_THROW(ArquivoTexto{comNul}, ErroEntradaSaida);
}
