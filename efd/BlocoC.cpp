// Block C: documents of goods (C100 and its children, C400, C500, C800, C860).
//
// Every child is read once for the whole period, ordered by its parent's key, and merged with its parent's
// rows (Busca::Mesclada); the parents follow the document id, so two runs give the same file.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

#include <utility>

namespace efd {

namespace {

// The period's items of the block's record families and its fiscal-printer sales, read from the books once
// per run into tables private to the session, which every record of the block reads. Dropped after the
// block; a failed run's rollback takes them with it.
constexpr auto Q_LimpaPeriodoC = R"SQL(
DROP TABLE IF EXISTS pg_temp.efd_itens_c_periodo, pg_temp.efd_documentos_c100_periodo,
                     pg_temp.efd_vendas_ecf_periodo
)SQL";
// WITH NO DATA takes the column names and types from the function's result without running it, so
// the NULL arguments are never used and the table starts empty. A column added to
// korva_fis.efd_itens_c reaches this table with no change here. CREATE fails when the session
// already has a table of this name, which is why lePeriodoC runs Q_LimpaPeriodoC before it.
constexpr auto Q_CriaItensC = R"SQL(
CREATE TEMP TABLE efd_itens_c_periodo AS SELECT * FROM korva_fis.efd_itens_c(NULL, NULL, NULL, NULL) WITH NO DATA
)SQL";
// Made empty from the function's own result, like the items table, and filled by a separate INSERT
// that carries the run's parameters. It exists even in a period without fiscal-printer sales, so
// Q_MovimentoC and the C400 family find an empty table rather than a missing one.
constexpr auto Q_CriaVendasEcf = R"SQL(
CREATE TEMP TABLE efd_vendas_ecf_periodo AS SELECT * FROM korva_fis.efd_vendas_ecf(NULL, NULL, NULL) WITH NO DATA
)SQL";
// The INSERT names no columns: they match by position, because the table was made from the same
// function's result. The array lists four families and has no 'C860', since the coupons of C860
// are rows of family 'C800' that CUPONS_SAT splits by the company's profile. The last argument is
// a condition on the layout: true for 16, false for 17. A new family of items has to be added to
// this array before a record can read it from the table.
constexpr auto Q_ItensC = R"SQL(
INSERT INTO pg_temp.efd_itens_c_periodo
SELECT * FROM korva_fis.efd_itens_c(:codigo_empresa, :data_inicial, :data_final,
                                    CAST(ARRAY['C100', 'C400', 'C500', 'C800'] AS varchar[]), :consolidar,
                                    CAST(:versao_leiaute AS integer) < 17)
)SQL";
// Reads the sales once for C400 to C490, which join them to KORVA_FIS.REDUCAO_Z by id_reducao_z or
// look up the equipment by sequencial_pdv. As with the items, the columns match by position with
// the table made from this function, so the two statements have to keep selecting from the same
// one.
constexpr auto Q_VendasEcf = R"SQL(
INSERT INTO pg_temp.efd_vendas_ecf_periodo
SELECT * FROM korva_fis.efd_vendas_ecf(:codigo_empresa, :data_inicial, :data_final, :consolidar)
)SQL";
// Built after the rows are in, so the load does not maintain it row by row. The column order
// follows the readers: they fix registro_efd with an equality ('C100', 'C500' or 'C800') and then
// group, join or sort by id_nota_fiscal. The index has no name, so the server picks one and the
// statement cannot collide with an earlier index; it goes away when its table is dropped.
constexpr auto Q_IndicePeriodoC =
    R"SQL(CREATE INDEX ON pg_temp.efd_itens_c_periodo (registro_efd, id_nota_fiscal))SQL";
// PostgreSQL's automatic analysis does not reach temporary tables, so without this statement the
// planner would work from default guesses about rows that were just loaded. Statistics are
// gathered for the listed columns alone, which are those the records filter, join and group by,
// such as cod_sit, geraregistroitem and quantidade in C170 or id_reducao_z in C410. A record that
// starts to filter by another column may need it added here.
constexpr auto Q_AnalisaPeriodoC = R"SQL(
ANALYZE pg_temp.efd_itens_c_periodo (id_nota_fiscal, registro_efd, tipo_documento, cod_sit, geraregistroitem, quantidade),
        pg_temp.efd_vendas_ecf_periodo (id_nota_fiscal, id_reducao_z)
)SQL";

// The C100 documents of the items, one row each: the records that select documents read these instead of
// gathering the items again. Made once the items are analysed, so that the planner gathers them by hash (its
// readers plan as well without statistics of its own, which would cost more than they save).
constexpr auto Q_DocumentosC = R"SQL(
CREATE TEMP TABLE efd_documentos_c100_periodo AS
SELECT DISTINCT id_nota_fiscal, tipo_documento, emitente, codigo_empresa, sequencial_nota, modelo, cod_sit, id_entidade,
       valor_total
  FROM pg_temp.efd_itens_c_periodo
 WHERE registro_efd = 'C100'
)SQL";

// Whether the block has data: any document of the record families of the period (C100, the fiscal-printer
// sales, the bills with a total, the SAT coupons).
constexpr auto Q_MovimentoC = R"SQL(
SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_temp.efd_itens_c_periodo i
                          WHERE i.registro_efd IN ('C100', 'C800')
                             OR (i.registro_efd = 'C500' AND i.valor_total > 0))
              OR EXISTS (SELECT 1 FROM pg_temp.efd_vendas_ecf_periodo)
            THEN 1 ELSE 0 END AS tem_movimento
)SQL";

// One line per document: the item rows summed per document. Fields from DT_DOC on are blank for a cancelled
// document (COD_SIT '02' to '05'), and in layout 012 and older those from DT_E_S on also for an extemporaneous
// one ('08'); NFC-e (model 65) leave the participant and the ST, IPI, PIS and COFINS amounts blank. Layout 011
// writes an exit's freight modality in the coding before 2018 (0, 1, 2 as 1, 2, 0). A document with C170 items,
// unless it is an NF-e or NFC-e of own issue, carries the sum of those items as written in VL_MERC, as a
// validator checks it.
constexpr auto Q_RegistroC100 = R"SQL(
SELECT 'C100' AS REG,
       CAST(d.tipo_documento AS varchar) AS IND_OPER,
       CAST(d.emitente AS varchar) AS IND_EMIT,
       korva_fis.efd_branco(d.sem_dados OR d.modelo = '65', COALESCE(d.cod_part, ' ')) AS COD_PART,
       CASE WHEN d.modelo IN ('01', '1B', '04', '55', '65') THEN d.modelo ELSE '55' END AS COD_MOD,
       d.cod_sit AS COD_SIT,
       COALESCE(NULLIF(substr(replace(d.serie, ' ', ''), 1, 3), ''), ' ') AS SER,
       substr(CAST(d.documento AS varchar), 1, 9) AS NUM_DOC,
       CASE WHEN d.modelo IN ('55', '65') AND (CAST(:data_inicial AS date) >= DATE '2012-04-01' OR d.emitente = 0)
            THEN COALESCE(d.chave_acesso, ' ') ELSE ' ' END AS CHV_NFE,
       korva_fis.efd_branco(d.sem_dados, to_char(d.data_emissao, 'DDMMYYYY')) AS DT_DOC,
       korva_fis.efd_branco(d.sem_valores, to_char(d.data_e_s, 'DDMMYYYY')) AS DT_E_S,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(CASE WHEN d.tipo_documento = 0 AND d.regime_especial
                                                                       AND CAST(:versao_leiaute AS integer) >= 17
                                                                  THEN d.soma_contabil ELSE d.valor_total END)) AS VL_DOC,
       korva_fis.efd_branco(d.sem_valores, d.ind_pgto) AS IND_PGTO,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(d.desconto)) AS VL_DESC,
       korva_fis.efd_branco(d.sem_valores, '0') AS VL_ABAT_NT,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(
           CASE WHEN d.tem_c170 AND NOT (d.emitente = 0 AND d.modelo IN ('55', '65')) THEN d.soma_c170
                WHEN d.tipo_documento = 1 THEN d.soma_itens
                WHEN d.origem IN ('FE', 'ES', 'DS') AND d.valor_total <> d.soma_itens THEN d.total_produtos
                ELSE d.valor_total END)) AS VL_MERC,
       korva_fis.efd_branco(d.sem_valores, CASE WHEN d.tipo_documento = 1 AND d.modelo = '65' THEN '9'
                                                WHEN d.tipo_documento = 1 AND CAST(:versao_leiaute AS integer) <= 11
                                                     AND d.modalidade_frete IN (0, 1, 2)
                                                THEN CASE d.modalidade_frete WHEN 0 THEN '1' WHEN 1 THEN '2'
                                                                             ELSE '0' END
                                                ELSE CAST(COALESCE(d.modalidade_frete, 9) AS varchar) END) AS IND_FRT,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(d.frete)) AS VL_FRT,
       korva_fis.efd_branco(d.sem_valores, '0') AS VL_SEG,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(d.despesas)) AS VL_OUT_DA,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(d.base_icms)) AS VL_BC_ICMS,
       korva_fis.efd_branco(d.sem_valores, korva_fis.efd_valor(d.icms)) AS VL_ICMS,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', korva_fis.efd_valor(d.base_st)) AS VL_BC_ICMS_ST,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65',
                            korva_fis.efd_valor(CASE WHEN d.base_st = 0 THEN 0 ELSE d.icms_st END)) AS VL_ICMS_ST,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', korva_fis.efd_valor(d.ipi)) AS VL_IPI,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', korva_fis.efd_valor(d.pis)) AS VL_PIS,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', korva_fis.efd_valor(d.cofins)) AS VL_COFINS,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', '0') AS VL_PIS_ST,
       korva_fis.efd_branco(d.sem_valores OR d.modelo = '65', '0') AS VL_COFINS_ST,
       d.valor_total AS VALOR_TOTAL,
       d.soma_itens AS TOTAL_ITEM,
       d.id_nota_fiscal AS ID_NOTA_FISCAL,
       d.id_entidade AS ID_ENTIDADE,
       d.uf AS UF,
       CASE WHEN d.cod_sit <> '02' THEN d.data_emissao END AS data_documento
  FROM (SELECT i.id_nota_fiscal, i.tipo_documento, i.emitente, i.cod_part, i.modelo, i.cod_sit, i.serie,
               i.documento, i.chave_acesso, i.data_emissao, i.data_e_s, i.valor_total, i.total_produtos, i.origem,
               i.ind_pgto, i.modalidade_frete, i.id_entidade, i.uf,
               i.cod_sit IN ('02', '03', '04', '05') AS sem_dados,
               i.cod_sit IN ('02', '03', '04', '05')
                   OR (i.cod_sit = '08' AND CAST(:versao_leiaute AS integer) <= 12) AS sem_valores,
               bool_or(i.cst_icms = '090' AND i.possui_regime_especial = 1
                       AND COALESCE(i.valor_desoneracao_icms, 0) > 0) AS regime_especial,
               COALESCE(sum(i.valor_contabil), 0) AS soma_contabil,
               COALESCE(sum(i.total_item), 0) AS soma_itens,
               bool_or(i.c170) AS tem_c170,
               COALESCE(sum(CASE WHEN i.c170 THEN trunc(COALESCE(i.total_item, 0)
                                                       + CASE WHEN i.tipo_documento = 1 THEN COALESCE(i.valor_frete, 0)
                                                              ELSE 0 END, 2) END), 0) AS soma_c170,
               COALESCE(sum(i.valor_desconto), 0) AS desconto,
               COALESCE(sum(i.valor_frete), 0) AS frete,
               COALESCE(sum(i.despesas_acessorias), 0) AS despesas,
               COALESCE(sum(i.base_calculo_icms), 0) AS base_icms,
               COALESCE(sum(i.valor_icms), 0) AS icms,
               COALESCE(sum(i.base_calculo_icms_st), 0) AS base_st,
               COALESCE(sum(i.valor_icms_st), 0) AS icms_st,
               COALESCE(sum(i.valor_ipi), 0) AS ipi,
               COALESCE(sum(CASE WHEN i.tipo_documento = 0 THEN round(i.valor_pis, 2) ELSE i.valor_pis END), 0) AS pis,
               COALESCE(sum(CASE WHEN i.tipo_documento = 0 THEN round(i.valor_cofins, 2) ELSE i.valor_cofins END), 0)
                   AS cofins
          FROM (SELECT p.*, p.geraregistroitem = 1 AND p.cod_sit NOT IN ('02', '03', '04', '05') AND p.quantidade > 0
                           AS c170
                  FROM pg_temp.efd_itens_c_periodo p WHERE p.registro_efd = 'C100') i
         GROUP BY i.id_nota_fiscal, i.tipo_documento, i.emitente, i.cod_part, i.modelo, i.cod_sit, i.serie,
                  i.documento, i.chave_acesso, i.data_emissao, i.data_e_s, i.valor_total, i.total_produtos,
                  i.origem, i.ind_pgto, i.modalidade_frete, i.id_entidade, i.uf) d
 ORDER BY d.id_nota_fiscal
)SQL";

// The interstate ICMS owed to the destination state; for entries the destination and sender shares swap.
constexpr auto Q_RegistroC101 = R"SQL(
SELECT 'C101' AS REG,
       korva_fis.efd_valor(COALESCE(sum(i.valor_fcp_uf_dest), 0)) AS VL_FCP_UF_DEST,
       korva_fis.efd_valor(COALESCE(sum(CASE WHEN i.tipo_documento = 1 THEN i.valor_icms_uf_dest
                                             ELSE i.valor_icms_uf_remet END), 0)) AS VL_ICMS_UF_DEST,
       korva_fis.efd_valor(COALESCE(sum(CASE WHEN i.tipo_documento = 1 THEN i.valor_icms_uf_remet
                                             ELSE i.valor_icms_uf_dest END), 0)) AS VL_ICMS_UF_REM,
       i.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT * FROM pg_temp.efd_itens_c_periodo WHERE registro_efd = 'C100') i
 WHERE 1 = 1
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 GROUP BY i.id_nota_fiscal
HAVING bool_or(i.c101)
 ORDER BY i.id_nota_fiscal
)SQL";

