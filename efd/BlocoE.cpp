// Block E: the assessment of ICMS, ICMS-ST, DIFAL/FCP and IPI. E001 carries its literal indicator '0'.
//
// Nothing is computed here: every amount comes from what the closed period stores (the period row of
// KORVA_FIS.APURACAO_ICMS, its adjustment entries, the ST, DIFAL/FCP and IPI rows the assessment wrote).
// Amount text is truncated to cents with a decimal comma (korva.fmt_decimal(x, 2, ',', true)); the
// amounts said to be unformatted are numbers the record writer writes in the module's number format.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

constexpr auto Q_RegistroE100 = R"SQL(
SELECT 'E100' AS REG, to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN
)SQL";

// One row always: the principal period's amounts, all zero when the identifier names no principal period.
// The totals and balances are the assessment's (korva_fis.efd_icms_proprio): the company group's, or in a
// file of the company alone (layout 015) its own documents' with the balances they give.
// Entries are the period's own adjustment entries with their history codes; entry DIFAL is the entry items
// of the period of the file's companies (the group, or the company alone) whose DIFAL is declared as an
// adjustment, as C197 and D197 declare it (C100 items under the C197 switches,
// D100 items under the D197 ones). The older layouts (P.v): 016 tests the untrimmed code, drops the
// extra-assessment and 'DA' parts and the DIFAL switches of E110; 015 also has no VL_AJ_DEBITOS, totals
// every debit and credit entry whatever its code, and its C197 DIFAL part of DEB_ESP takes every record
// but D100 (so that the D197 part is not counted twice).
constexpr auto Q_RegistroE110Calculo = R"SQL(
WITH P AS (
    SELECT a.*,
           COALESCE(e.gerar_registro_c197, 0) AS sw_c197,
           -- C197's field of the rate differential; where the layout puts it in VL_OUTROS (c197_difal 'O') the
           -- assessment counts none of it.
           CASE COALESCE(CAST(:c197_difal AS varchar), '') WHEN '' THEN e.cons_dif_aliquota_c197
                                                             WHEN 'I' THEN 'I' ELSE '-' END AS cons_c197,
           COALESCE(e.gerar_registro_d197, 0) AS sw_d197, COALESCE(e.cons_dif_aliquota_d197, 'I') AS cons_d197,
           COALESCE(e.gera_ajuste_difal_e110, 0) AS sw_ajuste_difal,
           COALESCE(e.gera_extra_apuracao_difal_e110, 0) AS sw_extra_difal, CAST(:versao_leiaute AS integer) AS v,
           o.valor_saida AS proprio_saida, o.valor_entrada AS proprio_entrada, o.saldo_devedor AS proprio_devedor,
           o.imposto_recolher AS proprio_recolher, o.saldo_credor_transportar AS proprio_credor
      FROM KORVA_FIS.APURACAO_ICMS a
      JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
     CROSS JOIN LATERAL korva_fis.efd_icms_proprio(a.id_apuracao_icms, CAST(:consolidar AS numeric)) o
     WHERE a.id_apuracao_icms = :id_apuracao_icms
       AND a.tipo = 'P'
), L AS (
    SELECT i.valor, i.origem AS origem_gravada, COALESCE(i.origem, 'M') AS origem, i.tipo_ajuste,
           substr(x.codigo, 3, 1) AS d3, substr(x.codigo, 4, 1) AS d4,
           h.tipo, h.estorno, COALESCE(h.extra_apuracao, 0) AS extra, h.efd_gia
      FROM P
     CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(P.id_apuracao_icms) i
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     CROSS JOIN LATERAL (SELECT CASE WHEN CAST(:versao_leiaute AS integer) >= 17 THEN trim(i.codigo_ajuste)
                                     ELSE i.codigo_ajuste END AS codigo) x
), D AS (
    SELECT d.registro_efd, d.valor, substr(c.codigo, 3, 1) AS digito3, substr(c.codigo, 4, 1) AS digito4
      FROM P
     CROSS JOIN LATERAL korva_fis.efd_difal_entrada(P.codigo_empresa, CAST(:consolidar AS numeric), P.data_inicial,
                                                    P.data_final) d
     -- Layout 015: the entry category's code alone.
     CROSS JOIN LATERAL (SELECT CASE WHEN P.v >= 16 THEN d.codigo_ajuste ELSE d.codigo_ajuste_categoria END AS codigo) c
     WHERE c.codigo IS NOT NULL
), V AS (
    SELECT P.proprio_saida AS vl_tot_debitos,
           (SELECT sum(valor) FROM L
             WHERE origem <> 'F' AND tipo = 'D' AND efd_gia = 1 AND estorno = 0 AND P.v >= 16
               AND d3 IN ('3', '4', '5') AND d4 IN ('0', '3', '4', '5', '6', '7', '8')) AS vl_aj_debitos,
           (SELECT sum(valor) FROM L
             WHERE origem <> 'F' AND tipo = 'D' AND efd_gia = 1 AND estorno = 0 AND (extra = 0 OR P.v < 17)
               AND ((d3 = '0' AND d4 = '0') OR P.v < 16)) AS vl_tot_aj_debitos,
           P.estorno_credito AS vl_estornos_cred,
           P.proprio_entrada AS vl_tot_creditos,
           COALESCE((SELECT sum(valor) FROM D
                      WHERE registro_efd = 'C100' AND P.sw_c197 = 1 AND P.cons_c197 = 'O'
                        AND (P.sw_ajuste_difal = 0 OR P.v < 17)), 0)
         + COALESCE((SELECT sum(valor) FROM D
                      WHERE registro_efd = 'D100' AND P.sw_d197 = 1 AND P.cons_d197 = 'O'
                        AND (P.sw_ajuste_difal = 0 OR P.v < 17)), 0)
         + COALESCE((SELECT sum(valor) FROM L
                      WHERE tipo = 'C' AND tipo_ajuste = 'DA' AND estorno = 0 AND extra = 0
                        AND d3 IN ('0', '1', '2') AND d4 IN ('0', '3', '4', '5', '6', '7', '8')
                        AND P.sw_ajuste_difal = 1 AND P.v >= 17), 0)
         + COALESCE((SELECT sum(valor) FROM L
                      WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0 AND P.v >= 16
                        AND d3 IN ('0', '1', '2') AND d4 IN ('0', '3', '4', '5', '6', '7', '8')), 0)
               AS vl_aj_creditos,
           (SELECT sum(valor) FROM L
             WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0
               AND ((d3 = '0' AND d4 = '2') OR P.v < 16)) AS vl_tot_aj_creditos,
           P.estorno_debito AS vl_estornos_deb,
           P.saldo_credor_periodo_anterior AS vl_sld_credor_ant,
           P.proprio_devedor AS vl_sld_apurado,
           P.deducao AS vl_tot_ded,
           P.proprio_recolher AS vl_icms_recolher,
           P.proprio_credor AS vl_sld_credor_transportar,
           COALESCE((SELECT sum(valor) FROM L
                      WHERE origem_gravada IN ('F', 'U') AND (tipo = 'D' OR origem_gravada = 'U')
                        AND efd_gia = 1 AND estorno = 0), 0)
         + COALESCE((SELECT sum(valor) FROM L
                      WHERE tipo = 'D' AND efd_gia = 1 AND extra = 1 AND estorno = 0
                        AND P.sw_extra_difal = 1 AND P.v >= 17), 0) AS deb_esp_lancamentos,
           COALESCE((SELECT sum(valor) FROM D
                      WHERE (registro_efd = 'C100' OR (P.v < 16 AND registro_efd <> 'D100'))
                        AND P.sw_c197 = 1 AND P.cons_c197 = 'I' AND digito3 = '7' AND digito4 = '0'
                        AND ((P.sw_extra_difal = 0 AND P.sw_ajuste_difal = 0) OR P.v < 17)), 0)
         + COALESCE((SELECT sum(valor) FROM D
                      WHERE registro_efd = 'D100' AND P.sw_d197 = 1 AND P.cons_d197 = 'I'
                        AND digito3 = '7' AND digito4 = '0'
                        AND ((P.sw_extra_difal = 0 AND P.sw_ajuste_difal = 0) OR P.v < 17)), 0) AS deb_esp_difal
      FROM P
)
)SQL";

