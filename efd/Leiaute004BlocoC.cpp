// Layout "004": the notes of block C from the base tables. A note is a row of KORVA_NFE.NOTA_FISCAL of the
// listed companies; its category (korva_fis.efd_notas_004) says whether it goes to the fiscal books and which
// records it feeds (efd_registroC100, C110, C170, ...), gives its model and, with the note's state, its
// situation; an entry counts by the later of its entry and issue dates, an exit by its issue date. The
// records that name texts or items have their block 0 counterparts here too: 0450 lists the C110 texts under
// their codes, 0190/0200 the C170 items under the codes C170 writes and 0400 their natures.
#include "efd/Leiaute004BlocoC.h"

#include "efd/Leiaute006.h"
#include "efd/Leiautes.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace efd {

namespace {

// The period's notes of the listed companies whose category writes the books and C100 (%1: further
// conditions on the note n).
constexpr auto Q_NotasC100 = R"SQL(
SELECT n.*
  FROM korva_fis.efd_notas_004 n
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_livro BETWEEN :data_inicial AND :data_final
   AND n.livro_fiscal = 1
   AND n.efd_registroc100 = 1%1)SQL";

// One line per note. A cancelled, denied or voided note (COD_SIT 02 to 05) has its participant and every
// field from CHV_NFE on empty; a note in place of a fiscal coupon (08) its key and the fields from DT_E_S on.
// VL_MERC of a note with C170 lines (not an NF-e of own issue) is the sum of their VL_ITEM, which the
// validator checks; otherwise the note's goods: 0 for an NF-e of own issue, the goods of an import or a
// state's entry whose items do not add up to its total, the total else. An entry of a foreign producer's
// cattle (CFOP 2101, CST 0) declares no ICMS when the company does not print the tax in the books. The IPI
// is the note's IPI in its book (entry or exit).
constexpr auto Q_RegistroC100Notas = R"SQL(
SELECT 'C100' AS REG, CAST(d.tipo_documento AS varchar) AS IND_OPER, CAST(d.emitente AS varchar) AS IND_EMIT,
       CASE WHEN NOT d.sem_dados THEN CAST(d.id_entidade_dest AS varchar) END AS COD_PART,
       d.cod_mod AS COD_MOD, d.cod_sit AS COD_SIT, substr(korva.retira_espacos(d.serie), 1, 3) AS SER,
       substr(CAST(d.numero_documento AS varchar), 1, 9) AS NUM_DOC,
       CASE WHEN NOT d.sem_dados AND d.cod_sit <> '08' AND d.emitente = 0 AND d.cod_mod = '55'
            THEN d.chave_acesso END AS CHV_NFE,
       CASE WHEN NOT d.sem_dados THEN to_char(d.data_emissao, 'DDMMYYYY') END AS DT_DOC,
       CASE WHEN NOT d.sem_valores THEN to_char(GREATEST(d.data_saida_entrada, d.data_emissao), 'DDMMYYYY') END
           AS DT_E_S,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(d.valor_total) END AS VL_DOC,
       CASE WHEN NOT d.sem_valores THEN CASE d.forma_pagamento WHEN 0 THEN '0' WHEN 1 THEN '1' WHEN 2 THEN '9' END
            END AS IND_PGTO,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.valor_desconto, 0)) END AS VL_DESC,
       CASE WHEN NOT d.sem_valores THEN '0' END AS VL_ABAT_NT,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(
           CASE WHEN d.itens_c170 IS NOT NULL THEN d.itens_c170
                WHEN d.emitente = 0 AND d.cod_mod = '55' THEN 0
                WHEN d.tipo_documento = 0 AND d.origem IN ('FE', 'ES') AND d.soma_itens IS DISTINCT FROM d.valor_total
                THEN d.total_produtos
                ELSE d.valor_total END) END AS VL_MERC,
       CASE WHEN NOT d.sem_valores THEN CASE d.modalidade_frete WHEN 0 THEN '1' WHEN 2 THEN '2' ELSE '9' END END
           AS IND_FRT,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.valor_frete, 0)) END AS VL_FRT,
       CASE WHEN NOT d.sem_valores THEN '0' END AS VL_SEG,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.despesas_acessorias, 0)) END AS VL_OUT_DA,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(CASE WHEN d.sem_icms THEN 0
                                                                 ELSE COALESCE(d.base_calculo_icms, 0) END) END
           AS VL_BC_ICMS,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(CASE WHEN d.sem_icms THEN 0
                                                                 ELSE COALESCE(d.valor_icms, 0) END) END AS VL_ICMS,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.base_calculo_icms_st, 0)) END AS VL_BC_ICMS_ST,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.valor_icms_st, 0)) END AS VL_ICMS_ST,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.ipi, 0)) END AS VL_IPI,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.valor_pis, 0)) END AS VL_PIS,
       CASE WHEN NOT d.sem_valores THEN korva_fis.efd_valor(COALESCE(d.valor_cofins, 0)) END AS VL_COFINS,
       CASE WHEN NOT d.sem_valores THEN '0' END AS VL_PIS_ST,
       CASE WHEN NOT d.sem_valores THEN '0' END AS VL_COFINS_ST,
       d.valor_total AS VALOR_TOTAL, d.soma_itens AS TOTAL_ITEM, d.id_nota_fiscal AS ID_NOTA_FISCAL,
       d.id_entidade_dest AS ID_ENTIDADE, d.uf_dest AS UF,
       CASE WHEN d.cod_sit <> '02' THEN d.data_emissao END AS data_documento
  FROM (SELECT n.*, nf.uf_dest,
               n.cod_sit IN ('02', '03', '04', '05') AS sem_dados,
               n.cod_sit IN ('02', '03', '04', '05', '08') AS sem_valores,
               it.soma_itens, c170.itens_c170,
               n.tipo_documento = 0 AND n.origem = 'FE' AND COALESCE(it.tem_2101, false)
                   AND COALESCE(pr.imprime_imposto_livros, 1) = 0 AS sem_icms,
               CASE WHEN n.tipo_documento = 0 THEN ipi_e.ipi ELSE ipi_s.ipi END AS ipi
          FROM (%1) n
          JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN KORVA_PEC.PARAMETROS pr ON pr.codigo_empresa = n.codigo_empresa
          LEFT JOIN (SELECT i.id_nota_fiscal, sum(i.total_item) AS soma_itens,
                            bool_or(i.cfop = '2101' AND CAST(i.cst_icms AS integer) = 0) AS tem_2101
                       FROM KORVA_NFE.ITEM_NOTA i
                      GROUP BY i.id_nota_fiscal) it ON it.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN (SELECT c.id_nota_fiscal, sum(trunc(COALESCE((c.item).total_item, 0), 2)) AS itens_c170
                       FROM korva_fis.efd_itens_c170_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
                      GROUP BY c.id_nota_fiscal) c170 ON c170.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN (SELECT ne.id_nota_fiscal, sum(t.imposto_creditado) AS ipi
                       FROM KORVA_MAT.NOTA_ENTRADA ne
                       JOIN KORVA_MAT.TRIBUTACAO_ENTRADA t ON t.sequencial_nota_entrada = ne.sequencial_nota_entrada
                      WHERE t.codigo_tipo_imposto = 2
                      GROUP BY ne.id_nota_fiscal) ipi_e ON ipi_e.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN (SELECT ns.id_nota_fiscal, sum(t.imposto_debitado) AS ipi
                       FROM KORVA_MAT.NOTA_SAIDA ns
                       JOIN KORVA_FIS.TRIBUTACAO_SAIDA t ON t.sequencial_nota_saida = ns.sequencial_nota_saida
                      WHERE t.codigo_tipo_imposto = 2
                      GROUP BY ns.id_nota_fiscal) ipi_s ON ipi_s.id_nota_fiscal = n.id_nota_fiscal) d
 ORDER BY d.id_nota_fiscal
)SQL";

