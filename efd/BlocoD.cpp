// Block D: transport documents (D100 and its children) and communication and telecommunication documents
// (D500 and its children).
//
// The documents come from korva_fis.efd_documentos_d (company group, period, situations '04' and '05' left
// out). Every child reads the children of the whole period in one query ordered like its parents (NUM_DOC in
// byte order, then the document's identifier; key column num_doc_d) and is merged with them; the condition on one parent sits in
// the optional block PAI for the per-parent read. Amount text is truncated to cents with a decimal comma
// (korva.fmt_decimal(x, 2, ',', true)) unless a record says it is rounded.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

// The documents' children share the documents' selection and order; PAI ties the read to one document. The
// item rows of the books' views are read by the documents' identifiers (an index lookup each), never by a
// join of the whole month's items.
#define KORVA_DOCUMENTOS_D100 \
    "korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D100', :consolidar, CAST(:versao_leiaute AS integer) < 17) doc"
// Starts at ANY, so the caller writes the column and the equals sign before it. The inner SELECT
// refers to nothing outside itself, so the array of identifiers is built once and the view is then
// probed per identifier. The function's arguments must stay equal to those of
// KORVA_DOCUMENTOS_D100: with another period or flag, documents would be selected whose item rows
// are not in the array, and the join would lose them silently. With no documents the array is
// empty and the comparison matches no row. The alias x is local to the subquery and does not clash
// with the x of the queries around it.
#define KORVA_IDS_D100 \
    "ANY (ARRAY(SELECT x.id_nota_fiscal FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D100', :consolidar, CAST(:versao_leiaute AS integer) < 17) x))"
// Same construction for the D500 selection. The record code is the only argument that differs from
// KORVA_IDS_D100, so a change to the period, the consolidation or the layout flag has to be made
// in both, as well as in the two macros that name the documents.
#define KORVA_IDS_D500 \
    "ANY (ARRAY(SELECT x.id_nota_fiscal FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D500', :consolidar, CAST(:versao_leiaute AS integer) < 17) x))"
// Begins with AND, so it has to follow a WHERE that already holds a condition, and in the grouped
// queries it must come before GROUP BY. The markers are SQL comments: the text between them is
// live SQL unless it is cut out before the query runs, and a read of the whole period must not
// keep it, as it would return one document only. The parameter names are the child-side names
// listed in porDocumento. Both columns are tested because a document number alone can belong to
// several documents.
#define KORVA_PAI_DOCUMENTO " /*PAI(I)*/ AND doc.num_doc = :num_doc_d AND doc.id_nota_fiscal = :id_nota_fiscal /*PAI(F)*/"

