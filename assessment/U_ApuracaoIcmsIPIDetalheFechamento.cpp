// The detail screen's assessment run, its closing and reopening, and the screen's own New.
#include "assessment/ResumoApuracao.h"
#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QVariant>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The arguments are passed by name, so their order here need not follow the procedure's. The casts
// fix the SQL types, because the screen binds ids as floating-point numbers and periods as dates.
// A name changed here must change in the code that binds it, since parametrosFundo supplies five
// of the six and the caller the last.
constexpr auto Q_GerarApuracaoIcmsFeef = R"SQL(SELECT PKG_APURACAO_ICMS.APURAR_FEEF(
    codigo_empresa => CAST(:codigo_empresa AS numeric),
    p_data_inicio => CAST(:p_data_inicio AS timestamp),
    p_data_fim => CAST(:p_data_fim AS timestamp),
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric),
    p_id_apuracao_parcial => CAST(:p_id_apuracao_parcial AS numeric),
    p_consolidar_empresa_cnpj => CAST(:p_consolidar_empresa_cnpj AS numeric)))SQL";

constexpr auto Q_GerarApuracaoFundersul = R"SQL(SELECT PKG_APURACAO_ICMS.APURAR_FUNDERSUL(
    codigo_empresa => CAST(:codigo_empresa AS numeric),
    p_data_inicio => CAST(:p_data_inicio AS timestamp),
    p_data_fim => CAST(:p_data_fim AS timestamp),
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric),
    p_id_apuracao_parcial => CAST(:p_id_apuracao_parcial AS numeric),
    p_consolidar_empresa_cnpj => CAST(:p_consolidar_empresa_cnpj AS numeric)))SQL";

// This call has no consolidation flag. Its sixth argument is the due date, which may be sent as
// NULL.
constexpr auto Q_GerarApuracaoFundeinfra = R"SQL(SELECT PKG_APURACAO_ICMS.APURAR_FUNDEINFRA(
    codigo_empresa => CAST(:codigo_empresa AS numeric),
    p_data_inicio => CAST(:p_data_inicio AS timestamp),
    p_data_fim => CAST(:p_data_fim AS timestamp),
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric),
    p_id_apuracao_parcial => CAST(:p_id_apuracao_parcial AS numeric),
    p_data_vencimento => CAST(:p_data_vencimento AS timestamp)))SQL";

// Only the id is sent, so the period's row has to be saved before this step and the id has to be
// that of the saved row. The DIFAL call below works the same way.
constexpr auto Q_GerarApuracaoIcmsST = R"SQL(SELECT PKG_APURACAO_ICMS_ST.APURAR_ICMS_ST(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

constexpr auto Q_GerarApuracaoDIFAL = R"SQL(SELECT PKG_APURACAO_DIFAL.APURAR_DIFAL(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

// The company and end date are named p_codigo_empresa and p_data_final here, unlike in the three
// calls above, so parametrosFundo cannot bind this statement and its caller sets each parameter
// itself.
constexpr auto Q_GerarApuracaoCreditoPresumido =
    R"SQL(SELECT PKG_APURACAO_ICMS.APURAR_CREDITO_PRESUMIDO(
    p_codigo_empresa => CAST(:p_codigo_empresa AS numeric),
    p_data_inicio => CAST(:p_data_inicio AS timestamp),
    p_data_final => CAST(:p_data_final AS timestamp),
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric),
    p_id_apuracao_parcial => CAST(:p_id_apuracao_parcial AS numeric),
    p_consolidar_empresa_cnpj => CAST(:p_consolidar_empresa_cnpj AS numeric)))SQL";

constexpr auto Q_DiferencialAliquota = R"SQL(SELECT PL.CODIGO_RECEITA_DIFAL,
       COALESCE(PL.ID_TABELA_OBRIGACAO_DIFAL, 0) AS ID_TABELA_OBRIGACAO_DIFAL,
       sum(trunc(CAST(COALESCE(N.VALOR_ICMS_DIFERENCIAL, 0) AS numeric), 2)) AS VALOR_DIFAL
  FROM KORVA_FIS.APURACAO_ICMS A
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
  JOIN KORVA_FIS.V_NOTA_ENTRADA_ICMS N ON N.CODIGO_EMPRESA = A.CODIGO_EMPRESA
  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN KORVA_FIS.PARAMETRO_LIVROS PL ON PL.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE A.ID_APURACAO_ICMS = :ID_APURACAO_ICMS
   AND COALESCE(E.GERAR_REGISTRO_C197, 0) = 1
   AND N.DATA_SAIDA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL
   AND COALESCE(N.COD_SIT, ' ') NOT IN ('02', '03', '04', '05')
   AND N.DIFERENCIAL_ALIQUOTA_ICMS > 0
   AND trim(substr(COALESCE(NULLIF(N.COD_AJUSTE_DIFAL, ''), C.CODIGO_AJUSTE_DIF_ALIQUOTA), 3, 1)) = '7'
   AND substr(COALESCE(NULLIF(N.COD_AJUSTE_DIFAL, ''), C.CODIGO_AJUSTE_DIF_ALIQUOTA), 4, 1) = '0'
 GROUP BY PL.CODIGO_RECEITA_DIFAL, PL.ID_TABELA_OBRIGACAO_DIFAL)SQL";

// %1 stands for the table name, which cannot be a bound parameter and is put in as text before the
// statement is prepared. The values themselves are bound.
constexpr auto Q_CreditoPresumido = R"SQL(UPDATE %1
   SET COD_AJUSTE_CREDITO_PRESUMIDO = :COD_AJUSTE,
       ID_HISTORICO_CRED_PRESUMIDO = CAST(:ID_HISTORICO AS numeric),
       COD_AJUSTE_PRESUMIDO_APURACAO = :COD_AJUSTE_APURACAO
 WHERE ID_ITEM_NOTA = :ID_ITEM_NOTA)SQL";

