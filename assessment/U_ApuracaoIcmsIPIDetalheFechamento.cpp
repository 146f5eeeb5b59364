// The detail screen's assessment run, its closing and reopening, and the screen's own New.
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

constexpr auto Q_GerarApuracaoFundeinfra = R"SQL(SELECT PKG_APURACAO_ICMS.APURAR_FUNDEINFRA(
    codigo_empresa => CAST(:codigo_empresa AS numeric),
    p_data_inicio => CAST(:p_data_inicio AS timestamp),
    p_data_fim => CAST(:p_data_fim AS timestamp),
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric),
    p_id_apuracao_parcial => CAST(:p_id_apuracao_parcial AS numeric),
    p_data_vencimento => CAST(:p_data_vencimento AS timestamp)))SQL";

constexpr auto Q_GerarApuracaoIcmsST = R"SQL(SELECT PKG_APURACAO_ICMS_ST.APURAR_ICMS_ST(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

constexpr auto Q_GerarApuracaoDIFAL = R"SQL(SELECT PKG_APURACAO_DIFAL.APURAR_DIFAL(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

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

constexpr auto Q_ExisteIpi = R"SQL(SELECT 1 FROM KORVA_FIS.APURACAO_IPI
 WHERE ID_APURACAO_IPI = :ID_APURACAO_IPI AND CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

constexpr auto Q_AtualizaIpi = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_CREDOR_PERIODO_ANTERIOR = :SALDO_CREDOR_PERIODO_ANTERIOR, DEDUCAO = :DEDUCAO,
       IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR,
       VALOR_SAIDA = :VALOR_SAIDA, VALOR_ENTRADA = :VALOR_ENTRADA, SALDO_DEVEDOR = :SALDO_DEVEDOR,
       TOTAL_DEBITO = :TOTAL_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO, ANO = :ANO, MES = :MES,
       DATA_INICIAL = CAST(:DATA_INICIAL AS timestamp), DATA_FINAL = CAST(:DATA_FINAL AS timestamp),
       TIPO_ESCRITURACAO = CAST(:TIPO_ESCRITURACAO AS numeric),
       ATIVIDADE_PREPONDERANTE = CAST(:ATIVIDADE_PREPONDERANTE AS numeric),
       NOME_CONTADOR = :NOME_CONTADOR, CPF_CONTADOR = CAST(:CPF_CONTADOR AS numeric),
       CRC_CONTADOR = :CRC_CONTADOR, ID_ENTIDADE_ESCRITORIO = CAST(:ID_ENTIDADE_ESCRITORIO AS numeric),
       USUARIO_APURACAO = :USUARIO_APURACAO, USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO,
       DATA_APURACAO = CAST(:DATA_APURACAO AS date), DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp)
 WHERE ID_APURACAO_IPI = :ID_APURACAO_IPI AND CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

constexpr auto Q_InsereIpi = R"SQL(INSERT INTO KORVA_FIS.APURACAO_IPI
       (ID_APURACAO_IPI, CODIGO_EMPRESA, ESTORNO_CREDITO, ESTORNO_DEBITO, SALDO_CREDOR_PERIODO_ANTERIOR,
        DEDUCAO, IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR, VALOR_SAIDA, VALOR_ENTRADA, SALDO_DEVEDOR,
        TOTAL_DEBITO, TOTAL_CREDITO, ANO, MES, DATA_INICIAL, DATA_FINAL, TIPO_ESCRITURACAO,
        ATIVIDADE_PREPONDERANTE, NOME_CONTADOR, CPF_CONTADOR, CRC_CONTADOR, ID_ENTIDADE_ESCRITORIO,
        USUARIO_APURACAO, USUARIO_FECHAMENTO, DATA_APURACAO, DATA_FECHAMENTO)
VALUES (:ID_APURACAO_IPI, :CODIGO_EMPRESA, :ESTORNO_CREDITO, :ESTORNO_DEBITO, :SALDO_CREDOR_PERIODO_ANTERIOR,
        :DEDUCAO, :IMPOSTO_RECOLHER, :SALDO_CREDOR_TRANSPORTAR, :VALOR_SAIDA, :VALOR_ENTRADA, :SALDO_DEVEDOR,
        :TOTAL_DEBITO, :TOTAL_CREDITO, :ANO, :MES, CAST(:DATA_INICIAL AS timestamp),
        CAST(:DATA_FINAL AS timestamp), CAST(:TIPO_ESCRITURACAO AS numeric),
        CAST(:ATIVIDADE_PREPONDERANTE AS numeric), :NOME_CONTADOR, CAST(:CPF_CONTADOR AS numeric),
        :CRC_CONTADOR, CAST(:ID_ENTIDADE_ESCRITORIO AS numeric), :USUARIO_APURACAO, :USUARIO_FECHAMENTO,
        CAST(:DATA_APURACAO AS date), CAST(:DATA_FECHAMENTO AS timestamp)))SQL";

