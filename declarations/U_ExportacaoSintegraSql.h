/*
 * Holds one SQL text per record type as a compile-time constant; the run binds the named
 * parameters, executes the text and writes the returned fields as lines. Most texts read the same
 * set-returning function, one row per document item, which the macros splice in by closing the raw
 * literal, adding ordinary string literals and reopening it. A flag column named after the record
 * then picks the rows, and grouping decides how many items share a line. Order matters in two
 * places: record 86 reads a list that must already be filled, and record 90 is bound with the
 * counts of the other records.
 */
#pragma once

// The record queries of the Sintegra file. Each returns its record's fields in layout order, already
// formatted (korva.sintegra_* and korva.fmt_* in the ERP database), then REGISTRO<n>, its number of rows,
// and the columns the run reads besides the line.
//
// Parameters: CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL; SAIDA and ENTRADA the direction switches ('S'/'N');
// UF the partner-state filter (empty: every state); GRF the GRF switch in the record's sense (records 50,
// 51, 54 and 75: 1 in GRF mode, their entries then only GRF-flagged ones; every other record: 1 outside GRF
// mode, the record's rows only then); DATA_BASE the inventory date and INVENTARIO its switch.

namespace sintegra_sql {

// The documents of the run as every record selects them.
#define SINTEGRA_DOCUMENTOS(saida, entrada, grf)                                                             \
    "korva_fis.sintegra_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, " saida ", " entrada         \
    ", :UF, " grf ")"

// The company is looked up through empresa_matriz, so a run for a branch prints the head company's
// identification. translate with an empty third argument deletes the listed characters:
// 12.345.678/0001-90 becomes 12345678000190, the 14 characters of CAMPO02. The casts give the
// bound parameters a type, without which to_char could not choose between its date and number
// forms. CODIGO_OPERACAO and FINALIDADE must be bound here besides the usual parameters.
// REGISTRO10 is a constant on the row, so when no head company is found there is neither a line
// nor a count.
inline constexpr const char* Q_Registro10 = R"SQL(
SELECT '10' AS CAMPO01, korva.fmt_a(translate(trim(e.cgc), './-', ''), 14) AS CAMPO02,
       korva.sintegra_ie_empresa(e.inscricao_estadual, e.uf) AS CAMPO03, korva.fmt_a(e.razao_social, 35) AS CAMPO04,
       korva.fmt_a(e.cidade, 30) AS CAMPO05, korva.fmt_a(e.uf, 2) AS CAMPO06, korva.fmt_n(e.fax, 10) AS CAMPO07,
       to_char(CAST(:DATA_INICIAL AS date), 'YYYYMMDD') AS CAMPO08,
       to_char(CAST(:DATA_FINAL AS date), 'YYYYMMDD') AS CAMPO09, '3' AS CAMPO10,
       korva.fmt_n(CAST(:CODIGO_OPERACAO AS numeric), 1) AS CAMPO11, korva.fmt_n(CAST(:FINALIDADE AS numeric), 1) AS CAMPO12,
       1 AS REGISTRO10
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_matriz(:CODIGO_EMPRESA)
)SQL";

// Reads the same head company as record 10, so both lines describe one establishment. concat
// treats a null as empty text, so an address without a number still prints, where the || operator
// would turn the whole field null. The number goes inside CAMPO02 and CAMPO03 stays five zeros.
// The fallbacks 'S/N' and 'X' replace a null only; an empty string in the table passes through to
// the formatter. Removing the hyphen brings a postal code such as 01310-100 to the 8 characters of
// CAMPO06.
inline constexpr const char* Q_Registro11 = R"SQL(
SELECT '11' AS CAMPO01, korva.fmt_a(concat(e.endereco, ' ', e.numero), 34) AS CAMPO02, '00000' AS CAMPO03,
       korva.fmt_a(COALESCE(e.identificacao_empresa, 'S/N'), 22) AS CAMPO04, korva.fmt_a(e.bairro, 15) AS CAMPO05,
       korva.fmt_a(replace(e.cep, '-', ''), 8) AS CAMPO06, korva.fmt_a(COALESCE(e.diretor, 'X'), 28) AS CAMPO07,
       korva.fmt_n(e.fone, 12) AS CAMPO08, 1 AS REGISTRO11
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_matriz(:CODIGO_EMPRESA)
)SQL";

// Items are summed per document, CFOP and ICMS rate, so a document with CFOP 5102 items at 18% and
// at 12% gives two lines. id_nota_fiscal is in the key though it is not printed: it keeps apart
// two documents that print alike. abs is applied after the sum, so items of -100 and 30 print 70.
// The window count runs after GROUP BY and therefore counts lines, not items. ORDER BY uses column
// positions (date, series, number, CFOP, rate, CNPJ), so inserting a field means renumbering it.
inline constexpr const char* Q_Registro50 = R"SQL(
SELECT '50' AS CAMPO01, korva.sintegra_cnpj(d.uf, d.cpf_cnpj) AS CAMPO02,
       korva.fmt_a(korva.retira_espacos_enter(korva.sintegra_ie(d.uf, d.tipo_entidade, d.rg_inscricao)), 14) AS CAMPO03,
       to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04, korva.fmt_a(d.uf, 2) AS CAMPO05,
       korva.sintegra_modelo(d.especie) AS CAMPO06, korva.sintegra_serie(d.serie) AS CAMPO07,
       korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO08, korva.sintegra_cfop(d.cfop) AS CAMPO09,
       CASE WHEN d.emitente = 0 THEN 'P' ELSE 'T' END AS CAMPO10,
       korva.sintegra_valor(abs(sum(d.valor_contabil))) AS CAMPO11, korva.sintegra_valor(sum(d.base_calculo_icms)) AS CAMPO12,
       korva.sintegra_valor(sum(d.valor_icms)) AS CAMPO13, korva.sintegra_valor(sum(d.valor_icms_isentas)) AS CAMPO14,
       korva.sintegra_valor(sum(d.valor_icms_outras)) AS CAMPO15, korva.sintegra_aliquota(d.aliquota_icms) AS CAMPO16,
       korva.sintegra_situacao(d.situacao_nfe) AS CAMPO17, count(*) OVER () AS REGISTRO50
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", ":GRF") R"SQL( d
 WHERE d.registro_50 = 1
 GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.especie, d.serie,
          d.documento, d.cfop, d.aliquota_icms, d.situacao_nfe, d.emitente
 ORDER BY 4, 7, 8, 9, 16, 2
)SQL";

// Groups like record 50 but without the rate, so items at 18% and 12% under one CFOP share a line.
// The incide_ipi test works on items before the sum: in a document with one IPI item of 200 and
// another item of 50 without it, CAMPO09 shows 200. The last condition drops exits whose
// isenta_valor_contabil is 1 and keeps entries whatever that flag holds; a null counts as 0, so
// such an exit stays. There is no model field here, so the sort positions differ from record 50: 8
// is the CFOP and 6 the series.
inline constexpr const char* Q_Registro51 = R"SQL(
SELECT '51' AS CAMPO01, korva.sintegra_cnpj(d.uf, d.cpf_cnpj) AS CAMPO02,
       korva.fmt_a(korva.retira_espacos_enter(korva.sintegra_ie(d.uf, d.tipo_entidade, d.rg_inscricao)), 14) AS CAMPO03,
       to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04, korva.fmt_a(d.uf, 2) AS CAMPO05,
       korva.sintegra_serie(d.serie) AS CAMPO06, korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO07,
       korva.sintegra_cfop(d.cfop) AS CAMPO08, korva.sintegra_valor(abs(sum(d.valor_contabil))) AS CAMPO09,
       korva.sintegra_valor(sum(d.vlr_ipi_item)) AS CAMPO10, korva.sintegra_valor(sum(d.valor_ipi_isentas)) AS CAMPO11,
       korva.sintegra_valor(sum(d.valor_ipi_outras)) AS CAMPO12, repeat(' ', 20) AS CAMPO13,
       korva.sintegra_situacao(d.situacao_nfe) AS CAMPO14, count(*) OVER () AS REGISTRO51
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", ":GRF") R"SQL( d
 WHERE d.registro_51 = 1 AND d.incide_ipi = 1 AND (d.direcao = 'E' OR COALESCE(d.isenta_valor_contabil, 0) <> 1)
 GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.serie, d.documento,
          d.cfop, d.situacao_nfe
 ORDER BY 4, 8, 6, 7, 2
)SQL";

