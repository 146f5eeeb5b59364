#pragma once

// The queries of the Nova GIA record file. Each returns its record's fields in layout order, already
// formatted (korva.gia_valor and korva.fmt_* in the ERP database), then the columns the run reads besides
// the line. Parameters: CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL; the header record also takes the counts
// of the lines that follow it (QTD_CFOP, QTD_OCORRENCIAS, QTD_DIPAM, QTD_CR31).
//
// The child records (CR 14 per CFOP, CR 18 per CR 14 row, CR 25 to CR 28 per CR 20 item) come from one
// ordered query each for the period; the run merges them with their parents by key.

namespace novagia_sql {

// Exits and entries of the period as the records count them.
#define NOVAGIA_SAIDAS                                                                                       \
    " (SELECT * FROM korva_fis.v_nota_saida_icms x "                                                         \
    "   WHERE x.codigo_empresa = :CODIGO_EMPRESA AND x.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "   \
    "     AND x.situacao_nfe NOT IN ('C', 'G')) d "
#define NOVAGIA_ENTRADAS                                                                                     \
    " (SELECT * FROM korva_fis.v_nota_entrada_icms x "                                                       \
    "   WHERE x.codigo_empresa = :CODIGO_EMPRESA AND x.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL " \
    "     AND x.situacao_nfe NOT IN ('C', 'G')) d "
// The assessment items of the period (the company's period rows with the period's dates) with a value.
#define NOVAGIA_ITENS_PERIODO                                                                                \
    " SELECT it.id_apuracao_icms_item, it.valor, a.tipo, h.descricao, h.descricao_fundamentacao_legal, "     \
    "        korva.gia_codigo_subitem(h.codigo_subitem) AS codigo "                                          \
    "   FROM korva_fis.apuracao_icms a "                                                                     \
    "   JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms "                   \
    "   JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms "                      \
    "  WHERE a.codigo_empresa = :CODIGO_EMPRESA AND a.data_inicial = :DATA_INICIAL "                         \
    "    AND a.data_final = :DATA_FINAL AND it.valor > 0 "
// The CFOP as an integer.
#define NOVAGIA_CFOP "CAST(trunc(CAST(d.cfop AS numeric)) AS integer)"

inline constexpr const char* Q_Empresa = R"SQL(
SELECT e.codigo_empresa, '(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social AS razao_social, e.uf
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM korva.empresas_permitidas p WHERE p.codigo_empresa = e.codigo_empresa)
)SQL";

inline constexpr const char* Q_RegistroMestre = R"SQL(
SELECT '01' AS CR_REGISTRO_MESTRE, '01' AS TIPODOCTO, to_char(CAST(:DATA_INICIAL AS date), 'YYYYMMDD') AS DATAGERACAO,
       to_char(clock_timestamp(), 'HH24MISS') AS HORAGERACAO,
       korva.fmt_n(translate(e.versao_front_end, '.,', ''), 4) AS VERSAOFRONTEND,
       korva.fmt_n(translate(e.versao_pref, '.,', ''), 4) AS VERSAOPREF, '0001' AS Q05
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
 LIMIT 1
)SQL";

inline constexpr const char* Q_CabecalhoDocumentoFiscal = R"SQL(
SELECT '05' AS CR_CABECALHO, lpad(trim(translate(e.inscricao_estadual, '.-', '')), 12, '0') AS IE,
       korva.fmt_n(e.cgc, 14) AS CGC, '0000000' AS CNAE, '01' AS REGTRIB,
       to_char(CAST(:DATA_INICIAL AS date), 'YYYYMM') AS REFGIA, '000000' AS REFINICIAL, '01' AS TIPO,
       '1' AS MOVIMENTO, '0' AS TRANSMITIDA, '000000000000000' AS SALDOCREDPERIODOANT,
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