// The note's complementary text (line breaks removed, without accents, cut to 247 characters), for a note in
// force or denied whose category writes C110: an entry issued by another party, an exit issued by another
// party or in place of a fiscal coupon.
constexpr auto Q_NotasC110 = R"SQL(
   AND n.efd_registroc110 = 1
   AND n.cod_sit NOT IN ('02', '03')
   AND (n.emitente = 1 OR (n.tipo_documento = 1 AND n.efd_registroc114 = 1))
   AND trim(korva.tira_acento(translate(n.inf_complementares, E'\r\n', ''))) <> '')SQL";

constexpr auto Q_RegistroC110Notas = R"SQL(
SELECT 'C110' AS REG, lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_INF,
       trim(substr(korva.tira_acento(translate(n.inf_complementares, E'\r\n', '')), 1, 247)) AS TXT_COMPL,
       n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (%1) n
 WHERE true /*PAI(I)*/ AND n.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY n.id_nota_fiscal
)SQL";

// 0450: the C110 and C500 texts under the codes those records write (%1, %2), and the texts of the documents
// whose records still read the books as the newer layouts do (%3: the newer layout's 0450 without its C100
// and C500 documents).
constexpr auto Q_Registro0450Notas = R"SQL(
SELECT x.REG, x.COD_INF, x.TXT
  FROM (SELECT '0450' AS REG, lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_INF,
               trim(substr(korva.tira_acento(translate(n.inf_complementares, E'\r\n', '')), 1, 247)) AS TXT
          FROM (%1) n
         WHERE n.efd_registro0450 = 1
        UNION
        SELECT b.REG, b.COD_INF, b.TXT FROM (%2) b
        UNION
        SELECT o.REG, o.COD_INF, o.TXT FROM (%3) o) x
 ORDER BY x.COD_INF, x.TXT
)SQL";

// The fiscal coupon of an exit note in place of a coupon (its category writes C114 and the books): its
// equipment and the coupon's number and date.
constexpr auto Q_RegistroC114Notas = R"SQL(
SELECT 'C114' AS REG, COALESCE(md.codigo, '2D') AS COD_MOD, substr(p.numero_serie, 1, 20) AS ECF_FAB,
       substr(p.codigo_pdv, 1, 3) AS ECF_CX, substr(CAST(ns.numero_cupom_fiscal AS varchar), 1, 6) AS NUM_DOC,
       to_char(ns.data_emissao_cupom_fiscal, 'DDMMYYYY') AS DT_DOC, n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (%1) n
  JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.id_nota_fiscal = n.id_nota_fiscal
  JOIN KORVA_FIN.PDV p ON p.sequencial_pdv = ns.sequencial_pdv
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD md ON md.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE n.tipo_documento = 1 AND n.efd_registroc114 = 1
 /*PAI(I)*/ AND n.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY n.id_nota_fiscal, ns.numero_cupom_fiscal
)SQL";