// The line of E110 from the figures V of its query; the older layouts' own E110 ends the same way.
constexpr auto Q_RegistroE110Linha = R"SQL(
SELECT 'E110' AS REG,
       korva.fmt_decimal(COALESCE(sum(vl_tot_debitos), 0), 2, ',', true) AS VL_TOT_DEBITOS,
       korva.fmt_decimal(COALESCE(sum(vl_aj_debitos), 0), 2, ',', true) AS VL_AJ_DEBITOS,
       korva.fmt_decimal(COALESCE(sum(vl_tot_aj_debitos), 0), 2, ',', true) AS VL_TOT_AJ_DEBITOS,
       korva.fmt_decimal(COALESCE(sum(vl_estornos_cred), 0), 2, ',', true) AS VL_ESTORNOS_CRED,
       korva.fmt_decimal(COALESCE(sum(vl_tot_creditos), 0), 2, ',', true) AS VL_TOT_CREDITOS,
       korva.fmt_decimal(COALESCE(sum(vl_aj_creditos), 0), 2, ',', true) AS VL_AJ_CREDITOS,
       korva.fmt_decimal(COALESCE(sum(vl_tot_aj_creditos), 0), 2, ',', true) AS VL_TOT_AJ_CREDITOS,
       korva.fmt_decimal(COALESCE(sum(vl_estornos_deb), 0), 2, ',', true) AS VL_ESTORNOS_DEB,
       korva.fmt_decimal(COALESCE(sum(vl_sld_credor_ant), 0), 2, ',', true) AS VL_SLD_CREDOR_ANT,
       korva.fmt_decimal(COALESCE(sum(vl_sld_apurado), 0), 2, ',', true) AS VL_SLD_APURADO,
       korva.fmt_decimal(COALESCE(sum(vl_tot_ded), 0), 2, ',', true) AS VL_TOT_DED,
       korva.fmt_decimal(COALESCE(sum(vl_icms_recolher), 0), 2, ',', true) AS VL_ICMS_RECOLHER,
       korva.fmt_decimal(COALESCE(sum(vl_sld_credor_transportar), 0), 2, ',', true) AS VL_SLD_CREDOR_TRANSPORTAR,
       korva.fmt_decimal(COALESCE(sum(deb_esp_lancamentos + deb_esp_difal), 0), 2, ',', true) AS DEB_ESP,
       COALESCE(sum(deb_esp_difal), 0) AS DEB_ESP_DIFAL
  FROM V
)SQL";