// CR 10: exits and entries per integer CFOP; CFOP the key of its CR 14 rows.
inline constexpr const char* Q_CFOP = R"SQL(
SELECT '10' AS CR_CFOP, rpad(CAST(g.cfop AS text), 6, '0') AS CODIGO_NATUREZA_OPERACAO,
       korva.gia_valor(g.valor_contabil, 'CR 10', 'VALOR_CONTABIL') AS VALOR_CONTABIL,
       korva.gia_valor(g.base_calculo, 'CR 10', 'BASE_CALCULO') AS BASE_CALCULO,
       korva.gia_valor(g.imposto, 'CR 10', 'IMPOSTO') AS IMPOSTO,
       korva.gia_valor(g.isenta, 'CR 10', 'ISENTA') AS ISENTA,
       korva.gia_valor(g.outras, 'CR 10', 'OUTRAS') AS OUTRAS, '000000000000000' AS IMPOSTO_RETIDO_ST,
       korva.gia_valor(g.st, 'CR 10', 'IMP_RET_SUBSTITUTO_ST') AS IMP_RET_SUBSTITUTO_ST,
       '000000000000000' AS IMP_RET_SUBSTITUIDO, '000000000000000' AS OUTROS_IMPOSTOS,
       CAST(g.cfop AS text) AS CFOP
  FROM (SELECT 0 AS lado, )SQL" NOVAGIA_CFOP R"SQL( AS cfop, sum(d.valor_contabil) AS valor_contabil,
               sum(d.base_calculo_icms) AS base_calculo, sum(d.valor_icms) AS imposto,
               sum(d.valor_icms_isentas) AS isenta, sum(d.valor_icms_outras) AS outras, sum(d.valor_icms_st) AS st
          FROM )SQL" NOVAGIA_SAIDAS R"SQL(
         WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1 AND d.cfop IS NOT NULL
           AND )SQL" NOVAGIA_CFOP R"SQL( NOT IN (1602, 5602, 5927)
           AND COALESCE(d.valor_contabil, 0) + COALESCE(d.base_calculo_icms, 0) + COALESCE(d.valor_icms, 0)
             + COALESCE(d.valor_icms_isentas, 0) + COALESCE(d.valor_icms_outras, 0) + COALESCE(d.valor_icms_st, 0) <> 0
         GROUP BY 2
        UNION ALL
        SELECT 1, )SQL" NOVAGIA_CFOP R"SQL(, sum(d.valor_contabil), sum(d.base_calculo_icms), sum(d.valor_icms),
               sum(d.valor_icms_isentas), sum(d.valor_icms_outras), sum(d.valor_icms_st)
          FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
         WHERE d.cfop IS NOT NULL AND )SQL" NOVAGIA_CFOP R"SQL( NOT IN (1602, 5602, 5927)
           AND COALESCE(d.valor_contabil, 0) + COALESCE(d.base_calculo_icms, 0) + COALESCE(d.valor_icms, 0)
             + COALESCE(d.valor_icms_isentas, 0) + COALESCE(d.valor_icms_outras, 0) <> 0
         GROUP BY 2) g
 ORDER BY 2, g.lado
)SQL";

// CR 14: interstate entries and exits of the period per CFOP text and state GIA code; CFOP and CODIGO_UF
// merge them with CR 10 and CR 18, BENEF tells an exit row.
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
               sum(d.valor_icms) AS imposto, sum(d.valor_icms_outras) AS outras, sum(d.valor_icms_st) AS st
          FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
          JOIN korva_mat.estado s ON s.uf = d.uf AND s.codigo_uf_gia NOT IN (9, 11, 26)
         WHERE (CAST(d.cfop AS numeric) > 2000 AND CAST(d.cfop AS numeric) < 3000
                OR CAST(d.cfop AS numeric) > 6000 AND CAST(d.cfop AS numeric) < 7000)
         GROUP BY 2, 3
        UNION ALL
        SELECT 'BENEF', korva.fmt_cfop(d.cfop), s.codigo_uf_gia, sum(d.valor_contabil), sum(d.base_calculo_icms),
               sum(d.valor_icms), sum(d.valor_icms_outras), sum(d.valor_icms_st)
          FROM )SQL" NOVAGIA_SAIDAS R"SQL(
          JOIN korva_mat.estado s ON s.uf = d.uf AND s.codigo_uf_gia NOT IN (9, 11, 26)
         WHERE COALESCE(d.isenta_valor_contabil, 0) <> 1
           AND (CAST(d.cfop AS numeric) > 2000 AND CAST(d.cfop AS numeric) < 3000
                OR CAST(d.cfop AS numeric) > 6000 AND CAST(d.cfop AS numeric) < 7000)
         GROUP BY 2, 3) g
 ORDER BY g.cfop, g.uf, g.benef
)SQL";

