#pragma once

// The queries of the PGVAT credit file ("PRODCRED"). Each record query returns the record's fields in layout
// order, already formatted (amounts through korva.fmt_decimal: truncated to two decimals, decimal comma), then
// the columns the run reads besides the line. Parameters: codigo_empresa, data_inicial, data_final,
// id_apuracao_icms.
//
// The items of the documents (5220 per 5200, 5440 per 5400) come from one query each for the period, ordered by
// ID_NOTA_FISCAL as their documents are; the run merges them with their documents.

namespace pgvat_sql {

// The documents of the period: entries by entry date, exits by issue date, of the records C100, D100, C500
// and D500, not cancelled; each item row with its item (it), its document (nf), its CFOP as four digits
// (c.cfop) and the partner's registration (c.rg_inscricao): on an exit as the document states it for its
// recipient, else as the partner's entity has it (an entry document states the company's own).
#define PGVAT_DOCUMENTOS(VISAO, DATA)                                                                        \
    " FROM korva_fis." VISAO " v "                                                                           \
    " JOIN korva_nfe.item_nota it ON it.id_item_nota = v.id_item_nota "                                      \
    " JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal "                                \
    " CROSS JOIN LATERAL (SELECT lpad(CAST(korva_fis.dma_cfop(v.cfop) AS varchar), 4, '0') AS cfop, "          \
    "                            CASE WHEN v.tipo_documento = 1 "                                             \
    "                                 THEN COALESCE(NULLIF(trim(nf.inscricao_estadual_dest), ''), v.rg_inscricao) " \
    "                                 ELSE v.rg_inscricao END "                                               \
    "                                AS rg_inscricao) c "                                                    \
    " WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa)) "                         \
    "   AND v." DATA " BETWEEN :data_inicial AND :data_final "                                               \
    "   AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500') AND v.cod_sit <> '02' "
#define PGVAT_VALOR(X) " korva.fmt_decimal(" X ", 2, ',', true) "
// A blank in place of a value of a document without fiscal effect.
#define PGVAT_SEM_EFEITO " v.cod_sit IN ('02', '03', '04', '05', '08') "

// The period row's company, which must have a postal code and city.
inline constexpr const char* Q_Registro0000 = R"SQL(
SELECT '0000' AS REG, 'PRODCRED' AS NOME_ARQUIVO, '01' AS COD_VER,
       to_char(CAST(:codigo_finalidade AS integer), 'FM00') AS COD_FIN,
       to_char(a.data_inicial, 'MMYYYY') AS PERIODO, substr(e.razao_social, 1, 100) AS NOME,
       CASE WHEN e.tipo_pessoa = 'J' THEN translate(e.cgc, '.-/', '') ELSE ' ' END AS CNPJ,
       COALESCE(NULLIF(translate(e.inscricao_estadual, '.-/', ''), ''), ' ') AS IE,
       e.codigo_empresa, e.razao_social
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN korva_fin.cep cep ON cep.cep = e.cep
  JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
 WHERE a.id_apuracao_icms = :id_apuracao_icms
)SQL";

// The period row's company, for the refusal that names it.
inline constexpr const char* Q_Empresa = R"SQL(
SELECT e.codigo_empresa, e.razao_social, e.cep
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :id_apuracao_icms
)SQL";

inline constexpr const char* Q_Registro0001 = R"SQL(SELECT '0001' AS REG, '0' AS IND_MOV)SQL";

inline constexpr const char* Q_DeleteTable0150 = R"SQL(DELETE FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150)SQL";

