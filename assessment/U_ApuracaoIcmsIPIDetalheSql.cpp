// The statements of the detail screen's summaries and invoice grids.

#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"

// What the own-tax summaries of a principal and of a partial period share: the notes of the company's group
// in the dates, the adjustment sums that no rule of either changes, and the totals.
#define KORVA_RESUMO_NOTAS \
    "SAIDAS AS (\n" \
    "    SELECT COALESCE(sum(S.VALOR_ICMS), 0) AS ICMS, COALESCE(sum(S.VLR_IPI_ITEM), 0) AS IPI\n" \
    "      FROM KORVA_FIS.V_NOTA_SAIDA_ICMS S\n" \
    "     WHERE S.DATA_EMISSAO BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)\n" \
    "       AND S.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM EMPRESAS)\n" \
    "), ENTRADAS AS (\n" \
    "    SELECT COALESCE(sum(N.VALOR_ICMS), 0) AS ICMS, COALESCE(sum(N.VLR_IPI_ITEM), 0) AS IPI\n" \
    "      FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS N\n" \
    "     WHERE N.DATA_SAIDA_ENTRADA BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)\n" \
    "       AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM EMPRESAS)\n"
// A slice of B's column list in both QryResumo statements, pasted after DEBITOS_EXTRA_APURACAO and
// before SALDO_CREDOR_ICMS. It ends in a comma, so another column has to follow it. It reads the
// CTEs ICMS, IPI and ENTRADAS, which must already exist with VALOR, TIPO and ESTORNO. ESTORNO
// turns an entry's side round: one of 30 with TIPO 'C' and ESTORNO 1 lands in
// ESTORNOS_CREDITO_ICMS, which the totals add to the debit. An entry whose history has a null
// ESTORNO matches neither 0 nor 1 and enters no sum. EXTRA_APURACAO is not tested here; only the
// ICMS debit sums written in each statement look at it.
#define KORVA_RESUMO_AJUSTES \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'D' AND ESTORNO = 0) AS OUTROS_DEBITOS_IPI,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS WHERE TIPO = 'C' AND ESTORNO = 1) AS ESTORNOS_CREDITO_ICMS,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'C' AND ESTORNO = 1) AS ESTORNOS_CREDITO_IPI,\n" \
    "           ENTRADAS.ICMS AS VALOR_IMPOSTO_ICMS_CREDITO,\n" \
    "           ENTRADAS.IPI AS VALOR_IMPOSTO_IPI_CREDITO,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS WHERE TIPO = 'C' AND ESTORNO = 0) AS OUTROS_CREDITO_ICMS,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'C' AND ESTORNO = 0) AS OUTROS_CREDITO_IPI,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS WHERE TIPO = 'D' AND ESTORNO = 1) AS ESTORNOS_DEBITO_ICMS,\n" \
    "           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'D' AND ESTORNO = 1) AS ESTORNOS_DEBITO_IPI,\n"
// Adds the totals on top of B. The text stops after FROM B with the parenthesis of T still open,
// so whatever follows must start by closing it. SUBTOTAL leaves the previous balance out and
// TOTAL_CREDITO takes it in: credits of 700, 20 and 10 give a subtotal of 730, and a previous
// balance of 100 makes the total 830. Debits of 1000, 50 and 30 give 1080. DEBITOS_EXTRA_APURACAO
// and the deductions are in none of these sums. Every term arrives from B already coalesced to 0;
// a new term that could be null would turn its whole total into null.
#define KORVA_RESUMO_TOTAIS \
    "T AS (\n" \
    "    SELECT B.*,\n" \
    "           VALOR_IMPOSTO_ICMS_DEBITO + OUTROS_DEBITOS_ICMS + ESTORNOS_CREDITO_ICMS AS TOTAL_DEBITO_IMPOSTO_ICMS,\n" \
    "           VALOR_IMPOSTO_IPI_DEBITO + OUTROS_DEBITOS_IPI + ESTORNOS_CREDITO_IPI AS TOTAL_DEBITO_IMPOSTO_IPI,\n" \
    "           VALOR_IMPOSTO_ICMS_CREDITO + OUTROS_CREDITO_ICMS + ESTORNOS_DEBITO_ICMS AS SUBTOTAL_ICMS,\n" \
    "           VALOR_IMPOSTO_IPI_CREDITO + OUTROS_CREDITO_IPI + ESTORNOS_DEBITO_IPI AS SUBTOTAL_IPI,\n" \
    "           VALOR_IMPOSTO_ICMS_CREDITO + OUTROS_CREDITO_ICMS + ESTORNOS_DEBITO_ICMS + SALDO_CREDOR_ICMS\n" \
    "               AS TOTAL_CREDITO_IMPOSTO_ICMS,\n" \
    "           VALOR_IMPOSTO_IPI_CREDITO + OUTROS_CREDITO_IPI + ESTORNOS_DEBITO_IPI + SALDO_CREDOR_IPI\n" \
    "               AS TOTAL_CREDITO_IMPOSTO_IPI\n" \
    "      FROM B\n"

