#include "entry/DataModule_Library.h"
#include "entry/InstallationSettings.h"
#include "entry/ModuleMain.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/ScreenRef.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include <libpq-fe.h>

namespace {

class EntryTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    void SetUp() override { entry::load(); }
    void TearDown() override {
        entry::LibExit();
        entry::unload();
        entry::relogioLocal() = [] { return QDateTime::currentDateTime(); };
        entry::criaListaPeriodos() = nullptr;
    }
    ui::Language language() { return ui::ModuleApplication::instance()->languageDispatcher().language(); }
};

} // namespace

TEST_F(EntryTest, DBSyncReadsTheSessionRowsInOrderDeletesThemAndChoosesTheLanguage) {
    PGconn* host = testDb.conn();
    pgExec(host, "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES "
                 "('*BDE*USER NAME', 'fiscal', 3), ('*BDE*LANGUAGE', '2', 1), ('*BDE*X*BDE*Y', 'v', 2), "
                 "('OUTRA', 'fica', 0)");
    entry::DBSync(host);
    EXPECT_EQ(DataModule_Library->Database1->params(),
              (QStringList{"LANGUAGE=2", "XY=v", "USER NAME=fiscal"}));
    EXPECT_EQ(language(), ui::Language::Spanish);
    EXPECT_EQ(pgScalar(host, "SELECT string_agg(name, ',') FROM korva.korva_session"), "OUTRA");
    // Adopted, not connected: the same session, with no after-connect step (no role, no company set).
    EXPECT_EQ(DataModule_Library->Database1->handle(), host);
    EXPECT_EQ(pgScalar(host, "SELECT current_user"), TestDatabase::person());
    EXPECT_EQ(pgScalar(host, "SELECT pkg_korva.get_empresa() IS NULL"), "t");
}

TEST_F(EntryTest, DBSyncWithoutSessionRowsOrWithABadLanguageGivesPortuguese) {
    for (const char* rows :
         {"SELECT 1", "INSERT INTO korva.korva_session VALUES ('*BDE*LANGUAGE', 'dois', 1)"}) {
        pgExec(testDb.conn(), rows);
        ui::ModuleApplication::instance()->languageDispatcher().setLanguage(ui::Language::English);
        entry::DBSync(testDb.conn());
        EXPECT_EQ(language(), ui::Language::Portuguese) << rows;
    }
    EXPECT_TRUE(DataModule_Library->Database1->params().isEmpty() ||
                DataModule_Library->Database1->params() == QStringList{"LANGUAGE=dois"});
}

TEST_F(EntryTest, DBSyncRefusesAHandleThatIsNotAnOpenConnection) {
    EXPECT_THROW(entry::DBSync(nullptr), db::DbError);
}

TEST_F(EntryTest, ASelfConnectRunsTheAfterConnectStepWithTheInstalledRolePassword) {
    // Installation settings: where to connect and the role's password, in a file only its owner reads.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("korva.ini"));
    qputenv("KORVA_SETTINGS", settings.toLocal8Bit());
    qputenv("KORVA_DSN", testDb.conninfo().toLocal8Bit());
    pgExec(testDb.admin(), "INSERT INTO korva.papel_senha VALUES ('korva_user', "
                           "encode(sha256(convert_to('senha-da-instalacao', 'UTF8')), 'hex'))");
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\nrole_password=senha-da-instalacao\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    entry::unload();
    entry::load();
    db::Query q;
    q.sql().setText(QStringLiteral("SELECT current_user AS papel, pkg_korva.get_empresa() AS empresa, "
                                   "current_setting('datestyle') AS estilo"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("papel")).asString(), "korva_user");
    EXPECT_EQ(q.fieldByName(QStringLiteral("empresa")).asInteger(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("estilo")).asString(), "ISO, DMY");
    EXPECT_NE(DataModule_Library->Database1->handle(), testDb.conn());

    // A settings file that others may read does not give away the password.
    QFile::setPermissions(settings,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    entry::unload();
    entry::load();
    db::Query again;
    again.sql().setText(QStringLiteral("SELECT 1"));
    EXPECT_THROW(again.open(), std::exception);
    qunsetenv("KORVA_SETTINGS");
    qunsetenv("KORVA_DSN");
}

// A settings file that others may read or change is refused before it is read, whatever it holds; its
// owner's own file is read.
TEST(InstallationSettingsFile, IsRefusedWhenOthersMayReadItWhateverItHolds) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("korva.ini"));
    qputenv("KORVA_SETTINGS", settings.toLocal8Bit());
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const struct {
        const char* conteudo;
        QFileDevice::Permissions permissoes;
        bool recusado;
    } casos[] = {
        {"[database]\ndsn=host=/tmp\n", dono | QFileDevice::ReadOther, true},
        {"", dono | QFileDevice::ReadGroup, true},
        {"[database]\nrole_password=\n", dono | QFileDevice::WriteOther, true},
        {"[database]\ndsn=host=/tmp\n", dono, false},
    };
    for (const auto& c : casos) {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        f.setPermissions(c.permissoes);
        bool recusado = false;
        try {
            InstallationSettings::load();
        } catch (const std::runtime_error&) {
            recusado = true;
        }
        EXPECT_EQ(recusado, c.recusado) << c.conteudo << " " << int(c.permissoes);
    }
    qunsetenv("KORVA_SETTINGS");
}

