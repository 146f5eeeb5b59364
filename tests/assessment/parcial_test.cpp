#include "AssessmentFixture.h"

#include "assessment/ResumoApuracao.h"
#include "assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "framework/DBCtrlGrid.h"
#include "framework/U_Erro.h"
#include "platform/db/DbError.h"
#include "platform/ui/Choices.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TamanhoTela.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace {

// A company of its own in São Paulo, January 2023 (principal 811001):
//   exit S1 on the 5th to Minas: ICMS 200,00 (outside the partial);
//   exit S2 on the 25th to a final consumer in Minas: ICMS 120,00, IPI 50,00, ST 30,00, DIFAL 80,00, FCP 20,00;
//   entry E1 on the 27th from São Paulo: ICMS 70,00, IPI 20,00, presumed credit 15,00;
//   entry E2 on the 8th: ICMS 10,00, presumed credit 5,00.
// Partial 811002 of the 21st to the 31st: ICMS 120 - 70 - 15 of presumed credit = 35,00 to pay, IPI 30,00, ST
// for MG 30,00, DIFAL 80,00 and FCP 20,00. Principal 811020 (same month, another book) has partial 811021 of the 5th and 6th.
constexpr const char* Fixture = R"SQL(
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, tipo_pessoa, uf, gerar_registro_c197)
VALUES (811, 'Parcial Teste', '55666777000199', 'J', 'SP', 0);
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf) VALUES
    (98101, 98101, 'Consumidor Mineiro', 'F', 'MG'), (98103, 98103, 'Fornecedor Paulista', 'J', 'SP');
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade) VALUES (98101, 98101);
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (98103, 98103);
INSERT INTO korva_mat.material (codigo_material, nome) VALUES (98101, 'Mercadoria');
INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd)
VALUES (98101, 'Venda', 19);
INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
VALUES (98101, 'Compras', 19);
INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao,
                                      efd_gia, dief)
VALUES (98101, 'Crédito presumido', 7.99, 'C', 0, 0, 1, 0), (98102, 'Outros débitos', 2.99, 'D', 0, 0, 1, 0);
INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente,
                                   id_entidade_dest, situacao, serie, numero_documento, data_emissao)
VALUES (981001, 811, 1, 98101, 0, 98101, 'A', '1', 1, '2023-01-05'),
       (981002, 811, 1, 98101, 0, 98101, 'A', '1', 2, '2023-01-25'),
       (981011, 811, 0, 98101, 1, 98103, 'A', '1', 11, '2023-01-27'),
       (981012, 811, 0, 98101, 1, 98103, 'A', '1', 12, '2023-01-08');
INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, cfop, total_item, valor_icms,
                                 valor_ipi_item, valor_icms_st, valor_icms_uf_dest, valor_fcp_uf_dest)
VALUES (981001, 981001, 1, '6102', 1000, 200, NULL, NULL, NULL, NULL),
       (981002, 981002, 1, '6108', 1000, 120, 50, 30, 80, 20),
       (981011, 981011, 1, '1102', 500, 70, 20, NULL, NULL, NULL),
       (981012, 981012, 1, '1102', 100, 10, NULL, NULL, NULL, NULL);
INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                                  nota_saida, serie, situacao, data_emissao, data_saida, id_nota_fiscal)
VALUES (981001, 811, 98101, 98101, 1, '1', 'A', '2023-01-05', '2023-01-05', 981001),
       (981002, 811, 98101, 98101, 2, '1', 'A', '2023-01-25', '2023-01-25', 981002);
INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
                                    sequencial_categoria_entrada, nota_entrada, situacao, data_emissao,
                                    data_entrada, id_nota_fiscal)
VALUES (981011, 811, 98103, 98101, 11, 'A', '2023-01-27', '2023-01-27', 981011),
       (981012, 811, 98103, 98101, 12, 'A', '2023-01-08', '2023-01-08', 981012);
INSERT INTO korva_mat.item_entrada (sequencial_nota_entrada, id_item_nota, codigo_material, valor_credito_presumido,
                                    id_historico_cred_presumido, cod_ajuste_presumido_apuracao)
VALUES (981011, 981011, 98101, 15, 98101, 'SP010001'), (981012, 981012, 98101, 5, 98101, 'SP010001');
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, ano, mes,
                                     crc_contador, atividade_preponderante, devolucao_saida_credito_e110)
VALUES (811001, 811, 'P', '2023-01-01', '2023-01-31', 2023, 1, 'CRC', 2, 0),
       (811002, 811, 'P', '2023-01-21', '2023-01-31', 2023, 1, 'CRC', 2, 0),
       (811020, 811, 'P', '2023-01-01', '2023-01-31', 2023, 1, 'CRC', 2, 0),
       (811021, 811, 'P', '2023-01-05', '2023-01-06', 2023, 1, 'CRC', 2, 0);
INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal)
VALUES (811002, 811001), (811021, 811020);
)SQL";