// One row per document. The fields from DT_DOC to COD_CTA are blank for situations '02' to '05'; the
// cities only for models '57', '63' and '67' or exits (layout 015: not for other exits); the key of models
// 55 and 57, and 67 from layout 017 on.
constexpr auto Q_RegistroD100 = R"SQL(
WITH DOC AS (
    SELECT doc.id_nota_fiscal, doc.ind_oper, doc.num_doc, doc.cod_sit,
           max(n.cod_part) AS cod_part, max(n.modelo) AS modelo, max(n.serie) AS serie, max(n.situacao_nfe) AS situacao_nfe,
           max(n.chave_acesso) AS chave_acesso, max(n.sequencial_nota) AS sequencial_nota, max(n.emitente) AS emitente,
           max(n.data_emissao) AS data_emissao, max(n.data_saida_entrada) AS data_saida_entrada,
           max(n.valor_total) AS valor_total, sum(COALESCE(n.valor_desconto, 0)) AS desconto,
           max(n.modalidade_frete) AS modalidade_frete, sum(COALESCE(n.base_calculo_icms, 0)) AS base,
           sum(COALESCE(n.valor_icms, 0)) AS icms, sum(COALESCE(n.valor_icms_isentas, 0)) AS isentas,
           max(n.cod_cta_item) AS cod_cta, max(n.codigo_municipio) AS municipio, max(n.cep_empresa) AS cep_empresa
      FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D100', :consolidar,
                                 CAST(:versao_leiaute AS integer) < 17) doc
      JOIN (SELECT id_nota_fiscal, cod_part, modelo, serie, situacao_nfe, chave_acesso, sequencial_nota, emitente,
                   data_emissao, data_saida_entrada, valor_total, valor_desconto, modalidade_frete,
                   base_calculo_icms, valor_icms, valor_icms_isentas, cod_cta_item, codigo_municipio, cep_empresa
              FROM KORVA_FIS.V_NOTA_SAIDA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL(
            UNION ALL
            SELECT id_nota_fiscal, cod_part, modelo, serie, situacao_nfe, chave_acesso, sequencial_nota, emitente,
                   data_emissao, data_saida_entrada, valor_total, valor_desconto, modalidade_frete,
                   base_calculo_icms, valor_icms, 0, cod_cta_item, codigo_municipio, cep_empresa
              FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL() n ON n.id_nota_fiscal = doc.id_nota_fiscal
     GROUP BY doc.id_nota_fiscal, doc.ind_oper, doc.num_doc, doc.cod_sit
)
SELECT 'D100' AS REG, d.ind_oper AS IND_OPER,
       CASE WHEN d.ind_oper = '1' THEN '0' ELSE COALESCE(CAST(d.emitente AS varchar), '1') END AS IND_EMIT,
       CASE WHEN x.sem_valores THEN ' ' ELSE COALESCE(NULLIF(d.cod_part, ''), ' ') END AS COD_PART,
       d.modelo AS COD_MOD, d.cod_sit AS COD_SIT, substr(trim(d.serie), 1, 3) AS SER, ' ' AS SUB,
       d.num_doc AS NUM_DOC, x.chave AS CHV_CTE,
       CASE WHEN x.sem_valores THEN ' ' ELSE to_char(d.data_emissao, 'DDMMYYYY') END AS DT_DOC,
       CASE WHEN x.sem_valores THEN ' '
            WHEN d.ind_oper = '1' THEN to_char(d.data_saida_entrada, 'DDMMYYYY')
            ELSE to_char(korva_fis.efd_data_maior(d.data_saida_entrada, d.data_emissao), 'DDMMYYYY') END AS DT_A_P,
       CASE WHEN x.sem_valores OR x.chave = ' ' THEN ' ' ELSE '0' END AS TP_CT_E,
       ' ' AS CHV_CTE_REF,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(COALESCE(d.valor_total, 0), 2, ',', true) END AS VL_DOC,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.desconto, 2, ',', true) END AS VL_DESC,
       CASE WHEN x.sem_valores THEN ' '
            WHEN d.modalidade_frete = 0 THEN '1' WHEN d.modalidade_frete = 1 THEN '2' WHEN d.modalidade_frete = 2 THEN '0'
            ELSE COALESCE(CAST(d.modalidade_frete AS varchar), ' ') END AS IND_FRT,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(COALESCE(d.valor_total, 0), 2, ',', true) END AS VL_SERV,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.base, 2, ',', true) END AS VL_BC_ICMS,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.icms, 2, ',', true) END AS VL_ICMS,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.isentas, 2, ',', true) END AS VL_NT,
       CASE WHEN x.sem_valores OR COALESCE(trim(nf.inf_complementares), '') = '' THEN ' '
            ELSE lpad(right(CAST(d.id_nota_fiscal AS varchar), 6), 6, '0') END AS COD_INF,
       CASE WHEN x.sem_valores THEN ' ' ELSE COALESCE(d.cod_cta, ' ') END AS COD_CTA,
       CASE WHEN x.com_municipios AND d.ind_oper = '1'
                THEN COALESCE(lpad(CAST(COALESCE(ci.codigo_municipio_ibge, ce.codigo_municipio_ibge) AS varchar), 7, '0'), ' ')
            WHEN x.com_municipios THEN COALESCE(lpad(CAST(nf.municipio_origem_frete AS varchar), 7, '0'), ' ')
            ELSE ' ' END AS COD_MUN_ORIG,
       CASE WHEN x.com_municipios AND d.ind_oper = '1'
                THEN COALESCE(lpad(CAST(COALESCE(cf.codigo_municipio_ibge, d.municipio) AS varchar), 7, '0'), ' ')
            WHEN x.com_municipios THEN COALESCE(lpad(CAST(nf.municipio_destino_frete AS varchar), 7, '0'), ' ')
            ELSE ' ' END AS COD_MUN_DEST,
       d.id_nota_fiscal,
       -- The document's own municipalities, which the layouts before 2020 write whatever its situation: on
       -- an exit the company's city and the participant's, on an entry the freight's.
       CASE WHEN d.ind_oper = '1' THEN lpad(CAST(ce.codigo_municipio_ibge AS varchar), 7, '0')
            ELSE lpad(CAST(nf.municipio_origem_frete AS varchar), 7, '0') END AS mun_orig_documento,
       CASE WHEN d.ind_oper = '1' THEN lpad(CAST(d.municipio AS varchar), 7, '0')
            ELSE lpad(CAST(nf.municipio_destino_frete AS varchar), 7, '0') END AS mun_dest_documento
  FROM DOC d
  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = d.id_nota_fiscal
  LEFT JOIN LATERAL (SELECT c.chave_acesso, c.id_cidade_inicio_prestacao, c.id_cidade_fim_prestacao
                       FROM KORVA_FIS.CTE c
                      WHERE d.ind_oper = '1' AND c.sequencial_nota_saida = d.sequencial_nota
                      ORDER BY c.id_cte
                      LIMIT 1) cte ON true
  LEFT JOIN KORVA_FIN.CIDADE ci ON ci.id_cidade = cte.id_cidade_inicio_prestacao
  LEFT JOIN KORVA_FIN.CIDADE cf ON cf.id_cidade = cte.id_cidade_fim_prestacao
  LEFT JOIN KORVA_FIN.CEP cpe ON cpe.cep = d.cep_empresa
  LEFT JOIN KORVA_FIN.CIDADE ce ON ce.id_cidade = cpe.codigo_cidade
 CROSS JOIN LATERAL (
        -- Model 67 is a transport document like 57 in layout 017 only.
        SELECT d.modelo = '57' OR (d.modelo = '67' AND CAST(:versao_leiaute AS integer) >= 17) AS cte,
               CAST(:versao_leiaute AS integer) AS versao) v
 CROSS JOIN LATERAL (
        SELECT d.cod_sit IN ('02', '03', '04', '05') AS sem_valores,
               NOT d.cod_sit IN ('02', '03', '04', '05')
                   AND (d.modelo IN ('57', '63', '67') OR (d.ind_oper = '1' AND v.versao >= 16)) AS com_municipios,
               COALESCE(CASE WHEN NOT (d.modelo = '55' OR v.cte) THEN NULL
                             WHEN d.ind_oper = '1' AND d.situacao_nfe IN ('C', 'G') AND NOT v.cte THEN NULL
                             WHEN d.ind_oper = '1' THEN cte.chave_acesso
                             WHEN v.cte AND d.situacao_nfe NOT IN ('C', 'G') THEN d.chave_acesso
                        END, ' ') AS chave) x
 ORDER BY d.num_doc, d.id_nota_fiscal
)SQL";