// The items that produce item records, numbered after the quantity filter. Amounts rounded (truncated where
// the layout's c170_arredonda is 0), except the item value and the quantity, which are truncated; an entry
// item's PIS and COFINS are rounded also where c170_arredonda_pis_cofins_entrada is 1.
constexpr auto Q_RegistroC170 = R"SQL(
SELECT 'C170' AS REG,
       CAST(row_number() OVER (PARTITION BY i.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota) AS varchar)
           AS NUM_ITEM,
       i.cod_item AS COD_ITEM,
       COALESCE(NULLIF(korva.tira_acento(translate(i.descricao, E'\r\n\t', '')), ''), ' ') AS DESCR_COMPL,
       korva_fis.efd_valor(trunc(i.quantidade, 3), 5) AS QTD,
       COALESCE(i.unidade, ' ') AS UNID,
       korva_fis.efd_valor(COALESCE(i.total_item, 0)
                           + CASE WHEN i.tipo_documento = 1 THEN COALESCE(i.valor_frete, 0) ELSE 0 END) AS VL_ITEM,
       korva_fis.efd_valor(COALESCE(i.valor_desconto, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_DESC,
       '1' AS IND_MOV,
       lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS,
       substr(i.cfop, 1, 4) AS CFOP,
       substr(i.cfop, 1, 4) AS COD_NAT,
       korva_fis.efd_valor(COALESCE(i.base_calculo_icms, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(i.aliquota_icms, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS ALIQ_ICMS,
       korva_fis.efd_valor(COALESCE(i.valor_icms, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_ICMS,
       korva_fis.efd_valor(COALESCE(i.base_calculo_icms_st, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(COALESCE(i.aliquota_icms_st, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS ALIQ_ST,
       korva_fis.efd_valor(CASE WHEN COALESCE(i.base_calculo_icms_st, 0) = 0 THEN 0 ELSE COALESCE(i.valor_icms_st, 0) END,
                           2, CAST(:c170_arredonda AS integer) = 1) AS VL_ICMS_ST,
       '0' AS IND_APUR,
       COALESCE(i.cst_ipi, ' ') AS CST_IPI,
       ' ' AS COD_ENQ,
       korva_fis.efd_valor(COALESCE(i.base_calculo_ipi, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_BC_IPI,
       korva_fis.efd_valor(COALESCE(i.aliquota_ipi, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS ALIQ_IPI,
       korva_fis.efd_valor(COALESCE(i.valor_ipi, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_IPI,
       COALESCE(i.cst_pis, ' ') AS CST_PIS,
       korva_fis.efd_valor(COALESCE(i.base_calculo_pis, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_BC_PIS,
       korva_fis.efd_valor(COALESCE(i.aliquota_pis, 0), 4, CAST(:c170_arredonda AS integer) = 1) AS ALIQ_PIS,
       ' ' AS QUANT_BC_PIS,
       ' ' AS ALIQ_PIS_QUANT,
       korva_fis.efd_valor(COALESCE(i.valor_pis, 0), 2,
                           CAST(:c170_arredonda AS integer) = 1
                           OR (i.tipo_documento = 0 AND CAST(:c170_arredonda_pis_cofins_entrada AS integer) = 1))
           AS VL_PIS,
       COALESCE(i.cst_cofins, ' ') AS CST_COFINS,
       korva_fis.efd_valor(COALESCE(i.base_calculo_cofins, 0), 2, CAST(:c170_arredonda AS integer) = 1) AS VL_BC_COFINS,
       korva_fis.efd_valor(COALESCE(i.aliquota_cofins, 0), 4, CAST(:c170_arredonda AS integer) = 1) AS ALIQ_COFINS,
       ' ' AS QUANT_BC_COFINS,
       ' ' AS ALIQ_COFINS_QUANT,
       korva_fis.efd_valor(COALESCE(i.valor_cofins, 0), 2,
                           CAST(:c170_arredonda AS integer) = 1
                           OR (i.tipo_documento = 0 AND CAST(:c170_arredonda_pis_cofins_entrada AS integer) = 1))
           AS VL_COFINS,
       CASE WHEN CAST(:versao_leiaute AS integer) <= 11 THEN ' ' ELSE COALESCE(i.cod_cta, ' ') END AS COD_CTA,
       '0,00' AS VL_ABAT_NT,
       i.quantidade AS QUANTIDADE,
       i.id_item_nota AS ID_ITEM_NOTA,
       i.id_nota_fiscal AS ID_NOTA_FISCAL,
       i.numero_item AS NUMERO_ITEM
  FROM (SELECT * FROM pg_temp.efd_itens_c_periodo WHERE registro_efd = 'C100') i
 WHERE i.geraregistroitem = 1
   AND i.cod_sit NOT IN ('02', '03', '04', '05')
   AND i.quantidade > 0
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY i.id_nota_fiscal, i.numero_item, i.id_item_nota
)SQL";

// Totals of the not cancelled document per CST, CFOP and ICMS rate (the group's key as control columns,
// C191 hangs on it). VL_OPR rounded, the rest truncated; entries add their relief to VL_RED_BC.
constexpr auto Q_RegistroC190 = R"SQL(
SELECT 'C190' AS REG,
       lpad(g.cst, 3, '0') AS CST_ICMS,
       substr(g.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(g.aliquota) AS ALIQ_ICMS,
       korva_fis.efd_valor(g.contabil, 2, true) AS VL_OPR,
       korva_fis.efd_valor(g.base_icms) AS VL_BC_ICMS,
       korva_fis.efd_valor(g.icms) AS VL_ICMS,
       korva_fis.efd_valor(g.base_st) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(g.icms_st) AS VL_ICMS_ST,
       korva_fis.efd_valor(g.reducao) AS VL_RED_BC,
       korva_fis.efd_valor(g.ipi) AS VL_IPI,
       ' ' AS COD_OBS,
       g.id_nota_fiscal AS ID_NOTA_FISCAL,
       g.cst AS CST_GRUPO,
       g.cfop AS CFOP_GRUPO,
       g.aliquota AS ALIQ_GRUPO
  FROM (SELECT i.id_nota_fiscal, COALESCE(i.cst_icms, '') AS cst, COALESCE(i.cfop, '') AS cfop,
               COALESCE(i.aliquota_icms, 0) AS aliquota,
               COALESCE(sum(i.valor_contabil), 0) AS contabil,
               COALESCE(sum(i.base_calculo_icms), 0) AS base_icms,
               COALESCE(sum(i.valor_icms), 0) AS icms,
               COALESCE(sum(i.base_calculo_icms_st), 0) AS base_st,
               COALESCE(sum(CASE WHEN COALESCE(i.base_calculo_icms_st, 0) <> 0 THEN i.valor_icms_st END), 0) AS icms_st,
               COALESCE(sum(i.valor_reducao_base_calculo), 0)
                   + CASE WHEN i.tipo_documento = 0 AND CAST(:versao_leiaute AS integer) >= 17
                          THEN COALESCE(sum(i.base_calculo_desoneracao_icms * i.aliquota_desoneracao_icms / 100), 0)
                          ELSE 0 END AS reducao,
               COALESCE(sum(CASE WHEN i.aliquota_ipi > 0 THEN i.valor_ipi END), 0) AS ipi
          FROM (SELECT * FROM pg_temp.efd_itens_c_periodo WHERE registro_efd = 'C100') i
         WHERE i.cod_sit <> '02'
         /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
         GROUP BY i.id_nota_fiscal, i.tipo_documento, COALESCE(i.cst_icms, ''), COALESCE(i.cfop, ''),
                  COALESCE(i.aliquota_icms, 0)) g
 ORDER BY g.id_nota_fiscal, g.cst, g.cfop, g.aliquota
)SQL";

// The FCP of one C190 group (its items with FCP), by the item's CST; none for a document of C101.
constexpr auto Q_RegistroC191 = R"SQL(
SELECT 'C191' AS REG,
       korva_fis.efd_valor(sum(CASE WHEN f.cst_icms IN ('000', '010', '020', '051', '070') THEN f.valor_fcp ELSE 0 END))
           AS VL_FCP_OP,
       korva_fis.efd_valor(sum(CASE WHEN f.cst_icms IN ('030', '070', '090', '201', '202', '203', '900')
                                    THEN f.valor_fcp ELSE 0 END)) AS VL_FCP_ST,
       korva_fis.efd_valor(sum(CASE WHEN f.cst_icms IN ('060', '500') THEN f.valor_fcp ELSE 0 END)) AS VL_FCP_RET,
       f.id_nota_fiscal AS ID_NOTA_FISCAL,
       f.cst AS CST_GRUPO,
       f.cfop AS CFOP_GRUPO,
       f.aliquota AS ALIQ_GRUPO
  FROM (SELECT i.id_nota_fiscal, i.cst_icms, i.valor_fcp, COALESCE(i.cst_icms, '') AS cst,
               COALESCE(i.cfop, '') AS cfop, COALESCE(i.aliquota_icms, 0) AS aliquota,
               bool_or(i.c101) OVER (PARTITION BY i.id_nota_fiscal) AS tem_c101
          FROM (SELECT * FROM pg_temp.efd_itens_c_periodo WHERE registro_efd = 'C100') i
         WHERE i.cod_sit <> '02'
         /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
       ) f
 WHERE NOT f.tem_c101
   AND f.valor_fcp > 0
 /*PAI(I)*/ AND f.cst = :CST_GRUPO AND f.cfop = :CFOP_GRUPO AND f.aliquota = :ALIQ_GRUPO /*PAI(F)*/
 GROUP BY f.id_nota_fiscal, f.cst, f.cfop, f.aliquota
 ORDER BY f.id_nota_fiscal, f.cst, f.cfop, f.aliquota
)SQL";

// The period's C100 documents that are not cancelled; exits of model 65 left out where a record says so.
#define DOCUMENTOS_C100 "(SELECT * FROM pg_temp.efd_itens_c_periodo WHERE registro_efd = 'C100')"
// The same documents, one row each with the columns of the document (Q_DocumentosC): for the records that
// select documents, not items.
#define DOCUMENTOS_C100_NOTA "pg_temp.efd_documentos_c100_periodo"

// The document's own observation (its text cut to 247 characters, trimmed first unless the layout cuts it as
// stored: c110_como_gravado 1), not for a cancelled document or an NFC-e.
constexpr auto Q_RegistroC110 = R"SQL(
SELECT DISTINCT 'C110' AS REG, lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_INF,
       substr(CASE WHEN CAST(:c110_como_gravado AS integer) = 1 THEN translate(n.inf_complementares, E'\r\n', '  ')
                   ELSE trim(translate(n.inf_complementares, E'\r\n', '  ')) END, 1, 247) AS TXT_COMPL,
       n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL n
 WHERE n.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
                             WHERE i.cod_sit <> '02' AND NOT (i.tipo_documento = 1 AND i.modelo = '65'))
   AND trim(n.inf_complementares) <> ''
 /*PAI(I)*/ AND n.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY n.id_nota_fiscal, 3
)SQL";

// The documents the document refers to, one line per referenced document, from five sources (the control
// column FONTE): entries and exits a return gives back, the other entries of the livestock settlement of a
// complement entry, the producer notes of the cattle the entry received, and the NFC-e of a manual exit.
// ID_PARTICIPANTE is the participant written (block 0 declares it). A returned document belongs to the
// returning note's company (layout 015: to any company).
constexpr auto Q_RegistroC113 = R"SQL(
SELECT 'C113' AS REG, r.ind_oper AS IND_OPER, r.ind_emit AS IND_EMIT,
       COALESCE(CAST(r.participante AS varchar), ' ') AS COD_PART, r.cod_mod AS COD_MOD,
       COALESCE(NULLIF(substr(replace(r.serie, ' ', ''), 1, 4), ''), ' ') AS SER, ' ' AS SUB,
       substr(r.num_doc, 1, 9) AS NUM_DOC, to_char(r.dt_doc, 'DDMMYYYY') AS DT_DOC, COALESCE(r.chave, ' ') AS CHV_DOCE,
       '#FIM#' AS FIM, r.fonte AS FONTE, r.participante AS ID_PARTICIPANTE, r.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT DISTINCT x.id_nota_fiscal, x.fonte, x.ind_oper, x.ind_emit, x.participante, x.cod_mod, x.serie,
               x.num_doc, x.dt_doc, x.chave, x.referencia
          FROM (-- Entries and exits given back by a return of the same company.
                SELECT d.id_nota_fiscal, CASE WHEN rf.tipo_documento = 0 THEN 'ENTRADA' ELSE 'SAIDAS' END AS fonte,
                       CAST(rf.tipo_documento AS varchar) AS ind_oper, CAST(rf.emitente AS varchar) AS ind_emit,
                       COALESCE(fr.id_entidade, rf.id_entidade_dest) AS participante,
                       COALESCE(NULLIF(mr.codigo, ''), '55') AS cod_mod, rf.serie,
                       CAST(rf.numero_documento AS varchar) AS num_doc, rf.data_emissao AS dt_doc,
                       CASE WHEN mr.codigo = '55' OR rf.tipo_documento = 1 THEN rf.chave_acesso END AS chave,
                       rf.id_nota_fiscal AS referencia
                  FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( d
                  JOIN KORVA_NFE.NOTA_FISCAL_DEVOLUCAO dv ON dv.id_nota_fiscal = d.id_nota_fiscal
                  JOIN KORVA_NFE.NOTA_FISCAL rf ON rf.id_nota_fiscal = dv.id_nota_fiscal_devolvida
                                               AND (rf.codigo_empresa = d.codigo_empresa
                                                    OR CAST(:versao_leiaute AS integer) < 16)
                  LEFT JOIN KORVA_MAT.NOTA_ENTRADA ne ON ne.id_nota_fiscal = rf.id_nota_fiscal
                  LEFT JOIN KORVA_MAT.FORNECEDOR fr ON fr.codigo_fornecedor = ne.codigo_fornecedor
                  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce
                         ON ce.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
                  LEFT JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.id_nota_fiscal = rf.id_nota_fiscal
                  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cp ON cp.sequencial_categoria_pedido = ns.sequencial_categoria_pedido
                  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mr
                         ON mr.id_modelo_documento_efd = COALESCE(ce.id_modelo_documento_efd, cp.id_modelo_documento_efd)
                 WHERE rf.tipo_documento = 0 OR COALESCE(mr.codigo, '') NOT IN ('65', '59')
                UNION ALL
                -- The other entries of the settlement of a livestock complement entry (layout 013 on).
                SELECT d.id_nota_fiscal, 'COMPLEMENTO', '0', CAST(rf.emitente AS varchar),
                       COALESCE(fr.id_entidade, rf.id_entidade_dest), COALESCE(NULLIF(mr.codigo, ''), '55'), rf.serie,
                       CAST(rf.numero_documento AS varchar), rf.data_emissao,
                       CASE WHEN mr.codigo = '55' THEN rf.chave_acesso END, rf.id_nota_fiscal
                  FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( d
                  JOIN KORVA_PEC.ACERTO_NOTA_FISCAL ac ON ac.id_nota_fiscal = d.id_nota_fiscal AND ac.categoria_complemento = 1
                  JOIN KORVA_PEC.ACERTO_NOTA_FISCAL ou ON ou.id_acerto = ac.id_acerto AND ou.id_nota_fiscal <> ac.id_nota_fiscal
                  JOIN KORVA_NFE.NOTA_FISCAL rf ON rf.id_nota_fiscal = ou.id_nota_fiscal AND rf.tipo_documento = 0
                  LEFT JOIN KORVA_MAT.NOTA_ENTRADA ne ON ne.id_nota_fiscal = rf.id_nota_fiscal
                  LEFT JOIN KORVA_MAT.FORNECEDOR fr ON fr.codigo_fornecedor = ne.codigo_fornecedor
                  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce
                         ON ce.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
                  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mr ON mr.id_modelo_documento_efd = ce.id_modelo_documento_efd
                 WHERE d.tipo_documento = 0
                   AND CAST(:versao_leiaute AS integer) >= 13
                UNION ALL
                -- The producer notes of the cattle the entry received (model 7 left out).
                SELECT d.id_nota_fiscal, 'PRODUTOR', '0',
                       CASE WHEN korva.so_numero(pe.cpf_cnpj) = korva.so_numero(em.cgc) THEN '0' ELSE '1' END,
                       np.id_entidade,
                       CASE WHEN np.modelo_documento_fiscal = '5' THEN '55'
                            ELSE COALESCE(lpad(NULLIF(np.modelo_documento_fiscal, ''), 2, '0'), '04') END,
                       CAST(NULL AS varchar), np.numero_nota_fiscal_produtor, np.data_emissao,
                       CASE WHEN np.modelo_documento_fiscal = '5' THEN np.chave_acesso END, np.id_nota_fiscal_produtor
                  FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( d
                  JOIN KORVA_PEC.RECEBIMENTO_GADO rg ON rg.sequencial_nota_entrada = d.sequencial_nota
                  JOIN KORVA_PEC.NOTA_FISCAL_PRODUTOR np ON np.id_ordem_compra_gado = rg.id_ordem_compra_gado
                  LEFT JOIN KORVA_VEN.ENTIDADE pe ON pe.id_entidade = np.id_entidade
                  JOIN KORVA_FIS.EMPRESA em ON em.codigo_empresa = d.codigo_empresa
                 WHERE d.tipo_documento = 0
                   AND COALESCE(np.modelo_documento_fiscal, '') <> '7'
                UNION ALL
                -- The NFC-e a manual exit refers to (no participant).
                SELECT d.id_nota_fiscal, 'NFCE', '1', CAST(rf.emitente AS varchar), CAST(NULL AS numeric), '65', rf.serie,
                       CAST(rf.numero_documento AS varchar), rf.data_emissao, rf.chave_acesso, rf.id_nota_fiscal
                  FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( d
                  JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = d.sequencial_nota AND ns.origem = 'M'
                  JOIN KORVA_NFE.NOTA_FISCAL rf ON rf.id_nota_fiscal = ns.id_nota_fiscal_referencia
                  JOIN KORVA_MAT.NOTA_SAIDA nr ON nr.id_nota_fiscal = rf.id_nota_fiscal
                  JOIN KORVA_VEN.CATEGORIA_PEDIDO cp ON cp.sequencial_categoria_pedido = nr.sequencial_categoria_pedido
                  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mr ON mr.id_modelo_documento_efd = cp.id_modelo_documento_efd
                 WHERE d.tipo_documento = 1
                   AND mr.codigo = '65') x
         WHERE 1 = 1
         /*PAI(I)*/ AND x.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) r
 ORDER BY r.id_nota_fiscal, r.fonte, r.referencia
)SQL";

// The fiscal-printer coupon an exit refers to.
constexpr auto Q_RegistroC114 = R"SQL(
SELECT 'C114' AS REG, COALESCE(md.codigo, '2D') AS COD_MOD, COALESCE(substr(p.numero_serie, 1, 21), ' ') AS ECF_FAB,
       COALESCE(substr(p.codigo_pdv, 1, 3), ' ') AS ECF_CX,
       substr(CAST(ns.numero_cupom_fiscal AS varchar), 1, 6) AS NUM_DOC,
       to_char(COALESCE(ns.data_emissao_cupom_fiscal, ns.data_emissao), 'DDMMYYYY') AS DT_DOC,
       ns.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_MAT.NOTA_SAIDA ns
  JOIN KORVA_FIN.PDV p ON p.sequencial_pdv = ns.sequencial_pdv
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD md ON md.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE ns.numero_cupom_fiscal IS NOT NULL
   AND COALESCE(md.codigo, '') <> '65'
   AND ns.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" DOCUMENTOS_C100_NOTA
                                R"SQL( i WHERE i.tipo_documento = 1)
 /*PAI(I)*/ AND ns.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY ns.id_nota_fiscal, ns.numero_cupom_fiscal
)SQL";

// Where the goods were collected (the company) and delivered (the order's delivery place), for exits of
// models 01, 1B and 04.
constexpr auto Q_RegistroC115 = R"SQL(
SELECT DISTINCT 'C115' AS REG, '0' AS IND_CARGA,
       CASE WHEN em.tipo_pessoa = 'J' THEN COALESCE(translate(em.cgc, '.-/', ''), ' ') ELSE ' ' END AS CNPJ_COL,
       COALESCE(translate(em.inscricao_estadual, '.-/', ''), ' ') AS IE_COL,
       CASE WHEN em.tipo_pessoa = 'F' THEN COALESCE(translate(em.cgc, '.-/', ''), ' ') ELSE ' ' END AS CPF_COL,
       COALESCE(CAST(ce.codigo_municipio_ibge AS varchar), ' ') AS COD_MUN_COL,
       CASE WHEN length(korva.so_numero(en.cpf_cnpj)) = 14 THEN korva.so_numero(en.cpf_cnpj) ELSE ' ' END AS CNPJ_ENTG,
       CASE WHEN en.tipo_entidade = 'E' OR en.rg_inscricao = 'ISENTO' THEN ' '
            ELSE COALESCE(NULLIF(korva.so_numero(en.rg_inscricao), ''), ' ') END AS IE_ENTG,
       CASE WHEN length(korva.so_numero(en.cpf_cnpj)) = 11 THEN korva.so_numero(en.cpf_cnpj) ELSE ' ' END AS CPF_ENTG,
       CAST(le.codigo_municipio AS varchar) AS COD_MUN_ENTG,
       ns.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT DISTINCT i.id_nota_fiscal, i.id_entidade, i.codigo_empresa
          FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
         WHERE i.tipo_documento = 1 AND i.modelo IN ('01', '1B', '04')) d
  JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.id_nota_fiscal = d.id_nota_fiscal
  JOIN KORVA_VEN.PEDIDO pe ON pe.sequencial_pedido = ns.sequencial_pedido
  JOIN KORVA_VEN.LOCAL_ENTREGA le ON le.sequencial_local_entrega = pe.sequencial_local_entrega
  JOIN KORVA_FIS.EMPRESA em ON em.codigo_empresa = d.codigo_empresa
  LEFT JOIN KORVA_FIN.CEP cp ON cp.cep = em.cep
  LEFT JOIN KORVA_FIN.CIDADE ce ON ce.id_cidade = cp.codigo_cidade
  LEFT JOIN KORVA_VEN.ENTIDADE en ON en.id_entidade = d.id_entidade
 WHERE 1 = 1
 /*PAI(I)*/ AND ns.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY 11
)SQL";

// The SAT coupon (model 59) a manual exit refers to.
constexpr auto Q_RegistroC116 = R"SQL(
SELECT 'C116' AS REG, '59' AS COD_MOD, COALESCE(substr(rf.sat_numero_serie_equipamento, 1, 9), ' ') AS NR_SAT,
       COALESCE(rf.chave_acesso, ' ') AS CHV_CFE, substr(CAST(rf.numero_documento AS varchar), 1, 6) AS NUM_CFE,
       to_char(rf.data_emissao, 'DDMMYYYY') AS DT_DOC, ns.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_MAT.NOTA_SAIDA ns
  JOIN KORVA_NFE.NOTA_FISCAL rf ON rf.id_nota_fiscal = ns.id_nota_fiscal_referencia
  JOIN KORVA_MAT.NOTA_SAIDA nr ON nr.id_nota_fiscal = rf.id_nota_fiscal
  JOIN KORVA_VEN.CATEGORIA_PEDIDO cp ON cp.sequencial_categoria_pedido = nr.sequencial_categoria_pedido
  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mr ON mr.id_modelo_documento_efd = cp.id_modelo_documento_efd
 WHERE ns.origem = 'M'
   AND mr.codigo = '59'
   AND ns.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" DOCUMENTOS_C100_NOTA
                                R"SQL( i WHERE i.tipo_documento = 1)
 /*PAI(I)*/ AND ns.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY ns.id_nota_fiscal, rf.id_nota_fiscal
)SQL";

// Import entries with PIS or COFINS, per import document.
constexpr auto Q_RegistroC120 = R"SQL(
SELECT 'C120' AS REG, CAST(COALESCE(it.tipo_di, 0) AS varchar) AS COD_DOC_IMP, COALESCE(it.numero_di, ' ') AS NUM_DOC_IMP,
       korva_fis.efd_valor(COALESCE(sum(i.valor_pis), 0)) AS PIS_IMP,
       korva_fis.efd_valor(COALESCE(sum(i.valor_cofins), 0)) AS COFINS_IMP,
       COALESCE(max(it.numero_acdraw), ' ') AS NUM_ACDRAW,
       i.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" DOCUMENTOS_C100 R"SQL( i
  JOIN KORVA_NFE.ITEM_NOTA it ON it.id_item_nota = i.id_item_nota
  JOIN KORVA_MAT.NOTA_ENTRADA ne ON ne.id_nota_fiscal = i.id_nota_fiscal
  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce ON ce.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
 WHERE i.tipo_documento = 0
   AND ce.importacao = 1
   AND (COALESCE(i.valor_pis, 0) > 0 OR COALESCE(i.valor_cofins, 0) > 0)
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 GROUP BY i.id_nota_fiscal, COALESCE(it.tipo_di, 0), it.numero_di
 ORDER BY i.id_nota_fiscal, 2, 3
)SQL";

// ISSQN, IRRF and social-security withholdings of an exit, written as plain numbers.
constexpr auto Q_RegistroC130 = R"SQL(
SELECT 'C130' AS REG,
       replace(CAST(d.valor_total AS varchar), '.', ',') AS VL_SERV_NT,
       replace(CAST(COALESCE(sum(t.base_calculo) FILTER (WHERE t.codigo_tipo_imposto = 11), 0) AS varchar), '.', ',') AS VL_BC_ISSQN,
       replace(CAST(COALESCE(sum(t.imposto_debitado) FILTER (WHERE t.codigo_tipo_imposto = 11), 0) AS varchar), '.', ',') AS VL_ISSQN,
       replace(CAST(COALESCE(sum(t.base_calculo) FILTER (WHERE t.codigo_tipo_imposto = 5), 0) AS varchar), '.', ',') AS VL_BC_IRRF,
       replace(CAST(COALESCE(sum(t.imposto_debitado) FILTER (WHERE t.codigo_tipo_imposto = 5), 0) AS varchar), '.', ',') AS VL_IRRF,
       replace(CAST(COALESCE(sum(t.base_calculo) FILTER (WHERE t.codigo_tipo_imposto = 6), 0) AS varchar), '.', ',') AS VL_BC_PREV,
       replace(CAST(COALESCE(sum(t.imposto_debitado) FILTER (WHERE t.codigo_tipo_imposto = 6), 0) AS varchar), '.', ',') AS VL_PREV,
       d.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT DISTINCT i.id_nota_fiscal, i.sequencial_nota, i.valor_total
          FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
         WHERE i.tipo_documento = 1 AND i.modelo <> '65'
         /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) d
  JOIN KORVA_FIS.TRIBUTACAO_SAIDA t ON t.sequencial_nota_saida = d.sequencial_nota AND t.codigo_tipo_imposto IN (11, 5, 6)
 GROUP BY d.id_nota_fiscal, d.valor_total
 ORDER BY d.id_nota_fiscal
)SQL";

// The titles of a model 01 document, receivable for exits and payable for entries; the first one is written.
constexpr auto Q_RegistroC140 = R"SQL(
SELECT 'C140' AS REG, CAST(d.emitente AS varchar) AS IND_EMIT,
       CASE t.especie WHEN 'DUP' THEN '00' WHEN 'CHQ' THEN '01' ELSE '99' END AS IND_TIT,
       COALESCE(es.descricao, ' ') AS DESC_TIT, t.numero_titulo AS NUM_TIT, '1' AS QTD_PARC,
       korva_fis.efd_valor(CASE WHEN d.tipo_documento = 0 AND t.adiantamento_fornecedor = 1
                                THEN (SELECT min(p.valor_parcela) FROM KORVA_FIN.TITULO_PARCELA p WHERE p.chave_titulo = t.chave)
                                ELSE t.valor_titulo END) AS VL_TIT,
       t.chave AS CHAVE, t.tipo AS TIPO, d.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT DISTINCT i.id_nota_fiscal, i.tipo_documento, i.emitente
          FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
         WHERE i.modelo = '01'
         /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) d
  JOIN KORVA_FIN.TITULO t ON t.id_nota_fiscal = d.id_nota_fiscal AND t.tipo = CASE d.tipo_documento WHEN 1 THEN 'R' ELSE 'P' END
  LEFT JOIN KORVA_FIN.ESPECIE_TITULO es ON es.especie = t.especie
 ORDER BY d.id_nota_fiscal, t.chave
)SQL";

// The instalments of C140's title, numbered among all the document's instalments of that kind.
constexpr auto Q_RegistroC141 = R"SQL(
SELECT 'C141' AS REG, CAST(p.num_parc AS varchar) AS NUM_PARC, to_char(p.vencimento, 'DDMMYYYY') AS DT_VCTO,
       korva_fis.efd_valor(p.valor_parcela) AS VL_PARC, p.id_nota_fiscal AS ID_NOTA_FISCAL, p.chave AS CHAVE
  FROM (SELECT t.id_nota_fiscal, t.chave, pa.numero_parcela, pa.valor_parcela,
               row_number() OVER (PARTITION BY t.id_nota_fiscal, t.tipo ORDER BY t.chave, pa.numero_parcela) AS num_parc,
               CASE WHEN t.tipo = 'P' AND t.adiantamento_fornecedor = 1
                    THEN korva_fis.efd_data_maior(pa.data_vencimento, nf.data_emissao) ELSE pa.data_vencimento END AS vencimento
          FROM KORVA_FIN.TITULO t
          JOIN KORVA_FIN.TITULO_PARCELA pa ON pa.chave_titulo = t.chave
          JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = t.id_nota_fiscal
         WHERE t.tipo = CASE nf.tipo_documento WHEN 1 THEN 'R' ELSE 'P' END
           AND t.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" DOCUMENTOS_C100_NOTA
                                R"SQL( i WHERE i.modelo = '01')
         /*PAI(I)*/ AND t.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) p
 WHERE 1 = 1
 /*PAI(I)*/ AND p.chave = :CHAVE /*PAI(F)*/
 ORDER BY p.id_nota_fiscal, p.chave, p.numero_parcela
)SQL";

// The volumes of an exit of model 01 or 04 with their carrier: a carrier (activity 'TRAN') of a company with
// a CNPJ is written blank and not declared (CODIGO_PARTICIPANTE 0).
constexpr auto Q_RegistroC160 = R"SQL(
SELECT 'C160' AS REG,
       CASE WHEN v.codigo_participante = 0 THEN ' ' ELSE CAST(v.codigo_participante AS varchar) END AS COD_PART,
       COALESCE(substr(replace(v.placa, '-', ''), 1, 7), ' ') AS VEIC_ID,
       korva_fis.efd_valor(round(COALESCE(v.quantidade, 0)), 0, true) AS QTD_VOL,
       COALESCE(korva_fis.efd_valor(v.peso_bruto), ' ') AS PESO_BRT,
       COALESCE(korva_fis.efd_valor(v.peso_liquido), ' ') AS PESO_LIQ,
       COALESCE(v.uf_placa, ' ') AS UF_ID,
       v.codigo_participante AS CODIGO_PARTICIPANTE,
       v.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT vn.id_nota_fiscal, vn.sequencia, vn.quantidade, vn.peso_bruto, vn.peso_liquido, vn.placa, vn.uf_placa,
               CASE WHEN tr.ramo_atividade = 'TRAN' AND NULLIF(trim(em.cgc), '') IS NOT NULL THEN 0
                    ELSE COALESCE(vn.id_entidade_transportador, 0) END AS codigo_participante
          FROM (SELECT DISTINCT i.id_nota_fiscal, i.codigo_empresa
                  FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
                 WHERE i.tipo_documento = 1 AND i.modelo IN ('01', '04') AND i.cod_sit <> '02'
                 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) d
          JOIN KORVA_NFE.VOLUME_NOTA vn ON vn.id_nota_fiscal = d.id_nota_fiscal
          JOIN KORVA_FIS.EMPRESA em ON em.codigo_empresa = d.codigo_empresa
          LEFT JOIN KORVA_VEN.ENTIDADE tr ON tr.id_entidade = vn.id_entidade_transportador) v
 ORDER BY v.id_nota_fiscal, v.sequencia
)SQL";

// ISSQN of an exit item of model 01: literal zeros.
constexpr auto Q_RegistroC172 = R"SQL(
SELECT 'C172' AS REG, '0' AS VL_BC_ISSQN, '0' AS ALIQ_ISSQN, '0' AS VL_ISSQN,
       i.id_nota_fiscal AS ID_NOTA_FISCAL, i.numero_item AS NUMERO_ITEM
  FROM )SQL" DOCUMENTOS_C100 R"SQL( i
 WHERE i.tipo_documento = 1
   AND i.modelo = '01'
   AND i.geraregistroitem = 1
   AND i.cod_sit <> '02'
   AND i.quantidade > 0
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL AND i.numero_item = :NUMERO_ITEM /*PAI(F)*/
 ORDER BY i.id_nota_fiscal, i.numero_item
)SQL";

// The fiscal-book observations of the not cancelled document (not NFC-e), DIFAL first, then FUNDERSUL, then
// the others (the class a control column).
constexpr auto Q_RegistroC195 = R"SQL(
SELECT 'C195' AS REG, lpad(right(CAST(o.id_observacao_livro AS varchar), 6), 6, '0') AS COD_OBS,
       -- texto_aparado 1: the text trimmed before the cut, so that leading blanks take none of its 247 characters.
       substr(translate(CASE WHEN CAST(:texto_aparado AS integer) = 1 THEN trim(o.descricao) ELSE o.descricao END,
                        E'\r\n', '  '), 1, 247) AS TXT_COMPL, '#FIM#' AS FIM,
       CASE WHEN o.descricao LIKE '%Dif. Aliquota no vr de%' THEN 'MS70000001'
            WHEN trim(o.descricao) = 'Recolhimento da contribuição destinada ao FUNDERSUL' THEN 'MS70000002'
            ELSE 'OUTROS' END AS CLASSE,
       o.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_FIS.OBSERVACAO_LIVRO o
 WHERE o.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" DOCUMENTOS_C100_NOTA R"SQL( i
                             WHERE i.cod_sit <> '02' AND NOT (i.tipo_documento = 1 AND i.modelo = '65'))
 /*PAI(I)*/ AND o.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY o.id_nota_fiscal, 5, o.id_observacao_livro
)SQL";

// The document's adjustments: the rate differential of entries (for companies that generate C197), the
// FUNDERSUL of exits from March 2019, and the presumed credit of entries and exits (exits from March 2019)
// when 0000 asks for it, summed per adjustment code and rate. Layout 016 writes the presumed credit per
// distinct item row; 015 has no presumed credit and takes the rate differential's code from the entry
// category alone. The amounts are the period's items' (the books'), not read from the item tables again.
constexpr auto Q_RegistroC197 = R"SQL(
SELECT DISTINCT 'C197' AS REG, a.cod_aj AS COD_AJ, a.descr AS DESCR_COMPL_AJ, a.cod_item AS COD_ITEM,
       korva_fis.efd_valor(a.base) AS VL_BC_ICMS, korva_fis.efd_valor(a.aliquota) AS ALIQ_ICMS,
       a.vl_icms AS VL_ICMS, a.vl_outros AS VL_OUTROS, a.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT i.id_nota_fiscal, COALESCE(CASE WHEN CAST(:versao_leiaute AS integer) >= 16 THEN i.cod_ajuste_difal END,
                                         ce.codigo_ajuste_dif_aliquota) AS cod_aj, ' ' AS descr,
               i.cod_item, i.base_calculo_icms_diferencial AS base, i.diferencial_aliquota_icms AS aliquota,
               CASE WHEN x.campo = 'I' THEN korva_fis.efd_valor(i.valor_icms_diferencial) ELSE '0,00' END AS vl_icms,
               CASE WHEN x.campo = 'O' THEN korva_fis.efd_valor(i.valor_icms_diferencial) ELSE '0,00' END AS vl_outros
          FROM )SQL" DOCUMENTOS_C100 R"SQL( i
          JOIN KORVA_FIS.EMPRESA em ON em.codigo_empresa = i.codigo_empresa
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce ON ce.sequencial_categoria_entrada = i.categoria
         -- The field of the rate differential: the company's choice, or the one the layout fixes (c197_difal).
         CROSS JOIN LATERAL (SELECT COALESCE(NULLIF(CAST(:c197_difal AS varchar), ''), em.cons_dif_aliquota_c197)
                                        AS campo) x
         WHERE i.tipo_documento = 0
           AND em.gerar_registro_c197 = 1
           AND i.cod_sit <> '02'
           AND COALESCE(i.valor_icms_diferencial, 0) > 0
           AND COALESCE(CASE WHEN CAST(:versao_leiaute AS integer) >= 16 THEN i.cod_ajuste_difal END,
                        ce.codigo_ajuste_dif_aliquota) IS NOT NULL
           /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
        UNION ALL
        SELECT i.id_nota_fiscal, 'MS70000002', ' ', i.cod_item, CAST(NULL AS numeric), CAST(NULL AS numeric),
               korva_fis.efd_valor(i.valor_fundersul), '0,00'
          FROM )SQL" DOCUMENTOS_C100 R"SQL( i
         WHERE i.tipo_documento = 1
           AND i.cod_sit <> '02'
           AND i.data_emissao >= DATE '2019-03-01'
           AND COALESCE(i.valor_fundersul, 0) > 0
           /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
        UNION ALL
        SELECT c.id_nota_fiscal, c.cod_aj, 'CRÉDITO PRESUMIDO', ' ', sum(c.base), c.aliquota,
               korva_fis.efd_valor(sum(c.valor)), '0,00'
          FROM (SELECT i.id_nota_fiscal, i.cod_ajuste_credito_presumido AS cod_aj, i.base_credito_presumido AS base,
                       i.aliquota_credito_presumido AS aliquota, i.valor_credito_presumido AS valor
                  FROM )SQL" DOCUMENTOS_C100 R"SQL( i
                 WHERE CAST(:GERA_CREDITO_PRESUMIDO_C197 AS integer) = 1
                   AND CAST(:versao_leiaute AS integer) >= 16
                   AND i.cod_sit <> '02'
                   AND (i.tipo_documento = 0 OR i.data_emissao >= DATE '2019-03-01')
                   /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) c
         WHERE c.aliquota > 0 AND c.valor > 0 AND c.cod_aj IS NOT NULL
         GROUP BY c.id_nota_fiscal, c.cod_aj, c.aliquota,
                  CASE WHEN CAST(:versao_leiaute AS integer) < 17 THEN c.base END,
                  CASE WHEN CAST(:versao_leiaute AS integer) < 17 THEN c.valor END) a
 ORDER BY a.id_nota_fiscal, 2, 4, 5, 6, 7, 8
)SQL";

// The products (key 10) and materials without product (key 6) that C197 lines name, with their units (key 11),
// for block 0: %1 is C197's query, %2 C195's, both read for the whole period.
constexpr auto Q_PreC197 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (SELECT DISTINCT a.COD_ITEM AS cod_item
          FROM (%1) a
         WHERE trim(a.COD_ITEM) <> ''
           AND a.ID_NOTA_FISCAL IN (SELECT o.ID_NOTA_FISCAL FROM (%2) o)) i
 CROSS JOIN LATERAL korva_fis.efd_chaves_item(i.cod_item) k
)SQL";

// Block C's fiscal-printer sales with their equipment and Z reduction, and the reduction's key in the order
// the C405 lines follow (the children of C405 and C460 are merged by it).
#define VENDAS_ECF "pg_temp.efd_vendas_ecf_periodo"
// The four control columns that tie a row to its Z reduction, pasted into a SELECT list whose
// query calls KORVA_FIS.REDUCAO_Z z. The aliases are the names chaveReducao lists in
// adicionaBlocoC, so a renamed alias has to change there and in FILTRO_REDUCAO too. COO turns a
// null counter into 0 because null equals nothing, not even another null: a reduction without a
// counter gives 0 in C405 and 0 in its children, and they meet.
#define CHAVE_REDUCAO                                                                                        \
    "z.sequencial_pdv AS SEQUENCIAL_PDV, z.data AS DATA_REDUCAO, COALESCE(z.numero_coo, 0) AS COO, "         \
    "z.id_reducao_z AS ID_REDUCAO_Z"
// The same four expressions as CHAVE_REDUCAO, in the same order, without aliases, so that one text
// serves GROUP BY and ORDER BY. A merged child has to come in the order of its C405 rows, so both
// sides sort by this text, and the child adds its own columns after it. The id at the end
// separates two reductions of one equipment on the same day with the same counter, which would
// otherwise be grouped into one.
#define ORDEM_REDUCAO "z.sequencial_pdv, z.data, COALESCE(z.numero_coo, 0), z.id_reducao_z"
// The condition on one parent reduction, between the PAI marks so that it can be switched off when
// the query runs for the whole period. The parameters have the names of CHAVE_REDUCAO's aliases,
// and the counter gets the same COALESCE as there: with the bare column, a reduction without a
// counter would be compared as null = 0 and find no children. The text opens with AND, so the
// query needs a WHERE before it; C460, which has no other condition, writes WHERE 1 = 1.
#define FILTRO_REDUCAO                                                                                       \
    "/*PAI(I)*/ AND z.sequencial_pdv = :SEQUENCIAL_PDV AND z.data = :DATA_REDUCAO "                          \
    "AND COALESCE(z.numero_coo, 0) = :COO AND z.id_reducao_z = :ID_REDUCAO_Z /*PAI(F)*/"

// The equipment with sales in the period.
constexpr auto Q_RegistroC400 = R"SQL(
SELECT 'C400' AS REG, COALESCE(md.codigo, '2D') AS COD_MOD, COALESCE(substr(p.modelo, 1, 20), ' ') AS ECF_MOD,
       COALESCE(substr(p.numero_serie, 1, 21), ' ') AS ECF_FAB, COALESCE(substr(p.codigo_pdv, 1, 3), ' ') AS ECF_CX,
       p.sequencial_pdv AS SEQUENCIAL_PDV
  FROM KORVA_FIN.PDV p
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD md ON md.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE p.sequencial_pdv IN (SELECT v.sequencial_pdv FROM )SQL" VENDAS_ECF R"SQL( v)
 ORDER BY p.sequencial_pdv
)SQL";