class PartialPeriods : public AssessmentTest {
protected:
    // The server's refusal of a statement; empty when it ran.
    QString recusa(const QString& text) {
        PGresult* r = PQexec(testDb.conn(), text.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const QString erro = ok ? QString() : QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
        return erro;
    }
    void SetUp() override {
        AssessmentTest::SetUp();
        // The company and its periods are the installation's; the person works on them once granted.
        sqlAdmin(QString::fromUtf8(Fixture));
        testDb.grantCompanies({811});
    }
};

// The list on company 811, the detail screen on January and its partial screen on the partial rows.
struct Lista811 : ListaDemo {
    Lista811() { lista.cmbEmpresa->setKeyValue(811); }
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& parcial() { return *F_ApuracaoIcmsIPIDetalheApuracaoParcial.get(); }
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& emParcial(TF_ApuracaoIcmsIPIDetalhe& d, double id) {
        return parcialDe(d, id);
    }
    // The partial screen on the partial of that id, its row in editing, as a change opens it.
    static TF_ApuracaoIcmsIPIDetalheApuracaoParcial& parcialDe(TF_ApuracaoIcmsIPIDetalhe& d, double id) {
        EXPECT_TRUE(vaiParaEm(*d.Q_ApuracaoParcial, id));
        TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = *F_ApuracaoIcmsIPIDetalheApuracaoParcial.get();
        p.MainTable = d.Q_ApuracaoParcial;
        d.Q_ApuracaoParcial->edit();
        p.FormShow(&p);
        return p;
    }
};

QString texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

TEST_F(PartialPeriods, SavingRefusesEachBadPeriodWithItsTextAndLinksAGoodOneOnce) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = l.parcial();
    db::Query& q = *d.Q_ApuracaoParcial;
    p.MainTable = &q;
    const QString fora = QStringLiteral("Não é permitido informar um período que não esteja dentro do período da "
                                        "Apuração Principal! Por favor, verifique!");
    const QString sobreposta =
        QStringLiteral("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");
    const struct {
        QDate inicio, fim;
        QString mensagem;
    } casos[] = {
        {QDate(2022, 12, 31), QDate(2023, 1, 10), fora},
        {QDate(2023, 1, 1), QDate(2023, 2, 1), fora},
        {QDate(2023, 1, 1), QDate(2023, 1, 31),
         QStringLiteral("Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por "
                        "favor, verifique!")},
        {QDate(2023, 1, 10), QDate(2023, 1, 5),
         QStringLiteral("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!")},
        {QDate(2023, 1, 10), QDate(2022, 12, 5), fora},
        // The 21st starts the partial 811002.
        {QDate(2023, 1, 15), QDate(2023, 1, 21), sobreposta},
        // The 5th and 6th are a partial of the other principal of the month.
        {QDate(2023, 1, 3), QDate(2023, 1, 5), sobreposta},
    };
    for (const auto& c : casos) {
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        q.insert();
        q.fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(c.inicio);
        q.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(c.fim);
        EXPECT_TRUE(terminaEmAbort([&] { p.Grava(); })) << c.inicio.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().kind, ui::MessageKind::Error);
        EXPECT_EQ(script.shown().first().text, c.mensagem) << c.inicio.toString(Qt::ISODate).toStdString();
        EXPECT_FALSE(database->inTransaction());
        q.cancel();
        q.cancelUpdates();
    }
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms WHERE codigo_empresa = 811")), 4);

    // From the principal's first day to the 4th: saved with the principal's parameters and linked once.
    q.insert();
    const double id = q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
    q.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 4));
    p.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', codigo_empresa, tipo, ano, mes, data_inicial, data_final, "
                                   "crc_contador, atividade_preponderante) FROM korva_fis.apuracao_icms "
                                   "WHERE id_apuracao_icms = %1")
                        .arg(id)),
              "811|P|2023|1|2023-01-01|2023-01-04|CRC|2");
    const QString link = QStringLiteral("SELECT concat_ws('|', count(*), min(id_relacionamento_apuracao), "
                                        "min(id_apuracao_icms_principal)) FROM korva_fis.relacionamento_apuracao_icms "
                                        "WHERE id_apuracao_icms_parcial = %1")
                             .arg(id);
    const QString primeiro = valor(link);
    EXPECT_TRUE(primeiro.startsWith(QStringLiteral("1|"))) << primeiro.toStdString();
    EXPECT_TRUE(primeiro.endsWith(QStringLiteral("|811001")));
    q.edit();
    q.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 3));
    p.Grava();
    EXPECT_EQ(valor(link), primeiro);
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(PartialPeriods, TheServerRefusesLinkingToAClosedPrincipalAndWhatTheRightsForbid) {
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
                       "data_final) VALUES (811030, 811, 'P', '2023-01-10', '2023-01-12')"));
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = '2023-02-10', usuario_fechamento = 'X' "
                       "WHERE id_apuracao_icms = 811020"));
    const QString liga = QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms "
                                        "(id_apuracao_icms_parcial, id_apuracao_icms_principal) VALUES (811030, %1)");
    const QString fechado = QStringLiteral("Operação não permitida! O período de apuração está fechado.");
    EXPECT_EQ(recusa(liga.arg(811020)), fechado);
    EXPECT_EQ(recusa(QStringLiteral("DELETE FROM korva_fis.relacionamento_apuracao_icms "
                                    "WHERE id_apuracao_icms_parcial = 811021")),
              fechado);
    sql(QStringLiteral("SELECT pkg_korva.set_direitos(1, 0, 0)"));
    EXPECT_EQ(recusa(liga.arg(811001)),
              "Operação não permitida! O usuário não tem direito de incluir apurações parciais.");
    sql(QStringLiteral("SELECT pkg_korva.set_direitos(0, 0, 1)"));
    EXPECT_EQ(recusa(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002")),
              "Operação não permitida! O usuário não tem direito de excluir apurações parciais.");
    sql(QStringLiteral("SELECT pkg_korva.set_direitos(0, 0, 0)"));
    EXPECT_EQ(recusa(liga.arg(811001)), QString());
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms "
                                      "WHERE id_apuracao_icms_parcial = 811030")),
              1);
}

// The partial screen's texts, as the server words its refusals too.
const QString Fora = QStringLiteral("Não é permitido informar um período que não esteja dentro do período da "
                                    "Apuração Principal! Por favor, verifique!");
const QString Igual =
    QStringLiteral("Não é permitido informar um período parcial que seja igual ao da Apuração "
                   "Principal! Por favor, verifique!");