// The interstate DIFAL of a model '07' or '57' document to another state (on entries the sender's and the
// destination's shares swap places).
constexpr auto Q_RegistroD101 = R"SQL(
SELECT 'D101' AS REG, korva.fmt_decimal(sum(x.fcp), 2, ',', true) AS VL_FCP_UF_DEST,
       korva.fmt_decimal(sum(x.destino), 2, ',', true) AS VL_ICMS_UF_DEST,
       korva.fmt_decimal(sum(x.remetente), 2, ',', true) AS VL_ICMS_UF_REM, doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 R"SQL(
  JOIN (SELECT id_nota_fiscal, modelo, situacao_nfe, uf, uf_empresa, aliq_icms_interna_uf_destino,
               COALESCE(vlr_combate_pobreza_tot, 0) AS fcp, COALESCE(vlr_icms_inter_uf_destino_tot, 0) AS destino,
               COALESCE(vr_icms_inter_uf_rem_tot, 0) AS remetente
          FROM KORVA_FIS.V_NOTA_SAIDA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL(
        UNION ALL
        SELECT id_nota_fiscal, modelo, situacao_nfe, uf, uf_empresa, aliq_icms_interna_uf_destino,
               COALESCE(valor_combate_pobreza_total, 0), COALESCE(valor_icms_inter_rem_total, 0),
               COALESCE(valor_icms_inter_destino_total, 0)
          FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL() x ON x.id_nota_fiscal = doc.id_nota_fiscal
 WHERE x.modelo IN ('07', '57')
   AND COALESCE(x.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND x.uf IS DISTINCT FROM x.uf_empresa
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 GROUP BY doc.num_doc, doc.id_nota_fiscal
HAVING sum(CASE WHEN doc.ind_oper = '1' THEN x.destino ELSE x.remetente END) > 0
   AND max(x.aliq_icms_interna_uf_destino) > 0
 ORDER BY doc.num_doc, doc.id_nota_fiscal
)SQL";

// Only the exit view is joined, so an entry gets no D110. NUM_ITEM is counted anew within each
// document instead of copied from numero_item: items 2, 5 and 9 are written as 1, 2 and 3. The
// window function runs after the WHERE and is partitioned by document, so the numbers are the same
// whether one document or the whole period is read. Its ordering repeats the end of the final
// ORDER BY, which makes the numbers rise in the order of the lines; change one and the other must
// follow.
constexpr auto Q_RegistroD110 = R"SQL(
SELECT 'D110' AS REG,
       CAST(row_number() OVER (PARTITION BY doc.id_nota_fiscal ORDER BY n.numero_item, n.id_item_nota) AS varchar)
           AS NUM_ITEM,
       n.codigo_produto AS COD_ITEM, korva.fmt_decimal(COALESCE(n.valor_contabil, 0), 2, ',', true) AS VL_SERV,
       '0' AS VL_OUT, doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 R"SQL(
  JOIN KORVA_FIS.V_NOTA_SAIDA_ICMS n ON n.id_nota_fiscal = doc.id_nota_fiscal
                                    AND n.id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL(
 WHERE n.modelo = '07'
   AND COALESCE(n.situacao_nfe, ' ') NOT IN ('C', 'G')
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, n.numero_item, n.id_item_nota
)SQL";

// Freight data of the freight bills that the document bills (KORVA_PEC.FRETE_CTRC of its exit note).
#define KORVA_FRETES_D100                                                                                     \
    "  JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.id_nota_fiscal = doc.id_nota_fiscal\n"                             \
    "  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = doc.id_nota_fiscal\n"                            \
    "  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = (\n"                            \
    "       SELECT c.id_modelo_documento_efd FROM KORVA_VEN.CATEGORIA_PEDIDO c\n"                            \
    "        WHERE c.sequencial_categoria_pedido = ns.sequencial_categoria_pedido)\n"                        \
    "  JOIN KORVA_PEC.FRETE_CTRC f ON f.sequencial_nota_saida_frete = ns.sequencial_nota_saida\n"            \
    "  LEFT JOIN KORVA_FIN.CIDADE co ON co.id_cidade = f.id_cidade_coleta\n"                                 \
    "  LEFT JOIN KORVA_FIN.CIDADE en ON en.id_cidade = f.id_cidade_entrega\n"

// A document can bill several freight bills, and DISTINCT folds those with the same route and
// vehicle: three bills from one city to another with the same plate give one line. The ordering
// starts with the document's columns, which the merge with D100 needs; positions 2 to 5 are the
// two cities, the plate and its state, and serve only to make the order repeatable. The cities are
// left joined, so a freight bill without a known city still gives a line, with a null code. The
// model tested is that of the exit note's order category, not the COD_MOD of D100.
constexpr auto Q_RegistroD120 = R"SQL(
SELECT DISTINCT 'D120' AS REG, lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORIG,
       lpad(CAST(en.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST, substr(f.placa, 1, 7) AS VEIC_ID,
       f.uf_placa AS UF_ID, doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 "\n" KORVA_FRETES_D100 R"SQL(
 WHERE m.codigo = '07'
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, 2, 3, 4, 5
)SQL";

// IND_FRT_RED is '1' only when quempaga is '0'; another value, or null, falls to the ELSE and
// gives '2'. Amounts are part of the DISTINCT, so two freight bills on the same route stay as two
// lines as soon as one amount differs. Positions 4 to 8 in the ordering are IND_FRT_RED, the two
// cities, the plate and VL_LIQ_FRT. The last is already formatted text, so it sorts as text:
// '100,00' comes before '20,00'. That affects only the sequence inside one document, since the
// document's columns come first.
constexpr auto Q_RegistroD130 = R"SQL(
SELECT DISTINCT 'D130' AS REG, ' ' AS COD_PART_CONSG, ' ' AS COD_PART_RED,
       CASE WHEN f.quempaga = '0' THEN '1' ELSE '2' END AS IND_FRT_RED,
       lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORIG,
       lpad(CAST(en.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST, substr(f.placa, 1, 7) AS VEIC_ID,
       korva.fmt_decimal(COALESCE(f.valor_total, 0), 2, ',', true) AS VL_LIQ_FRT,
       korva.fmt_decimal(COALESCE(f.valor_sec_cat, 0), 2, ',', true) AS VL_SEC_CAT,
       korva.fmt_decimal(COALESCE(f.valor_despesas, 0), 2, ',', true) AS VL_DESP,
       korva.fmt_decimal(COALESCE(f.valor_pedagio, 0), 2, ',', true) AS VL_PEDG,
       korva.fmt_decimal(COALESCE(f.valor_outros, 0), 2, ',', true) AS VL_OUT,
       korva.fmt_decimal(COALESCE(f.valor_total, 0), 2, ',', true) AS VL_FRT, f.uf_placa AS UF_ID,
       doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 "\n" KORVA_FRETES_D100 R"SQL(
 WHERE m.codigo IN ('08', '8B')
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, 4, 5, 6, 7, 8
)SQL";

// Sender and receiver of the freight bill of an exit in force.
constexpr auto Q_RegistroD160 = R"SQL(
SELECT DISTINCT 'D160' AS REG, ' ' AS DESPACHO,
       substr(korva.retira_espacos(korva.so_numero(rem.cpf_cnpj)), 1, 14) AS CNPJ_CPF_REM,
       CASE WHEN rem.tipo_entidade = 'J' AND COALESCE(rem.rg_inscricao, 'ISENTO') <> 'ISENTO'
            THEN korva.so_numero(rem.rg_inscricao) ELSE ' ' END AS IE_REM,
       lpad(CAST(crem.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORI,
       substr(korva.retira_espacos(korva.so_numero(des.cpf_cnpj)), 1, 14) AS CNPJ_CPF_DEST,
       CASE WHEN des.tipo_entidade = 'J' AND COALESCE(des.rg_inscricao, 'ISENTO') <> 'ISENTO'
            THEN korva.so_numero(des.rg_inscricao) ELSE ' ' END AS IE_DEST,
       lpad(CAST(cdes.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST,
       doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 "\n" KORVA_FRETES_D100 R"SQL(
  LEFT JOIN KORVA_VEN.ENTIDADE rem ON rem.id_entidade = f.id_entidade_remetente
  LEFT JOIN KORVA_FIN.CEP prem ON prem.cep = rem.cep
  LEFT JOIN KORVA_FIN.CIDADE crem ON crem.id_cidade = prem.codigo_cidade
  LEFT JOIN KORVA_VEN.ENTIDADE des ON des.id_entidade = f.id_entidade_destinatario
  LEFT JOIN KORVA_FIN.CEP pdes ON pdes.cep = des.cep
  LEFT JOIN KORVA_FIN.CIDADE cdes ON cdes.id_cidade = pdes.codigo_cidade
 WHERE doc.ind_oper = '1'
   AND COALESCE(nf.situacao, ' ') NOT IN ('C', 'G')
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, 3, 6
)SQL";

// The sales invoice each freight bill of the document carries.
constexpr auto Q_RegistroD162 = R"SQL(
SELECT DISTINCT 'D162' AS REG, mv.codigo AS COD_MOD, substr(trim(nv.serie), 1, 3) AS SER,
       substr(CAST(nv.numero_documento AS varchar), 1, 9) AS NUM_DOC, to_char(nv.data_emissao, 'DDMMYYYY') AS DT_DOC,
       korva.fmt_decimal(COALESCE(nv.valor_total, 0), 2, ',', true) AS VL_DOC,
       korva.fmt_decimal(COALESCE(nv.total_produtos, 0), 2, ',', true) AS VL_MERC,
       CAST(trunc(COALESCE(nv.quantidade_volumes, sv.quantidade_volumes, 0)) AS varchar) AS QTD_VOL,
       korva.fmt_decimal(COALESCE(nv.peso_bruto, sv.peso_bruto, 0), 2, ',', true) AS PESO_BRT,
       korva.fmt_decimal(COALESCE(nv.peso_liquido, sv.peso_liquido, 0), 2, ',', true) AS PESO_LIQ,
       sv.sequencial_nota_saida AS sequencial_nota, doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 "\n" KORVA_FRETES_D100 R"SQL(
  JOIN KORVA_MAT.NOTA_SAIDA sv ON sv.sequencial_nota_saida = f.sequencial_nota_saida
  JOIN KORVA_NFE.NOTA_FISCAL nv ON nv.id_nota_fiscal = sv.id_nota_fiscal
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cv ON cv.sequencial_categoria_pedido = sv.sequencial_categoria_pedido
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mv ON mv.id_modelo_documento_efd = cv.id_modelo_documento_efd
 WHERE doc.ind_oper = '1'
   AND COALESCE(nf.situacao, ' ') NOT IN ('C', 'G')
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, 4, 3
)SQL";

// The document's items in force grouped by CST, CFOP and rate; the sums rounded to cents.
constexpr auto Q_RegistroD190 = R"SQL(
SELECT 'D190' AS REG, x.cst AS CST_ICMS, x.cfop AS CFOP, korva.fmt_decimal(x.aliquota, 2, ',') AS ALIQ_ICMS,
       korva.fmt_decimal(sum(x.valor_contabil), 2, ',') AS VL_OPR,
       korva.fmt_decimal(sum(CASE WHEN x.cst IN ('040', '090') THEN 0 ELSE x.base END), 2, ',') AS VL_BC_ICMS,
       korva.fmt_decimal(sum(x.icms), 2, ',') AS VL_ICMS, korva.fmt_decimal(sum(x.reducao), 2, ',') AS VL_RED_BC,
       ' ' AS COD_OBS, doc.num_doc AS num_doc_d, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D100 R"SQL(
  JOIN (SELECT n.id_nota_fiscal,
               CASE WHEN COALESCE(trim(n.cst_icms), '') = '' THEN '040'
                    ELSE '0' || substr(lpad(trim(n.cst_icms), 3, '0'), 2, 2) END AS cst,
               COALESCE(substr(n.cfop, 1, 4), ' ') AS cfop, COALESCE(n.aliquota_icms, 0) AS aliquota,
               COALESCE(n.valor_contabil, 0) AS valor_contabil, COALESCE(n.base_calculo_icms, 0) AS base,
               COALESCE(n.valor_icms, 0) AS icms, COALESCE(n.valor_reducao_base_calculo, 0) AS reducao
          FROM (SELECT id_nota_fiscal, cst_icms, cfop, aliquota_icms, valor_contabil, base_calculo_icms, valor_icms,
                       valor_reducao_base_calculo
                  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL(
                UNION ALL
                SELECT id_nota_fiscal, cst_icms, cfop, aliquota_icms, valor_contabil, base_calculo_icms, valor_icms,
                       valor_reducao_base_calculo
                  FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D100 R"SQL() n) x ON x.id_nota_fiscal = doc.id_nota_fiscal
 WHERE doc.cod_sit NOT IN ('02', '03', '04', '05')
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 GROUP BY doc.num_doc, doc.id_nota_fiscal, x.cst, x.cfop, x.aliquota
 ORDER BY doc.num_doc, doc.id_nota_fiscal, x.cst, x.cfop, x.aliquota
)SQL";

// The document's fiscal-book observations with text; `primeira` marks the document's first, after which
// its D197 lines are written once.
constexpr auto Q_RegistroD195 = R"SQL(
SELECT 'D195' AS REG, lpad(right(CAST(o.id_observacao_livro AS varchar), 6), 6, '0') AS COD_OBS,
       substr(trim(translate(o.descricao, E'\r\n', '  ')), 1, 247) AS TXT_COMPL,
       CAST(row_number() OVER (PARTITION BY doc.id_nota_fiscal ORDER BY o.id_observacao_livro) AS integer) AS primeira,
       doc.num_doc AS num_doc_d, doc.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM )SQL" KORVA_DOCUMENTOS_D100 R"SQL(
  JOIN KORVA_FIS.OBSERVACAO_LIVRO o ON o.id_nota_fiscal = doc.id_nota_fiscal
 WHERE doc.cod_sit NOT IN ('02', '03', '04', '05')
   AND trim(translate(o.descricao, E'\r\n', '  ')) <> ''
)SQL" KORVA_PAI_DOCUMENTO R"SQL(
 ORDER BY doc.num_doc, doc.id_nota_fiscal, o.id_observacao_livro
)SQL";

// The adjustments come ready from their own function, whose last argument turns on layout 16 and
// not on 17 as in the document selection; Q_PreD197 passes the same arguments, so that block 0
// declares the items of the same adjustments. The PAI block is written out here because the rows
// carry the alias a, while KORVA_PAI_DOCUMENTO expects doc, and WHERE 1 = 1 gives its AND
// something to follow. In the ordering a.vl_icms and a.vl_outros are the function's columns, not
// the formatted texts that share their names.
constexpr auto Q_RegistroD197 = R"SQL(
SELECT 'D197' AS REG, a.cod_aj AS COD_AJ, ' ' AS DESCR_COMPL_AJ, a.cod_item AS COD_ITEM,
       korva.fmt_decimal(a.vl_bc_icms, 2, ',', true) AS VL_BC_ICMS, korva.fmt_decimal(a.aliq_icms, 2, ',', true) AS ALIQ_ICMS,
       korva.fmt_decimal(a.vl_icms, 2, ',', true) AS VL_ICMS, korva.fmt_decimal(a.vl_outros, 2, ',', true) AS VL_OUTROS,
       a.num_doc AS num_doc_d, a.id_nota_fiscal
  FROM korva_fis.efd_ajustes_d197(:codigo_empresa, :data_inicial, :data_final, :consolidar,
                                     CAST(:versao_leiaute AS integer) < 16) a
 WHERE 1 = 1
 /*PAI(I)*/ AND a.num_doc = :num_doc_d AND a.id_nota_fiscal = :id_nota_fiscal /*PAI(F)*/
 ORDER BY a.num_doc, a.id_nota_fiscal, a.cod_aj, a.cod_item, a.vl_icms, a.vl_outros
)SQL";

// The items D197 names and their units, for block 0 (0200 reads keys 10 and 6, 0190 key 11): D197 lines
// follow the documents' book observations, so only documents that have one.
constexpr auto Q_PreD197 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (SELECT DISTINCT a.cod_item FROM korva_fis.efd_ajustes_d197(:codigo_empresa, :data_inicial, :data_final, :consolidar,
                                     CAST(:versao_leiaute AS integer) < 16) a
         WHERE a.cod_item IS NOT NULL
           AND EXISTS (SELECT 1 FROM KORVA_FIS.OBSERVACAO_LIVRO o
                        WHERE o.id_nota_fiscal = a.id_nota_fiscal
                          AND trim(translate(o.descricao, E'\r\n', '  ')) <> '')) i
 CROSS JOIN LATERAL korva_fis.efd_chaves_item(i.cod_item) k
)SQL";

// Communication and telecommunication documents, one row per document; for situations '02' and '03' the
// participant, the date of entry or exit, the amounts and COD_INF are blank.
constexpr auto Q_RegistroD500 = R"SQL(
WITH DOC AS (
    SELECT doc.id_nota_fiscal, doc.ind_oper, doc.num_doc, doc.cod_sit,
           max(n.cod_part) AS cod_part, max(n.modelo) AS modelo, max(n.serie) AS serie, max(n.situacao_nfe) AS situacao_nfe,
           max(n.emitente) AS emitente, max(n.data_emissao) AS data_emissao,
           max(n.data_saida_entrada) AS data_saida_entrada, max(n.valor_total) AS valor_total,
           sum(trunc(COALESCE(n.valor_desconto, 0), 2)) AS desconto, sum(trunc(COALESCE(n.base_calculo_icms, 0), 2)) AS base,
           sum(trunc(COALESCE(n.valor_icms, 0), 2)) AS icms, sum(trunc(COALESCE(n.valor_pis, 0), 2)) AS pis,
           sum(trunc(COALESCE(n.valor_cofins, 0), 2)) AS cofins, max(n.cod_cta_item) AS cod_cta
      FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D500', :consolidar,
                                 CAST(:versao_leiaute AS integer) < 17) doc
      JOIN (SELECT id_nota_fiscal, cod_part, modelo, serie, situacao_nfe, emitente, data_emissao, data_saida_entrada,
                   valor_total, valor_desconto, base_calculo_icms, valor_icms, valor_pis, valor_cofins, cod_cta_item
              FROM KORVA_FIS.V_NOTA_SAIDA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D500 R"SQL(
            UNION ALL
            SELECT id_nota_fiscal, cod_part, modelo, serie, situacao_nfe, emitente, data_emissao, data_saida_entrada,
                   valor_total, valor_desconto, base_calculo_icms, valor_icms, valor_pis, valor_cofins, cod_cta_item
              FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D500 R"SQL() n ON n.id_nota_fiscal = doc.id_nota_fiscal
     GROUP BY doc.id_nota_fiscal, doc.ind_oper, doc.num_doc, doc.cod_sit
)
SELECT 'D500' AS REG, d.ind_oper AS IND_OPER, COALESCE(CAST(d.emitente AS varchar), ' ') AS IND_EMIT,
       CASE WHEN x.sem_valores THEN ' ' ELSE COALESCE(NULLIF(d.cod_part, ''), ' ') END AS COD_PART,
       d.modelo AS COD_MOD, d.cod_sit AS COD_SIT, substr(replace(d.serie, ' ', ''), 1, 3) AS SER, ' ' AS SUB,
       d.num_doc AS NUM_DOC, to_char(d.data_emissao, 'DDMMYYYY') AS DT_DOC,
       CASE WHEN x.sem_valores THEN ' ' ELSE to_char(d.data_saida_entrada, 'DDMMYYYY') END AS DT_A_P,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(COALESCE(d.valor_total, 0), 2, ',', true) END AS VL_DOC,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.desconto, 2, ',', true) END AS VL_DESC,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(COALESCE(d.valor_total, 0), 2, ',', true) END AS VL_SERV,
       CASE WHEN x.sem_valores THEN ' ' ELSE '0' END AS VL_SERV_NT,
       CASE WHEN x.sem_valores THEN ' ' ELSE '0' END AS VL_TERC,
       CASE WHEN x.sem_valores THEN ' ' ELSE '0' END AS VL_DA,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.base, 2, ',', true) END AS VL_BC_ICMS,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.icms, 2, ',', true) END AS VL_ICMS,
       CASE WHEN x.sem_valores OR COALESCE(trim(nf.inf_complementares), '') = '' THEN ' '
            ELSE lpad(right(CAST(d.id_nota_fiscal AS varchar), 6), 6, '0') END AS COD_INF,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.pis, 2, ',', true) END AS VL_PIS,
       CASE WHEN x.sem_valores THEN ' ' ELSE korva.fmt_decimal(d.cofins, 2, ',', true) END AS VL_COFINS,
       COALESCE(NULLIF(d.cod_cta, ''), ' ') AS COD_CTA,
       CASE WHEN d.situacao_nfe IN ('C', 'G') THEN ' ' ELSE '1' END AS TP_ASSINANTE,
       d.id_nota_fiscal
  FROM DOC d
  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = d.id_nota_fiscal
 CROSS JOIN LATERAL (SELECT d.cod_sit IN ('02', '03') AS sem_valores) x
 ORDER BY d.id_nota_fiscal
)SQL";