// The participants, one row per code (the first source that names it): entries, exits, and the entries of
// the fixed assets with a CIAP instalment of the company in the period that were not written off in it. Each
// row carries its entity's own registration (id_st, without punctuation; a blank when empty or exempt) and
// state (uf_st) for the registration check.
inline constexpr const char* Q_Inscricao_0150 = R"SQL(
SELECT DISTINCT ON (p.cod_part) '0150' AS reg, p.*, substr(trim(ent.nome), 1, 100) AS nome,
       CASE WHEN NULLIF(trim(ent.rg_inscricao), '') IS NULL OR upper(trim(ent.rg_inscricao)) = 'ISENTO' THEN ' '
            ELSE translate(trim(ent.rg_inscricao), '.-/', '') END AS id_st,
       ent.uf AS uf_st
  FROM (SELECT 1 AS fonte, v.id_nota_fiscal, v.id_entidade AS cod_part, v.id_entidade,
               lpad(COALESCE(NULLIF(trim(v.codigo_pais_dest), ''), '1058'), 5, '0') AS cod_pais,
               CASE WHEN v.tipo_entidade = 'J' THEN translate(v.cpf_cnpj, '.-/', '') ELSE ' ' END AS cnpj,
               CASE WHEN v.tipo_entidade = 'F' THEN translate(v.cpf_cnpj, '.-/', '') ELSE ' ' END AS cpf,
               CASE WHEN c.rg_inscricao = 'ISENTO' OR v.tipo_entidade <> 'J' THEN ' '
                    ELSE COALESCE(translate(c.rg_inscricao, '.-/', ''), ' ') END AS ie,
               CASE WHEN v.tipo_entidade = 'E' THEN ' '
                    ELSE lpad(CAST(v.codigo_municipio AS varchar), 7, '0') END AS cod_mun,
               ' ' AS suframa, trim(v.endereco) AS "END", substr(trim(v.numero), 1, 10) AS num,
               v.tipo_entidade AS tipo, ' ' AS compl, v.uf, v.origem, trim(v.bairro) AS bairro,
               (SELECT min(c.codigo_cliente) FROM korva_fin.cliente c WHERE c.id_entidade = v.id_entidade)
                   AS codigo_cliente,
               v.cep AS cep_dest, v.fone
         )SQL" PGVAT_DOCUMENTOS("v_nota_entrada_icms", "data_saida_entrada") R"SQL(
        UNION ALL
        SELECT 2, v.id_nota_fiscal, v.id_entidade, v.id_entidade,
               lpad(COALESCE(NULLIF(trim(v.codigo_pais_dest), ''), '1058'), 5, '0'),
               CASE WHEN v.tipo_entidade = 'J' THEN translate(v.cpf_cnpj, '.-/', '') ELSE ' ' END,
               CASE WHEN v.tipo_entidade = 'F' THEN translate(v.cpf_cnpj, '.-/', '') ELSE ' ' END,
               CASE WHEN c.rg_inscricao = 'ISENTO' OR v.tipo_entidade <> 'J' THEN ' '
                    ELSE COALESCE(translate(c.rg_inscricao, '.-/', ''), ' ') END,
               CASE WHEN v.tipo_entidade = 'E' THEN ' ' ELSE lpad(CAST(v.codigo_municipio AS varchar), 7, '0') END,
               ' ', trim(v.endereco), substr(trim(v.numero), 1, 10), v.tipo_entidade, ' ', v.uf, v.origem,
               trim(v.bairro), v.codigo_cliente, v.cep, v.fone
         )SQL" PGVAT_DOCUMENTOS("v_nota_saida_icms", "data_emissao") R"SQL(
           AND v.cod_sit NOT IN ('03', '04', '05')
        UNION ALL
        SELECT 3, v.id_nota_fiscal, v.id_entidade, v.id_entidade,
               lpad(COALESCE(NULLIF(trim(v.codigo_pais_dest), ''), '1058'), 5, '0'),
               CASE WHEN v.tipo_entidade = 'J' THEN translate(v.cpf_cnpj, '.-/', '') END,
               CASE WHEN v.tipo_entidade = 'F' THEN translate(v.cpf_cnpj, '.-/', '') END,
               CASE WHEN v.rg_inscricao = 'ISENTO' OR v.tipo_entidade <> 'J' THEN NULL
                    ELSE translate(v.rg_inscricao, '.-/', '') END,
               CASE WHEN v.tipo_entidade <> 'E' THEN lpad(CAST(v.codigo_municipio AS varchar), 7, '0') END,
               NULL, trim(v.endereco), substr(trim(v.numero), 1, 10), v.tipo_entidade, NULL, v.uf, v.origem,
               trim(v.bairro),
               (SELECT min(c.codigo_cliente) FROM korva_fin.cliente c WHERE c.id_entidade = v.id_entidade),
               v.cep, v.fone
          FROM korva_fis.bem b
          JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
          JOIN korva_fis.v_nota_entrada_icms v ON v.id_item_nota = ie.id_item_nota
         WHERE b.codigo_empresa = :codigo_empresa
           AND (b.data_baixa IS NULL OR b.data_baixa NOT BETWEEN :data_inicial AND :data_final)
           AND EXISTS (SELECT 1 FROM korva_fis.conta_corrente_ciap c
                        WHERE c.id_bem = b.id_bem AND c.data_referencia BETWEEN :data_inicial AND :data_final)) p
  JOIN korva_ven.entidade ent ON ent.id_entidade = p.id_entidade
 ORDER BY p.cod_part, p.fonte, p.id_nota_fiscal
)SQL";