namespace resumo_apuracao {

// One row always. Notes of the company's group (KORVA_FIS.EMPRESAS_GRUPO); adjustment entries of the period
// and of its partial periods, a principal's copy of a partial entry (ID_APURACAO_ICMS_ITEM_PARCIAL) left
// out so that it is not counted twice. The balances are KORVA_FIS.SALDOS_APURACAO's.
const char* const QryResumo = R"SQL(WITH EMPRESAS AS (
    SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS numeric)) AS CODIGO_EMPRESA
), PERIODOS AS (
    SELECT CAST(:ID_APURACAO AS numeric) AS ID
    UNION ALL
    SELECT R.ID_APURACAO_ICMS_PARCIAL
      FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
     WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :ID_APURACAO
), ICMS AS (
    SELECT I.VALOR, I.ORIGEM, COALESCE(I.ORIGEM, 'M') AS ORIGEM_M, H.TIPO, H.ESTORNO,
           COALESCE(H.EXTRA_APURACAO, 0) AS EXTRA_APURACAO
      FROM KORVA_FIS.APURACAO_ICMS_ITEM I
      JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
     WHERE I.ID_APURACAO_ICMS IN (SELECT ID FROM PERIODOS)
       AND I.ID_APURACAO_ICMS_ITEM_PARCIAL IS NULL
), IPI AS (
    SELECT I.VALOR, H.TIPO, H.ESTORNO
      FROM KORVA_FIS.APURACAO_IPI_ITEM I
      JOIN KORVA_FIS.HISTORICO_IPI H ON H.ID_HISTORICO_IPI = I.ID_HISTORICO_IPI
     WHERE I.ID_APURACAO_IPI IN (SELECT ID FROM PERIODOS)
), )SQL" KORVA_RESUMO_NOTAS R"SQL(), B AS (
    SELECT SAIDAS.ICMS AS VALOR_IMPOSTO_ICMS_DEBITO,
           SAIDAS.IPI AS VALOR_IMPOSTO_IPI_DEBITO,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS
             WHERE TIPO = 'D' AND ESTORNO = 0 AND EXTRA_APURACAO = 0 AND ORIGEM_M <> 'F') AS OUTROS_DEBITOS_ICMS,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS
             WHERE ORIGEM_M IN ('F', 'U', 'M') AND ESTORNO = 0 AND EXTRA_APURACAO = 1
               AND (TIPO = 'D' OR ORIGEM = 'U')) AS DEBITOS_EXTRA_APURACAO,
)SQL" KORVA_RESUMO_AJUSTES R"SQL(           COALESCE((SELECT COALESCE(A.SALDO_CREDOR_TRANSPORTAR, 0)
                       FROM KORVA_FIS.APURACAO_ICMS A
                      WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA
                        AND A.DATA_INICIAL = CAST(CAST(:DATA_INICIAL AS date) - INTERVAL '1 month' AS date)
                        AND NOT EXISTS (SELECT 1
                                          FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                                         WHERE R.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)
                      ORDER BY A.ID_APURACAO_ICMS
                      LIMIT 1), 0) AS SALDO_CREDOR_ICMS,
           COALESCE((SELECT COALESCE(P.SALDO_CREDOR_TRANSPORTAR, 0)
                       FROM KORVA_FIS.APURACAO_IPI P
                      WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
                        AND CAST(P.DATA_INICIAL AS date) = CAST(CAST(:DATA_INICIAL AS date) - INTERVAL '1 month' AS date)
                      ORDER BY P.ID_APURACAO_IPI
                      LIMIT 1), 0) AS SALDO_CREDOR_IPI,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS
             WHERE TIPO = 'E' AND ESTORNO = 0 AND ORIGEM IS NOT NULL AND ORIGEM <> 'U') AS DEDUCAO_ICMS,
           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'E' AND ESTORNO = 0) AS DEDUCAO_IPI
      FROM SAIDAS, ENTRADAS
), )SQL" KORVA_RESUMO_TOTAIS R"SQL()
SELECT VALOR_IMPOSTO_ICMS_DEBITO, VALOR_IMPOSTO_IPI_DEBITO, OUTROS_DEBITOS_ICMS, DEBITOS_EXTRA_APURACAO,
       OUTROS_DEBITOS_IPI, ESTORNOS_CREDITO_ICMS, ESTORNOS_CREDITO_IPI, TOTAL_DEBITO_IMPOSTO_ICMS,
       TOTAL_DEBITO_IMPOSTO_IPI, VALOR_IMPOSTO_ICMS_CREDITO, VALOR_IMPOSTO_IPI_CREDITO, OUTROS_CREDITO_ICMS,
       OUTROS_CREDITO_IPI, ESTORNOS_DEBITO_ICMS, ESTORNOS_DEBITO_IPI, SUBTOTAL_ICMS, SUBTOTAL_IPI,
       SALDO_CREDOR_ICMS, SALDO_CREDOR_IPI, TOTAL_CREDITO_IMPOSTO_ICMS, TOTAL_CREDITO_IMPOSTO_IPI,
       SI.SALDO_DEVEDOR AS SALDO_DEVEDOR_ICMS, SP.SALDO_DEVEDOR AS SALDO_DEVEDOR_IPI,
       DEDUCAO_ICMS, DEDUCAO_IPI,
       SI.IMPOSTO_RECOLHER AS IMPOSTO_RECOLHER_ICMS, SP.IMPOSTO_RECOLHER AS IMPOSTO_RECOLHER_IPI,
       SI.SALDO_CREDOR_TRANSPORTAR AS SALDOCR_TRANS_SEGUINTE_ICMS,
       SP.SALDO_CREDOR_TRANSPORTAR AS SALDOCR_TRANS_SEGUINTE_IPI,
       0 AS DEVOLUCAO_ICMS, 0 AS DEVOLUCAO_IPI
  FROM T
 CROSS JOIN LATERAL korva_fis.saldos_apuracao(T.TOTAL_DEBITO_IMPOSTO_ICMS, T.TOTAL_CREDITO_IMPOSTO_ICMS,
                                              T.DEDUCAO_ICMS) SI
 CROSS JOIN LATERAL korva_fis.saldos_apuracao(T.TOTAL_DEBITO_IMPOSTO_IPI, T.TOTAL_CREDITO_IMPOSTO_IPI,
                                              T.DEDUCAO_IPI) SP)SQL";