// The items of the note (its C170 lines, see korva_fis.efd_itens_c170_004) with their codes. The rates of PIS
// and COFINS in percent with two decimals and no base in quantity; the item's own IPI; an entry's PIS and
// COFINS rounded.
constexpr auto Q_RegistroC170Notas = R"SQL(
SELECT 'C170' AS REG,
       CAST(row_number() OVER (PARTITION BY c.id_nota_fiscal ORDER BY (c.item).numero_item, (c.item).id_item_nota)
            AS varchar) AS NUM_ITEM,
       c.cod_item AS COD_ITEM,
       korva.tira_acento(translate(c.descricao, E'\r\n\t', '')) AS DESCR_COMPL,
       korva_fis.efd_valor(trunc((c.item).quantidade, 3), 5) AS QTD,
       trim((c.item).unidade_medida) AS UNID,
       korva_fis.efd_valor(COALESCE((c.item).total_item, 0)) AS VL_ITEM,
       korva_fis.efd_valor(COALESCE((c.item).valor_desconto, 0)) AS VL_DESC,
       '1' AS IND_MOV,
       lpad(COALESCE((c.item).cst_icms, '0'), 3, '0') AS CST_ICMS,
       substr((c.item).cfop, 1, 4) AS CFOP,
       substr((c.item).cfop, 1, 4) AS COD_NAT,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_icms, 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).valor_icms, 0)) AS VL_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_st, 0)) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_icms_st, 0)) AS ALIQ_ST,
       korva_fis.efd_valor(COALESCE((c.item).valor_icms_st, 0)) AS VL_ICMS_ST,
       '0' AS IND_APUR,
       (c.item).cst_ipi AS CST_IPI,
       CAST(NULL AS varchar) AS COD_ENQ,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_ipi, 0)) AS VL_BC_IPI,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_ipi, 0)) AS ALIQ_IPI,
       korva_fis.efd_valor(COALESCE((c.item).valor_ipi_item, 0)) AS VL_IPI,
       to_char(CAST(NULLIF(substr((c.item).cst_pis, 1, 2), '') AS integer), 'FM00') AS CST_PIS,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_pis, 0)) AS VL_BC_PIS,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_pis, 0)) AS ALIQ_PIS,
       '0' AS QUANT_BC_PIS,
       CAST(NULL AS varchar) AS ALIQ_PIS_QUANT,
       korva_fis.efd_valor(COALESCE((c.item).valor_pis, 0), 2, c.tipo_documento = 0) AS VL_PIS,
       to_char(CAST(NULLIF(substr((c.item).cst_cofins, 1, 2), '') AS integer), 'FM00') AS CST_COFINS,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_cofins, 0)) AS VL_BC_COFINS,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_cofins, 0)) AS ALIQ_COFINS,
       '0' AS QUANT_BC_COFINS,
       CAST(NULL AS varchar) AS ALIQ_COFINS_QUANT,
       korva_fis.efd_valor(COALESCE((c.item).valor_cofins, 0), 2, c.tipo_documento = 0) AS VL_COFINS,
       CAST(NULL AS varchar) AS COD_CTA,
       (c.item).quantidade AS QUANTIDADE, (c.item).id_item_nota AS ID_ITEM_NOTA, c.id_nota_fiscal AS ID_NOTA_FISCAL,
       (c.item).numero_item AS NUMERO_ITEM
  FROM korva_fis.efd_itens_c170_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
 WHERE true /*PAI(I)*/ AND c.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY c.id_nota_fiscal, (c.item).numero_item, (c.item).id_item_nota
)SQL";

// The ISSQN fields of an item of an exit note whose category writes C172 (written under items of model 01).
constexpr auto Q_RegistroC172Notas = R"SQL(
SELECT 'C172' AS REG, '0' AS VL_BC_ISSQN, '0' AS ALIQ_ISSQN, '0' AS VL_ISSQN, c.id_nota_fiscal AS ID_NOTA_FISCAL,
       (c.item).numero_item AS NUMERO_ITEM
  FROM korva_fis.efd_itens_c170_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
 WHERE c.tipo_documento = 1 AND c.cod_mod = '01' AND c.efd_registroc172 = 1
 /*PAI(I)*/ AND c.id_nota_fiscal = :ID_NOTA_FISCAL AND (c.item).numero_item = :NUMERO_ITEM /*PAI(F)*/
 ORDER BY c.id_nota_fiscal, (c.item).numero_item
)SQL";