// The documents function gets a literal 0 for its GRF argument while :GRF is tested in the WHERE
// clause, so binding 0 empties the record without changing which documents the function selects.
// The test on the substitution base filters items before they are summed: bases of 100, 0 and 50
// give one line of 150, and a null base fails the comparison too. That is why CAMPO11 needs no
// COALESCE, whereas the tax in CAMPO12 may be null on every remaining item. An emitente of 0
// prints 'P'; any other value, null included, prints 'T'.
inline constexpr const char* Q_Registro53 = R"SQL(
SELECT '53' AS CAMPO01, korva.sintegra_cnpj(d.uf, d.cpf_cnpj) AS CAMPO02,
       korva.sintegra_ie(d.uf, d.tipo_entidade, d.rg_inscricao) AS CAMPO03, to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04,
       korva.fmt_a(d.uf, 2) AS CAMPO05, korva.sintegra_modelo(d.especie) AS CAMPO06,
       korva.sintegra_serie(d.serie) AS CAMPO07, korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO08,
       korva.sintegra_cfop(d.cfop) AS CAMPO09, CASE WHEN d.emitente = 0 THEN 'P' ELSE 'T' END AS CAMPO10,
       korva.fmt_implicito(sum(d.base_calculo_icms_st), 11, 2) AS CAMPO11,
       korva.fmt_implicito(COALESCE(sum(d.valor_icms_st), 0), 11, 2) AS CAMPO12, '0000000000000' AS CAMPO13,
       korva.sintegra_situacao(d.situacao_nfe) AS CAMPO14, repeat(' ', 30) AS CAMPO15, count(*) OVER () AS REGISTRO53
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", "0") R"SQL( d
 WHERE :GRF = 1 AND d.registro_53 = 1 AND d.base_calculo_icms_st > 0
 GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.especie, d.serie,
          d.documento, d.cfop, d.situacao_nfe, d.emitente
 ORDER BY 4, 8, 9, 2
)SQL";

inline constexpr const char* Q_Registro54 = R"SQL(
WITH docs AS (
    SELECT d.*
      FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", ":GRF") R"SQL( d
     WHERE d.situacao_nfe NOT IN ('C', 'G') AND d.registro_54 = 1
), itens AS (
    SELECT d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, d.cst_icms AS cst,
           CAST(row_number() OVER (PARTITION BY d.id_nota_fiscal ORDER BY d.numero_item, d.id_item_nota) AS integer) AS item,
           d.codigo_item AS produto, d.quantidade, d.total_item AS valor, COALESCE(d.valor_desconto, 0) AS desconto,
           d.base_calculo_icms AS base, COALESCE(d.base_calculo_icms_st, 0) AS base_st, d.vlr_ipi_item AS ipi,
           d.aliquota_icms AS aliquota, d.movimento
      FROM docs d
     WHERE (d.direcao = 'S' AND d.tipo_registro_54 = 'I') OR (d.direcao = 'E' AND d.tipo_registro_54 IN ('I', 'E', 'L', 'A'))
    UNION ALL
    -- Accessory expenses of a document and CFOP, in the discount field.
    SELECT d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, '0', 999, NULL, 0, 0, sum(d.despesas_acessorias),
           0, 0, 0, 0, d.movimento
      FROM docs d
     WHERE d.tipo_registro_54 = 'I' AND d.despesas_acessorias > 0
     GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, d.movimento
    UNION ALL
    -- Complements of exits.
    SELECT d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, d.cst_icms, 997, ' ', d.quantidade, d.total_item, 0,
           d.base_calculo_icms, 0, 0, d.aliquota_icms, d.movimento
      FROM docs d
     WHERE d.direcao = 'S' AND d.tipo_registro_54 = 'C'
    UNION ALL
    -- Freight of entries of a document and CFOP, in the discount field.
    SELECT d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, '0', 991, NULL, 0, 0, sum(d.valor_frete),
           0, 0, 0, 0, d.movimento
      FROM docs d
     WHERE d.direcao = 'E' AND d.tipo_registro_54 IN ('I', 'E', 'A') AND d.valor_frete > 0
     GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.especie, d.serie, d.documento, d.cfop, d.movimento
)
SELECT '54' AS CAMPO01, korva.sintegra_cnpj(x.uf, x.cpf_cnpj) AS CAMPO02, korva.sintegra_modelo(x.especie) AS CAMPO03,
       korva.sintegra_serie(x.serie) AS CAMPO04, korva.sintegra_numero(CAST(x.documento AS text)) AS CAMPO05,
       korva.sintegra_cfop(x.cfop) AS CAMPO06,
       CASE WHEN x.item > 990 THEN '   ' ELSE korva.fmt_n(COALESCE(x.cst, '000'), 3) END AS CAMPO07,
       korva.fmt_n(x.item, 3) AS CAMPO08, korva.fmt_a(x.produto, 14) AS CAMPO09,
       korva.fmt_implicito(COALESCE(x.quantidade, 0), 8, 3) AS CAMPO10, korva.fmt_implicito(COALESCE(x.valor, 0), 10, 2) AS CAMPO11,
       korva.fmt_implicito(COALESCE(x.desconto, 0), 10, 2) AS CAMPO12, korva.fmt_implicito(COALESCE(x.base, 0), 10, 2) AS CAMPO13,
       korva.fmt_implicito(COALESCE(x.base_st, 0), 10, 2) AS CAMPO14, korva.fmt_implicito(COALESCE(x.ipi, 0), 10, 2) AS CAMPO15,
       korva.fmt_implicito(COALESCE(x.aliquota, 0), 2, 2) AS CAMPO16, count(*) OVER () AS REGISTRO54, x.movimento AS ORIGEM
  FROM itens x
 ORDER BY 4, 5, 8, 6, 9, 2
)SQL";

// Condenses exits into one line per day, series and ICMS rate, with the lowest and highest
// document number of the group in CAMPO08 and CAMPO09. Documents 101 to 150 of one series on one
// day, all at 18%, give a single line from 101 to 150. A document with items at two rates counts
// towards two lines, so number ranges of different rates may overlap. Rows with a null series fall
// into one group together. The entry switch is the literal 'N', so :ENTRADA is not a parameter of
// this text, and CAMPO12 asks for its own width of 9.
inline constexpr const char* Q_Registro61 = R"SQL(
SELECT '61' AS CAMPO01, repeat(' ', 14) AS CAMPO02, repeat(' ', 14) AS CAMPO03, to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04,
       '02' AS CAMPO05, korva.fmt_a(replace(d.serie, '-', ' '), 3) AS CAMPO06, '  ' AS CAMPO07,
       korva.sintegra_numero(CAST(min(d.documento) AS text)) AS CAMPO08,
       korva.sintegra_numero(CAST(max(d.documento) AS text)) AS CAMPO09,
       korva.sintegra_valor(sum(d.valor_contabil)) AS CAMPO10, korva.sintegra_valor(sum(d.base_calculo_icms)) AS CAMPO11,
       korva.sintegra_valor(sum(d.valor_icms), 9) AS CAMPO12, korva.sintegra_valor(sum(d.valor_icms_isentas)) AS CAMPO13,
       korva.sintegra_valor(sum(d.valor_icms_outras)) AS CAMPO14, korva.sintegra_aliquota(d.aliquota_icms) AS CAMPO15,
       ' ' AS CAMPO16, count(*) OVER () AS REGISTRO61
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", "'N'", "0") R"SQL( d
 WHERE :GRF = 1 AND d.operacao_categoria IN ('B', 'V') AND d.registro_61 = 1
 GROUP BY d.data_sintegra, d.serie, d.aliquota_icms
 ORDER BY 4, 6, 15
)SQL";