// Nor is one in a folder others may write (they could put another file in its place), or one another user owns.
TEST(InstallationSettingsFile, IsRefusedInAFolderOthersMayWriteOrWhenAnotherUserOwnsIt) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("korva.ini"));
    qputenv("KORVA_SETTINGS", settings.toLocal8Bit());
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\ndsn=host=/tmp\n");
    }
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions pastaDoDono =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    EXPECT_NO_THROW(InstallationSettings::load());
    for (const QFileDevice::Permission outros : {QFileDevice::WriteGroup, QFileDevice::WriteOther}) {
        QFile::setPermissions(dir.path(), pastaDoDono | outros | QFileDevice::ExeOther | QFileDevice::ExeGroup);
        EXPECT_THROW(InstallationSettings::load(), std::runtime_error) << int(outros);
    }
    QFile::setPermissions(dir.path(), pastaDoDono);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(settings).constData(), 65534, 65534), 0);
        EXPECT_THROW(InstallationSettings::load(), std::runtime_error);
    }
    qunsetenv("KORVA_SETTINGS");
}

TEST(ClockRule, ThreeHoursApartPassesOneSecondMoreDoesNot) {
    const QDateTime server(QDate(2026, 12, 17), QTime(12, 0, 0));
    const struct {
        qint64 localMinusServerSecs;
        bool differs;
    } cases[] = {
        {0, false}, {3 * 3600, false}, {-3 * 3600, false}, {3 * 3600 + 1, true}, {-3 * 3600 - 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(entry::RelogiosMuitoDiferentes(server, server.addSecs(c.localMinusServerSecs)), c.differs)
            << c.localMinusServerSecs;
}

TEST_F(EntryTest, TheModalListShowsUnlessTheClocksDifferAndIsDestroyedEitherWay) {
    entry::DBSync(testDb.conn());
    QPointer<QDialog> last;
    entry::criaListaPeriodos() = [&last](QWidget* owner) {
        auto* d = new QDialog(owner);
        d->setObjectName(QStringLiteral("F_ApuracaoIcmsIPI"));
        last = d;
        return d;
    };
    for (qint64 offset : {3 * 3600, -3 * 3600, 3 * 3600 + 1, -3 * 3600 - 1}) {
        // The local clock follows the server's at the moment of reading, plus the offset.
        entry::relogioLocal() = [&, offset] {
            db::Query q;
            q.sql().setText(QStringLiteral("SELECT korva.sysdate()"));
            q.open();
            return q.field(0).asDateTime().addSecs(offset);
        };
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        entry::Ex_F_ApuracaoIcmsIPI(true);
        ASSERT_EQ(script.shown().size(), 1) << offset;
        const bool warned = std::abs(offset) > 3 * 3600;
        EXPECT_EQ(script.shown()[0].isScreen, !warned) << offset;
        if (warned) {
            EXPECT_EQ(script.shown()[0].kind, ui::MessageKind::Warning);
            EXPECT_EQ(script.shown()[0].text, "Data/hora do servidor é muito diferente do computador local.");
        }
        EXPECT_TRUE(last.isNull()) << "the screen is destroyed afterwards";
    }
    // Non-modal: shown at once, no clock check, not destroyed.
    entry::relogioLocal() = [] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); };
    ui::TestScript none;
    entry::Ex_F_ApuracaoIcmsIPI(false);
    EXPECT_TRUE(none.shown().isEmpty());
    ASSERT_FALSE(last.isNull());
    EXPECT_TRUE(last->isVisible());
}

TEST_F(EntryTest, LibExitReleasesTheErrorScreenAndTheDataModule) {
    // Created in this order at start-up, each owned by the application object.
    const QList<QObject*> shared{F_PesquisaGlobal.get(),
                                 F_PesquisaGlobal2.get(),
                                 F_PesquisaGlobal5.get(),
                                 F_PesquisaGlobal5Report.get(),
                                 F_Erro.get(),
                                 DataModule_Library.get()};
    QList<QObject*> created;
    for (QObject* child : ui::ModuleApplication::instance()->owner()->children())
        if (shared.contains(child))
            created << child;
    EXPECT_EQ(created, shared);

    QPointer<TF_PesquisaGlobal> pesquisa = F_PesquisaGlobal.get();
    QPointer<TF_PesquisaGlobal2> pesquisa2 = F_PesquisaGlobal2.get();
    QPointer<TF_PesquisaGlobal5> pesquisa5 = F_PesquisaGlobal5.get();
    QPointer<TF_PesquisaGlobal5Report> report = F_PesquisaGlobal5Report.get();
    QPointer<TF_Erro> erro = F_Erro.get();
    QPointer<TDataModule_Library> dm = DataModule_Library.get();
    ASSERT_TRUE(pesquisa && pesquisa2 && pesquisa5 && report && erro && dm);
    entry::LibExit();
    EXPECT_FALSE(F_PesquisaGlobal);
    EXPECT_FALSE(F_PesquisaGlobal2);
    EXPECT_FALSE(F_PesquisaGlobal5);
    EXPECT_FALSE(F_Erro);
    EXPECT_FALSE(DataModule_Library);
    EXPECT_TRUE(pesquisa.isNull() && pesquisa2.isNull() && pesquisa5.isNull());
    EXPECT_TRUE(erro.isNull());
    EXPECT_TRUE(dm.isNull());
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    EXPECT_NE(ui::ModuleApplication::instance(), nullptr) << "the application object stays until unloading";
    EXPECT_TRUE(F_PesquisaGlobal5Report && report)
        << "the multi-select lookup stays with the application object";
    entry::unload();
    EXPECT_FALSE(F_PesquisaGlobal5Report);
    EXPECT_TRUE(report.isNull());
}