// The participants with their chosen registrations, in one statement from the rows the run prepared (a JSON
// array of objects whose values are all text).
inline constexpr const char* Q_Incluir_Inscricao_0150 = R"SQL(
INSERT INTO KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150
       (INSCRICAO_ESTADUAL_DEST, ID_ENTIDADE_DEST, TIPO_DEST, NOME_DEST, CODIGO_PAIS_DEST, CNPJ_DEST, CPF_DEST,
        CODIGO_MUNICIPIO_DEST, SUFRAMA_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, CODIGO_CLIENTE, UF_DEST,
        CEP, FONE)
SELECT substr(r.ie, 1, 20), CAST(NULLIF(r.cod_part, '') AS numeric), r.tipo, substr(r.nome, 1, 100),
       substr(r.cod_pais, 1, 5), substr(r.cnpj, 1, 14), substr(r.cpf, 1, 11), substr(r.cod_mun, 1, 7),
       substr(r.suframa, 1, 9), substr(r."END", 1, 60), substr(r.num, 1, 10), substr(r.bairro, 1, 60),
       CAST(NULLIF(r.codigo_cliente, '') AS numeric), substr(r.uf, 1, 2), substr(r.cep_dest, 1, 9),
       substr(r.fone, 1, 20)
  FROM json_to_recordset(CAST(:linhas AS json))
       AS r (ie text, cod_part text, tipo text, nome text, cod_pais text, cnpj text, cpf text, cod_mun text,
             suframa text, "END" text, num text, bairro text, codigo_cliente text, uf text, cep_dest text,
             fone text)
)SQL";

inline constexpr const char* Q_Registro0150 = R"SQL(
SELECT DISTINCT '0150' AS REG, ID_ENTIDADE_DEST AS COD_PART, NOME_DEST AS NOME, CODIGO_PAIS_DEST AS COD_PAIS,
       CASE WHEN UF_DEST = 'EX' THEN ' ' WHEN TIPO_DEST = 'J' THEN CNPJ_DEST ELSE CPF_DEST END AS CNPJ_CPF,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE INSCRICAO_ESTADUAL_DEST END AS IE,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE UF_DEST END AS UF,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE CEP END AS CEP,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE LOGRADOURO_DEST END AS "END",
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE NUMERO_DEST END AS NUM,
       ' ' AS COMPL,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE BAIRRO_DEST END AS BAIRRO,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE CODIGO_MUNICIPIO_DEST END AS COD_MUN,
       CASE WHEN UF_DEST = 'EX' THEN ' ' ELSE FONE END AS FONE
  FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150
 ORDER BY 2
)SQL";