// Counts the company's earlier periods of type 'P' that are still open. For a period starting on 1
// March, one that ended on 29 February without a closing date is counted. The comparison of ids
// keeps the current period out of its own check.
constexpr auto Q_ApuracaoAnterior = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_FINAL < CAST(:DATA AS timestamp)
   AND DATA_FECHAMENTO IS NULL AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

// The mirror of the query above: periods that start after the given date and are already closed.
// One of them is enough to stop a reopening.
constexpr auto Q_ApuracaoPosterior = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_INICIAL > CAST(:DATA AS timestamp)
   AND DATA_FECHAMENTO IS NOT NULL AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

// Finds earlier periods closed after the current one was assessed. If March was assessed on 2
// April at 10:00 and February closed at 11:00 that day, February is counted, because March's
// figures were worked out before February was final.
constexpr auto Q_ApuracaoAnteriorDataFechamento = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_FINAL < CAST(:DATA_INICIAL AS timestamp)
   AND DATA_FECHAMENTO > CAST(:DATA_APURACAO AS timestamp) AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

constexpr auto Q_VerificaFechamento = R"SQL(SELECT pkg_fechamento.consulta_fechamento(
    p_codigo_empresa => CAST(:p_codigo_empresa AS numeric), p_data => CAST(:p_data AS timestamp),
    p_tabela => :p_tabela, p_chave => CAST(:p_chave AS numeric), p_tipo => :p_tipo) AS FECHADO)SQL";

// The period and its partial periods, by the principal's id.
constexpr auto Q_ReabreApuracao = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL
 WHERE ID_APURACAO_ICMS = :ID
    OR ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                             WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

// The ids come from the ICMS relationship table but are matched with ID_APURACAO_IPI. The
// statement therefore relies on an IPI row carrying the same id as the ICMS period it belongs to.
constexpr auto Q_ReabreIpi = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL
 WHERE ID_APURACAO_IPI = :ID
    OR ID_APURACAO_IPI IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                            WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

// Stamps only the partial periods. The principal's own stamp is written through MainTable during
// the closing. There is no test for an existing stamp, so a partial period that already had one
// takes the principal's date and user.
constexpr auto Q_FechaParciais = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp), USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO
 WHERE ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                             WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

constexpr auto Q_FechaIpiParciais = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp), USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO
 WHERE ID_APURACAO_IPI IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                            WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

// The literals hold accented Portuguese text in UTF-8, and decoding them as Latin-1 would garble
// the messages.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// A null dataset counts as not being edited, so callers need no check of their own.
bool emEdicao(const db::Dataset* q) {
    return q && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert);
}

// Does not return. Callers use it as the last step of a refused operation and write nothing after
// it for that case.
void recusa(const char* texto) {
    throw std::runtime_error(texto);
}

// Gives a reference to the dataset's own field, so setting a value through it changes the current
// row. The name is read as Latin-1, which suits the plain ASCII column names used here.
db::Field& campo(db::Dataset* q, const char* nome) {
    return q->fieldByName(QLatin1String(nome));
}

// Runs fn in a transaction of its own unless one is open already; rolls back what it did on failure.
template <typename Fn> void emTransacao(db::Database& d, Fn&& fn) {
    // Decided before anything starts. When the caller already has a transaction open, this
    // function neither commits nor rolls back, and the outcome stays with the caller.
    const bool propria = !d.inTransaction();
    if (propria)
        d.startTransaction();
    try {
        fn();
        // The state is asked again because fn may have ended the transaction itself, and a commit
        // without one open would be an error.
        if (propria && d.inTransaction())
            d.commit();
    } catch (...) {
        try {
            if (propria && d.inTransaction())
                d.rollback();
        } catch (...) {
            // The step's own failure is the one to report.
        }
        // Rethrows the exception that fn or the commit raised. A failure during the rollback has
        // already been swallowed by the inner handler and does not replace it.
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------- the assessment run

void TF_ApuracaoIcmsIPIDetalhe::executaEtapa(const QString& sql,
                                             const std::function<void(db::Query&)>& parametros) {
    resumo_apuracao::executaEtapaApuracao(*this, sql, parametros);
}

// The summary's parameters come from the MainTable row and not from the date editors, so it
// reflects the values held in the row. The query is closed first because new parameter values take
// effect only when it is opened again.
void TF_ApuracaoIcmsIPIDetalhe::reabreResumo() {
    QryResumo->close();
    QryResumo->paramByName(QStringLiteral("DATA_INICIAL"))
        .setAsDate(campo(MainTable, "DATA_INICIAL").asDate());
    QryResumo->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(campo(MainTable, "DATA_FINAL").asDate());
    QryResumo->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsFloat(campo(MainTable, "CODIGO_EMPRESA").asFloat());
    QryResumo->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(idAtual());
    QryResumo->open();
}

// The tab is looked up by its page widget, so the calls stay right if the order of the tabs
// changes.
void TF_ApuracaoIcmsIPIDetalhe::mostraAbaResumo(QWidget* aba, bool visivel) {
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(aba), visivel);
}

namespace {
// Binds the five parameters that the FEEF, FUNDERSUL and FUNDEINFRA calls have in common. The
// sixth differs between them and is left to the caller, which must set it before the statement
// runs.
void parametrosFundo(db::Query& q, int codigo_empresa, int idApuracao, int idParcial, const QDate& inicio,
                     const QDate& fim) {
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    q.paramByName(QStringLiteral("p_data_inicio")).setAsDate(inicio);
    q.paramByName(QStringLiteral("p_data_fim")).setAsDate(fim);
    q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(idApuracao);
    q.paramByName(QStringLiteral("p_id_apuracao_parcial")).setAsFloat(idParcial);
}
} // namespace

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS,
                                                      int idCodigoApuracaoParcial, const QDate& DataInicial,
                                                      const QDate& DataFinal) {
    executaEtapa(L(Q_GerarApuracaoIcmsFeef), [&](db::Query& q) {
        parametrosFundo(q, codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial,
                        DataFinal);
        q.paramByName(QStringLiteral("p_consolidar_empresa_cnpj")).setAsFloat(1);
    });
    // The FEEF step has no summary tab of its own here, so the main summary is read again after
    // it.
    reabreResumo();
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundersul(int codigo_empresa, int idCodigoApuracaoICMS,
                                                       int idCodigoApuracaoParcial, const QDate& DataInicial,
                                                       const QDate& DataFinal) {
    // Periods that start before 1 March 2019 skip the step altogether: 28 February 2019 returns
    // here, 1 March 2019 goes on. The return also comes before the summary is reopened, so the tab
    // keeps the state it had.
    if (DataInicial < QDate::fromString(QStringLiteral("01/03/2019"), QStringLiteral("dd/MM/yyyy")))
        return;
    executaEtapa(L(Q_GerarApuracaoFundersul), [&](db::Query& q) {
        parametrosFundo(q, codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial,
                        DataFinal);
        q.paramByName(QStringLiteral("p_consolidar_empresa_cnpj")).setAsFloat(1);
    });
    Q_ResumoFundersul->close();
    Q_ResumoFundersul->open();
    // The tab follows the result of the step just run. It disappears when the new assessment
    // yields no rows, even if an earlier one had shown it.
    mostraAbaResumo(tbsFundersul, !Q_ResumoFundersul->isEmpty());
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS,
                                                        int idCodigoApuracaoParcial, const QDate& DataInicial,
                                                        const QDate& DataFinal, const QDate& DataVencimento) {
    executaEtapa(L(Q_GerarApuracaoFundeinfra), [&](db::Query& q) {
        parametrosFundo(q, codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial,
                        DataFinal);
        // An empty date editor gives an invalid QDate, which is sent as NULL so that the parameter
        // is still bound.
        if (DataVencimento.isValid())
            q.paramByName(QStringLiteral("p_data_vencimento")).setAsDate(DataVencimento);
        else
            q.paramByName(QStringLiteral("p_data_vencimento")).clear();
    });
    // The period's dates are taken from the editors here, while the company comes from the row, so
    // both have to describe the same period when this runs.
    Q_ResumoFundeinfra->close();
    Q_ResumoFundeinfra->paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(idAtual());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(campo(MainTable, "CODIGO_EMPRESA").asFloat());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_inicial")).setAsDate(dtpDataInicial->date());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_final")).setAsDate(dtpDataFinal->date());
    Q_ResumoFundeinfra->open();
    // Visibility depends on GeraContribuicaoFundeinfra and not on whether the query has rows,
    // unlike the FUNDERSUL, ST and DIFAL tabs. It is asked once, and the tab is brought to the
    // front only when it is shown.
    const bool gera = GeraContribuicaoFundeinfra();
    mostraAbaResumo(tbsFundeInfra, gera);
    if (gera)
        cxPageControl1->setCurrentWidget(tbsFundeInfra);
}