// CR 18: exempt exits to the free-trade areas, one row per invoice; CFOP and CODIGO_UF name their CR 14 row.
inline constexpr const char* Q_CR18 = R"SQL(
SELECT '18' AS CR_ZFM_ALC, korva.fmt_n(d.documento, 6) AS NF, to_char(d.data_emissao, 'YYYYMMDD') AS DATA,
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

// CR 20: the period's assessment items; ID_APURACAO_ICMS_ITEM keys their CR 25 to CR 28 rows.
inline constexpr const char* Q_Ocorrencias = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL()
SELECT '20' AS CR_OCORRENCIAS, i.codigo AS CODIGO_SUBITEM, korva.gia_valor(i.valor, 'CR 20', 'VALOR') AS VALOR,
       CASE i.tipo WHEN 'P' THEN '0' WHEN 'S' THEN '1' ELSE '' END AS PROPRIA_OU_ST,
       korva.fmt_a(CASE WHEN right(i.codigo, 2) = '99' THEN trim(substr(i.descricao, 1, 100)) END, 100) AS FLEGAL,
       korva.fmt_a(CASE WHEN right(i.codigo, 2) = '99' THEN trim(substr(i.descricao_fundamentacao_legal, 1, 300)) END,
                   300) AS OCORRENCIA,
       to_char(CASE WHEN i.codigo IN ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730')
                    THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                           WHERE r.id_apuracao_icms_item = i.id_apuracao_icms_item) ELSE 0 END, 'FM0000') AS Q25,
       to_char((SELECT count(*) FROM korva_fis.ressarcimento r
                 WHERE r.id_apuracao_icms_item = i.id_apuracao_icms_item AND r.tipo_tabela = 'Q26'), 'FM0000') AS Q26,
       to_char((SELECT count(*) FROM korva_fis.ressarcimento r
                 WHERE r.id_apuracao_icms_item = i.id_apuracao_icms_item AND r.tipo_tabela = 'Q27'), 'FM0000') AS Q27,
       to_char(CASE WHEN i.codigo IN ('00220', '00221', '00740', '00741', '00223', '00744', '00745')
                    THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                           WHERE r.id_apuracao_icms_item = i.id_apuracao_icms_item AND r.tipo_tabela = 'Q28')
                    ELSE 0 END, 'FM0000') AS Q28,
       count(*) OVER () AS QUANTIDADE_LINHAS, i.id_apuracao_icms_item AS ID_APURACAO_ICMS_ITEM
  FROM i
 ORDER BY 2, 4, i.id_apuracao_icms_item
)SQL";