// The note's analytic lines per CST, CFOP and rate, for a note in force whose category writes C190: the items
// of entries and exits, and an entry without items (a supply bill) as one line of its ICMS tax rows and its
// own totals. VL_OPR is each item's total with freight, insurance, ST, IPI and other expenses, rounded, less
// its discount. The reduced base: the items' totals times the reduction rate; on an exit, of a complementary
// note's own items their base (which then counts without the reduction), of an item with an agenda price its
// quantity at that price. An entry's item counts its ST only with an ST base.
constexpr auto Q_RegistroC190Notas = R"SQL(
SELECT 'C190' AS REG, g.CST_ICMS, g.CFOP, korva_fis.efd_valor(g.aliquota) AS ALIQ_ICMS,
       korva_fis.efd_valor(g.operacao, 2, true) AS VL_OPR, korva_fis.efd_valor(g.base) AS VL_BC_ICMS,
       korva_fis.efd_valor(g.icms) AS VL_ICMS, korva_fis.efd_valor(g.base_st) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(g.icms_st) AS VL_ICMS_ST, korva_fis.efd_valor(g.reducao, 2, true) AS VL_RED_BC,
       korva_fis.efd_valor(g.ipi) AS VL_IPI, CAST(NULL AS varchar) AS COD_OBS, g.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT x.id_nota_fiscal, x.CST_ICMS, x.CFOP, x.aliquota,
               sum(x.operacao) AS operacao,
               sum(x.base) AS base, sum(x.icms) AS icms, sum(x.base_st) AS base_st, sum(x.icms_st) AS icms_st,
               sum(x.reducao) AS reducao, sum(x.ipi) AS ipi
          FROM (SELECT i.id_nota_fiscal, lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS,
                       substr(i.cfop, 1, 4) AS CFOP,
                       CASE WHEN sem_icms.sim THEN 0 ELSE COALESCE(i.aliquota_icms, 0) END AS aliquota,
                       round(COALESCE(i.total_item, 0) + COALESCE(i.valor_frete, 0) + COALESCE(i.valor_seguro, 0)
                             + COALESCE(i.valor_icms_st, 0) + COALESCE(i.valor_ipi_item, 0)
                             + COALESCE(i.despesas_acessorias, 0), 2) - COALESCE(i.valor_desconto, 0) AS operacao,
                       CASE WHEN sem_icms.sim THEN 0
                            WHEN complemento.sim THEN COALESCE(i.base_calculo_icms, 0) - reducao.valor
                            ELSE COALESCE(i.base_calculo_icms, 0) END AS base,
                       CASE WHEN sem_icms.sim THEN 0 ELSE COALESCE(i.valor_icms, 0) END AS icms,
                       COALESCE(i.base_calculo_st, 0) AS base_st,
                       CASE WHEN n.tipo_documento = 0 AND COALESCE(i.base_calculo_st, 0) = 0 THEN 0
                            ELSE COALESCE(i.valor_icms_st, 0) END AS icms_st,
                       reducao.valor AS reducao,
                       COALESCE(i.valor_ipi_item, 0) AS ipi
                  FROM (%1) n
                  JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
                  LEFT JOIN KORVA_PEC.PARAMETROS pr ON pr.codigo_empresa = n.codigo_empresa
                 CROSS JOIN LATERAL (
                        SELECT n.tipo_documento = 0 AND n.origem = 'FE' AND i.cfop = '2101'
                               AND CAST(i.cst_icms AS integer) = 0 AND COALESCE(pr.imprime_imposto_livros, 1) = 0
                               AS sim) sem_icms
                 CROSS JOIN LATERAL (SELECT n.tipo_documento = 1 AND n.nota_complemento = 1 AND n.origem = 'A' AS sim)
                       complemento
                 CROSS JOIN LATERAL (
                        SELECT CASE WHEN COALESCE(i.aliquota_reducao, 0) <= 0 THEN 0
                                    WHEN complemento.sim
                                    THEN round(COALESCE(i.base_calculo_icms, 0) * i.aliquota_reducao / 100, 2)
                                    WHEN n.tipo_documento = 1 AND i.valor_unitario_pauta > 0
                                    THEN round(COALESCE(i.quantidade, 0) * i.valor_unitario_pauta * i.aliquota_reducao / 100, 2)
                                    ELSE round(round(COALESCE(i.total_item, 0), 2) * i.aliquota_reducao / 100, 2) END
                               AS valor) reducao
                UNION ALL
                SELECT n.id_nota_fiscal, '000', substr(t.cfop, 1, 4), COALESCE(t.aliquota, 0),
                       COALESCE(n.valor_total, 0), COALESCE(n.base_calculo_icms, 0), COALESCE(n.valor_icms, 0),
                       COALESCE(n.base_calculo_icms_st, 0), COALESCE(n.valor_icms_st, 0), 0, COALESCE(n.valor_ipi, 0)
                  FROM (%1) n
                 CROSS JOIN LATERAL (
                        SELECT min(t.codigo_natureza_operacao) AS cfop, max(t.aliquota) AS aliquota
                          FROM KORVA_MAT.NOTA_ENTRADA ne
                          JOIN KORVA_MAT.TRIBUTACAO_ENTRADA t ON t.sequencial_nota_entrada = ne.sequencial_nota_entrada
                         WHERE ne.id_nota_fiscal = n.id_nota_fiscal AND t.codigo_tipo_imposto = 1) t
                 WHERE n.tipo_documento = 0
                   AND NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i WHERE i.id_nota_fiscal = n.id_nota_fiscal)) x
         WHERE true /*PAI(I)*/ AND x.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
         GROUP BY x.id_nota_fiscal, x.CST_ICMS, x.CFOP, x.aliquota) g
 ORDER BY g.id_nota_fiscal, g.CST_ICMS, g.CFOP, g.aliquota
)SQL";

constexpr auto Q_NotasC190 = R"SQL(
   AND n.efd_registroc190 = 1
   AND n.cod_sit NOT IN ('02', '03', '04', '05'))SQL";