// One line per adjustment entry (its identifier is the control column that ties E112 and E113 to it): the
// eight kinds of entry the assessment declares, on the principal period with history codes that go to the
// EFD. FEEF debits, typed or made by the assessment, go here in every state, also in the fourteen states that
// declare them in E115 too: DEB_ESP counts them, and a validator adds DEB_ESP up from the E111 lines of its
// kind (without them the file is refused). Layout 016: the
// typed entries and the return and exit kinds whatever their adjustment type, the other three kinds
// absent, entries of origin 'I' included; layout 015: every entry outside FEEF and FUNDERSUL, and the FEEF
// debits typed or made by the assessment.
constexpr auto Q_RegistroE111 = R"SQL(
SELECT 'E111' AS REG, i.codigo_ajuste AS COD_AJ_APUR,
       CASE WHEN x.origem = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END AS DESCR_COMPL_AJ,
       i.valor AS VL_AJ_APUR, i.id_apuracao_icms_item
  FROM KORVA_FIS.APURACAO_ICMS a
 CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(a.id_apuracao_icms) i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 CROSS JOIN LATERAL (SELECT COALESCE(i.origem, 'M') AS origem, COALESCE(i.tipo_ajuste, 'CP') AS tipo_ajuste,
                            COALESCE(i.automatico, 0) AS automatico, COALESCE(h.extra_apuracao, 0) AS extra,
                            COALESCE(a.devolucao_saida_e111, 0) AS devolucao_e111,
                            COALESCE(a.devolucao_saida_credito_e110, 0) AS devolucao_credito_e110,
                            COALESCE(a.saida_registro_e111, 0) AS saida_e111,
                            CAST(:versao_leiaute AS integer) AS v) x
 CROSS JOIN LATERAL (SELECT x.v < 17 OR x.tipo_ajuste NOT IN ('DA', 'EG') AS tipo_livre) t
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND a.tipo = 'P'
   AND h.efd_gia = 1
   AND ((x.origem NOT IN ('F', 'U') AND (x.origem <> 'I' OR x.v < 17) AND x.v >= 16
         AND ((x.automatico = 0 AND h.tipo IN ('C', 'D', 'E'))
              OR (x.v >= 17 AND x.automatico = 1 AND x.tipo_ajuste IN ('DI', 'EC', 'RE', 'EP') AND h.tipo IN ('C', 'D', 'E'))
              OR (x.v >= 17 AND x.automatico = 1 AND x.tipo_ajuste = 'DA' AND x.extra = 0 AND h.tipo IN ('C', 'D', 'E'))
              OR (x.automatico = 1 AND t.tipo_livre AND x.devolucao_e111 = 1
                  AND x.devolucao_credito_e110 = 1 AND h.estorno = 1 AND h.tipo = 'C')
              OR (x.automatico = 1 AND t.tipo_livre AND x.devolucao_e111 = 1
                  AND x.devolucao_credito_e110 = 0 AND h.estorno = 0 AND h.tipo = 'D')
              OR (x.automatico = 1 AND t.tipo_livre AND x.saida_e111 = 1
                  AND h.estorno = 0 AND h.tipo = 'C')
              OR (x.v >= 17 AND x.automatico = 1 AND x.tipo_ajuste = 'EG' AND h.estorno = 1 AND h.tipo = 'C')))
        -- Layout 015: every entry, typed or made by the assessment, outside FEEF and FUNDERSUL.
        OR (x.v < 16 AND x.origem NOT IN ('F', 'U') AND h.tipo IN ('C', 'D', 'E'))
        OR (x.origem = 'F' AND h.tipo = 'D' AND h.estorno = 0))
 ORDER BY i.id_apuracao_icms_item
)SQL";

// The additional information of one adjustment entry (the stored origin compared with 'U' as it is: an
// entry without an origin has none). Before layout 017 NUM_PROC holds 15 characters: a longer process
// number keeps its first 15 (a court number's sequence, check digits and year).
constexpr auto Q_RegistroE112 = R"SQL(
SELECT 'E112' AS REG, ad.documento_arrecadacao AS NUM_DA,
       CASE WHEN CAST(:versao_leiaute AS integer) < 17 THEN left(ad.numero_processo, 15)
            ELSE ad.numero_processo END AS NUM_PROC,
       CAST(ad.origem_processo AS varchar) AS IND_PROC, ad.descricao AS PROC,
       ad.descricao_complementar AS TXT_COMPL
  FROM KORVA_FIS.APURACAO_ICMS_ITEM i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.HISTORICO_ICMS_INF_ADICIONAIS ad ON ad.id_apuracao_icms_item = i.id_apuracao_icms_item
 WHERE i.id_apuracao_icms_item = :id_apuracao_icms_item
   AND i.origem <> 'U'
   AND h.efd_gia = 1
 ORDER BY ad.id_hist_icms_adicionais
)SQL";

// The document items of one adjustment entry: the participant is the document's issuer or addressee (0150
// declares it through key 13), the item the 0200 code of the item's material (keys 6 and 10).
constexpr auto Q_RegistroE113 = R"SQL(
SELECT 'E113' AS REG,
       CASE WHEN m.codigo IN ('63', '65') THEN ' '
            ELSE COALESCE(CAST(d.id_entidade_emitente AS varchar), ' ') END AS COD_PART,
       m.codigo AS COD_MOD, d.serie AS SER,
       CASE WHEN m.codigo IN ('55', '57', '63', '65', '67') THEN ' ' ELSE d.subserie END AS SUB,
       CAST(d.numero_documento AS varchar) AS NUM_DOC, to_char(d.emissao, 'DDMMYYYY') AS DT_DOC,
       CASE WHEN m.codigo = '63' THEN ' '
            ELSE COALESCE(korva_fis.efd_codigo_item_material(di.codigo_material), ' ') END AS COD_ITEM,
       di.valor_ajuste AS VL_AJ_ITEM, d.chave_acesso AS CHV_DOCE
  FROM KORVA_FIS.APURACAO_ICMS_ITEM i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.HISTORICO_ICMS_DOC d ON d.id_apuracao_icms_item = i.id_apuracao_icms_item
  JOIN KORVA_FIS.HISTORICO_ICMS_DOC_ITENS di ON di.id_historico_icms_doc = d.id_historico_icms_doc
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = d.modelo
 WHERE i.id_apuracao_icms_item = :id_apuracao_icms_item
   AND i.origem <> 'U'
   AND h.efd_gia = 1
 ORDER BY d.id_historico_icms_doc, di.id_doc_item
)SQL";

