/*
 * Assembles the SQL text of a monthly tax declaration at compile time: macros holding the common
 * filters are spliced between raw string literals, so a change to one macro reaches the statements
 * that use it. The macros rely on fixed aliases, such as d for an invoice row, s for its state, h
 * for a history code and i for an assessment item, and a statement must supply the ones its macros
 * name. Child rows come sorted by the key that names their parent, which the merge by key relies
 * on. The macros are undefined at the end, so only the query constants leave the header.
 */
#pragma once

// The queries of the Nova GIA: the record file, the Mato Grosso do Sul lines and the Mato Grosso XML. Each
// returns its record's fields (or its XML lines) in layout order, already formatted (korva.gia_valor,
// korva.gia_decimal and korva.fmt_* in the ERP database), then the columns the run reads besides the line.
// Parameters: CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL; LEIAUTE_0210 (1 for the layout 0210, else 0) where
// that layout differs only in details: the company group (every company of the CNPJ), the CFOP exclusion by
// the issuer's state, the GIA history codes and the values the older layout leaves at zero. Where the 0210
// record differs in its sources (CR 20, CR 25 to CR 28, CR 30, CR 31) it has its own query; every other
// query serves both layouts. The header record also takes the counts of the lines that follow it
// (QTD_CFOP, QTD_OCORRENCIAS, QTD_DIPAM, QTD_CR31) and ID_APURACAO_ICMS (0210: the period row).
//
// The child records (CR 14 per CFOP, CR 18 per CR 14 row, CR 25 to CR 28 per CR 20 line) come from one
// ordered query each for the period; the run merges them with their parents by key.

namespace novagia_sql {

// The layout 0210.
#define NOVAGIA_0210 " (CAST(:LEIAUTE_0210 AS integer) = 1) "
// The companies whose invoices the declaration counts: the company, or in the layout 0210 its group.
#define NOVAGIA_EMPRESAS " IN (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS numeric), CAST(:LEIAUTE_0210 AS numeric))) "
// Exits and entries of the period as the records count them.
#define NOVAGIA_SAIDAS                                                                                       \
    " (SELECT * FROM korva_fis.v_nota_saida_icms x "                                                         \
    "   WHERE x.codigo_empresa " NOVAGIA_EMPRESAS " AND x.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "  \
    "     AND x.situacao_nfe NOT IN ('C', 'G')) d "
// Entries are dated by data_saida_entrada, while exits are dated by data_emissao: a purchase
// invoice issued on 30 January that enters on 2 February belongs to February. BETWEEN includes
// both ends of the period. A row whose situacao_nfe is null is left out too, because NOT IN gives
// null for it and WHERE keeps only true. The fragment is a derived table that already ends in the
// alias d, so it stands directly after FROM, and the statement's other fragments and joins reach
// its columns through d. Inside the brackets the alias is x, which is not visible outside.
#define NOVAGIA_ENTRADAS                                                                                     \
    " (SELECT * FROM korva_fis.v_nota_entrada_icms x "                                                       \
    "   WHERE x.codigo_empresa " NOVAGIA_EMPRESAS                                                            \
    "     AND x.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL AND x.situacao_nfe NOT IN ('C', 'G')) d "
// History codes the declaration takes: every one, or in the layout 0210 the GIA codes.
#define NOVAGIA_HISTORICOS_GIA " (NOT " NOVAGIA_0210 " OR (h.efd_gia = 1 AND COALESCE(h.dief, 0) = 0)) "
// The assessment items of the period (the company's period rows with the period's dates) with a value.
#define NOVAGIA_ITENS_PERIODO                                                                                \
    " SELECT it.id_apuracao_icms_item, it.valor, a.tipo, h.descricao, h.descricao_fundamentacao_legal, "     \
    "        korva.gia_codigo_subitem(h.codigo_subitem) AS codigo "                                          \
    "   FROM korva_fis.apuracao_icms a "                                                                     \
    "   JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms "                   \
    "   JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms "                      \
    "  WHERE a.codigo_empresa = :CODIGO_EMPRESA AND a.data_inicial = :DATA_INICIAL "                         \
    "    AND a.data_final = :DATA_FINAL AND it.valor > 0 AND " NOVAGIA_HISTORICOS_GIA
// The CFOP as an integer.
#define NOVAGIA_CFOP "CAST(trunc(CAST(d.cfop AS numeric)) AS integer)"
// The CFOPs the records leave out: 1602, 5602 and 5927; the layout 0210 keeps a São Paulo issuer's 5927.
#define NOVAGIA_CFOP_EXCLUIDO                                                                                \
    " (" NOVAGIA_CFOP " IN (1602, 5602) OR (" NOVAGIA_CFOP " = 5927 AND NOT (" NOVAGIA_0210                  \
    "  AND COALESCE(d.uf_empresa, '') = 'SP'))) "
// An interstate CFOP (2xxx or 6xxx, strictly inside).
#define NOVAGIA_INTERESTADUAL                                                                                \
    " (CAST(d.cfop AS numeric) > 2000 AND CAST(d.cfop AS numeric) < 3000 "                                   \
    "  OR CAST(d.cfop AS numeric) > 6000 AND CAST(d.cfop AS numeric) < 7000) "
// An exit's state: the recipient's; an exit without one (a receipt to an unidentified consumer) is an
// in-state operation of the issuing company's state.
#define NOVAGIA_UF_SAIDA " COALESCE(NULLIF(trim(d.uf), ''), d.uf_empresa) "
// The layout 0210's interstate entry from São Paulo that counts: a CT-e under a 6xxx CFOP.
#define NOVAGIA_CTE_SP " (s.codigo_uf_gia = 26 AND upper(d.especie) = 'CTE' AND d.cfop LIKE '6%') "

// Returns at most the one company asked for, and no row when korva.empresas_permitidas does not
// list it, so an empty result means either an unknown company or one that is not permitted. The
// other statements in this header do not name that list. The returned razao_social is a composed
// text, not the bare column: company 7 gives "(07) " followed by the name, and the FM in the mask
// keeps to_char from adding a leading blank. A null name makes the whole text null, since ||
// passes null on. The state comes back as stored, with no formatting.
inline constexpr const char* Q_Empresa = R"SQL(
SELECT e.codigo_empresa, '(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social AS razao_social, e.uf
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM korva.empresas_permitidas p WHERE p.codigo_empresa = e.codigo_empresa)
)SQL";

// The date is formatted from the bound DATA_INICIAL and the time from the database's clock, so two
// runs for the same period and unchanged company data differ only in HORAGERACAO.
// clock_timestamp() reads the real time at execution; now() would stay at the start of the
// transaction. translate with an empty third argument deletes the listed characters, so a version
// stored as "2.10" reaches korva.fmt_n as "210", with 4 as its second argument. The fixed codes
// are text literals because numbers would lose their leading zeros. An unknown company gives no
// row.
inline constexpr const char* Q_RegistroMestre = R"SQL(
SELECT '01' AS CR_REGISTRO_MESTRE, '01' AS TIPODOCTO, to_char(CAST(:DATA_INICIAL AS date), 'YYYYMMDD') AS DATAGERACAO,
       to_char(clock_timestamp(), 'HH24MISS') AS HORAGERACAO,
       korva.fmt_n(translate(e.versao_front_end, '.,', ''), 4) AS VERSAOFRONTEND,
       korva.fmt_n(translate(e.versao_pref, '.,', ''), 4) AS VERSAOPREF, '0001' AS Q05
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
 LIMIT 1
)SQL";

// Opens after the lines that follow it have been counted, because the four QTD_ values are bound
// parameters and not computed here. The 0210 balance is cut to two decimals, not rounded, loses
// its point and is filled to 15 digits: 1234.567 becomes 1234.56, then 123456, then
// 000000000123456. A missing period row or a null balance gives 15 zeros through COALESCE. The
// statement names ID_APURACAO_ICMS in both layouts, so it needs a value even where the CASE does
// not use it. lpad also shortens: a state registration of more than 12 characters loses its right
// end.
inline constexpr const char* Q_CabecalhoDocumentoFiscal = R"SQL(
SELECT '05' AS CR_CABECALHO, lpad(trim(translate(e.inscricao_estadual, '.-', '')), 12, '0') AS IE,
       korva.fmt_n(e.cgc, 14) AS CGC, '0000000' AS CNAE, '01' AS REGTRIB,
       to_char(CAST(:DATA_INICIAL AS date), 'YYYYMM') AS REFGIA, '000000' AS REFINICIAL, '01' AS TIPO,
       '1' AS MOVIMENTO, '0' AS TRANSMITIDA,
       CASE WHEN )SQL" NOVAGIA_0210 R"SQL(
            THEN COALESCE((SELECT lpad(replace(to_char(trunc(a.saldo_credor_periodo_anterior, 2),
                                                       'FM9999999999999990.00'), '.', ''), 15, '0')
                             FROM korva_fis.apuracao_icms a
                            WHERE a.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)), '000000000000000')
            ELSE '000000000000000' END AS SALDOCREDPERIODOANT,
       '000000000000000' AS SALDOCREDPERIODOANTST, korva.fmt_n(e.cgc, 14) AS ORIGEMSOFTWARE, '0' AS ORIGEMPREDIG,
       '000000000000000' AS ICMSFIXPER, repeat('0', 32) AS CHAVEINTERNA, '0000' AS FIXO,
       korva.fmt_n(CAST(:QTD_CFOP AS numeric), 4) AS QTD_CFOP,
       korva.fmt_n(CAST(:QTD_OCORRENCIAS AS numeric), 4) AS QTD_OCORRENCIAS,
       korva.fmt_n(CAST(:QTD_DIPAM AS numeric), 4) AS QTD_DIPAM,
       korva.fmt_n(CAST(:QTD_CR31 AS numeric), 4) AS QTD_CR31
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
 LIMIT 1
)SQL";