const QString Sobreposta =
    QStringLiteral("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");

// Periods of company 811 not linked to anything yet: candidates for partials of January and February's
// principal.
constexpr const char* Candidatas = R"SQL(
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final) VALUES
    (811030, 811, 'P', '2022-12-31', '2023-01-10'), (811031, 811, 'P', '2023-01-01', '2023-02-01'),
    (811032, 811, 'P', '2023-01-01', '2023-01-31'), (811033, 811, 'P', '2023-01-15', '2023-01-21'),
    (811034, 811, 'P', '2023-01-03', '2023-01-05'), (811035, 811, 'P', '2023-01-01', '2023-01-04'),
    (811036, 811, 'P', '2023-01-07', '2023-01-20'), (811040, 811, 'P', '2023-02-01', '2023-02-28');
)SQL";

TEST_F(PartialPeriods, TheServerRefusesALinkWhoseDatesBreakARuleWithTheScreensText) {
    sql(QString::fromUtf8(Candidatas));
    const QString liga =
        QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms "
                       "(id_apuracao_icms_parcial, id_apuracao_icms_principal) VALUES (%1, %2)");
    const struct {
        QString sql;
        QString recusa; // empty: linked
    } casos[] = {
        {liga.arg(811030).arg(811001), Fora},
        {liga.arg(811031).arg(811001), Fora},
        {liga.arg(811032).arg(811001), Igual},
        // The 21st starts the partial 811002.
        {liga.arg(811033).arg(811001), Sobreposta},
        // The 5th is a partial of the other principal of the month.
        {liga.arg(811034).arg(811001), Sobreposta},
        // A link moved to a principal whose days do not hold the partial.
        {QStringLiteral(
             "UPDATE korva_fis.relacionamento_apuracao_icms SET id_apuracao_icms_principal = 811040 "
             "WHERE id_apuracao_icms_parcial = 811002"),
         Fora},
        // From the principal's first day to the 4th, and the days between the two partials of the month.
        {liga.arg(811035).arg(811001), QString()},
        {liga.arg(811036).arg(811020), QString()},
        // Moved to the other principal of the same days: the partial keeps its place.
        {QStringLiteral(
             "UPDATE korva_fis.relacionamento_apuracao_icms SET id_apuracao_icms_principal = 811020 "
             "WHERE id_apuracao_icms_parcial = 811002"),
         QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusa(c.sql), c.recusa) << c.sql.toStdString();
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT string_agg(concat(id_apuracao_icms_parcial, '>', "
                  "id_apuracao_icms_principal), ' ' ORDER BY id_apuracao_icms_parcial) "
                  "FROM korva_fis.relacionamento_apuracao_icms r JOIN korva_fis.apuracao_icms a "
                  "ON a.id_apuracao_icms = r.id_apuracao_icms_parcial WHERE a.codigo_empresa = 811")),
              "811002>811020 811021>811020 811035>811001 811036>811020");
}

TEST_F(PartialPeriods, TheServerRefusesNewDatesOfALinkedPeriodThatBreakARule) {
    sql(QString::fromUtf8(Candidatas));
    // A partial of February's principal on the 20th and 21st; the demo company has one from the 15th.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
        "data_final) VALUES (811041, 811, 'P', '2023-02-20', '2023-02-21');"
        "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
        "id_apuracao_icms_principal) VALUES (811041, 811040)"));
    const QString muda = QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = %2");
    const QString periodos = QStringLiteral(
        "SELECT string_agg(concat_ws('|', id_apuracao_icms, codigo_empresa, data_inicial, data_final), ' ' "
        "ORDER BY id_apuracao_icms) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms BETWEEN 811001 AND "
        "811041");
    const QString antes = valor(periodos);
    const struct {
        QString sql;
        QString recusa;
    } recusadas[] = {
        // The principal ends before its partial of the 21st to the 31st does.
        {muda.arg("data_final = '2023-01-25'").arg(811001), Fora},
        {muda.arg("data_inicial = '2023-01-22'").arg(811001), Fora},
        {muda.arg("data_final = '2023-02-01'").arg(811021), Fora},
        {muda.arg("data_inicial = '2023-01-01'").arg(811002), Igual},
        // The principal shrinks to its partial's days.
        {muda.arg("data_inicial = '2023-01-21'").arg(811001), Igual},
        // Back to the 6th, the last day of the other principal's partial.
        {muda.arg("data_inicial = '2023-01-06'").arg(811002), Sobreposta},
        // Moved to the demo company, whose partial of February takes the 15th to the 28th.
        {muda.arg("codigo_empresa = 1").arg(811041), Sobreposta},
    };
    for (const auto& c : recusadas)
        EXPECT_EQ(recusa(c.sql), c.recusa) << c.sql.toStdString();
    EXPECT_EQ(valor(periodos), antes);

    // Changes that keep every rule, and any dates for a period that is not linked.
    for (const QString& sql :
         {muda.arg("data_inicial = '2023-01-07', data_final = '2023-01-30'").arg(811002),
          muda.arg("data_final = '2023-02-28'").arg(811001),
          muda.arg("data_inicial = '2023-01-01', data_final = '2023-01-31'").arg(811035)})
        EXPECT_EQ(recusa(sql), QString()) << sql.toStdString();
}

// Two connections of the person's, each in its own transaction, closed with the test.
struct Sessao {
    std::unique_ptr<PGconn, void (*)(PGconn*)> conn;
    explicit Sessao(const TestDatabase& db) : conn(db.newConnection(), PQfinish) {}
    PGconn* get() const { return conn.get(); }
};

