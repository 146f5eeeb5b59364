#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh ERP database with the demo company, adopted as the module's "Data_Base", and a folder for the
// PDF files that the print dialogs are answered with.
class BookTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    std::unique_ptr<db::Database> database;
    QTemporaryDir pasta;
    int arquivos = 0;

    void SetUp() override {
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(testDb.conn());
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override { database->dropHandle(); }

    void sql(const QString& text) { pgExec(testDb.conn(), text.toUtf8().constData()); }
    // The installation's settings are the administrator's.
    void sqlAdmin(const QString& text) { pgExec(testDb.admin(), text.toUtf8().constData()); }
    QString valor(const QString& text) { return pgScalar(testDb.conn(), text.toUtf8().constData()); }

    // Answers the next print dialog by printing to a new PDF file; returns that file's name.
    QString imprimeEmPdf(ui::TestScript& script) {
        const QString arquivo = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(++arquivos));
        script.answer(
            [arquivo](QWidget* tela) {
                auto* dialogo = qobject_cast<QPrintDialog*>(tela);
                ASSERT_NE(dialogo, nullptr);
                dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialogo->printer()->setOutputFileName(arquivo);
            },
            ui::ModalResult::Ok);
        return arquivo;
    }

    // The text of each page of a PDF file, laid out as printed.
    static QStringList paginas(const QString& arquivo) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList textos = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!textos.isEmpty() && textos.last().trimmed().isEmpty())
            textos.removeLast();
        return textos;
    }
};
