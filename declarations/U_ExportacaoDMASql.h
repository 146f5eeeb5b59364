#pragma once

// The queries of the DMA of Bahia. Each returns its record's fields in layout order, already formatted
// (korva.dma_valor, korva.fmt_n, korva.fmt_a; the detail types and numbers from korva_fis.dma_* in the ERP
// database). Parameters: CODIGO_EMPRESA, DATA_INICIAL and DATA_FINAL (the first and last day of the month of
// the period's first day), ID_APURACAO_ICMS; record 01 also takes the installation settings CNAE,
// INSPETORIA, MUNICIPIO_IBGE and MUNICIPIO_SUBSTITUTO (the municipality remap; empty: none).

namespace dma_sql {

// Year and month of the declaration.
#define DMA_ANO_MES                                                                                          \
    " to_char(CAST(:DATA_INICIAL AS date), 'YYYY') AS ANO_REFERENCIA, "                                      \
    " to_char(CAST(:DATA_INICIAL AS date), 'MM') AS MES_REFERENCIA "
// The first fields of a declarant's record: its type, then the year and month.
#define DMA_REGISTRO(tipo) "\nSELECT '" tipo "' AS TIPO_REGISTRO, " DMA_ANO_MES ","
// The detail fields of the records by detail of entries ("E") and exits ("S"): the status, the detail number
// of the document's state and the detail type of its CFOP.
#define DMA_DETALHAMENTO(status)                                                                             \
    " '" status "' AS STATUS, "                                                                              \
    " korva_fis.dma_numero_detalhamento('" status "', v.uf) AS NUMERO_DETALHAMENTO, "                        \
    " korva_fis.dma_tipo_detalhamento('" status "', v.cfop) AS TIPO_DETALHAMENTO, "
// Entries of the company group in the month (the later of entry and issue date), and exits (issue date).
#define DMA_ENTRADAS_MES                                                                                     \
    " v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA)) "                               \
    " AND korva_fis.efd_data_maior(v.data_saida_entrada, v.data_emissao) BETWEEN :DATA_INICIAL AND :DATA_FINAL "
#define DMA_SAIDAS_MES                                                                                       \
    " v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA)) "                               \
    " AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "
// Documents in force (neither cancelled nor denied) whose category keeps their accounting value.
#define DMA_VALIDO " v.situacao_nfe NOT IN ('C', 'G') "
#define DMA_COM_VALOR_CONTABIL " COALESCE(v.isenta_valor_contabil, 0) <> 1 "
// The livestock parameters of the document's company (none: the tax goes to the books).
#define DMA_PARAMETROS_PEC " LEFT JOIN korva_pec.parametros par ON par.codigo_empresa = v.codigo_empresa "

// Header: the accountant of the exercise configuration covering the month, else of the latest one that began
// before it, of the declaring companies that have a postal code and city.
inline constexpr const char* Q_Tipo00 = R"SQL(
SELECT '00' AS TIPO_REGISTRO, korva.fmt_a('DMA', 5) AS ID_ARQUIVO, 'O' AS INF_PADRAO,
       korva.fmt_n(c.contador_cpf, 11) AS CPF_RESPONSAVEL, korva.fmt_a(c.contador_nome, 35) AS NOME_RESPONSAVEL,
       '2000' AS ANO_LAYOUT
  FROM korva_fis.empresa e
  JOIN korva_fin.cep cep ON cep.cep = e.cep
  JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
  JOIN korva_fis.configuracao_exercicio c ON c.codigo_empresa = e.codigo_empresa
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_empresas_declarantes(:CODIGO_EMPRESA))
   AND c.data_inicio <= :DATA_FINAL
 ORDER BY CASE WHEN c.data_final >= :DATA_INICIAL THEN 0 ELSE 1 END, c.data_inicio DESC,
          CASE WHEN e.codigo_empresa = :CODIGO_EMPRESA THEN 0 ELSE 1 END, e.codigo_empresa
 LIMIT 1
)SQL";