TEST_F(PartialPeriods, OfTwoSessionsLinkingOverlappingPartialsAtOnceTheSecondWaitsAndIsRefused) {
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
        "data_final) VALUES (811005, 811, 'P', '2023-01-10', '2023-01-12'), "
        "(811006, 811, 'P', '2023-01-12', '2023-01-15')"));
    const Sessao a(testDb), b(testDb);
    pgExec(a.get(), "BEGIN");
    pgExec(a.get(), "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                    "id_apuracao_icms_principal) VALUES (811005, 811001)");
    pgExec(b.get(), "BEGIN");
    ASSERT_EQ(PQsendQuery(b.get(),
                          "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                          "id_apuracao_icms_principal) VALUES (811006, 811001)"),
              1);
    // The second link waits for the first session's transaction; without the lock it would be done at once.
    const QString esperaB =
        QStringLiteral("SELECT wait_event_type = 'Lock' FROM pg_stat_activity WHERE pid = %1")
            .arg(PQbackendPID(b.get()));
    bool esperou = false;
    for (int i = 0; i < 1000 && !esperou; ++i) {
        PQconsumeInput(b.get());
        if (!PQisBusy(b.get()))
            break;
        esperou = valor(esperaB) == QLatin1String("t");
        if (!esperou)
            QThread::msleep(10);
    }
    EXPECT_TRUE(esperou) << "the second link did not wait for the first";
    pgExec(a.get(), "COMMIT");
    QString erro;
    while (PGresult* r = PQgetResult(b.get())) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR)
            erro = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    pgExec(b.get(), "ROLLBACK");
    EXPECT_EQ(erro, Sobreposta);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(CAST(id_apuracao_icms_parcial AS text), ' ') "
                                   "FROM korva_fis.relacionamento_apuracao_icms "
                                   "WHERE id_apuracao_icms_parcial IN (811005, 811006)")),
              "811005");
}

// What the error screen shows for the failure of a save; empty when it saved.
QString mostradaPeloErro(const std::function<void()>& grava) {
    QString mostrada;
    ui::TestScript script;
    TF_Erro erro;
    script.answer([&](QWidget*) { mostrada = erro.Memo1->toPlainText(); }, ui::ModalResult::Ok);
    try {
        grava();
    } catch (const std::exception& e) {
        erro.Translate(nullptr, e);
    }
    return mostrada;
}

TEST_F(PartialPeriods, TheServersRefusalOfAPrincipalsNewDatesReachesTheUserAsItsTextAndNothingIsSaved) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    l.q().edit();
    l.q().fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 25));
    EXPECT_EQ(mostradaPeloErro([&] { d.Grava(); }), Fora);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT data_final FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811001")),
              "2023-01-31");
    l.q().cancel();
}

TEST_F(PartialPeriods, APartialCheckedAgainstAStalePrincipalIsRefusedByTheServerAndLeavesNoRow) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811020);
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = l.parcial();
    db::Query& q = *d.Q_ApuracaoParcial;
    p.MainTable = &q;
    // Another session ends the principal on the 10th while this screen still shows the whole month.
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET data_final = '2023-01-10' WHERE id_apuracao_icms = 811020"));
    const QString periodos = QStringLiteral(
        "SELECT concat_ws('|', (SELECT count(*) FROM korva_fis.apuracao_icms WHERE codigo_empresa = 811), "
        "(SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms))");
    const QString antes = valor(periodos);
    q.insert();
    q.fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2023, 1, 15));
    q.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 18));
    EXPECT_EQ(mostradaPeloErro([&] { p.Grava(); }), Fora);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(valor(periodos), antes) << "the partial row went without its link";
    q.cancel();
    q.cancelUpdates();
}

// A partial closed by another session while this screen holds its row: saving the stale row is refused and
// leaves it closed, as the principal's own save does.
TEST_F(PartialPeriods, AStaleSaveOfAPartialClosedMeanwhileIsRefusedAndLeavesItClosed) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    l.emParcial(d, 811002);
    db::Query& q = *d.Q_ApuracaoParcial;
    ASSERT_EQ(q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asInteger(), 811002);
    ASSERT_TRUE(q.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull());
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-05 10:00:00', "
                       "usuario_fechamento = 'OUTRO' WHERE id_apuracao_icms = 811002"));
    if (q.state() == db::DatasetState::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("NOME_CONTADOR")).setAsString(QStringLiteral("Outro Contador"));
    q.post();
    EXPECT_THROW(q.applyUpdates(), db::DbError);
    q.cancelUpdates();
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', data_fechamento, usuario_fechamento, "
                                   "nome_contador IS DISTINCT FROM 'Outro Contador') FROM korva_fis.apuracao_icms "
                                   "WHERE id_apuracao_icms = 811002")),
              QStringLiteral("2023-02-05 10:00:00|OUTRO|t"));
}

// The server links a partial period only to a principal of its own company.
TEST_F(PartialPeriods, TheServerRefusesLinkingAPartialOfAnotherCompany) {
    sql(QStringLiteral("DELETE FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_parcial = 811002"));
    PGresult* r = PQexec(testDb.conn(), "INSERT INTO korva_fis.relacionamento_apuracao_icms "
                                        "(id_apuracao_icms_parcial, id_apuracao_icms_principal) VALUES (811002, 1)");
    EXPECT_EQ(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)),
              QStringLiteral("Operação não permitida! A apuração parcial pertence a outra empresa."));
    PQclear(r);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms "
                                   "WHERE id_apuracao_icms_parcial = 811002")),
              QStringLiteral("0"));
}