// Supplies the alias doc that KORVA_PAI_D500 and the queries of D510 and D590 refer to. The
// arguments must match those inside Q_RegistroD500 and KORVA_IDS_D500; otherwise the children
// would be read for a different set of documents than their parents.
#define KORVA_DOCUMENTOS_D500 \
    "korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D500', :consolidar, CAST(:versao_leiaute AS integer) < 17) doc"
// Tests the identifier alone, unlike the D100 version, because D500 and its children are ordered
// and linked by id_nota_fiscal and carry no num_doc_d. The leading AND again needs a condition
// before it, which D590 provides with WHERE 1 = 1.
#define KORVA_PAI_D500 " /*PAI(I)*/ AND doc.id_nota_fiscal = :id_nota_fiscal /*PAI(F)*/"

// Exit items in force of principal products that produce item records.
constexpr auto Q_RegistroD510 = R"SQL(
SELECT 'D510' AS REG,
       CAST(row_number() OVER (PARTITION BY doc.id_nota_fiscal ORDER BY n.numero_item, n.id_item_nota) AS varchar)
           AS NUM_ITEM,
       n.codigo_produto AS COD_ITEM, ci.codigo AS COD_CLASS,
       korva.fmt_decimal(COALESCE(n.quantidade, 0), 3, ',', true) AS QTD, n.unidade_medida AS UNID,
       korva.fmt_decimal(COALESCE(n.total_item, 0), 2, ',') AS VL_ITEM,
       korva.fmt_decimal(COALESCE(n.valor_desconto, 0), 2, ',', true) AS VL_DESC,
       lpad(COALESCE(trim(n.cst_icms), ''), 3, '0') AS CST_ICMS, substr(n.cfop, 1, 4) AS CFOP,
       korva.fmt_decimal(COALESCE(n.base_calculo_icms, 0), 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(COALESCE(n.aliquota_icms, 0), 2, ',', true) AS ALIQ_ICMS,
       korva.fmt_decimal(COALESCE(n.valor_icms, 0), 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(COALESCE(n.base_calculo_icms_st, 0), 2, ',', true) AS VL_BC_ICMS_UF,
       korva.fmt_decimal(COALESCE(n.valor_icms_st, 0), 2, ',', true) AS VL_ICMS_UF,
       '0' AS IND_REC, COALESCE(n.cod_part, ' ') AS COD_PART,
       korva.fmt_decimal(COALESCE(n.valor_pis, 0), 2, ',', true) AS VL_PIS,
       korva.fmt_decimal(COALESCE(n.valor_cofins, 0), 2, ',', true) AS VL_COFINS, ' ' AS COD_CTA,
       n.id_item_nota, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D500 R"SQL(
  JOIN KORVA_FIS.V_NOTA_SAIDA_ICMS n ON n.id_nota_fiscal = doc.id_nota_fiscal
                                    AND n.id_nota_fiscal = )SQL" KORVA_IDS_D500 R"SQL(
  JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = n.codigo_produto AND COALESCE(p.principal, 0) = 1
  LEFT JOIN KORVA_MAT.MATERIAL mt ON mt.codigo_material = COALESCE(n.codigo_material, p.codigo_material)
  LEFT JOIN KORVA_FIS.CLASSIFICACAO_ITEM_NFE ci ON ci.id_classificacao_item_nfe = mt.id_classificacao_item_nfe
 WHERE COALESCE(n.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND n.geraregistroitem = 1
)SQL" KORVA_PAI_D500 R"SQL(
 ORDER BY doc.id_nota_fiscal, n.numero_item, n.id_item_nota
)SQL";

// The rate is cut to two decimals before grouping, so items at 18.004 and 18.009 share one line at
// 18,00 instead of giving two lines with the same printed key. The amounts are summed in full and
// cut afterwards: 0.006 plus 0.006 is 0.012 and prints 0,01, where cutting each item first would
// print 0,00. UNION ALL matters because the rows carry no item identifier: a plain UNION would
// drop one of two identical items and lower the totals. A missing CST becomes '000', '40' becomes
// '040', and a missing CFOP is grouped under a blank.
constexpr auto Q_RegistroD590 = R"SQL(
SELECT 'D590' AS REG, x.cst AS CST_ICMS, x.cfop AS CFOP, korva.fmt_decimal(x.aliquota, 2, ',', true) AS ALIQ_ICMS,
       korva.fmt_decimal(sum(x.valor_contabil), 2, ',', true) AS VL_OPR,
       korva.fmt_decimal(sum(x.base), 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(sum(x.icms), 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(sum(x.base_st), 2, ',', true) AS VL_BC_ICMS_UF,
       korva.fmt_decimal(sum(x.icms_st), 2, ',', true) AS VL_ICMS_UF,
       korva.fmt_decimal(sum(x.reducao), 2, ',', true) AS VL_RED_BC, ' ' AS COD_OBS, doc.id_nota_fiscal
  FROM )SQL" KORVA_DOCUMENTOS_D500 R"SQL(
  JOIN (SELECT n.id_nota_fiscal, lpad(COALESCE(trim(n.cst_icms), ''), 3, '0') AS cst,
               COALESCE(substr(n.cfop, 1, 4), ' ') AS cfop, trunc(COALESCE(n.aliquota_icms, 0), 2) AS aliquota,
               COALESCE(n.valor_contabil, 0) AS valor_contabil, COALESCE(n.base_calculo_icms, 0) AS base,
               COALESCE(n.valor_icms, 0) AS icms, COALESCE(n.base_calculo_icms_st, 0) AS base_st,
               COALESCE(n.valor_icms_st, 0) AS icms_st, COALESCE(n.valor_reducao_base_calculo, 0) AS reducao
          FROM (SELECT id_nota_fiscal, situacao_nfe, cst_icms, cfop, aliquota_icms, valor_contabil, base_calculo_icms,
                       valor_icms, base_calculo_icms_st, valor_icms_st, valor_reducao_base_calculo
                  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D500 R"SQL(
                UNION ALL
                SELECT id_nota_fiscal, situacao_nfe, cst_icms, cfop, aliquota_icms, valor_contabil, base_calculo_icms,
                       valor_icms, base_calculo_icms_st, valor_icms_st, valor_reducao_base_calculo
                  FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS WHERE id_nota_fiscal = )SQL" KORVA_IDS_D500 R"SQL() n
         WHERE COALESCE(n.situacao_nfe, ' ') NOT IN ('C', 'G')) x ON x.id_nota_fiscal = doc.id_nota_fiscal
 WHERE 1 = 1
)SQL" KORVA_PAI_D500 R"SQL(
 GROUP BY doc.id_nota_fiscal, x.cst, x.cfop, x.aliquota
 ORDER BY doc.id_nota_fiscal, x.cst, x.cfop, x.aliquota
)SQL";

// Gives exactly one row, with 1 or 0, even when the period has no documents, so the caller can
// read the field without testing for an empty result. The two EXISTS use the same arguments as the
// selections of D100 and D500; if those change, this query must change too, or the movement answer
// could disagree with the documents selected for the block.
constexpr auto Q_TemDocumentosD = R"SQL(
SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D100', :consolidar,
                                 CAST(:versao_leiaute AS integer) < 17))
              OR EXISTS (SELECT 1 FROM korva_fis.efd_documentos_d(:codigo_empresa, :data_inicial, :data_final, 'D500', :consolidar,
                                 CAST(:versao_leiaute AS integer) < 17))
            THEN 1 ELSE 0 END AS tem_movimento
)SQL";