// The goods of the period: the items of entries, exits, export invoices shipped in the period and the entries
// of the CIAP assets; the first row of each item code gives the line.
inline constexpr const char* Q_Registro0300 = R"SQL(
SELECT DISTINCT ON (i.cod_item) '0300' AS REG, i.cod_item AS COD_ITEM,
       CASE WHEN i.cfop IN ('2356', '1356', '3356', '1306', '2306') THEN NULL
            ELSE substr(translate(CASE WHEN n.ncm IS NULL AND t.tipo NOT IN ('07', '08', '09', '10', '99')
                                       THEN COALESCE('I' || CAST(m.codigo_material AS varchar),
                                                     korva.tira_acento(i.descricao))
                                       ELSE lpad(korva.so_numero(n.ncm), 8, '0') END, '. ', ''), 1, 8)
       END AS NCM,
       CASE WHEN i.cfop IN ('2356', '1356', '3356') THEN 'SERVIÇO DE TRANSPORTE'
            WHEN i.cfop IN ('1306', '2306') THEN 'SERVIÇO DE COMUNICAÇÃO'
            ELSE substr(trim(korva.tira_acento(translate(COALESCE(pr.descricao, m.nome, i.descricao),
                                                         E'\r\n\t', ''))), 1, 250)
       END AS DESCRICAO,
       CASE WHEN i.cfop IN ('2356', '1356', '3356', '1306', '2306') THEN NULL
            ELSE substr(korva.retira_espacos(COALESCE(pr.codigo_unidade_medida, m.codigo_unidade_medida,
                                                      i.unidade_medida)), 1, 6)
       END AS UNIDADE
  FROM (SELECT 1 AS fonte, v.id_nota_fiscal, v.numero_item,
               korva_fis.pgvat_codigo_item(v.codigo_produto, v.codigo_material, true) AS cod_item,
               v.codigo_material, it.ncm, it.descricao, it.unidade_medida,
               c.cfop
         )SQL" PGVAT_DOCUMENTOS("v_nota_entrada_icms", "data_saida_entrada") R"SQL(
        UNION ALL
        SELECT 2, v.id_nota_fiscal, v.numero_item, korva_fis.pgvat_codigo_item(v.codigo_produto, v.codigo_material, false),
               v.codigo_material, it.ncm, it.descricao, it.unidade_medida, lpad(CAST(korva_fis.dma_cfop(v.cfop) AS varchar), 4, '0')
          FROM korva_fis.v_nota_saida_icms v
          JOIN korva_nfe.item_nota it ON it.id_item_nota = v.id_item_nota
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
           AND v.data_emissao BETWEEN :data_inicial AND :data_final
           AND v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500') AND v.cod_sit <> '02'
        UNION ALL
        SELECT 3, v.id_nota_fiscal, v.numero_item, korva_fis.pgvat_codigo_item(v.codigo_produto, v.codigo_material, false),
               v.codigo_material, it.ncm, it.descricao, it.unidade_medida, lpad(CAST(korva_fis.dma_cfop(v.cfop) AS varchar), 4, '0')
          FROM korva_ven.invoice inv
          JOIN korva_ven.container ct ON ct.id_invoice = inv.id_invoice
          JOIN korva_ven.pedido pd ON pd.sequencial_pedido = ct.sequencial_pedido AND pd.situacao = 'F'
          JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = pd.sequencial_pedido
          JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = ns.id_nota_fiscal
          JOIN korva_nfe.item_nota it ON it.id_item_nota = v.id_item_nota
         WHERE inv.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
           AND inv.data_bl BETWEEN :data_inicial AND :data_final
           AND v.data_emissao BETWEEN :data_inicial AND :data_final
           AND v.cod_sit NOT IN ('02', '03', '04', '05')
        UNION ALL
        SELECT 4, v.id_nota_fiscal, v.numero_item, korva_fis.pgvat_codigo_item(v.codigo_produto, v.codigo_material, true),
               v.codigo_material, it.ncm, it.descricao, it.unidade_medida, lpad(CAST(korva_fis.dma_cfop(v.cfop) AS varchar), 4, '0')
          FROM korva_fis.bem b
          JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
          JOIN korva_fis.v_nota_entrada_icms v ON v.id_item_nota = ie.id_item_nota
          JOIN korva_nfe.item_nota it ON it.id_item_nota = v.id_item_nota
         WHERE b.codigo_empresa = :codigo_empresa
           AND (b.data_baixa IS NULL OR b.data_baixa NOT BETWEEN :data_inicial AND :data_final)
           AND EXISTS (SELECT 1 FROM korva_fis.conta_corrente_ciap c
                        WHERE c.id_bem = b.id_bem AND c.data_referencia BETWEEN :data_inicial AND :data_final)) i
  LEFT JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
  LEFT JOIN LATERAL (SELECT p.descricao, p.codigo_unidade_medida, p.id_classificacao_fiscal
                       FROM korva_ven.produto p
                      WHERE p.codigo_material = m.codigo_material AND p.principal = 1
                      ORDER BY p.sequencial_produto
                      LIMIT 1) pr ON true
  LEFT JOIN korva_fis.tipo_item_efd te ON te.id_tipo_item_efd = m.id_tipo_item_efd
  LEFT JOIN korva_fis.classificacao_fiscal cfp ON cfp.id_classificacao_fiscal = pr.id_classificacao_fiscal
  LEFT JOIN korva_fis.classificacao_fiscal cfm ON cfm.id_classificacao_fiscal = m.id_classificacao_fiscal
 CROSS JOIN LATERAL (SELECT COALESCE(te.codigo_tipo_efd,
                                     CASE WHEN pr.descricao IS NULL THEN '07' ELSE '04' END) AS tipo) t
 CROSS JOIN LATERAL (SELECT NULLIF(korva.so_numero(COALESCE(NULLIF(trim(i.ncm), ''), cfp.codigo_ncm, cfm.codigo_ncm)), '')
                                AS ncm) n
 WHERE i.cod_item IS NOT NULL
 ORDER BY i.cod_item, i.fonte, i.id_nota_fiscal, i.numero_item
)SQL";