// The equipment's Z reductions of the company group in the period.
constexpr auto Q_RegistroC405 = R"SQL(
SELECT 'C405' AS REG, to_char(z.data, 'DDMMYYYY') AS DT_DOC, COALESCE(substr(CAST(z.contador_reinicio AS varchar), 1, 3), ' ') AS CRO,
       COALESCE(substr(CAST(z.contador_reducao_z AS varchar), 1, 6), ' ') AS CRZ,
       COALESCE(substr(CAST(z.numero_coo AS varchar), 1, 6), ' ') AS NUM_COO_FIN,
       korva_fis.efd_valor(COALESCE(z.valor_grande_total, 0)) AS GT_FIN,
       korva_fis.efd_valor(COALESCE(z.valor_venda_bruta, 0)) AS VL_BRT,
       )SQL" CHAVE_REDUCAO R"SQL(
  FROM KORVA_FIS.REDUCAO_Z z
 WHERE z.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND z.data BETWEEN :data_inicial AND :data_final
   AND z.sequencial_pdv IN (SELECT v.sequencial_pdv FROM )SQL" VENDAS_ECF R"SQL( v)
 /*PAI(I)*/ AND z.sequencial_pdv = :SEQUENCIAL_PDV /*PAI(F)*/
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(
)SQL";

// PIS and COFINS of the reduction's sales: always one line.
constexpr auto Q_RegistroC410 = R"SQL(
SELECT 'C410' AS REG, COALESCE(korva_fis.efd_valor(sum(v.valor_pis)), ' ') AS VL_PIS,
       COALESCE(korva_fis.efd_valor(sum(v.valor_cofins)), ' ') AS VL_COFINS, )SQL" CHAVE_REDUCAO R"SQL(
  FROM KORVA_FIS.REDUCAO_Z z
  LEFT JOIN )SQL" VENDAS_ECF R"SQL( v ON v.id_reducao_z = z.id_reducao_z AND v.cod_sit <> '02'
 WHERE z.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND z.data BETWEEN :data_inicial AND :data_final
 )SQL" FILTRO_REDUCAO R"SQL(
 GROUP BY )SQL" ORDEM_REDUCAO R"SQL(
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(
)SQL";

// The reduction's partial totalizers; number and description only for a totalizer with tax burden.
constexpr auto Q_RegistroC420 = R"SQL(
SELECT 'C420' AS REG, substr(t.codigo_totalizador, 1, 7) AS COD_TOT_PAR,
       korva_fis.efd_valor(sum(zt.valor_acumulado)) AS VLR_ACUM_TOT,
       CASE WHEN t.possui_carga_tributaria = 0 THEN ' ' ELSE substr(t.codigo_totalizador, 2, 1) END AS NR_TOT,
       CASE WHEN t.possui_carga_tributaria = 0 THEN ' '
            ELSE concat(substr(t.codigo_totalizador, 2, 1), ' - ', t.descricao) END AS DESCR_NR_TOT,
       )SQL" CHAVE_REDUCAO R"SQL(
  FROM KORVA_FIS.REDUCAO_Z z
  JOIN KORVA_FIS.REDUCAO_Z_TOTALIZADOR zt ON zt.id_reducao_z = z.id_reducao_z
  JOIN KORVA_FIS.TIPO_TOTALIZADOR_ECF t ON t.id_tipo_totalizador_ecf = zt.id_tipo_totalizador_ecf
 WHERE z.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND z.data BETWEEN :data_inicial AND :data_final
 )SQL" FILTRO_REDUCAO R"SQL(
 GROUP BY )SQL" ORDEM_REDUCAO R"SQL(, t.codigo_totalizador, t.possui_carga_tributaria, t.descricao
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(, t.codigo_totalizador
)SQL";

// The reduction's sale documents; a cancelled one keeps its identification only. PIS and COFINS truncated
// per item, then summed.
constexpr auto Q_RegistroC460 = R"SQL(
SELECT 'C460' AS REG, '2D' AS COD_MOD, v.cod_sit AS COD_SIT, substr(CAST(v.documento AS varchar), 1, 6) AS NUM_DOC,
       korva_fis.efd_branco(v.cod_sit = '02', to_char(v.data_emissao, 'DDMMYYYY')) AS DT_DOC,
       korva_fis.efd_branco(v.cod_sit = '02', korva_fis.efd_valor(v.valor_total)) AS VL_DOC,
       korva_fis.efd_branco(v.cod_sit = '02', korva_fis.efd_valor(sum(trunc(COALESCE(v.valor_pis, 0), 2)))) AS VL_PIS,
       korva_fis.efd_branco(v.cod_sit = '02', korva_fis.efd_valor(sum(trunc(COALESCE(v.valor_cofins, 0), 2)))) AS VL_COFINS,
       ' ' AS CPF_CNPJ, ' ' AS NOM_ADQ, )SQL" CHAVE_REDUCAO R"SQL(, v.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" VENDAS_ECF R"SQL( v
  JOIN KORVA_FIS.REDUCAO_Z z ON z.id_reducao_z = v.id_reducao_z
 WHERE 1 = 1
 )SQL" FILTRO_REDUCAO R"SQL(
 GROUP BY )SQL" ORDEM_REDUCAO R"SQL(, v.id_nota_fiscal, v.cod_sit, v.documento, v.data_emissao, v.valor_total
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(, v.id_nota_fiscal
)SQL";

// The sale document's items, not cancelled, with a quantity.
constexpr auto Q_RegistroC470 = R"SQL(
SELECT 'C470' AS REG, v.cod_item AS COD_ITEM, korva_fis.efd_valor(v.quantidade, 3) AS QTD, '000' AS QTD_CANC,
       COALESCE(v.unidade, ' ') AS UNID, korva_fis.efd_valor(COALESCE(v.valor_contabil, 0), 2, true) AS VL_ITEM,
       lpad(COALESCE(v.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(v.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE(v.aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(COALESCE(v.valor_pis, 0)) AS VL_PIS, korva_fis.efd_valor(COALESCE(v.valor_cofins, 0)) AS VL_COFINS,
       )SQL" CHAVE_REDUCAO R"SQL(, v.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" VENDAS_ECF R"SQL( v
  JOIN KORVA_FIS.REDUCAO_Z z ON z.id_reducao_z = v.id_reducao_z
 WHERE v.cod_sit <> '02'
   AND v.quantidade > 0
 )SQL" FILTRO_REDUCAO R"SQL(
 /*PAI(I)*/ AND v.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(, v.id_nota_fiscal, v.numero_item, v.id_item_nota
)SQL";

// The reduction's sales per CST, CFOP and rate.
constexpr auto Q_RegistroC490 = R"SQL(
SELECT 'C490' AS REG, lpad(COALESCE(v.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(v.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE(v.aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(sum(round(COALESCE(v.valor_contabil, 0), 2))) AS VL_OPR,
       korva_fis.efd_valor(COALESCE(sum(v.base_calculo_icms), 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(sum(v.valor_icms), 0)) AS VL_ICMS, ' ' AS COD_OBS, )SQL" CHAVE_REDUCAO
                                R"SQL(
  FROM )SQL" VENDAS_ECF R"SQL( v
  JOIN KORVA_FIS.REDUCAO_Z z ON z.id_reducao_z = v.id_reducao_z
 WHERE v.cod_sit <> '02'
 )SQL" FILTRO_REDUCAO R"SQL(
 GROUP BY )SQL" ORDEM_REDUCAO R"SQL(, v.cst_icms, v.cfop, v.aliquota_icms
 ORDER BY )SQL" ORDEM_REDUCAO R"SQL(, 2, 3, 4
)SQL";

#undef VENDAS_ECF
#undef CHAVE_REDUCAO
#undef ORDEM_REDUCAO
#undef FILTRO_REDUCAO
// Electricity, water and gas bills: entries, and exits (models 06, 28 and 29 only for profile A; layout 015:
// every exit of a company not of profile B), with a total.
#define CONTAS_C500                                                                                          \
    "(SELECT i.* FROM pg_temp.efd_itens_c_periodo i WHERE i.registro_efd = 'C500' AND i.valor_total > 0 "    \
    "AND (i.tipo_documento = 0 "                                                                             \
    "OR (CAST(:versao_leiaute AS integer) >= 16 AND (i.modelo NOT IN ('06', '28', '29') OR i.codigo_empresa IN " \
    "(SELECT em.codigo_empresa FROM KORVA_FIS.EMPRESA em WHERE em.perfil_efd = 'A'))) "                      \
    "OR (CAST(:versao_leiaute AS integer) < 16 AND i.codigo_empresa IN "                                     \
    "(SELECT em.codigo_empresa FROM KORVA_FIS.EMPRESA em WHERE COALESCE(em.perfil_efd, 'B') <> 'B'))))"

// One line per bill; a cancelled bill keeps its identification only (blank from DT_E_S to VL_COFINS).
constexpr auto Q_RegistroC500 = R"SQL(
SELECT 'C500' AS REG, CAST(d.tipo_documento AS varchar) AS IND_OPER, CAST(d.emitente AS varchar) AS IND_EMIT,
       korva_fis.efd_branco(d.sem_dados, COALESCE(d.cod_part, ' ')) AS COD_PART, d.modelo AS COD_MOD,
       d.cod_sit AS COD_SIT, COALESCE(NULLIF(substr(d.serie, 1, 3), ''), ' ') AS SER, ' ' AS SUB, ' ' AS COD_CONS,
       substr(CAST(d.documento AS varchar), 1, 9) AS NUM_DOC, to_char(d.data_emissao, 'DDMMYYYY') AS DT_DOC,
       korva_fis.efd_branco(d.sem_dados, to_char(d.data_e_s, 'DDMMYYYY')) AS DT_E_S,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.valor_total)) AS VL_DOC,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.desconto)) AS VL_DESC,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.valor_total)) AS VL_FORN,
       korva_fis.efd_branco(d.sem_dados, '0') AS VL_SERV_NT,
       korva_fis.efd_branco(d.sem_dados, '0') AS VL_TERC,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.despesas)) AS VL_DA,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.base_icms)) AS VL_BC_ICMS,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.icms)) AS VL_ICMS,
       korva_fis.efd_branco(d.sem_dados, '0') AS VL_BC_ICMS_ST,
       korva_fis.efd_branco(d.sem_dados, '0') AS VL_ICMS_ST,
       korva_fis.efd_branco(d.sem_dados, CASE WHEN trim(nf.inf_complementares) <> ''
                                              THEN lpad(right(CAST(d.id_nota_fiscal AS varchar), 6), 6, '0')
                                              ELSE ' ' END) AS COD_INF,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.pis)) AS VL_PIS,
       korva_fis.efd_branco(d.sem_dados, korva_fis.efd_valor(d.cofins)) AS VL_COFINS,
       COALESCE(CAST(nf.codigo_tipo_ligacao AS varchar), ' ') AS TP_LIGACAO,
       COALESCE(lpad(CAST(nf.codigo_grupo_tensao AS varchar), 2, '0'), ' ') AS COD_GRUPO_TENSAO,
       CASE WHEN d.modelo = '66' THEN COALESCE(d.chave_acesso, ' ') ELSE ' ' END AS CHV_DOCE,
       CASE WHEN d.modelo = '66' THEN '1' ELSE ' ' END AS FIN_DOCE,
       ' ' AS CHV_DOCE_REF,
       CASE WHEN d.tipo_documento = 1 THEN '1' ELSE ' ' END AS IND_DEST,
       CASE WHEN d.tipo_documento = 1 THEN COALESCE(CAST(nf.codigo_municipio_dest AS varchar), ' ') ELSE ' ' END
           AS COD_MUN_DEST,
       ' ' AS COD_CTA, ' ' AS COD_MOD_DOC_REF, ' ' AS HASH_DOC_REF, ' ' AS SER_DOC_REF, ' ' AS NUM_DOC_REF,
       ' ' AS MES_DOC_REF, ' ' AS ENER_INJET, ' ' AS OUTRAS_DED,
       d.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT i.id_nota_fiscal, i.tipo_documento, i.emitente, i.cod_part, i.modelo, i.cod_sit, i.serie, i.documento,
               i.data_emissao, i.data_e_s, i.valor_total, i.chave_acesso, i.cod_sit IN ('02', '03') AS sem_dados,
               COALESCE(sum(i.valor_desconto), 0) AS desconto, COALESCE(sum(i.despesas_acessorias), 0) AS despesas,
               COALESCE(sum(i.base_calculo_icms), 0) AS base_icms, COALESCE(sum(i.valor_icms), 0) AS icms,
               COALESCE(sum(i.valor_pis), 0) AS pis, COALESCE(sum(i.valor_cofins), 0) AS cofins
          FROM )SQL" CONTAS_C500 R"SQL( i
         GROUP BY i.id_nota_fiscal, i.tipo_documento, i.emitente, i.cod_part, i.modelo, i.cod_sit, i.serie,
                  i.documento, i.data_emissao, i.data_e_s, i.valor_total, i.chave_acesso) d
  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = d.id_nota_fiscal
 ORDER BY d.id_nota_fiscal
)SQL";