// CR 10: exits and entries per integer CFOP; CFOP the key of its CR 14 rows. The layout 0210 counts an
// interstate invoice only with a state GIA code other than 9, 11 and 26 (entries: also a São Paulo CT-e), an
// exit without a recipient state as one of the issuing company's state, and fills the substituted ST and the
// other taxes.
inline constexpr const char* Q_CFOP = R"SQL(
SELECT '10' AS CR_CFOP, rpad(CAST(g.cfop AS text), 6, '0') AS CODIGO_NATUREZA_OPERACAO,
       korva.gia_valor(g.valor_contabil, 'CR 10', 'VALOR_CONTABIL') AS VALOR_CONTABIL,
       korva.gia_valor(g.base_calculo, 'CR 10', 'BASE_CALCULO') AS BASE_CALCULO,
       korva.gia_valor(g.imposto, 'CR 10', 'IMPOSTO') AS IMPOSTO,
       korva.gia_valor(g.isenta, 'CR 10', 'ISENTA') AS ISENTA,
       korva.gia_valor(g.outras, 'CR 10', 'OUTRAS') AS OUTRAS, '000000000000000' AS IMPOSTO_RETIDO_ST,
       korva.gia_valor(g.st, 'CR 10', 'IMP_RET_SUBSTITUTO_ST') AS IMP_RET_SUBSTITUTO_ST,
       korva.gia_valor(g.substituido, 'CR 10', 'IMP_RET_SUBSTITUIDO') AS IMP_RET_SUBSTITUIDO,
       korva.gia_valor(g.outros_impostos, 'CR 10', 'OUTROS_IMPOSTOS') AS OUTROS_IMPOSTOS,
       CAST(g.cfop AS text) AS CFOP
  FROM (SELECT 0 AS lado, )SQL" NOVAGIA_CFOP R"SQL( AS cfop, sum(d.valor_contabil) AS valor_contabil,
               sum(d.base_calculo_icms) AS base_calculo, sum(d.valor_icms) AS imposto,
               sum(d.valor_icms_isentas) AS isenta, sum(d.valor_icms_outras) AS outras, sum(d.valor_icms_st) AS st,
               CAST(NULL AS numeric) AS substituido,
               sum(CASE WHEN )SQL" NOVAGIA_0210 R"SQL( THEN d.vlr_ipi_item END) AS outros_impostos
          FROM )SQL" NOVAGIA_SAIDAS R"SQL(
          LEFT JOIN korva_mat.estado s ON s.uf = )SQL" NOVAGIA_UF_SAIDA R"SQL(
         WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1 AND d.cfop IS NOT NULL AND NOT )SQL" NOVAGIA_CFOP_EXCLUIDO R"SQL(
           AND COALESCE(d.valor_contabil, 0) + COALESCE(d.base_calculo_icms, 0) + COALESCE(d.valor_icms, 0)
             + COALESCE(d.valor_icms_isentas, 0) + COALESCE(d.valor_icms_outras, 0) + COALESCE(d.valor_icms_st, 0) <> 0
           AND (NOT )SQL" NOVAGIA_0210 R"SQL( OR s.uf IS NOT NULL
                AND (NOT )SQL" NOVAGIA_INTERESTADUAL R"SQL( OR COALESCE(s.codigo_uf_gia, 0) NOT IN (9, 11, 26)))
         GROUP BY 2
        UNION ALL
        SELECT 1, )SQL" NOVAGIA_CFOP R"SQL(, sum(d.valor_contabil), sum(d.base_calculo_icms), sum(d.valor_icms),
               sum(d.valor_icms_isentas),
               sum(CASE WHEN )SQL" NOVAGIA_0210 R"SQL(
                        THEN COALESCE(d.valor_icms_outras_gia, 0) - COALESCE(d.valor_ipi_outras_gia, 0)
                        ELSE d.valor_icms_outras END),
               sum(d.valor_icms_st), sum(CASE WHEN )SQL" NOVAGIA_0210 R"SQL( THEN d.valor_icms_st_substituido END),
               sum(CASE WHEN )SQL" NOVAGIA_0210 R"SQL( THEN d.valor_ipi_outras_gia END)
          FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
          LEFT JOIN korva_mat.estado s ON s.uf = d.uf
         WHERE d.cfop IS NOT NULL AND NOT )SQL" NOVAGIA_CFOP_EXCLUIDO R"SQL(
           AND COALESCE(d.valor_contabil, 0) + COALESCE(d.base_calculo_icms, 0) + COALESCE(d.valor_icms, 0)
             + COALESCE(d.valor_icms_isentas, 0) + COALESCE(d.valor_icms_outras, 0) <> 0
           AND (NOT )SQL" NOVAGIA_0210 R"SQL( OR s.uf IS NOT NULL
                AND (NOT )SQL" NOVAGIA_INTERESTADUAL R"SQL( OR COALESCE(s.codigo_uf_gia, 0) NOT IN (9, 11, 26)
                     OR )SQL" NOVAGIA_CTE_SP R"SQL())
         GROUP BY 2) g
 ORDER BY 2, g.lado
)SQL";

// CR 14: interstate entries and exits of the period per CFOP text and state GIA code; CFOP and CODIGO_UF
// merge them with CR 10 and CR 18, BENEF tells an exit row. The layout 0210 takes the entries' other values
// without their GIA-other IPI and also a São Paulo CT-e.
inline constexpr const char* Q_DetalhesInterestaduais = R"SQL(
SELECT '14' AS CR_DETALHES_INTERESTADUAIS, to_char(g.uf, 'FM00') AS UF,
       korva.gia_valor(g.valor_contabil, 'CR 14', 'VALOR_CONTABIL_1') AS VALOR_CONTABIL_1,
       korva.gia_valor(g.base_calculo, 'CR 14', 'BASE_CALCULO_1') AS BASE_CALCULO_1,
       '000000000000000' AS VALOR_CONTABIL_2, '000000000000000' AS BASE_CALCULO_2,
       korva.gia_valor(g.imposto, 'CR 14', 'IMPOSTOS') AS IMPOSTOS,
       korva.gia_valor(g.outras, 'CR 14', 'OUTRAS') AS OUTRAS,
       CASE WHEN g.benef = 'BENEF' THEN korva.gia_valor(g.st, 'CR 14', 'ICMS_COBRADO_ST')
            ELSE '000000000000000' END AS ICMS_COBRADO_ST,
       '000000000000000' AS PETROLEO_ENERGIA,
       CASE WHEN g.benef = 'BENEF' THEN '000000000000000'
            ELSE korva.gia_valor(g.st, 'CR 14', 'OUTROS_PRODUTOS') END AS OUTROS_PRODUTOS,
       g.benef AS BENEF, g.cfop AS CFOP, g.uf AS CODIGO_UF
  FROM (SELECT '0' AS benef, korva.fmt_cfop(d.cfop) AS cfop, s.codigo_uf_gia AS uf,
               sum(d.valor_contabil) AS valor_contabil, sum(d.base_calculo_icms) AS base_calculo,
               sum(d.valor_icms) AS imposto,
               sum(CASE WHEN )SQL" NOVAGIA_0210 R"SQL(
                        THEN COALESCE(d.valor_icms_outras, 0) - COALESCE(d.valor_ipi_outras_gia, 0)
                        ELSE d.valor_icms_outras END) AS outras,
               sum(d.valor_icms_st) AS st
          FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
          JOIN korva_mat.estado s ON s.uf = d.uf
         WHERE )SQL" NOVAGIA_INTERESTADUAL R"SQL(
           AND (s.codigo_uf_gia NOT IN (9, 11, 26) OR )SQL" NOVAGIA_0210 R"SQL( AND )SQL" NOVAGIA_CTE_SP R"SQL()
         GROUP BY 2, 3
        UNION ALL
        SELECT 'BENEF', korva.fmt_cfop(d.cfop), s.codigo_uf_gia, sum(d.valor_contabil), sum(d.base_calculo_icms),
               sum(d.valor_icms), sum(d.valor_icms_outras), sum(d.valor_icms_st)
          FROM )SQL" NOVAGIA_SAIDAS R"SQL(
          JOIN korva_mat.estado s ON s.uf = d.uf AND s.codigo_uf_gia NOT IN (9, 11, 26)
         WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1 AND )SQL" NOVAGIA_INTERESTADUAL R"SQL(
         GROUP BY 2, 3) g
 ORDER BY g.cfop, g.uf, g.benef
)SQL";

// CR 18: exempt exits to the free-trade areas, one row per invoice; CFOP and CODIGO_UF name their CR 14 row.
// The layout 0210 writes the invoice number with nine digits.
inline constexpr const char* Q_CR18 = R"SQL(
SELECT '18' AS CR_ZFM_ALC, korva.fmt_n(d.documento, CASE WHEN )SQL" NOVAGIA_0210 R"SQL( THEN 9 ELSE 6 END) AS NF, to_char(d.data_emissao, 'YYYYMMDD') AS DATA,
       korva.fmt_implicito(COALESCE(d.valor_total, 0), 13, 2) AS VALOR, korva.fmt_n(d.cpf_cnpj, 14) AS CNPJ_DEST,
       korva.fmt_n(COALESCE(d.codigo_domicilio_tributario, 0), 5) AS MUNICIPIO_DEST,
       korva.fmt_cfop(d.cfop) AS CFOP, s.codigo_uf_gia AS CODIGO_UF, upper(d.nome_municipio) AS NOME_MUNICIPIO_DEST
  FROM )SQL" NOVAGIA_SAIDAS R"SQL(
  JOIN korva_mat.estado s ON s.uf = d.uf AND s.codigo_uf_gia IN (1, 3, 4, 23, 24)
 WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1
   AND CAST(d.cfop AS numeric) > 6000 AND CAST(d.cfop AS numeric) < 7000
   AND left(d.cfop, 4) NOT IN ('6107', '6108')
   AND d.codigo_domicilio_tributario IN (1, 105, 107, 255, 307, 605, 615, 9841, 9843, 9847, 99998, 301, 99999)
   AND d.valor_icms_isentas > 0
 GROUP BY d.id_nota_fiscal, d.documento, d.data_emissao, d.valor_total, d.cpf_cnpj, d.codigo_domicilio_tributario,
          korva.fmt_cfop(d.cfop), s.codigo_uf_gia, upper(d.nome_municipio)
 ORDER BY 7, 8, d.documento
)SQL";

// The counts of an item's reimbursement rows of one table (r.tipo_tabela = T) in CR 20.
#define NOVAGIA_CONTA_RESSARCIMENTOS(TABELA)                                                                 \
    " (SELECT count(*) FROM korva_fis.ressarcimento r "                                                      \
    "   WHERE r.id_apuracao_icms_item = i.id_apuracao_icms_item AND " TABELA ") "