TEST_F(PartialPeriods, DeletingAPartialWithTwoTitlesLeavesNoRowOfIt) {
    sql(QStringLiteral(R"SQL(
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, origem,
                                          id_apuracao_icms_item_parcial)
VALUES (981100, 811002, 98102, 10, 'M', NULL), (981101, 811002, 98102, 4, 'I', NULL),
       (981102, 811001, 98102, 10, 'M', 981100), (981103, 811001, 98102, 7, 'M', NULL);
INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) VALUES (981100, 811002, 'MG');
INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor)
VALUES (981100, 811002, 98102, 3);
INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem)
VALUES (981100, 811002, 'MG', 'D'), (981101, 811002, 'MG', 'F');
INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) VALUES (981101, 98102, 2);
INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (811002, 811);
INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES (811002, 1, 1);
INSERT INTO korva_fin.titulo_pagar (sequencial_titulo_pagar, id_apuracao_icms, numero_titulo, valor)
VALUES (981100, 811002, 'A', 50), (981101, 811002, 'B', 30);
INSERT INTO korva_fin.custo_titulo_pagar (sequencial_titulo_pagar, valor) VALUES (981100, 50), (981101, 30);
)SQL"));
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    ASSERT_TRUE(ListaDemo::vaiParaEm(*d.Q_ApuracaoParcial, 811002));
    ui::TestScript script;
    script.answer(ui::ModalResult::Yes);
    d.B_ExcluiApuracaoParcialClick();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(valor(QStringLiteral(R"SQL(SELECT concat_ws('|',
        (SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002),
        (SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 811002),
        (SELECT string_agg(CAST(id_apuracao_icms_item AS text), ',') FROM korva_fis.apuracao_icms_item
          WHERE id_apuracao_icms = 811001),
        (SELECT count(*) FROM korva_fis.apuracao_icms_st_item WHERE id_apuracao_icms = 811002),
        (SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 811002),
        (SELECT count(*) FROM korva_fis.apuracao_difal_item WHERE id_apuracao_difal IN (981100, 981101)),
        (SELECT count(*) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 811002),
        (SELECT count(*) FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = 811002),
        (SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 811002),
        (SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_parcial = 811002),
        (SELECT count(*) FROM korva_fin.titulo_pagar WHERE id_apuracao_icms = 811002),
        (SELECT count(*) FROM korva_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar IN (981100, 981101))))SQL")),
              "0|0|981103|0|0|0|0|0|0|0|0|0");
    EXPECT_TRUE(d.Q_ApuracaoParcial->isEmpty() || !ListaDemo::vaiParaEm(*d.Q_ApuracaoParcial, 811002));
}

// The partial's own-tax summary on its own, for a partial (id, principal, start).
QString saldosAnteriores(double id, double principal, const QDate& inicio) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(resumo_apuracao_parcial::QryResumo));
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(inicio.addDays(3));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(811);
    q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(id);
    q.paramByName(QStringLiteral("ID_APURACAO_PRINCIPAL")).setAsFloat(principal);
    q.open();
    return q.fieldByName(QStringLiteral("SALDO_CREDOR_ICMS")).asString() + QLatin1Char('|') +
           q.fieldByName(QStringLiteral("SALDO_CREDOR_IPI")).asString();
}

TEST_F(PartialPeriods, ThePreviousBalanceComesFromThePeriodThatEndsLastInTheWindowNeverTheOwnPrincipal) {
    // December with its partial of the 16th to the 31st; January's principal carries a large IPI credit of
    // its own month end; partial 811004 of the 1st to the 10th; February's principal.
    sql(QStringLiteral(R"SQL(
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final,
                                     saldo_credor_transportar)
VALUES (811000, 811, 'P', '2022-12-01', '2022-12-31', 100), (811003, 811, 'P', '2022-12-16', '2022-12-31', 40),
       (811004, 811, 'P', '2023-01-01', '2023-01-10', 25), (811040, 811, 'P', '2023-02-01', '2023-02-28', 60);
DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811021;
DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811020;
INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal)
VALUES (811003, 811000), (811004, 811001);
UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 999 WHERE id_apuracao_icms = 811001;
INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final,
                                    saldo_credor_transportar)