inline constexpr const char* Q_Registro5001 = R"SQL(
SELECT '5001' AS REG, CASE WHEN CAST(:tem_movimento AS integer) = 1 THEN '0' ELSE '1' END AS IND_MOV
)SQL";

// One line per document, its items' values summed (%1: the book view, %2: its date column, %3: the record,
// %4: the access-key models, %5: the record's own columns before the access key).
#define PGVAT_DOCUMENTO(REG, VISAO, DATA, MODELOS, COLUNA_REG)                                               \
    "SELECT '" REG "' AS REG, " COLUNA_REG                                                                   \
    "       CASE WHEN v.cod_sit IN ('02', '03', '04', '05') THEN ' ' ELSE to_char(v.data_emissao, 'DDMMYYYY') END " \
    "           AS DT_EMISSAO, "                                                                            \
    "       v.modelo AS TIP_DOC, lpad(substr(replace(COALESCE(v.serie, ''), ' ', ''), 1, 3), 3, ' ') AS SER, " \
    "       substr(CAST(v.documento AS varchar), 1, 9) AS NUM_DOC, "                                         \
    "       CASE WHEN v.cod_sit IN ('02', '03', '04', '05') THEN ' ' ELSE v.cod_part END AS COD_REMETENTE, " \
    "       CASE WHEN " PGVAT_SEM_EFEITO " THEN ' ' "                                                        \
    "            WHEN v.tipo_documento = 1 THEN to_char(v.data_emissao, 'DDMMYYYY') "                       \
    "            ELSE to_char(korva_fis.efd_data_maior(v.data_saida_entrada, v.data_emissao), 'DDMMYYYY') END " \
    "           AS DT_ES, "                                                                                  \
    "       CASE WHEN " PGVAT_SEM_EFEITO " THEN ' ' ELSE " PGVAT_VALOR("v.valor_total") " END AS VL_DOC, "     \
    "       CASE WHEN " PGVAT_SEM_EFEITO " THEN ' ' ELSE " PGVAT_VALOR("sum(v.base_calculo_icms)") " END "  \
    "           AS VL_BC_ICMS, "                                                                             \
    "       CASE WHEN " PGVAT_SEM_EFEITO " THEN ' ' ELSE " PGVAT_VALOR("sum(v.valor_icms)") " END AS VL_ICMS, " \
    "       CASE WHEN v.modelo IN (" MODELOS ") AND NULLIF(trim(v.chave_acesso), '') IS NOT NULL "          \
    "                 AND (CAST(:data_inicial AS date) >= DATE '2012-04-01' OR v.emitente = 0) "             \
    "            THEN v.chave_acesso ELSE ' ' END AS CHAVE_ACESSO, "                                         \
    "       v.id_nota_fiscal AS ID_NOTA_FISCAL "                                                             \
    PGVAT_DOCUMENTOS(VISAO, DATA)                                                                            \
    " GROUP BY v.id_nota_fiscal, v.cod_sit, v.data_emissao, v.modelo, v.serie, v.documento, v.cod_part, "   \
    "          v.tipo_documento, v.data_saida_entrada, v.valor_total, v.chave_acesso, v.emitente "           \
    " ORDER BY v.id_nota_fiscal "

// Entry documents; the access key of NF-e and CT-e.
inline constexpr const char* Q_Registro5200 =
    PGVAT_DOCUMENTO("5200", "v_nota_entrada_icms", "data_saida_entrada", "'55', '57'", "'0' AS IND_5200, ");
// Exit documents; the access key of NF-e.
inline constexpr const char* Q_Registro5400 =
    PGVAT_DOCUMENTO("5400", "v_nota_saida_icms", "data_emissao", "'55'", "");

// The item quantity truncated to three decimals, written with two.
#define PGVAT_QUANTIDADE " korva.fmt_decimal(trunc(v.quantidade, 3), 2, ',') "