// CR 25 to CR 28: the reimbursement rows of the period's items, in each item's order.
inline constexpr const char* Q_Ressarcimento = R"SQL(
WITH i AS ()SQL" NOVAGIA_ITENS_PERIODO R"SQL()
SELECT trim(replace(r.tipo_tabela, 'Q', '')) AS TIPO_TABELA,
       CASE WHEN r.tipo_tabela = 'Q28' THEN COALESCE(r.codigo_autorizacao, '')
            ELSE CAST(CAST(replace(r.ie, '.', '') AS numeric) AS text)
                 || to_char(CAST(r.nota_fiscal AS numeric), 'FM000000') END AS IDENTIFICACAO,
       korva.fmt_implicito(r.valor, 13, 2) AS VALOR, r.id_apuracao_icms_item AS ID_APURACAO_ICMS_ITEM
  FROM i
  JOIN korva_fis.ressarcimento r ON r.id_apuracao_icms_item = i.id_apuracao_icms_item
 ORDER BY r.id_apuracao_icms_item, r.tipo_tabela, r.ie, r.nota_fiscal, r.codigo_autorizacao
)SQL";

// CR 30: DIPAM-B values of São Paulo per code and municipality. CIDADE serves the check of a city without
// municipality code.
inline constexpr const char* Q_DipamB = R"SQL(
WITH ns AS (
    SELECT DISTINCT d.sequencial_nota, d.documento, d.uf, d.nome_municipio, d.codigo_gia, d.valor_total, d.especie,
           d.data_emissao
      FROM korva_fis.v_nota_saida_icms d
     WHERE d.codigo_empresa = :CODIGO_EMPRESA AND d.situacao_nfe IN ('D', 'A')
       AND ()SQL" NOVAGIA_CFOP R"SQL( BETWEEN 5351 AND 5399 OR )SQL" NOVAGIA_CFOP R"SQL( BETWEEN 6351 AND 6399)
), u AS (
    SELECT DISTINCT ON (d.id_nota_fiscal) '11' AS cod, d.uf, d.nome_municipio AS cidade, d.codigo_gia_dest AS municipio,
           d.valor_total AS valor, CAST(0 AS numeric) AS documento
      FROM )SQL" NOVAGIA_ENTRADAS R"SQL(
     WHERE d.origem = 'FE' AND d.codigo_gia IS NOT NULL
    UNION ALL
    SELECT * FROM (
        SELECT DISTINCT ON (n.sequencial_nota) '23', c.uf, c.descricao, c.codigo_gia, n.valor_total,
               CASE WHEN f.numero_ctrc IS NULL THEN n.documento ELSE 0 END
          FROM korva_pec.frete_ctrc f
          JOIN ns n ON n.sequencial_nota = f.sequencial_nota_saida_frete
          JOIN korva_fin.cidade c ON c.id_cidade = f.id_cidade_coleta AND c.codigo_gia IS NOT NULL
         WHERE f.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
         ORDER BY n.sequencial_nota, f.id_frete_ctrc) s2
    UNION ALL
    SELECT * FROM (
        SELECT DISTINCT ON (n.sequencial_nota) '23', c.uf, c.descricao, c.codigo_gia, n.valor_total,
               CAST(0 AS numeric)
          FROM ns n
          JOIN korva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete IS NULL AND f.numero_ctrc = n.documento
                                     AND (f.valor_total IS NULL OR f.valor_total > 0)
          JOIN korva_fin.cidade c ON c.id_cidade = f.id_cidade_coleta AND c.codigo_gia IS NOT NULL
         WHERE n.especie = 'CTR' AND n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
           AND NOT EXISTS (SELECT 1 FROM korva_pec.frete_ctrc l
                            WHERE l.sequencial_nota_saida_frete = n.sequencial_nota
                              AND l.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL)
         ORDER BY n.sequencial_nota, f.id_frete_ctrc) s3
    UNION ALL
    SELECT '23', n.uf, n.nome_municipio, n.codigo_gia, n.valor_total, n.documento
      FROM ns n
     WHERE n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
       AND EXISTS (SELECT 1 FROM korva_fis.cte t WHERE t.sequencial_nota_saida = n.sequencial_nota)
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

#undef NOVAGIA_SAIDAS
#undef NOVAGIA_ENTRADAS
#undef NOVAGIA_ITENS_PERIODO
#undef NOVAGIA_CFOP

} // namespace novagia_sql