// Declarants: the declaring companies that have a postal code and city; QUANTIDADE_DMA counts the lines.
inline constexpr const char* Q_Tipo01 = DMA_REGISTRO("01") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL, 'N' AS RETIFICACAO, 'N' AS BAIXA_EMPRESA,
       'N' AS INSC_UNICA, 'N' AS MUDANCA_CONDICAO,
       '01' || to_char(CAST(:DATA_INICIAL AS date), 'MMYYYY') AS DATA_ENCERRACAO_BALANCO,
       korva.fmt_a(e.razao_social, 50) AS RAZAO_SOCIAL,
       substr(korva.fmt_n(CASE WHEN cid.codigo_municipio_ibge = CAST(NULLIF(:MUNICIPIO_IBGE, '') AS numeric)
                               THEN :MUNICIPIO_SUBSTITUTO
                               ELSE CAST(cid.codigo_municipio_ibge AS varchar) END, 7), 3, 5) AS CODIGO_MUNICIPIO,
       korva.fmt_n(:CNAE, 7) AS CNAE, korva.fmt_n(:INSPETORIA, 2) AS CODIGO_INSPETORIA,
       'N' AS CONSOLADACAO_PERIODO,
       to_char(count(*) OVER (), 'FM00000') AS QUANTIDADE_DMA, e.codigo_empresa
  FROM korva_fis.empresa e
  JOIN korva_fin.cep cep ON cep.cep = e.cep
  JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_empresas_declarantes(:CODIGO_EMPRESA))
 ORDER BY e.codigo_empresa
)SQL";

// Entries by state of origin, other states only.
inline constexpr const char* Q_Tipo08 = DMA_REGISTRO("08") R"SQL(
       korva.fmt_n(v.inscricao_empresa, 8) AS INSCRICAO_ESTADUAL, korva.fmt_a(v.uf, 2) AS UF,
       korva.dma_valor(sum(v.valor_contabil)) AS VALOR_CONTABIL,
       korva.dma_valor(sum(CASE WHEN v.origem IS NULL THEN 0
                                WHEN v.origem = 'FE' AND COALESCE(par.imprime_imposto_livros, 1) <> 1 THEN 0
                                ELSE v.base_calculo_icms END)) AS BASE_ICMS,
       korva.dma_valor(sum(CASE WHEN v.valor_icms_outras > 0 THEN v.valor_icms_outras
                                WHEN v.origem = 'FE' AND COALESCE(par.imprime_imposto_livros, 1) = 0
                                     AND COALESCE(v.imprime_nota_devolucao, 0) = 0 THEN v.total_item
                                ELSE 0 END)) AS OUTRA,
       korva.dma_valor(0) AS ICMS_ST_PRODUTOS_ESPECIFICOS,
       korva.dma_valor(sum(v.base_calculo_icms_st)) AS ICMS_ST_OUTROS_PRODUTOS
  FROM korva_fis.v_nota_entrada_icms v
 )SQL" DMA_PARAMETROS_PEC R"SQL(
 WHERE )SQL" DMA_ENTRADAS_MES R"SQL( AND )SQL" DMA_VALIDO R"SQL(
   AND korva.codigo_regiao_uf(v.uf, v.codigo_empresa) <> 'DE'
 GROUP BY 4, 5
 ORDER BY 4, 5
)SQL";

// Exits by state of destination, other states only, contributors apart.
inline constexpr const char* Q_Tipo09 = DMA_REGISTRO("09") R"SQL(
       korva.fmt_n(v.inscricao_empresa, 8) AS INSCRICAO_ESTADUAL, korva.fmt_a(v.uf, 2) AS UF,
       korva.dma_valor(sum(CASE WHEN k.nao THEN v.valor_contabil ELSE 0 END)) AS VALOR_CONTABIL_NAO_CONTR,
       korva.dma_valor(sum(CASE WHEN k.nao THEN 0 ELSE v.valor_contabil END)) AS VALOR_CONTABIL_CONTR,
       korva.dma_valor(sum(CASE WHEN k.nao THEN v.base_calculo_icms ELSE 0 END)) AS BASE_CALCULO_NAO_CONTRIBUINTE,
       korva.dma_valor(sum(CASE WHEN k.nao THEN 0 ELSE v.base_calculo_icms END)) AS BASE_CALCULO_CONTRIBUINTE,
       korva.dma_valor(sum(v.valor_icms_outras)) AS OUTRA,
       korva.dma_valor(sum(v.base_calculo_icms_st)) AS ICMS_ST
  FROM korva_fis.v_nota_saida_icms v
 CROSS JOIN LATERAL (SELECT korva.nao_contribuinte(v.tipo_entidade, v.rg_inscricao) AS nao) k
 WHERE )SQL" DMA_SAIDAS_MES R"SQL( AND )SQL" DMA_VALIDO R"SQL( AND )SQL" DMA_COM_VALOR_CONTABIL R"SQL(
   AND korva.codigo_regiao_uf(v.uf, v.codigo_empresa) <> 'DE'
 GROUP BY 4, 5
 ORDER BY 4, 5
)SQL";