// The supply bills (korva_fis.efd_contas_c500_004), one line each, entries and exits. A cancelled bill (02,
// 03) keeps its identification and dates only. COD_INF names the bill's text when its category declares
// texts.
constexpr auto Q_RegistroC500Contas = R"SQL(
SELECT 'C500' AS REG, CAST(n.tipo_documento AS varchar) AS IND_OPER, CAST(n.emitente AS varchar) AS IND_EMIT,
       CASE WHEN NOT n.sem_dados THEN CAST(n.id_entidade_dest AS varchar) END AS COD_PART,
       CASE WHEN n.modelo IN ('06', '28') THEN n.modelo ELSE '06' END AS COD_MOD, n.cod_sit AS COD_SIT,
       substr(n.serie, 1, 3) AS SER, CAST(NULL AS varchar) AS SUB, CAST(NULL AS varchar) AS COD_CONS,
       substr(CAST(n.numero_documento AS varchar), 1, 9) AS NUM_DOC, to_char(n.data_emissao, 'DDMMYYYY') AS DT_DOC,
       CASE WHEN NOT n.sem_dados THEN to_char(GREATEST(n.data_saida_entrada, n.data_emissao), 'DDMMYYYY') END AS DT_E_S,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(n.valor_total) END AS VL_DOC,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.valor_desconto, 0)) END AS VL_DESC,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(n.valor_total) END AS VL_FORN,
       CASE WHEN NOT n.sem_dados THEN '0' END AS VL_SERV_NT,
       CASE WHEN NOT n.sem_dados THEN '0' END AS VL_TERC,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.despesas_acessorias, 0)) END AS VL_DA,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.base_calculo_icms, 0)) END AS VL_BC_ICMS,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.valor_icms, 0)) END AS VL_ICMS,
       CASE WHEN NOT n.sem_dados THEN '0' END AS VL_BC_ICMS_ST,
       CASE WHEN NOT n.sem_dados THEN '0' END AS VL_ICMS_ST,
       CASE WHEN NOT n.sem_dados AND n.efd_registro0450 = 1 AND n.texto <> ''
            THEN lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') END AS COD_INF,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.valor_pis, 0)) END AS VL_PIS,
       CASE WHEN NOT n.sem_dados THEN korva_fis.efd_valor(COALESCE(n.valor_cofins, 0)) END AS VL_COFINS,
       CAST(NULL AS varchar) AS TP_LIGACAO, CAST(NULL AS varchar) AS COD_GRUPO_TENSAO,
       n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT c.*, c.cod_sit IN ('02', '03') AS sem_dados,
               trim(substr(korva.tira_acento(translate(c.inf_complementares, E'\r\n', '')), 1, 247)) AS texto
          FROM korva_fis.efd_contas_c500_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c) n
 ORDER BY n.id_nota_fiscal
)SQL";

// The items of an exit bill whose category writes C510 (entries have none), under rule B's codes.
constexpr auto Q_RegistroC510Contas = R"SQL(
SELECT 'C510' AS REG,
       CAST(row_number() OVER (PARTITION BY c.id_nota_fiscal ORDER BY (c.item).numero_item, (c.item).id_item_nota)
            AS varchar) AS NUM_ITEM,
       c.cod_item AS COD_ITEM, lpad(CAST(c.classe AS varchar), 4, '0') AS COD_CLASS,
       korva_fis.efd_valor(COALESCE((c.item).quantidade, 0), 3) AS QTD, trim((c.item).unidade_medida) AS UNID,
       korva_fis.efd_valor(COALESCE((c.item).total_item, 0), 2, true) AS VL_ITEM,
       korva_fis.efd_valor(COALESCE((c.item).valor_desconto, 0)) AS VL_DESC,
       lpad(COALESCE((c.item).cst_icms, '0'), 3, '0') AS CST_ICMS, substr((c.item).cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_icms, 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).valor_icms, 0)) AS VL_ICMS,
       korva_fis.efd_valor(COALESCE((c.item).base_calculo_st, 0)) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(COALESCE((c.item).aliquota_icms_st, 0)) AS ALIQ_ST,
       korva_fis.efd_valor(COALESCE((c.item).valor_icms_st, 0)) AS VL_ICMS_ST,
       '0' AS IND_REC, CAST(c.id_entidade_dest AS varchar) AS COD_PART,
       korva_fis.efd_valor(COALESCE((c.item).valor_pis, 0)) AS VL_PIS,
       korva_fis.efd_valor(COALESCE((c.item).valor_cofins, 0)) AS VL_COFINS,
       CAST(NULL AS varchar) AS COD_CTA, c.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM korva_fis.efd_itens_c510_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
 WHERE true /*PAI(I)*/ AND c.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY c.id_nota_fiscal, (c.item).numero_item, (c.item).id_item_nota
)SQL";

