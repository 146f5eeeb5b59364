/*
 * Lists the principal assessment periods of one company and handles their creation, checking,
 * saving and deletion. Moving QryEmpresa to another company reopens MainTable, whose BeforeOpen
 * handler binds that company, and the grid shows the result. The buttons hand MainTable to one
 * detail screen owned by the list, while MainTable's own events fill new rows, refuse bad ones and
 * clear dependent rows before a delete. Handlers reach the detail screen through detalhe(), which
 * also points the two global references at this list, since several lists may be open.
 */
#include "assessment/U_ApuracaoIcmsIPI.h"

#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "routines/GravarRegistro.h"
#include "routines/Rotinas.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

ui::ScreenRef<TF_ApuracaoIcmsIPI> F_ApuracaoIcmsIPI;

namespace {

// One row per group of companies (KORVA_FIS.EMPRESAS_GRUPO: one CNPJ, or a company without one alone): the
// group's lowest code, offered only when the user may use that company.
constexpr auto QryEmpresa_SQL = R"SQL(SELECT E.CODIGO_EMPRESA,
       concat('(', to_char(E.CODIGO_EMPRESA, '09'), ') ', E.RAZAO_SOCIAL) AS RAZAO,
       concat('(CNPJ: ', G.CGC, ') ', E.RAZAO_SOCIAL) AS RAZAO_SOCIAL,
       E.UF, E.VERSAO_PREF, G.CGC, E.DATA_VIGENCIA_BLOCO_K, G.QTDE_CGC, G.LISTA_EMPRESA
  FROM (SELECT min(EM.CODIGO_EMPRESA) AS CODIGO_EMPRESA,
               CAST(substr(korva.formata_cnpj(NULLIF(trim(min(EM.CGC)), '')), 1, 22) AS varchar(22)) AS CGC,
               count(NULLIF(trim(EM.CGC), '')) AS QTDE_CGC,
               CAST(substr(string_agg(DISTINCT CAST(EM.CODIGO_EMPRESA AS text), ','
                                      ORDER BY CAST(EM.CODIGO_EMPRESA AS text)), 1, 60) AS varchar(60))
                   AS LISTA_EMPRESA
          FROM KORVA_FIS.EMPRESA EM
          -- The group's lowest code names the group.
         CROSS JOIN LATERAL (SELECT min(M.CODIGO_EMPRESA) AS CODIGO
                               FROM korva_fis.empresas_grupo(EM.CODIGO_EMPRESA) AS M (CODIGO_EMPRESA)) GR
         GROUP BY GR.CODIGO) G
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = G.CODIGO_EMPRESA
 WHERE korva.permissao_empresa(E.CODIGO_EMPRESA) = 1
 ORDER BY RAZAO, E.CODIGO_EMPRESA)SQL";

// The principal periods of the company (a partial period is the partial side of a link). The office is the
// entity whose ID_ENTIDADE the period names, as the supplier check at save reads it.
constexpr auto MainTable_SQL = R"SQL(SELECT
       A.ID_APURACAO_ICMS, A.CODIGO_EMPRESA, A.ESTORNO_CREDITO, A.ESTORNO_DEBITO,
       A.SALDO_CREDOR_PERIODO_ANTERIOR, A.DEDUCAO, A.IMPOSTO_RECOLHER, A.SALDO_CREDOR_TRANSPORTAR,
       A.VALOR_SAIDA, A.VALOR_ENTRADA, A.SALDO_DEVEDOR, A.TOTAL_DEBITO, A.TOTAL_CREDITO, A.ANO,
       A.MES, A.DATA_INICIAL, A.DATA_FINAL, A.VALOR_SAIDA_SUBST, A.VALOR_ENTRADA_SUBST, A.TIPO,
       A.UF, A.TIPO_ESCRITURACAO, A.NUMERO_RECIBO_ANTERIOR, A.ATIVIDADE_PREPONDERANTE,
       A.NOME_CONTADOR, A.CPF_CONTADOR, A.CRC_CONTADOR, A.ID_ENTIDADE_ESCRITORIO,
       A.USUARIO_APURACAO, A.DATA_APURACAO, A.USUARIO_FECHAMENTO, A.DATA_FECHAMENTO,
       A.DATA_GERACAO_EFD, A.USUARIO_GERACAO_EFD, A.DATA_GERACAO_SINTEGRA,
       A.USUARIO_GERACAO_SINTEGRA, A.DATA_GERACAO_GIA, A.USUARIO_GERACAO_GIA,
       A.DATA_VENCIMENTO_RECOLHER, A.CODIGO_RECEITA_EFD, A.ID_TABELA_OBRIGACAO_ICMS,
       A.DATA_GERACAO_DMA, A.USUARIO_GERACAO_DMA, A.DATA_GERACAO_DIME, A.USUARIO_GERACAO_DIME,
       A.DATA_GERACAO_PGVAT, A.USUARIO_GERACAO_PGVAT, A.CODIGO_CONTA_CONTABIL,
       A.UTILIZA_DATA_AVERBACAO_1100, A.GERA_BLOCO_1400, A.GERA_BLOCO_K, A.TIPO_DOC_BLOCO_K,
       A.BLOCO_K_COMPLETO, A.EFD_CLAS_ESTAB_IND, A.USUARIO_GERACAO_DIEF, A.DATA_GERACAO_DIEF,
       A.CONSIDERA_NOTA_CANCELADA_1100, A.GERA_REGISTRO_C197, A.SAIDA_CREDITO_REGISTRO_E110,
       A.SAIDA_REGISTRO_E111, A.DEVOLUCAO_SAIDA_DEBITO_E110, A.DEVOLUCAO_SAIDA_CREDITO_E110,
       A.ID_HISTORICO_ICMS, A.DEVOLUCAO_SAIDA_E111,
       ENT.NOME,
       OB.CODIGO_OBRIGACAO, OB.DESCRICAO AS DESCRICAO_OBRIGACAO_ICMS,
       H.DESCRICAO AS DESCRICAO_HISTORICO_ICMS,
       EMP.PERFIL_EFD, EMP.GERA_BLOCO_1010_EFD_FISCAL,
       CASE WHEN EMP.GERA_BLOCO_1010_EFD_FISCAL = 1 THEN 'Sim' ELSE 'Não' END AS GERA_BLOCO_1010,
       CAST(substr(pkg_apuracao_icms.buscaversaoefdfiscal(A.DATA_INICIAL), 1, 3) AS varchar(3)) AS VERSAO_EFD,
       CAST(substr(pkg_apuracao_icms.buscaversaopgvat(A.DATA_INICIAL), 1, 3) AS varchar(3)) AS VERSAO_PGVAT,
       CAST(substr(pkg_apuracao_icms.buscaversaodief(date_trunc('day', A.DATA_INICIAL)), 1, 8) AS varchar(8))
           AS VERSAO_DIEF,
       A.TIPO_DECLARACAO_DIEF, A.TIPO_TRIBUTACAO_IMPOSTO_DIEF, A.TIPO_CONTRIBUINTE_DIEF,
       A.FORMA_TRIBUTACAO_IMPOSTO_DIEF, A.TROCA_MUNICIPIO_DIEF, A.NOME_CONTADOR_DIEF, A.CPF_CONTADOR_DIEF,
       A.CRC_CONTADOR_DIEF, A.EMAIL_CONTADOR_DIEF, A.TELEFONE_CONTADOR_DIEF, A.UF_CONTADOR_DIEF
  FROM KORVA_FIS.APURACAO_ICMS A
  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = A.CODIGO_EMPRESA
  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = A.ID_ENTIDADE_ESCRITORIO
  LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS OB ON OB.ID_TABELA_OBRIGACAO_ICMS = A.ID_TABELA_OBRIGACAO_ICMS
  LEFT JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = A.ID_HISTORICO_ICMS
 WHERE A.CODIGO_EMPRESA = :codigo_empresa
   AND A.TIPO = 'P'
   AND NOT EXISTS (SELECT 1
                     FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                    WHERE R.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)
 ORDER BY A.DATA_INICIAL DESC)SQL";