// The participants and items E113 names, for block 0: entities into key 13, products into key 10, materials
// without product into key 6, the item's unit into key 11.
constexpr auto Q_PreE113 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM korva_fis.efd_lancamentos_periodo(:id_apuracao_icms) i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.HISTORICO_ICMS_DOC d ON d.id_apuracao_icms_item = i.id_apuracao_icms_item
  JOIN KORVA_FIS.HISTORICO_ICMS_DOC_ITENS di ON di.id_historico_icms_doc = d.id_historico_icms_doc
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = d.modelo
  LEFT JOIN KORVA_MAT.MATERIAL mt ON mt.codigo_material = di.codigo_material
 CROSS JOIN LATERAL (SELECT korva_fis.efd_codigo_item_material(di.codigo_material) AS cod_item) c
 CROSS JOIN LATERAL (
        SELECT 13 AS chave, CAST(NULL AS varchar) AS caracter, d.id_entidade_emitente AS numero
         WHERE d.id_entidade_emitente IS NOT NULL AND COALESCE(m.codigo, ' ') NOT IN ('63', '65')
        UNION ALL
        SELECT 10, c.cod_item, NULL
         WHERE c.cod_item NOT LIKE 'M%' AND COALESCE(m.codigo, ' ') <> '63'
        UNION ALL
        SELECT 6, CAST(di.codigo_material AS varchar), di.codigo_material
         WHERE c.cod_item LIKE 'M%' AND COALESCE(m.codigo, ' ') <> '63'
        UNION ALL
        SELECT 11, mt.codigo_unidade_medida, NULL
         WHERE mt.codigo_unidade_medida IS NOT NULL AND COALESCE(m.codigo, ' ') <> '63') k
 WHERE i.origem <> 'U'
   AND h.efd_gia = 1
)SQL";

// Only for the fourteen states that declare FEEF, FUNDERSUL and FUNDEINFRA as additional information (the
// entries of origin 'I' of type 'T' from layout 017 on).
constexpr auto Q_RegistroE115 = R"SQL(
SELECT 'E115' AS REG, i.codigo_ajuste AS COD_INF_ADIC, i.valor AS VL_INF_ADIC,
       CASE WHEN COALESCE(i.origem, 'M') = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END AS DESCR_COMPL_AJ
  FROM KORVA_FIS.APURACAO_ICMS a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
  JOIN KORVA_FIS.APURACAO_ICMS_ITEM i ON i.id_apuracao_icms = a.id_apuracao_icms
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND e.uf IN ('BA', 'PB', 'AL', 'GO', 'MG', 'TO', 'AC', 'AP', 'AM', 'DF', 'MT', 'PR', 'RJ', 'RS')
   AND h.estorno = 0
   AND h.efd_gia = 1
   AND (i.origem IN ('F', 'U') OR (i.origem = 'I' AND h.tipo = 'T' AND CAST(:versao_leiaute AS integer) >= 17))
 ORDER BY i.id_apuracao_icms_item
)SQL";

// The obligations to pay: the period's own ICMS, FEEF, FUNDERSUL per due date and the DIFAL of the entries
// that E110 declares among its special debits (its control column DEB_ESP_DIFAL), so that the lines add up
// to VL_ICMS_RECOLHER plus DEB_ESP. MES_REF is the period's month. Layout 015 writes the fixed codes:
// COD_OR '090', COD_REC '9800', '910' and '11410'. Layout 007 and older write the period's own obligation also
// when there is nothing to pay.
constexpr auto Q_RegistroE116 = R"SQL(
WITH A AS (
    SELECT a.*, o.imposto_recolher AS proprio_recolher, e.gera_registro_e116_difal, e.gerar_registro_c197,
           pl.codigo_receita_feef,
           pl.codigo_receita_fundersul, pl.codigo_receita_difal,
           obf.codigo_obrigacao AS obrigacao_feef, obu.codigo_obrigacao AS obrigacao_fundersul,
           obd.codigo_obrigacao AS obrigacao_difal,
           to_char(a.data_final + INTERVAL '1 month', 'MMYYYY') AS mes_seguinte,
           CAST(:versao_leiaute AS integer) AS v
      FROM KORVA_FIS.APURACAO_ICMS a
      JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
      LEFT JOIN KORVA_FIS.PARAMETRO_LIVROS pl ON pl.codigo_empresa = a.codigo_empresa
      LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS obf ON obf.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_feef
      LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS obu
             ON obu.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_fundersul
      LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS obd ON obd.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_difal
     CROSS JOIN LATERAL korva_fis.efd_icms_proprio(a.id_apuracao_icms, CAST(:consolidar AS numeric)) o
     WHERE a.id_apuracao_icms = :id_apuracao_icms
), E AS (
    SELECT i.valor, i.origem, i.data_vencimento
      FROM A
      JOIN KORVA_FIS.APURACAO_ICMS_ITEM i ON i.id_apuracao_icms = A.id_apuracao_icms
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     WHERE h.efd_gia = 1
       AND i.origem IN ('F', 'U')
)
SELECT 'E116' AS REG, x.cod_or AS COD_OR, x.vl_or AS VL_OR, x.dt_vcto AS DT_VCTO, x.cod_rec AS COD_REC,
       ' ' AS NUM_PROC, ' ' AS IND_PROC, ' ' AS PROC, x.txt_compl AS TXT_COMPL,
       to_char(A.data_final, 'MMYYYY') AS MES_REF
  FROM A
 CROSS JOIN LATERAL (
        SELECT 1 AS ordem, t.codigo_obrigacao AS cod_or, A.proprio_recolher AS vl_or,
               to_char(A.data_vencimento_recolher, 'DDMMYYYY') AS dt_vcto, A.codigo_receita_efd AS cod_rec,
               ' ' AS txt_compl, CAST(NULL AS date) AS vencimento
          FROM (SELECT 1) um
          LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS t ON t.id_tabela_obrigacao_icms = A.id_tabela_obrigacao_icms
         WHERE A.proprio_recolher > 0 OR A.v <= 7
        UNION ALL
        SELECT 2, CASE WHEN A.v >= 16 THEN COALESCE(A.obrigacao_feef, '090') ELSE '090' END, sum(E.valor), '05' || A.mes_seguinte,
               CASE WHEN A.v >= 16 THEN COALESCE(A.codigo_receita_feef, '9800') ELSE '9800' END,
               'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT', NULL
          FROM E
         WHERE E.origem = 'F'
        HAVING count(*) > 0
        UNION ALL
        SELECT 3, CASE WHEN A.v >= 16 THEN COALESCE(A.obrigacao_fundersul, '090') ELSE '090' END, sum(E.valor),
               to_char(E.data_vencimento, 'DDMMYYYY'),
               CASE WHEN A.v >= 16 THEN COALESCE(A.codigo_receita_fundersul, '910') ELSE '910' END, 'Recolhimento da contribuição destinada ao FUNDERSUL',
               E.data_vencimento
          FROM E
         WHERE E.origem = 'U'
         GROUP BY E.data_vencimento
        UNION ALL
        SELECT 4, CASE WHEN A.v >= 16 THEN COALESCE(A.obrigacao_difal, '090') ELSE '090' END,
               CAST(:deb_esp_difal AS numeric), '10' || A.mes_seguinte,
               CASE WHEN A.v >= 16 THEN COALESCE(A.codigo_receita_difal, '1141') ELSE '11410' END,
               'Diferencial de Aliquota', NULL
         WHERE CAST(:deb_esp_difal AS numeric) > 0) x
 ORDER BY x.ordem, x.vencimento
)SQL";