// The bill's analytic lines, for a bill in force whose category writes C590: its items per CST, CFOP and
// truncated rate; a bill without items as one line of its ICMS tax rows (the CST by the first row's kind of
// taxation, the highest nature as the CFOP) with the note-level ICMS of its book (entry or exit).
constexpr auto Q_RegistroC590Contas = R"SQL(
SELECT 'C590' AS REG, g.CST_ICMS, g.CFOP, g.ALIQ_ICMS, g.VL_OPR, g.VL_BC_ICMS, g.VL_ICMS, g.VL_BC_ICMS_ST,
       g.VL_ICMS_ST, g.VL_RED_BC, CAST(NULL AS varchar) AS COD_OBS, g.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT n.id_nota_fiscal, lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(i.cfop, 1, 4) AS CFOP,
               korva_fis.efd_valor(trunc(COALESCE(i.aliquota_icms, 0), 2)) AS ALIQ_ICMS,
               korva_fis.efd_valor(sum(round(COALESCE(i.total_item, 0), 2))) AS VL_OPR,
               korva_fis.efd_valor(COALESCE(sum(i.base_calculo_icms), 0)) AS VL_BC_ICMS,
               korva_fis.efd_valor(COALESCE(sum(i.valor_icms), 0)) AS VL_ICMS,
               korva_fis.efd_valor(COALESCE(sum(i.base_calculo_st), 0)) AS VL_BC_ICMS_ST,
               korva_fis.efd_valor(COALESCE(sum(i.valor_icms_st), 0)) AS VL_ICMS_ST,
               korva_fis.efd_valor(sum(CASE WHEN i.aliquota_reducao > 0
                                            THEN round(round(COALESCE(i.total_item, 0), 2) * i.aliquota_reducao / 100, 2)
                                            ELSE 0 END)) AS VL_RED_BC,
               trunc(COALESCE(i.aliquota_icms, 0), 2) AS aliquota
          FROM (%1) n
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
         GROUP BY n.id_nota_fiscal, i.cst_icms, i.cfop, trunc(COALESCE(i.aliquota_icms, 0), 2)
        UNION ALL
        SELECT n.id_nota_fiscal,
               CASE t.tributacao WHEN 1 THEN '000' WHEN 2 THEN '040' WHEN 3 THEN '090' END,
               to_char(trunc(CAST(t.cfop AS numeric)), 'FM0000'),
               replace(to_char(trunc(COALESCE(v.aliquota, 0), 2), 'FM99990.00'), '.', ','),
               korva_fis.efd_valor(n.valor_total), korva_fis.efd_valor(COALESCE(v.base, 0)),
               korva_fis.efd_valor(COALESCE(v.icms, 0)), '0', '0', '0', 0
          FROM (%1) n
          LEFT JOIN KORVA_MAT.NOTA_ENTRADA ne ON n.tipo_documento = 0 AND ne.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN KORVA_MAT.NOTA_SAIDA ns ON n.tipo_documento = 1 AND ns.id_nota_fiscal = n.id_nota_fiscal
         CROSS JOIN LATERAL (
                SELECT min(x.codigo_tipo_tributacao) AS tributacao, max(x.codigo_natureza_operacao) AS cfop
                  FROM (SELECT te.codigo_tipo_tributacao, te.codigo_natureza_operacao
                          FROM KORVA_MAT.TRIBUTACAO_ENTRADA te
                         WHERE te.sequencial_nota_entrada = ne.sequencial_nota_entrada AND te.codigo_tipo_imposto = 1
                        UNION ALL
                        SELECT ts.codigo_tipo_tributacao, ts.codigo_natureza_operacao
                          FROM KORVA_FIS.TRIBUTACAO_SAIDA ts
                         WHERE ts.sequencial_nota_saida = ns.sequencial_nota_saida AND ts.codigo_tipo_imposto = 1) x) t
         CROSS JOIN LATERAL (
                SELECT CASE WHEN n.tipo_documento = 0 THEN korva_mat.f_aliquota_icms(ne.sequencial_nota_entrada)
                            ELSE korva_fis.aliquota_icms(ns.sequencial_nota_saida) END AS aliquota,
                       CASE WHEN n.tipo_documento = 0 THEN korva_mat.f_base_icms(ne.sequencial_nota_entrada)
                            ELSE korva_fis.base_icms(ns.sequencial_nota_saida) END AS base,
                       CASE WHEN n.tipo_documento = 0 THEN korva_mat.f_valor_icms(ne.sequencial_nota_entrada)
                            ELSE korva_fis.valor_icms(ns.sequencial_nota_saida) END AS icms) v
         WHERE NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i WHERE i.id_nota_fiscal = n.id_nota_fiscal)) g
 WHERE true /*PAI(I)*/ AND g.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY g.id_nota_fiscal, g.CST_ICMS, g.CFOP, g.aliquota
)SQL";

constexpr auto Q_ContasC590 = R"SQL(
SELECT c.* FROM korva_fis.efd_contas_c500_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
 WHERE c.efd_registroc590 = 1 AND c.cod_sit NOT IN ('02', '03'))SQL";