// The bill's items that produce item records.
constexpr auto Q_RegistroC510 = R"SQL(
SELECT 'C510' AS REG,
       CAST(row_number() OVER (PARTITION BY i.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota) AS varchar) AS NUM_ITEM,
       i.cod_item AS COD_ITEM, COALESCE(lpad(CAST(m.id_classificacao_item_nfe AS varchar), 4, '0'), ' ') AS COD_CLASS,
       korva_fis.efd_valor(COALESCE(i.quantidade, 0), 3) AS QTD, COALESCE(i.unidade, ' ') AS UNID,
       korva_fis.efd_valor(COALESCE(i.total_item, 0), 2, true) AS VL_ITEM,
       korva_fis.efd_valor(COALESCE(i.valor_desconto, 0)) AS VL_DESC,
       lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(i.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE(i.base_calculo_icms, 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(i.aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(COALESCE(i.valor_icms, 0)) AS VL_ICMS,
       korva_fis.efd_valor(COALESCE(i.base_calculo_icms_st, 0)) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(COALESCE(i.aliquota_icms_st, 0)) AS ALIQ_ST,
       korva_fis.efd_valor(COALESCE(i.valor_icms_st, 0)) AS VL_ICMS_ST,
       '0' AS IND_REC, COALESCE(CAST(i.id_entidade AS varchar), ' ') AS COD_PART,
       korva_fis.efd_valor(COALESCE(i.valor_pis, 0)) AS VL_PIS,
       korva_fis.efd_valor(COALESCE(i.valor_cofins, 0)) AS VL_COFINS,
       ' ' AS COD_CTA, i.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" CONTAS_C500 R"SQL( i
  LEFT JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = i.codigo_material
 WHERE i.geraregistroitem = 1
   AND i.cod_sit NOT IN ('02', '03')
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY i.id_nota_fiscal, i.numero_item, i.id_item_nota
)SQL";

// The bill's totals per CST, CFOP and truncated rate.
constexpr auto Q_RegistroC590 = R"SQL(
SELECT 'C590' AS REG, lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(i.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(trunc(COALESCE(i.aliquota_icms, 0), 2)) AS ALIQ_ICMS,
       korva_fis.efd_valor(sum(round(COALESCE(i.total_item, 0), 2))) AS VL_OPR,
       korva_fis.efd_valor(COALESCE(sum(i.base_calculo_icms), 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(sum(i.valor_icms), 0)) AS VL_ICMS,
       korva_fis.efd_valor(COALESCE(sum(i.base_calculo_icms_st), 0)) AS VL_BC_ICMS_ST,
       korva_fis.efd_valor(COALESCE(sum(i.valor_icms_st), 0)) AS VL_ICMS_ST,
       korva_fis.efd_valor(COALESCE(sum(i.valor_reducao_base_calculo), 0)) AS VL_RED_BC,
       ' ' AS COD_OBS, i.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" CONTAS_C500 R"SQL( i
 WHERE i.cod_sit NOT IN ('02', '03')
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 GROUP BY i.id_nota_fiscal, i.cst_icms, i.cfop, trunc(COALESCE(i.aliquota_icms, 0), 2)
 ORDER BY i.id_nota_fiscal, 2, 3, 4
)SQL";

#undef CONTAS_C500

// SAT coupons (model 59) of the group companies of profile A (C800) or B and C (C860).
#define CUPONS_SAT(PERFIS)                                                                                   \
    "(SELECT i.* FROM pg_temp.efd_itens_c_periodo i WHERE i.registro_efd = 'C800' AND i.tipo_documento = 1 " \
    "AND i.codigo_empresa IN (SELECT em.codigo_empresa FROM KORVA_FIS.EMPRESA em "                           \
    "WHERE COALESCE(em.perfil_efd, 'B') IN (" PERFIS ")))"
// The argument is a C++ string holding an SQL literal, pasted between the macro's other strings,
// so the condition becomes IN ('A'). A company with no profile counts as 'B' in CUPONS_SAT, so its
// coupons go to C860 and not here. C800, C850 and C855 all read this one selection, which keeps
// the children to the coupons that have a parent line.
#define CUPONS_C800 CUPONS_SAT("'A'")

// One line per coupon; a cancelled coupon keeps its number, equipment and key only. CNPJ_CPF: the buyer's in
// the older layouts (none for a cancelled coupon), always empty in 017.
constexpr auto Q_RegistroC800 = R"SQL(
SELECT 'C800' AS REG, d.modelo AS COD_MOD, d.cod_sit AS COD_SIT, substr(CAST(d.documento AS varchar), 1, 6) AS NUM_CFE,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados, to_char(d.data_emissao, 'DDMMYYYY')) AS DT_DOC,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08', korva_fis.efd_valor(d.valor_total)) AS VL_CFE,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08' OR d.modelo = '65', korva_fis.efd_valor(d.pis)) AS VL_PIS,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08' OR d.modelo = '65', korva_fis.efd_valor(d.cofins)) AS VL_COFINS,
       CASE WHEN CAST(:versao_leiaute AS integer) < 17 AND NOT d.cancelado
            THEN COALESCE(nf.cnpj_cpf_dest, ' ') ELSE ' ' END AS CNPJ_CPF,
       COALESCE(substr(nf.sat_numero_serie_equipamento, 1, 9), ' ') AS NR_SAT,
       CASE WHEN CAST(:data_inicial AS date) >= DATE '2012-04-01' OR d.emitente = 0 THEN COALESCE(d.chave_acesso, ' ')
            ELSE ' ' END AS CHV_CFE,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08', korva_fis.efd_valor(d.desconto)) AS VL_DESC,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08', korva_fis.efd_valor(d.soma_itens)) AS VL_MERC,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08', korva_fis.efd_valor(d.despesas)) AS VL_OUT_DA,
       korva_fis.efd_branco(d.cancelado OR d.sem_dados OR d.cod_sit = '08', korva_fis.efd_valor(d.icms)) AS VL_ICMS,
       korva_fis.efd_branco(d.cancelado, '0') AS VL_PIS_ST,
       korva_fis.efd_branco(d.cancelado, '0') AS VL_COFINS_ST,
       d.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT i.id_nota_fiscal, i.modelo, i.cod_sit, i.documento, i.data_emissao, i.valor_total, i.chave_acesso,
               i.emitente, i.situacao_nfe = 'C' AS cancelado, i.cod_sit IN ('02', '03', '04', '05') AS sem_dados,
               COALESCE(sum(i.valor_pis), 0) AS pis, COALESCE(sum(i.valor_cofins), 0) AS cofins,
               COALESCE(sum(i.valor_desconto), 0) AS desconto, COALESCE(sum(i.total_item), 0) AS soma_itens,
               COALESCE(sum(i.despesas_acessorias), 0) AS despesas, COALESCE(sum(i.valor_icms), 0) AS icms
          FROM )SQL" CUPONS_C800 R"SQL( i
         GROUP BY i.id_nota_fiscal, i.modelo, i.cod_sit, i.documento, i.data_emissao, i.valor_total, i.chave_acesso,
                  i.emitente, i.situacao_nfe) d
  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = d.id_nota_fiscal
 ORDER BY d.id_nota_fiscal
)SQL";