VALUES (811000, 811, '2022-12-01', '2022-12-31', 70), (811003, 811, '2022-12-16', '2022-12-31', 30),
       (811001, 811, '2023-01-01', '2023-01-31', 999), (811004, 811, '2023-01-01', '2023-01-10', 15);
)SQL"));
    const struct {
        double id, principal;
        QDate inicio;
        const char* esperado;
    } casos[] = {
        // On the 1st: December's principal wins over its partial ending the same day.
        {811004, 811001, QDate(2023, 1, 1), "100|70"},
        // Mid-month: the partial before it, not the principal of the same month.
        {811002, 811001, QDate(2023, 1, 11), "25|15"},
        // Nothing but the own principal in the window.
        {811050, 811040, QDate(2023, 2, 15), "0|0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(saldosAnteriores(c.id, c.principal, c.inicio), QLatin1String(c.esperado))
            << c.inicio.toString(Qt::ISODate).toStdString();
}

// Every payment field missing on a row with tax to pay is named, row by row in the summary's order and in the
// order obligation, revenue code, due date; the summary goes back to its first row.
TEST_F(PartialPeriods, PaymentChecksNameEveryMissingFieldOfEveryStateRowWithTaxToPay) {
    const QString linhas = QStringLiteral(
        "SELECT * FROM (VALUES %1) AS T (UF, IMPOSTO_RECOLHER_ICMS, ID_TABELA_OBRIGACAO_ICMS, CODIGO_RECEITA_EFD, "
        "DATA_VENCIMENTO_RECOLHER) ORDER BY UF");
    const QString completa = QStringLiteral("('%1', CAST(%2 AS numeric), CAST(%3 AS numeric), '%4', "
                                            "CAST(%5 AS date))");
    const auto linha = [&](const char* uf, const char* valor, const char* obrigacao, const char* receita,
                           const char* vencimento) {
        return completa.arg(QLatin1String(uf), QLatin1String(valor), QLatin1String(obrigacao),
                            QLatin1String(receita), QLatin1String(vencimento));
    };
    const QString ok = linha("AA", "10", "1", "046-2", "'2023-02-09'");
    const QString obrigacao = QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS ST (%1).");
    const QString receita = QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o ICMS ST (%1).");
    const QString vencimento = QStringLiteral(
        "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS ST (%1).");
    const struct {
        QString linhas;
        QStringList faltam;
    } casos[] = {
        {ok + QLatin1Char(',') + linha("MG", "10", "NULL", "046-2", "'2023-02-09'"), {obrigacao.arg("MG")}},
        {ok + QLatin1Char(',') + linha("MG", "10", "0", "046-2", "'2023-02-09'"), {obrigacao.arg("MG")}},
        {ok + QLatin1Char(',') + linha("MG", "10", "1", "  ", "'2023-02-09'"), {receita.arg("MG")}},
        {ok + QLatin1Char(',') + linha("MG", "10", "1", "046-2", "NULL"), {vencimento.arg("MG")}},
        {linha("MG", "10", "NULL", "", "NULL") + QLatin1Char(',') + linha("BA", "5", "1", "", "NULL"),
         {receita.arg("BA"), vencimento.arg("BA"), obrigacao.arg("MG"), receita.arg("MG"), vencimento.arg("MG")}},
        // Nothing or a negative amount to pay needs no payment data.
        {linha("MG", "0", "NULL", "", "NULL") + QLatin1Char(',') + linha("SP", "-3", "NULL", "", "NULL"), {}},
    };
    for (const auto& c : casos) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(linhas.arg(c.linhas));
        q.open();
        q.last();
        EXPECT_EQ(resumo_apuracao::pagamentosFaltando(q, resumo_apuracao::RecusaPagamentoST), c.faltam)
            << c.linhas.toStdString();
        EXPECT_EQ(q.currentIndex(), 0);
    }
    try {
        resumo_apuracao::recusaPagamentosFaltando({obrigacao.arg("MG"), receita.arg("BA")});
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception& e) {
        EXPECT_EQ(texto(e), obrigacao.arg("MG") + QStringLiteral("\r\n") + receita.arg("BA"));
    }
    EXPECT_NO_THROW(resumo_apuracao::recusaPagamentosFaltando({}));
}

// What a partial run leaves in the database, stamps left out so that two runs compare.
constexpr const char* Resultado = R"SQL(
SELECT concat_ws(' / ',
  (SELECT concat_ws('|', valor_saida, valor_entrada, total_debito, total_credito, imposto_recolher, ano, mes)
     FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002),
  (SELECT concat_ws('|', valor_saida, valor_entrada, total_debito, total_credito, saldo_devedor,
                    imposto_recolher, ano, mes, data_apuracao IS NOT NULL)
     FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 811002),
  (SELECT string_agg(concat_ws('|', uf, valor_saida, total_debito, imposto_recolher, codigo_receita_efd), '; '
                     ORDER BY uf)
     FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 811002),
  (SELECT string_agg(concat_ws('|', uf, origem, valor_saida_difal, valor_saida_fcp, imposto_recolher,
                               codigo_receita_efd), '; ' ORDER BY uf, origem)
     FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 811002))
)SQL";

// Payment data on the partial row and on every ST and DIFAL row of the partial screen.
void informaPagamentosParcial(TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p) {
    const auto informa = [](db::Query* q) {
        defineCampo(q, "ID_TABELA_OBRIGACAO_ICMS", 1);
        defineCampo(q, "CODIGO_RECEITA_EFD", QStringLiteral("046-2"));
        defineCampo(q, "DATA_VENCIMENTO_RECOLHER", QDate(2023, 2, 9));
    };
    informa(p.MainTable);
    for (db::Query* q : {p.Q_ResumoIcmsST, p.Q_ResumoDIFAL})
        for (q->first(); !q->eof(); q->next()) {
            informa(q);
            q->post();
        }
}