// 0450's texts of the bills whose category declares texts (C500 COD_INF).
constexpr auto Q_Textos0450Contas = R"SQL(
SELECT '0450' AS REG, lpad(right(CAST(c.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_INF,
       trim(substr(korva.tira_acento(translate(c.inf_complementares, E'\r\n', '')), 1, 247)) AS TXT
  FROM korva_fis.efd_contas_c500_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) c
 WHERE c.efd_registro0450 = 1 AND c.cod_sit NOT IN ('02', '03')
   AND trim(korva.tira_acento(translate(c.inf_complementares, E'\r\n', ''))) <> '')SQL";

// A fiscal-printer document of the reduction (korva_fis.efd_vendas_ecf_004): its category's model, its
// situation, the note's own totals; a cancelled one its identification alone.
constexpr auto Q_RegistroC460Notas = R"SQL(
SELECT 'C460' AS REG, replace(md.codigo, ' ', '') AS COD_MOD, v.cod_sit AS COD_SIT,
       substr(CAST(v.documento AS varchar), 1, 6) AS NUM_DOC,
       CASE WHEN v.cod_sit <> '02' THEN to_char(v.data_emissao, 'DDMMYYYY') END AS DT_DOC,
       CASE WHEN v.cod_sit <> '02' THEN korva_fis.efd_valor(v.valor_total) END AS VL_DOC,
       CASE WHEN v.cod_sit <> '02' THEN korva_fis.efd_valor(COALESCE(v.valor_pis_nota, 0)) END AS VL_PIS,
       CASE WHEN v.cod_sit <> '02' THEN korva_fis.efd_valor(COALESCE(v.valor_cofins_nota, 0)) END AS VL_COFINS,
       CAST(NULL AS varchar) AS CPF_CNPJ, CAST(NULL AS varchar) AS NOM_ADQ,
       z.sequencial_pdv AS SEQUENCIAL_PDV, z.data AS DATA_REDUCAO, COALESCE(z.numero_coo, 0) AS COO,
       z.id_reducao_z AS ID_REDUCAO_Z, v.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT DISTINCT e.id_nota_fiscal, e.id_reducao_z, e.cod_sit, e.documento, e.data_emissao, e.valor_total,
               e.valor_pis_nota, e.valor_cofins_nota, e.categoria
          FROM korva_fis.efd_vendas_ecf_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) e) v
  JOIN KORVA_FIS.REDUCAO_Z z ON z.id_reducao_z = v.id_reducao_z
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = v.categoria
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD md ON md.id_modelo_documento_efd = c.id_modelo_documento_efd
 WHERE true /*PAI(I)*/ AND z.sequencial_pdv = :SEQUENCIAL_PDV AND z.data = :DATA_REDUCAO
   AND COALESCE(z.numero_coo, 0) = :COO AND z.id_reducao_z = :ID_REDUCAO_Z /*PAI(F)*/
 ORDER BY z.sequencial_pdv, z.data, COALESCE(z.numero_coo, 0), z.id_reducao_z, v.id_nota_fiscal
)SQL";

// The newer layouts' selections that 004 replaces inside their queries.
constexpr auto itensDoLivro = "korva_fis.efd_itens_bloco0(";
constexpr auto itensDasTabelas = "korva_fis.efd_itens_bloco0_004(";
constexpr auto documentosDoLivro = "korva_fis.efd_itens_documentos(";
constexpr auto documentosDasTabelas = "korva_fis.efd_itens_documentos_004(";
// 0200 of 004 writes an item without NCM (of a type that needs one) with an empty COD_NCM, where the newer
// layouts write a code made of the material's; the inconsistency report lists it (keys 8 and 9).
constexpr auto Q_Registro0200SemNcm = R"SQL(
SELECT c.REG, c.COD_ITEM, c.DESCR_ITEM, c.COD_BARRA, c.COD_ANT_ITEM, c.UNID_INV, c.TIPO_ITEM,
       CASE WHEN c.ncm_documento IS NULL AND c.tipo_do_item NOT IN ('07', '08', '09', '10', '99') THEN ' '
            ELSE c.COD_NCM END AS COD_NCM,
       c.EX_IPI, c.COD_GEN, c.COD_LST, c.ALIQ_ICMS, c.CEST, c.codigo_material, c.ncm_documento, c.tipo_do_item,
       c.desc_item
  FROM (%1) c
 ORDER BY c.COD_ITEM
)SQL";

// The newer layouts' 0150 candidates read the participants of the period's note rows; 004's those of its
// notes.
constexpr auto notasDoPeriodo = "FROM pg_temp.efd_notas_periodo n";
constexpr auto participantesDasNotas =
    "FROM korva_fis.efd_participantes_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) n";
constexpr auto vendasEcfDoLivro = "pg_temp.efd_vendas_ecf_periodo";
constexpr auto vendasEcfDasNotas =
    "korva_fis.efd_vendas_ecf_004(:codigo_empresa, :data_inicial, :data_final, :consolidar)";
constexpr auto documentos0450 = "registro_efd IN ('C100', 'C500', 'D100', 'D500')";
constexpr auto documentos0450SemC100 = "registro_efd IN ('D100', 'D500')";

QString notas(const char* condicoes = "") {
    return QString::fromUtf8(Q_NotasC100).arg(QString::fromUtf8(condicoes));
}

// The record's query of the parent catalogue with selections replaced (pairs of texts); each must be there.
void trocaNaConsulta(Leiaute& l, const char* codigo, const char* consulta,
                     std::initializer_list<std::pair<const char*, const char*>> trocas) {
    QString sql = l.registro(QLatin1String(codigo))->sql;
    for (const auto& [de, para] : trocas) {
        if (!sql.contains(QLatin1String(de)))
            throw std::logic_error(std::string("layout 004: the query of ") + codigo + " has no " + de);
        sql.replace(QLatin1String(de), QLatin1String(para));
    }
    l.trocaConsulta(QLatin1String(codigo), QLatin1String(consulta), std::move(sql));
}

} // namespace