// One row per state of the period's ICMS-ST assessment, with its adjustment entries summed by history kind.
// IMPOSTO_RECOLHER is the total debit minus the total credit; the balances are KORVA_FIS.SALDOS_APURACAO's.
const char* const Q_ResumoIcmsST = R"SQL(SELECT X.*,
       X.VALOR_IMPOSTO_ICMS_CREDITO + X.ESTORNOS_DEBITO_ICMS + X.OUTROS_CREDITO_ICMS + X.DEVOLUCAO_ICMS
           AS SUBTOTAL_ICMS,
       X.VALOR_IMPOSTO_ICMS_DEBITO + X.ESTORNOS_CREDITO_ICMS + X.OUTROS_DEBITOS_ICMS AS TOTAL_DEBITO_IMPOSTO_ICMS,
       X.VALOR_IMPOSTO_ICMS_CREDITO + X.ESTORNOS_DEBITO_ICMS + X.OUTROS_CREDITO_ICMS + X.SALDO_CREDOR_ICMS
           + X.DEVOLUCAO_ICMS AS TOTAL_CREDITO_IMPOSTO_ICMS,
       X.R AS IMPOSTO_RECOLHER,
       SA.IMPOSTO_RECOLHER AS IMPOSTO_RECOLHER_ICMS,
       SA.SALDO_DEVEDOR AS SALDO_DEVEDOR_ICMS,
       SA.SALDO_CREDOR_TRANSPORTAR AS SALDOCR_TRANS_SEGUINTE_ICMS
  FROM (SELECT Y.*,
               (Y.VALOR_IMPOSTO_ICMS_DEBITO + Y.ESTORNOS_CREDITO_ICMS + Y.OUTROS_DEBITOS_ICMS)
               - (Y.VALOR_IMPOSTO_ICMS_CREDITO + Y.ESTORNOS_DEBITO_ICMS + Y.OUTROS_CREDITO_ICMS
                  + Y.SALDO_CREDOR_ICMS + Y.DEVOLUCAO_ICMS) AS R
          FROM (SELECT S.ID_APURACAO_ICMS, S.ID_APURACAO_ICMS_ST, S.UF, S.CODIGO_RECEITA_EFD,
                       S.ID_TABELA_OBRIGACAO_ICMS, S.DATA_VENCIMENTO_RECOLHER,
                       COALESCE(S.VALOR_SAIDA, 0) AS VALOR_IMPOSTO_ICMS_DEBITO,
                       COALESCE(S.VALOR_ENTRADA, 0) AS VALOR_IMPOSTO_ICMS_CREDITO,
                       COALESCE(S.SALDO_CREDOR_PERIODO_ANTERIOR, 0) AS SALDO_CREDOR_ICMS,
                       COALESCE(S.VALOR_DEVOLUCAO_ICMS_ST, 0) AS DEVOLUCAO_ICMS,
                       COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'D' THEN I.VALOR END), 0)
                           AS OUTROS_DEBITOS_ICMS,
                       COALESCE(sum(CASE WHEN H.ESTORNO = 1 AND H.TIPO = 'C' THEN I.VALOR END), 0)
                           AS ESTORNOS_CREDITO_ICMS,
                       COALESCE(sum(CASE WHEN H.ESTORNO = 1 AND H.TIPO = 'D' THEN I.VALOR END), 0)
                           AS ESTORNOS_DEBITO_ICMS,
                       COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'C' THEN I.VALOR END), 0)
                           AS OUTROS_CREDITO_ICMS,
                       COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'E' THEN I.VALOR END), 0) AS DEDUCAO_ICMS
                  FROM KORVA_FIS.APURACAO_ICMS_ST S
                  LEFT JOIN KORVA_FIS.APURACAO_ICMS_ST_ITEM I ON I.ID_APURACAO_ICMS_ST = S.ID_APURACAO_ICMS_ST
                  LEFT JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
                 WHERE S.ID_APURACAO_ICMS = :p_id_apuracao_icms
                 GROUP BY S.ID_APURACAO_ICMS, S.ID_APURACAO_ICMS_ST, S.UF, S.CODIGO_RECEITA_EFD,
                          S.ID_TABELA_OBRIGACAO_ICMS, S.DATA_VENCIMENTO_RECOLHER, S.VALOR_SAIDA, S.VALOR_ENTRADA,
                          S.SALDO_CREDOR_PERIODO_ANTERIOR, S.VALOR_DEVOLUCAO_ICMS_ST) Y) X
 CROSS JOIN LATERAL korva_fis.saldos_apuracao(X.R, 0, X.DEDUCAO_ICMS) SA
 ORDER BY X.UF)SQL";

// DIFAL and FCP rows of the period (ORIGEM 'D' and 'F'). The balances are computed from the row's amounts
// and entries with KORVA_FIS.SALDOS_APURACAO, as for ST; SALDO_DEVEDOR and IMPOSTO_RECOLHER are the row's
// stored ones (what the last run or closing wrote).
#define KORVA_RESUMO_DIFAL(FILTRO, CREDITO, CONSTANTES)                                                      \
    "SELECT X.*,\n"                                                                                          \
    "       X.VALOR_IMPOSTO_DIFAL_CREDITO + X.ESTORNOS_DEBITO_DIFAL + X.OUTROS_CREDITO_DIFAL + "             \
    "X.DEVOLUCAO_DIFAL\n"                                                                                    \
    "           AS SUBTOTAL_DIFAL,\n"                                                                        \
    "       SA.IMPOSTO_RECOLHER AS IMPOSTO_RECOLHER_DIFAL,\n"                                                \
    "       SA.SALDO_DEVEDOR AS SALDO_DEVEDOR_DIFAL,\n"                                                      \
    "       SA.SALDO_CREDOR_TRANSPORTAR AS SALDOCR_TRANS_SEGUINTE_DIFAL,\n"                                  \
    "       " CONSTANTES "\n"                                                                                \
    "  FROM (SELECT Y.*,\n"                                                                                  \
    "               Y.VALOR_IMPOSTO_DIFAL_DEBITO + Y.ESTORNOS_CREDITO_DIFAL + Y.OUTROS_DEBITOS_DIFAL\n"      \
    "                   AS TOTAL_DEBITO_IMPOSTO_DIFAL,\n"                                                    \
    "               Y.VALOR_IMPOSTO_DIFAL_CREDITO + Y.ESTORNOS_DEBITO_DIFAL + Y.OUTROS_CREDITO_DIFAL\n"      \
    "                   + Y.SALDO_CREDOR_DIFAL + Y.DEVOLUCAO_DIFAL AS TOTAL_CREDITO_IMPOSTO_DIFAL\n"         \
    "  FROM (SELECT D.ID_APURACAO_ICMS, D.ID_APURACAO_DIFAL, D.UF, D.ORIGEM, D.CODIGO_RECEITA_EFD,\n"        \
    "               D.ID_TABELA_OBRIGACAO_ICMS, D.DATA_VENCIMENTO_RECOLHER,\n"                               \
    "               COALESCE(D.VALOR_SAIDA_DIFAL, 0) + COALESCE(D.VALOR_SAIDA_FCP, 0) AS "                   \
    "VALOR_IMPOSTO_DIFAL_DEBITO,\n"                                                                          \
    "               COALESCE(" CREDITO ", 0) AS VALOR_IMPOSTO_DIFAL_CREDITO,\n"                              \
    "               COALESCE(D.SALDO_CREDOR_PERIODO_ANTERIOR, 0) AS SALDO_CREDOR_DIFAL,\n"                   \
    "               COALESCE(D.VALOR_DEVOLUCAO_DIFAL, 0) AS DEVOLUCAO_DIFAL,\n"                              \
    "               COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'D' THEN I.VALOR END), 0)\n"           \
    "                   AS OUTROS_DEBITOS_DIFAL,\n"                                                          \
    "               COALESCE(sum(CASE WHEN H.ESTORNO = 1 AND H.TIPO = 'C' THEN I.VALOR END), 0)\n"           \
    "                   AS ESTORNOS_CREDITO_DIFAL,\n"                                                        \
    "               COALESCE(sum(CASE WHEN H.ESTORNO = 1 AND H.TIPO = 'D' THEN I.VALOR END), 0)\n"           \
    "                   AS ESTORNOS_DEBITO_DIFAL,\n"                                                         \
    "               COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'C' THEN I.VALOR END), 0)\n"           \
    "                   AS OUTROS_CREDITO_DIFAL,\n"                                                          \
    "               COALESCE(sum(CASE WHEN H.ESTORNO = 0 AND H.TIPO = 'E' THEN I.VALOR END), 0) AS "         \
    "DEDUCAO_DIFAL,\n"                                                                                       \
    "               COALESCE(D.SALDO_DEVEDOR, 0) AS SALDO_DEVEDOR,\n"                                        \
    "               COALESCE(D.IMPOSTO_RECOLHER, 0) AS IMPOSTO_RECOLHER\n"                                   \
    "          FROM KORVA_FIS.APURACAO_DIFAL D\n"                                                            \
    "          LEFT JOIN KORVA_FIS.APURACAO_DIFAL_ITEM I ON I.ID_APURACAO_DIFAL = D.ID_APURACAO_DIFAL\n"     \
    "          LEFT JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS\n"          \
    "         WHERE D.ID_APURACAO_ICMS = :p_id_apuracao_icms" FILTRO "\n"                                    \
    "         GROUP BY D.ID_APURACAO_DIFAL) Y) X\n"                                                          \
    " CROSS JOIN LATERAL korva_fis.saldos_apuracao(X.TOTAL_DEBITO_IMPOSTO_DIFAL,\n"                         \
    "                                              X.TOTAL_CREDITO_IMPOSTO_DIFAL, X.DEDUCAO_DIFAL) SA\n"     \
    " ORDER BY X.UF"