void TF_ApuracaoIcmsIPIDetalhe::Pr_GerarApuracaoCreditoPresumido(int P_CodigoEmpresa,
                                                                 int P_IdCodigoApuracaoICMS,
                                                                 int P_IdCodigoApuracaoParcial,
                                                                 const QDate& P_DataInicial,
                                                                 const QDate& P_DataFinal) {
    executaEtapa(L(Q_GerarApuracaoCreditoPresumido), [&](db::Query& q) {
        q.paramByName(QStringLiteral("p_codigo_empresa")).setAsFloat(P_CodigoEmpresa);
        q.paramByName(QStringLiteral("p_data_inicio")).setAsDate(P_DataInicial);
        q.paramByName(QStringLiteral("p_data_final")).setAsDate(P_DataFinal);
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(P_IdCodigoApuracaoICMS);
        q.paramByName(QStringLiteral("p_id_apuracao_parcial")).setAsFloat(P_IdCodigoApuracaoParcial);
        q.paramByName(QStringLiteral("p_consolidar_empresa_cnpj")).setAsFloat(1);
    });
    // The main summary is read again, as after the FEEF step, so that it is not left with figures
    // from before this step.
    reabreResumo();
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoIcmsST(int idCodigoApuracao) {
    executaEtapa(L(Q_GerarApuracaoIcmsST), [&](db::Query& q) {
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(idCodigoApuracao);
    });
    Q_ResumoIcmsST->close();
    Q_ResumoIcmsST->open();
    mostraAbaResumo(tbsICMSST, !Q_ResumoIcmsST->isEmpty());
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoDIFAL(int idCodigoApuracao) {
    executaEtapa(L(Q_GerarApuracaoDIFAL), [&](db::Query& q) {
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(idCodigoApuracao);
    });
    // One procedure call feeds two summaries, DIFAL and FCP. Both are reopened, and each tab is
    // then shown or hidden on its own result.
    for (db::Query* q : {Q_ResumoDIFAL, Q_ResumoFCP}) {
        q->close();
        q->open();
    }
    mostraAbaResumo(tbsDIFAL, !Q_ResumoDIFAL->isEmpty());
    mostraAbaResumo(tbsFCP, !Q_ResumoFCP->isEmpty());
}

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao,
                                                         bool releResumo) {
    // A period saved a moment ago (a new row) has no summary of its own yet: read it for the saved row.
    if (releResumo)
        reabreResumo();
    resumo_apuracao::gravaApuracaoIpi(*MainTable, *QryResumo, idCodigoApuracao, dataApuracao);
}

void TF_ApuracaoIcmsIPIDetalhe::atualizaCreditoPresumido(const char* tabela, double idItemNota,
                                                         const QString& codAjuste, double idHistorico,
                                                         const QString& codAjusteApuracao) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(L(Q_CreditoPresumido).arg(QLatin1String(tabela)));
    // An empty code is passed as a null QString, so both kinds of empty text are handed over in
    // the same form.
    q.paramByName(QStringLiteral("COD_AJUSTE")).setAsString(codAjuste.isEmpty() ? QString() : codAjuste);
    // A history id of zero means no history was chosen and is stored as NULL, not as the number 0.
    if (QString::number(idHistorico) == QLatin1String("0"))
        q.paramByName(QStringLiteral("ID_HISTORICO")).clear();
    else
        q.paramByName(QStringLiteral("ID_HISTORICO")).setAsFloat(idHistorico);
    q.paramByName(QStringLiteral("COD_AJUSTE_APURACAO")).setAsString(codAjusteApuracao);
    q.paramByName(QStringLiteral("ID_ITEM_NOTA")).setAsFloat(idItemNota);
    q.execSql();
}

