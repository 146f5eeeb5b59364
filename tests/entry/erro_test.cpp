#include "entry/ModuleMain.h"
#include "framework/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/ScreenRef.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

class ErroTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    void SetUp() override {
        entry::load();
        entry::DBSync(testDb.conn());
    }
    void TearDown() override {
        entry::LibExit();
        entry::unload();
    }
    db::DbError duplicateKey() {
        try {
            db::Database::byName(QStringLiteral("Data_Base")).run(QStringLiteral("INSERT INTO t VALUES (1)"));
        } catch (const db::DbError& e) {
            return e;
        }
        return db::DbError(QString());
    }
};

} // namespace

TEST_F(ErroTest, ShowsTheUserTextAndCopiesTheTechnicalOne) {
    pgExec(testDb.conn(), "CREATE TABLE t (id integer CONSTRAINT t_pk PRIMARY KEY)");
    pgExec(testDb.conn(), "INSERT INTO t VALUES (1)");
    const db::DbError first = duplicateKey();
    QString shownText;
    {
        ui::TestScript script;
        script.answer(
            [&](QWidget* screen) {
                auto* erro = static_cast<TF_Erro*>(screen);
                shownText = erro->Memo1->toPlainText();
                // A refusal looks like one: a title bar, and the title with the error sign inside.
                EXPECT_FALSE(erro->windowFlags() & Qt::FramelessWindowHint);
                EXPECT_EQ(erro->windowTitle(), "Mensagem");
                EXPECT_EQ(erro->lblTitulo->text(), "Mensagem");
                EXPECT_TRUE(erro->lblTitulo->isVisibleTo(erro));
                EXPECT_FALSE(erro->ImagemErro->pixmap().isNull());
                EXPECT_FALSE(erro->windowIcon().isNull());
                erro->Copiarinformaestcnicas1->trigger();
                erro->SpeedButton1->click();
            },
            ui::ModalResult::Ok);
        // Through the guard, as a failing handler reaches it.
        ui::runGuarded([&] { throw first; });
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].screen, "F_Erro");
        EXPECT_EQ(shownText, "Registro já cadastrado: a chave informada já existe (t_pk). Verifique!");
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "****** Mensagem Exibida ******\r\n"
                  "Registro já cadastrado: a chave informada já existe (t_pk). Verifique!\r\n"
                  "\r\n"
                  "****** Mensagem Técnica ******\r\n" +
                      first.serverText() + "\r\n");
        EXPECT_TRUE(first.serverText().startsWith("ERROR:  23505: duplicate key value"));
    }

    // A second error replaces both texts.
    ui::TestScript again;
    again.answer(ui::ModalResult::Ok);
    ui::runGuarded([] { throw std::runtime_error("Tipo de dado inválido!"); });
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "Tipo de dado inválido!");
    EXPECT_EQ(F_Erro->mensagemTecnica(), "Tipo de dado inválido!");
}

TEST_F(ErroTest, AFailedAccountingPostingShowsItsListOnlyWhenThereAreRowsAndClearsIt) {
    {
        ui::TestScript nothing;
        ui::runGuarded([] { throw std::runtime_error("ORA-20001: CTB_ONLINE falhou"); });
        EXPECT_TRUE(nothing.shown().isEmpty());
        EXPECT_TRUE(nothing.failures().isEmpty());
    }
    pgExec(testDb.conn(), "INSERT INTO korva_fis.inconsistencia_contabil_pendente VALUES "
                          "(1, DATE '2026-01-05', 'K1', 'NF', '123', 'Conta contábil não encontrada')");
    int rows = -1;
    ui::TestScript script;
    script.answer([&](QWidget* screen) { rows = screen->findChild<QObject*>("Q_Inconsistencia") ? 1 : 0; },
                  ui::ModalResult::Ok);
    ui::runGuarded([] { throw std::runtime_error("Erro na contabilização CTB_ONLINE: lote 7"); });
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].screen, "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(script.shown()[0].title, "Inconsistências Contábeis");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(pgScalar(testDb.conn(), "SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_EQ(pgScalar(testDb.conn(), "SELECT count(*) FROM korva_fis.inconsistencia_contabil_pendente"),
              "0");
    EXPECT_EQ(F_Erro->mensagemTecnica(), "") << "the message itself is kept nowhere";
}

TEST_F(ErroTest, WhenTheUserTextCannotBeFetchedAPlainErrorBoxShowsInstead) {
    pgExec(testDb.admin(), "DROP SCHEMA pkg_erro CASCADE");
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    ui::runGuarded([] { throw std::runtime_error("qualquer falha"); });
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_FALSE(script.shown()[0].isScreen) << "F_Erro is not shown";
    EXPECT_EQ(script.shown()[0].kind, ui::MessageKind::Error);
}