// The union sits in a subquery so that the count and the sort cover both halves. The second half
// is matched by position to the 17 fields of the first, so a field added to one must be added to
// the other. It does not test :GRF, so REGISTRO70 can be above zero when the first half is empty.
// A 'D' is removed from the series before it is split, so 'D1' is treated as '1'. The voided
// number keeps its first six characters: 1234567 gives 123456. direcao is in the grouping key
// because CAMPO16 is derived from it.
inline constexpr const char* Q_Registro70 = R"SQL(
SELECT r.*, count(*) OVER () AS REGISTRO70
  FROM (SELECT '70' AS CAMPO01, korva.sintegra_cnpj(d.uf, d.cpf_cnpj) AS CAMPO02,
               korva.sintegra_ie(d.uf, d.tipo_entidade, d.rg_inscricao) AS CAMPO03,
               to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04, korva.fmt_a(d.uf, 2) AS CAMPO05,
               korva.fmt_n(d.modelo, 2) AS CAMPO06, korva.sintegra_serie1(replace(d.serie, 'D', '')) AS CAMPO07,
               korva.sintegra_subserie(replace(d.serie, 'D', '')) AS CAMPO08,
               korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO09, korva.sintegra_cfop(d.cfop) AS CAMPO10,
               korva.sintegra_valor(sum(d.valor_contabil)) AS CAMPO11, korva.sintegra_valor(sum(d.base_calculo_icms), 11) AS CAMPO12,
               korva.sintegra_valor(sum(d.valor_icms), 11) AS CAMPO13, korva.sintegra_valor(sum(d.valor_icms_isentas), 11) AS CAMPO14,
               korva.sintegra_valor(sum(d.valor_icms_outras), 11) AS CAMPO15,
               CASE d.direcao WHEN 'S' THEN '2' ELSE '1' END AS CAMPO16, korva.sintegra_situacao(d.situacao_nfe) AS CAMPO17
          FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", "0") R"SQL( d
         WHERE :GRF = 1 AND d.registro_70 = 1 AND (d.direcao = 'E' OR COALESCE(d.isenta_valor_contabil, 0) <> 1)
         GROUP BY d.id_nota_fiscal, d.direcao, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra,
                  d.modelo, d.serie, d.documento, d.cfop, d.situacao_nfe
        UNION ALL
        -- Voided CT-e numbers, whatever the options.
        SELECT '70', repeat('0', 14), repeat(' ', 14), to_char(i.data_criacao, 'YYYYMMDD'), '  ', '08',
               korva.sintegra_serie1(i.serie), korva.sintegra_subserie(i.serie), korva.fmt_n(left(i.numero, 6), 6), '0000',
               korva.sintegra_valor(0), korva.sintegra_valor(0, 11), korva.sintegra_valor(0, 11), korva.sintegra_valor(0, 11),
               korva.sintegra_valor(0, 11), '0', '4'
          FROM pkg_cte.ppl_inutilizacao_cte(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, 1) i) r
 ORDER BY r.CAMPO04, r.CAMPO07, r.CAMPO08, r.CAMPO09, r.CAMPO16, r.CAMPO02
)SQL";