// The coupon's totals per CST, CFOP and rate, not for a cancelled coupon.
constexpr auto Q_RegistroC850 = R"SQL(
SELECT 'C850' AS REG, lpad(COALESCE(i.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(i.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE(i.aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(sum(round(COALESCE(i.valor_contabil, 0), 2))) AS VL_OPR,
       korva_fis.efd_valor(COALESCE(sum(i.base_calculo_icms), 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(sum(i.valor_icms), 0)) AS VL_ICMS, ' ' AS COD_OBS,
       i.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" CUPONS_C800 R"SQL( i
 WHERE i.cod_sit NOT IN ('02', '03')
 /*PAI(I)*/ AND i.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 GROUP BY i.id_nota_fiscal, i.cst_icms, i.cfop, i.aliquota_icms
 ORDER BY i.id_nota_fiscal, 2, 3, 4
)SQL";

// The coupon's fiscal-book observations.
constexpr auto Q_RegistroC855 = R"SQL(
SELECT 'C855' AS REG, lpad(right(CAST(o.id_observacao_livro AS varchar), 6), 6, '0') AS COD_OBS,
       substr(translate(o.descricao, E'\r\n', '  '), 1, 247) AS TXT_COMPL, '#FIM#' AS FIM,
       o.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_FIS.OBSERVACAO_LIVRO o
 WHERE o.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM )SQL" CUPONS_C800
                                R"SQL( i WHERE i.cod_sit NOT IN ('02', '03', '04', '05'))
 /*PAI(I)*/ AND o.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY o.id_nota_fiscal, o.id_observacao_livro
)SQL";

// The SAT coupons of profiles B and C with their equipment, and the key of a C860 line (day, company, model,
// equipment) that its children are merged by.
#define CUPONS_C860                                                                                          \
    "(SELECT i.*, COALESCE(nf.sat_numero_serie_equipamento, ' ') AS nr_sat FROM " CUPONS_SAT(                \
        "'B', 'C'") " i JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = i.id_nota_fiscal)"
// The key columns of a C860 line, for a query that calls its coupons s. NR_SAT_EQUIP is the
// equipment's whole number, while the written NR_SAT is cut to nine characters: two devices that
// share their first nine characters stay two lines, each with its own C890 rows. CUPONS_C860 has
// already turned a missing number into ' ', so the column can be compared with an equality. The
// aliases are the names in chaveC860.
#define CHAVE_C860                                                                                           \
    "s.data_emissao AS DATA_EMISSAO, s.codigo_empresa AS CODIGO_EMPRESA, s.modelo AS MODELO, s.nr_sat AS "   \
    "NR_SAT_EQUIP"
// The condition on one C860 line for its children C890 and C895, with the aliases of CHAVE_C860 as
// parameters. It tests s, which in C890 is the coupons themselves and in C895 the distinct keys of
// the day's lines, so that C895 can still gather coupons of the other devices through c. It starts
// with AND and needs a WHERE before it.
#define FILTRO_C860                                                                                          \
    "/*PAI(I)*/ AND s.data_emissao = :DATA_EMISSAO AND s.codigo_empresa = :CODIGO_EMPRESA "                  \
    "AND s.modelo = :MODELO AND s.nr_sat = :NR_SAT_EQUIP /*PAI(F)*/"

// One line per day, company, model and equipment: the first and last coupon numbers.
constexpr auto Q_RegistroC860 = R"SQL(
SELECT 'C860' AS REG, s.modelo AS COD_MOD, substr(s.nr_sat, 1, 9) AS NR_SAT,
       korva_fis.efd_branco(bool_and(s.cod_sit IN ('02', '03', '04', '05')), to_char(s.data_emissao, 'DDMMYYYY')) AS DT_DOC,
       min(substr(CAST(s.documento AS varchar), 1, 9)) AS DOC_INI, max(substr(CAST(s.documento AS varchar), 1, 9)) AS DOC_FIM,
       )SQL" CHAVE_C860 R"SQL(
  FROM )SQL" CUPONS_C860 R"SQL( s
 GROUP BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat
 ORDER BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat
)SQL";

// That day's coupons of the equipment per CST, CFOP and rate.
constexpr auto Q_RegistroC890 = R"SQL(
SELECT 'C890' AS REG, lpad(COALESCE(s.cst_icms, '0'), 3, '0') AS CST_ICMS, substr(s.cfop, 1, 4) AS CFOP,
       korva_fis.efd_valor(COALESCE(s.aliquota_icms, 0)) AS ALIQ_ICMS,
       korva_fis.efd_valor(sum(round(COALESCE(s.valor_contabil, 0), 2))) AS VL_OPR,
       korva_fis.efd_valor(COALESCE(sum(s.base_calculo_icms), 0)) AS VL_BC_ICMS,
       korva_fis.efd_valor(COALESCE(sum(s.valor_icms), 0)) AS VL_ICMS, ' ' AS COD_OBS, )SQL" CHAVE_C860 R"SQL(
  FROM )SQL" CUPONS_C860 R"SQL( s
 WHERE s.cod_sit NOT IN ('02', '03')
 )SQL" FILTRO_C860 R"SQL(
 GROUP BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat, s.cst_icms, s.cfop, s.aliquota_icms
 ORDER BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat, 2, 3, 4
)SQL";

// The observations of that day's coupons of the model (any equipment), one line per text under each of the
// day's C860 lines of that model.
constexpr auto Q_RegistroC895 = R"SQL(
SELECT DISTINCT 'C895' AS REG, lpad(right(CAST(min(o.id_observacao_livro) AS varchar), 6), 6, '0') AS COD_OBS,
       substr(translate(o.descricao, E'\r\n', '  '), 1, 247) AS TXT_COMPL, '#FIM#' AS FIM, )SQL" CHAVE_C860
                                R"SQL(
  FROM (SELECT DISTINCT e.data_emissao, e.codigo_empresa, e.modelo, e.nr_sat FROM )SQL" CUPONS_C860
                                R"SQL( e) s
  JOIN )SQL" CUPONS_C860 R"SQL( c
    ON c.data_emissao = s.data_emissao AND c.codigo_empresa = s.codigo_empresa AND c.modelo = s.modelo
  JOIN KORVA_FIS.OBSERVACAO_LIVRO o ON o.id_nota_fiscal = c.id_nota_fiscal
 WHERE c.cod_sit NOT IN ('02', '03', '04', '05')
 )SQL" FILTRO_C860 R"SQL(
 GROUP BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat, o.descricao
 ORDER BY s.data_emissao, s.codigo_empresa, s.modelo, s.nr_sat, 2, 3
)SQL";