#define NOVAGIA_CODIGOS_Q25 " ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730') "
// Subitem codes whose CR 20 line carries a Q28 count, which in both layouts takes only rows of
// table Q28: two such rows under code 00740 give 0002, while the same rows under 00218 give 0000.
// The list shares no code with the Q25 list, so no line has both counts above zero; a code added
// to both would end that. Q26 and Q27 have no list and are counted for whatever code the item has.
// Q28 rows are also identified differently, by their authorisation code instead of state
// registration and invoice number. The mask FM0000 holds counts up to 9999.
#define NOVAGIA_CODIGOS_Q28 " ('00220', '00221', '00740', '00741', '00223', '00744', '00745') "
// CR 20's texts: the history's description and legal basis for the codes ending in "99".
#define NOVAGIA_TEXTOS_CR20                                                                                  \
    " CASE i.tipo WHEN 'P' THEN '0' WHEN 'S' THEN '1' ELSE '' END AS PROPRIA_OU_ST, "                       \
    " korva.fmt_a(CASE WHEN right(i.codigo, 2) = '99' THEN trim(substr(i.descricao, 1, 100)) END, 100) AS FLEGAL, " \
    " korva.fmt_a(CASE WHEN right(i.codigo, 2) = '99' "                                                      \
    "                  THEN trim(substr(i.descricao_fundamentacao_legal, 1, 300)) END, 300) AS OCORRENCIA "
// CR 25 to CR 28's fields.
#define NOVAGIA_CAMPOS_RESSARCIMENTO                                                                         \
    " trim(replace(r.tipo_tabela, 'Q', '')) AS TIPO_TABELA, "                                               \
    " CASE WHEN r.tipo_tabela = 'Q28' THEN COALESCE(r.codigo_autorizacao, '') "                              \
    "      ELSE CAST(CAST(replace(r.ie, '.', '') AS numeric) AS text) "                                      \
    "           || to_char(CAST(r.nota_fiscal AS numeric), 'FM000000') END AS IDENTIFICACAO, "               \
    " korva.fmt_implicito(r.valor, 13, 2) AS VALOR "

// CR 20: the period's assessment items; CHAVE_RESSARCIMENTO (the item) keys their CR 25 to CR 28 rows.
inline constexpr const char* Q_Ocorrencias = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL()
SELECT '20' AS CR_OCORRENCIAS, i.codigo AS CODIGO_SUBITEM, korva.gia_valor(i.valor, 'CR 20', 'VALOR') AS VALOR,
       )SQL" NOVAGIA_TEXTOS_CR20 R"SQL(,
       to_char(CASE WHEN i.codigo IN )SQL" NOVAGIA_CODIGOS_Q25 R"SQL(
                    THEN )SQL" NOVAGIA_CONTA_RESSARCIMENTOS("true") R"SQL( ELSE 0 END, 'FM0000') AS Q25,
       to_char()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q26'") R"SQL(, 'FM0000') AS Q26,
       to_char()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q27'") R"SQL(, 'FM0000') AS Q27,
       to_char(CASE WHEN i.codigo IN )SQL" NOVAGIA_CODIGOS_Q28 R"SQL(
                    THEN )SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q28'") R"SQL( ELSE 0 END, 'FM0000') AS Q28,
       count(*) OVER () AS QUANTIDADE_LINHAS, CAST(i.id_apuracao_icms_item AS text) AS CHAVE_RESSARCIMENTO
  FROM i
 ORDER BY 2, 4, i.id_apuracao_icms_item
)SQL";

// CR 25 to CR 28: the reimbursement rows of the period's items, in each item's order.
inline constexpr const char* Q_Ressarcimento = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL()
SELECT )SQL" NOVAGIA_CAMPOS_RESSARCIMENTO R"SQL(, CAST(r.id_apuracao_icms_item AS text) AS CHAVE_RESSARCIMENTO
  FROM i
  JOIN korva_fis.ressarcimento r ON r.id_apuracao_icms_item = i.id_apuracao_icms_item
 ORDER BY r.id_apuracao_icms_item, r.tipo_tabela, r.ie, r.nota_fiscal, r.codigo_autorizacao
)SQL";

// Layout 0210, CR 20: one line per subitem code, own-or-ST flag and texts of the GIA history codes, the items
// of a code summed and their reimbursement counts added; CHAVE_RESSARCIMENTO (the code) keys CR 25 to CR 28.
inline constexpr const char* Q_Ocorrencias0210 = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL(), l AS (
    SELECT i.codigo, sum(i.valor) AS valor, )SQL" NOVAGIA_TEXTOS_CR20 R"SQL(,
           sum()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q25'") R"SQL() AS q25,
           sum()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q26'") R"SQL() AS q26,
           sum()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q27'") R"SQL() AS q27,
           sum()SQL" NOVAGIA_CONTA_RESSARCIMENTOS("r.tipo_tabela = 'Q28'") R"SQL() AS q28
      FROM i
     GROUP BY 1, 3, 4, 5
)
SELECT '20' AS CR_OCORRENCIAS, l.codigo AS CODIGO_SUBITEM, korva.gia_valor(l.valor, 'CR 20', 'VALOR') AS VALOR,
       l.propria_ou_st AS PROPRIA_OU_ST, l.flegal AS FLEGAL, l.ocorrencia AS OCORRENCIA,
       to_char(CASE WHEN l.codigo IN )SQL" NOVAGIA_CODIGOS_Q25 R"SQL( THEN l.q25 ELSE 0 END, 'FM0000') AS Q25,
       to_char(l.q26, 'FM0000') AS Q26, to_char(l.q27, 'FM0000') AS Q27,
       to_char(CASE WHEN l.codigo IN )SQL" NOVAGIA_CODIGOS_Q28 R"SQL( THEN l.q28 ELSE 0 END, 'FM0000') AS Q28,
       count(*) OVER () AS QUANTIDADE_LINHAS, l.codigo AS CHAVE_RESSARCIMENTO
  FROM l
 ORDER BY 2, 4, 5
)SQL";

// Layout 0210, CR 25 to CR 28: the reimbursement rows of every item of the period's GIA history codes, by the
// item's subitem code.
inline constexpr const char* Q_Ressarcimento0210 = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL()
SELECT )SQL" NOVAGIA_CAMPOS_RESSARCIMENTO R"SQL(, i.codigo AS CHAVE_RESSARCIMENTO
  FROM i
  JOIN korva_fis.ressarcimento r ON r.id_apuracao_icms_item = i.id_apuracao_icms_item
 ORDER BY i.codigo, r.codigo_autorizacao, r.id_ressarcimento
)SQL";

// The DIPAM-B freight exits of the period (the company group in the layout 0210), each invoice once.
#define NOVAGIA_NOTAS_FRETE                                                                                  \
    " ns AS ( "                                                                                              \
    "    SELECT DISTINCT d.sequencial_nota, d.documento, d.uf, d.nome_municipio, d.codigo_gia, d.valor_total, " \
    "           d.especie, d.data_emissao "                                                                  \
    "      FROM korva_fis.v_nota_saida_icms d "                                                              \
    "     WHERE d.codigo_empresa " NOVAGIA_EMPRESAS " AND d.situacao_nfe IN ('D', 'A') "                     \
    "       AND (" NOVAGIA_CFOP " BETWEEN 5351 AND 5399 OR " NOVAGIA_CFOP " BETWEEN 6351 AND 6399)) "
// DIPAM-B code "23" of the freight bills linked to an exit (by the collection city), of the exits that are
// an unlinked bill's own number, and of the exits with a CT-e: (code, state, city, municipality, value,
// document).
#define NOVAGIA_DIPAM_FRETES                                                                                 \
    " SELECT * FROM ( "                                                                                      \
    "    SELECT DISTINCT ON (n.sequencial_nota) '23', c.uf, c.descricao, c.codigo_gia, n.valor_total, "      \
    "           CASE WHEN f.numero_ctrc IS NULL THEN n.documento ELSE 0 END "                                \
    "      FROM korva_pec.frete_ctrc f "                                                                     \
    "      JOIN ns n ON n.sequencial_nota = f.sequencial_nota_saida_frete "                                  \
    "      JOIN korva_fin.cidade c ON c.id_cidade = f.id_cidade_coleta AND c.codigo_gia IS NOT NULL "         \
    "     WHERE f.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "                                       \
    "     ORDER BY n.sequencial_nota, f.id_frete_ctrc) s2 "                                                  \
    " UNION ALL "                                                                                            \
    " SELECT * FROM ( "                                                                                      \
    "    SELECT DISTINCT ON (n.sequencial_nota) '23', c.uf, c.descricao, c.codigo_gia, n.valor_total, "      \
    "           CAST(0 AS numeric) "                                                                         \
    "      FROM ns n "                                                                                       \
    "      JOIN korva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete IS NULL AND f.numero_ctrc = n.documento " \
    "                                 AND (f.valor_total IS NULL OR f.valor_total > 0) "                     \
    "      JOIN korva_fin.cidade c ON c.id_cidade = f.id_cidade_coleta AND c.codigo_gia IS NOT NULL "         \
    "     WHERE n.especie = 'CTR' AND n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "                 \
    "       AND NOT EXISTS (SELECT 1 FROM korva_pec.frete_ctrc l "                                           \
    "                        WHERE l.sequencial_nota_saida_frete = n.sequencial_nota "                       \
    "                          AND l.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL) "                   \
    "     ORDER BY n.sequencial_nota, f.id_frete_ctrc) s3 "                                                  \
    " UNION ALL "                                                                                            \
    " SELECT '23', n.uf, n.nome_municipio, n.codigo_gia, n.valor_total, n.documento "                        \
    "   FROM ns n "                                                                                          \
    "  WHERE n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "                                          \
    "    AND EXISTS (SELECT 1 FROM korva_fis.cte t WHERE t.sequencial_nota_saida = n.sequencial_nota) "