constexpr auto Q_RegistroE200 = R"SQL(
SELECT 'E200' AS REG, s.uf AS UF, to_char(a.data_inicial, 'DDMMYYYY') AS DT_INI,
       to_char(a.data_final, 'DDMMYYYY') AS DT_FIN, s.id_apuracao_icms_st
  FROM KORVA_FIS.APURACAO_ICMS_ST s
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = s.id_apuracao_icms
 WHERE s.id_apuracao_icms = :id_apuracao_icms
 ORDER BY s.uf
)SQL";

constexpr auto Q_RegistroE210 = R"SQL(
SELECT 'E210' AS REG, '1' AS IND_MOV_ST,
       korva.fmt_decimal(COALESCE(s.saldo_credor_periodo_anterior, 0), 2, ',', true) AS VL_SLD_CRED_ANT_ST,
       korva.fmt_decimal(COALESCE(s.valor_devolucao_icms_st, 0), 2, ',', true) AS VL_DEVOL_ST,
       '0,00' AS VL_RESSARC_ST,
       korva.fmt_decimal(x.outros_creditos + COALESCE(s.estorno_debito, 0), 2, ',', true) AS VL_OUT_CRED_ST,
       '0,00' AS VL_AJ_CREDITOS_ST,
       korva.fmt_decimal(COALESCE(s.valor_saida, 0), 2, ',', true) AS VL_RETENCAO_ST,
       korva.fmt_decimal(x.outros_debitos + COALESCE(s.estorno_credito, 0), 2, ',', true) AS VL_OUT_DEB_ST,
       '0,00' AS VL_AJ_DEBITOS_ST,
       korva.fmt_decimal(COALESCE(s.saldo_devedor, 0), 2, ',', true) AS VL_SLD_DEV_ANT_ST,
       korva.fmt_decimal(COALESCE(s.deducao, 0), 2, ',', true) AS VL_DEDUCOES_ST,
       korva.fmt_decimal(COALESCE(s.imposto_recolher, 0), 2, ',', true) AS VL_ICMS_RECOL_ST,
       korva.fmt_decimal(COALESCE(s.saldo_credor_transportar, 0), 2, ',', true) AS VL_SLD_CRED_ST_TRANSPORTAR,
       '0,00' AS DEB_ESP_ST,
       s.id_apuracao_icms_st
  FROM KORVA_FIS.APURACAO_ICMS_ST s
 CROSS JOIN LATERAL (
        SELECT COALESCE(sum(CASE WHEN h.tipo = 'C' AND h.estorno = 0 THEN i.valor END), 0) AS outros_creditos,
               COALESCE(sum(CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN i.valor END), 0) AS outros_debitos
          FROM KORVA_FIS.APURACAO_ICMS_ST_ITEM i
          JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms_st = s.id_apuracao_icms_st) x
 WHERE s.id_apuracao_icms_st = :id_apuracao_icms_st
)SQL";

constexpr auto Q_RegistroE220 = R"SQL(
SELECT 'E220' AS REG, i.codigo_ajuste AS COD_AJ_APUR, trim(h.descricao) AS DESCR_COMPL_AJ, i.valor AS VL_AJ_APUR
  FROM KORVA_FIS.APURACAO_ICMS_ST_ITEM i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_icms_st = :id_apuracao_icms_st
 ORDER BY i.id_historico_icms, i.id_apuracao_icms_st_item
)SQL";

// MES_REF is the period's month, as in E116.
constexpr auto Q_RegistroE250 = R"SQL(
SELECT 'E250' AS REG, t.codigo_obrigacao AS COD_OR, sum(s.imposto_recolher) AS VL_OR,
       to_char(s.data_vencimento_recolher, 'DDMMYYYY') AS DT_VCTO, s.codigo_receita_efd AS COD_REC,
       ' ' AS NUM_PROC, ' ' AS IND_PROC, ' ' AS PROC, ' ' AS TXT_COMPL, to_char(a.data_final, 'MMYYYY') AS MES_REF
  FROM KORVA_FIS.APURACAO_ICMS_ST s
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = s.id_apuracao_icms
  LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS t ON t.id_tabela_obrigacao_icms = s.id_tabela_obrigacao_icms
 WHERE s.id_apuracao_icms_st = :id_apuracao_icms_st
 GROUP BY t.codigo_obrigacao, s.data_vencimento_recolher, s.codigo_receita_efd, a.data_final
)SQL";