#undef CUPONS_C860
#undef CHAVE_C860
#undef FILTRO_C860
#undef DOCUMENTOS_C100
#undef DOCUMENTOS_C100_NOTA
#undef CUPONS_C800
#undef CUPONS_SAT

// A record read once for the period and merged with its parent by the parent's columns of the same names.
Registro filho(const QString& codigo, int campos, const QString& pai, const char* sql,
               const QStringList& chave, int maximoPorPai = 0) {
    // campos is the number of leading columns of the query that go to the file; the columns after
    // them are control columns. C101 gives 4, so REG and three amounts are written and
    // ID_NOTA_FISCAL serves the link. A field added to a query's written part therefore needs its
    // count raised here as well. maximoPorPai is 1 for records of at most one line per parent,
    // such as C140, and stays 0 for those that repeat, such as C170 and C190.
    Registro r{.codigo = codigo,
               .campos = campos,
               .pai = pai,
               .sql = QString::fromUtf8(sql),
               .busca = Busca::Mesclada,
               .maximoPorPai = maximoPorPai};
    // A link is a pair of names, the parent's column and the child's, which can differ elsewhere
    // (1710 of block 1 links NUM_DOC_FIN to NUM_DOC_FIM). Here both are the same name, so the two
    // queries have to give their key columns equal aliases. List the columns in the order in which
    // both queries sort: C141 is linked by ID_NOTA_FISCAL, then CHAVE, and its ORDER BY begins
    // with the same two.
    for (const QString& coluna : chave)
        r.vinculo << Vinculo{coluna, coluna};
    return r;
}

// The control column that links the records of C100, C500 and C800 to their document, and the
// parameter name inside their PAI conditions. It is also the column primeiraDoDocumento compares,
// so a record used as that gate's parent has to return it.
const QString ID_NOTA_FISCAL = QStringLiteral("ID_NOTA_FISCAL");

// 0000's state against the document's (a document without state counts as another state).
bool outraUf(ExecucaoEFD& e) {
    // UF is a control column of C100, after the 29 written fields. The value is that of the row
    // C100's query stands on, so the test belongs to the moment when that document's children are
    // decided, which is how C101 uses it.
    const QString ufDocumento = e.query(QStringLiteral("C100")).fieldByName(QStringLiteral("UF")).asString();
    // With 'MS' in 0000, a document of 'MS' gives false and has no C101, one of 'SP' gives true,
    // and one with null or blanks gives true through the first test. The blanks are trimmed for
    // the emptiness test alone; the comparison takes both texts as they stand. C101's query does
    // not look at the state itself, so this is the only place where it is decided.
    return ufDocumento.trimmed().isEmpty() ||
           ufDocumento != e.query(QStringLiteral("0000")).fieldByName(QStringLiteral("UF")).asString();
}