// CR 30: DIPAM-B values of São Paulo per code and municipality. CIDADE serves the check of a city without
// municipality code.
inline constexpr const char* Q_DipamB = R"SQL(
WITH )SQL" NOVAGIA_NOTAS_FRETE R"SQL(, u AS (
    SELECT DISTINCT ON (d.id_nota_fiscal) '11' AS cod, d.uf, d.nome_municipio AS cidade, d.codigo_gia_dest AS municipio,
           d.valor_total AS valor, CAST(0 AS numeric) AS documento
      FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
     WHERE d.origem = 'FE' AND d.codigo_gia IS NOT NULL
    UNION ALL
    )SQL" NOVAGIA_DIPAM_FRETES R"SQL(
)
SELECT '30' AS CR_DIPAM_B, u.cod AS COD_DIP,
       CASE WHEN u.municipio IS NULL THEN NULL ELSE korva.fmt_n(u.municipio, 5) END AS MUNICIPIO,
       korva.gia_valor(sum(u.valor), 'CR 30', 'VALOR') AS VALOR, u.cidade AS CIDADE, u.documento AS DOCUMENTO,
       u.uf AS UF, u.municipio AS CODIGO_MUNICIPIO
  FROM u
 WHERE u.uf = 'SP'
 GROUP BY u.cod, u.municipio, u.cidade, u.uf, u.documento
 ORDER BY u.cod, u.municipio, u.cidade, u.documento
)SQL";

// Layout 0210, CR 30: the producer entries placed by their rural property (a producer of person type "A" or
// "C" left out), the freight sources of the company group, every SP-related transport exit (code "23") and
// the exits of the electricity and communication CFOPs (code "25"); one line per code and municipality,
// documents no longer told apart.
inline constexpr const char* Q_DipamB0210 = R"SQL(
WITH )SQL" NOVAGIA_NOTAS_FRETE R"SQL(, sg AS (
    SELECT d.sequencial_nota, d.uf, d.uf_empresa, d.codigo_empresa, d.nome_municipio, d.codigo_gia,
           d.valor_total, d.cfop
      FROM )SQL" NOVAGIA_SAIDAS R"SQL(
     WHERE d.situacao_nfe IN ('D', 'A')
), u AS (
    SELECT DISTINCT ON (d.id_nota_fiscal) '11' AS cod,
           CASE WHEN cr.id_cidade IS NOT NULL THEN cr.uf ELSE d.uf END AS uf,
           CASE WHEN cr.id_cidade IS NOT NULL THEN cr.descricao ELSE d.nome_municipio END AS cidade,
           CASE WHEN cr.id_cidade IS NOT NULL THEN cr.codigo_gia ELSE d.codigo_gia_dest END AS municipio,
           d.valor_total AS valor, CAST(0 AS numeric) AS documento
      FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
      LEFT JOIN korva_pec.pecuarista pc ON pc.id_entidade = d.id_entidade
      LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = d.id_propriedade_rural
      LEFT JOIN korva_fin.cep cp ON cp.cep = pr.cep
      LEFT JOIN korva_fin.cidade cr ON cr.id_cidade = cp.codigo_cidade
     WHERE d.origem = 'FE' AND d.codigo_gia IS NOT NULL AND COALESCE(pc.tipo_pessoa, 'J') NOT IN ('A', 'C')
       AND CASE WHEN cr.id_cidade IS NOT NULL THEN cr.codigo_gia ELSE d.codigo_gia_dest END IS NOT NULL
    UNION ALL
    )SQL" NOVAGIA_DIPAM_FRETES R"SQL(
    UNION ALL
    SELECT * FROM (
        SELECT DISTINCT ON (d.sequencial_nota) '23', CASE WHEN d.uf = 'SP' THEN d.uf ELSE d.uf_empresa END,
               CASE WHEN d.uf = 'SP' THEN d.nome_municipio ELSE ce.descricao END,
               CASE WHEN d.uf = 'SP' THEN d.codigo_gia ELSE ce.codigo_gia END, d.valor_total, CAST(0 AS numeric)
          FROM sg d
          JOIN korva_fis.empresa e ON e.codigo_empresa = d.codigo_empresa
          LEFT JOIN korva_fin.cep cp ON replace(trim(cp.cep), '-', '') = replace(trim(e.cep), '-', '')
          LEFT JOIN korva_fin.cidade ce ON ce.id_cidade = cp.codigo_cidade
         WHERE ()SQL" NOVAGIA_CFOP R"SQL( BETWEEN 5351 AND 5399 OR )SQL" NOVAGIA_CFOP R"SQL( BETWEEN 6351 AND 6399)
           AND (d.uf = 'SP' OR d.uf_empresa = 'SP')
         ORDER BY d.sequencial_nota) s5
    UNION ALL
    SELECT * FROM (
        SELECT DISTINCT ON (d.sequencial_nota) '25', d.uf, d.nome_municipio, d.codigo_gia, d.valor_total,
               CAST(0 AS numeric)
          FROM sg d
         WHERE left(d.cfop, 3) IN ('542', '543', '544', '545', '546', '641', '642', '643', '644', '645', '646')
            OR )SQL" NOVAGIA_CFOP R"SQL( IN (5153, 6153, 5251, 5299, 6251, 6299, 7251, 7299)
         ORDER BY d.sequencial_nota) s6
)
SELECT '30' AS CR_DIPAM_B, u.cod AS COD_DIP,
       CASE WHEN u.municipio IS NULL THEN NULL ELSE korva.fmt_n(u.municipio, 5) END AS MUNICIPIO,
       korva.gia_valor(sum(u.valor), 'CR 30', 'VALOR') AS VALOR, u.cidade AS CIDADE, u.uf AS UF,
       u.municipio AS CODIGO_MUNICIPIO
  FROM u
 WHERE u.uf = 'SP'
 GROUP BY u.cod, u.municipio, u.cidade, u.uf
 ORDER BY u.cod, u.municipio, u.cidade
)SQL";

// CR 31: the export registrations of the period's exit notes.
inline constexpr const char* Q_CR31 = R"SQL(
WITH r AS (
    SELECT DISTINCT upper(translate(COALESCE(cp.numero_re, c.numero_re, i.numero_re), '/-.', '')) AS re
      FROM korva_mat.nota_saida ns
      JOIN korva_ven.container c ON c.situacao NOT IN ('C', 'D')
      LEFT JOIN korva_ven.container_produto cp ON cp.id_container = c.id_container
      JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
      JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
      JOIN korva_fin.indice x ON x.codigo_indice = o.codigo_moeda
      LEFT JOIN korva_fin.cliente cl ON cl.codigo_cliente = o.codigo_cliente
      JOIN korva_fis.empresa eb ON eb.codigo_empresa = i.codigo_empresa
     WHERE ns.codigo_empresa = :CODIGO_EMPRESA AND ns.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
       AND COALESCE(ns.situacao, '') NOT IN ('C', 'R')
       AND COALESCE(cp.sequencial_pedido, c.sequencial_pedido) = ns.sequencial_pedido
       AND COALESCE(cp.numero_re, c.numero_re, i.numero_re) IS NOT NULL
), n AS (
    SELECT DISTINCT CASE WHEN korva.so_caracter(r.re) = '' THEN korva.so_numero(r.re)
                         ELSE korva.so_numero(substr(r.re, 1, strpos(r.re, korva.so_caracter(r.re)) - 1)) END AS numero
      FROM r
)
SELECT '31' AS CR, lpad(COALESCE(n.numero, ''), 15, '0') AS RE, count(*) OVER () AS QUANTIDADE_REGISTRO
  FROM n
 ORDER BY 2
)SQL";

// Layout 0210, CR 31: the export declarations of the assessment's export invoices (shipped, or endorsed when
// the period row says so, in the period) that carry a finished order invoiced by the company group.
inline constexpr const char* Q_CR310210 = R"SQL(
WITH n AS (
    SELECT DISTINCT COALESCE(korva.so_numero(i.numero_declaracao_exp), '0') AS numero
      FROM korva_ven.invoice i
      JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)
      JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
      LEFT JOIN korva_fis.pais p ON p.id_pais = o.pais_destino
     WHERE CASE WHEN COALESCE(a.utiliza_data_averbacao_1100, 0) = 1 THEN i.data_averbacao_sd ELSE i.data_bl END
               BETWEEN :DATA_INICIAL AND :DATA_FINAL
       AND EXISTS (SELECT 1
                     FROM korva_ven.container c
                     JOIN korva_ven.pedido pe ON pe.sequencial_pedido = c.sequencial_pedido AND pe.situacao = 'F'
                     JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = pe.sequencial_pedido
                     JOIN korva_fis.v_nota_saida_icms d ON d.id_nota_fiscal = ns.id_nota_fiscal
                    WHERE c.id_invoice = i.id_invoice AND d.codigo_empresa )SQL" NOVAGIA_EMPRESAS R"SQL(
                      AND COALESCE(d.cod_sit, '') NOT IN ('02', '03', '04', '05'))
)
SELECT '31' AS CR, lpad(n.numero, 15, '0') AS RE, count(*) OVER () AS QUANTIDADE_REGISTRO
  FROM n
 ORDER BY 2
)SQL";

// ---------------------------------------------------------------- Mato Grosso do Sul lines
// The header gives the key (its first five fields, 18 characters) that the run writes before every other
// line; the other queries return the line's type and fields after the key. The dialog's values are bound as
// the controls show them; "type 3" is a Retificadora.

#define NOVAGIA_MS_TIPO3 " substr(:TipoGia_Codigo, 1, 1) = '3' "