// The filter literal is glued straight after :p_id_apuracao_icms, so it has to bring its own line
// break and AND. Amounts climb through three levels: Y gathers the terms, X adds them up, and the
// outer select hands X's totals to SALDOS_APURACAO, because a select cannot use its own aliases.
// With exits of 500, other debits of 20, a credit of 100 and a previous balance of 50, the totals
// are 520 and 150. Grouping by ID_APURACAO_DIFAL alone relies on it being the table's primary key,
// which lets PostgreSQL accept the other D columns. A row without entries stays, with zero
// adjustment sums.
const char* const Q_ResumoDIFAL = KORVA_RESUMO_DIFAL("\n           AND D.ORIGEM = 'D'", "D.VALOR_ENTRADA_DIFAL",
                                                     "0 AS VALOR_SAIDA_FCP, 0 AS VALOR_ENTRADA_FCP");
// The same statement for the 'F' rows, with the credit taken from VALOR_ENTRADA_FCP. The computed
// columns keep their _DIFAL names, so an FCP balance is read from SALDO_DEVEDOR_DIFAL and the
// amount to pay from IMPOSTO_RECOLHER_DIFAL. Only the constant zero columns change: here they are
// the two DIFAL amounts, in the statement above the two FCP ones. The debit adds VALOR_SAIDA_DIFAL
// and VALOR_SAIDA_FCP whatever the filter, which is right as long as a row fills only its own
// kind: null and 40 give 40. The entries join repeats D's amounts before grouping, but they are
// not summed, so they do not multiply.
const char* const Q_ResumoFCP = KORVA_RESUMO_DIFAL("\n           AND D.ORIGEM = 'F'", "D.VALOR_ENTRADA_FCP",
                                                   "0 AS VALOR_ENTRADA_DIFAL, 0 AS VALOR_SAIDA_DIFAL");

// One row per entry with ORIGEM 'U' whose history has EFD_GIA = 1, unsummed, and no row at all
// when there is none, unlike the FUNDEINFRA statement below. Only entries of the given period
// itself are read; those of its partial periods are not added as they are in QryResumo.
// APURACAO_ICMS is joined just to reach the company, whose PARAMETRO_LIVROS row supplies the
// obligation and revenue code. A company without that row, or with either column null, gets 90 or
// '910' for that column instead of losing the entry. More than one parameter row for a company
// would repeat each of its entries.
const char* const Q_ResumoFundersul = R"SQL(SELECT I.DATA_VENCIMENTO, I.VALOR,
       COALESCE(PL.ID_TABELA_OBRIGACAO_FUNDERSUL, 90) AS ID_TABELA_OBRIGACAO_ICMS,
       COALESCE(PL.CODIGO_RECEITA_FUNDERSUL, '910') AS CODIGO_RECEITA_EFD,
       0 AS ZERO, I.ID_APURACAO_ICMS_ITEM
  FROM KORVA_FIS.APURACAO_ICMS_ITEM I
  JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
  JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = I.ID_APURACAO_ICMS
  LEFT JOIN KORVA_FIS.PARAMETRO_LIVROS PL ON PL.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE I.ID_APURACAO_ICMS = :id_apuracao_icms
   AND I.ORIGEM = 'U'
   AND H.EFD_GIA = 1
 ORDER BY I.ID_APURACAO_ICMS_ITEM)SQL";

// Exactly one row: the period's FUNDEINFRA entries of the exits that call for the contribution (by due
// date), else an empty row with the due date the contribution would have.
const char* const Q_ResumoFundeinfra = R"SQL(SELECT X.DATA_VENCIMENTO, X.VALOR, 0 AS ZERO
  FROM (SELECT 1 AS IDX,
               COALESCE(I.DATA_VENCIMENTO,
                        pkg_apuracao_icms.calcula_vencimento_fundeinfra(A.CODIGO_EMPRESA, A.DATA_FINAL))
                   AS DATA_VENCIMENTO,
               sum(I.VALOR) AS VALOR
          FROM KORVA_FIS.APURACAO_ICMS_ITEM I
          JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = I.ID_APURACAO_ICMS
         WHERE I.ID_APURACAO_ICMS = :id_apuracao_icms
           AND I.ORIGEM = 'I'
           AND EXISTS (SELECT 1
                         FROM KORVA_FIS.V_NOTA_SAIDA_ICMS S
                         JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = S.CODIGO_EMPRESA
                         JOIN KORVA_VEN.CATEGORIA_AJUSTES_EFD C
                           ON C.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO
                          AND C.UF = E.UF
                          AND C.FINALIDADE = 'FI'
                          AND C.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
                          AND C.CODIGO_AJUSTE = I.CODIGO_AJUSTE
                         JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = S.CODIGO_EMPRESA
                        WHERE S.CODIGO_EMPRESA = :codigo_empresa
                          AND S.DATA_EMISSAO BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
                          AND COALESCE(S.SITUACAO_NFE, ' ') NOT IN ('C', 'G')
                          AND P.RECOLHIMENTO_FUNDEINFRA = 'A'
                          AND P.GERAR_CONTRIBUICAO_FUNDEINFRA = 1)
         GROUP BY 2
        UNION ALL
        SELECT 2, pkg_apuracao_icms.calcula_vencimento_fundeinfra(CAST(:codigo_empresa AS numeric),
                                                                  CAST(:data_final AS timestamp)),
               NULL) X
 ORDER BY X.IDX
 LIMIT 1)SQL";

