#pragma once

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// A fresh ERP database with the demo company, adopted as the module's "Data_Base".
class AssessmentTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    std::unique_ptr<db::Database> database;

    void SetUp() override {
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(testDb.conn());
    }
    void TearDown() override { database->dropHandle(); }

    void sql(const QString& text) { pgExec(testDb.conn(), text.toUtf8().constData()); }
    QString valor(const QString& text) { return pgScalar(testDb.conn(), text.toUtf8().constData()); }
    int contagem(const QString& text) { return valor(text).toInt(); }
};

// The period list of the demo, shown once so that its queries are open, then hidden.
struct ListaDemo {
    TF_ApuracaoIcmsIPI lista;
    ListaDemo() {
        lista.show();
        lista.hide();
    }
    db::Query& q() { return *lista.MainTable; }
    TF_ApuracaoIcmsIPIDetalhe& detalhe() { return *F_ApuracaoIcmsIPIDetalhe.get(); }
    // Makes the row of that period the current one.
    bool vaiPara(double id) { return vaiParaEm(q(), id); }
    static bool vaiParaEm(db::Query& q, double id) {
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat() == id)
                return true;
        return false;
    }
};