// The SQL constants are char literals, joined with the macros at compile time, so the full text
// exists before this conversion. Decoding it explicitly as UTF-8 keeps the result independent of
// the machine's locale.
QString S(const char* sql) {
    return QString::fromUtf8(sql);
}

// The COD_MOD of the D100 line being written is one of these.
std::function<bool(ExecucaoEFD&)> modelos(const QStringList& codigos) {
    // The list is captured by value because the function returned here is stored in a record's
    // condicao and called long after modelos has ended; a reference to the parameter would dangle
    // by then.
    return [codigos](ExecucaoEFD& e) {
        // Reads the current row of the D100 query, so the answer holds only while that query
        // stands on the parent document being written. The comparison is exact and case-sensitive:
        // '8B' matches '8B', but neither '8b' nor '8B' with a space after it.
        return codigos.contains(e.query(QStringLiteral("D100")).fieldByName(QStringLiteral("COD_MOD")).asString());
    };
}

} // namespace

// Builds the block in four steps: the block and its movement test, the D100 family, the D500
// family, and a preparation step placed in block 0. Nothing is read from the database here; the
// SQL and the lambdas are only stored and run later against the ExecucaoEFD they receive. Parents
// are registered before their children, and D195 before D197, which hangs from it. The last step
// names PREPARA_0150 of block 0, so the layout is expected to have that step when this function
// runs.
void adicionaBlocoD(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("D"), sqlAberturaComMovimento(QStringLiteral("D")));
    // Captures nothing, neither l nor b, so it does not depend on the lifetime of the layout
    // objects; what it needs comes from the execution passed in. It answers 1 or 0, taken from
    // Q_TemDocumentosD.
    b.temMovimento = [](ExecucaoEFD& e) {
        db::Query& q = e.auxiliar(QStringLiteral("Q_TemDocumentosD"), S(Q_TemDocumentosD));
        // The query is obtained by name and may have been left open by an earlier use, so it is
        // closed before new values are bound.
        q.close();
        // Must come before open, because the SQL has named parameters for company, period,
        // consolidation and layout version. A parameter added to Q_TemDocumentosD has to be one
        // that ligaValores can fill.
        e.ligaValores(q);
        q.open();
        // The value is copied out before the close on the next line, as the field belongs to the
        // row of the open query. The row exists in every case, because the SELECT has no FROM of
        // its own.
        const int tem = q.fieldByName(QStringLiteral("tem_movimento")).asInteger();
        q.close();
        return tem;
    };

    // Each pair gives the parent's field and then the child's column, in the same sequence as the
    // ORDER BY of D100 and its children; the merge walks both sides forward, so pairs and ordering
    // have to change together. The identifier settles equal numbers: documents 10 and 20, both
    // numbered 123, are matched as (123, 10) and (123, 20). The child's column is called num_doc_d
    // because a child can have a NUM_DOC of its own, as D162 does with the number of the invoice
    // carried.
    const QList<Vinculo> porDocumento = {{QStringLiteral("NUM_DOC"), QStringLiteral("num_doc_d")},
                                         {QStringLiteral("id_nota_fiscal"), QStringLiteral("id_nota_fiscal")}};
    // The return type is spelled out because a lambda without it would return a copy of the
    // record, and the condicao assigned to the result below would be set on that copy and lost.
    // Capturing l by reference is enough, since the lambda is used only inside this function.
    const auto filho = [&l](const char* codigo, int campos, const char* pai, const char* sql,
                            QList<Vinculo> vinculo) -> Registro& {
        // campos counts the columns from REG to the last one of the record; the linking columns
        // and helpers such as primeira are selected after them and stay outside the count. D101,
        // for instance, selects six columns and declares 4. A new layout field must therefore go
        // before the linking columns and raise the count. Busca::Mesclada relies on the child's
        // SQL being ordered by the columns of vinculo. The list arrives by value, so moving it
        // leaves the caller's porDocumento or porD500 intact for the next record.
        return l.adiciona(Registro{.codigo = QLatin1String(codigo),
                                   .campos = campos,
                                   .pai = QLatin1String(pai),
                                   .sql = S(sql),
                                   .busca = Busca::Mesclada,
                                   .vinculo = std::move(vinculo)});
    };

    // A top-level record, so it has no pai or vinculo. The SQL selects three columns after the 25
    // counted: id_nota_fiscal, which the children are linked by, and the document's own two
    // municipalities. Its ordering by NUM_DOC and identifier is the one the linked children
    // repeat.
    l.adiciona(Registro{.codigo = QStringLiteral("D100"), .campos = 25, .sql = S(Q_RegistroD100)});
    // Needs no condicao, because its SQL already limits the model, the situation and the state,
    // and its HAVING drops documents whose share or internal rate is not above zero. A document
    // that fails one of these has no row to merge.
    filho("D101", 4, "D100", Q_RegistroD101, porDocumento);
    // The condition is assigned to the registered record through the reference filho returns. It
    // is tested per parent against COD_MOD and adds to the filters of the SQL: a line needs both
    // to accept it.
    filho("D110", 5, "D100", Q_RegistroD110, porDocumento).condicao = modelos({"07", "57"});
    // D120 follows all D110 lines of its document (the layout places it under D110).
    filho("D120", 5, "D100", Q_RegistroD120, porDocumento).condicao = modelos({"07", "57"});
    // Two sources are compared with the same codes here: the condition looks at the COD_MOD of
    // D100, while the SQL looks at the model of the exit note's order category. A document that
    // shows '08' in D100 but whose category points to '07' therefore gets no D130.
    filho("D130", 14, "D100", Q_RegistroD130, porDocumento).condicao = modelos({"08", "8B"});
    // Shared by D160 and D162 so that the sender's line and the invoices under it appear for the
    // same models. Neither query compares a model code itself, so this list is what keeps them
    // away from the other models, such as '57' and '67'.
    const QStringList comRemetente = {"08", "8B", "09", "10", "11", "26", "27"};
    // The SQL yields rows for exits only, and only when the exit note has a freight bill and an
    // order category with a model. Entities, postal codes and cities are left joined, so a missing
    // address leaves null fields instead of removing the line. Sender and receiver pairs that
    // repeat across the freight bills of one document are written once.
    filho("D160", 8, "D100", Q_RegistroD160, porDocumento).condicao = modelos(comRemetente);
    // D162 follows all D160 lines of its document (the layout places it under D160).
    filho("D162", 10, "D100", Q_RegistroD162, porDocumento).condicao = modelos(comRemetente);
    // The electronic ticket (63) too: its ICMS is one of the exits E110 totals from D190.
    filho("D190", 9, "D100", Q_RegistroD190, porDocumento).condicao =
        modelos({"07", "08", "8B", "09", "10", "11", "26", "27", "57", "63", "67"});
    // Applies to all models; situations '02' to '05' and observations whose text is blank are
    // dropped in the SQL. COD_OBS is the last six digits of the observation's identifier, padded
    // with zeros: 42 gives '000042' and 1234567 gives '234567'. Line breaks become spaces before
    // the text is trimmed and cut to 247 characters. The helper column primeira comes after the
    // three counted fields, so it is not part of the record.
    filho("D195", 3, "D100", Q_RegistroD195, porDocumento);
    // A document's adjustments are declared once, after its first D195 line.
    filho("D197", 8, "D195", Q_RegistroD197,
          {{QStringLiteral("num_doc_d"), QStringLiteral("num_doc_d")},
           {QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("id_nota_fiscal")}})
        .condicao = [](ExecucaoEFD& e) {
        // D197 is linked by document, not by observation, so each D195 line of a document matches
        // the same adjustments. Without this test a document with three observations and two
        // adjustments would write six D197 lines instead of two. primeira is numbered after blank
        // observations are filtered out, so the value 1 belongs to a line that is really written.
        return e.query(QStringLiteral("D195")).fieldByName(QStringLiteral("primeira")).asInteger() == 1;
    };

    // One pair is enough because D500 is ordered by id_nota_fiscal, which is unique to the
    // document, and D510 and D590 start their ordering with it. If D500 were ordered by number as
    // D100 is, this list and both children's SQL would have to gain the number as well.
    const QList<Vinculo> porD500 = {{QStringLiteral("id_nota_fiscal"), QStringLiteral("id_nota_fiscal")}};
    // The 24 fields end at TP_ASSINANTE; id_nota_fiscal follows them only as the link for the
    // children. Amounts of the items are cut to cents before they are summed here, while D590 sums
    // first and cuts last, so the two can differ by a few cents: two items of 0.006 add up to 0,00
    // here and 0,01 there.
    l.adiciona(Registro{.codigo = QStringLiteral("D500"), .campos = 24, .sql = S(Q_RegistroD500)});
    // Reads the exit view only, so an entry in D500 has no D510. NUM_ITEM is counted after the
    // filters: if the second of three items is not a principal product, the other two are numbered
    // 1 and 2. VL_ITEM is rounded, while the other amounts are cut: 10.006 gives 10,01 in VL_ITEM
    // and would give 10,00 in VL_DESC.
    filho("D510", 20, "D500", Q_RegistroD510, porD500);
    // Covers entries and exits, whatever the product, so a document without D510 lines can still
    // have its totals here. Documents in situation 'C' or 'G' give no rows; a null situation
    // counts as in force, because it is replaced by a blank before the comparison.
    filho("D590", 11, "D500", Q_RegistroD590, porD500);

    // Only the two top-level records are placed in the block; the others are tied to them through
    // pai, and listing one here as well would place it a second time. D100 goes in first, so its
    // documents and their children come before those of D500.
    b.insere(registro(QStringLiteral("D100")));
    b.insere(registro(QStringLiteral("D500")));

    // D197's items are declared in block 0.
    l.bloco(QStringLiteral("0")).insereAntes(QStringLiteral("PREPARA_0150"),
                                             acao(QStringLiteral("PRE_D197"), [](ExecucaoEFD& e) {
                                                 // This has to run while block 0 is being prepared:
                                                 // the items and units used by D197 must be in
                                                 // KORVA.CLAUSULA_IN before 0190 and 0200 read it,
                                                 // long before block D itself is written. The lambda
                                                 // captures nothing and works on the execution it is
                                                 // given.
                                                 db::Query& q = e.auxiliar(QStringLiteral("Q_PreD197"), S(Q_PreD197));
                                                 // Binds the same company, period, consolidation and
                                                 // layout values that D197 receives later, which
                                                 // keeps the declared items in step with the
                                                 // adjustments written.
                                                 e.ligaValores(q);
                                                 // Uses execSql and not open because the statement is
                                                 // an INSERT and returns no rows. A period without
                                                 // adjustments inserts nothing, which is a normal
                                                 // outcome. DISTINCT in the SQL keeps a unit shared
                                                 // by several items from being inserted more than
                                                 // once by this statement.
                                                 q.execSql();
                                             }));
}

} // namespace efd