// A lookup list without parameters. ID_TABELA_OBRIGACAO_ICMS is the key that the ST, DIFAL, FCP
// and Fundersul rows also carry, so a row's obligation is found by that id and not by
// CODIGO_OBRIGACAO. The quoted aliases keep their capitals, accents and space, so code that reads
// those columns must spell them exactly so; PostgreSQL folds the unquoted names to lower case. A
// code of 12 with the description Teste gives the label (12) - Teste. Since concat treats null as
// empty text, a missing description leaves (12) - where the || operator would make the whole label
// null.
const char* const Q_TabelaObrigacaoIcms = R"SQL(SELECT CODIGO_OBRIGACAO AS "Código Obrigação",
       DESCRICAO AS "Descrição Obrigação",
       concat('(', CODIGO_OBRIGACAO, ') - ', DESCRICAO) AS DESCRICAO_OBRIGACAO,
       ID_TABELA_OBRIGACAO_ICMS
  FROM KORVA_FIS.TABELA_OBRIGACAO_ICMS
 ORDER BY CODIGO_OBRIGACAO, DESCRICAO)SQL";

// Another lookup list without parameters, but with no separate id: CODIGO is the only key a chosen
// row offers. The label is built like the obligation's, so code 5 with the description Teste reads
// (5) - Teste, yet its alias is DESCRICAO_CLASSIFICACAO, and a control bound to
// DESCRICAO_OBRIGACAO cannot be switched from one list to the other without changing its field.
// Rows come in the order of CODIGO as the view types it: if it is text, 10 sorts before 2.
// DESCRICAO only settles the order of rows that share a code.
const char* const Q_EFDClassificacaoEstabelecimento = R"SQL(SELECT CODIGO, DESCRICAO,
       concat('(', CODIGO, ') - ', DESCRICAO) AS DESCRICAO_CLASSIFICACAO
  FROM KORVA_FIS.V_EFD_CLAS_ESTABELECIMENTO
 ORDER BY CODIGO, DESCRICAO)SQL";

} // namespace resumo_apuracao

namespace resumo_apuracao_parcial {

// One row always: the notes of the company's group in the partial's days and the partial's own adjustment
// entries (ID_APURACAO), never the principal's. The previous balances come from the company's period that
// starts in the window from the first day of the month of the partial's eve to that eve, other than the
// principal (ID_APURACAO_PRINCIPAL): the one that ends last, a principal before a partial on the same end,
// then the higher id. The balances are as the partial's summary defines them: a credit below the deductions
// carries the difference, and the IPI to pay is the debit balance less the deductions.
const char* const QryResumo = R"SQL(WITH EMPRESAS AS (
    SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS numeric)) AS CODIGO_EMPRESA
), JANELA AS (
    SELECT CAST(date_trunc('month', CAST(:DATA_INICIAL AS date) - 1) AS date) AS INICIO,
           CAST(CAST(:DATA_INICIAL AS date) - 1 AS date) AS FIM
), ICMS AS (
    SELECT I.VALOR, COALESCE(I.ORIGEM, 'M') AS ORIGEM_M, H.TIPO, H.ESTORNO,
           COALESCE(H.EXTRA_APURACAO, 0) AS EXTRA_APURACAO
      FROM KORVA_FIS.APURACAO_ICMS_ITEM I
      JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
     WHERE I.ID_APURACAO_ICMS = :ID_APURACAO
), IPI AS (
    SELECT I.VALOR, H.TIPO, H.ESTORNO
      FROM KORVA_FIS.APURACAO_IPI_ITEM I
      JOIN KORVA_FIS.HISTORICO_IPI H ON H.ID_HISTORICO_IPI = I.ID_HISTORICO_IPI
     WHERE I.ID_APURACAO_IPI = :ID_APURACAO
), )SQL" KORVA_RESUMO_NOTAS R"SQL(), B AS (
    SELECT SAIDAS.ICMS AS VALOR_IMPOSTO_ICMS_DEBITO,
           SAIDAS.IPI AS VALOR_IMPOSTO_IPI_DEBITO,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS
             WHERE TIPO = 'D' AND ESTORNO = 0 AND EXTRA_APURACAO = 0 AND ORIGEM_M <> 'F') AS OUTROS_DEBITOS_ICMS,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS
             WHERE TIPO = 'D' AND ESTORNO = 0 AND EXTRA_APURACAO = 1 AND ORIGEM_M <> 'I') AS DEBITOS_EXTRA_APURACAO,
)SQL" KORVA_RESUMO_AJUSTES R"SQL(           COALESCE((SELECT COALESCE(A.SALDO_CREDOR_TRANSPORTAR, 0)
                       FROM KORVA_FIS.APURACAO_ICMS A, JANELA J
                      WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA
                        AND A.ID_APURACAO_ICMS <> :ID_APURACAO_PRINCIPAL
                        AND A.DATA_INICIAL BETWEEN J.INICIO AND J.FIM
                      ORDER BY A.DATA_FINAL DESC,
                               CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                                                  WHERE R.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)
                                    THEN 1 ELSE 0 END,
                               A.ID_APURACAO_ICMS DESC
                      LIMIT 1), 0) AS SALDO_CREDOR_ICMS,
           COALESCE((SELECT COALESCE(P.SALDO_CREDOR_TRANSPORTAR, 0)
                       FROM KORVA_FIS.APURACAO_IPI P, JANELA J
                      WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
                        AND P.ID_APURACAO_IPI <> :ID_APURACAO_PRINCIPAL
                        AND CAST(P.DATA_INICIAL AS date) BETWEEN J.INICIO AND J.FIM
                      ORDER BY CAST(P.DATA_FINAL AS date) DESC,
                               CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                                                  WHERE R.ID_APURACAO_ICMS_PARCIAL = P.ID_APURACAO_IPI)
                                    THEN 1 ELSE 0 END,
                               P.ID_APURACAO_IPI DESC
                      LIMIT 1), 0) AS SALDO_CREDOR_IPI,
           (SELECT COALESCE(sum(VALOR), 0) FROM ICMS WHERE TIPO = 'E' AND ESTORNO = 0) AS DEDUCAO_ICMS,
           (SELECT COALESCE(sum(VALOR), 0) FROM IPI WHERE TIPO = 'E' AND ESTORNO = 0) AS DEDUCAO_IPI
      FROM SAIDAS, ENTRADAS
), )SQL" KORVA_RESUMO_TOTAIS R"SQL(), D AS (
    SELECT T.*, TOTAL_DEBITO_IMPOSTO_ICMS - TOTAL_CREDITO_IMPOSTO_ICMS AS D_ICMS,
           TOTAL_DEBITO_IMPOSTO_IPI - TOTAL_CREDITO_IMPOSTO_IPI AS D_IPI
      FROM T
)
SELECT VALOR_IMPOSTO_ICMS_DEBITO, VALOR_IMPOSTO_IPI_DEBITO, OUTROS_DEBITOS_ICMS, DEBITOS_EXTRA_APURACAO,
       OUTROS_DEBITOS_IPI, ESTORNOS_CREDITO_ICMS, ESTORNOS_CREDITO_IPI, TOTAL_DEBITO_IMPOSTO_ICMS,
       TOTAL_DEBITO_IMPOSTO_IPI, VALOR_IMPOSTO_ICMS_CREDITO, VALOR_IMPOSTO_IPI_CREDITO, OUTROS_CREDITO_ICMS,
       OUTROS_CREDITO_IPI, ESTORNOS_DEBITO_ICMS, ESTORNOS_DEBITO_IPI, SUBTOTAL_ICMS, SUBTOTAL_IPI,
       SALDO_CREDOR_ICMS, SALDO_CREDOR_IPI, TOTAL_CREDITO_IMPOSTO_ICMS, TOTAL_CREDITO_IMPOSTO_IPI,
       GREATEST(D_ICMS, 0) AS SALDO_DEVEDOR_ICMS, GREATEST(D_IPI, 0) AS SALDO_DEVEDOR_IPI,
       DEDUCAO_ICMS, DEDUCAO_IPI,
       GREATEST(D_ICMS - DEDUCAO_ICMS, 0) AS IMPOSTO_RECOLHER_ICMS,
       GREATEST(D_IPI, 0) - DEDUCAO_IPI AS IMPOSTO_RECOLHER_IPI,
       GREATEST(DEDUCAO_ICMS - D_ICMS, 0) AS SALDOCR_TRANS_SEGUINTE_ICMS,
       GREATEST(-D_IPI, 0) AS SALDOCR_TRANS_SEGUINTE_IPI,
       0 AS DEVOLUCAO_ICMS, 0 AS DEVOLUCAO_IPI
  FROM D)SQL";