// Entries by detail; base, exempt and other under the book rule of producers' entries.
inline constexpr const char* Q_Tipo10 = DMA_REGISTRO("10") R"SQL(
       korva.fmt_n(v.inscricao_empresa, 8) AS INSCRICAO_ESTADUAL,)SQL" DMA_DETALHAMENTO("E") R"SQL(
       korva.dma_valor(sum(v.valor_contabil)) AS VALOR_CONTABIL,
       korva.dma_valor(sum(CASE WHEN l.conta THEN v.base_calculo_icms ELSE 0 END)) AS BASE_CALCULO,
       korva.dma_valor(sum(CASE WHEN l.conta THEN v.valor_icms_isentas ELSE 0 END)) AS ISENTA,
       korva.dma_valor(sum(CASE WHEN l.conta THEN v.valor_icms_outras ELSE 0 END)) AS OUTRA
  FROM korva_fis.v_nota_entrada_icms v
 )SQL" DMA_PARAMETROS_PEC R"SQL(
 CROSS JOIN LATERAL (SELECT korva.dime_conta_livro(v.origem, par.imprime_imposto_livros,
                                                   v.imprime_nota_devolucao) AS conta) l
 WHERE )SQL" DMA_ENTRADAS_MES R"SQL( AND )SQL" DMA_VALIDO R"SQL( AND )SQL" DMA_COM_VALOR_CONTABIL R"SQL(
 GROUP BY 4, 6, 7
 ORDER BY 4, 6, 7
)SQL";

// Exits by detail.
inline constexpr const char* Q_Tipo11 = DMA_REGISTRO("11") R"SQL(
       korva.fmt_n(v.inscricao_empresa, 8) AS INSCRICAO_ESTADUAL,)SQL" DMA_DETALHAMENTO("S") R"SQL(
       korva.dma_valor(sum(v.valor_contabil)) AS VALOR_CONTABIL,
       korva.dma_valor(sum(v.base_calculo)) AS BASE_CALCULO,
       korva.dma_valor(sum(v.valor_icms_isentas)) AS ISENTA,
       korva.dma_valor(sum(v.valor_icms_outras)) AS OUTRA
  FROM korva_fis.v_nota_saida_icms v
 WHERE )SQL" DMA_SAIDAS_MES R"SQL( AND )SQL" DMA_VALIDO R"SQL( AND )SQL" DMA_COM_VALOR_CONTABIL R"SQL(
 GROUP BY 4, 6, 7
 ORDER BY 4, 6, 7
)SQL";

// Fixed assets, use and consumption and other: the exits' line ("S") before the entries' ("E") per
// registration. OUTRAS has 11 digits.
inline constexpr const char* Q_Tipo13 = DMA_REGISTRO("13") R"SQL(
       x.ie AS INSCRICAO_ESTADUAL, x.status AS STATUS,
       korva.dma_valor(sum(x.ativo)) AS COMPRA_ATIVO_IMOBILIZADO,
       korva.dma_valor(sum(x.uso)) AS AQUISICAO_MATERIAL_USO,
       korva.dma_valor(0) AS TRANSF_ATIVO_IMOBILIZADO, korva.dma_valor(0) AS TRANSF_MAT_USO_CONSUMO,
       korva.dma_valor(0) AS ENTRADA_RETORNO,
       korva.dma_valor(sum(x.outras), 11) AS OUTRAS,
       korva.dma_valor(sum(x.ativo) + sum(x.uso) + sum(x.outras)) AS TOTAL
  FROM (SELECT korva.fmt_n(v.inscricao_empresa, 8) AS ie, 'S' AS status, 0 AS ativo, 0 AS uso,
               CASE WHEN korva_fis.dma_coluna_registro13('S', v.cfop) = 'O' THEN COALESCE(v.valor_contabil, 0)
                    ELSE 0 END AS outras
          FROM korva_fis.v_nota_saida_icms v
         WHERE )SQL" DMA_SAIDAS_MES R"SQL( AND v.situacao_nfe NOT IN ('C', 'R') AND )SQL" DMA_COM_VALOR_CONTABIL R"SQL(
        UNION ALL
        SELECT korva.fmt_n(v.inscricao_empresa, 8), 'E', COALESCE(CASE c.coluna WHEN 'A' THEN v.valor_contabil END, 0),
               COALESCE(CASE c.coluna WHEN 'U' THEN v.valor_contabil END, 0),
               COALESCE(CASE c.coluna WHEN 'O' THEN v.valor_contabil END, 0)
          FROM korva_fis.v_nota_entrada_icms v
         CROSS JOIN LATERAL (SELECT korva_fis.dma_coluna_registro13('E', v.cfop) AS coluna) c
         WHERE )SQL" DMA_ENTRADAS_MES R"SQL( AND )SQL" DMA_VALIDO R"SQL( AND )SQL" DMA_COM_VALOR_CONTABIL R"SQL() x
 GROUP BY x.ie, x.status
 ORDER BY x.ie, x.status DESC
)SQL";