// The OLD_ parameters carry the values as they were read. IS NOT DISTINCT FROM treats two nulls as
// equal, so a period that was open when read (DATA_FECHAMENTO null) still matches while it stays
// open; a plain = would match no open period at all. Columns that the select joins or computes,
// such as NOME or VERSAO_EFD, are not written here.
constexpr auto UPD_MainTable_Modify = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET ID_APURACAO_ICMS = :ID_APURACAO_ICMS,
       CODIGO_EMPRESA = :CODIGO_EMPRESA,
       ESTORNO_CREDITO = :ESTORNO_CREDITO,
       ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_CREDOR_PERIODO_ANTERIOR = :SALDO_CREDOR_PERIODO_ANTERIOR,
       DEDUCAO = :DEDUCAO,
       IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER,
       SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR,
       VALOR_SAIDA = :VALOR_SAIDA,
       VALOR_ENTRADA = :VALOR_ENTRADA,
       SALDO_DEVEDOR = :SALDO_DEVEDOR,
       TOTAL_DEBITO = :TOTAL_DEBITO,
       TOTAL_CREDITO = :TOTAL_CREDITO,
       ANO = :ANO,
       MES = :MES,
       DATA_INICIAL = :DATA_INICIAL,
       DATA_FINAL = :DATA_FINAL,
       VALOR_SAIDA_SUBST = :VALOR_SAIDA_SUBST,
       VALOR_ENTRADA_SUBST = :VALOR_ENTRADA_SUBST,
       TIPO = :TIPO,
       UF = :UF,
       TIPO_ESCRITURACAO = :TIPO_ESCRITURACAO,
       NUMERO_RECIBO_ANTERIOR = :NUMERO_RECIBO_ANTERIOR,
       ATIVIDADE_PREPONDERANTE = :ATIVIDADE_PREPONDERANTE,
       NOME_CONTADOR = :NOME_CONTADOR,
       CPF_CONTADOR = :CPF_CONTADOR,
       CRC_CONTADOR = :CRC_CONTADOR,
       ID_ENTIDADE_ESCRITORIO = :ID_ENTIDADE_ESCRITORIO,
       USUARIO_APURACAO = :USUARIO_APURACAO,
       DATA_APURACAO = :DATA_APURACAO,
       USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO,
       DATA_FECHAMENTO = :DATA_FECHAMENTO,
       DATA_GERACAO_EFD = :DATA_GERACAO_EFD,
       USUARIO_GERACAO_EFD = :USUARIO_GERACAO_EFD,
       DATA_GERACAO_SINTEGRA = :DATA_GERACAO_SINTEGRA,
       USUARIO_GERACAO_SINTEGRA = :USUARIO_GERACAO_SINTEGRA,
       DATA_GERACAO_GIA = :DATA_GERACAO_GIA,
       USUARIO_GERACAO_GIA = :USUARIO_GERACAO_GIA,
       DATA_VENCIMENTO_RECOLHER = :DATA_VENCIMENTO_RECOLHER,
       CODIGO_RECEITA_EFD = :CODIGO_RECEITA_EFD,
       ID_TABELA_OBRIGACAO_ICMS = :ID_TABELA_OBRIGACAO_ICMS,
       DATA_GERACAO_DMA = :DATA_GERACAO_DMA,
       USUARIO_GERACAO_DMA = :USUARIO_GERACAO_DMA,
       DATA_GERACAO_DIME = :DATA_GERACAO_DIME,
       USUARIO_GERACAO_DIME = :USUARIO_GERACAO_DIME,
       DATA_GERACAO_PGVAT = :DATA_GERACAO_PGVAT,
       USUARIO_GERACAO_PGVAT = :USUARIO_GERACAO_PGVAT,
       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,
       UTILIZA_DATA_AVERBACAO_1100 = :UTILIZA_DATA_AVERBACAO_1100,
       GERA_BLOCO_1400 = :GERA_BLOCO_1400,
       GERA_BLOCO_K = :GERA_BLOCO_K,
       TIPO_DOC_BLOCO_K = :TIPO_DOC_BLOCO_K,
       BLOCO_K_COMPLETO = :BLOCO_K_COMPLETO,
       EFD_CLAS_ESTAB_IND = :EFD_CLAS_ESTAB_IND,
       USUARIO_GERACAO_DIEF = :USUARIO_GERACAO_DIEF,
       DATA_GERACAO_DIEF = :DATA_GERACAO_DIEF,
       CONSIDERA_NOTA_CANCELADA_1100 = :CONSIDERA_NOTA_CANCELADA_1100,
       GERA_REGISTRO_C197 = :GERA_REGISTRO_C197,
       SAIDA_CREDITO_REGISTRO_E110 = :SAIDA_CREDITO_REGISTRO_E110,
       SAIDA_REGISTRO_E111 = :SAIDA_REGISTRO_E111,
       DEVOLUCAO_SAIDA_DEBITO_E110 = :DEVOLUCAO_SAIDA_DEBITO_E110,
       DEVOLUCAO_SAIDA_CREDITO_E110 = :DEVOLUCAO_SAIDA_CREDITO_E110,
       ID_HISTORICO_ICMS = :ID_HISTORICO_ICMS,
       DEVOLUCAO_SAIDA_E111 = :DEVOLUCAO_SAIDA_E111
 WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS
   -- Only the row as it was read: an assessment, closing or reopening by another user refuses the save.
   AND DATA_APURACAO IS NOT DISTINCT FROM CAST(:OLD_DATA_APURACAO AS timestamp)
   AND DATA_FECHAMENTO IS NOT DISTINCT FROM CAST(:OLD_DATA_FECHAMENTO AS timestamp))SQL";

