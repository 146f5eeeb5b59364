#pragma once

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TextosMostrados.h"

#include <QApplication>
#include <QDate>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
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
    // What only the installation may do (change the ERP's functions and triggers).
    void sqlAdmin(const QString& text) { pgExec(testDb.admin(), text.toUtf8().constData()); }
    QString valor(const QString& text) { return pgScalar(testDb.conn(), text.toUtf8().constData()); }
    int contagem(const QString& text) { return valor(text).toInt(); }
};

// Runs a handler as a button does; true when it ended with the silent abort.
inline bool terminaEmAbort(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ui::Abort&) {
        return true;
    }
    return false;
}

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
    // The detail screen on the period of that id of the list's company.
    TF_ApuracaoIcmsIPIDetalhe& em(double id) {
        EXPECT_TRUE(vaiPara(id));
        TF_ApuracaoIcmsIPIDetalhe& d = detalhe();
        d.MainTable = &q();
        d.dtpDataInicial->setDate(q().fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
        d.dtpDataFinal->setDate(q().fieldByName(QStringLiteral("DATA_FINAL")).asDate());
        d.CarregaTela();
        return d;
    }
    // Runs the assessment of the row in editing.
    void apura(TF_ApuracaoIcmsIPIDetalhe& d) {
        if (q().state() == db::DatasetState::Browse)
            q().edit();
        d.btnApurarClick();
    }
};

inline void defineCampo(db::Query* q, const char* campo, const QVariant& v) {
    if (q->state() == db::DatasetState::Browse)
        q->edit();
    q->fieldByName(QLatin1String(campo)).setValue(v);
}

// The due date the tests give the demo's January, in its year 2023.
inline const QDate vencimentoDemo{2023, 2, 9};

// Payment data of the own ICMS and of every state row, so that the closing has nothing to refuse.
inline void informaPagamentos(TF_ApuracaoIcmsIPIDetalhe& d, const QDate& vencimento = vencimentoDemo) {
    const auto informa = [&vencimento](db::Query* q) {
        defineCampo(q, "ID_TABELA_OBRIGACAO_ICMS", 1);
        defineCampo(q, "CODIGO_RECEITA_EFD", QStringLiteral("046-2"));
        defineCampo(q, "DATA_VENCIMENTO_RECOLHER", vencimento);
    };
    informa(d.MainTable);
    for (db::Query* q : {d.Q_ResumoIcmsST, d.Q_ResumoDIFAL, d.Q_ResumoFCP}) {
        if (q->recordCount() == 0)
            informa(q);
        for (q->first(); !q->eof(); q->next()) {
            informa(q);
            q->post();
        }
    }
}

// Assesses and closes the periods of the list's company in the order given (a period closes only after the
// ones before it), with their payment data; the failures of the closing's boxes, empty when all went well.
inline QStringList fechaPeriodos(ListaDemo& l, std::initializer_list<int> periodos,
                                 const QDate& vencimento = vencimentoDemo) {
    for (const int periodo : periodos) {
        TF_ApuracaoIcmsIPIDetalhe& p = l.em(periodo);
        ui::TestScript fechamento;
        l.apura(p);
        informaPagamentos(p, vencimento);
        p.btnReabrirClick();
        if (!fechamento.failures().isEmpty())
            return fechamento.failures();
    }
    return {};
}