// The items of every entry document of 5200, in its order; a quantity above zero.
inline constexpr const char* Q_Registro5220 = R"SQL(
SELECT '5220' AS REG, c.cfop AS CFOP,
       CASE WHEN c.cfop = '1604' THEN NULL
            ELSE korva_fis.pgvat_codigo_item(v.codigo_produto, v.codigo_material, true) END AS COD_MERC,
       CASE WHEN c.cfop IN ('1306', '1356', '1604', '2306', '2356', '3356') THEN NULL
            ELSE )SQL" PGVAT_QUANTIDADE R"SQL( END AS QTDE_ENT,
       )SQL" PGVAT_VALOR("v.total_item") R"SQL( AS VL_ENT,
       )SQL" PGVAT_VALOR("v.base_calculo_icms") R"SQL( AS VL_BC_ICMS,
       )SQL" PGVAT_VALOR("CASE WHEN c.cfop = '1604' THEN 0 ELSE v.aliquota_icms END") R"SQL( AS ALIQ_ICMS,
       v.id_nota_fiscal AS ID_NOTA_FISCAL
 )SQL" PGVAT_DOCUMENTOS("v_nota_entrada_icms", "data_saida_entrada") R"SQL(
   AND v.cod_sit NOT IN ('03', '04', '05')
   AND trunc(v.quantidade, 3) > 0
 ORDER BY v.id_nota_fiscal, v.numero_item, v.id_item_nota
)SQL";

// The items of every exit document of 5400, in its order; the value includes the freight.
inline constexpr const char* Q_Registro5440 = R"SQL(
SELECT '5440' AS REG, c.cfop AS CFOP,
       korva_fis.pgvat_codigo_item(v.codigo_produto, NULL, false) AS COD_MERC,
       )SQL" PGVAT_QUANTIDADE R"SQL( AS QTDE_SAI,
       )SQL" PGVAT_VALOR("v.total_item + COALESCE(v.valor_frete, 0)") R"SQL( AS VL_SAI,
       )SQL" PGVAT_VALOR("v.base_calculo_icms") R"SQL( AS VL_BC_ICMS,
       )SQL" PGVAT_VALOR("v.aliquota_icms") R"SQL( AS ALIQ_ICMS,
       )SQL" PGVAT_VALOR("v.valor_icms") R"SQL( AS VL_ICMS,
       v.id_nota_fiscal AS ID_NOTA_FISCAL
 )SQL" PGVAT_DOCUMENTOS("v_nota_saida_icms", "data_emissao") R"SQL(
   AND v.cod_sit NOT IN ('03', '04', '05')
 ORDER BY v.id_nota_fiscal, v.numero_item, v.id_item_nota
)SQL";

// The credits of the assessment: its items under credit history codes, the period of a same-CNPJ company.
inline constexpr const char* Q_Registro5800 = R"SQL(
SELECT '5800' AS REG, )SQL" PGVAT_VALOR("it.valor") R"SQL( AS VL_CRED, h.descricao_fundamentacao_legal AS FUNDAMENTO
  FROM korva_fis.apuracao_icms_item it
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = it.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
 WHERE it.id_apuracao_icms = :id_apuracao_icms
   AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND h.tipo = 'C'
 ORDER BY it.id_apuracao_icms_item
)SQL";

// Block 9: the counts of key 2 above zero, in the byte order of the codes.
inline constexpr const char* Q_Registro9900 = R"SQL(
SELECT '9900' AS REG, CARACTER AS REG_BLC, CAST(NUMERO AS integer) AS QTD_REG_BLC
  FROM KORVA.CLAUSULA_IN
 WHERE CHAVE = 2 AND NUMERO > 0
 ORDER BY CARACTER
)SQL";

// The inconsistency report's own search beside the shared ones (efd::sqlInscricao): items without NCM of the
// period's entries (key 9). This run fills only key 7 (refused registrations); keys 8, 9 and 12 stay empty.
// The lines are ordered by the code column's caption first.
inline constexpr const char* Q_InscricaoBuscas = R"SQL(
        UNION ALL
        SELECT DISTINCT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', v.codigo_material, v.descricao, NULL, ' '
          FROM korva_fis.v_nota_entrada_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
           AND v.data_saida_entrada BETWEEN :data_inicial AND :data_final
           AND v.descricao IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)
           AND COALESCE(translate(v.ncm, ' .', ''), '') = ''
)SQL";
inline constexpr const char* Q_InscricaoOrdem = "2, r.relatorio, r.codigo, r.nome";

} // namespace pgvat_sql