// The key is already in the row: MainTableNewRecord takes it from the sequence before anything is
// typed.
constexpr auto UPD_MainTable_Insert = R"SQL(INSERT INTO KORVA_FIS.APURACAO_ICMS
  (ID_APURACAO_ICMS, CODIGO_EMPRESA, ESTORNO_CREDITO, ESTORNO_DEBITO, SALDO_CREDOR_PERIODO_ANTERIOR,
   DEDUCAO, IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR, VALOR_SAIDA, VALOR_ENTRADA, SALDO_DEVEDOR,
   TOTAL_DEBITO, TOTAL_CREDITO, ANO, MES, DATA_INICIAL, DATA_FINAL, VALOR_SAIDA_SUBST,
   VALOR_ENTRADA_SUBST, TIPO, UF, TIPO_ESCRITURACAO, NUMERO_RECIBO_ANTERIOR,
   ATIVIDADE_PREPONDERANTE, NOME_CONTADOR, CPF_CONTADOR, CRC_CONTADOR, ID_ENTIDADE_ESCRITORIO,
   USUARIO_APURACAO, DATA_APURACAO, USUARIO_FECHAMENTO, DATA_FECHAMENTO, DATA_GERACAO_EFD,
   USUARIO_GERACAO_EFD, DATA_GERACAO_SINTEGRA, USUARIO_GERACAO_SINTEGRA, DATA_GERACAO_GIA,
   USUARIO_GERACAO_GIA, DATA_VENCIMENTO_RECOLHER, CODIGO_RECEITA_EFD, ID_TABELA_OBRIGACAO_ICMS,
   DATA_GERACAO_DMA, USUARIO_GERACAO_DMA, DATA_GERACAO_DIME, USUARIO_GERACAO_DIME,
   DATA_GERACAO_PGVAT, USUARIO_GERACAO_PGVAT, UTILIZA_DATA_AVERBACAO_1100, GERA_BLOCO_1400,
   GERA_BLOCO_K, TIPO_DOC_BLOCO_K, BLOCO_K_COMPLETO, EFD_CLAS_ESTAB_IND, USUARIO_GERACAO_DIEF,
   DATA_GERACAO_DIEF, CONSIDERA_NOTA_CANCELADA_1100, GERA_REGISTRO_C197,
   SAIDA_CREDITO_REGISTRO_E110, SAIDA_REGISTRO_E111, DEVOLUCAO_SAIDA_DEBITO_E110,
   DEVOLUCAO_SAIDA_CREDITO_E110, ID_HISTORICO_ICMS, DEVOLUCAO_SAIDA_E111)
VALUES
  (:ID_APURACAO_ICMS, :CODIGO_EMPRESA, :ESTORNO_CREDITO, :ESTORNO_DEBITO,
   :SALDO_CREDOR_PERIODO_ANTERIOR, :DEDUCAO, :IMPOSTO_RECOLHER, :SALDO_CREDOR_TRANSPORTAR,
   :VALOR_SAIDA, :VALOR_ENTRADA, :SALDO_DEVEDOR, :TOTAL_DEBITO, :TOTAL_CREDITO, :ANO, :MES,
   :DATA_INICIAL, :DATA_FINAL, :VALOR_SAIDA_SUBST, :VALOR_ENTRADA_SUBST, :TIPO, :UF,
   :TIPO_ESCRITURACAO, :NUMERO_RECIBO_ANTERIOR, :ATIVIDADE_PREPONDERANTE, :NOME_CONTADOR,
   :CPF_CONTADOR, :CRC_CONTADOR, :ID_ENTIDADE_ESCRITORIO, :USUARIO_APURACAO, :DATA_APURACAO,
   :USUARIO_FECHAMENTO, :DATA_FECHAMENTO, :DATA_GERACAO_EFD, :USUARIO_GERACAO_EFD,
   :DATA_GERACAO_SINTEGRA, :USUARIO_GERACAO_SINTEGRA, :DATA_GERACAO_GIA, :USUARIO_GERACAO_GIA,
   :DATA_VENCIMENTO_RECOLHER, :CODIGO_RECEITA_EFD, :ID_TABELA_OBRIGACAO_ICMS, :DATA_GERACAO_DMA,
   :USUARIO_GERACAO_DMA, :DATA_GERACAO_DIME, :USUARIO_GERACAO_DIME, :DATA_GERACAO_PGVAT,
   :USUARIO_GERACAO_PGVAT, :UTILIZA_DATA_AVERBACAO_1100, :GERA_BLOCO_1400, :GERA_BLOCO_K,
   :TIPO_DOC_BLOCO_K, :BLOCO_K_COMPLETO, :EFD_CLAS_ESTAB_IND, :USUARIO_GERACAO_DIEF,
   :DATA_GERACAO_DIEF, :CONSIDERA_NOTA_CANCELADA_1100, :GERA_REGISTRO_C197,
   :SAIDA_CREDITO_REGISTRO_E110, :SAIDA_REGISTRO_E111, :DEVOLUCAO_SAIDA_DEBITO_E110,
   :DEVOLUCAO_SAIDA_CREDITO_E110, :ID_HISTORICO_ICMS, :DEVOLUCAO_SAIDA_E111))SQL";

// Removes the principal row alone; MainTableBeforeDelete has cleared its dependents by then.
constexpr auto UPD_MainTable_Delete =
    R"SQL(DELETE FROM KORVA_FIS.APURACAO_ICMS WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS)SQL";