// The period row of the assessment and its company.
#define DMA_APURACAO                                                                                         \
    " FROM korva_fis.apuracao_icms a "                                                                       \
    " JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa "                                      \
    " WHERE a.id_apuracao_icms = :ID_APURACAO_ICMS "

// Assessment totals; the other debits and credits are the period's adjustment items that are no reversal.
inline constexpr const char* Q_Tipo14 = DMA_REGISTRO("14") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL,
       korva.dma_valor(a.valor_saida) AS TRIBUTADO_SAIDA,
       korva.dma_valor((SELECT sum(it.valor)
                          FROM korva_fis.apuracao_icms_item it
                          JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
                         WHERE it.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND h.estorno = 0))
           AS OUTRAS_SAIDA,
       korva.dma_valor(a.estorno_credito) AS ESTORNO_CREDITO,
       korva.dma_valor(a.valor_entrada) AS TRIBUTADO_ENTRADA,
       korva.dma_valor((SELECT sum(it.valor)
                          FROM korva_fis.apuracao_icms_item it
                          JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
                         WHERE it.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND h.estorno = 0))
           AS OUTRAS_ENTRADA,
       korva.dma_valor(a.estorno_debito) AS ESTORNO_DEBITO,
       korva.dma_valor(a.saldo_credor_periodo_anterior) AS SALDO_CREDOR_ANTERIOR
 )SQL" DMA_APURACAO;

// The period's balance.
inline constexpr const char* Q_Tipo15 = DMA_REGISTRO("15") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL,
       korva.dma_valor(a.deducao) AS CC_DEDUCOES, korva.dma_valor(a.imposto_recolher) AS CC_IMPOSTO_RECOLHER,
       korva.dma_valor(a.total_debito) AS IMPOSTO_DEBITADO, korva.dma_valor(a.total_credito) AS IMPOSTO_CREDITADO,
       korva.dma_valor(a.saldo_devedor) AS SALDO_DEVEDOR, korva.dma_valor(a.saldo_credor_transportar) AS SALDO_CREDOR,
       korva.dma_valor(0) AS DIFERENCA_ALIQUOTA
 )SQL" DMA_APURACAO;

// Substitution tax of entries (anticipation) and exits (retention) per registration.
inline constexpr const char* Q_Tipo16 = DMA_REGISTRO("16") R"SQL(
       x.ie AS INSCRICAO_ESTADUAL, korva.dma_valor(sum(x.entradas)) AS ICMS_ST_ANTECIPACAO,
       korva.dma_valor(sum(x.saidas)) AS ICMS_ST_RETENCAO, korva.dma_valor(0) AS ICMS_IMPORT_IND,
       korva.dma_valor(0) AS ICMS_IMPORT_IMOB, korva.dma_valor(0) AS VALOR_INDEFERIMENTO,
       korva.dma_valor(0) AS IMPOSTO_RECOLHIDO
  FROM (SELECT korva.fmt_n(v.inscricao_empresa, 8) AS ie,
               CASE WHEN v.situacao_nfe IN ('C', 'G') THEN 0 ELSE v.valor_icms_st END AS entradas, 0 AS saidas
          FROM korva_fis.v_nota_entrada_icms v
         WHERE )SQL" DMA_ENTRADAS_MES R"SQL( AND v.valor_icms_st > 0
        UNION ALL
        SELECT korva.fmt_n(v.inscricao_empresa, 8), 0,
               CASE WHEN v.situacao IN ('C', 'R') THEN 0 ELSE v.valor_icms_st END
          FROM korva_fis.v_nota_saida_icms v
         WHERE )SQL" DMA_SAIDAS_MES R"SQL( AND v.valor_icms_st > 0) x
 GROUP BY x.ie
 ORDER BY x.ie
)SQL";