// The states of the period's DIFAL/FCP assessment; without any, the company's own state; and every state
// of destination of 0015 that has no assessment row (layout 012 and newer).
constexpr auto Q_RegistroE300 = R"SQL(
SELECT 'E300' AS REG, u.uf AS UF, to_char(a.data_inicial, 'DDMMYYYY') AS DT_INI,
       to_char(a.data_final, 'DDMMYYYY') AS DT_FIN, a.id_apuracao_icms
  FROM KORVA_FIS.APURACAO_ICMS a
 CROSS JOIN LATERAL (
        SELECT d.uf FROM KORVA_FIS.APURACAO_DIFAL d WHERE d.id_apuracao_icms = a.id_apuracao_icms
        UNION
        SELECT e.uf FROM KORVA_FIS.EMPRESA e
         WHERE e.codigo_empresa = a.codigo_empresa
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_DIFAL d WHERE d.id_apuracao_icms = a.id_apuracao_icms)
        UNION
        -- The states of 0015 without a DIFAL row, from layout 012 on.
        SELECT t.uf_dest FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015 t
         WHERE CAST(:versao_leiaute AS integer) >= 12
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_DIFAL d
                            WHERE d.id_apuracao_icms = a.id_apuracao_icms AND d.uf = t.uf_dest)) u
 WHERE a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY u.uf
)SQL";

// The state's DIFAL ('D') and FCP ('F') rows summed; a state without any gets the line of zeros
// (IND_MOV_FCP_DIFAL 0) that an assessment of nothing would give.
constexpr auto Q_RegistroE310 = R"SQL(
WITH R AS (
    SELECT d.*,
           korva_fis.efd_difal_outros(d.id_apuracao_difal, 'D') AS outros_debitos,
           korva_fis.efd_difal_outros(d.id_apuracao_difal, 'C') AS outros_creditos
      FROM KORVA_FIS.APURACAO_DIFAL d
     WHERE d.id_apuracao_icms = :id_apuracao_icms
       AND d.uf = :uf
)
-- Each figure truncated to the cents the file shows, and the balances worked out from those figures, so
-- that the line adds up when the state has several DIFAL rows.
, S AS (
    SELECT count(*) AS linhas,
           trunc(COALESCE(sum(CASE WHEN origem = 'D' THEN saldo_credor_periodo_anterior END), 0), 2) AS ant_d,
           trunc(COALESCE(sum(valor_saida_difal), 0), 2) AS deb_d,
           trunc(COALESCE(sum(CASE WHEN origem = 'D' THEN outros_debitos + COALESCE(estorno_credito, 0) END), 0), 2) AS odeb_d,
           trunc(COALESCE(sum(valor_entrada_difal), 0), 2) AS cred_d,
           trunc(COALESCE(sum(CASE WHEN origem = 'D' THEN outros_creditos + COALESCE(estorno_debito, 0) END), 0), 2) AS ocred_d,
           trunc(COALESCE(sum(CASE WHEN origem = 'D' THEN deducao END), 0), 2) AS ded_d,
           trunc(COALESCE(sum(CASE WHEN origem = 'F' THEN saldo_credor_periodo_anterior END), 0), 2) AS ant_f,
           trunc(COALESCE(sum(valor_saida_fcp), 0), 2) AS deb_f,
           trunc(COALESCE(sum(CASE WHEN origem = 'F' THEN outros_debitos + COALESCE(estorno_credito, 0) END), 0), 2) AS odeb_f,
           trunc(COALESCE(sum(valor_entrada_fcp), 0), 2) AS cred_f,
           trunc(COALESCE(sum(CASE WHEN origem = 'F' THEN outros_creditos + COALESCE(estorno_debito, 0) END), 0), 2) AS ocred_f,
           trunc(COALESCE(sum(CASE WHEN origem = 'F' THEN deducao END), 0), 2) AS ded_f
      FROM R
), B AS (
    SELECT S.*, deb_d + odeb_d - ant_d - cred_d - ocred_d AS saldo_d, deb_f + odeb_f - ant_f - cred_f - ocred_f AS saldo_f
      FROM S
     WHERE linhas > 0
)
SELECT 'E310' AS REG, '1' AS IND_MOV_FCP_DIFAL,
       korva.fmt_decimal(ant_d, 2, ',', true),
       korva.fmt_decimal(deb_d, 2, ',', true),
       korva.fmt_decimal(odeb_d, 2, ',', true),
       korva.fmt_decimal(cred_d, 2, ',', true),
       korva.fmt_decimal(ocred_d, 2, ',', true),
       korva.fmt_decimal(greatest(saldo_d, 0), 2, ',', true),
       korva.fmt_decimal(ded_d, 2, ',', true),
       korva.fmt_decimal(greatest(saldo_d, 0) - ded_d, 2, ',', true),
       korva.fmt_decimal(greatest(-saldo_d, 0), 2, ',', true),
       0 AS DEB_ESP_DIFAL,
       korva.fmt_decimal(ant_f, 2, ',', true),
       korva.fmt_decimal(deb_f, 2, ',', true),
       korva.fmt_decimal(odeb_f, 2, ',', true),
       korva.fmt_decimal(cred_f, 2, ',', true),
       korva.fmt_decimal(ocred_f, 2, ',', true),
       korva.fmt_decimal(greatest(saldo_f, 0), 2, ',', true),
       korva.fmt_decimal(ded_f, 2, ',', true),
       korva.fmt_decimal(greatest(saldo_f, 0) - ded_f, 2, ',', true),
       korva.fmt_decimal(greatest(-saldo_f, 0), 2, ',', true),
       0 AS DEB_ESP_FCP,
       CAST(:id_apuracao_icms AS numeric) AS id_apuracao_icms, CAST(:uf AS varchar) AS uf
  FROM B