// Everything that belongs to a period, its partial periods included, before the period row goes: the IPI
// row and entries, the ICMS-ST and DIFAL/FCP rows with their entries, the ICMS entries (fund rows among
// them), then the partial periods themselves with their links. Each statement sees :p_id_apuracao_icms.
constexpr auto Periodos_Do_Registro = R"SQL((SELECT CAST(:p_id_apuracao_icms AS numeric)
  UNION ALL
  SELECT R.ID_APURACAO_ICMS_PARCIAL
    FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
   WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :p_id_apuracao_icms))SQL";

// The order matters. Entries go before the rows they hang on, because the ICMS-ST and DIFAL
// deletes find their entries through those rows. The links go last, because the period list and
// the delete of the partial periods read them. With principal 10 and partials 11 and 12, %1 covers
// 10, 11 and 12; the delete on APURACAO_ICMS takes only 11 and 12 and leaves row 10 to the
// dataset's own delete.
const char* const Exclusao_Dependentes[] = {
    "DELETE FROM KORVA_FIS.APURACAO_IPI_ITEM WHERE ID_APURACAO_IPI IN %1",
    "DELETE FROM KORVA_FIS.APURACAO_IPI WHERE ID_APURACAO_IPI IN %1",
    "DELETE FROM KORVA_FIS.APURACAO_ICMS_ST_ITEM\n WHERE ID_APURACAO_ICMS_ST IN (SELECT "
    "S.ID_APURACAO_ICMS_ST "
    "FROM KORVA_FIS.APURACAO_ICMS_ST S WHERE S.ID_APURACAO_ICMS IN %1)",
    "DELETE FROM KORVA_FIS.APURACAO_ICMS_ST WHERE ID_APURACAO_ICMS IN %1",
    "DELETE FROM KORVA_FIS.APURACAO_DIFAL_ITEM\n WHERE ID_APURACAO_DIFAL IN (SELECT D.ID_APURACAO_DIFAL "
    "FROM KORVA_FIS.APURACAO_DIFAL D WHERE D.ID_APURACAO_ICMS IN %1)",
    "DELETE FROM KORVA_FIS.APURACAO_DIFAL WHERE ID_APURACAO_ICMS IN %1",
    "DELETE FROM KORVA_FIS.APURACAO_ICMS_ITEM WHERE ID_APURACAO_ICMS IN %1",
    "DELETE FROM KORVA_FIS.APURACAO_ICMS\n WHERE ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL "
    "FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :p_id_apuracao_icms)",
    "DELETE FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS WHERE ID_APURACAO_ICMS_PRINCIPAL = "
    ":p_id_apuracao_icms",
};

// Finds a period that shares at least one day with the range, both ends included. The first two
// tests catch a stored period that covers an end of the range, the last two one that begins or
// ends inside it. For 1 to 31 March, a stored 10 to 20 March fails the first two and is caught by
// the third; for February, a stored January to March is caught by the first.
constexpr auto Q_PeriodoOcupado = R"SQL(SELECT 1
  FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :codigo_empresa
   AND TIPO = 'P'
   AND (CAST(:inicio AS date) BETWEEN DATA_INICIAL AND DATA_FINAL
        OR CAST(:fim AS date) BETWEEN DATA_INICIAL AND DATA_FINAL
        OR DATA_INICIAL BETWEEN :inicio AND :fim
        OR DATA_FINAL BETWEEN :inicio AND :fim)
 LIMIT 1)SQL";

// One month after the latest start, whatever gaps lie before it: a latest start of 1 March gives 1
// April. A company without a principal period yields no row.
constexpr auto Q_ProximoPeriodo = R"SQL(SELECT CAST(DATA_INICIAL + INTERVAL '1 month' AS date) AS PROXIMO
  FROM KORVA_FIS.APURACAO_ICMS
 WHERE CODIGO_EMPRESA = :codigo_empresa
   AND TIPO = 'P'
 ORDER BY DATA_INICIAL DESC
 LIMIT 1)SQL";

// The company's latest period, from which MainTableAfterInsert takes the settings of a new one.
// The new row is not stored yet at that point, so it cannot be its own model.
constexpr auto Q_UltimoPeriodo =
    R"SQL(SELECT A.ATIVIDADE_PREPONDERANTE, A.NOME_CONTADOR, A.CPF_CONTADOR, A.CRC_CONTADOR,
       A.ID_ENTIDADE_ESCRITORIO, A.GERA_BLOCO_1400, A.GERA_REGISTRO_C197, A.SAIDA_CREDITO_REGISTRO_E110,
       A.SAIDA_REGISTRO_E111, A.DEVOLUCAO_SAIDA_DEBITO_E110, A.DEVOLUCAO_SAIDA_CREDITO_E110,
       A.ID_HISTORICO_ICMS, H.DESCRICAO AS DESCRICAO_HISTORICO_ICMS, A.DEVOLUCAO_SAIDA_E111
  FROM KORVA_FIS.APURACAO_ICMS A
  LEFT JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = A.ID_HISTORICO_ICMS
 WHERE A.CODIGO_EMPRESA = :codigo_empresa
   AND A.TIPO = 'P'
 ORDER BY A.DATA_INICIAL DESC
 LIMIT 1)SQL";

// The same function and the same three characters as VERSAO_EFD in the main select, so the value
// set before a save is comparable with the one read from the list.
constexpr auto Q_VersaoEFD =
    R"SQL(SELECT CAST(substr(pkg_apuracao_icms.buscaversaoefdfiscal(CAST(:data_inicial AS date)), 1, 3) AS varchar(3))
       AS VERSAO_EFD)SQL";

// An office counts as registered when at least one supplier row of that entity has SITUACAO 'A'; a
// supplier in another situation is treated like none.
constexpr auto Q_Escritorio = R"SQL(SELECT 1
  FROM KORVA_MAT.FORNECEDOR
 WHERE ID_ENTIDADE = :id_entidade
   AND SITUACAO = 'A'
 LIMIT 1)SQL";

// TIPO and ESTORNO decide in MainTableBeforePost whether the entry type may be used for sale
// returns; DESCRICAO goes into the messages and back into the row.
constexpr auto Q_Historico =
    R"SQL(SELECT ID_HISTORICO_ICMS, DESCRICAO, CODIGO_SUBITEM, DESCRICAO_FUNDAMENTACAO_LEGAL, TIPO,
       ESTORNO
  FROM KORVA_FIS.HISTORICO_ICMS
 WHERE ID_HISTORICO_ICMS = :id_historico_icms)SQL";

// Gives the statement as one list entry per line, the form in which UPD_MainTable holds its SQL.
// The text is read as UTF-8.
QStringList linhas(const char* sql) {
    return QString::fromUtf8(sql).split(QLatin1Char('\n'));
}