// The key is the first five columns, 9 + 4 + 2 + 2 + 1 = 18 characters, so reordering or resizing
// one of them changes the start of the other lines as well. Codes are the first character of the
// bound text, so a dialog item has to begin with its code. For March 2024, a form of delivery
// beginning with 2 gives 2024, 03, 03; another form gives 2024, 00, 03. Unless the type begins
// with 3, the substitution fields hold a zero for a code and blanks for a year or month, which
// keeps the line's width. A null state registration becomes nine zeros.
inline constexpr const char* Q_CabecalhoGia = R"SQL(
SELECT lpad(trim(translate(COALESCE(e.inscricao_estadual, ''), '.-', '')), 9, '0') AS Contrib_InscEstad,
       to_char(CAST(:DATA_INICIAL AS date), 'YYYY') AS Gia_AnoRef,
       CASE WHEN substr(:Gia_FormaEntrSubstituida, 1, 1) = '2' THEN to_char(CAST(:DATA_INICIAL AS date), 'MM')
            ELSE '00' END AS Gia_MesIRef,
       to_char(CAST(:DATA_FINAL AS date), 'MM') AS Gia_MesFRef,
       korva.fmt_a(substr(:TipoGia_Codigo, 1, 1), 1) AS TipoGia_Codigo, '00' AS Gia_TipoNumero,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(substr(:Gia_TipoGiaSubstituta, 1, 1), 1) ELSE '0' END
           AS Gia_TipoGiaSubstituta,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(:Gia_AnoSubstituida, 4) ELSE '    ' END
           AS Gia_AnoSubstituida,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(:Gia_MesISubstituida, 2) ELSE '  ' END
           AS Gia_MesISubstituida,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(:Gia_MesFSubstituida, 2) ELSE '  ' END
           AS Gia_MesFSubstituida,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(substr(:Gia_TipoGiaSubstituida, 1, 1), 1) ELSE '0' END
           AS Gia_TipoGiaSubstituida,
       korva.fmt_a(substr(:Gia_FormaEntrSubstituida, 1, 1), 1) AS Gia_FormaEntrSubstituida,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(:Gia_AnoMudanca, 4) ELSE '    ' END AS Gia_AnoMudanca,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(:Gia_MesMudanca, 2) ELSE '  ' END AS Gia_MesMudanca,
       CASE WHEN )SQL" NOVAGIA_MS_TIPO3 R"SQL( THEN korva.fmt_a(substr(:Justif_Codigo, 1, 1), 1) ELSE '0' END
           AS Justif_Codigo
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
 LIMIT 1
)SQL";

// "01": exits and entries per integer CFOP, state and rate (groups whose values add up to zero dropped),
// summed again per CFOP, state and rate.
inline constexpr const char* Q_Operacoes = R"SQL(
WITH g AS (
    SELECT )SQL" NOVAGIA_CFOP R"SQL( AS cfop, d.uf, COALESCE(d.aliquota_icms, 0) AS aliquota,
           sum(d.valor_contabil) AS valor_contabil, sum(d.base_calculo_icms) AS base_calculo,
           sum(d.valor_icms) AS imposto, sum(d.valor_icms_isentas) AS isenta, sum(d.valor_icms_outras) AS outras,
           sum(d.base_calculo_icms_st) AS base_st, sum(d.valor_icms_st) AS st
      FROM )SQL" NOVAGIA_SAIDAS R"SQL(
     WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1 AND d.cfop IS NOT NULL AND NOT )SQL" NOVAGIA_CFOP_EXCLUIDO R"SQL(
     GROUP BY 1, 2, 3
    UNION ALL
    SELECT )SQL" NOVAGIA_CFOP R"SQL(, d.uf, COALESCE(d.aliquota_icms, 0), sum(d.valor_contabil),
           sum(d.base_calculo_icms), sum(d.valor_icms), sum(d.valor_icms_isentas), sum(d.valor_icms_outras),
           sum(d.base_calculo_icms_st), sum(d.valor_icms_st)
      FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
     WHERE d.cfop IS NOT NULL AND NOT )SQL" NOVAGIA_CFOP_EXCLUIDO R"SQL(
     GROUP BY 1, 2, 3
)
SELECT '01' AS Gia_TipoNumero, to_char(g.cfop, 'FM0000') AS Cfop_Codigo,
       korva.fmt_n(g.aliquota * 100, 5) AS CargaTribLiquida, korva.fmt_a(g.uf, 2) AS UF_Sigla,
       korva.gia_valor(sum(g.valor_contabil), 'MS 01', 'ValorContabil') AS ValorContabil,
       korva.gia_valor(sum(g.base_calculo), 'MS 01', 'BaseCalcIntegral') AS BaseCalcIntegral,
       korva.gia_valor(sum(g.imposto), 'MS 01', 'Imposto') AS Imposto,
       korva.gia_valor(sum(g.isenta), 'MS 01', 'IsentaNaoTributada') AS IsentaNaoTributada,
       korva.gia_valor(sum(g.outras), 'MS 01', 'Outras') AS Outras,
       korva.gia_valor(sum(g.base_st), 'MS 01', 'BaseCalcSubstTrib') AS BaseCalcSubstTrib,
       korva.gia_valor(sum(g.st), 'MS 01', 'ImpostoRetidoSubstTrib') AS ImpostoRetidoSubstTrib
  FROM g
 WHERE COALESCE(g.valor_contabil, 0) + COALESCE(g.base_calculo, 0) + COALESCE(g.imposto, 0) + COALESCE(g.isenta, 0)
     + COALESCE(g.outras, 0) + COALESCE(g.st, 0) <> 0
 GROUP BY g.cfop, g.uf, g.aliquota
 ORDER BY g.cfop, g.uf, g.aliquota
)SQL";

// The principal period row of the company (MS lines "02", "03" and "51").
#define NOVAGIA_PRINCIPAL                                                                                    \
    " a.codigo_empresa = :CODIGO_EMPRESA AND a.tipo = 'P' AND a.data_inicial = :DATA_INICIAL "               \
    " AND a.data_final = :DATA_FINAL "

// "02": the ICMS assessment of the principal period row, with its positive items' sums by history type.
inline constexpr const char* Q_ApuracaoICMS = R"SQL(
SELECT '02' AS Gia_TipoNumero, korva.gia_valor(a.valor_saida, 'MS 02', 'SaidPrestDebImposto') AS SaidPrestDebImposto,
       korva.gia_valor(s.outros_debitos, 'MS 02', 'OutrosDeb') AS OutrosDeb,
       '000000000000000' AS EstornoCredSaidBCeCP,
       korva.gia_valor(s.estorno_creditos, 'MS 02', 'EstornoCred') AS EstornoCred,
       korva.gia_valor(a.total_debito, 'MS 02', 'TotalDeb') AS TotalDeb,
       korva.gia_valor(a.valor_entrada, 'MS 02', 'EntrAquisCredImposto') AS EntrAquisCredImposto,
       korva.gia_valor(a.saldo_credor_periodo_anterior, 'MS 02', 'SaldoCredorExAnterior') AS SaldoCredorExAnterior,
       korva.gia_valor(s.outros_creditos, 'MS 02', 'OutrosCred') AS OutrosCred,
       korva.gia_valor(s.estorno_debitos, 'MS 02', 'EstornoDeb') AS EstornoDeb,
       korva.gia_valor(a.total_credito, 'MS 02', 'TotalCred') AS TotalCred,
       korva.gia_valor(a.saldo_devedor, 'MS 02', 'SaldoDevedor') AS SaldoDevedor,
       '000000000000000' AS SaldoCredor, korva.gia_valor(a.deducao, 'MS 02', 'Deducoes') AS Deducoes,
       korva.gia_valor(a.imposto_recolher, 'MS 02', 'ImpostoRecolher') AS ImpostoRecolher,
       korva.gia_valor(a.saldo_credor_transportar, 'MS 02', 'SaldoCredorTransportar') AS SaldoCredorTransportar,
       '000000000000000' AS SaldoCredorTransferir
  FROM korva_fis.apuracao_icms a
  LEFT JOIN LATERAL (
      SELECT sum(it.valor) FILTER (WHERE h.tipo = 'D' AND COALESCE(h.estorno, 0) = 0) AS outros_debitos,
             sum(it.valor) FILTER (WHERE h.tipo = 'C' AND COALESCE(h.estorno, 0) = 1) AS estorno_creditos,
             sum(it.valor) FILTER (WHERE h.tipo = 'C' AND COALESCE(h.estorno, 0) = 0) AS outros_creditos,
             sum(it.valor) FILTER (WHERE h.tipo = 'D' AND COALESCE(h.estorno, 0) = 1) AS estorno_debitos
        FROM korva_fis.apuracao_icms_item it
        JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
       WHERE it.id_apuracao_icms = a.id_apuracao_icms AND it.valor > 0 AND )SQL" NOVAGIA_HISTORICOS_GIA R"SQL(
  ) s ON true
 WHERE )SQL" NOVAGIA_PRINCIPAL R"SQL(
 ORDER BY a.id_apuracao_icms
 LIMIT 1
)SQL";

// "03": the ST assessment, zeros, under the same condition as "02".
inline constexpr const char* Q_ApuracaoIcmsST = R"SQL(
SELECT '03' AS Gia_TipoNumero, '000000000000000' AS BaseCalcSubsTrib, '000000000000000' AS ICMSSubsTrib,
       '000000000000000' AS SaldoCredorAnterior, '000000000000000' AS Devolucoes,
       '000000000000000' AS ImpostoRecolher, '000000000000000' AS SaldoCredorTransportar,
       '000000000000000' AS OutrosCred, '000000000000000' AS BaseCalcSTTransp, '000000000000000' AS ImpostoDevidoTransp
  FROM korva_fis.apuracao_icms a
 WHERE )SQL" NOVAGIA_PRINCIPAL R"SQL(
 LIMIT 1
)SQL";

// "04": the rate differential of the period's entries, X from RS, SC, PR, SP, RJ and MG, Y from the others;
// no line without such entries.
#define NOVAGIA_MS_X " d.uf IN ('RS', 'SC', 'PR', 'SP', 'RJ', 'MG') "
// An aggregate without GROUP BY returns one row even over no input, so HAVING count(*) > 0 is what
// suppresses the line when no entry qualifies. An entry qualifies with a positive differential
// base or a positive differential value. The rate written is the highest of its group, times 100:
// rates 5 and 7 in group X give 700. COALESCE stands around max, so a group without entries gets
// rate 0. With a base of 1000 from SP and 500 from BA, BaseCalculoX sums 1000 and BaseCalculoY
// 500. An entry with a null state passes neither filter, as NOT of null is still null.
inline constexpr const char* Q_DiferencialAliquota = R"SQL(
SELECT '04' AS Gia_TipoNumero,
       korva.fmt_n(COALESCE(max(d.aliquota_icms_diferencial) FILTER (WHERE )SQL" NOVAGIA_MS_X R"SQL(), 0) * 100, 5)
           AS AliquotaX,
       korva.fmt_n(COALESCE(max(d.aliquota_icms_diferencial) FILTER (WHERE NOT )SQL" NOVAGIA_MS_X R"SQL(), 0) * 100, 5)
           AS AliquotaY,
       korva.gia_valor(sum(d.base_calculo_icms_diferencial) FILTER (WHERE )SQL" NOVAGIA_MS_X R"SQL(), 'MS 04',
                       'BaseCalculoX') AS BaseCalculoX,
       korva.gia_valor(sum(d.base_calculo_icms_diferencial) FILTER (WHERE NOT )SQL" NOVAGIA_MS_X R"SQL(), 'MS 04',
                       'BaseCalculoY') AS BaseCalculoY,
       korva.gia_valor(sum(d.valor_icms_diferencial) FILTER (WHERE )SQL" NOVAGIA_MS_X R"SQL(), 'MS 04',
                       'ICMSApuradoX') AS ICMSApuradoX,
       korva.gia_valor(sum(d.valor_icms_diferencial) FILTER (WHERE NOT )SQL" NOVAGIA_MS_X R"SQL(), 'MS 04',
                       'ICMSApuradoY') AS ICMSApuradoY
  FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
 WHERE d.cfop IS NOT NULL AND NOT )SQL" NOVAGIA_CFOP_EXCLUIDO R"SQL(
   AND (d.base_calculo_icms_diferencial > 0 OR d.valor_icms_diferencial > 0)
HAVING count(*) > 0
)SQL";