// Reads a note grid again after an item was changed and tries to put the user back on the same
// note. The bookmark and the row count have to be taken before the close, because the old rows are
// gone afterwards.
void TF_ApuracaoIcmsIPIDetalhe::releNotas(db::Query* q) {
    const auto marcador = q->bookmark();
    const int linhas = q->recordCount();
    q->close();
    q->paramByName(QStringLiteral("CodigoEmpresa"))
        .setAsInteger(campo(MainTable, "CODIGO_EMPRESA").asInteger());
    q->paramByName(QStringLiteral("DataInicial")).setAsDate(dtpDataInicial->date());
    q->paramByName(QStringLiteral("DataFinal")).setAsDate(dtpDataFinal->date());
    q->open();
    // The bookmark is used only when there was more than one row before and there still is after
    // the new read. With one row or none there is no position worth restoring, and the bookmark
    // might have nothing to point to.
    if (linhas > 1 && q->recordCount() > 1)
        q->gotoBookmark(marcador);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaCreditoPresumidoEntrada(double idItemNota, const QString& codAjuste,
                                                                double idHistorico,
                                                                const QString& codAjusteApuracao) {
    atualizaCreditoPresumido("KORVA_MAT.ITEM_ENTRADA", idItemNota, codAjuste, idHistorico, codAjusteApuracao);
    // The update goes straight to the item table, past the grid's query, so the grid shows the
    // change only after it is read again.
    releNotas(Q_NotaEntradaICMS);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaCreditoPresumidoSaida(double idItemNota, const QString& codAjuste,
                                                              double idHistorico,
                                                              const QString& codAjusteApuracao) {
    // An output item lives in one of the two tables.
    atualizaCreditoPresumido("KORVA_VEN.ITEM_SAIDA_PRODUTO", idItemNota, codAjuste, idHistorico,
                             codAjusteApuracao);
    atualizaCreditoPresumido("KORVA_MAT.ITEM_NOTA_SERVICO", idItemNota, codAjuste, idHistorico,
                             codAjusteApuracao);
    releNotas(Q_NotaSaidaICMS);
}

// Warns about missing DIFAL parameters without stopping the run. An empty result means no note of
// the period meets the query's conditions, so no parameters are needed and nothing is said.
void TF_ApuracaoIcmsIPIDetalhe::avisaParametrosDifal() {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setObjectName(QStringLiteral("Q_DiferencialAliquota"));
    q.sql().setText(L(Q_DiferencialAliquota));
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(idAtual());
    q.open();
    if (q.isEmpty())
        return;
    // A company with no parameter row gives 0 for the obligation, through COALESCE, and NULL for
    // the revenue code. Both flags are then true and the message names both fields. With
    // obligation 5 and no revenue code, only the revenue code is named.
    const bool semObrigacao = campo(&q, "ID_TABELA_OBRIGACAO_DIFAL").asFloat() == 0;
    const bool semReceita = campo(&q, "CODIGO_RECEITA_DIFAL").asString().isEmpty();
    const char* texto = nullptr;
    if (semObrigacao && semReceita)
        texto =
            "Código de Obrigação e Código Receita para o Difal não informados nos Parametros Livros Fiscais! "
            "Por favor verifique!.";
    else if (semObrigacao)
        texto = "Código de Obrigação para o Difal não informados nos Parametros Livros Fiscais! Por favor "
                "verifique!.";
    else if (semReceita)
        texto =
            "Código Receita para o Difal não informados nos Parametros Livros Fiscais! Por favor verifique!.";
    if (texto)
        ui::messageBox(ui::MessageKind::Warning, L(texto), ui::Button::Ok);
}

// Here true from ApuracaoFechada is used as "open": it enables the assessment button and the
// partial period buttons and menu items. Read the result by this use and not by the method's name
// before changing either. The caption of the closing button is worked out separately by
// ReabrirOuFechar.
void TF_ApuracaoIcmsIPIDetalhe::atualizaBotoesApuracao(double id) {
    const bool aberto = ApuracaoFechada(id);
    for (QWidget* w :
         {static_cast<QWidget*>(btnApurar), static_cast<QWidget*>(B_IncluiApuracaoParcial),
          static_cast<QWidget*>(B_ModificaApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial)})
        w->setEnabled(aberto);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1})
        m->setEnabled(aberto);
    mostraAcaoFechamento(ReabrirOuFechar(id));
}