// A refusal of the save: the message, then the silent end.
[[noreturn]] void recusa(ui::MessageKind kind, const QString& texto, QWidget* foco = nullptr) {
    ui::messageBox(kind, texto);
    // Focus moves only to a control that can take it at this moment; one on a hidden tab is
    // skipped, so a caller must bring the tab forward first.
    if (foco && foco->isVisible() && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
    // Leaves the calling handler by exception, so no later check or assignment in it runs.
    throw ui::Abort();
}

// Lets a null id and a stored 0 be tested as one case, "no reference".
double numeroOuZero(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

} // namespace

// Sets up SQL, events, grid and detail screen first and opens the company query last, so whatever
// the opening sets off finds everything in place.
TF_ApuracaoIcmsIPI::TF_ApuracaoIcmsIPI(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoIcmsIPI"));
    F_ApuracaoIcmsIPI.set(this);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlEmpresa = new QFrame(clientArea());
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    auto* empresaLayout = new QHBoxLayout(pnlEmpresa);
    empresaLayout->setContentsMargins(8, 6, 8, 6);
    lblEmpresa = new QLabel(pnlEmpresa);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    cmbEmpresa = new ui::LookupCombo(pnlEmpresa);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(520);
    empresaLayout->addWidget(lblEmpresa);
    empresaLayout->addWidget(cmbEmpresa);
    empresaLayout->addStretch(1);
    layout->addWidget(pnlEmpresa);

    QryEmpresa = new db::Query(this, QStringLiteral("Data_Base"));
    QryEmpresa->setObjectName(QStringLiteral("QryEmpresa"));
    QryEmpresa->sql().setText(QString::fromUtf8(QryEmpresa_SQL));
    DsEmpresa = new ui::DataSource(this, QryEmpresa);
    DsEmpresa->setObjectName(QStringLiteral("DsEmpresa"));
    // The combo works on the query itself: its key is the company code, while the user sees the
    // text with the CNPJ. For a group of companies that code is the group's lowest.
    cmbEmpresa->setListSource(DsEmpresa);
    cmbEmpresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cmbEmpresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
    // The link between company and list: a move in this query reloads the periods.
    QryEmpresa->setHandler(db::DatasetEvent::AfterScroll, [this](db::Dataset&) { QryEmpresaAfterScroll(); });

    MainTable->sql().setText(QString::fromUtf8(MainTable_SQL));
    // The dataset reads through a join, so its three write statements are given explicitly and
    // touch APURACAO_ICMS alone.
    UPD_MainTable->modifySql = linhas(UPD_MainTable_Modify);
    UPD_MainTable->insertSql = linhas(UPD_MainTable_Insert);
    UPD_MainTable->deleteSql = linhas(UPD_MainTable_Delete);
    // These events carry the rules of the list, so they also hold when the detail screen is the
    // one that inserts, posts or deletes on MainTable.
    MainTable->setHandler(db::DatasetEvent::BeforeOpen, [this](db::Dataset&) { MainTableBeforeOpen(); });
    MainTable->setHandler(db::DatasetEvent::OnNewRecord, [this](db::Dataset&) { MainTableNewRecord(); });
    MainTable->setHandler(db::DatasetEvent::AfterInsert, [this](db::Dataset&) { MainTableAfterInsert(); });
    MainTable->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) { MainTableBeforePost(); });
    MainTable->setHandler(db::DatasetEvent::AfterPost, [this](db::Dataset&) { MainTableAfterPost(); });
    MainTable->setHandler(db::DatasetEvent::BeforeDelete, [this](db::Dataset&) { MainTableBeforeDelete(); });

    cxGrid1 = new ui::GridView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new ui::GridTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->addView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->setDataSource(DS_MainTable);
    // The grid is for reading and choosing; changes go through the detail screen.
    cxGrid1DBTableView1->setEditing(false);
    cxGrid1DBTableView1->setGroupByBox(false);
    cxGrid1DBTableView1->setColumnAutoWidth(true);
    // retranslateUi sets the captions by position, so a column added, removed or moved here needs
    // the same change in its list.
    const char* const colunas[][2] = {{"cxGrid1DBTableView1ID_APURACAO_ICMS", "ID_APURACAO_ICMS"},
                                      {"cxGrid1DBTableView1VERSAO_EFD", "VERSAO_EFD"},
                                      {"cxGrid1DBTableView1DATA_INICIAL", "DATA_INICIAL"},
                                      {"cxGrid1DBTableView1DATA_FINAL", "DATA_FINAL"},
                                      {"cxGrid1DBTableView1DATA_FECHAMENTO", "DATA_FECHAMENTO"},
                                      {"cxGrid1DBTableView1USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO"}};
    for (const auto& coluna : colunas) {
        ui::GridColumn* c =
            cxGrid1DBTableView1->createColumn(QLatin1String(coluna[0]), QLatin1String(coluna[1]));
        c->setHeaderAlignment(Qt::AlignCenter);
    }
    layout->addWidget(cxGrid1, 1);
    // Gives the inherited code the view that this list uses.
    cxGridTV = cxGrid1DBTableView1;

    // Locate, Filter and Print are not offered; Locate is still clicked by New to re-read the list.
    B_Localiza->hide();
    B_Filtro->hide();
    B_Print->hide();
    ToolButton2->hide();
    Filtro1->setVisible(false);
    Imprime1->setVisible(false);

    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, &TF_ApuracaoIcmsIPI::B_NovoClick);
    // The signal's index is not needed: the detail screen works on MainTable's current row.
    ui::connectGuarded(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { cxGrid1DBTableView1CellDblClick(); });

    // Runs after the columns exist, since it sets their captions and measures them. The qualified
    // name says which version runs; during construction a more derived one would not be called
    // anyway.
    TF_ApuracaoIcmsIPI::retranslateUi();

    // The one detail screen, owned by the list.
    m_detalhe = new TF_ApuracaoIcmsIPIDetalhe(this);
    // Registered before the companies are opened, so code that uses the global reference finds
    // this list's screen.
    F_ApuracaoIcmsIPIDetalhe.set(m_detalhe);
    QryEmpresa->close();
    QryEmpresa->open();
}