// "51": other credits of the principal period per credit code (the first two characters of the subitem code).
inline constexpr const char* Q_ApuracaoOutrosCreditos = R"SQL(
SELECT '51' AS Gia_TipoNumero, to_char(g.codigo, 'FM00') AS Credito_Codigo,
       korva.gia_valor(g.valor, 'MS 51', 'Valor') AS Valor
  FROM (SELECT COALESCE(CAST(NULLIF(regexp_replace(substr(CAST(trim_scale(COALESCE(h.codigo_subitem, 0)) AS text), 1, 2),
                                                   '[^0-9]', '', 'g'), '') AS integer), 0) AS codigo,
               sum(it.valor) FILTER (WHERE h.tipo = 'C' AND COALESCE(h.estorno, 0) = 0) AS valor
          FROM korva_fis.apuracao_icms a
          JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms
          JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
         WHERE )SQL" NOVAGIA_PRINCIPAL R"SQL( AND it.valor > 0 AND )SQL" NOVAGIA_HISTORICOS_GIA R"SQL(
         GROUP BY 1) g
 ORDER BY g.codigo
)SQL";

// ---------------------------------------------------------------- Mato Grosso XML
// Every column is one line of the document, indentation and tags included; text values pass through
// korva.xml_texto ("&" and "<" escaped), amounts through korva.gia_decimal.

// The company's general data, its head company's exercise configuration covering the period (the
// accountant) and its city; no row when the postal code or the configuration is missing. INSCRICAO_ESTADUAL
// and CNAE_EMPRESA (not written) serve the checks before the file.
inline constexpr const char* Q_GERAL = R"SQL(
WITH m AS (
    SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA)
                THEN (SELECT min(f.codigo_empresa) FROM korva_fis.filial f
                       WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA AND f.coligada = 0)
                ELSE CAST(:CODIGO_EMPRESA AS numeric) END AS codigo_empresa
)
SELECT '<GIA>' AS CAMPO_00, ' <GERAL>' AS CAMPO_01, '  <IDENTIFICACAO>' AS CAMPO_02,
       '   <ie>' || COALESCE(NULLIF(ltrim(regexp_replace(COALESCE(e.inscricao_estadual, ''), '[.\-/]', '', 'g'), '0'), ''), '0')
           || '</ie>' AS CAMPO_03,
       '   <perIni>' || to_char(CAST(:DATA_INICIAL AS date), 'DD/MM/YYYY') || '</perIni>' AS CAMPO_04,
       '   <perFin>' || to_char(CAST(:DATA_FINAL AS date), 'DD/MM/YYYY') || '</perFin>' AS CAMPO_05,
       '   <tipo>' || korva.xml_texto(substr(:tipo, 1, 1)) || '</tipo>' AS CAMPO_06,
       '   <motivo>' || korva.xml_texto(substr(:motivo, 1, 1)) || '</motivo>' AS CAMPO_07,
       '  </IDENTIFICACAO>' AS CAMPO_08, '  <CONTRIBUINTE>' AS CAMPO_09,
       '   <tipoCont>' || COALESCE(CAST(e.tipo_contribuinte AS text), '') || '</tipoCont>' AS CAMPO_10,
       '   <razaosocial>' || korva.xml_texto(e.razao_social) || '</razaosocial>' AS CAMPO_11,
       '   <fone>(0XX)' || korva.xml_texto(replace(replace(COALESCE(e.fone, ''), '(', ''), ')', '-')) || '</fone>'
           AS CAMPO_12,
       '   <escrtcontabil>' || COALESCE(CAST(e.escrita_contabil_regular AS text), '') || '</escrtcontabil>' AS CAMPO_13,
       '   <datajucemat>' || COALESCE(to_char(e.data_jucemat, 'DD/MM/YYYY'), '') || '</datajucemat>' AS CAMPO_14,
       '   <datasefaz>' || COALESCE(to_char(e.data_sefaz, 'DD/MM/YYYY'), '') || '</datasefaz>' AS CAMPO_15,
       '  </CONTRIBUINTE>' AS CAMPO_16, '  <OUTRASINFORMACOES>' AS CAMPO_17,
       '   <periodicidade>' || korva.xml_texto(substr(:periodicidade, 1, 1)) || '</periodicidade>' AS CAMPO_18,
       '   <municipioOrigem>' || COALESCE(CAST(ci.codigo_gia AS text), '') || '</municipioOrigem>' AS CAMPO_31,
       '   <cnaeFiscal>' || korva.xml_texto(translate(COALESCE(NULLIF(trim(e.cnae), ''), :CNAE_PADRAO, ''), ' .-', ''))
           || '</cnaeFiscal>' AS CAMPO_19,
       '   <caixaInicio>' || korva.gia_decimal(CAST(:CaixaInicio AS numeric)) || '</caixaInicio>' AS CAMPO_20,
       '   <caixaFinal>' || korva.gia_decimal(CAST(:CaixaFinal AS numeric)) || '</caixaFinal>' AS CAMPO_21,
       '   <funcionariosInicio>' || korva.xml_texto(COALESCE(NULLIF(:FuncionariosInicio, ''), '0'))
           || '</funcionariosInicio>' AS CAMPO_22,
       '   <funcionariosFinal>' || korva.xml_texto(COALESCE(NULLIF(:FuncionariosFinal, ''), '0'))
           || '</funcionariosFinal>' AS CAMPO_23,
       '   <tipoContabilista>' || korva.xml_texto(substr(:TipoContabilista, 1, 1)) || '</tipoContabilista>' AS CAMPO_24,
       '   <crcContabilista>' || korva.xml_texto(substr(translate(COALESCE(c.contador_crc, ''), '/-', ''), 1, 11))
           || '</crcContabilista>' AS CAMPO_25,
       '   <dataGeracaoArquivo>' || to_char(korva.sysdate(), 'DD/MM/YYYY') || '</dataGeracaoArquivo>' AS CAMPO_26,
       '   <movimentacaoPeriodo>' || korva.xml_texto(:MovimentacaoPeriodo) || '</movimentacaoPeriodo>' AS CAMPO_27,
       '   <movimentacaoExercicio>' || korva.xml_texto(:MovimentacaoExercicio) || '</movimentacaoExercicio>' AS CAMPO_28,
       '   <versaoprog>' || korva.xml_texto(e.versao_front_end) || '</versaoprog>' AS CAMPO_29,
       '  </OUTRASINFORMACOES>' AS CAMPO_30, ' </GERAL>' AS CAMPO_32,
       CAST(:MovimentacaoExercicio AS text) AS MOVIMENTACAOEXERCICIO,
       e.inscricao_estadual AS INSCRICAO_ESTADUAL, NULLIF(trim(e.cnae), '') AS CNAE_EMPRESA
  FROM korva_fis.empresa e
  JOIN m ON true
  JOIN korva_fis.configuracao_exercicio c
    ON c.codigo_empresa = m.codigo_empresa AND CAST(:DATA_INICIAL AS date) BETWEEN c.data_inicio AND c.data_final
  JOIN korva_fin.cep p ON replace(trim(p.cep), '-', '') = replace(trim(e.cep), '-', '')
  JOIN korva_fin.cidade ci ON ci.id_cidade = p.codigo_cidade
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
 LIMIT 1
)SQL";

// The stock by GIA class, initial and final (korva_fis.gia_estoque), always one row.
#define NOVAGIA_ESTOQUE(COL, TIPO, TAG) \
    " '   <" TAG ">' || korva.gia_decimal((SELECT x." COL " FROM e x WHERE x.tipo = '" TIPO "')) || '</" TAG ">' "
// P must be a string literal, because it is joined with its neighbours at compile time: "inicial"
// followed by "_tributada" names the column inicial_tributada of e. One use yields 15 select
// expressions, 14 read from e and a fixed zero for third-party stock, and it ends without a comma,
// so the statement around it adds its own. Classes MC and BA have only the outras column. Each
// amount is a scalar subquery: a class missing from e passes null to korva.gia_decimal and the row
// stays, whereas two rows of the same class would make the statement fail.
#define NOVAGIA_ESTOQUE_BLOCO(P)                                                                              \
    NOVAGIA_ESTOQUE(P "_tributada", "PR", "valrMateriaPrimaTributada") ", "                                   \
    NOVAGIA_ESTOQUE(P "_isenta", "PR", "valrMateriaPrimaIsenta") ", "                                         \
    NOVAGIA_ESTOQUE(P "_outras", "PR", "valrMateriaPrimaOutras") ", "                                         \
    NOVAGIA_ESTOQUE(P "_tributada", "ME", "valrMercadoriaTributada") ", "                                     \
    NOVAGIA_ESTOQUE(P "_isenta", "ME", "valrMercadoriaIsenta") ", "                                           \
    NOVAGIA_ESTOQUE(P "_outras", "ME", "valrMercadoriaOutras") ", "                                           \
    NOVAGIA_ESTOQUE(P "_tributada", "PA", "valrProdutosAcabadosTributada") ", "                               \
    NOVAGIA_ESTOQUE(P "_isenta", "PA", "valrProdutosAcabadosIsenta") ", "                                     \
    NOVAGIA_ESTOQUE(P "_outras", "PA", "valrProdutosAcabadosOutras") ", "                                     \
    NOVAGIA_ESTOQUE(P "_tributada", "PE", "valrProdutosElaboracaoTributada") ", "                             \
    NOVAGIA_ESTOQUE(P "_isenta", "PE", "valrProdutosElaboracaoIsenta") ", "                                   \
    NOVAGIA_ESTOQUE(P "_outras", "PE", "valrProdutosElaboracaoOutras") ", "                                   \
    NOVAGIA_ESTOQUE(P "_outras", "MC", "valrMaterialConsumoOutras") ", "                                      \
    NOVAGIA_ESTOQUE(P "_outras", "BA", "valrBensAtivoOutras") ", "                                            \
    " '   <valrEstoqueTerceirosOutras>0</valrEstoqueTerceirosOutras>' "