TEST_F(PartialPeriods, TheRunRefusesUntilItsPaymentDataAreFilledThenWritesItsSummaryAndIpiRowTheSameEachTime) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = l.emParcial(d, 811002);
    // The principal was never assessed: its own run goes inside the partial's.
    const QString estado = QStringLiteral(
        "SELECT concat_ws('|', (SELECT data_apuracao FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811001), "
        "(SELECT data_apuracao FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002), "
        "(SELECT imposto_recolher FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002), "
        "(SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi IN (811001, 811002)), "
        "(SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms IN (811001, 811002) "
        "AND automatico = 1))");
    const QString antes = valor(estado);
    ui::TestScript script;
    try {
        p.btnApurarClick();
        ADD_FAILURE() << "ran without the payment data";
    } catch (const std::exception& e) {
        // Every missing field of the partial in the one refusal: its own ICMS, the ST row and the DIFAL and
        // FCP rows of Minas Gerais.
        QStringList esperadas;
        for (const char* imposto : {"ICMS Próprio.", "ICMS ST (MG).", "DIFAL (MG).", "DIFAL (MG)."})
            for (const char* campo : {"o Código Obrigação", "o Código Receita",
                                      "a Data do Vencimento do recolhimento"})
                esperadas << QStringLiteral("Operação não permitida! Por favor informe %1 para o %2")
                                 .arg(QString::fromUtf8(campo), QString::fromUtf8(imposto));
        EXPECT_EQ(texto(e).split(QStringLiteral("\r\n")), esperadas);
    }
    EXPECT_FALSE(database->inTransaction());
    // The refused run changed nothing: no stamp ("Última apuração" of the principal as it was), no IPI row,
    // no automatic entry, no summary copy, for the partial and for the principal whose run went inside it.
    EXPECT_EQ(valor(estado), antes);
    EXPECT_EQ(antes, QStringLiteral("0|0"));
    EXPECT_TRUE(p.edtDataApuracao->text().isEmpty());
    EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("DATA_APURACAO")).isNull());
    EXPECT_TRUE(d.Q_ApuracaoParcial->fieldByName(QStringLiteral("DATA_APURACAO")).isNull());
    // The state rows that need payment data are there to receive it.
    EXPECT_EQ(p.Q_ResumoIcmsST->recordCount(), 1);
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 811002")),
              1);

    informaPagamentosParcial(p);
    p.btnApurarClick();
    EXPECT_FALSE(database->inTransaction());
    const QString primeira = valor(QString::fromUtf8(Resultado));
    EXPECT_EQ(primeira, "120.00|70.00|120.00|85.00|35.00|2023|1 / 50.00|20.00|50.00|20.00|30.00|30.00|2023|1|t / "
                        "MG|30.00|30.00|30.00|046-2 / MG|D|80.00|0.00|80.00|046-2; MG|F|0.00|20.00|20.00|046-2");
    EXPECT_EQ(d.Q_ApuracaoParcial->state(), db::DatasetState::Edit);
    p.btnApurarClick();
    EXPECT_EQ(valor(QString::fromUtf8(Resultado)), primeira);
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 811002")),
              1);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    d.Q_ApuracaoParcial->cancel();
}

TEST_F(PartialPeriods, AClosedPartialOnlyShowsTheBoxAndOneNotInEditingSkipsItsWrites) {
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = l.emParcial(d, 811002);
    const QString estado = QStringLiteral(
        "SELECT concat_ws('|', data_apuracao, (SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = "
        "811002), (SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 811002)) "
        "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 811002");
    const QString antes = valor(estado);
    {
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        d.Q_ApuracaoParcial->fieldByName(QStringLiteral("DATA_FECHAMENTO")).setAsDateTime(QDateTime::currentDateTime());
        EXPECT_TRUE(terminaEmAbort([&] { p.btnApurarClick(); }));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().text,
                  "Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, verifique! ");
        EXPECT_EQ(valor(estado), antes);
        d.Q_ApuracaoParcial->fieldByName(QStringLiteral("DATA_FECHAMENTO")).clear();
    }
    // Not in editing: no save, no procedure, no copy; the checks still run.
    d.Q_ApuracaoParcial->cancel();
    ui::TestScript script;
    try {
        p.btnApurarClick();
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception& e) {
        EXPECT_EQ(texto(e).split(QStringLiteral("\r\n")).value(0),
                  "Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.");
    }
    EXPECT_EQ(valor(estado), antes);
    EXPECT_EQ(d.Q_ApuracaoParcial->state(), db::DatasetState::Browse);
}

TEST_F(PartialPeriods, AfterThePrincipalRunsAgainEachDaysPresumedCreditCountsOnce) {
    // The principal assessed before its partial existed: its presumed credit covers the 8th and the 27th.
    sql(QStringLiteral("DELETE FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_parcial = 811002"));
    const QString credito = QStringLiteral(
        "SELECT COALESCE(sum(i.valor), 0) FROM korva_fis.apuracao_icms_item i "
        "WHERE i.id_apuracao_icms IN (811001, 811002) AND i.automatico = 1 AND i.tipo_ajuste = 'CP'");
    Lista811 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(811001);
    ui::TestScript script;
    l.apura(d);
    EXPECT_EQ(valor(credito), "20.00");
    // The partial of the 21st to the 31st is linked and assessed: the 27th counts twice until the principal
    // runs again.
    sql(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                       "id_apuracao_icms_principal) VALUES (811002, 811001)"));
    d.CarregaTela();
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = l.emParcial(d, 811002);
    informaPagamentosParcial(p);
    try {
        p.btnApurarClick();
    } catch (const std::exception&) {
        // The ST and DIFAL rows appear with this run; their payment data come next.
    }
    informaPagamentosParcial(p);
    p.btnApurarClick();
    EXPECT_EQ(valor(credito), "35.00");
    l.apura(d);
    EXPECT_EQ(valor(credito), "20.00");
    EXPECT_EQ(d.QryResumo->fieldByName(QStringLiteral("OUTROS_CREDITO_ICMS")).asFloat(), 20.0);
    d.Q_ApuracaoParcial->cancel();
}

} // namespace