TF_ApuracaoIcmsIPI::~TF_ApuracaoIcmsIPI() {
    // Only this list's own detail screen goes, and only the references to this list are emptied: another
    // list still open keeps its detail screen.
    if (m_detalhe && F_ApuracaoIcmsIPIDetalhe.get() == m_detalhe)
        F_ApuracaoIcmsIPIDetalhe.clear();
    // The pointer frees the detail screen when this body ends: after both references have been
    // handled, and before the base class is destroyed. If the screen is already gone, the pointer
    // is null and nothing is deleted.
    const std::unique_ptr<TF_ApuracaoIcmsIPIDetalhe> detalheDaLista(m_detalhe.data());
    if (F_ApuracaoIcmsIPI.get() == this)
        F_ApuracaoIcmsIPI.clear();
}

// Makes this list the current one before its detail screen is used. With lists A and B open and B
// opened last, the references point to B; a click on New in A turns them back to A and its screen.
// The result can be null, which the save handlers test for.
TF_ApuracaoIcmsIPIDetalhe* TF_ApuracaoIcmsIPI::detalhe() {
    F_ApuracaoIcmsIPI.set(this);
    F_ApuracaoIcmsIPIDetalhe.set(m_detalhe);
    return m_detalhe;
}

// Runs at construction and may run again for another language; the base texts are set first, so
// this list's title and captions are the ones that stay.
void TF_ApuracaoIcmsIPI::retranslateUi() {
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Apuração ICMS e IPI"));
    lblEmpresa->setText(tr("Empresa"));
    // Same order as the columns created in the constructor, with one caption for each of the six;
    // the loop below indexes this array by column number.
    const QString titulos[] = {tr("Código"),     tr("Versão EFD"),      tr("Data Inicial"),
                               tr("Data Final"), tr("Data Fechamento"), tr("Usuário Fechamento")};
    for (int i = 0; i < cxGrid1DBTableView1->columnCount(); ++i)
        cxGrid1DBTableView1->column(i)->setCaption(titulos[i]);
    // New captions can be longer, so the minimum width is worked out again.
    ajustaLarguraDaGrade();
}

void TF_ApuracaoIcmsIPI::ajustaLarguraDaGrade() {
    // The columns share the grid's width alike: the grid is never so narrow that the longest caption is cut.
    ui::GridTableView* grade = cxGrid1DBTableView1;
    QHeaderView* titulos = grade->horizontalHeader();
    // The widest caption sets the width for all columns, since they share the space evenly.
    int maior = 0;
    for (int i = 0; i < titulos->count(); ++i)
        maior = qMax(maior, titulos->sectionSizeHint(i));
    // The row header counts with its present or its preferred width, whichever is larger.
    const int linhas = qMax(grade->verticalHeader()->width(), grade->verticalHeader()->sizeHint().width());
    // For example, with a widest caption of 140, six columns, a row header of 20, a scroll bar of
    // 16 and a frame of 1, the minimum is 840 + 20 + 16 + 2 = 878 pixels.
    grade->setMinimumWidth(maior * titulos->count() + linhas + grade->verticalScrollBar()->sizeHint().width() +
                           2 * grade->frameWidth());
}

// Enter does the same as a double click while the grid has the focus, and the return keeps the
// inherited handling from acting on that key too. Elsewhere, and for other keys, the inherited
// handling applies.
void TF_ApuracaoIcmsIPI::formKeyPress(QKeyEvent* event) {
    if (ui::isEnterKey(event) && QApplication::focusWidget() == cxGrid1DBTableView1) {
        cxGrid1DBTableView1CellDblClick();
        return;
    }
    TF_EntryGrid5::formKeyPress(event);
}

// The code of the company the query stands on, or 0 when it is closed or empty. A new row takes
// its company from here.
int TF_ApuracaoIcmsIPI::empresaAtual() const {
    if (!QryEmpresa->isOpen() || QryEmpresa->isEmpty())
        return 0;
    return QryEmpresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
}

// ---------------------------------------------------------------- new periods

bool TF_ApuracaoIcmsIPI::VerificaSeDataDisponivel(int vCodigoEmpresa, const QDate& vData) {
    // A query of its own, so the check can run in the middle of an insert without moving or
    // reloading MainTable.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_PeriodoOcupado));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(vCodigoEmpresa);
    // Whatever day is passed, the whole month is tested: 15 February 2024 asks for 1 to 29
    // February.
    q.paramByName(QStringLiteral("inicio")).setAsDate(PrimeiroDiaMes(vData));
    q.paramByName(QStringLiteral("fim")).setAsDate(UltimoDiaMes(vData));
    q.open();
    // No overlapping period means that the month is free.
    return q.isEmpty();
}

// Proposes the current month by the server's date if it is free, otherwise the month after the
// latest period. With May taken on 20 May and the latest start on 1 May, it gives 1 June. The
// second query finds a row here, because the month can only be taken by a principal period of the
// same company. Earlier gaps are not proposed.
QDate TF_ApuracaoIcmsIPI::BuscaPeriodoCadastrar(int vCodigoEmpresa) {
    if (VerificaSeDataDisponivel(vCodigoEmpresa, BuscaDataServidor().date()))
        return BuscaDataServidor().date();
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_ProximoPeriodo));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(vCodigoEmpresa);
    q.open();
    return q.fieldByName(QStringLiteral("PROXIMO")).asDate();
}

void TF_ApuracaoIcmsIPI::MainTableNewRecord() {
    db::Query& t = *MainTable;
    t.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresaAtual());
    // The number is drawn as soon as the row is begun, so it is there before the row is stored;
    // giving up the row does not hand it back here.
    t.fieldByName(QStringLiteral("ID_APURACAO_ICMS"))
        .setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS")));
    // The totals start at zero instead of null, so sums and displays have a number from the start.
    for (const char* campo :
         {"VALOR_SAIDA_SUBST", "VALOR_ENTRADA_SUBST", "ESTORNO_CREDITO", "ESTORNO_DEBITO",
          "SALDO_CREDOR_PERIODO_ANTERIOR", "DEDUCAO", "IMPOSTO_RECOLHER", "SALDO_CREDOR_TRANSPORTAR",
          "VALOR_SAIDA", "VALOR_ENTRADA", "TOTAL_DEBITO", "TOTAL_CREDITO"})
        t.fieldByName(QLatin1String(campo)).setAsFloat(0);
    t.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("P"));
    t.fieldByName(QStringLiteral("TIPO_ESCRITURACAO")).setAsInteger(0);
    t.fieldByName(QStringLiteral("SALDO_DEVEDOR")).setAsFloat(0);
    t.fieldByName(QStringLiteral("ATIVIDADE_PREPONDERANTE")).setAsInteger(0);
    // The proposed day is widened to its month: 20 May becomes 1 to 31 May.
    const QDate d = BuscaPeriodoCadastrar(empresaAtual());
    t.fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(PrimeiroDiaMes(d));
    t.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(UltimoDiaMes(d));
}