constexpr auto Q_CreditoPresumido = R"SQL(UPDATE %1
   SET COD_AJUSTE_CREDITO_PRESUMIDO = :COD_AJUSTE,
       ID_HISTORICO_CRED_PRESUMIDO = CAST(:ID_HISTORICO AS numeric),
       COD_AJUSTE_PRESUMIDO_APURACAO = :COD_AJUSTE_APURACAO
 WHERE ID_ITEM_NOTA = :ID_ITEM_NOTA)SQL";

constexpr auto Q_ApuracaoAnterior = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_FINAL < CAST(:DATA AS timestamp)
   AND DATA_FECHAMENTO IS NULL AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

constexpr auto Q_ApuracaoPosterior = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_INICIAL > CAST(:DATA AS timestamp)
   AND DATA_FECHAMENTO IS NOT NULL AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

constexpr auto Q_ApuracaoAnteriorDataFechamento = R"SQL(SELECT count(*) AS QTDE FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TIPO = 'P' AND DATA_FINAL < CAST(:DATA_INICIAL AS timestamp)
   AND DATA_FECHAMENTO > CAST(:DATA_APURACAO AS timestamp) AND ID_APURACAO_ICMS <> :ID_APURACAO_ICMS)SQL";

constexpr auto Q_VerificaFechamento = R"SQL(SELECT pkg_fechamento.consulta_fechamento(
    p_codigo_empresa => CAST(:p_codigo_empresa AS numeric), p_data => CAST(:p_data AS timestamp),
    p_tabela => :p_tabela, p_chave => CAST(:p_chave AS numeric), p_tipo => :p_tipo) AS FECHADO)SQL";

constexpr auto Q_AtualizaST = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS_ST
   SET TOTAL_DEBITO = :TOTAL_DEBITO, OUTRO_DEBITO = :OUTRO_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO,
       OUTRO_CREDITO = :OUTRO_CREDITO, ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_DEVEDOR = :SALDO_DEVEDOR, IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER,
       SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR, DEDUCAO = :DEDUCAO
 WHERE ID_APURACAO_ICMS_ST = :ID)SQL";

constexpr auto Q_AtualizaDIFAL = R"SQL(UPDATE KORVA_FIS.APURACAO_DIFAL
   SET TOTAL_DEBITO = :TOTAL_DEBITO, OUTRO_DEBITO = :OUTRO_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO,
       OUTRO_CREDITO = :OUTRO_CREDITO, ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_DEVEDOR = :SALDO_DEVEDOR, IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER,
       SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR, DEDUCAO = :DEDUCAO,
       VALOR_DEVOLUCAO_DIFAL = :VALOR_DEVOLUCAO_DIFAL
 WHERE ID_APURACAO_DIFAL = :ID)SQL";

// The period and its partial periods, by the principal's id.
constexpr auto Q_ReabreApuracao = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL
 WHERE ID_APURACAO_ICMS = :ID
    OR ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                             WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

constexpr auto Q_ReabreIpi = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL
 WHERE ID_APURACAO_IPI = :ID
    OR ID_APURACAO_IPI IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                            WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

constexpr auto Q_FechaParciais = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp), USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO
 WHERE ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                             WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

constexpr auto Q_FechaIpiParciais = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp), USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO
 WHERE ID_APURACAO_IPI IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                            WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID))SQL";

QString L(const char* s) {
    return QString::fromUtf8(s);
}

bool emEdicao(const db::Dataset* q) {
    return q && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert);
}

void recusa(const char* texto) {
    throw std::runtime_error(texto);
}

db::Field& campo(db::Dataset* q, const char* nome) {
    return q->fieldByName(QLatin1String(nome));
}

// A key or code that counts as not given: Null, blank or zero.
bool vazioOuZero(const db::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0;
}