// Runs the whole assessment for the period on screen. The steps work only when MainTable is in
// edit or insert state; otherwise the click just repaints the screen and refreshes the
// inconsistency panel.
void TF_ApuracaoIcmsIPIDetalhe::btnApurarClick() {
    if (!campo(MainTable, "DATA_FECHAMENTO").isNull()) {
        ui::messageBox(
            ui::MessageKind::Information,
            L("Atenção! Para Apurar o ICMS é necessario reabrir a Apuração! Por favor, verifique! "),
            ui::Button::Ok);
        // Abort ends the click after the user has been told.
        throw ui::Abort();
    }
    if (emEdicao(MainTable)) {
        // Year and month are derived from the start date, so a period starting on 15 March 2024 is
        // stored with ANO 2024 and MES 3, whatever its end date is.
        const QDate inicio = campo(MainTable, "DATA_INICIAL").asDate();
        campo(MainTable, "ANO").setAsInteger(inicio.year());
        campo(MainTable, "MES").setAsInteger(inicio.month());
        // The save has to come first. The procedures are given only the id and a few parameters,
        // so they need the row in the database, and a new period needs its id before the steps
        // run.
        Grava();
        auto linha = [this](const char* nome) { return campo(MainTable, nome); };
        // The values are copied after the save and then passed to several steps, so those steps
        // all receive the same company, id and dates.
        const int empresa = linha("CODIGO_EMPRESA").asInteger();
        const int id = linha("ID_APURACAO_ICMS").asInteger();
        const QDate dataInicial = linha("DATA_INICIAL").asDate();
        const QDate dataFinal = linha("DATA_FINAL").asDate();
        // The 0 in the place of the partial period says that the whole period is being assessed,
        // not one of its parts.
        GerarApuracaoIcmsFeef(empresa, id, 0, dataInicial, dataFinal);
        GerarApuracaoFundersul(empresa, id, 0, dataInicial, dataFinal);
        GerarApuracaoFundeinfra(empresa, id, 0, dataInicial, dataFinal, DBDateEdit2->date());
        GravaAtualizaApuracaoIPI(static_cast<int>(idAtual()), BuscaDataServidor());
        GerarApuracaoIcmsST(static_cast<int>(idAtual()));
        GerarApuracaoDIFAL(static_cast<int>(idAtual()));
        Pr_GerarApuracaoCreditoPresumido(empresa, id, 0, dataInicial, dataFinal);
        avisaParametrosDifal();
        // The save may have taken the row out of edit state. It is put back so that the user can
        // go on typing, and because fechaApuracao writes nothing when the row is not being edited.
        if (!emEdicao(MainTable))
            MainTable->edit();
        if (idAtual() != 0) {
            atualizaBotoesApuracao(idAtual());
            // The last read, after every step has run, so the summary on screen matches the
            // finished assessment.
            reabreResumo();
        }
    }
    ui::processPendingMessages();
    repaint();
    ui::processPendingMessages();
    // The summaries by state are opened for editing so that fields on their tabs can be filled in
    // directly. btnReabrirClick posts the same four before a closing or reopening.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
        if (q->isOpen() && !q->isEmpty() && !emEdicao(q))
            q->edit();
    AtualizaPainelInconsistencia();
}

// ---------------------------------------------------------------- closing and reopening

bool TF_ApuracaoIcmsIPIDetalhe::existe(const char* sql, const std::function<void(db::Query&)>& parametros) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(L(sql));
    // Company and current id are bound for every query passed in, so each one has to contain both
    // parameters and return its count as QTDE. The callback adds only the dates that differ.
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(campo(MainTable, "CODIGO_EMPRESA").asFloat());
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(idAtual());
    parametros(q);
    q.open();
    // A count without grouping returns one row even when nothing matches, so the field can be read
    // without testing for an empty result.
    return campo(&q, "QTDE").asInteger() > 0;
}

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoAnterior(const QDateTime& dataInicial) {
    return existe(Q_ApuracaoAnterior,
                  [&](db::Query& q) { q.paramByName(QStringLiteral("DATA")).setAsDateTime(dataInicial); });
}

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoPosterior(const QDateTime& dataFinal) {
    return existe(Q_ApuracaoPosterior,
                  [&](db::Query& q) { q.paramByName(QStringLiteral("DATA")).setAsDateTime(dataFinal); });
}

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoAnteriorDataFechamento() {
    return existe(Q_ApuracaoAnteriorDataFechamento, [this](db::Query& q) {
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(campo(MainTable, "DATA_INICIAL").asDate());
        const db::Field& apuracao = campo(MainTable, "DATA_APURACAO");
        // Never assessed: compared with the zero date, so every earlier closed period counts.
        q.paramByName(QStringLiteral("DATA_APURACAO"))
            .setAsDateTime(apuracao.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                             : apuracao.asDateTime());
    });
}

// Asks the database whether the given period counts as closed, naming the table and the key it
// refers to. An invalid date is sent as NULL, and a NULL answer comes back as an empty string, so
// callers have to tell that case from a real answer.
QString TF_ApuracaoIcmsIPIDetalhe::VerificaFechamento(double CodigoEmpresa, double IdApuracao,
                                                      const QString& Tipo, const QDateTime& Data) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(L(Q_VerificaFechamento));
    q.paramByName(QStringLiteral("p_codigo_empresa")).setAsFloat(CodigoEmpresa);
    if (Data.isValid())
        q.paramByName(QStringLiteral("p_data")).setAsDateTime(Data);
    else
        q.paramByName(QStringLiteral("p_data")).clear();
    q.paramByName(QStringLiteral("p_tabela")).setAsString(QStringLiteral("KORVA_FIS.APURACAO_ICMS"));
    q.paramByName(QStringLiteral("p_chave")).setAsFloat(IdApuracao);
    q.paramByName(QStringLiteral("p_tipo")).setAsString(Tipo);
    q.open();
    return campo(&q, "FECHADO").isNull() ? QString() : campo(&q, "FECHADO").asString();
}

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoIcmsST() {
    // Inside the closing's transaction; on its own it commits by itself.
    emTransacao(MainTable->database(),
                [this] { resumo_apuracao::gravaTotais(*Q_ResumoIcmsST, false); });
}

// DIFAL and FCP totals are stored in one transaction, so a failure in the second also undoes the
// first. During a closing the transaction already open is used, and the commit is left to it.
void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoDIFAL() {
    emTransacao(MainTable->database(), [this] {
        for (db::Query* q : {Q_ResumoDIFAL, Q_ResumoFCP})
            resumo_apuracao::gravaTotais(*q, true);
    });
}

// The state comes from the list screen's company query. If that screen, its query or its row is
// not there, the result is empty; verificaDeducoes puts it only into the text of a refusal, so the
// check itself does not depend on it.
QString TF_ApuracaoIcmsIPIDetalhe::ufEmpresa() const {
    db::Query* empresa = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->QryEmpresa : nullptr;
    return empresa && empresa->isOpen() && !empresa->isEmpty()
               ? empresa->fieldByName(QStringLiteral("UF")).asString()
               : QString();
}

void TF_ApuracaoIcmsIPIDetalhe::releResumos() {
    reabreResumo();
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP}) {
        q->close();
        q->open();
    }
}