// Fills the settings in two layers: fixed values first, then those of the company's latest period
// on top. A first period keeps the fixed ones.
void TF_ApuracaoIcmsIPI::MainTableAfterInsert() {
    db::Query& t = *MainTable;
    // The fields are filled only while the row is still being inserted.
    if (t.state() != db::DatasetState::Insert)
        return;
    const int empresa = empresaAtual();
    // This flag follows the company's own record and is not taken from the latest period.
    t.fieldByName(QStringLiteral("GERA_BLOCO_1400"))
        .setAsString(BuscaValorCampo(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("GERA_BLOCO_1400"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                         .toString());
    for (const char* campo :
         {"GERA_BLOCO_K", "BLOCO_K_COMPLETO", "TIPO_DOC_BLOCO_K", "UTILIZA_DATA_AVERBACAO_1100",
          "CONSIDERA_NOTA_CANCELADA_1100", "SAIDA_REGISTRO_E111"})
        t.fieldByName(QLatin1String(campo)).setAsInteger(0);
    // Left empty on purpose of the check at save, which asks for it when activity and layout
    // require it.
    t.fieldByName(QStringLiteral("EFD_CLAS_ESTAB_IND")).clear();
    // On by default; the latest period, if there is one, replaces these five below.
    for (const char* campo :
         {"GERA_REGISTRO_C197", "SAIDA_CREDITO_REGISTRO_E110", "DEVOLUCAO_SAIDA_DEBITO_E110",
          "DEVOLUCAO_SAIDA_CREDITO_E110", "DEVOLUCAO_SAIDA_E111"})
        t.fieldByName(QLatin1String(campo)).setAsInteger(1);
    t.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);

    db::Query ultimo(nullptr, QStringLiteral("Data_Base"));
    ultimo.sql().setText(QString::fromUtf8(Q_UltimoPeriodo));
    ultimo.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa);
    ultimo.open();
    // The state is tested again after the query, before anything is copied into the row.
    if (ultimo.isEmpty() || t.state() != db::DatasetState::Insert)
        return;
    auto copia = [&](const char* campo) {
        t.fieldByName(QLatin1String(campo)).setValue(ultimo.fieldByName(QLatin1String(campo)).value());
    };
    copia("ATIVIDADE_PREPONDERANTE");
    copia("NOME_CONTADOR");
    copia("CPF_CONTADOR");
    copia("CRC_CONTADOR");
    // An office id of 0 is not copied. The check at save looks up an id that is not null, so a 0
    // would be searched for among the suppliers, while null is let through.
    if (numeroOuZero(ultimo.fieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"))) != 0)
        copia("ID_ENTIDADE_ESCRITORIO");
    copia("GERA_REGISTRO_C197");
    copia("SAIDA_CREDITO_REGISTRO_E110");
    copia("SAIDA_REGISTRO_E111");
    copia("DEVOLUCAO_SAIDA_DEBITO_E110");
    copia("DEVOLUCAO_SAIDA_CREDITO_E110");
    // The id and its description travel together, so the screen can show the text without reading
    // the row again.
    if (numeroOuZero(ultimo.fieldByName(QStringLiteral("ID_HISTORICO_ICMS"))) != 0) {
        copia("ID_HISTORICO_ICMS");
        copia("DESCRICAO_HISTORICO_ICMS");
    }
    copia("DEVOLUCAO_SAIDA_E111");
}

// ---------------------------------------------------------------- save checks

void TF_ApuracaoIcmsIPI::MainTableBeforePost() {
    // Completes the derived fields and checks the row. The order counts: the layout code must be
    // set before the classification is judged, and the first refusal leaves by exception, so the
    // later steps do not run.
    db::Query& t = *MainTable;
    // May be null; the checks then still refuse, but without moving the focus.
    TF_ApuracaoIcmsIPIDetalhe* detalhe = this->detalhe();
    const QDate inicio = t.fieldByName(QStringLiteral("DATA_INICIAL")).asDate();
    // Year and month are derived from the start date on every save, so they cannot drift from it:
    // 1 March 2024 gives 2024 and 3.
    t.fieldByName(QStringLiteral("ANO")).setAsInteger(inicio.year());
    t.fieldByName(QStringLiteral("MES")).setAsInteger(inicio.month());

    // The layout code follows the start date being saved: a new row, or a changed date, has no read one yet.
    {
        db::Query v(nullptr, QStringLiteral("Data_Base"));
        v.sql().setText(QString::fromUtf8(Q_VersaoEFD));
        v.paramByName(QStringLiteral("data_inicial")).setAsDate(inicio);
        v.open();
        t.fieldByName(QStringLiteral("VERSAO_EFD"))
            .setValue(v.fieldByName(QStringLiteral("VERSAO_EFD")).value());
    }
    db::Field& classificacao = t.fieldByName(QStringLiteral("EFD_CLAS_ESTAB_IND"));
    const int atividade = t.fieldByName(QStringLiteral("ATIVIDADE_PREPONDERANTE")).asInteger();
    // The classification belongs to activity 0. With another activity a filled value is removed
    // without a message; with activity 0 and layout "014" an empty one is refused; in the other
    // cases the field stays as it is. So activity 0 with layout "013" and no classification
    // passes.
    if (!classificacao.asString().isEmpty() && atividade != 0)
        classificacao.clear();
    else if (atividade == 0 &&
             t.fieldByName(QStringLiteral("VERSAO_EFD")).asString() == QLatin1String("014") &&
             classificacao.asString().isEmpty())
        recusa(ui::MessageKind::Information,
               QStringLiteral("A Classificação Estabecimento não foi informada. Por favor verifique!"),
               detalhe ? detalhe->cmbClassificacaoEstabelecimento : nullptr);

    const db::Field& escritorio = t.fieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    // The office is optional: null passes, but an office that is given must be an active supplier.
    if (!escritorio.isNull()) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(Q_Escritorio));
        q.paramByName(QStringLiteral("id_entidade")).setAsFloat(escritorio.asFloat());
        q.open();
        if (q.isEmpty())
            recusa(ui::MessageKind::Information,
                   QStringLiteral(
                       "Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!"),
                   detalhe ? detalhe->edtEscritorioContabilidade : nullptr);
    }

    // Only a new row is tested, because a stored one would find itself in its month and be refused
    // on each edit.
    if (t.state() == db::DatasetState::Insert &&
        !VerificaSeDataDisponivel(t.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), inicio))
        recusa(ui::MessageKind::Information,
               QStringLiteral("Existem apurações no período informado, Verifique!"));

    // Blanks alone count as missing. In a new row the value may already come from the latest
    // period.
    if (t.fieldByName(QStringLiteral("CRC_CONTADOR")).asString().trimmed().isEmpty())
        recusa(ui::MessageKind::Information,
               QStringLiteral("É obrigatório informar o crc do contador! Verifique!"));

    // The check box of the detail screen decides, not the field's present value; without a detail
    // screen the flag becomes 0.
    t.fieldByName(QStringLiteral("GERA_BLOCO_K"))
        .setAsInteger(detalhe && detalhe->chkGeraBlocoK->isChecked() ? 1 : 0);

    // An entry type is needed only when both return flags are 1; with one of them off, it is not
    // checked.
    if (t.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110")).asInteger() == 1 &&
        t.fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110")).asInteger() == 1) {
        const QString idHistorico = t.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).asString().trimmed();
        if (idHistorico.isEmpty()) {
            // The tab comes forward first, because recusa gives the focus only to a visible
            // control.
            if (detalhe)
                detalhe->PageControl1->setCurrentWidget(detalhe->TbsParametros);
            recusa(ui::MessageKind::Warning,
                   QStringLiteral("O Histórico da Devoluções de Saída deve ser informado."),
                   detalhe ? detalhe->DBEdt_HistoricoDevolucaoSaida : nullptr);
        }
        // The id can be typed or copied, so it is checked against the table: the entry type must
        // exist, be of TIPO "D" and have an ESTORNO not above 0. "D" with 0 passes, "D" with 1 is
        // refused as a reversal, and a TIPO other than "D" is refused whatever its ESTORNO.
        db::Query h(nullptr, QStringLiteral("Data_Base"));
        h.sql().setText(QString::fromUtf8(Q_Historico));
        h.paramByName(QStringLiteral("id_historico_icms"))
            .setAsFloat(t.fieldByName(QStringLiteral("ID_HISTORICO_ICMS")).asFloat());
        h.open();
        if (h.isEmpty())
            recusa(ui::MessageKind::Warning, QStringLiteral("Código Histórico ") + idHistorico +
                                                 QStringLiteral(" inválido ou não cadastrado."));
        const QString descricao = h.fieldByName(QStringLiteral("DESCRICAO")).asString();
        if (h.fieldByName(QStringLiteral("TIPO")).asString() != QLatin1String("D"))
            recusa(ui::MessageKind::Warning, QStringLiteral("Atenção! O Histórico \"") + descricao +
                                                 QStringLiteral("\" Não é do tipo \"Débito\"."));
        if (h.fieldByName(QStringLiteral("ESTORNO")).asInteger() > 0)
            recusa(ui::MessageKind::Warning, QStringLiteral("Atenção! O Histórico \"") + descricao +
                                                 QStringLiteral("\" Não pode ser do tipo \"Estorno\"."));
        // For display only: the write statements store the id and leave the description out.
        t.fieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS")).setAsString(descricao);
    }
}