// The freight bill and the invoice it carries come from the same exit row. An exit linked to a CT-e
// carries its note (SEQUENCIAL_NOTA); one without that link carries no identified invoice (null), which the
// record-71 side file lists.
inline constexpr const char* Q_Registro71 = R"SQL(
WITH docs AS (
    SELECT d.*
      FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", "'N'", "0") R"SQL( d
     WHERE :GRF = 1 AND d.registro_70 = 1 AND d.registro_71 = 1
), conhecimentos AS (
    SELECT d.id_nota_fiscal, max(c.valor_total) AS valor_cte, max(ns.sequencial_nota_saida) AS sequencial_nota
      FROM docs d
      JOIN korva_mat.nota_saida ns ON ns.id_nota_fiscal = d.id_nota_fiscal
      JOIN korva_fis.cte c ON c.sequencial_nota_saida = ns.sequencial_nota_saida
     WHERE d.categoria IN (SELECT cp.sequencial_categoria_pedido FROM korva_ven.categoria_pedido cp)
     GROUP BY d.id_nota_fiscal
), notas AS (
    SELECT d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.serie, d.documento,
           d.situacao_nfe, d.modelo, d.data_emissao, k.sequencial_nota, k.id_nota_fiscal IS NOT NULL AS ligada,
           CASE WHEN d.situacao_nfe IN ('C', 'G') THEN 0
                WHEN k.id_nota_fiscal IS NOT NULL THEN COALESCE(max(k.valor_cte), sum(d.valor_contabil))
                ELSE sum(d.valor_contabil) END AS valor
      FROM docs d
      LEFT JOIN conhecimentos k ON k.id_nota_fiscal = d.id_nota_fiscal
     GROUP BY d.id_nota_fiscal, d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.serie, d.documento,
              d.situacao_nfe, d.modelo, d.data_emissao, k.id_nota_fiscal, k.sequencial_nota
)
SELECT '71' AS CAMPO01, korva.sintegra_cnpj(n.uf, n.cpf_cnpj) AS CAMPO02,
       korva.sintegra_ie(n.uf, n.tipo_entidade, n.rg_inscricao) AS CAMPO03, to_char(n.data_sintegra, 'YYYYMMDD') AS CAMPO04,
       korva.fmt_a(n.uf, 2) AS CAMPO05, '08' AS CAMPO06, korva.sintegra_serie1(replace(n.serie, 'D', '')) AS CAMPO07,
       korva.sintegra_subserie(replace(n.serie, 'D', '')) AS CAMPO08,
       korva.fmt_n(left(CAST(n.documento AS text), 6), 6) AS CAMPO09, korva.fmt_a(n.uf, 2) AS CAMPO10,
       korva.fmt_n(n.cpf_cnpj, 14) AS CAMPO11, korva.sintegra_ie(n.uf, COALESCE(n.tipo_entidade, 'F'), n.rg_inscricao) AS CAMPO12,
       COALESCE(to_char(n.data_emissao, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO13,
       korva.fmt_n(CASE WHEN n.ligada THEN COALESCE(n.modelo, '1') ELSE n.modelo END, 2) AS CAMPO14,
       korva.fmt_a(left(translate(COALESCE(n.serie, ''), '-U', '  '), 3), 3) AS CAMPO15,
       korva.sintegra_numero(CAST(n.documento AS text)) AS CAMPO16, korva.fmt_implicito(n.valor, 12, 2) AS CAMPO17,
       repeat(' ', 12) AS CAMPO18, count(*) OVER () AS REGISTRO71, 'SAIDA' AS MOVIMENTO, n.sequencial_nota AS SEQUENCIAL_NOTA
  FROM notas n
 ORDER BY n.data_emissao, n.documento
)SQL";

// Pairs each company of the group with each product that has a material and keeps those with stock
// at the base date. The lateral subquery names the stock once, so the filter, the quantity and the
// value use the same figure. A stock of 12.5 at a price of 4.00 gives 50.00; without a price the
// value is 0 and the line remains. Zero, negative and null stocks are dropped, and so is a company
// without a row in parametros, which supplies the price table. The text does not test :INVENTARIO,
// so the caller decides whether to run it.
inline constexpr const char* Q_Registro74 = R"SQL(
SELECT '74' AS CAMPO01, to_char(CAST(:DATA_BASE AS date), 'YYYYMMDD') AS CAMPO02, korva.fmt_a(p.codigo_produto, 14) AS CAMPO03,
       korva.fmt_implicito(s.estoque, 10, 3) AS CAMPO04,
       korva.fmt_implicito(s.estoque * COALESCE(pkg_ajuste_preco_item.preco_calculado_data(pa.tabela_preco_estoque,
                                                                                           p.sequencial_produto,
                                                                                           :DATA_BASE), 0), 11, 2) AS CAMPO05,
       '1' AS CAMPO06, repeat('0', 14) AS CAMPO07, repeat(' ', 14) AS CAMPO08, '  ' AS CAMPO09, repeat(' ', 45) AS CAMPO10,
       count(*) OVER () AS REGISTRO74
  FROM korva_fis.empresas_grupo(:CODIGO_EMPRESA) g (codigo_empresa)
  JOIN korva_ven.parametros pa ON pa.codigo_empresa = g.codigo_empresa
 CROSS JOIN korva_ven.produto p
  JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
 CROSS JOIN LATERAL (SELECT korva_mat.estoque_atual(m.codigo_material, :DATA_BASE, g.codigo_empresa) AS estoque) s
 WHERE s.estoque > 0
 ORDER BY p.codigo_produto, g.codigo_empresa
)SQL";

// CAMPO06 keeps the description's line breaks for the run to join; CAMPO06_1 is the same on one line.
inline constexpr const char* Q_Registro75 = R"SQL(
WITH docs AS (
    SELECT d.*
      FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", ":GRF") R"SQL( d
     WHERE d.situacao_nfe NOT IN ('C', 'G') AND d.registro_75 = 1
), linhas AS (
    SELECT d.codigo_item AS produto,
           CASE WHEN COALESCE(m.tipo_material, 'P') = 'M' THEN m.nome ELSE COALESCE(p.descricao_faturamento, d.descricao) END
               AS descricao,
           max(d.ncm) AS ncm, max(d.unidade_medida) AS unidade, COALESCE(d.aliquota_ipi, 0) AS ipi,
           COALESCE(d.aliquota_icms, 0) AS icms, COALESCE(d.aliquota_reducao_icms, 0) AS reducao, 0 AS base_st
      FROM docs d
      LEFT JOIN korva_mat.material m ON m.codigo_material = d.codigo_material
      LEFT JOIN LATERAL (SELECT x.descricao_faturamento FROM korva_ven.produto x WHERE x.codigo_material = m.codigo_material
                          ORDER BY x.principal DESC NULLS LAST, x.sequencial_produto LIMIT 1) p ON true
     WHERE d.direcao = 'S' AND d.tipo_registro_75 = 'I'
     GROUP BY 1, 2, 5, 6, 7
    UNION ALL
    SELECT d.codigo_item, d.descricao, max(d.ncm), max(d.unidade_medida), COALESCE(d.aliquota_ipi, 0),
           COALESCE(d.aliquota_icms, 0), COALESCE(d.aliquota_reducao_icms, 0), sum(COALESCE(d.base_calculo_icms_st, 0))
      FROM docs d
     WHERE d.direcao = 'E' AND d.tipo_registro_75 IN ('I', 'L', 'E', 'A')
     GROUP BY 1, 2, 5, 6, 7
    UNION ALL
    -- Products in stock at the inventory date (record 74).
    SELECT p.codigo_produto, p.descricao, cf.codigo_ncm, p.codigo_unidade_medida, 0, 0, 0, 0
      FROM korva_fis.empresas_grupo(:CODIGO_EMPRESA) g (codigo_empresa)
     CROSS JOIN korva_ven.produto p
      JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
      LEFT JOIN korva_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = m.id_classificacao_fiscal
     WHERE :INVENTARIO = 'S' AND korva_mat.estoque_atual(m.codigo_material, :DATA_BASE, g.codigo_empresa) > 0
), impressas AS (
    SELECT DISTINCT korva.fmt_a(l.produto, 14) AS c04, korva.fmt_a(l.ncm, 8) AS c05, rpad(COALESCE(l.descricao, ''), 53) AS c06,
           korva.fmt_a(l.descricao, 53) AS c06_1, korva.fmt_a(l.unidade, 6) AS c07, korva.fmt_implicito(l.ipi, 3, 2) AS c08,
           korva.fmt_implicito(l.icms, 2, 2) AS c09, korva.fmt_implicito(l.reducao, 3, 2) AS c10,
           korva.fmt_implicito(l.base_st, 11, 2) AS c11, l.base_st,
           CAST(NULLIF(korva.so_numero(l.produto), '') AS numeric) AS numero
      FROM linhas l
)
SELECT '75' AS CAMPO01, to_char(CAST(:DATA_INICIAL AS date), 'YYYYMMDD') AS CAMPO02,
       to_char(CAST(:DATA_FINAL AS date), 'YYYYMMDD') AS CAMPO03, i.c04 AS CAMPO04, max(i.c05) AS CAMPO05,
       max(i.c06) AS CAMPO06, max(i.c07) AS CAMPO07, max(i.c08) AS CAMPO08, max(i.c09) AS CAMPO09, max(i.c10) AS CAMPO10,
       korva.fmt_implicito(sum(i.base_st), 11, 2) AS CAMPO11, max(i.c06_1) AS CAMPO06_1, count(*) OVER () AS REGISTRO75
  FROM impressas i
 GROUP BY i.c04, i.numero
 ORDER BY i.numero, i.c04
)SQL";

// The grouping key has no document id, unlike records 50 and 53: rows equal in partner, date,
// type, series, number, CFOP, rate and situation merge, so amounts of 40 and 60 print as 100. A
// different rate still starts a new line. Type '1' prints model 22, and anything else, null
// included, prints 21. The series is formatted and trimmed before it is split into CAMPO05 and
// CAMPO06. A sum over nulls alone is null, hence the COALESCE outside each sum. Exits with
// isenta_valor_contabil 1 are left out, as in records 51 and 70.
inline constexpr const char* Q_Registro76 = R"SQL(
SELECT '76' AS CAMPO01, korva.sintegra_cnpj(d.uf, d.cpf_cnpj) AS CAMPO02,
       korva.sintegra_ie(d.uf, d.tipo_entidade, d.rg_inscricao) AS CAMPO03,
       CASE WHEN d.tipo_registro_76 = '1' THEN '22' ELSE '21' END AS CAMPO04,
       korva.fmt_a(korva.sintegra_serie1(trim(korva.sintegra_serie(d.serie))), 2) AS CAMPO05,
       korva.sintegra_subserie(trim(korva.sintegra_serie(d.serie))) AS CAMPO06, korva.fmt_n(d.documento, 10) AS CAMPO07,
       korva.sintegra_cfop(d.cfop) AS CAMPO08, '1' AS CAMPO09, to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO10,
       korva.fmt_a(d.uf, 2) AS CAMPO11, korva.fmt_implicito(COALESCE(sum(d.valor_contabil), 0), 11, 2) AS CAMPO12,
       korva.fmt_implicito(COALESCE(sum(d.base_calculo_icms), 0), 11, 2) AS CAMPO13,
       korva.fmt_implicito(COALESCE(sum(d.valor_icms), 0), 10, 2) AS CAMPO14,
       korva.fmt_implicito(COALESCE(sum(d.valor_icms_isentas), 0), 10, 2) AS CAMPO15,
       korva.fmt_implicito(COALESCE(sum(d.valor_icms_outras), 0), 10, 2) AS CAMPO16,
       korva.fmt_implicito(COALESCE(d.aliquota_icms, 0), 2, 0) AS CAMPO17, korva.sintegra_situacao(d.situacao_nfe) AS CAMPO18,
       count(*) OVER () AS REGISTRO76
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", "0") R"SQL( d
 WHERE :GRF = 1 AND d.registro_76 = 1 AND (d.direcao = 'E' OR COALESCE(d.isenta_valor_contabil, 0) <> 1)
 GROUP BY d.uf, d.cpf_cnpj, d.tipo_entidade, d.rg_inscricao, d.data_sintegra, d.tipo_registro_76, d.serie, d.documento,
          d.cfop, d.aliquota_icms, d.situacao_nfe
 ORDER BY 10, 7, 2, 8
)SQL";

inline constexpr const char* Q_Registro77 = R"SQL(
WITH docs AS (
    SELECT d.*
      FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", ":ENTRADA", "0") R"SQL( d
     WHERE :GRF = 1 AND d.registro_77 = 1
), itens AS (
    SELECT d.uf, d.cpf_cnpj, d.tipo_registro_77, d.serie, d.documento, d.cfop,
           CAST(row_number() OVER (PARTITION BY d.id_nota_fiscal ORDER BY d.codigo_produto, d.numero_item) AS integer) AS item,
           d.codigo_produto AS produto, d.quantidade, d.total_item AS valor, d.valor_desconto AS desconto,
           d.base_calculo_icms AS base, d.aliquota_icms AS aliquota
      FROM docs d
    UNION ALL
    SELECT d.uf, d.cpf_cnpj, d.tipo_registro_77, d.serie, d.documento, d.cfop, 997, ' ', d.quantidade, d.total_item, 0,
           d.base_calculo_icms, d.aliquota_icms
      FROM docs d
     WHERE d.direcao = 'S' AND d.nota_complemento = 1
)
SELECT '77' AS CAMPO01, korva.sintegra_cnpj(x.uf, x.cpf_cnpj) AS CAMPO02,
       CASE WHEN x.tipo_registro_77 = '1' THEN '22' ELSE '21' END AS CAMPO03,
       korva.fmt_a(korva.sintegra_serie1(trim(korva.sintegra_serie(x.serie))), 2) AS CAMPO04,
       korva.sintegra_subserie(trim(korva.sintegra_serie(x.serie))) AS CAMPO05, korva.fmt_n(x.documento, 10) AS CAMPO06,
       korva.sintegra_cfop(x.cfop) AS CAMPO07, '1' AS CAMPO08, korva.fmt_n(x.item, 3) AS CAMPO09,
       korva.fmt_a(x.produto, 11) AS CAMPO10, korva.fmt_implicito(COALESCE(x.quantidade, 0), 10, 3) AS CAMPO11,
       korva.fmt_implicito(COALESCE(x.valor, 0), 10, 2) AS CAMPO12, korva.fmt_implicito(COALESCE(x.desconto, 0), 10, 2) AS CAMPO13,
       korva.fmt_implicito(COALESCE(x.base, 0), 10, 2) AS CAMPO14, korva.fmt_implicito(COALESCE(x.aliquota, 0), 2, 0) AS CAMPO15,
       repeat('0', 14) AS CAMPO16, repeat('0', 10) AS CAMPO17, count(*) OVER () AS REGISTRO77
  FROM itens x
 ORDER BY 2, 4, 5, 6, 9
)SQL";

// Goes from the exit to its order's containers, their invoices and the sales order; an exit
// missing any of these links yields no line, while a missing country only leaves its code empty.
// DISTINCT removes the repetition the joins create: a document with 3 items and 2 containers of
// one invoice gives 6 joined rows and one line. The count has to stay in the outer query, because
// a window function runs before DISTINCT and would say 6. NULLIF turns an empty country code into
// null, since casting an empty string to numeric raises an error.
inline constexpr const char* Q_Registro85 = R"SQL(
SELECT r.*, count(*) OVER () AS REGISTRO85
  FROM (SELECT DISTINCT '85' AS CAMPO01, korva.fmt_n(i.numero_sd, 11) AS CAMPO02,
               COALESCE(to_char(i.data_sd, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO03, '1' AS CAMPO04,
               korva.fmt_n(i.numero_re, 12) AS CAMPO05,
               COALESCE(to_char(i.data_aprovacao_documento, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO06,
               korva.fmt_a(i.numero_bl, 16) AS CAMPO07, COALESCE(to_char(i.data_bl, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO08,
               '99' AS CAMPO09, korva.fmt_n(CAST(NULLIF(korva.so_numero(pa.codigo_bacen), '') AS numeric), 4) AS CAMPO10,
               '00000000' AS CAMPO11, COALESCE(to_char(i.data_averbacao_sd, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO12,
               korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO13, to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO14,
               korva.fmt_n(d.modelo, 2) AS CAMPO15, korva.sintegra_serie(d.serie) AS CAMPO16, repeat(' ', 19) AS CAMPO17
          FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", "'N'", "0") R"SQL( d
          JOIN korva_mat.nota_saida ns ON ns.sequencial_nota_saida = d.sequencial_nota
          JOIN korva_ven.container c ON c.sequencial_pedido = ns.sequencial_pedido
          JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
          JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
          LEFT JOIN korva_fis.pais pa ON pa.id_pais = o.pais_destino
         WHERE :GRF = 1 AND d.registro_85 = 1) r
 ORDER BY r.CAMPO03, r.CAMPO02, r.CAMPO14, r.CAMPO13
)SQL";

// Only the items whose invoice number the run listed under key 3 of KORVA.CLAUSULA_IN.
inline constexpr const char* Q_Registro86 = R"SQL(
SELECT r.*, count(*) OVER () AS REGISTRO86
  FROM (SELECT '86' AS CAMPO01, korva.fmt_n(i.numero_re, 12) AS CAMPO02,
               COALESCE(to_char(i.data_aprovacao_documento, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO03,
               korva.sintegra_cnpj(d.uf_empresa, d.cnpj_empresa) AS CAMPO04,
               korva.sintegra_ie(d.uf_empresa, d.tipo_pessoa_empresa, korva.so_numero(d.inscricao_empresa)) AS CAMPO05,
               korva.fmt_a(d.uf_empresa, 2) AS CAMPO06, korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO07,
               COALESCE(to_char(d.data_sintegra, 'YYYYMMDD'), repeat(' ', 8)) AS CAMPO08, korva.fmt_n(d.modelo, 2) AS CAMPO09,
               korva.sintegra_serie(d.serie) AS CAMPO10, korva.fmt_a(d.codigo_produto, 14) AS CAMPO11,
               korva.fmt_implicito(COALESCE(d.quantidade, 0), 8, 3) AS CAMPO12,
               korva.fmt_implicito(COALESCE(d.valor_unitario, 0), 9, 3) AS CAMPO13,
               korva.fmt_implicito(COALESCE(d.total_item, 0), 10, 2) AS CAMPO14, '1' AS CAMPO15, repeat(' ', 5) AS CAMPO16,
               i.data_aprovacao_documento, d.id_item_nota
          FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", "'N'", "0") R"SQL( d
          JOIN korva_mat.nota_saida ns ON ns.sequencial_nota_saida = d.sequencial_nota
          JOIN korva_ven.container c ON c.sequencial_pedido = ns.sequencial_pedido
          JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
         WHERE :GRF = 1 AND d.registro_86 = 1) r
 WHERE r.CAMPO07 IN (SELECT k.caracter FROM korva.clausula_in k WHERE k.chave = 3)
 ORDER BY r.data_aprovacao_documento, r.CAMPO02, r.CAMPO08, r.CAMPO07, r.id_item_nota
)SQL";

// Prints one line per entry item, with no summing, under the month of its date: 15 March 2024
// becomes 202403. The exit switch is the literal 'N', so :SAIDA is not a parameter here. Items
// whose tipo_registro_88 is outside the list, or null, are left out. Lines come out by
// description, then unit, CFOP and quantity, and the item id last, which gives items that print
// alike a repeatable order. Each amount falls back to zero on null, and none is passed through
// abs, so a negative value reaches the formatter with its sign.
inline constexpr const char* Q_Registro88_01 = R"SQL(
SELECT '88' AS CAMPO01, '01' AS CAMPO02, to_char(d.data_sintegra, 'YYYYMM') AS CAMPO03, 'E' AS CAMPO04,
       korva.fmt_a(d.descricao, 49) AS CAMPO05, korva.sintegra_cfop(d.cfop) AS CAMPO06, korva.fmt_a(d.uf, 2) AS CAMPO07,
       korva.fmt_a(d.unidade_medida, 6) AS CAMPO08, korva.fmt_implicito(COALESCE(d.quantidade, 0), 8, 3) AS CAMPO09,
       korva.fmt_implicito(COALESCE(d.valor_contabil, 0), 11, 2) AS CAMPO10,
       korva.fmt_implicito(COALESCE(d.base_calculo_icms, 0), 11, 2) AS CAMPO11,
       korva.fmt_implicito(COALESCE(d.valor_icms, 0), 11, 2) AS CAMPO12,
       korva.fmt_implicito(COALESCE(d.aliquota_icms, 0), 2, 2) AS CAMPO13, count(*) OVER () AS REGISTRO88_01
  FROM )SQL" SINTEGRA_DOCUMENTOS("'N'", ":ENTRADA", "0") R"SQL( d
 WHERE :GRF = 1 AND d.registro_88 = 1 AND d.tipo_registro_88 IN ('I', 'L', 'E', 'A')
 ORDER BY 4, 5, 8, 6, 9, d.id_item_nota
)SQL";

// The exit counterpart of subtype 01, with a different layout, so the two cannot share column
// positions. There is no state field: the unit is CAMPO07 here and CAMPO08 there, the quantity
// CAMPO08 against CAMPO09, and the description takes 50 characters instead of 49. A fixed 'S' in
// CAMPO09 brings the amounts back to the same positions, CAMPO10 to CAMPO13. Its own type list (C,
// R, I) selects the items, and :ENTRADA is not a parameter. REGISTRO88_02 counts this subtype
// alone, while record 90 takes one figure, :R88, for record 88.
inline constexpr const char* Q_Registro88_02 = R"SQL(
SELECT '88' AS CAMPO01, '02' AS CAMPO02, to_char(d.data_sintegra, 'YYYYMM') AS CAMPO03, 'S' AS CAMPO04,
       korva.fmt_a(d.descricao, 50) AS CAMPO05, korva.sintegra_cfop(d.cfop) AS CAMPO06,
       korva.fmt_a(d.unidade_medida, 6) AS CAMPO07, korva.fmt_implicito(COALESCE(d.quantidade, 0), 8, 3) AS CAMPO08,
       'S' AS CAMPO09, korva.fmt_implicito(COALESCE(d.valor_contabil, 0), 11, 2) AS CAMPO10,
       korva.fmt_implicito(COALESCE(d.base_calculo_icms, 0), 11, 2) AS CAMPO11,
       korva.fmt_implicito(COALESCE(d.valor_icms, 0), 11, 2) AS CAMPO12,
       korva.fmt_implicito(COALESCE(d.aliquota_icms, 0), 2, 2) AS CAMPO13, count(*) OVER () AS REGISTRO88_02
  FROM )SQL" SINTEGRA_DOCUMENTOS(":SAIDA", "'N'", "0") R"SQL( d
 WHERE :GRF = 1 AND d.registro_88 = 1 AND d.tipo_registro_88 IN ('C', 'R', 'I')
 ORDER BY 4, 5, 8, 6, 9, d.id_item_nota
)SQL";

// Ties each entry item to the cattle receipt, its purchase order and the producer notes of the
// same rural property; two notes numbered 10 and 11 give two lines. The weighings are tested with
// EXISTS, so several of them do not multiply rows. id_item_nota inside DISTINCT keeps two items
// that print alike apart and serves the outer sort, though it is not a line field. Without a
// producer number the document's own is used, padded so that 123 prints 0000123. lpad also cuts:
// product 42 prints 00042 and 123456 prints 12345.
inline constexpr const char* Q_Registro88ST = R"SQL(
SELECT r.*, count(*) OVER () AS REGISTRO88ST
  FROM (SELECT DISTINCT '88' AS CAMPO01, 'ST' AS CAMPO02, korva.sintegra_numero(CAST(d.documento AS text)) AS CAMPO03,
               to_char(d.data_sintegra, 'YYYYMMDD') AS CAMPO04,
               lpad(left(COALESCE(nfp.numero_nota_fiscal_produtor, CAST(d.documento AS text)), 7), 7, '0') AS CAMPO05,
               CASE WHEN upper(trim(d.uf)) = 'EX' THEN '000000000'
                    ELSE korva.fmt_a(left(COALESCE(pr.inscricao_produtor, d.cpf_cnpj), 9), 9) END AS CAMPO06,
               CASE WHEN d.codigo_produto IS NULL THEN '0000 ' ELSE lpad(d.codigo_produto, 5, '0') END AS CAMPO07,
               korva.fmt_a(d.descricao, 25) AS CAMPO08, korva.fmt_n(COALESCE(d.quantidade, 0), 8) AS CAMPO09,
               korva.fmt_implicito(COALESCE(d.total_item, 0), 7, 2) AS CAMPO10,
               korva.fmt_a(COALESCE(left(d.unidade_medida, 2), 'CB'), 2) AS CAMPO11,
               korva.fmt_implicito(COALESCE(d.quantidade, 0), 7, 3) AS CAMPO12, '0000000' AS CAMPO13, '000000000' AS CAMPO14,
               korva.fmt_implicito(COALESCE(d.valor_icms, 0), 7, 2) AS CAMPO15,
               korva.fmt_implicito(COALESCE(d.valor_icms, 0), 6, 2) AS CAMPO16, d.id_item_nota
          FROM )SQL" SINTEGRA_DOCUMENTOS("'N'", ":ENTRADA", "0") R"SQL( d
          JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = d.sequencial_nota AND ne.origem IN ('F', 'E')
          JOIN korva_pec.recebimento_gado rg ON rg.sequencial_nota_entrada = ne.sequencial_nota_entrada
          JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = rg.id_ordem_compra_gado
          JOIN korva_pec.nota_fiscal_produtor nfp ON nfp.id_ordem_compra_gado = o.id_ordem_compra_gado
                                                AND nfp.id_propriedade_rural = ne.id_propriedade_rural
          LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
         WHERE :GRF = 1 AND d.registro_88st = 1
           AND EXISTS (SELECT 1 FROM korva_pec.pesagem_gado pg WHERE pg.id_recebimento_gado = rg.id_recebimento_gado)) r
 ORDER BY r.CAMPO04, r.CAMPO05, r.CAMPO08, r.CAMPO06, r.CAMPO09, r.id_item_nota
)SQL";

// The probes of 88-SME (no entry) and 88-SMS (no exit): the company alone, not its group.
inline constexpr const char* Q_SemEntradas =
    "SELECT  1 FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS \n"
    " WHERE CODIGO_EMPRESA     = :CODIGO_EMPRESA \n"
    "   AND DATA_SAIDA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    "   AND :ENTRADA           = 'S'";
// Answers by the presence of a row, not by its value, and several rows mean the same as one, so
// the caller need only look at the first. With :SAIDA other than 'S' the text returns nothing,
// which reads the same as a period without exits. Neither the situation nor the record flags are
// tested, so an exit that no other record prints still counts as movement. The period is compared
// with the issue date, whereas the entry probe uses DATA_SAIDA_ENTRADA; both ends of BETWEEN are
// included.
inline constexpr const char* Q_SemSaidas = "SELECT 1 FROM KORVA_MAT.NOTA_SAIDA\n"
                                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA \n"
                                           "   AND DATA_EMISSAO   BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
                                           "   AND :SAIDA         = 'S'";

// One text serves both no-movement lines: the caller binds :SUBTIPO, for example 'SME' or 'SMS',
// together with the matching :MENSAGEM. The cast gives the parameter a type and silently cuts
// anything after three characters, but it does not pad, so a shorter subtype would shift the
// fields after it. The identification printed is the head company's, although the probes look at
// the company of the run. There is no count column, and no row at all when the head company is not
// found, so the caller must count the line itself.
inline constexpr const char* Q_Registro88SemMovimento = R"SQL(
SELECT '88' AS CAMPO01, CAST(:SUBTIPO AS varchar(3)) AS CAMPO02, korva.fmt_a(translate(trim(e.cgc), './-', ''), 14) AS CAMPO03,
       korva.sintegra_ie_empresa(e.inscricao_estadual, e.uf) AS CAMPO04, korva.fmt_a(:MENSAGEM, 34) AS CAMPO05,
       repeat(' ', 59) AS CAMPO06
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_matriz(:CODIGO_EMPRESA)
)SQL";

// The accountant of the exercise covering the period's last day: of the company whose branch the company is,
// or of the company itself when it is nobody's branch.
inline constexpr const char* Q_Registro88EC = R"SQL(
SELECT DISTINCT '88' AS CAMPO01, 'EC' AS CAMPO02, korva.fmt_a(c.contador_nome, 39) AS CAMPO03,
       korva.fmt_n(ent.cpf_cnpj, 11) AS CAMPO04, korva.fmt_a(c.contador_crc, 10) AS CAMPO05,
       korva.fmt_n(ent.fone, 11) AS CAMPO06, korva.fmt_a(ent.e_mail, 50) AS CAMPO07, '1' AS CAMPO08
  FROM korva_fis.configuracao_exercicio c
  LEFT JOIN korva_ven.entidade ent ON ent.nome = c.contador_nome
 WHERE c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA
                            UNION
                            SELECT CAST(:CODIGO_EMPRESA AS numeric)
                             WHERE NOT EXISTS (SELECT 1 FROM korva_fis.filial f
                                                WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA))
   AND CAST(:DATA_FINAL AS date) BETWEEN c.data_inicio AND c.data_final
 ORDER BY 3, 4, 5, 6, 7
)SQL";

// The São Paulo GRF entries of the period: the group's entries of its São Paulo companies flagged for GRF.
#define SINTEGRA_ENTRADAS_GRF                                                                                \
    "korva_fis.sintegra_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, 'N', 'S', NULL, 1) d WHERE " \
    "d.uf_empresa "                                                                                          \
    "= 'SP' AND d.situacao_nfe NOT IN ('C', 'G')"

// Prints one line per item of the São Paulo GRF entries. For a CFOP starting with 1 the
// substitution base and tax are forced to zero, otherwise the item's own values are used: a base
// of 80 prints 0 under 1102 and 80 under 2102. A null CFOP does not match the pattern and keeps
// its values. The macro already ends inside a WHERE clause, so a further condition here must begin
// with AND. It fixes the direction switches and the state filter, leaving the company and the two
// dates to bind. The columns have names instead of CAMPO numbers, and no count is returned.
inline constexpr const char* Q_Registro88C = R"SQL(
SELECT '88' AS TIPO, 'C' AS SUBTIPO, korva.fmt_a(korva.so_numero(d.cpf_cnpj), 14) AS CNPJ_CPF,
       korva.fmt_n(d.modelo, 2) AS MODELO, korva.sintegra_serie(d.serie) AS SERIE,
       korva.sintegra_numero(CAST(d.documento AS text)) AS NUMERO, korva.sintegra_cfop(d.cfop) AS CFOP,
       korva.fmt_n(row_number() OVER (PARTITION BY d.id_nota_fiscal ORDER BY d.numero_item, d.id_item_nota), 3) AS NUMERO_ITEM,
       korva.fmt_a(d.codigo_produto, 14) AS CODIGO_PRODUTO, korva.fmt_implicito(COALESCE(d.quantidade, 0), 8, 3) AS QUANTIDADE,
       korva.fmt_implicito(CASE WHEN d.cfop LIKE '1%' THEN 0 ELSE COALESCE(d.base_calculo_icms_st, 0) END, 10, 2) AS BC_ST_ORIGEM,
       korva.fmt_implicito(CASE WHEN d.cfop LIKE '1%' THEN 0 ELSE COALESCE(d.valor_icms_st, 0) END, 10, 2) AS ICMS_ST,
       repeat('0', 12) AS ICMS_ST_COMPLEMENTAR, repeat('0', 12) AS BC_RETENCAO, repeat('0', 12) AS PARCELA_IMPOSTO_RETIDO,
       repeat(' ', 6) AS BRANCOS
  FROM )SQL" SINTEGRA_ENTRADAS_GRF R"SQL(
 ORDER BY 3, 5, 6, 7, 8
)SQL";

// Describes the parties of each GRF entry: the supplier's document, registration and state fill
// both the issuer and the ENTRADA fields, and the receiving company fills the REC fields. Both
// dates are taken from data_sintegra, so they are equal on every line. The text neither groups nor
// uses DISTINCT, so it returns a row for each item, with the item id as the last sort key.
// so_numero is applied to the supplier's and the company's identifiers alike before they are
// fitted to 14 characters. EMITENTE is fixed at 'P'.
inline constexpr const char* Q_Registro88D = R"SQL(
SELECT '88' AS TIPO, 'D' AS SUBTIPO, korva.fmt_a(korva.so_numero(d.cpf_cnpj), 14) AS CNPJ_CPF,
       korva.fmt_a(korva.so_numero(d.rg_inscricao), 14) AS IE, korva.fmt_a(d.uf, 2) AS UF, korva.fmt_n(d.modelo, 2) AS MODELO,
       korva.sintegra_serie(d.serie) AS SERIE, korva.sintegra_numero(CAST(d.documento AS text)) AS NUMERO, 'P' AS EMITENTE,
       to_char(d.data_sintegra, 'YYYYMMDD') AS DATA_EMISSAO, to_char(d.data_sintegra, 'YYYYMMDD') AS DATA_ENTRADA,
       korva.fmt_a(korva.so_numero(d.cpf_cnpj), 14) AS CNPJ_CPF_ENTRADA, korva.fmt_a(d.uf, 2) AS UF_ENTRADA,
       korva.fmt_a(korva.so_numero(d.rg_inscricao), 14) AS IE_ENTRADA,
       korva.fmt_a(korva.so_numero(d.cnpj_empresa), 14) AS CNPJ_CPF_REC, korva.fmt_a(d.uf_empresa, 2) AS UF_REC,
       korva.fmt_a(korva.so_numero(d.inscricao_empresa), 14) AS IE_REC, repeat(' ', 5) AS BRANCOS
  FROM )SQL" SINTEGRA_ENTRADAS_GRF R"SQL(
 ORDER BY 3, 4, 5, 6, 7, 8, 9, 10, d.id_item_nota
)SQL";

// Lists which GRF product code belongs to each product the companies received. The macro is
// wrapped in a derived table because it ends in a WHERE clause, after which no join could follow.
// The lookup goes by material while the printed code is the product's. The left join keeps
// products that have no GRF code, and a material with two codes gives two lines. DISTINCT reduces
// a product received in five items to one line per company; it also restricts ORDER BY to selected
// columns, so an item id cannot be added to the sort alone.
inline constexpr const char* Q_Registro88E = R"SQL(
SELECT DISTINCT '88' AS TIPO, 'E' AS SUBTIPO, korva.fmt_a(korva.so_numero(d.cnpj_empresa), 14) AS CNPJ_CPF,
       korva.fmt_a(korva.so_numero(d.inscricao_empresa), 14) AS IE, korva.fmt_a(d.codigo_produto, 14) AS CODIGO_PRODUTO,
       korva.fmt_a(g.codigo_produto_grf, 14) AS CODIGO_PRODUTO_SEFAZ, repeat(' ', 67) AS BRANCOS
  FROM (SELECT d.* FROM )SQL" SINTEGRA_ENTRADAS_GRF R"SQL() d
  LEFT JOIN korva_fis.produto_sefaz_grf g ON g.codigo_material = d.codigo_material
 ORDER BY 3, 4, 5, 6
)SQL";

// CIF_FOB: TIPO_FRETE 0 is freight paid by the sender (CIF).
inline constexpr const char* Q_Registro88T = R"SQL(
SELECT '88' AS TIPO, 'T' AS SUBTIPO, korva.fmt_a(korva.so_numero(f.cgc), 14) AS CNPJ_CPF,
       to_char(ne.data_livro, 'YYYYMMDD') AS DATA_RECEBIMENTO, korva.fmt_a(f.uf, 2) AS UF,
       korva.sintegra_modelo(ne.especie) AS MODELO, korva.sintegra_serie(ne.serie) AS SERIE,
       korva.sintegra_numero(CAST(ne.nota_entrada AS text)) AS NUMERO, 'P' AS EMITENTE,
       CASE WHEN ne.tipo_frete = 0 THEN '1' ELSE '2' END AS CIF_FOB, korva.fmt_n(t.cgc, 14) AS CNPJCPF_FRETE,
       korva.fmt_a(t.uf, 2) AS UF_FRETE, korva.fmt_a(korva.so_numero(t.inscricao_estadual), 14) AS IE_FRETE,
       korva.fmt_n(COALESCE(m.codigo_modalidade_transporte, 1), 1) AS MODAL,
       CASE WHEN COALESCE(m.utiliza_placa, 0) <> 1 THEN repeat(' ', 7)
            WHEN NULLIF(trim(ne.placa_veiculo), '') IS NOT NULL AND ne.placa_veiculo IS DISTINCT FROM t.placa_veiculo
                THEN korva.fmt_a(replace(ne.placa_veiculo, ' ', ''), 7)
            ELSE korva.fmt_a(replace(t.placa_veiculo, ' ', ''), 7) END AS PLACA_1,
       CASE WHEN COALESCE(m.utiliza_placa, 0) <> 1 THEN '  '
            WHEN NULLIF(trim(ne.uf_placa), '') IS NOT NULL AND ne.uf_placa IS DISTINCT FROM t.uf_placa
                THEN korva.fmt_a(ne.uf_placa, 2)
            ELSE korva.fmt_a(t.uf_placa, 2) END AS UF_1,
       repeat(' ', 7) AS PLACA_2, '  ' AS UF_2, repeat(' ', 7) AS PLACA_3, '  ' AS UF_3, repeat(' ', 28) AS BRANCOS
  FROM korva_mat.nota_entrada ne
  JOIN korva_fis.empresa e ON e.codigo_empresa = ne.codigo_empresa
  JOIN korva_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
  JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor
  LEFT JOIN korva_ven.transportadora t ON t.codigo_transportadora = ne.codigo_transportadora
  LEFT JOIN korva_mat.modalidade_transporte m ON m.id_modalidade_transporte = COALESCE(ne.id_modalidade_transporte, 1)
 WHERE ne.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
   AND e.uf = 'SP' AND cat.registro_88_grf = 1 AND cat.livro_fiscal = 1
   AND COALESCE(ne.situacao, 'N') NOT IN ('C', 'R')
   AND ne.data_livro BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY 3, 5, 6, 7, 8, 9, ne.sequencial_nota_entrada
)SQL";

// One row: the CNPJ of a company of the group with São Paulo GRF entries in the period (whatever their
// situation), else the head company's.
inline constexpr const char* Q_Registro88M = R"SQL(
SELECT '88' AS TIPO, 'M' AS SUBTIPO,
       korva.fmt_a(korva.so_numero(COALESCE(
           (SELECT max(d.cnpj_empresa)
              FROM korva_fis.sintegra_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, 'N', 'S', NULL, 1) d
             WHERE d.uf_empresa = 'SP'),
           (SELECT e.cgc FROM korva_fis.empresa e WHERE e.codigo_empresa = korva_fis.empresa_matriz(:CODIGO_EMPRESA)))), 14)
           AS CNPJ_CPF,
       korva.fmt_a('Sem Movimento de Entradas/Saídas', 34) AS MENSAGEM, repeat(' ', 75) AS BRANCOS
)SQL";