UNION ALL
SELECT 'E310', '0', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', 0,
       '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', 0,
       0, CAST(:uf AS varchar)
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_DIFAL d
                    WHERE d.id_apuracao_icms = :id_apuracao_icms AND d.uf = :uf)
)SQL";

constexpr auto Q_RegistroE311 = R"SQL(
SELECT 'E311' AS REG, i.codigo_ajuste AS COD_AJ_APUR, trim(h.descricao) AS DESCR_COMPL_AJ,
       korva.fmt_decimal(sum(i.valor), 2, ',', true) AS VL_AJ_APUR
  FROM KORVA_FIS.APURACAO_DIFAL d
  JOIN KORVA_FIS.APURACAO_DIFAL_ITEM i ON i.id_apuracao_difal = d.id_apuracao_difal
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 WHERE d.id_apuracao_icms = :id_apuracao_icms
   AND d.uf = :uf
 GROUP BY i.codigo_ajuste, trim(h.descricao)
 ORDER BY i.codigo_ajuste, trim(h.descricao)
)SQL";

// MES_REF is the period's month, as in E116.
constexpr auto Q_RegistroE316 = R"SQL(
SELECT 'E316' AS REG, '003' AS COD_OR, korva.fmt_decimal(sum(d.imposto_recolher), 2, ',', true) AS VL_OR,
       to_char(d.data_vencimento_recolher, 'DDMMYYYY') AS DT_VCTO, d.codigo_receita_efd AS COD_REC,
       ' ' AS NUM_PROC, ' ' AS IND_PROC, ' ' AS PROC, ' ' AS TXT_COMPL, to_char(a.data_final, 'MMYYYY') AS MES_REF
  FROM KORVA_FIS.APURACAO_DIFAL d
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = :id_apuracao_icms
   AND d.uf = :uf
   AND d.imposto_recolher <> 0
 GROUP BY a.data_final, d.data_vencimento_recolher, d.codigo_receita_efd
 ORDER BY d.data_vencimento_recolher, d.codigo_receita_efd
)SQL";

constexpr auto Q_RegistroE500 = R"SQL(
SELECT 'E500' AS REG, '0' AS IND_APUR, to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN
)SQL";

// The IPI of the C100 items of the company group, per CFOP and CST: every item's total counted and the
// sums taken of numbers (each book's side truncated to cents, as the books show them); entries by the later
// of entry and issue date, exits by issue date.
constexpr auto Q_RegistroE510 = R"SQL(
SELECT 'E510' AS REG, s.cfop AS CFOP, s.cst_ipi AS CST_IPI, sum(s.total) AS VL_CONT_IPI,
       sum(s.base) AS VL_BC_IPI, sum(s.ipi) AS VL_IPI
  FROM (SELECT substr(n.cfop, 1, 4) AS cfop, lpad(COALESCE(n.cst_ipi, ''), 2, '0') AS cst_ipi,
               trunc(sum(COALESCE(n.total_item, 0)), 2) AS total, trunc(sum(COALESCE(n.base_calculo_ipi, 0)), 2) AS base,
               trunc(sum(n.vlr_ipi_item), 2) AS ipi
          FROM pg_temp.efd_notas_periodo n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_maior BETWEEN :data_inicial AND :data_final
           AND n.vlr_ipi_item > 0 AND n.aliquota_ipi > 0
           AND COALESCE(n.situacao_nfe, ' ') NOT IN ('C', 'G')
           AND n.registro_efd = 'C100'
         GROUP BY n.operacao, 1, 2) s
 GROUP BY s.cfop, s.cst_ipi
 ORDER BY s.cfop, s.cst_ipi
)SQL";

// The IPI assessment's figures. E520 has no field of its own for reversals and deductions: a reversal of
// credits is another debit, a reversal of debits and a deduction are other credits, so that VL_SD_IPI and
// VL_SC_IPI follow from the fields as the assessment computed them.
constexpr auto Q_RegistroE520Calculo = R"SQL(
WITH ITENS AS (
    SELECT i.valor, h.tipo, h.estorno
      FROM KORVA_FIS.APURACAO_IPI_ITEM i
      JOIN KORVA_FIS.HISTORICO_IPI h ON h.id_historico_ipi = i.id_historico_ipi
     WHERE i.id_apuracao_ipi = :id_apuracao_icms
        OR i.id_apuracao_ipi IN (SELECT r.id_apuracao_icms_parcial FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS r
                                  WHERE r.id_apuracao_icms_principal = :id_apuracao_icms)
), V AS (
    SELECT p.saldo_credor_periodo_anterior AS sd_ant, p.valor_saida AS deb, p.valor_entrada AS cred,
           COALESCE((SELECT sum(valor) FROM ITENS WHERE tipo = 'D' AND estorno = 0), 0)
               + COALESCE(p.estorno_credito, 0) AS od,
           COALESCE((SELECT sum(valor) FROM ITENS WHERE tipo = 'C' AND estorno = 0), 0)
               + COALESCE(p.estorno_debito, 0) + COALESCE(p.deducao, 0) AS oc,
           p.saldo_credor_transportar AS sc, p.imposto_recolher AS sd
      FROM KORVA_FIS.APURACAO_IPI p
     WHERE p.id_apuracao_ipi = :id_apuracao_icms
)
)SQL";

// The line of E520 from the figures V of its query; an older layout's own E520 ends the same way.
constexpr auto Q_RegistroE520Linha = R"SQL(
SELECT 'E520' AS REG,
       korva.fmt_decimal(COALESCE(sum(sd_ant), 0), 2, ',', true) AS VL_SD_ANT_IPI,
       korva.fmt_decimal(COALESCE(sum(deb), 0), 2, ',', true) AS VL_DEB_IPI,
       korva.fmt_decimal(COALESCE(sum(cred), 0), 2, ',', true) AS VL_CRED_IPI,
       korva.fmt_decimal(COALESCE(sum(od), 0), 2, ',', true) AS VL_OD_IPI,
       korva.fmt_decimal(COALESCE(sum(oc), 0), 2, ',', true) AS VL_OC_IPI,
       korva.fmt_decimal(COALESCE(sum(sc), 0), 2, ',', true) AS VL_SC_IPI,
       korva.fmt_decimal(COALESCE(sum(sd), 0), 2, ',', true) AS VL_SD_IPI
  FROM V
)SQL";