// Runs fn in a transaction of its own unless one is open already; rolls back what it did on failure.
template <typename Fn> void emTransacao(db::Database& d, Fn&& fn) {
    const bool propria = !d.inTransaction();
    if (propria)
        d.startTransaction();
    try {
        fn();
        if (propria && d.inTransaction())
            d.commit();
    } catch (...) {
        try {
            if (propria && d.inTransaction())
                d.rollback();
        } catch (...) {
            // The step's own failure is the one to report.
        }
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------- the assessment run

void TF_ApuracaoIcmsIPIDetalhe::executaEtapa(const QString& sql,
                                             const std::function<void(db::Query&)>& parametros) {
    if (emEdicao(MainTable))
        Grava();
    TGravacao gravacao;
    gravacao.Prepara = [&] {
        db::Query q(nullptr, QStringLiteral("Data_base"));
        q.sql().setText(sql);
        parametros(q);
        q.open();
        q.close();
        if (!emEdicao(MainTable))
            MainTable->edit();
        campo(MainTable, "USUARIO_APURACAO").setAsString(BuscaUsuario());
        campo(MainTable, "DATA_APURACAO").setValue(BuscaDataServidor());
    };
    gravacao.ChamaOnCommit = false;
    gravacao.ContinuaEditando = true;
    GravaEmTransacao(gravacao);
}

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

void TF_ApuracaoIcmsIPIDetalhe::mostraAbaResumo(QWidget* aba, bool visivel) {
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(aba), visivel);
}

namespace {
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
    reabreResumo();
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundersul(int codigo_empresa, int idCodigoApuracaoICMS,
                                                       int idCodigoApuracaoParcial, const QDate& DataInicial,
                                                       const QDate& DataFinal) {
    if (DataInicial < QDate::fromString(QStringLiteral("01/03/2019"), QStringLiteral("dd/MM/yyyy")))
        return;
    executaEtapa(L(Q_GerarApuracaoFundersul), [&](db::Query& q) {
        parametrosFundo(q, codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial,
                        DataFinal);
        q.paramByName(QStringLiteral("p_consolidar_empresa_cnpj")).setAsFloat(1);
    });
    Q_ResumoFundersul->close();
    Q_ResumoFundersul->open();
    mostraAbaResumo(tbsFundersul, !Q_ResumoFundersul->isEmpty());
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS,
                                                        int idCodigoApuracaoParcial, const QDate& DataInicial,
                                                        const QDate& DataFinal, const QDate& DataVencimento) {
    executaEtapa(L(Q_GerarApuracaoFundeinfra), [&](db::Query& q) {
        parametrosFundo(q, codigo_empresa, idCodigoApuracaoICMS, idCodigoApuracaoParcial, DataInicial,
                        DataFinal);
        if (DataVencimento.isValid())
            q.paramByName(QStringLiteral("p_data_vencimento")).setAsDate(DataVencimento);
        else
            q.paramByName(QStringLiteral("p_data_vencimento")).clear();
    });
    Q_ResumoFundeinfra->close();
    Q_ResumoFundeinfra->paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(idAtual());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(campo(MainTable, "CODIGO_EMPRESA").asFloat());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_inicial")).setAsDate(dtpDataInicial->date());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_final")).setAsDate(dtpDataFinal->date());
    Q_ResumoFundeinfra->open();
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
    const double empresa = campo(MainTable, "CODIGO_EMPRESA").asFloat();
    db::Query existe(nullptr, QStringLiteral("Data_Base"));
    existe.sql().setText(L(Q_ExisteIpi));
    existe.paramByName(QStringLiteral("ID_APURACAO_IPI")).setAsFloat(idCodigoApuracao);
    existe.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    existe.open();

    db::Query grava(nullptr, QStringLiteral("Data_Base"));
    grava.sql().setText(L(existe.isEmpty() ? Q_InsereIpi : Q_AtualizaIpi));
    auto p = [&grava](const char* nome) -> db::Param& { return grava.paramByName(QLatin1String(nome)); };
    p("ID_APURACAO_IPI").setAsFloat(idAtual());
    p("CODIGO_EMPRESA").setAsFloat(empresa);
    const std::pair<const char*, const char*> resumo[] = {
        {"ESTORNO_CREDITO", "ESTORNOS_CREDITO_IPI"},
        {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_IPI"},
        {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_IPI"},
        {"DEDUCAO", "DEDUCAO_IPI"},
        {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_IPI"},
        {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_IPI"},
        {"VALOR_SAIDA", "VALOR_IMPOSTO_IPI_DEBITO"},
        {"VALOR_ENTRADA", "VALOR_IMPOSTO_IPI_CREDITO"},
        {"SALDO_DEVEDOR", "SALDO_DEVEDOR_IPI"},
        {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_IPI"},
        {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_IPI"},
    };
    for (const auto& [coluna, origem] : resumo)
        p(coluna).setAsFloat(QryResumo->isEmpty() ? 0 : campo(QryResumo, origem).asFloat());
    p("ANO").setAsInteger(campo(MainTable, "ANO").asInteger());
    p("MES").setAsInteger(campo(MainTable, "MES").asInteger());
    p("DATA_INICIAL").setAsDateTime(campo(MainTable, "DATA_INICIAL").asDateTime());
    p("DATA_FINAL").setAsDateTime(campo(MainTable, "DATA_FINAL").asDateTime());
    for (const char* numero : {"TIPO_ESCRITURACAO", "ATIVIDADE_PREPONDERANTE"})
        p(numero).setAsString(campo(MainTable, numero).isNull() ? QString()
                                                                : campo(MainTable, numero).asString());
    for (const char* texto : {"NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR", "ID_ENTIDADE_ESCRITORIO",
                              "USUARIO_APURACAO", "USUARIO_FECHAMENTO"}) {
        const QVariant v = campo(MainTable, texto).value();
        p(texto).setAsString(v.isNull() ? QString() : v.toString());
    }
    if (dataApuracao.isValid())
        p("DATA_APURACAO").setAsDate(dataApuracao.date());
    else
        p("DATA_APURACAO").clear();
    if (campo(MainTable, "DATA_FECHAMENTO").isNull())
        p("DATA_FECHAMENTO").clear();
    else
        p("DATA_FECHAMENTO").setAsDateTime(campo(MainTable, "DATA_FECHAMENTO").asDateTime());
    grava.execSql();
}

void TF_ApuracaoIcmsIPIDetalhe::atualizaCreditoPresumido(const char* tabela, double idItemNota,
                                                         const QString& codAjuste, double idHistorico,
                                                         const QString& codAjusteApuracao) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(L(Q_CreditoPresumido).arg(QLatin1String(tabela)));
    q.paramByName(QStringLiteral("COD_AJUSTE")).setAsString(codAjuste.isEmpty() ? QString() : codAjuste);
    if (QString::number(idHistorico) == QLatin1String("0"))
        q.paramByName(QStringLiteral("ID_HISTORICO")).clear();
    else
        q.paramByName(QStringLiteral("ID_HISTORICO")).setAsFloat(idHistorico);
    q.paramByName(QStringLiteral("COD_AJUSTE_APURACAO")).setAsString(codAjusteApuracao);
    q.paramByName(QStringLiteral("ID_ITEM_NOTA")).setAsFloat(idItemNota);
    q.execSql();
}

void TF_ApuracaoIcmsIPIDetalhe::releNotas(db::Query* q) {
    const auto marcador = q->bookmark();
    const int linhas = q->recordCount();
    q->close();
    q->paramByName(QStringLiteral("CodigoEmpresa"))
        .setAsInteger(campo(MainTable, "CODIGO_EMPRESA").asInteger());
    q->paramByName(QStringLiteral("DataInicial")).setAsDate(dtpDataInicial->date());
    q->paramByName(QStringLiteral("DataFinal")).setAsDate(dtpDataFinal->date());
    q->open();
    if (linhas > 1 && q->recordCount() > 1)
        q->gotoBookmark(marcador);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaCreditoPresumidoEntrada(double idItemNota, const QString& codAjuste,
                                                                double idHistorico,
                                                                const QString& codAjusteApuracao) {
    atualizaCreditoPresumido("KORVA_MAT.ITEM_ENTRADA", idItemNota, codAjuste, idHistorico, codAjusteApuracao);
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

void TF_ApuracaoIcmsIPIDetalhe::avisaParametrosDifal() {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setObjectName(QStringLiteral("Q_DiferencialAliquota"));
    q.sql().setText(L(Q_DiferencialAliquota));
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(idAtual());
    q.open();
    if (q.isEmpty())
        return;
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

void TF_ApuracaoIcmsIPIDetalhe::atualizaBotoesApuracao(double id) {
    const bool aberto = ApuracaoFechada(id);
    for (QWidget* w :
         {static_cast<QWidget*>(btnApurar), static_cast<QWidget*>(B_IncluiApuracaoParcial),
          static_cast<QWidget*>(B_ModificaApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial)})
        w->setEnabled(aberto);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1})
        m->setEnabled(aberto);
    btnReabrir->setText(ReabrirOuFechar(id));
}

void TF_ApuracaoIcmsIPIDetalhe::btnApurarClick() {
    if (!campo(MainTable, "DATA_FECHAMENTO").isNull()) {
        ui::messageBox(
            ui::MessageKind::Information,
            L("Atenção! Para Apurar o ICMS é necessario reabrir a Apuração! Por favor, verifique! "),
            ui::Button::Ok);
        throw ui::Abort();
    }
    if (emEdicao(MainTable)) {
        const QDate inicio = campo(MainTable, "DATA_INICIAL").asDate();
        campo(MainTable, "ANO").setAsInteger(inicio.year());
        campo(MainTable, "MES").setAsInteger(inicio.month());
        Grava();
        auto linha = [this](const char* nome) { return campo(MainTable, nome); };
        const int empresa = linha("CODIGO_EMPRESA").asInteger();
        const int id = linha("ID_APURACAO_ICMS").asInteger();
        const QDate dataInicial = linha("DATA_INICIAL").asDate();
        const QDate dataFinal = linha("DATA_FINAL").asDate();
        GerarApuracaoIcmsFeef(empresa, id, 0, dataInicial, dataFinal);
        GerarApuracaoFundersul(empresa, id, 0, dataInicial, dataFinal);
        GerarApuracaoFundeinfra(empresa, id, 0, dataInicial, dataFinal, DBDateEdit2->date());
        GravaAtualizaApuracaoIPI(static_cast<int>(idAtual()), BuscaDataServidor());
        GerarApuracaoIcmsST(static_cast<int>(idAtual()));
        GerarApuracaoDIFAL(static_cast<int>(idAtual()));
        Pr_GerarApuracaoCreditoPresumido(empresa, id, 0, dataInicial, dataFinal);
        avisaParametrosDifal();
        if (!emEdicao(MainTable))
            MainTable->edit();
        if (idAtual() != 0) {
            atualizaBotoesApuracao(idAtual());
            reabreResumo();
        }
    }
    ui::processPendingMessages();
    repaint();
    ui::processPendingMessages();
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
        if (q->isOpen() && !q->isEmpty() && !emEdicao(q))
            q->edit();
    AtualizaPainelInconsistencia();
}

// ---------------------------------------------------------------- closing and reopening

bool TF_ApuracaoIcmsIPIDetalhe::existe(const char* sql, const std::function<void(db::Query&)>& parametros) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(L(sql));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(campo(MainTable, "CODIGO_EMPRESA").asFloat());
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(idAtual());
    parametros(q);
    q.open();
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

namespace {
// The ten totals that a state row of the ST or DIFAL summary keeps, by column and summary field.
std::vector<std::pair<const char*, QString>> totais(const char* sufixo) {
    const auto s = [sufixo](const char* base) { return QLatin1String(base) + QLatin1String(sufixo); };
    return {{"TOTAL_DEBITO", s("TOTAL_DEBITO_IMPOSTO_")},
            {"OUTRO_DEBITO", s("OUTROS_DEBITOS_")},
            {"TOTAL_CREDITO", s("TOTAL_CREDITO_IMPOSTO_")},
            {"OUTRO_CREDITO", s("OUTROS_CREDITO_")},
            {"ESTORNO_CREDITO", s("ESTORNOS_CREDITO_")},
            {"ESTORNO_DEBITO", s("ESTORNOS_DEBITO_")},
            {"SALDO_DEVEDOR", s("SALDO_DEVEDOR_")},
            {"IMPOSTO_RECOLHER", s("IMPOSTO_RECOLHER_")},
            {"SALDO_CREDOR_TRANSPORTAR", s("SALDOCR_TRANS_SEGUINTE_")},
            {"DEDUCAO", s("DEDUCAO_")}};
}

// The rows of the summary as it is open: the closing stores the figures it checked.
void gravaTotais(db::Query* resumo, const char* sql, const char* chave, const char* sufixo, bool devolucao) {
    if (!resumo->isOpen())
        return;
    for (resumo->first(); !resumo->eof(); resumo->next()) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(L(sql));
        for (const auto& [coluna, origem] : totais(sufixo))
            q.paramByName(QLatin1String(coluna)).setAsFloat(resumo->fieldByName(origem).asFloat());
        if (devolucao)
            q.paramByName(QStringLiteral("VALOR_DEVOLUCAO_DIFAL"))
                .setAsFloat(resumo->fieldByName(QStringLiteral("DEVOLUCAO_DIFAL")).asFloat());
        q.paramByName(QStringLiteral("ID")).setAsFloat(resumo->fieldByName(QLatin1String(chave)).asFloat());
        q.execSql();
    }
    resumo->first();
}
} // namespace

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoIcmsST() {
    // Inside the closing's transaction; on its own it commits by itself.
    emTransacao(MainTable->database(),
                [this] { gravaTotais(Q_ResumoIcmsST, Q_AtualizaST, "ID_APURACAO_ICMS_ST", "ICMS", false); });
}

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoDIFAL() {
    emTransacao(MainTable->database(), [this] {
        for (db::Query* q : {Q_ResumoDIFAL, Q_ResumoFCP})
            gravaTotais(q, Q_AtualizaDIFAL, "ID_APURACAO_DIFAL", "DIFAL", true);
    });
}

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
    return std::llround(valor * 100);
}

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
        for (const char* imposto : {"ICMS", "IPI"}) {
            const QString sufixo = QLatin1String(imposto);
            const double deducao = QryResumo->fieldByName(QStringLiteral("DEDUCAO_") + sufixo).asFloat();
            const double saldo = QryResumo->fieldByName(QStringLiteral("SALDO_DEVEDOR_") + sufixo).asFloat();
            if (centavos(deducao) > centavos(saldo))
                recusaDeducao(sufixo == QLatin1String("ICMS") ? "ICMS Próprio" : "IPI", ufEmpresa(), deducao,
                              saldo);
        }
    }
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
        for (r.q->first(); !r.q->eof(); r.q->next()) {
            const double deducao =
                r.q->fieldByName(QLatin1String("DEDUCAO_") + QLatin1String(r.sufixo)).asFloat();
            const double saldo =
                r.q->fieldByName(QLatin1String("SALDO_DEVEDOR_") + QLatin1String(r.sufixo)).asFloat();
            if (centavos(deducao) > centavos(saldo)) {
                const QString uf = campo(r.q, "UF").asString();
                r.q->first();
                recusaDeducao(r.imposto, uf, deducao, saldo);
            }
        }
        r.q->first();
    }
}

void TF_ApuracaoIcmsIPIDetalhe::verificaPagamentos() {
    struct Resumo {
        db::Query* q;
        const char* valor;
        const char* obrigacao;
        const char* receita;
        const char* vencimento;
    };
    const Resumo resumos[] = {
        {Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS",
         "Operação não permitida! Por favor informe o Código Obrigação para o ICMS ST (",
         "Operação não permitida! Por favor informe o Código Receita para o ICMS ST (",
         "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS ST ("},
        {Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL",
         "Operação não permitida! Por favor informe o Código Obrigação para o DIFAL (",
         "Operação não permitida! Por favor informe o Código Receita para o DIFAL (",
         "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o DIFAL ("},
        {Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL",
         "Operação não permitida! Por favor informe o Código Obrigação para o FCP (",
         "Operação não permitida! Por favor informe o Código Receita para o FCP (",
         "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o FCP ("},
    };
    for (const Resumo& r : resumos) {
        if (!r.q->isOpen())
            continue;
        for (r.q->first(); !r.q->eof(); r.q->next()) {
            if (campo(r.q, r.valor).asFloat() <= 0)
                continue;
            const QString uf = campo(r.q, "UF").asString() + QStringLiteral(").");
            const char* texto = nullptr;
            if (vazioOuZero(campo(r.q, "ID_TABELA_OBRIGACAO_ICMS")))
                texto = r.obrigacao;
            else if (campo(r.q, "CODIGO_RECEITA_EFD").asString().trimmed().isEmpty())
                texto = r.receita;
            else if (campo(r.q, "DATA_VENCIMENTO_RECOLHER").isNull())
                texto = r.vencimento;
            if (texto) {
                r.q->first();
                throw std::runtime_error((L(texto) + uf).toStdString());
            }
        }
        r.q->first();
    }
}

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
    if (QryResumo->isOpen() && !QryResumo->isEmpty() &&
        campo(QryResumo, "IMPOSTO_RECOLHER_ICMS").asFloat() > 0) {
        if (vazioOuZero(campo(MainTable, "ID_TABELA_OBRIGACAO_ICMS")))
            recusa("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.");
        if (campo(MainTable, "CODIGO_RECEITA_EFD").asString().trimmed().isEmpty())
            recusa("Operação não permitida! Por favor informe o Código Receita para o ICMS Próprio.");
        if (campo(MainTable, "DATA_VENCIMENTO_RECOLHER").isNull())
            recusa(
                "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS "
                "Próprio.");
    }
    verificaPagamentos();
    if (!emEdicao(MainTable)) {
        atualizaBotoesApuracao(idAtual());
        return;
    }
    const QDate inicio = campo(MainTable, "DATA_INICIAL").asDate();
    campo(MainTable, "ANO").setAsInteger(inicio.year());
    campo(MainTable, "MES").setAsInteger(inicio.month());

    // What the closing writes on the row, kept so that a failed closing leaves the row as it was.
    static const std::pair<const char*, const char*> copia[] = {
        {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_ICMS"},
        {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_ICMS"},
        {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_ICMS"},
        {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_ICMS"},
        {"SALDO_DEVEDOR", "SALDO_DEVEDOR_ICMS"},
        {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_ICMS"},
        {"DEDUCAO", "DEDUCAO_ICMS"},
        {"ESTORNO_CREDITO", "ESTORNOS_CREDITO_ICMS"},
        {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_ICMS"},
        {"VALOR_SAIDA", "VALOR_IMPOSTO_ICMS_DEBITO"},
        {"VALOR_ENTRADA", "VALOR_IMPOSTO_ICMS_CREDITO"},
    };
    std::vector<std::pair<const char*, QVariant>> antes;
    for (const char* c : {"DATA_FECHAMENTO", "USUARIO_FECHAMENTO"})
        antes.emplace_back(c, campo(MainTable, c).value());
    for (const auto& [coluna, origem] : copia)
        antes.emplace_back(coluna, campo(MainTable, coluna).value());

    const double id = idAtual();
    // The row, the summary copy, the IPI, ST and DIFAL rows and the partial periods' stamps are one closing:
    // all of it is committed together or none of it; a transaction the caller opened stays the caller's.
    TGravacao gravacao;
    gravacao.Prepara = [&] {
        if (id == 0)
            return;
        atualizaBotoesApuracao(id);
        campo(MainTable, "DATA_FECHAMENTO").setValue(BuscaDataServidor());
        campo(MainTable, "USUARIO_FECHAMENTO").setAsString(BuscaUsuario());
        for (const auto& [coluna, origem] : copia)
            campo(MainTable, coluna)
                .setAsFloat(QryResumo->isEmpty() ? 0 : campo(QryResumo, origem).asFloat());
    };
    gravacao.Complementa = [&] {
        GravaAtualizaApuracaoIPI(static_cast<int>(idAtual()), campo(MainTable, "DATA_APURACAO").asDateTime(),
                                 false);
        GravaAtualizaApuracaoIcmsST();
        GravaAtualizaApuracaoDIFAL();
        if (campo(MainTable, "DATA_FECHAMENTO").isNull())
            return;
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
    gravacao.Desfaz = [&] {
        for (const auto& [coluna, valor] : antes)
            campo(MainTable, coluna).setValue(valor);
        atualizaBotoesApuracao(idAtual());
    };
    GravaEmTransacao(gravacao);
    atualizaBotoesApuracao(idAtual());
}

void TF_ApuracaoIcmsIPIDetalhe::reabreApuracao() {
    if (campo(MainTable, "DATA_INICIAL").asDate().year() < 2012)
        recusa("Operação não permitida! Só é possível reabrir a apuração apartir do ano de 2012.");
    if (ExisteApuracaoPosterior(QDateTime(dtpDataFinal->date(), QTime(0, 0))))
        recusa("Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.");
    const double id = idAtual();
    // The period, its partial periods and their IPI rows open again together or not at all.
    emTransacao(MainTable->database(), [id] {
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
    MainTable->cancelUpdates();
    MainTable->close();
    MainTable->open();
    for (MainTable->first(); !MainTable->eof(); MainTable->next())
        if (campo(MainTable, "ID_APURACAO_ICMS").asFloat() == id)
            break;
    dtpDataInicial->setDate(campo(MainTable, "DATA_INICIAL").asDate());
    dtpDataFinal->setDate(campo(MainTable, "DATA_FINAL").asDate());
    CarregaTela();
    atualizaBotoesApuracao(id);
}

void TF_ApuracaoIcmsIPIDetalhe::btnReabrirClick() {
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
        if (q->isOpen() && !q->isEmpty() && emEdicao(q))
            q->post();
    // The button does what the screen showed; when another user closed or reopened the period meanwhile, the
    // user is told instead of the opposite being done.
    const bool viuAberto = campo(MainTable, "DATA_FECHAMENTO").isNull();
    if ((ReabrirOuFechar(idAtual()) == QLatin1String("Fechar")) != viuAberto)
        recusa("Operação não permitida! O período foi fechado ou reaberto por outro usuário. Feche a tela e "
               "abra o período novamente.");
    if (viuAberto)
        fechaApuracao();
    else
        reabreApuracao();
    releRegistro();

    const bool aberto = ApuracaoFechada(idAtual());
    for (QWidget* w : {static_cast<QWidget*>(chkRegistro1400), static_cast<QWidget*>(rdgRegistro1100),
                       static_cast<QWidget*>(chkConsideracao1105_1110)})
        w->setEnabled(aberto);
    CK_GeraRegistro_c197->setEnabled(chkConsideracao1105_1110->isEnabled());
    for (ui::DBCheckBox* c :
         {CK_SaidaCreditoRegistro_e110, CK_SaidaRegistro_e111, CK_DevolucaoSaidaDebito_e110,
          CK_DevolucaoSaidaCredito_e110, CK_DevolucaoSaida_e111})
        c->setEnabled(CK_GeraRegistro_c197->isEnabled());
    const bool ativo = CK_GeraRegistro_c197->isEnabled() && CK_DevolucaoSaidaDebito_e110->isChecked() &&
                       CK_DevolucaoSaidaCredito_e110->isChecked();
    DBEdt_HistoricoDevolucaoSaida->setEnabled(ativo);
    lblHistoricoDevolucaoSaida->setEnabled(ativo);
    SpB_HistoricoDevolucaoSaida->setEnabled(ativo);

    const bool fechar = btnReabrir->text() == QLatin1String("Fechar");
    dtpDataInicial->setReadOnly(!fechar);
    QPalette paleta = dtpDataInicial->palette();
    // The grey of the screen's other read-only fields.
    paleta.setColor(QPalette::Base, fechar ? palette().color(QPalette::Base) : QColor(0xC8, 0xC8, 0xC8));
    dtpDataInicial->setPalette(paleta);
    auto valor = [](db::Query* q, const char* nome) {
        return q->isOpen() && !q->isEmpty() ? campo(q, nome).asFloat() : 0.0;
    };
    AtivaDesativaCampos(QStringLiteral("ST"), valor(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("DIFAL"),
                        valor(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("FCP"), valor(Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("FUNDERSUL"), valor(Q_ResumoFundersul, "VALOR") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && fechar);
    AtivaDesativaCampos(QStringLiteral("PARAMETROS"), fechar);
    for (QWidget* w :
         {static_cast<QWidget*>(B_IncluiApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial)})
        w->setEnabled(aberto);
    Adiciona1->setEnabled(aberto);
    Exclui1->setEnabled(aberto);
    const bool blocoK = aberto && chkGeraBlocoK->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(gbBlocoK), static_cast<QWidget*>(rdgBlocoKCompleto),
                       static_cast<QWidget*>(rdgTipoDocBlocoK)})
        w->setEnabled(blocoK);
}

// ---------------------------------------------------------------- New

void TF_ApuracaoIcmsIPIDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    campo(MainTable, "ID_ENTIDADE_ESCRITORIO").clear();
    edtEscritorioContabilidade->clear();
    rgpAtividade->setItemIndex(-1);
    const QDate hoje = BuscaDataServidor().date();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    campo(MainTable, "DATA_INICIAL").setAsDate(primeiro);
    campo(MainTable, "DATA_FINAL").setAsDate(ultimo);
    dtpDataInicial->setDate(primeiro);
    dtpDataFinal->setDate(ultimo);
}