inline constexpr const char* Q_ESTOQUE = R"SQL(
WITH e AS (SELECT * FROM korva_fis.gia_estoque(CAST(:CODIGO_EMPRESA AS numeric), CAST(:DATA_INICIAL AS date),
                                               CAST(:DATA_FINAL AS date), CAST(:LEIAUTE_0210 AS integer)))
SELECT ' <ESTOQUE>', '  <INICIAL>', )SQL" NOVAGIA_ESTOQUE_BLOCO("inicial") R"SQL(, '  </INICIAL>', '  <FINAL>',
       )SQL" NOVAGIA_ESTOQUE_BLOCO("final") R"SQL(, '  </FINAL>', ' </ESTOQUE>'
)SQL";

// The assessment per month of the period rows with the period's dates; the other debits and credits from
// the items that are no reversal (layout 0210: of the history codes flagged for the EFD).
inline constexpr const char* Q_APURACAO = R"SQL(
SELECT ' <APURACAO>' AS CAMPO_00, '  <mesReferencia>' || to_char(g.mes, 'FM00') || '</mesReferencia>' AS CAMPO_01,
       '  <valrDebitoImpostoSaidas>' || korva.gia_decimal(g.saida) || '</valrDebitoImpostoSaidas>' AS CAMPO_02,
       '  <valrCreditoImpostoEntradas>' || korva.gia_decimal(g.entrada) || '</valrCreditoImpostoEntradas>' AS CAMPO_03,
       '  <valrOutrosDebitos>' || korva.gia_decimal(g.outros_debitos) || '</valrOutrosDebitos>' AS CAMPO_04,
       '  <valrOutrosCreditos>' || korva.gia_decimal(g.outros_creditos) || '</valrOutrosCreditos>' AS CAMPO_05,
       '  <valrEstornoCreditos>' || korva.gia_decimal(g.estorno_credito) || '</valrEstornoCreditos>' AS CAMPO_06,
       '  <valrEstornoDebitos>' || korva.gia_decimal(g.estorno_debito) || '</valrEstornoDebitos>' AS CAMPO_07,
       '  <valrSaldoCredorPeriodoAnterior>' || korva.gia_decimal(g.saldo_anterior) || '</valrSaldoCredorPeriodoAnterior>'
           AS CAMPO_08,
       '  <valrSaldoCredorFimPeriodo>' || korva.gia_decimal(g.saldo_credor) || '</valrSaldoCredorFimPeriodo>' AS CAMPO_09,
       '  <valrSaldoDevedorFimPeriodo>' || korva.gia_decimal(g.saldo_devedor) || '</valrSaldoDevedorFimPeriodo>'
           AS CAMPO_10,
       ' </APURACAO>' AS CAMPO_11
  FROM (SELECT CAST(extract(month FROM a.data_inicial) AS integer) AS mes, sum(a.valor_saida) AS saida,
               sum(a.valor_entrada) AS entrada, sum(s.outros_debitos) AS outros_debitos,
               sum(s.outros_creditos) AS outros_creditos, sum(a.estorno_credito) AS estorno_credito,
               sum(a.estorno_debito) AS estorno_debito, sum(a.saldo_credor_periodo_anterior) AS saldo_anterior,
               sum(a.saldo_credor_transportar) AS saldo_credor, sum(a.saldo_devedor) AS saldo_devedor
          FROM korva_fis.apuracao_icms a
          LEFT JOIN LATERAL (
              SELECT sum(it.valor) FILTER (WHERE h.tipo = 'D') AS outros_debitos,
                     sum(it.valor) FILTER (WHERE h.tipo = 'C') AS outros_creditos
                FROM korva_fis.apuracao_icms_item it
                JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
               WHERE it.id_apuracao_icms = a.id_apuracao_icms AND COALESCE(h.estorno, 0) = 0
                 AND (NOT )SQL" NOVAGIA_0210 R"SQL( OR h.efd_gia = 1)
          ) s ON true
         WHERE a.codigo_empresa = :CODIGO_EMPRESA AND a.data_inicial = :DATA_INICIAL AND a.data_final = :DATA_FINAL
         GROUP BY 1) g
 ORDER BY g.mes
)SQL";