namespace {
// Amounts in whole cents, so that a deduction equal to its balance is never taken for a larger one.
long long centavos(double valor) {
    // Rounding is needed because many cent values have no exact binary form: 0.29 * 100 comes out
    // slightly below 29, and cutting it off would give 28 where rounding gives 29.
    return std::llround(valor * 100);
}

// Ends in an exception in every case. The amounts are shown with two decimals, which matches the
// precision in which they were compared.
void recusaDeducao(const char* imposto, const QString& uf, double deducao, double saldo) {
    throw std::runtime_error(QStringLiteral("Operação não permitida! As deduções do %1 (%2), %3, excedem o "
                                            "saldo devedor, %4. Por favor verifique!")
                                 .arg(QString::fromUtf8(imposto), uf, db::floatToTextGrouped(deducao, 2),
                                      db::floatToTextGrouped(saldo, 2))
                                 .toStdString());
}
} // namespace

// A deduction may take the debit balance down to nothing, never below it.
void TF_ApuracaoIcmsIPIDetalhe::verificaDeducoes() {
    if (QryResumo->isOpen() && !QryResumo->isEmpty()) {
        // The loop's name is also the column suffix, giving DEDUCAO_ICMS and SALDO_DEVEDOR_ICMS,
        // then the same pair for IPI. A deduction of 500.00 on a balance of 500.00 passes, and
        // 500.01 is refused.
        for (const char* imposto : {"ICMS", "IPI"}) {
            const QString sufixo = QLatin1String(imposto);
            const double deducao = QryResumo->fieldByName(QStringLiteral("DEDUCAO_") + sufixo).asFloat();
            const double saldo = QryResumo->fieldByName(QStringLiteral("SALDO_DEVEDOR_") + sufixo).asFloat();
            if (centavos(deducao) > centavos(saldo))
                recusaDeducao(sufixo == QLatin1String("ICMS") ? "ICMS Próprio" : "IPI", ufEmpresa(), deducao,
                              saldo);
        }
    }
    // The name shown to the user and the column suffix are kept apart because they differ: ICMS ST
    // reads the columns ending in ICMS, and FCP reads those ending in DIFAL.
    struct PorEstado {
        db::Query* q;
        const char* imposto;
        const char* sufixo;
    };
    for (const PorEstado& r :
         {PorEstado{Q_ResumoIcmsST, "ICMS ST", "ICMS"}, PorEstado{Q_ResumoDIFAL, "DIFAL", "DIFAL"},
          PorEstado{Q_ResumoFCP, "FCP", "DIFAL"}}) {
        if (!r.q->isOpen())
            continue;
        // Each state's row is checked against its own balance, so spare balance in one state does
        // not make up for an excess in another.
        for (r.q->first(); !r.q->eof(); r.q->next()) {
            const double deducao =
                r.q->fieldByName(QLatin1String("DEDUCAO_") + QLatin1String(r.sufixo)).asFloat();
            const double saldo =
                r.q->fieldByName(QLatin1String("SALDO_DEVEDOR_") + QLatin1String(r.sufixo)).asFloat();
            if (centavos(deducao) > centavos(saldo)) {
                // The state has to be read before the cursor moves, or the message would name the
                // first row's state. The cursor is moved before the refusal because the exception
                // skips the reset after the loop.
                const QString uf = campo(r.q, "UF").asString();
                r.q->first();
                recusaDeducao(r.imposto, uf, deducao, saldo);
            }
        }
        // The check walks the same query the screen shows, so it leaves the grid on the first row
        // and not past the end.
        r.q->first();
    }
}

// Joins the missing fields of the three summaries by state into one list, each with its own
// refusal text. The ICMS payment fields are not included; fechaApuracao adds them.
QStringList TF_ApuracaoIcmsIPIDetalhe::pagamentosFaltando() {
    namespace r = resumo_apuracao;
    return r::pagamentosFaltando(*Q_ResumoIcmsST, r::RecusaPagamentoST) +
           r::pagamentosFaltando(*Q_ResumoDIFAL, r::RecusaPagamentoDIFAL) +
           r::pagamentosFaltando(*Q_ResumoFCP, r::RecusaPagamentoFCP);
}