// The partial's ST rows read as the principal's are: its own state rows and entries, the deduction taken
// from a positive balance.
const char* const Q_ResumoIcmsST = resumo_apuracao::Q_ResumoIcmsST;

// Every DIFAL and FCP row of the partial, each read by its kind: the debit is the row's DIFAL and FCP of
// the exits (a row holds only its own kind), the credit its kind's entries.
const char* const Q_ResumoDIFAL = KORVA_RESUMO_DIFAL(
    "", "CASE D.ORIGEM WHEN 'F' THEN D.VALOR_ENTRADA_FCP ELSE D.VALOR_ENTRADA_DIFAL END", "0 AS ZERO");
#undef KORVA_RESUMO_DIFAL

} // namespace resumo_apuracao_parcial

namespace resumo_apuracao {

// Makes the right-hand side of an IN, parentheses included, that lists the company codes of the
// group of the company given in P. P must be a string literal that holds the parameter marker with
// its colon, since it is joined to its neighbours by literal concatenation; a char pointer would
// not compile. The cast gives the bound value a definite type for the function call. The
// summaries' EMPRESAS CTE calls the same function, so grids and totals cover the same companies.
// KORVA_RESUMO_AGRUPADO expands this macro where it is used, not where it is defined, so the
// #undef has to stay after the last grouped statement.
#define KORVA_EMPRESAS_DO_CNPJ(P) "(SELECT korva_fis.empresas_grupo(CAST(" P " AS numeric)))"

// One row per item of the exit notes issued in the dates, the same notes the summary's SAIDAS
// sums. No situation is filtered out, so items with SITUACAO_NFE 'C' or 'G' are listed as well.
// SELECIONADO is a constant 0, and any non-zero CONFERIDO reads as 1. ECF comes from the item's
// own PDV; when that is null, it is the lowest SEQUENCIAL_PDV of the same series that has a
// REDUCAO_Z on the issue date, or null if there is none. QTDE_ESTORNO_DEBITO_INDEVIDO repeats one
// figure on each row: flags 1, 0 and 1 show 2 on all three. An empty grid therefore offers no such
// figure.
const char* const Q_NotaSaidaICMS =
    "SELECT 0 AS SELECIONADO,\n"
    "       CASE WHEN COALESCE(S.CONFERIDO, 0) <> 0 THEN 1 ELSE 0 END AS CONFERIDO_ICMS,\n"
    "       S.CODIGO_EMPRESA, S.ID_NOTA_FISCAL, S.ID_ITEM_NOTA, S.REGISTRO_EFD, S.COD_SIT, S.SITUACAO_NFE,\n"
    "       S.MODELO, S.ESPECIE, S.SERIE, S.DOCUMENTO, S.DATA_EMISSAO, S.CFOP, S.UF, S.COD_PART, "
    "S.CPF_CNPJ,\n"
    "       S.NUMERO_ITEM, S.CODIGO_PRODUTO, S.CODIGO_MATERIAL, S.DESCRICAO, S.NCM, S.QUANTIDADE,\n"
    "       S.VALOR_CONTABIL, S.CST_ICMS, S.BASE_CALCULO_ICMS, S.ALIQUOTA_ICMS, S.VALOR_ICMS,\n"
    "       S.VALOR_ICMS_ISENTAS, S.VALOR_ICMS_OUTRAS, S.BASE_CALCULO_IPI, S.VLR_IPI_ITEM,\n"
    "       S.BASE_CALCULO_ICMS_ST, S.VALOR_ICMS_ST, S.VLR_COMBATE_POBREZA_TOT, "
    "S.VLR_ICMS_INTER_UF_DESTINO_TOT,\n"
    "       COALESCE(S.BASE_CREDITO_PRESUMIDO, 0) AS BASE_CREDITO_PRESUMIDO,\n"
    "       COALESCE(S.ALIQUOTA_CREDITO_PRESUMIDO, 0) AS ALIQUOTA_CREDITO_PRESUMIDO,\n"
    "       COALESCE(S.VALOR_CREDITO_PRESUMIDO, 0) AS VALOR_CREDITO_PRESUMIDO,\n"
    "       S.COD_AJUSTE_CREDITO_PRESUMIDO, S.ID_HISTORICO_CRED_PRESUMIDO, S.DESCRICAO_HIST_CRED_PRESUMIDO,\n"
    "       S.COD_AJUSTE_PRESUMIDO_APURACAO,\n"
    "       COALESCE(S.GERA_ESTORNO_DEBITO_INDEVIDO, 0) AS GERA_ESTORNO_DEBITO_INDEVIDO,\n"
    "       COALESCE(S.VALOR_ESTORNO_DEBITO_INDEVIDO, 0) AS VALOR_ESTORNO_DEBITO_INDEVIDO,\n"
    "       CASE WHEN S.SIMPLES_NACIONAL = 1 THEN 'Sim' ELSE 'Não' END AS SIMPLES_NACIONAL,\n"
    "       CAST(substr(korva_fis.conta_contabil_venda(S.CODIGO_MATERIAL), 1, 100) AS varchar(100)) AS "
    "CONTA_CONTABIL,\n"
    "       CASE WHEN S.SEQUENCIAL_PDV IS NULL\n"
    "            THEN (SELECT P.CODIGO_PDV FROM KORVA_FIN.PDV P\n"
    "                   WHERE P.SERIE_NOTA = S.SERIE\n"
    "                     AND EXISTS (SELECT 1 FROM KORVA_FIS.REDUCAO_Z Z\n"
    "                                  WHERE Z.SEQUENCIAL_PDV = P.SEQUENCIAL_PDV AND Z.DATA = "
    "S.DATA_EMISSAO)\n"
    "                   ORDER BY P.SEQUENCIAL_PDV LIMIT 1)\n"
    "            ELSE (SELECT P.CODIGO_PDV FROM KORVA_FIN.PDV P WHERE P.SEQUENCIAL_PDV = S.SEQUENCIAL_PDV) "
    "END AS ECF,\n"
    "       sum(COALESCE(S.GERA_ESTORNO_DEBITO_INDEVIDO, 0)) OVER () AS QTDE_ESTORNO_DEBITO_INDEVIDO\n"
    "  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS S\n"
    " WHERE S.CODIGO_EMPRESA IN " KORVA_EMPRESAS_DO_CNPJ(
        ":CodigoEmpresa") "\n"
                          "   AND S.DATA_EMISSAO BETWEEN CAST(:DataInicial AS date) AND CAST(:DataFinal AS "
                          "date)\n"
                          " ORDER BY S.DATA_EMISSAO, S.DOCUMENTO, S.NUMERO_ITEM";

// The entry side goes by DATA_SAIDA_ENTRADA, as the summary's ENTRADAS does: a note issued on 30
// January and entered on 2 February is listed in February. The left joins keep items without an
// ITEM_ENTRADA row or asset category, leaving those columns null. They rely on one ITEM_ENTRADA
// row per ID_ITEM_NOTA; a second one would list the item twice and raise the window sum. Despite
// its name, QTDE_VALOR_DESONERACAO_ICMS is a sum of amounts and not a count: 12.50 and 7.50 put
// 20.00 on both rows. The account is looked up by note and material, where the exit grid uses the
// material alone.
const char* const Q_NotaEntradaICMS =
    "SELECT 0 AS SELECIONADO,\n"
    "       CASE WHEN COALESCE(N.CONFERIDO, 0) <> 0 THEN 1 ELSE 0 END AS CONFERIDO_ICMS,\n"
    "       N.CODIGO_EMPRESA, N.ID_NOTA_FISCAL, N.ID_ITEM_NOTA, N.REGISTRO_EFD, N.COD_SIT, N.SITUACAO_NFE,\n"
    "       N.MODELO, N.ESPECIE, N.SERIE, N.DOCUMENTO, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.CFOP, N.UF,\n"
    "       N.COD_PART, N.CPF_CNPJ, N.NUMERO_ITEM, N.CODIGO_PRODUTO, N.CODIGO_MATERIAL, N.DESCRICAO, N.NCM,\n"
    "       N.QUANTIDADE, N.VALOR_CONTABIL, N.CST_ICMS, N.BASE_CALCULO_ICMS, N.ALIQUOTA_ICMS, N.VALOR_ICMS,\n"
    "       N.VALOR_ICMS_ISENTAS, N.VALOR_ICMS_OUTRAS, N.BASE_CALCULO_IPI, N.VLR_IPI_ITEM,\n"
    "       N.BASE_CALCULO_ICMS_ST, N.VALOR_ICMS_ST, N.VALOR_ICMS_DIFERENCIAL, "
    "N.VALOR_COMBATE_POBREZA_TOTAL,\n"
    "       N.VALOR_DESONERACAO_ICMS,\n"
    "       COALESCE(N.BASE_CREDITO_PRESUMIDO, 0) AS BASE_CREDITO_PRESUMIDO,\n"
    "       COALESCE(N.ALIQUOTA_CREDITO_PRESUMIDO, 0) AS ALIQUOTA_CREDITO_PRESUMIDO,\n"
    "       COALESCE(N.VALOR_CREDITO_PRESUMIDO, 0) AS VALOR_CREDITO_PRESUMIDO,\n"
    "       N.COD_AJUSTE_CREDITO_PRESUMIDO, N.ID_HISTORICO_CRED_PRESUMIDO, N.DESCRICAO_HIST_CRED_PRESUMIDO,\n"
    "       N.COD_AJUSTE_PRESUMIDO_APURACAO,\n"
    "       IE.CODIGO_BEM_INICIAL, IE.ID_CATEGORIA_BEM, CAT.DESCRICAO AS CATEGORIA_BEM,\n"
    "       CAST(substr(korva_fis.conta_contabil_item(N.ID_NOTA_FISCAL, N.CODIGO_MATERIAL), 1, 100) AS "
    "varchar(100))\n"
    "           AS CONTA_CONTABIL,\n"
    "       sum(COALESCE(N.VALOR_DESONERACAO_ICMS, 0)) OVER () AS QTDE_VALOR_DESONERACAO_ICMS\n"
    "  FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS N\n"
    "  LEFT JOIN KORVA_MAT.ITEM_ENTRADA IE ON IE.ID_ITEM_NOTA = N.ID_ITEM_NOTA\n"
    "  LEFT JOIN KORVA_FIS.CATEGORIA CAT ON CAT.ID_CATEGORIA = IE.ID_CATEGORIA_BEM\n"
    " WHERE N.CODIGO_EMPRESA IN " KORVA_EMPRESAS_DO_CNPJ(
        ":CodigoEmpresa") "\n"
                          "   AND N.DATA_SAIDA_ENTRADA BETWEEN CAST(:DataInicial AS date) AND "
                          "CAST(:DataFinal AS date)\n"
                          " ORDER BY N.DATA_SAIDA_ENTRADA, N.DOCUMENTO, N.NUMERO_ITEM";

// Builds one grouped statement from string literals. CHAVE and DATA are pasted behind the V.
// prefix, so they must be bare column names, while VISAO is the view's full name. FILTRO follows
// the date condition directly: it is either empty or starts with a line break and AND. Nulls are
// coalesced inside each sum, so a key whose items all lack VALOR_ICMS_ST shows 0 instead of null.
// Items with a null key form a group of their own, which PostgreSQL sorts last, and a period
// without notes gives no rows at all. Its parameters are :CODIGO_EMPRESA, :DATA_INICIAL and
// :DATA_FINAL, not the grids' :CodigoEmpresa, :DataInicial and :DataFinal.
#define KORVA_RESUMO_AGRUPADO(CHAVE, VISAO, DATA, FILTRO)                                                       \
    "SELECT V." CHAVE ",\n"                                                                                  \
    "       sum(COALESCE(V.VALOR_CONTABIL, 0)) AS VALOR_CONTABIL,\n"                                         \
    "       sum(COALESCE(V.BASE_CALCULO_ICMS, 0)) AS BASE_CALCULO_ICMS,\n"                                   \
    "       sum(COALESCE(V.VALOR_ICMS, 0)) AS VALOR_ICMS,\n"                                                 \
    "       sum(COALESCE(V.VALOR_ICMS_ISENTAS, 0)) AS VALOR_ICMS_ISENTAS,\n"                                 \
    "       sum(COALESCE(V.VALOR_ICMS_OUTRAS, 0)) AS VALOR_ICMS_OUTRAS,\n"                                   \
    "       sum(COALESCE(V.VLR_IPI_ITEM, 0)) AS VLR_IPI_ITEM,\n"                                             \
    "       sum(COALESCE(V.VALOR_ICMS_ST, 0)) AS VALOR_ICMS_ST\n"                                            \
    "  FROM " VISAO " V\n"                                                                                   \
    " WHERE V.CODIGO_EMPRESA IN " KORVA_EMPRESAS_DO_CNPJ(                                                    \
        ":CODIGO_EMPRESA") "\n"                                                                              \
                           "   AND V." DATA                                                                  \
                           " BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)" FILTRO "\n"  \
                           " GROUP BY V." CHAVE "\n"                                                         \
                           " ORDER BY V." CHAVE

// With no extra filter this covers exactly the notes of the summary's SAIDAS. For the same company
// and dates, its VALOR_ICMS added over the states therefore equals VALOR_IMPOSTO_ICMS_DEBITO, and
// VLR_IPI_ITEM equals VALOR_IMPOSTO_IPI_DEBITO: states with 300 and 120 match a debit of 420. A
// filter added here alone would break that agreement.
const char* const Q_UF_SAIDA = KORVA_RESUMO_AGRUPADO("UF", "KORVA_FIS.V_NOTA_SAIDA_ICMS", "DATA_EMISSAO", "");
// Unlike the state summary above, this leaves out items with SITUACAO_NFE 'C' or 'G', so its
// totals can be lower than those by state. The COALESCE to a blank matters: null NOT IN ('C', 'G')
// is neither true nor false, and WHERE would drop the notes that have no situation. Of three items
// of 100 with situations null, 'A' and 'C', the first two count and the result is 200.
// Q_ResumoFundeinfra applies the same test to its exits.
const char* const Q_CFOP_SAIDA =
    KORVA_RESUMO_AGRUPADO("CFOP", "KORVA_FIS.V_NOTA_SAIDA_ICMS", "DATA_EMISSAO",
                       "\n   AND COALESCE(V.SITUACAO_NFE, ' ') NOT IN ('C', 'G')");
// Entries are dated by DATA_SAIDA_ENTRADA, the column that ENTRADAS and the entry grid use.
// Passing DATA_EMISSAO here would move notes between periods and part these figures from the
// summary. As it stands, VALOR_ICMS over all states adds up to VALOR_IMPOSTO_ICMS_CREDITO for the
// same company and dates, and VLR_IPI_ITEM to VALOR_IMPOSTO_IPI_CREDITO.
const char* const Q_UF_ENTRADA =
    KORVA_RESUMO_AGRUPADO("UF", "KORVA_FIS.V_NOTA_ENTRADA_ICMS", "DATA_SAIDA_ENTRADA", "");
// Here the entry side differs from the exits: no situation is excluded, so the sums by CFOP and by
// state run over the same items and their grand totals agree. Two states with 80 and 20 of
// VALOR_ICMS face CFOP rows that also add up to 100. This is the last use of both grouping macros,
// which are undefined right after it; a new grouped statement has to go above those lines.
const char* const Q_CFOP_ENTRADA =
    KORVA_RESUMO_AGRUPADO("CFOP", "KORVA_FIS.V_NOTA_ENTRADA_ICMS", "DATA_SAIDA_ENTRADA", "");
#undef KORVA_RESUMO_AGRUPADO
#undef KORVA_EMPRESAS_DO_CNPJ

} // namespace resumo_apuracao