// Other information, zeros, per declaring company.
inline constexpr const char* Q_Tipo17 = DMA_REGISTRO("17") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL, '000000' AS NUMERO_EMPREGADOS,
       '0000000' AS KWH_CONSUMIDOS, korva.dma_valor(0, 11) AS VALOR_RECOLHIDO_COFINS,
       korva.dma_valor(0) AS VALOR_ICMS_ATIVO_7, korva.dma_valor(0) AS VALOR_ICMS_ATIVO_12,
       korva.dma_valor(0) AS VALOR_ICMS_ATIVO_17, korva.dma_valor(0) AS VALOR_ICMS_USO_7,
       korva.dma_valor(0) AS VALOR_ICMS_USO_12
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_empresas_declarantes(:CODIGO_EMPRESA))
 ORDER BY e.codigo_empresa
)SQL";

// The accountant's configuration: of the head company when the company is a branch, else of the company;
// begun on or before the first day of the month and ending on the last day of a month; the latest one.
#define DMA_CONTADOR                                                                                         \
    " FROM korva_fis.configuracao_exercicio c "                                                              \
    " JOIN korva_fis.empresa e ON e.codigo_empresa = c.codigo_empresa "                                      \
    " LEFT JOIN korva_fin.cep cep ON cep.cep = c.cep_escritorio_contabil "                                   \
    " LEFT JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade "                                  \
    " WHERE c.codigo_empresa = COALESCE((SELECT min(f.codigo_empresa) FROM korva_fis.filial f "              \
    "                                     WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA AND f.coligada = 0), " \
    "                                   :CODIGO_EMPRESA) "                                                   \
    "   AND c.data_inicio <= :DATA_INICIAL "                                                                 \
    "   AND c.data_final = CAST(date_trunc('month', c.data_final) + interval '1 month' - interval '1 day' AS date) " \
    " ORDER BY c.data_inicio DESC LIMIT 1 "

inline constexpr const char* Q_Tipo21 = DMA_REGISTRO("21") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL, korva.fmt_a(c.contador_crc, 7) AS CRC_CONTABILISTA,
       korva.fmt_a(cid.uf, 2) AS UF_CONTABILISTA, korva.fmt_a(c.contador_nome, 35) AS NOME_CONTABILISTA,
       korva.fmt_a(NULL, 3) AS TIPO_LOGRADOURO_CONTABILISTA,
       korva.fmt_a(c.end_escritorio_contabil, 30) AS ENDERECO_CONTABILISTA, korva.fmt_a(cid.uf, 2) AS UF_ENDERECO
 )SQL" DMA_CONTADOR;

inline constexpr const char* Q_Tipo22 = DMA_REGISTRO("22") R"SQL(
       korva.fmt_n(e.inscricao_estadual, 8) AS INSCRICAO_ESTADUAL,
       korva.fmt_a(c.bairro_escritorio_contabil, 16) AS BAIRRO_LOGRADOURO,
       korva.fmt_a(c.num_escritorio_contabil, 9) AS NUMERO_LOGRADOURO,
       korva.fmt_a(korva.so_numero(c.fone_escritorio_contabil), 16) AS TELEFONE_CONTABILISTA,
       korva.fmt_a(korva.so_numero(c.cep_escritorio_contabil), 8) AS CEP_CONTABILISTA,
       korva.fmt_a(CAST(COALESCE(cid.codigo_gia, 0) AS varchar), 5) AS ENDERECO_CONTABILISTA,
       korva.fmt_a(cid.descricao, 30) AS MUNICIPIO_CONTABILISTA
 )SQL" DMA_CONTADOR;

// The company whose data a refusal names.
inline constexpr const char* Q_Empresa = R"SQL(
SELECT e.codigo_empresa, e.razao_social, korva.so_numero(e.cnae) AS cnae
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
)SQL";

} // namespace dma_sql