// A gate that lets the record through once per document: under the first line of `pai` that stands on a
// document (the C197 lines after a document's first C195, C113 to C116 under its first C110).
std::function<bool(ExecucaoEFD&)> primeiraDoDocumento(const QString& pai, const QString& registro) {
    // The name under which the run remembers the last document, one per gated record:
    // 'ultima_nota_C113', 'ultima_nota_C114' and so on. C113 to C116 share the parent C110, and
    // with one common name the first of them to pass would close the gate for the other three on
    // the same document.
    const QString ultima = QStringLiteral("ultima_nota_") + registro;
    // Both strings are captured by value, because the function object is stored in the record and
    // called long after this function has returned. The closure itself does not change between
    // calls: what it remembers is kept in the run, so the layout's definition holds no state of a
    // run.
    return [pai, ultima](ExecucaoEFD& e) {
        // The document of the parent's current row. Both parents used here, C110 and C195, return
        // ID_NOTA_FISCAL after their written fields.
        const QVariant nota = e.query(pai).fieldByName(ID_NOTA_FISCAL).value();
        // Remembering one document is enough because the parents' queries sort by id_nota_fiscal,
        // so the lines of a document come together. With C195 lines on documents 10, 10 and 11,
        // the first call stores 10 and lets C197 through, the second finds 10 again and refuses,
        // and the third stores 11 and lets it through. If the parent's rows came as 10, 11, 10,
        // the last one would pass again.
        if (e.valor(ultima) == nota)
            return false;
        // Storing the document makes the question a one-time one: asked twice on the same parent
        // line, the gate would answer true and then false. The document is marked whether or not
        // the gated record then turns out to have lines, so a document's later C110 or C195 lines
        // are refused in both cases.
        e.defineValor(ultima, nota);
        return true;
    };
}

// Fills the session's tables for block C. It is called from the action PRE_C160 and not when the
// block is written, because the statements that gather keys for block 0 already read these tables.
// Everything that reads pg_temp.efd_itens_c_periodo, pg_temp.efd_documentos_c100_periodo or
// pg_temp.efd_vendas_ecf_periodo depends on this having run earlier in the same session; the
// action LIMPA_C removes them after the last record of the block.
void lePeriodoC(ExecucaoEFD& e) {
    // The order is part of the work: the tables are dropped before they are created, created
    // before they are filled, filled before the index and the statistics, and the documents are
    // gathered from the analysed items. Dropping first also lets a second run in the same session
    // start from nothing. The first element is spelt std::pair so that the list has a type; the
    // bare braces after it convert to that type.
    for (const auto& [nome, sql] : {std::pair{"Q_LimpaPeriodoC", Q_LimpaPeriodoC},
                                    {"Q_CriaItensC", Q_CriaItensC},
                                    {"Q_CriaVendasEcf", Q_CriaVendasEcf},
                                    {"Q_ItensC", Q_ItensC},
                                    {"Q_VendasEcf", Q_VendasEcf},
                                    {"Q_IndicePeriodoC", Q_IndicePeriodoC},
                                    {"Q_AnalisaPeriodoC", Q_AnalisaPeriodoC},
                                    {"Q_DocumentosC", Q_DocumentosC}}) {
        // The run hands out the statement under the name in the list, which is the constant's own
        // name. The first entry has the same name and the same text as the statement LIMPA_C asks
        // for at the end of the block, and the two should stay alike.
        db::Query& q = e.auxiliar(QLatin1String(nome), QString::fromUtf8(sql));
        // The two INSERTs take the company, the period and the consolidation from the run, and the
        // items' one the layout version as well. The other statements name no parameter; they go
        // through the same call so that the loop needs no special cases.
        e.ligaValores(q);
        // Each statement is finished before the next is prepared, which the list relies on: the
        // INSERTs, the index, the analysis and the documents name tables that do not exist until
        // the earlier entries have run.
        q.execSql();
    }
}

} // namespace