// Closes the period on screen. The checks come first and throw before anything is written; only
// then is the row stamped and saved together with what depends on it. The order matters, because
// the summaries read after the first two checks supply both the deduction check and the stored
// copy.
void TF_ApuracaoIcmsIPIDetalhe::fechaApuracao() {
    if (ExisteApuracaoAnterior(QDateTime(dtpDataInicial->date(), QTime(0, 0))))
        recusa("Operação não permitida! Existem períodos anteriores em aberto.");
    if (ExisteApuracaoAnteriorDataFechamento())
        recusa(
            "Operação não permitida! Por favor apure novamente o período pois existem lançamentos anteriores "
            "fechados após a apuração atual.");
    // One read of every summary: the figures checked below are the figures the closing stores.
    releResumos();
    verificaDeducoes();
    // Every missing payment field of the period in one refusal, so that one attempt tells them all.
    QStringList faltam;
    if (QryResumo->isOpen() && !QryResumo->isEmpty())
        faltam = resumo_apuracao::pagamentoIcmsFaltando(*MainTable,
                                                        campo(QryResumo, "IMPOSTO_RECOLHER_ICMS").asFloat());
    resumo_apuracao::recusaPagamentosFaltando(faltam + pagamentosFaltando());
    // A row that is not being edited cannot take the stamp, so nothing is closed and only the
    // buttons are brought up to date.
    if (!emEdicao(MainTable)) {
        atualizaBotoesApuracao(idAtual());
        return;
    }
    const QDate inicio = campo(MainTable, "DATA_INICIAL").asDate();
    campo(MainTable, "ANO").setAsInteger(inicio.year());
    campo(MainTable, "MES").setAsInteger(inicio.month());

    // What the closing writes on the row, kept so that a failed closing leaves the row as it was.
    const auto& copia = resumo_apuracao::CopiaResumoIcms;
    // The values are kept as QVariant so that a NULL can be put back as NULL; reading them as text
    // or number would lose the difference from an empty string or zero.
    std::vector<std::pair<const char*, QVariant>> antes;
    for (const char* c : {"DATA_FECHAMENTO", "USUARIO_FECHAMENTO"})
        antes.emplace_back(c, campo(MainTable, c).value());
    for (const auto& [coluna, origem] : copia)
        antes.emplace_back(coluna, campo(MainTable, coluna).value());

    const double id = idAtual();
    // The row, the summary copy, the IPI, ST and DIFAL rows and the partial periods' stamps are one closing:
    // all of it is committed together or none of it; a transaction the caller opened stays the caller's.
    TGravacao gravacao;
    // The callbacks below capture local variables by reference, so they may run only while
    // fechaApuracao is still running. GravaEmTransacao is therefore called in this same method and
    // must not keep them for later.
    gravacao.Prepara = [&] {
        // A row without an id gets no stamp and no totals. Complementa sees the missing closing
        // date and leaves the partial periods alone as well.
        if (id == 0)
            return;
        atualizaBotoesApuracao(id);
        campo(MainTable, "DATA_FECHAMENTO").setValue(BuscaDataServidor());
        campo(MainTable, "USUARIO_FECHAMENTO").setAsString(BuscaUsuario());
        // Each pair names the row's column and the summary column it is copied from. With an empty
        // summary, 0 is written, so that figures from an earlier closing do not stay in the row.
        for (const auto& [coluna, origem] : copia)
            campo(MainTable, coluna)
                .setAsFloat(QryResumo->isEmpty() ? 0 : campo(QryResumo, origem).asFloat());
        // The ST and DIFAL rows feed the period's files: the server takes them only while the period is open,
        // so they are stored before the row's closing stamp.
        GravaAtualizaApuracaoIcmsST();
        GravaAtualizaApuracaoDIFAL();
    };
    // Stores the IPI row and then the stamps of the partial periods. The false tells
    // GravaAtualizaApuracaoIPI not to read the summary again, so it uses the figures that
    // fechaApuracao has already checked.
    gravacao.Complementa = [&] {
        GravaAtualizaApuracaoIPI(static_cast<int>(idAtual()), campo(MainTable, "DATA_APURACAO").asDateTime(),
                                 false);
        if (campo(MainTable, "DATA_FECHAMENTO").isNull())
            return;
        // The stamp is taken from the row and not asked for again, so the principal, its partial
        // periods and their IPI rows carry the same closing date and user.
        for (const char* sql : {Q_FechaParciais, Q_FechaIpiParciais}) {
            db::Query q(nullptr, QStringLiteral("Data_Base"));
            q.sql().setText(L(sql));
            q.paramByName(QStringLiteral("DATA_FECHAMENTO"))
                .setAsDateTime(campo(MainTable, "DATA_FECHAMENTO").asDateTime());
            q.paramByName(QStringLiteral("USUARIO_FECHAMENTO"))
                .setAsString(campo(MainTable, "USUARIO_FECHAMENTO").asString());
            q.paramByName(QStringLiteral("ID")).setAsFloat(idAtual());
            q.execSql();
        }
    };
    gravacao.SoTransacaoPropria = true;
    gravacao.ContinuaEditando = true;
    // A rollback restores the database but not the row held in memory. Without this the screen
    // would still show a closing date and copied totals for a period that is open.
    gravacao.Desfaz = [&] {
        for (const auto& [coluna, valor] : antes)
            campo(MainTable, coluna).setValue(valor);
        atualizaBotoesApuracao(idAtual());
    };
    GravaEmTransacao(gravacao);
    atualizaBotoesApuracao(idAtual());
}

// Reopens the period unless it starts before 2012 or a later one is already closed. A start of 31
// December 2011 is refused, 1 January 2012 is accepted. With January to March closed, March has to
// be reopened before February.
void TF_ApuracaoIcmsIPIDetalhe::reabreApuracao() {
    if (campo(MainTable, "DATA_INICIAL").asDate().year() < 2012)
        recusa("Operação não permitida! Só é possível reabrir a apuração apartir do ano de 2012.");
    if (ExisteApuracaoPosterior(QDateTime(dtpDataFinal->date(), QTime(0, 0))))
        recusa("Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.");
    const double id = idAtual();
    // The period, its partial periods and their IPI rows open again together or not at all.
    emTransacao(MainTable->database(), [id] {
        // Each statement uses :ID twice, for the principal and for finding its partial periods,
        // and the value is bound once by name. The changes bypass MainTable, so its row still
        // holds the old stamp until releRegistro reads it again.
        for (const char* sql : {Q_ReabreApuracao, Q_ReabreIpi}) {
            db::Query q(nullptr, QStringLiteral("Data_Base"));
            q.sql().setText(L(sql));
            q.paramByName(QStringLiteral("ID")).setAsFloat(id);
            q.execSql();
        }
    });
    atualizaBotoesApuracao(id);
}

void TF_ApuracaoIcmsIPIDetalhe::releRegistro() {
    // After a closing or a reopening the row holds nothing the user typed: the closing saved it and a closed
    // period takes no edits.
    const double id = idAtual();
    // Pending changes are dropped before the close so that they are neither saved nor carried over
    // to the newly read rows.
    MainTable->cancelUpdates();
    MainTable->close();
    MainTable->open();
    // Opening the table again puts the cursor on the first row, so the period is looked up by the
    // id noted before the close. The loop stops on that row, and the lines below read their values
    // from it.
    for (MainTable->first(); !MainTable->eof(); MainTable->next())
        if (campo(MainTable, "ID_APURACAO_ICMS").asFloat() == id)
            break;
    // The editors are set from the row again because other methods, such as releNotas and the
    // check for earlier open periods, take the period from them and not from MainTable.
    dtpDataInicial->setDate(campo(MainTable, "DATA_INICIAL").asDate());
    dtpDataFinal->setDate(campo(MainTable, "DATA_FINAL").asDate());
    CarregaTela();
    atualizaBotoesApuracao(id);
}