// The credit entries of the period's IPI and of its partial periods.
constexpr auto Q_RegistroE530 = R"SQL(
SELECT 'E530' AS REG, '1' AS IND_AJ, korva.fmt_decimal(COALESCE(i.valor, 0), 2, ',', true) AS VL_AJ,
       COALESCE(i.codigo_ajuste, ' ') AS COD_AJ, '9' AS IND_DOC, ' ' AS NUM_DOC,
       COALESCE(NULLIF(substr(trim(korva.tira_acento(translate(i.observacao, E'\r\n\t', ''))), 1, 250), ''), ' ')
           AS DESCR_AJ
  FROM KORVA_FIS.APURACAO_IPI_ITEM i
  JOIN KORVA_FIS.HISTORICO_IPI h ON h.id_historico_ipi = i.id_historico_ipi
 WHERE (i.id_apuracao_ipi = :id_apuracao_icms
        OR i.id_apuracao_ipi IN (SELECT r.id_apuracao_icms_parcial FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS r
                                  WHERE r.id_apuracao_icms_principal = :id_apuracao_icms))
   AND h.tipo = 'C'
   AND h.estorno = 0
 ORDER BY i.id_apuracao_ipi, i.id_apuracao_ipi_item
)SQL";

QString S(const char* sql) {
    return QString::fromUtf8(sql);
}

bool industrial(ExecucaoEFD& e) {
    return e.valor(QStringLiteral("IND_ATIV")).toString() == QLatin1String("0");
}

} // namespace

void adicionaBlocoE(Leiaute& l) {
    l.novoBloco(QStringLiteral("E"), sqlAberturaFixa(QStringLiteral("E"), QStringLiteral("0")));
    const auto filho = [&l](const char* codigo, int campos, const char* pai, const char* sql,
                            QList<Vinculo> vinculo = {}, Busca busca = Busca::PorPai) -> Registro& {
        return l.adiciona(Registro{.codigo = QLatin1String(codigo),
                                   .campos = campos,
                                   .pai = QLatin1String(pai),
                                   .sql = S(sql),
                                   .busca = busca,
                                   .vinculo = std::move(vinculo)});
    };
    const Vinculo porLancamento{QStringLiteral("id_apuracao_icms_item"), QStringLiteral("id_apuracao_icms_item")};
    const Vinculo porSt{QStringLiteral("id_apuracao_icms_st"), QStringLiteral("id_apuracao_icms_st")};
    const Vinculo porUf{QStringLiteral("uf"), QStringLiteral("uf")};

    l.adiciona(Registro{.codigo = QStringLiteral("E100"), .campos = 3, .sql = S(Q_RegistroE100),
                        .busca = Busca::Unica});
    static const QByteArray e110 = QByteArray(Q_RegistroE110Calculo) + Q_RegistroE110Linha;
    filho("E110", 15, "E100", e110.constData(), {}, Busca::Unica);
    filho("E111", 4, "E110", Q_RegistroE111);
    filho("E112", 6, "E111", Q_RegistroE112, {porLancamento});
    filho("E113", 10, "E111", Q_RegistroE113, {porLancamento});
    filho("E115", 4, "E110", Q_RegistroE115);
    filho("E116", 10, "E110", Q_RegistroE116, {{QStringLiteral("DEB_ESP_DIFAL"), QStringLiteral("deb_esp_difal")}});

    l.adiciona(Registro{.codigo = QStringLiteral("E200"), .campos = 4, .sql = S(Q_RegistroE200)});
    filho("E210", 15, "E200", Q_RegistroE210, {porSt});
    filho("E220", 4, "E210", Q_RegistroE220, {porSt});
    filho("E250", 10, "E210", Q_RegistroE250, {porSt});

    l.adiciona(Registro{.codigo = QStringLiteral("E300"), .campos = 4, .sql = S(Q_RegistroE300)});
    filho("E310", 22, "E300", Q_RegistroE310, {porUf});
    filho("E311", 4, "E310", Q_RegistroE311, {porUf});
    filho("E316", 10, "E310", Q_RegistroE316, {porUf});

    l.adiciona(Registro{.codigo = QStringLiteral("E500"), .campos = 4, .sql = S(Q_RegistroE500),
                        .busca = Busca::Unica, .condicao = industrial});
    filho("E510", 6, "E500", Q_RegistroE510, {}, Busca::Todas);
    static const QByteArray e520 = QByteArray(Q_RegistroE520Calculo) + Q_RegistroE520Linha;
    filho("E520", 8, "E500", e520.constData(), {}, Busca::Unica);
    filho("E530", 7, "E520", Q_RegistroE530, {}, Busca::Todas);

    Bloco& b = l.bloco(QStringLiteral("E"));
    for (const char* codigo : {"E100", "E200", "E300", "E500"})
        b.insere(registro(QLatin1String(codigo)));

    // E113's participants and items are declared in block 0: its pre-scan runs before 0150 is prepared.
    l.bloco(QStringLiteral("0")).insereAntes(QStringLiteral("PREPARA_0150"), acao(QStringLiteral("PRE_E113"), [](ExecucaoEFD& e) {
                            db::Query& q = e.auxiliar(QStringLiteral("Q_PreE113"), S(Q_PreE113));
                            e.ligaValores(q);
                            q.execSql();
                        }));
}

const char* sqlLinhaE110() {
    return Q_RegistroE110Linha;
}

const char* sqlLinhaE520() {
    return Q_RegistroE520Linha;
}

} // namespace efd