// Describes block C to a layout; no SQL runs here, since the queries are stored as text and the
// conditions and actions as functions for the run to call. adiciona makes a record known, with its
// parent where it has one, and insere puts a top-level record or an action in the block's
// sequence. Children are not inserted: they are reached through their parent. The layout's C100
// family is completed before its common gate is set, so a new child of C100 belongs above that
// loop.
void adicionaBlocoC(Leiaute& l) {
    // The opening record is of the kind that states whether the block has data, unlike block B's,
    // which is given a fixed indicator. The answer comes from temMovimento, set just below. The
    // reference b is used to the end of the function to add the top-level records in the order of
    // the file.
    Bloco& b = l.novoBloco(QStringLiteral("C"), sqlAberturaComMovimento(QStringLiteral("C")));
    // Evaluated during the run, against the session's tables and not the books, so lePeriodoC has
    // to come first. A period whose only rows are bills of family C500 with a total of 0 gives 0;
    // one SAT coupon or one fiscal-printer sale is enough for 1.
    b.temMovimento = [](ExecucaoEFD& e) {
        db::Query& q = e.auxiliar(QStringLiteral("Q_MovimentoC"), QString::fromUtf8(Q_MovimentoC));
        // The query is obtained by name and can be the one an earlier call used, so it is closed
        // before it is bound and opened again.
        q.close();
        e.ligaValores(q);
        q.open();
        // No check for an empty result is needed: the statement is a SELECT of one CASE without a
        // FROM, so it returns exactly one row, and its ELSE 0 rules out a null.
        const int tem = q.fieldByName(QStringLiteral("tem_movimento")).asInteger();
        // The number is copied out before the close, because the field belongs to the open result.
        // Closing also leaves no cursor on the temporary tables, which are dropped later in the
        // same session.
        q.close();
        return tem;
    };

    const QString C100 = QStringLiteral("C100");
    // The first 29 columns of the query are the record. From the 30th on they are control columns,
    // among them ID_NOTA_FISCAL, to which the children are linked, and UF, which outraUf reads. A
    // new field has to go before VALOR_TOTAL and raise the count; placed after it, the field would
    // stay out of the file. The rows come in the order of id_nota_fiscal, and the children's
    // queries sort by the same column first.
    l.adiciona(Registro{.codigo = C100, .campos = 29, .sql = QString::fromUtf8(Q_RegistroC100)});
    // At most one line per document. The query groups by document and keeps those with at least
    // one item marked c101, so it already yields a single row each. For an exit the destination
    // amount is summed from valor_icms_uf_dest; for an entry it is summed from
    // valor_icms_uf_remet, and the sender's amount the other way round.
    Registro c101 = filho(QStringLiteral("C101"), 4, C100, Q_RegistroC101, {ID_NOTA_FISCAL}, 1);
    // A second test beside the query's own: the items marked c101 decide whether there is a row,
    // and the document's state whether it is written. This condition is not lost when the common
    // gate for cancelled documents is set further down, because that gate keeps it and calls it.
    c101.condicao = outraUf;
    // The record is moved into the layout, so its condition has to be in place before this call
    // and the local object is not to be used afterwards. A change after this point goes through
    // registroMutavel, as the loop for C113 to C116 does.
    l.adiciona(std::move(c101));
    // COD_INF is made from the last six digits of the document's id: 1234567 gives '234567' and 42
    // gives '000042'. C113 to C116 hang on this record, so a document whose observation is null or
    // blank, which has no C110, has no lines of those four either.
    l.adiciona(filho(QStringLiteral("C110"), 3, C100, Q_RegistroC110, {ID_NOTA_FISCAL}));
    // The number of fields is given as 0 here because this query marks the end of its fields with
    // the column '#FIM#'; camposFim, set next, carries the count instead. The four sources of the
    // query are joined by UNION ALL, and the DISTINCT around them keeps one row where a source
    // reaches the same referenced document twice.
    Registro c113 =
        filho(QStringLiteral("C113"), 0, QStringLiteral("C110"), Q_RegistroC113, {ID_NOTA_FISCAL});
    // Ten columns stand before '#FIM#', from REG to CHV_DOCE. FONTE, ID_PARTICIPANTE and
    // ID_NOTA_FISCAL follow it and are not written. The pre-scan reads ID_PARTICIPANTE, so it has
    // to remain the number behind the text in COD_PART: if the two came apart, block 0 would
    // declare another participant than the one written.
    c113.camposFim = 10;
    l.adiciona(std::move(c113));
    // The coupon's date falls back to the note's own issue date when the exit has no coupon date,
    // and the model to '2D' when the equipment has none. Equipment of model 65 is left out by the
    // query, since an NFC-e is referred to through C113.
    l.adiciona(filho(QStringLiteral("C114"), 6, QStringLiteral("C110"), Q_RegistroC114, {ID_NOTA_FISCAL}));
    // The query sorts by the ordinal 11, which is ID_NOTA_FISCAL after the ten written fields. A
    // field inserted before it moves the key to 12, and the ORDER BY has to follow, or the rows
    // would no longer come in the order of the documents that the merge needs.
    l.adiciona(filho(QStringLiteral("C115"), 10, QStringLiteral("C110"), Q_RegistroC115, {ID_NOTA_FISCAL}));
    // The counterpart of the NFC-e source of C113: both start from a manual exit (origem 'M') and
    // its referenced document, and the model of that document decides which record it gets, 65
    // there and 59 here. A reference to another model gives no line in either of the two.
    l.adiciona(filho(QStringLiteral("C116"), 6, QStringLiteral("C110"), Q_RegistroC116, {ID_NOTA_FISCAL}));
    // The four records are linked to C110 by the document alone, so without a gate their lines
    // would be repeated under each C110 line of the same document: two observations and three
    // referenced documents would give six C113 lines instead of three. The gate is set after the
    // records were added because it depends on nothing but their codes, and each code gets a
    // memory of its own.
    for (const char* codigo : {"C113", "C114", "C115", "C116"})
        l.registroMutavel(QLatin1String(codigo)).condicao =
            primeiraDoDocumento(QStringLiteral("C110"), QLatin1String(codigo));
    // One line per import document of the entry, since the query groups its items by the
    // declaration's type and number. Items without PIS and COFINS are left out before the sums, so
    // an entry whose items all have both at 0 or null gives no line.
    Registro c120 = filho(QStringLiteral("C120"), 6, C100, Q_RegistroC120, {ID_NOTA_FISCAL});
    // The query selects import entries of whatever model, and the model is decided here. The test
    // reads COD_MOD as C100 writes it, not the stored model: a stored model outside C100's list is
    // written as '55', so it does not pass.
    c120.condicao = [](ExecucaoEFD& e) {
        return e.query(QStringLiteral("C100")).fieldByName(QStringLiteral("COD_MOD")).asString() ==
               QLatin1String("01");
    };
    l.adiciona(std::move(c120));
    // The query puts the three taxes side by side in one row per document: type 11 fills the ISSQN
    // fields, 5 the IRRF and 6 the social security. A tax the exit does not have gives 0, while an
    // exit with none of the three has no line, because the join finds nothing. The amounts skip
    // efd_valor and keep the decimals of the column, with the point replaced: 100.50 is written as
    // '100,50'.
    l.adiciona(filho(QStringLiteral("C130"), 8, C100, Q_RegistroC130, {ID_NOTA_FISCAL}, 1));
    // The query returns each title of the document in the order of its key, and the limit of 1
    // writes the first. CHAVE is that title's key, a control column through which C141 finds the
    // instalments.
    l.adiciona(filho(QStringLiteral("C140"), 7, C100, Q_RegistroC140, {ID_NOTA_FISCAL}, 1));
    // Linked by the title as well as by the document, so that only the instalments of the title
    // C140 wrote follow it. They are numbered over all the document's titles in the order of the
    // keys: with title 7 of two instalments and title 9 of one, the numbers are 1 and 2 for title
    // 7 and 3 for title 9. Since C140 keeps title 7, the written numbers start at 1. Ordering the
    // titles differently in one of the queries would break this.
    l.adiciona(filho(QStringLiteral("C141"), 4, QStringLiteral("C140"), Q_RegistroC141,
                     {ID_NOTA_FISCAL, QStringLiteral("CHAVE")}));
    // One line per document: the query sorts the volumes by sequencia, and the limit keeps the
    // first. COD_PART and CODIGO_PARTICIPANTE come from the same expression, so a carrier written
    // blank has 0 in the control column and is dropped by the pre-scan's test for ids above 0.
    l.adiciona(filho(QStringLiteral("C160"), 7, C100, Q_RegistroC160, {ID_NOTA_FISCAL}, 1));
    // NUM_ITEM is a new number given after the items without quantity are filtered out, while
    // NUMERO_ITEM keeps the stored one. With stored items 1, 2 and 3, of which 2 has quantity 0,
    // the lines are numbered 1 and 2 and their NUMERO_ITEM is 1 and 3. The filter
    // (geraregistroitem, situation, quantity) is also how C100 decides whether a document has item
    // lines for VL_MERC, so the two conditions have to change together.
    l.adiciona(filho(QStringLiteral("C170"), 38, C100, Q_RegistroC170, {ID_NOTA_FISCAL}));
    // The link is NUMERO_ITEM, the stored number, and not the written NUM_ITEM: in a document with
    // stored items 1 and 3, the second C170 line is numbered 2 but finds its C172 under 3. The
    // query repeats the filter of C170 and adds exit and model 01, and the limit of 1 keeps one
    // line per item.
    l.adiciona(filho(QStringLiteral("C172"), 4, QStringLiteral("C170"), Q_RegistroC172,
                     {ID_NOTA_FISCAL, QStringLiteral("NUMERO_ITEM")}, 1));
    // CST_GRUPO, CFOP_GRUPO and ALIQ_GRUPO repeat the group's key as it was grouped, because the
    // written fields are no longer a key. A missing CST is grouped as '' and written '000', as a
    // stored '000' is, and the rate is written as formatted text. The control columns keep such
    // groups apart, which C191 needs to find its own.
    l.adiciona(filho(QStringLiteral("C190"), 12, C100, Q_RegistroC190, {ID_NOTA_FISCAL}));
    // Linked by the document and the three raw columns of the C190 group. Both queries build them
    // with the same COALESCE, '' for the texts and 0 for the rate, so a group without CFOP still
    // finds its FCP; plain null columns would not compare as equal. Both also sort by the four in
    // this order. The query groups by the same key, so there is one row per C190 line at most.
    l.adiciona(filho(QStringLiteral("C191"), 4, QStringLiteral("C190"), Q_RegistroC191,
                     {ID_NOTA_FISCAL, QStringLiteral("CST_GRUPO"), QStringLiteral("CFOP_GRUPO"),
                      QStringLiteral("ALIQ_GRUPO")},
                     1));
    // The rows of a document come sorted by CLASSE, the fifth column, and its values do the
    // ordering by themselves: 'MS70000001' sorts before 'MS70000002', and both before 'OUTROS'.
    // The order matters beyond the look of the file, as the first of these lines is the one that
    // carries the document's C197 lines.
    Registro c195 = filho(QStringLiteral("C195"), 0, C100, Q_RegistroC195, {ID_NOTA_FISCAL});
    // REG, COD_OBS and TXT_COMPL stand before '#FIM#'; CLASSE and ID_NOTA_FISCAL after it are for
    // sorting and linking.
    c195.camposFim = 3;
    l.adiciona(std::move(c195));
    // The link is the document alone, as an adjustment does not say which observation it belongs
    // to. A document without C195 has no C197 either, a rule the pre-scan repeats: it takes the
    // items of adjustments only from documents that C195's query returns.
    Registro c197 =
        filho(QStringLiteral("C197"), 8, QStringLiteral("C195"), Q_RegistroC197, {ID_NOTA_FISCAL});
    // Puts the document's adjustments once, under its first C195 line. With two observations and
    // three adjustments, the file gets the first C195, three C197 and the second C195; without the
    // gate, the three adjustments would be written and counted twice.
    c197.condicao = primeiraDoDocumento(QStringLiteral("C195"), QStringLiteral("C197"));
    l.adiciona(std::move(c197));
    // A cancelled, denied or voided document (COD_SIT 02 to 05) is its C100 line alone, in every layout.
    for (const Registro* r : l.filhos(C100)) {
        // The list gives the records as constants, so the one to change is fetched by its code.
        // The loop sees the children added up to here; a child of C100 added below it would be
        // without the gate and could follow a cancelled document.
        Registro& filhoC100 = l.registroMutavel(r->codigo);
        // The new condition wraps the old one. The capture copies the record's present condition
        // before the assignment replaces it, so outraUf on C101 and the model test on C120 are
        // kept inside. The records below these children, such as C113, C172, C191 and C197, need
        // no gate for this: with no C110, C170, C190 or C195 line there is nothing for them to
        // hang on.
        filhoC100.condicao = [gate = filhoC100.condicao](ExecucaoEFD& e) {
            // Built on the first call and shared by the gates of all the children, since they come
            // from the same lambda expression. The list is constant, so the sharing carries
            // nothing from one document to the next.
            static const QStringList semFilhos = {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                                  QStringLiteral("05")};
            // COD_SIT is read from the C100 row being written. '08' is not in the list: an
            // extemporaneous document keeps its children even in the layouts that blank its
            // amounts. The test is needed besides the queries' own filters, because some of them,
            // such as C190's, leave out '02' alone and would still return rows for '03', '04' or
            // '05'.
            if (semFilhos.contains(e.query(QStringLiteral("C100")).fieldByName(QStringLiteral("COD_SIT")).asString()))
                return false;
            // A record without a condition of its own, such as C170, holds an empty function,
            // which has to be tested first: calling it would throw. Where there is one, its answer
            // decides.
            return !gate || gate(e);
        };
    }
    // From here C100 has its place in the block, ahead of C400, C500, C800 and C860, which are
    // inserted in that order below. The sequence of these calls is the sequence of the records in
    // the file.
    b.insere(registro(C100));

    const QString C400 = QStringLiteral("C400"), C405 = QStringLiteral("C405"), C460 = QStringLiteral("C460");
    // The aliases of CHAVE_REDUCAO, in the order of ORDEM_REDUCAO. The five children of the Z
    // reduction and C470 are linked by this list, so a column added to the reduction's key has to
    // be added to the three macros and here alike.
    const QStringList chaveReducao = {QStringLiteral("SEQUENCIAL_PDV"), QStringLiteral("DATA_REDUCAO"),
                                      QStringLiteral("COO"), QStringLiteral("ID_REDUCAO_Z")};
    // Five fields; SEQUENCIAL_PDV after them is the link to the reductions. An equipment appears
    // when the period's sales name it, so one that was idle in the period gives neither C400 nor
    // C405.
    l.adiciona(Registro{.codigo = C400, .campos = 5, .sql = QString::fromUtf8(Q_RegistroC400)});
    // Linked by the equipment alone. The query sorts by the whole key of the reduction, which
    // begins with sequencial_pdv, so its rows follow C400's order and are at the same time in the
    // order that the reduction's children use.
    l.adiciona(filho(C405, 7, C400, Q_RegistroC405, {QStringLiteral("SEQUENCIAL_PDV")}));
    // The LEFT JOIN keeps a reduction without sales, and the test for cancelled sales stands in
    // the join for the same reason: moved to the WHERE, it would remove a reduction whose sales
    // are all cancelled, and with it the line. Grouping by the reduction's key gives the one row
    // the limit allows.
    l.adiciona(filho(QStringLiteral("C410"), 3, C405, Q_RegistroC410, chaveReducao, 1));
    // One line per totalizer of the reduction, with the accumulated values summed. NR_TOT is the
    // second character of the totalizer's code: for '01T1700' it would be '1', and the description
    // would begin with '1 - '. Both stay blank when the totalizer's tax flag is 0.
    l.adiciona(filho(QStringLiteral("C420"), 5, C405, Q_RegistroC420, chaveReducao));
    // PIS and COFINS lose their third decimal per item, before the sum: items of 1.239 and 2.348
    // give 1.23 + 2.34 = 3.57, where truncating the sum would give 3.58. The sale's id comes after
    // the reduction's key, both in the columns and in the order, and is what C470 hangs on.
    l.adiciona(filho(C460, 10, C405, Q_RegistroC460, chaveReducao));
    // The key is the reduction's plus the sale's id, in the order both queries sort by. Linking by
    // the reduction alone would put the items of all its sales under each of them. A cancelled
    // sale has its C460 line but no items, because this query leaves '02' out.
    l.adiciona(
        filho(QStringLiteral("C470"), 11, C460, Q_RegistroC470, chaveReducao + QStringList{ID_NOTA_FISCAL}));
    // A child of the reduction and not of the sale, so it follows after the C460 lines and sums
    // over all the reduction's sales that are not cancelled. The item values are rounded to two
    // decimals before they are summed: 1.005 and 1.005 give 1.01 + 1.01 = 2.02, not 2.01.
    l.adiciona(filho(QStringLiteral("C490"), 8, C405, Q_RegistroC490, chaveReducao));
    b.insere(registro(C400));

    const QString C500 = QStringLiteral("C500"), C800 = QStringLiteral("C800");
    // Forty fields, many of them the constant ' ', which hold their position in the line and are
    // part of the count. ID_NOTA_FISCAL is the 41st column and links C510 and C590. The query
    // takes its bills from CONTAS_C500, as both children do, so the rule of which bills are
    // written is kept in one place.
    l.adiciona(Registro{.codigo = C500, .campos = 40, .sql = QString::fromUtf8(Q_RegistroC500)});
    // The items are numbered again per bill, after the ones that produce no item record are gone,
    // as in C170. Nothing hangs on this record, so the stored number is not returned. Bills in
    // situation '02' or '03' have no items here, the same two for which C500 blanks its amounts.
    l.adiciona(filho(QStringLiteral("C510"), 21, C500, Q_RegistroC510, {ID_NOTA_FISCAL}));
    // The rate is truncated to two decimals in the grouping as well as in the field: items at
    // 17.001 and 17.009 both count as 17.00 and share one line. Grouped by the full rate, they
    // would give two lines with the same CST, CFOP and rate.
    l.adiciona(filho(QStringLiteral("C590"), 11, C500, Q_RegistroC590, {ID_NOTA_FISCAL}));
    b.insere(registro(C500));
    // What stays blank depends on two things. A cancelled coupon or one in situation '02' to '05'
    // loses its date and amounts; one in situation '08' keeps the date and loses the amounts. The
    // number, the equipment and the key do not depend on the situation. The sums are made per
    // coupon before the join to KORVA_NFE.NOTA_FISCAL, which adds the equipment and the buyer.
    l.adiciona(Registro{.codigo = C800, .campos = 17, .sql = QString::fromUtf8(Q_RegistroC800)});
    // Reads the coupons of CUPONS_C800 like its parent and groups them by the raw CST, CFOP and
    // rate. The item values are rounded one by one before the sum, as in C490, so that the line
    // adds up from values of two decimals.
    l.adiciona(filho(QStringLiteral("C850"), 8, C800, Q_RegistroC850, {ID_NOTA_FISCAL}));
    // The observations of the same coupons, without those in situation '02' to '05'. The query
    // ends its fields with '#FIM#', so the number of fields is given as 0 and set through
    // camposFim.
    Registro c855 = filho(QStringLiteral("C855"), 0, C800, Q_RegistroC855, {ID_NOTA_FISCAL});
    // REG, COD_OBS and TXT_COMPL; ID_NOTA_FISCAL after the mark is the link to C800.
    c855.camposFim = 3;
    l.adiciona(std::move(c855));
    b.insere(registro(C800));

    const QString C860 = QStringLiteral("C860");
    // The aliases of CHAVE_C860 in the order in which C860, C890 and C895 sort. The last one is
    // NR_SAT_EQUIP, the uncut number, and not the written NR_SAT: linked by the cut text, two
    // devices with the same first nine characters would be given each other's rows.
    const QStringList chaveC860 = {QStringLiteral("DATA_EMISSAO"), QStringLiteral("CODIGO_EMPRESA"),
                                   QStringLiteral("MODELO"), QStringLiteral("NR_SAT_EQUIP")};
    // The coupons of a day are reduced to one line per company, model and device. DT_DOC is blank
    // only when each coupon of the line is in situation '02' to '05': with ten coupons of which
    // nine are cancelled, the date is written. The key columns after the six fields keep the date
    // in either case, so the children are still found.
    l.adiciona(Registro{.codigo = C860, .campos = 6, .sql = QString::fromUtf8(Q_RegistroC860)});
    // The totals of the line's coupons, without those in situation '02' or '03', per CST, CFOP and
    // rate. It reads CUPONS_C860 like its parent, and the line's key comes first in its grouping
    // and order.
    l.adiciona(filho(QStringLiteral("C890"), 8, C860, Q_RegistroC890, chaveC860));
    // The same text on several coupons of the day gives one line, with COD_OBS taken from the
    // lowest observation id: ids 1000012 and 1000020 with one text give '000012'. The query joins
    // the day's lines to the coupons by day, company and model without the device, so each device
    // of that day gets the same observations under its own line.
    Registro c895 = filho(QStringLiteral("C895"), 0, C860, Q_RegistroC895, chaveC860);
    // Three fields before '#FIM#', as in C195 and C855; the four key columns of the C860 line come
    // after it.
    c895.camposFim = 3;
    l.adiciona(std::move(c895));
    b.insere(registro(C860));
    // An action in the block's sequence, placed after the last record because C100 to C860 read
    // the session's tables. A record of block C inserted after it would query tables that no
    // longer exist. The layout's list ends with it, while the reading that matches it stands in
    // PRE_C160.
    b.insere(acao(QStringLiteral("LIMPA_C"), [](ExecucaoEFD& e) {
        // Executed without binding, as the statement has no parameters. IF EXISTS lets it pass
        // when a table is already gone.
        e.auxiliar(QStringLiteral("Q_LimpaPeriodoC"), QString::fromUtf8(Q_LimpaPeriodoC)).execSql();
    }));

    // The period's items are read for the block first; then the participants C160 and C113 write, declared by
    // 0150 through key 13: one statement over the same queries, read for the whole period.
    l.acao(QStringLiteral("PRE_C160")) = [](ExecucaoEFD& e) {
        // Has to be the first step: the queries of C160, C113, C195 and C197 used below select
        // from the tables this fills. They are left in place for the block, which reads them again
        // when its records are written.
        lePeriodoC(e);
        db::Query& q = e.auxiliar(
            QStringLiteral("Q_PreC160"),
            QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT DISTINCT 13, p.id FROM ("
                           "SELECT CODIGO_PARTICIPANTE AS id FROM (%1) c160 UNION "
                           "SELECT ID_PARTICIPANTE FROM (%2) c113) p WHERE p.id > 0")
                .arg(QString::fromUtf8(Q_RegistroC160), QString::fromUtf8(Q_RegistroC113)));
        // The queries are written for use under a parent, with conditions such as :ID_NOTA_FISCAL
        // between the PAI marks. There is no current C100 or C110 row during the pre-scan, so
        // those conditions are switched off and the statement covers the whole period. This comes
        // before the values are bound, because it changes which parameters the text has.
        HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
        // C113's sources depend on the layout version (the settlement entries from 13 on, the
        // company of a returned document from 16 on), so the pre-scan is bound to the same values
        // as the record and gathers the participants of the same sources.
        e.ligaValores(q);
        // The test p.id > 0 drops the carriers C160 writes blank, which are 0, and the NFC-e lines
        // of C113, whose participant is null. With 0 and 15 from C160 and null, 15 and 22 from
        // C113, the table gets key 13 with 15 and with 22: the UNION has already merged the two
        // 15s.
        q.execSql();
        // The items C197 names, of the documents whose C195 lines it follows: a document without C170 lines
        // (an exit whose category writes no items) names them nowhere else.
        db::Query& itens = e.auxiliar(QStringLiteral("Q_PreC197"),
                                      QString::fromUtf8(Q_PreC197)
                                          .arg(QString::fromUtf8(Q_RegistroC197), QString::fromUtf8(Q_RegistroC195)));
        // Both texts inserted in this statement, C197's and C195's, have their own PAI conditions,
        // in C197's case one per source. All have to go, as one left in would ask for the id of a
        // parent document that is not there.
        HabilitaBlocosSQL(itens, {QStringLiteral("PAI")}, false);
        // Here the run's choices matter as well as the period: C197's query reads the field of the
        // rate differential (:c197_difal), the presumed-credit choice and the layout version, and
        // C195's the trimming of the text. Bound to other values than the record's, the pre-scan
        // would name items of adjustments that are not written, or miss some that are.
        e.ligaValores(itens);
        // Presumed-credit lines carry ' ' as their item and are dropped by the statement's test
        // for a blank code. The remaining codes, one of each, go through
        // korva_fis.efd_chaves_item, which turns a code into the rows for block 0. This and the
        // statement before it add to the same key table under different keys, so neither depends
        // on the other's rows.
        itens.execSql();
    };
}

} // namespace efd