// Closes or reopens the period according to what the screen showed, then reads the row again and
// sets the controls to match. A refusal in any step leaves by exception, so the lines after it run
// only when the operation went through.
void TF_ApuracaoIcmsIPIDetalhe::btnReabrirClick() {
    // Rows still being edited are posted first, because the closing reads the summaries again and
    // then checks and stores what it finds.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
        if (q->isOpen() && !q->isEmpty() && emEdicao(q))
            q->post();
    // The button does what the screen showed; when another user closed or reopened the period meanwhile, the
    // user is told instead of the opposite being done.
    const bool viuAberto = campo(MainTable, "DATA_FECHAMENTO").isNull();
    // Compares the answer for the period now with the row loaded earlier. If the row shows no
    // closing date but the answer is no longer "Fechar", the two sides differ and the click is
    // refused; the same happens when the row shows a date and the answer is "Fechar".
    if ((ReabrirOuFechar(idAtual()) == QLatin1String("Fechar")) != viuAberto)
        recusa("Operação não permitida! O período foi fechado ou reaberto por outro usuário. Feche a tela e "
               "abra o período novamente.");
    if (viuAberto)
        fechaApuracao();
    else
        reabreApuracao();
    releRegistro();

    // Asked again after the operation, since the state has just changed. As in
    // atualizaBotoesApuracao, true here enables the controls.
    const bool aberto = ApuracaoFechada(idAtual());
    for (QWidget* w : {static_cast<QWidget*>(chkRegistro1400), static_cast<QWidget*>(rdgRegistro1100),
                       static_cast<QWidget*>(chkConsideracao1105_1110)})
        w->setEnabled(aberto);
    // The controls form a chain: this box follows chkConsideracao1105_1110, and the five below
    // follow this box. The order of these steps has to stay, because each reads the enabled state
    // set just before. In Qt a widget also counts as disabled when its parent is.
    CK_GeraRegistro_c197->setEnabled(chkConsideracao1105_1110->isEnabled());
    for (ui::DBCheckBox* c :
         {CK_SaidaCreditoRegistro_e110, CK_SaidaRegistro_e111, CK_DevolucaoSaidaDebito_e110,
          CK_DevolucaoSaidaCredito_e110, CK_DevolucaoSaida_e111})
        c->setEnabled(CK_GeraRegistro_c197->isEnabled());
    // The history field is available only when both boxes for returns in E110, debit and credit,
    // are checked and the chain above is enabled. One checked box is not enough.
    const bool ativo = CK_GeraRegistro_c197->isEnabled() && CK_DevolucaoSaidaDebito_e110->isChecked() &&
                       CK_DevolucaoSaidaCredito_e110->isChecked();
    DBEdt_HistoricoDevolucaoSaida->setEnabled(ativo);
    lblHistoricoDevolucaoSaida->setEnabled(ativo);
    SpB_HistoricoDevolucaoSaida->setEnabled(ativo);

    const bool fechar = acaoEhFechar();
    // The start date can be changed only while the action on offer is to close, that is, while the
    // period is open.
    dtpDataInicial->setReadOnly(!fechar);
    QPalette paleta = dtpDataInicial->palette();
    // The grey of the screen's other read-only fields.
    paleta.setColor(QPalette::Base, fechar ? palette().color(QPalette::Base) : QColor(0xC8, 0xC8, 0xC8));
    dtpDataInicial->setPalette(paleta);
    // A summary that is closed or has no rows counts as an amount of 0, so the payment fields it
    // governs stay disabled.
    auto valor = [](db::Query* q, const char* nome) {
        return q->isOpen() && !q->isEmpty() ? campo(q, nome).asFloat() : 0.0;
    };
    // Payment fields are enabled only when there is something to pay and the period is open: an
    // amount of 150.00 in an open period enables them, 0 or a closed period does not. The amount
    // is read from the summary's current row.
    AtivaDesativaCampos(QStringLiteral("ST"), valor(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("DIFAL"),
                        valor(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && fechar);
    // FCP has its own query but uses the same column name as DIFAL, so the query is what tells the
    // two amounts apart.
    AtivaDesativaCampos(QStringLiteral("FCP"), valor(Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("FUNDERSUL"), valor(Q_ResumoFundersul, "VALOR") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && fechar);
    // The parameters depend only on the period being open; no amount is involved.
    AtivaDesativaCampos(QStringLiteral("PARAMETROS"), fechar);
    for (QWidget* w :
         {static_cast<QWidget*>(B_IncluiApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial)})
        w->setEnabled(aberto);
    Adiciona1->setEnabled(aberto);
    Exclui1->setEnabled(aberto);
    // The block K options need both an open period and the block K box checked. Reopening a period
    // with the box unchecked therefore leaves them disabled.
    const bool blocoK = aberto && chkGeraBlocoK->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(gbBlocoK), static_cast<QWidget*>(rdgBlocoKCompleto),
                       static_cast<QWidget*>(rdgTipoDocBlocoK)})
        w->setEnabled(blocoK);
}

// ---------------------------------------------------------------- New

void TF_ApuracaoIcmsIPIDetalhe::B_NovoClick() {
    // The inherited New has to run first, so that the values set below go to the new row and not
    // to the one shown before.
    TF_DetailGrid5::B_NovoClick();
    campo(MainTable, "ID_ENTIDADE_ESCRITORIO").clear();
    edtEscritorioContabilidade->clear();
    // An index of -1 leaves no activity selected, so the user has to choose one.
    rgpAtividade->setItemIndex(-1);
    // The default period is the current month by the server's date, so a wrong clock on the
    // workstation does not change it.
    const QDate hoje = BuscaDataServidor().date();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // Going to the first day of the next month and back one day gives the right end for months of
    // any length and across the year: 1 February 2024 becomes 1 March and then 29 February, and 1
    // December ends on 31 December.
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    campo(MainTable, "DATA_INICIAL").setAsDate(primeiro);
    campo(MainTable, "DATA_FINAL").setAsDate(ultimo);
    // The dates are set in the editors as well as in the row because the screen's methods read the
    // period from both places, and the two have to agree.
    dtpDataInicial->setDate(primeiro);
    dtpDataFinal->setDate(ultimo);
}