// Payments: the month and fixed zeros, one row.
#define NOVAGIA_ZERO(TAG) " '  <" TAG ">0.00</" TAG ">' "
// Reads no table, so it gives its row for any company and DATA_INICIAL is its only parameter. The
// row has 22 columns: the opening tag, the month, 19 amounts (CAMPO_02 to CAMPO_20) and the
// closing tag. A period starting on 1 March writes 03, the same two-digit form that the assessment
// query gets from its FM00 mask. The zeros are literal text and do not pass through
// korva.gia_decimal, so a change of number format there would not reach them. XML names are
// case-sensitive and the macro writes one spelling into both the opening and the closing tag.
inline constexpr const char* Q_RECOLHIMENTO = R"SQL(
SELECT ' <RECOLHIMENTO>' AS CAMPO_00,
       '  <mesReferencia>' || to_char(CAST(:DATA_INICIAL AS date), 'MM') || '</mesReferencia>' AS CAMPO_01,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsNormal") R"SQL( AS CAMPO_02,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsImportacao") R"SQL( AS CAMPO_03,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsDiferencial") R"SQL( AS CAMPO_04,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsDiferencialConsumo") R"SQL( AS CAMPO_05,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsSubstituicao") R"SQL( AS CAMPO_06,
       )SQL" NOVAGIA_ZERO("valrRecolhidoPrazoIcmsGarantido") R"SQL( AS CAMPO_07,
       )SQL" NOVAGIA_ZERO("valrRecolhidoVencidoIcmsNormal") R"SQL( AS CAMPO_08,
       )SQL" NOVAGIA_ZERO("valrRecolhidoVencidoIcmsImportacao") R"SQL( AS CAMPO_09,
       )SQL" NOVAGIA_ZERO("valrRecolhidoVencidoIcmsDiferencial") R"SQL( AS CAMPO_10,
       )SQL" NOVAGIA_ZERO("valrRecolhidoVencidoIcmsDiferencialConsumo") R"SQL( AS CAMPO_11,
       )SQL" NOVAGIA_ZERO("valrRecolhidoVencidoIcmsSubstituicao") R"SQL( AS CAMPO_12,
       )SQL" NOVAGIA_ZERO("valrVencidoNaoRecolhidoIcmsNormal") R"SQL( AS CAMPO_13,
       )SQL" NOVAGIA_ZERO("valrVencidoNaoRecolhidoIcmsImportacao") R"SQL( AS CAMPO_14,
       )SQL" NOVAGIA_ZERO("valrVencidoNaoRecolhidoIcmsDiferencial") R"SQL( AS CAMPO_15,
       )SQL" NOVAGIA_ZERO("valrVencidoNaoRecolhidoIcmsDiferencialConsumo") R"SQL( AS CAMPO_16,
       )SQL" NOVAGIA_ZERO("valrVencidoNaoRecolhidoIcmssubstituicao") R"SQL( AS CAMPO_17,
       )SQL" NOVAGIA_ZERO("valrBeneficiosFiscaisIcmsNormal") R"SQL( AS CAMPO_18,
       )SQL" NOVAGIA_ZERO("valrSaldoDevedorEstimativa") R"SQL( AS CAMPO_19,
       )SQL" NOVAGIA_ZERO("valrSaldoCredorEstimativa") R"SQL( AS CAMPO_20,
       ' </RECOLHIMENTO>' AS CAMPO_21
)SQL";

// Entries and exits of the period together per CFOP text.
inline constexpr const char* Q_ENTRADASSAIDAS = R"SQL(
SELECT ' <ENTRADASSAIDAS>' AS CAMPO_00, '  <codgCfop>' || replace(g.cfop, ' ', '') || '</codgCfop>' AS CAMPO_01,
       '  <valrContabil>' || korva.gia_decimal(sum(g.valor_contabil)) || '</valrContabil>' AS CAMPO_02,
       '  <valrBaseCalculo>' || korva.gia_decimal(sum(g.base_calculo_icms)) || '</valrBaseCalculo>' AS CAMPO_03,
       '  <valrImposto>' || korva.gia_decimal(sum(g.valor_icms)) || '</valrImposto>' AS CAMPO_04,
       '  <valrIsentasNaoTributadas>' || korva.gia_decimal(sum(g.valor_icms_isentas)) || '</valrIsentasNaoTributadas>'
           AS CAMPO_05,
       '  <valrOutras>' || korva.gia_decimal(sum(g.valor_icms_outras)) || '</valrOutras>' AS CAMPO_06,
       '  <valrIpi>' || korva.gia_decimal(sum(g.base_calculo_ipi)) || '</valrIpi>' AS CAMPO_07,
       '  <valrImpostoRetido>0.00</valrImpostoRetido>' AS CAMPO_08, ' </ENTRADASSAIDAS>' AS CAMPO_09
  FROM (SELECT korva.fmt_cfop(d.cfop) AS cfop, d.valor_contabil, d.base_calculo_icms, d.valor_icms,
               d.valor_icms_isentas, d.valor_icms_outras, d.base_calculo_ipi
          FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
        UNION ALL
        SELECT korva.fmt_cfop(d.cfop), d.valor_contabil, d.base_calculo_icms, d.valor_icms, d.valor_icms_isentas,
               d.valor_icms_outras, d.base_calculo_ipi
          FROM )SQL" NOVAGIA_SAIDAS R"SQL() g
 WHERE g.cfop IS NOT NULL
 GROUP BY g.cfop
 ORDER BY g.cfop
)SQL";

// Annex I: in-state transport services per municipality, from the freight bills linked to authorised exits
// (the collection city) and from the authorised exits with a CT-e (the invoice's city), each invoice once
// per source.
inline constexpr const char* Q_AnexoI = R"SQL(
WITH ns AS (
    SELECT DISTINCT d.sequencial_nota, d.uf, d.codigo_gia, d.valor_total, d.data_emissao
      FROM korva_fis.v_nota_saida_icms d
     WHERE d.codigo_empresa )SQL" NOVAGIA_EMPRESAS R"SQL( AND d.situacao_nfe = 'A'
), u AS (
    SELECT DISTINCT ON (n.sequencial_nota) c.codigo_gia AS municipio, n.valor_total AS valor
      FROM korva_pec.frete_ctrc f
      JOIN ns n ON n.sequencial_nota = f.sequencial_nota_saida_frete
      JOIN korva_fin.cidade c ON c.id_cidade = f.id_cidade_coleta AND c.codigo_gia IS NOT NULL
     WHERE f.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
       AND korva.codigo_regiao_uf(c.uf, :CODIGO_EMPRESA) = 'DE'
    UNION ALL
    SELECT n.codigo_gia, n.valor_total
      FROM ns n
     WHERE n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL AND n.codigo_gia IS NOT NULL
       AND korva.codigo_regiao_uf(n.uf, :CODIGO_EMPRESA) = 'DE'
       AND EXISTS (SELECT 1 FROM korva_fis.cte t WHERE t.sequencial_nota_saida = n.sequencial_nota)
)
SELECT '  <ANEXOI>' AS CAMPO_1, '   <tipoAnexo>1</tipoAnexo>' AS CAMPO_2,
       '   <codgMunicipio>' || trim(CAST(u.municipio AS text)) || '</codgMunicipio>' AS CAMPO_3,
       '   <codgCop>3</codgCop>' AS CAMPO_4,
       '   <valrContabil>' || korva.gia_decimal(sum(u.valor)) || '</valrContabil>' AS CAMPO_5, '  </ANEXOI>' AS CAMPO_6
  FROM u
 GROUP BY u.municipio
 ORDER BY u.municipio
)SQL";

// Annex III: interstate entries (2xxx) and exits (6xxx) per state.
inline constexpr const char* Q_ANEXOIII_ENTRADA = R"SQL(
SELECT '  <ENTRADAS>' AS CAMPO_1, '   <codgUfExtendida>' || CAST(s.codigo_uf_gia AS text) || '</codgUfExtendida>' AS CAMPO_2,
       '   <valrContabil>' || korva.gia_decimal(sum(d.valor_contabil)) || '</valrContabil>' AS CAMPO_3,
       '   <valrBaseCalculo>' || korva.gia_decimal(sum(d.base_calculo_icms)) || '</valrBaseCalculo>' AS CAMPO_4,
       '   <valrOutras>' || korva.gia_decimal(sum(d.valor_icms_outras)) || '</valrOutras>' AS CAMPO_5,
       '   <valrPetroleoEnergia>0.00</valrPetroleoEnergia>' AS CAMPO_6,
       '   <valrOutrosProdutos>0.00</valrOutrosProdutos>' AS CAMPO_7,
       '   <valrDemaisValores>' || korva.gia_decimal(sum(d.valor_icms_isentas)) || '</valrDemaisValores>' AS CAMPO_8,
       '  </ENTRADAS>' AS CAMPO_9
  FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
  JOIN korva_mat.estado s ON s.uf = d.uf
 WHERE CAST(d.cfop AS numeric) > 2000 AND CAST(d.cfop AS numeric) < 3000
 GROUP BY s.codigo_uf_gia
 ORDER BY s.codigo_uf_gia
)SQL";

// The condition that splits the annex's exits into two columns, used once plain and once negated
// for the accounting value and again for the tax base. An exit under 6108 goes to the non-taxpayer
// column, one under 6102 to the taxpayer column. The plain and negated forms cover the exits
// between them only because the query has already removed null CFOPs; with a null, neither form
// would be true and the amount would appear in no column. The comparison is on the text from
// korva.fmt_cfop, so a code added here must be written as that function returns it.
#define NOVAGIA_NAO_CONTRIBUINTE " korva.fmt_cfop(d.cfop) IN ('6107', '6108', '6258', '6307', '6357') "
// One block per state GIA code, so states sharing a code would be summed together. Exits of 100
// under 6108 and 300 under 6102 to the same state give 100 and 300 in the two accounting value
// lines, while valrOutras and valrDemaisValores are summed over both. When a state has exits on
// one side only, the other side's filtered sum is null and goes to korva.gia_decimal as null. The
// inner join drops exits whose state is blank or unknown, where CR 10 falls back on the issuer's
// state. Both CFOP bounds are strict, and exits flagged isenta_valor_contabil = 1 are left out.
inline constexpr const char* Q_ANEXOIII_SAIDA = R"SQL(
SELECT '  <SAIDAS>' AS CAMPO_1, '   <codgUfExtendida>' || CAST(s.codigo_uf_gia AS text) || '</codgUfExtendida>' AS CAMPO_2,
       '   <valrContabilNaoContribuinte>'
           || korva.gia_decimal(sum(d.valor_contabil) FILTER (WHERE )SQL" NOVAGIA_NAO_CONTRIBUINTE R"SQL())
           || '</valrContabilNaoContribuinte>' AS CAMPO_3,
       '   <valrContabilContribuinte>'
           || korva.gia_decimal(sum(d.valor_contabil) FILTER (WHERE NOT )SQL" NOVAGIA_NAO_CONTRIBUINTE R"SQL())
           || '</valrContabilContribuinte>' AS CAMPO_4,
       '   <valrBaseCalculoNaoContribuinte>'
           || korva.gia_decimal(sum(d.base_calculo_icms) FILTER (WHERE )SQL" NOVAGIA_NAO_CONTRIBUINTE R"SQL())
           || '</valrBaseCalculoNaoContribuinte>' AS CAMPO_5,
       '   <valrBaseCalculoContribuinte>'
           || korva.gia_decimal(sum(d.base_calculo_icms) FILTER (WHERE NOT )SQL" NOVAGIA_NAO_CONTRIBUINTE R"SQL())
           || '</valrBaseCalculoContribuinte>' AS CAMPO_6,
       '   <valrOutras>' || korva.gia_decimal(sum(d.valor_icms_outras)) || '</valrOutras>' AS CAMPO_7,
       '   <valrDemaisValores>' || korva.gia_decimal(sum(d.valor_icms_isentas)) || '</valrDemaisValores>' AS CAMPO_8,
       '   <valrIcmsCobradoPorSubstituicao>0.00</valrIcmsCobradoPorSubstituicao>' AS CAMPO_9, '  </SAIDAS>' AS CAMPO_10
  FROM )SQL" NOVAGIA_SAIDAS R"SQL(
  JOIN korva_mat.estado s ON s.uf = d.uf
 WHERE d.cfop IS NOT NULL AND COALESCE(d.isenta_valor_contabil, 0) <> 1
   AND CAST(d.cfop AS numeric) > 6000 AND CAST(d.cfop AS numeric) < 7000
 GROUP BY s.codigo_uf_gia
 ORDER BY s.codigo_uf_gia
)SQL";

// Annex VI: other credits per month and subitem code.
inline constexpr const char* Q_ANEXOVI = R"SQL(
SELECT ' <ANEXOVI>' AS CAMPO_1, '  <mesReferencia>' || to_char(g.mes, 'FM00') || '</mesReferencia>' AS CAMPO_2,
       '  <codgEspecfOutrosCreditos>' || g.codigo || '</codgEspecfOutrosCreditos>' AS CAMPO_3,
       '  <valrEspecfOutrosCreditos>' || to_char(g.valor, 'FM999999999990.00') || '</valrEspecfOutrosCreditos>' AS CAMPO_4,
       ' </ANEXOVI>' AS CAMPO_5
  FROM (SELECT CAST(extract(month FROM a.data_inicial) AS integer) AS mes,
               korva.gia_codigo_subitem(h.codigo_subitem) AS codigo, sum(it.valor) AS valor
          FROM korva_fis.apuracao_icms a
          JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms
          JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
         WHERE a.codigo_empresa = :CODIGO_EMPRESA AND a.data_inicial = :DATA_INICIAL AND a.data_final = :DATA_FINAL
           AND it.valor > 0 AND h.tipo = 'C' AND COALESCE(h.estorno, 0) = 0 AND )SQL" NOVAGIA_HISTORICOS_GIA R"SQL(
         GROUP BY 1, 2) g
 ORDER BY g.mes, g.codigo
)SQL";

#undef NOVAGIA_0210
#undef NOVAGIA_EMPRESAS
#undef NOVAGIA_SAIDAS
#undef NOVAGIA_ENTRADAS
#undef NOVAGIA_HISTORICOS_GIA
#undef NOVAGIA_ITENS_PERIODO
#undef NOVAGIA_CFOP
#undef NOVAGIA_CFOP_EXCLUIDO
#undef NOVAGIA_INTERESTADUAL
#undef NOVAGIA_CTE_SP
#undef NOVAGIA_UF_SAIDA
#undef NOVAGIA_CONTA_RESSARCIMENTOS
#undef NOVAGIA_CODIGOS_Q25
#undef NOVAGIA_CODIGOS_Q28
#undef NOVAGIA_TEXTOS_CR20
#undef NOVAGIA_CAMPOS_RESSARCIMENTO
#undef NOVAGIA_NOTAS_FRETE
#undef NOVAGIA_DIPAM_FRETES
#undef NOVAGIA_MS_TIPO3
#undef NOVAGIA_PRINCIPAL
#undef NOVAGIA_MS_X
#undef NOVAGIA_ESTOQUE
#undef NOVAGIA_ESTOQUE_BLOCO
#undef NOVAGIA_ZERO
#undef NOVAGIA_NAO_CONTRIBUINTE

} // namespace novagia_sql