void notasDasTabelas004(Leiaute& l) {
    l.trocaConsulta(QStringLiteral("C100"), QStringLiteral("Q_RegistroC100Notas"),
                    QString::fromUtf8(Q_RegistroC100Notas).arg(notas()));
    const QString c110 = notas(Q_NotasC110);
    l.trocaConsulta(QStringLiteral("C110"), QStringLiteral("Q_RegistroC110Notas"),
                    QString::fromUtf8(Q_RegistroC110Notas).arg(c110));
    l.trocaConsulta(QStringLiteral("C114"), QStringLiteral("Q_RegistroC114Notas"),
                    QString::fromUtf8(Q_RegistroC114Notas).arg(notas()));
    l.trocaConsulta(QStringLiteral("C170"), QStringLiteral("Q_RegistroC170Notas"),
                    QString::fromUtf8(Q_RegistroC170Notas));
    l.trocaConsulta(QStringLiteral("C172"), QStringLiteral("Q_RegistroC172Notas"),
                    QString::fromUtf8(Q_RegistroC172Notas));
    l.trocaConsulta(QStringLiteral("C190"), QStringLiteral("Q_RegistroC190Notas"),
                    QString::fromUtf8(Q_RegistroC190Notas).arg(notas(Q_NotasC190)));

    l.trocaConsulta(QStringLiteral("C500"), QStringLiteral("Q_RegistroC500Contas"),
                    QString::fromUtf8(Q_RegistroC500Contas));
    l.trocaConsulta(QStringLiteral("C510"), QStringLiteral("Q_RegistroC510Contas"),
                    QString::fromUtf8(Q_RegistroC510Contas));
    l.trocaConsulta(QStringLiteral("C590"), QStringLiteral("Q_RegistroC590Contas"),
                    QString::fromUtf8(Q_RegistroC590Contas).arg(QString::fromUtf8(Q_ContasC590)));

    // The fiscal printers' documents from the notes: the equipment, reductions, totals and items of the newer
    // layouts' queries over them, C460 of its own.
    trocaNaConsulta(l, "C400", "Q_RegistroC400DasNotas", {{vendasEcfDoLivro, vendasEcfDasNotas}});
    trocaNaConsulta(l, "C405", "Q_RegistroC405DasNotas", {{vendasEcfDoLivro, vendasEcfDasNotas}});
    trocaNaConsulta(l, "C410", "Q_RegistroC410DasNotas", {{vendasEcfDoLivro, vendasEcfDasNotas}});
    l.trocaConsulta(QStringLiteral("C460"), QStringLiteral("Q_RegistroC460Notas"),
                    QString::fromUtf8(Q_RegistroC460Notas));
    trocaNaConsulta(l, "C470", "Q_RegistroC470DasNotas", {{vendasEcfDoLivro, vendasEcfDasNotas}});
    trocaNaConsulta(l, "C490", "Q_RegistroC490DasNotas", {{vendasEcfDoLivro, vendasEcfDasNotas}});

    Registro r0450 = *l.registro(QStringLiteral("0450"));
    if (!r0450.sql.contains(QLatin1String(documentos0450)))
        throw std::logic_error("layout 004: 0450 of layout 005 has no selection of its documents");
    r0450.sql.replace(QLatin1String(documentos0450), QLatin1String(documentos0450SemC100));
    r0450.sql =
        QString::fromUtf8(Q_Registro0450Notas).arg(c110, QString::fromUtf8(Q_Textos0450Contas), r0450.sql);
    r0450.consulta = QStringLiteral("Q_Registro0450Notas");
    l.substitui(std::move(r0450));

    // 0150 declares the participants of those notes and bills (and of the freight documents as 005 reads
    // them), with the entity's country.
    QString candidatos = sqlCandidatos0150Leiaute006();
    if (candidatos.count(QLatin1String(notasDoPeriodo)) != 1)
        throw std::logic_error(
            "layout 004: the 0150 candidates of layout 006 read no single selection of notes");
    candidatos.replace(QLatin1String(notasDoPeriodo), QLatin1String(participantesDasNotas));
    candidatos0150(l, QStringLiteral("Q_Inscricao_0150DasNotas"), candidatos);

    trocaNaConsulta(l, "0190", "Q_Registro0190ItensDasTabelas", {{itensDoLivro, itensDasTabelas}});
    Registro r0200 = *l.registro(QStringLiteral("0200"));
    if (!r0200.sql.contains(QLatin1String(itensDoLivro)))
        throw std::logic_error("layout 004: 0200 of layout 005 has no selection of its items");
    r0200.sql = QString::fromUtf8(Q_Registro0200SemNcm)
                    .arg(r0200.sql.replace(QLatin1String(itensDoLivro), QLatin1String(itensDasTabelas)));
    r0200.consulta = QStringLiteral("Q_Registro0200SemNcm");
    // The root layout's hook files the items without NCM for the report (which 005 and 006 do not).
    r0200.aposLinha = leiaute017().registro(QStringLiteral("0200"))->aposLinha;
    l.substitui(std::move(r0200));
    trocaNaConsulta(l, "0400", "Q_Registro0400ItensDasTabelas", {{documentosDoLivro, documentosDasTabelas}});
}

} // namespace efd