namespace {

TEST_F(PartialPeriods, TheDemoPartialOfFebruaryRunsOnceItsPaymentDataAreThereAndFebruaryCountsItsEntryOnce) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(2);
    ASSERT_EQ(d.Q_ApuracaoParcial->recordCount(), 1);
    const double id = d.Q_ApuracaoParcial->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
    EXPECT_EQ(d.Q_ApuracaoParcial->fieldByName(QStringLiteral("DATA_INICIAL")).asDate(), QDate(2023, 2, 15));
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = Lista811::parcialDe(d, id);
    ui::TestScript script;
    for (int i = 0; i < 6; ++i)
        script.answer(ui::ModalResult::Ok);
    try {
        p.btnApurarClick();
        ADD_FAILURE() << "ran without the payment data";
    } catch (const std::exception& e) {
        EXPECT_EQ(texto(e).split(QStringLiteral("\r\n")).value(0),
                  "Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.");
    }
    informaPagamentosParcial(p);
    p.btnApurarClick();
    const QString linha = QStringLiteral("SELECT concat_ws('|', a.imposto_recolher > 0, "
                                         "(SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1), "
                                         "(SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = "
                                         "%1) > 0) FROM korva_fis.apuracao_icms a WHERE a.id_apuracao_icms = %1")
                              .arg(id);
    EXPECT_EQ(valor(linha), "t|1|t");
    // The tab's footer sums the partial's tax to pay.
    d.CarregaTela();
    ui::GridColumn* imposto = d.cxGridApuracaoParcial->columnByFieldName(QStringLiteral("IMPOSTO_RECOLHER"));
    EXPECT_EQ(d.cxGridApuracaoParcial->footerSum(imposto),
              valor(QStringLiteral("SELECT imposto_recolher FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                        .arg(id))
                  .toDouble());
    // February assessed: its other debits are its own and the partial's, each entry once.
    l.apura(d);
    EXPECT_EQ(d.QryResumo->fieldByName(QStringLiteral("OUTROS_DEBITOS_ICMS")).asFloat(),
              valor(QStringLiteral("SELECT sum(i.valor) FROM korva_fis.apuracao_icms_item i JOIN "
                                   "korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms "
                                   "WHERE i.id_apuracao_icms IN (2, %1) AND i.id_apuracao_icms_item_parcial IS NULL "
                                   "AND h.tipo = 'D' AND h.estorno = 0 AND COALESCE(h.extra_apuracao, 0) = 0 "
                                   "AND COALESCE(i.origem, 'M') <> 'F'")
                        .arg(id))
                  .toDouble());
    EXPECT_FALSE(database->inTransaction());
    d.Q_ApuracaoParcial->cancel();
}

} // namespace

namespace {

// The ST grid of the partial screen (the DIFAL's is the same grid): each of its panels in view, so that the
// row its controls edit is one the user sees; every amount of every panel as money; the state beside its
// amounts when the page scrolls sideways; and a turn of the wheel over the obligation box changes no row.
TEST_F(PartialPeriods, TheStateGridShowsItsRowsWithTheirStateAndChangesOnlyByAnEdit) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(2);
    const double id = d.Q_ApuracaoParcial->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial& p = Lista811::parcialDe(d, id);
    ui::TestScript script;
    EXPECT_THROW(p.btnApurarClick(), std::exception) << "the state rows come with the refusal";
    informaPagamentosParcial(p);
    p.btnApurarClick();
    p.show();
    p.cxPageControl1->setCurrentWidget(p.tbsICMSST);
    tamanho_tela::assenta();
    DBCtrlGrid* g = p.dcgICMSST;
    db::Query& st = *p.Q_ResumoIcmsST;
    ASSERT_EQ(st.recordCount(), 2);
    EXPECT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(p.frameGeometry()));
    EXPECT_GE(g->panelsInView(), 2);
    EXPECT_GE(g->height(), g->panelsInView() * g->panelHeight());
    EXPECT_EQ(g->rowOfPanel(1), 1);

    // The other row's panel: its amounts as money, its links by their text.
    st.first();
    const QRegularExpression montante(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    EXPECT_EQ(g->textAt(1, 0), st.valueAt(1, st.fieldByName(QStringLiteral("UF")).index()).toString());
    for (const int coluna : {1, 2, 4, 6}) {
        SCOPED_TRACE(coluna);
        EXPECT_TRUE(montante.match(g->textAt(1, coluna)).hasMatch()) << g->textAt(1, coluna).toStdString();
    }
    EXPECT_EQ(g->textAt(1, 3), QStringLiteral("Detalhes"));
    // Its obligation (column 23, after the state, 20 amounts and links, revenue code and due date) by the
    // list's text, as the box shows the current row's: both rows have the same.
    EXPECT_FALSE(p.rcbCodigoObrigacaoSt->currentText().isEmpty());
    EXPECT_EQ(g->textAt(1, 23), p.rcbCodigoObrigacaoSt->currentText());

    // Scrolled to the far right, the state and its title stay at the page's left edge.
    QScrollArea* area = nullptr;
    for (QWidget* w = g->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->horizontalScrollBar()->maximum(), 0);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    tamanho_tela::assenta();
    auto* uf = g->findChild<QLineEdit*>(QStringLiteral("edtUF"));
    ASSERT_NE(uf, nullptr);
    EXPECT_TRUE(uf->isVisible());
    EXPECT_LT(uf->mapTo(area->viewport(), QPoint(0, 0)).x(), 10);
    EXPECT_GE(uf->mapTo(area->viewport(), QPoint(0, 0)).x(), 0);
    QLabel* titulo = nullptr;
    for (QLabel* r : area->widget()->findChildren<QLabel*>())
        if (r->text() == QLatin1String("UF"))
            titulo = r;
    ASSERT_NE(titulo, nullptr);
    EXPECT_LT(titulo->mapTo(area->viewport(), QPoint(0, 0)).x(), 10);

    // The wheel over the obligation box of the current row: no row's obligation changes.
    const int obrigacao = st.fieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")).index();
    const auto obrigacoes = [&] { return QVariantList{st.valueAt(0, obrigacao), st.valueAt(1, obrigacao)}; };
    st.first();
    area->ensureWidgetVisible(p.rcbCodigoObrigacaoSt);
    tamanho_tela::assenta();
    const QVariantList antes = obrigacoes();
    for (const int passo : {-120, 120, -120}) {
        const QPointF centro = QRectF(p.rcbCodigoObrigacaoSt->rect()).center();
        QWheelEvent roda(centro, p.rcbCodigoObrigacaoSt->mapToGlobal(centro), QPoint(), QPoint(0, passo),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.rcbCodigoObrigacaoSt, &roda);
        EXPECT_EQ(obrigacoes(), antes) << passo;
    }
    p.hide();
    d.Q_ApuracaoParcial->cancel();
}

} // namespace