// Must run last, since each :Rnn is the line count of a finished record. A null count prints as
// zero, so a record that was not produced still keeps its pair of fields. The COALESCE is repeated
// in the total because one null would make the whole sum null. Records 10 and 11 have no pair of
// their own but enter the total, which then adds 2: with R10 and R11 at 1, R50 at 40, R54 at 120,
// R75 at 30 and the rest null, CAMPO35 carries 194. A new record type needs both its pair and a
// term in this sum.
inline constexpr const char* Q_Registro90 = R"SQL(
SELECT '90' AS CAMPO01, korva.fmt_a(translate(trim(e.cgc), './-', ''), 14) AS CAMPO02,
       korva.sintegra_ie_empresa(e.inscricao_estadual, e.uf) AS CAMPO03,
       '50' AS CAMPO04, korva.fmt_n(COALESCE(:R50, 0), 8) AS CAMPO05, '51' AS CAMPO06, korva.fmt_n(COALESCE(:R51, 0), 8) AS CAMPO07,
       '53' AS CAMPO08, korva.fmt_n(COALESCE(:R53, 0), 8) AS CAMPO09, '54' AS CAMPO10, korva.fmt_n(COALESCE(:R54, 0), 8) AS CAMPO11,
       '60' AS CAMPO12, korva.fmt_n(COALESCE(:R60, 0), 8) AS CAMPO13, '61' AS CAMPO14, korva.fmt_n(COALESCE(:R61, 0), 8) AS CAMPO15,
       '70' AS CAMPO16, korva.fmt_n(COALESCE(:R70, 0), 8) AS CAMPO17, '71' AS CAMPO18, korva.fmt_n(COALESCE(:R71, 0), 8) AS CAMPO19,
       '74' AS CAMPO20, korva.fmt_n(COALESCE(:R74, 0), 8) AS CAMPO21, '75' AS CAMPO22, korva.fmt_n(COALESCE(:R75, 0), 8) AS CAMPO23,
       '76' AS CAMPO24, korva.fmt_n(COALESCE(:R76, 0), 8) AS CAMPO25, '77' AS CAMPO26, korva.fmt_n(COALESCE(:R77, 0), 8) AS CAMPO27,
       '85' AS CAMPO28, korva.fmt_n(COALESCE(:R85, 0), 8) AS CAMPO29, '86' AS CAMPO30, korva.fmt_n(COALESCE(:R86, 0), 8) AS CAMPO31,
       '88' AS CAMPO32, korva.fmt_n(COALESCE(:R88, 0), 8) AS CAMPO33, '99' AS CAMPO34,
       korva.fmt_n(COALESCE(:R10, 0) + COALESCE(:R11, 0) + COALESCE(:R50, 0) + COALESCE(:R51, 0) + COALESCE(:R53, 0)
                   + COALESCE(:R54, 0) + COALESCE(:R60, 0) + COALESCE(:R61, 0) + COALESCE(:R70, 0) + COALESCE(:R71, 0)
                   + COALESCE(:R74, 0) + COALESCE(:R75, 0) + COALESCE(:R76, 0) + COALESCE(:R77, 0) + COALESCE(:R85, 0)
                   + COALESCE(:R86, 0) + COALESCE(:R88, 0) + 2, 8) AS CAMPO35
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_matriz(:CODIGO_EMPRESA)
)SQL";

#undef SINTEGRA_ENTRADAS_GRF
#undef SINTEGRA_DOCUMENTOS

} // namespace sintegra_sql