// After the inherited step, an ICMS-ST summary still being edited on the detail screen is posted
// too, so one save covers both.
void TF_ApuracaoIcmsIPI::MainTableAfterPost() {
    TF_EntryGrid5::MainTableAfterPost(*MainTable);
    TF_ApuracaoIcmsIPIDetalhe* detalhe = this->detalhe();
    if (!detalhe)
        return;
    db::Query* st = detalhe->Q_ResumoIcmsST;
    // Post is called only with a row in edit or insert state, as there is nothing pending
    // otherwise.
    if (st->isOpen() && !st->isEmpty() &&
        (st->state() == db::DatasetState::Edit || st->state() == db::DatasetState::Insert))
        st->post();
}

void TF_ApuracaoIcmsIPI::MainTableBeforeDelete() {
    // Read while the row is still current, since the statements below need its id.
    const double id = MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
    const QString periodos = QString::fromUtf8(Periodos_Do_Registro);
    // One query per statement, run strictly in the order of the array. An exception from one of
    // them ends the loop, so the statements after it are not run.
    for (const char* comando : Exclusao_Dependentes) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        QString texto = QString::fromUtf8(comando);
        // Only statements with the marker get the period list; QString::arg warns when it finds no
        // place to fill.
        if (texto.contains(QLatin1String("%1")))
            texto = texto.arg(periodos);
        q.sql().setText(texto);
        // The one parameter serves the statement's own text as well as the period list inserted
        // into it.
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(id);
        q.execSql();
    }
}

// ---------------------------------------------------------------- handlers

void TF_ApuracaoIcmsIPI::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    ajustaLarguraDaGrade();
    // Shows in the combo the company on which the query already stands, so that combo and list
    // agree when the window appears.
    if (QryEmpresa->isOpen() && !QryEmpresa->isEmpty())
        cmbEmpresa->setKeyValue(QryEmpresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
}

// Closing first makes the opening a real one: BeforeOpen runs again and binds the company just
// reached.
void TF_ApuracaoIcmsIPI::QryEmpresaAfterScroll() {
    MainTable->close();
    MainTable->open();
}

// Binds the company on each opening, so no caller has to set it before a reload.
void TF_ApuracaoIcmsIPI::MainTableBeforeOpen() {
    db::Param& p = MainTable->paramByName(QStringLiteral("codigo_empresa"));
    if (QryEmpresa->isOpen() && !QryEmpresa->isEmpty())
        p.setAsFloat(QryEmpresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    else
        p.clear();
}

void TF_ApuracaoIcmsIPI::B_NovoClick() {
    detalhe()->NovoRegistro(*MainTable);
    B_Localiza->click();
}

void TF_ApuracaoIcmsIPI::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    detalhe()->AlteraRegistro(*MainTable);
}

void TF_ApuracaoIcmsIPI::B_ExcluiClick() {
    TF_EntryGrid5::B_ExcluiClick();
    detalhe()->ExcluiRegistro(*MainTable);
}

void TF_ApuracaoIcmsIPI::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->open();
}

void TF_ApuracaoIcmsIPI::cxGrid1DBTableView1CellDblClick() {
    if (B_Altera->isEnabled())
        B_Altera->click();
}
