// Layout "004": the catalogue of layout "005" run for the companies listed on the screen (key 1 of
// KORVA.CLAUSULA_IN), with the frame that layout writes: 0000 of the company handed over and the period's
// dates, 0005 of that company, 0100 from the fiscal year's configuration of the listed companies (which the
// run's period check reads too), the 10-digit phone fields of its tables, and the C400 pre-check by the
// exit category's flag. Its own records read the notes and their categories' flags: the consumer sale notes
// of model 02 (C300 to C390), block C's notes with their texts, items and analytic lines and the texts and
// items block 0 declares for them (Leiaute004BlocoC.cpp), block D from the notes, their items and freight
// bills (Leiaute004BlocoD.cpp), and block E by the states of the notes with ST (E200, E210 and E220, no E116
// or E250). The other records of blocks E, G and 1 that read the listed companies' rows and notes:
// Leiaute004BlocoE.cpp.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiaute004BlocoC.h"
#include "efd/Leiaute004BlocoD.h"
#include "efd/Leiaute004BlocoE.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

namespace efd {

namespace {

// The company handed over (not the period row's, not the session's), with the dates the screen gives; the
// columns the later records read come from the neighbour's 0000 (%1, the period row of that company and
// dates). Company, postal code and city are inner joins: without them there is no 0000 line.
constexpr auto Q_Registro0000PorDatas = R"SQL(
SELECT '0000' AS REG,
       CAST(:cod_ver AS varchar) AS COD_VER,
       CAST(:codigo_finalidade AS varchar) AS COD_FIN,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN,
       substr(e.razao_social, 1, 100) AS NOME,
       CASE WHEN e.tipo_pessoa = 'J' THEN translate(e.cgc, './-', '') END AS CNPJ,
       CASE WHEN e.tipo_pessoa = 'F' THEN translate(e.cgc, './-', '') END AS CPF,
       e.uf AS UF,
       translate(e.inscricao_estadual, './-', '') AS IE,
       lpad(CAST(c.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN,
       e.inscricao_municipal AS IM,
       CAST(NULL AS varchar) AS SUFRAMA,
       COALESCE(e.perfil_efd, 'B') AS IND_PERFIL,
       '0' AS IND_ATIV,
       p.gera_bloco_1400, p.gera_bloco_k, p.tipo_doc_bloco_k, p.bloco_k_completo, p.gera_registro_c197,
       p.IND_TP_LEIAUTE
  FROM KORVA_FIS.EMPRESA e
  JOIN KORVA_FIN.CEP cp ON cp.cep = e.cep
  JOIN KORVA_FIN.CIDADE c ON c.id_cidade = cp.codigo_cidade
  LEFT JOIN (%1) p ON true
 WHERE e.codigo_empresa = :codigo_empresa
)SQL";

// The company handed over; phone and fax of exactly 10 digits (a longer number is left empty).
constexpr auto Q_Registro0005Fone10 = R"SQL(
SELECT '0005' AS REG,
       substr(korva.retira_espacos(e.nome_fantasia), 1, 60) AS FANTASIA,
       lpad(replace(e.cep, '-', ''), 8, '0') AS CEP,
       substr(korva.retira_espacos(e.endereco), 1, 60) AS "END",
       e.numero AS NUM,
       CAST(NULL AS varchar) AS COMPL,
       e.bairro AS BAIRRO,
       korva_fis.efd_telefone_10(e.fone) AS FONE,
       korva_fis.efd_telefone_10(e.fax) AS FAX,
       e.e_mail AS EMAIL
  FROM KORVA_FIS.EMPRESA e
 WHERE e.codigo_empresa = :codigo_empresa
)SQL";

// The accountant and office of the fiscal year's configuration that covers the period, of a listed company
// or, for a listed branch, of its head company; the office's city by its postal code. Without such a row the
// run refuses the period. The lowest company and the earliest start come first, so that two runs agree.
constexpr auto Q_Registro0100Exercicio = R"SQL(
SELECT '0100' AS REG,
       substr(korva.retira_espacos(c.contador_nome), 1, 100) AS NOME,
       translate(c.contador_cpf, '-./ ', '') AS CPF,
       substr(translate(c.contador_crc, '-./ ', ''), 1, 15) AS CRC,
       translate(c.cnpj_escritorio_contabil, '-./ ', '') AS CNPJ,
       korva.retira_espacos(translate(c.cep_escritorio_contabil, '.-', '')) AS CEP,
       substr(korva.retira_espacos(c.end_escritorio_contabil), 1, 60) AS "END",
       substr(korva.retira_espacos(c.num_escritorio_contabil), 1, 10) AS NUM,
       substr(korva.retira_espacos(c.compl_escritorio_contabil), 1, 60) AS COMPL,
       substr(korva.retira_espacos(c.bairro_escritorio_contabil), 1, 60) AS BAIRRO,
       korva_fis.efd_telefone_10(c.fone_escritorio_contabil) AS FONE,
       korva_fis.efd_telefone_10(c.fax_escritorio_contabil) AS FAX,
       korva.retira_espacos(c.email_escritorio_contabil) AS EMAIL,
       lpad(CAST(ci.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN
  FROM KORVA_FIS.CONFIGURACAO_EXERCICIO c
  LEFT JOIN KORVA_FIN.CEP cp ON cp.cep = c.cep_escritorio_contabil
  LEFT JOIN KORVA_FIN.CIDADE ci ON ci.id_cidade = cp.codigo_cidade
 WHERE CAST(:data_inicial AS date) >= c.data_inicio
   AND CAST(:data_final AS date) <= c.data_final
   AND c.codigo_empresa IN (SELECT COALESCE(f.codigo_empresa, k.codigo_empresa)
                              FROM korva_fis.empresas_grupo(:codigo_empresa, :consolidar) AS k (codigo_empresa)
                              LEFT JOIN KORVA_FIS.FILIAL f
                                ON f.codigo_empresa_filial = k.codigo_empresa AND f.coligada = 0)
 ORDER BY c.codigo_empresa, c.data_inicio
 LIMIT 1
)SQL";

// Exit notes of the listed companies issued in the period whose category writes C400 and the fiscal books,
// and whose series no fiscal printer knows: key 12, one row per note, for the inconsistency report.
constexpr auto Q_ValidaRegistroC400PorCategoria = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT 12, n.sequencial_nota_saida
  FROM KORVA_MAT.NOTA_SAIDA n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_emissao BETWEEN :data_inicial AND :data_final
   AND c.efd_registroc400 = 1
   AND c.livro_fiscal = 1
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PDV p WHERE p.serie_nota = n.serie)
)SQL";

// The consumer sale notes of model 02 (C300 to C390) read the notes themselves: %1 stands for the conditions
// on the exit notes n of the listed companies issued in the period whose category c writes the fiscal books
// and the record's flag (notasConsumidor). A sale item is an item of a CFOP 5... with a total above zero.
constexpr auto Q_NotasConsumidor = R"SQL(
 WHERE n.tipo_documento = 1
   AND c.livro_fiscal = 1
   AND c.%1 = 1
   AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_emissao BETWEEN :data_inicial AND :data_final)SQL";

// A child of C300 belongs to the line of its note's series and day (not to every note within the line's
// numbers, which would count another series' notes twice); %2 in the children's queries.
constexpr auto Q_DaLinhaC300 = R"SQL(
   /*PAI(I)*/ AND n.serie IS NOT DISTINCT FROM CAST(:SERIE_C300 AS varchar)
   AND n.data_emissao = CAST(:DATA_C300 AS date) /*PAI(F)*/)SQL";

// One line per series and day of the notes in force that have a sale item, with the range of their numbers.
constexpr auto Q_RegistroC300 = R"SQL(
SELECT 'C300' AS REG, '02' AS COD_MOD, n.serie AS SER, CAST(NULL AS varchar) AS SUB,
       CAST(min(n.numero_documento) AS varchar) AS NUM_DOC_INI,
       CAST(max(n.numero_documento) AS varchar) AS NUM_DOC_FIN, to_char(n.data_emissao, 'DDMMYYYY') AS DT_DOC,
       korva.fmt_decimal(COALESCE(sum(n.valor_total), 0), 2, ',', true) AS VL_DOC,
       korva.fmt_decimal(COALESCE(sum(n.valor_pis), 0), 2, ',', true) AS VL_PIS,
       korva.fmt_decimal(COALESCE(sum(n.valor_cofins), 0), 2, ',', true) AS VL_COFINS,
       CAST(NULL AS varchar) AS COD_CTA, n.serie AS SERIE_C300, n.data_emissao AS DATA_C300
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria%1
   AND n.situacao <> 'C'
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i
                WHERE i.id_nota_fiscal = n.id_nota_fiscal AND i.cfop LIKE '5%' AND i.total_item > 0)
 GROUP BY n.serie, n.data_emissao
 ORDER BY n.serie, n.data_emissao
)SQL";

// The cancelled notes of the C300 line's series and day.
constexpr auto Q_RegistroC310 = R"SQL(
SELECT 'C310' AS REG, CAST(n.numero_documento AS varchar) AS NUM_DOC_CANC, n.serie AS SERIE_C300,
       n.data_emissao AS DATA_C300
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria%1
   AND n.situacao = 'C'%2
 ORDER BY n.serie, n.data_emissao, n.numero_documento
)SQL";

// The sale items of the C300 line's notes in force (a cancelled note is no part of the line's amounts), per
// CST, CFOP and rate; C321 finds its line by these texts. COD_OBS is written empty.
constexpr auto Q_RegistroC320 = R"SQL(
SELECT 'C320' AS REG, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS,
       korva.fmt_decimal(sum(round(COALESCE(x.total_item, 0), 2)), 2, ',') AS VL_OPR,
       korva.fmt_decimal(COALESCE(sum(x.base_calculo_icms), 0), 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(COALESCE(sum(x.valor_icms), 0), 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(sum(CASE WHEN x.aliquota_reducao > 0
                                  THEN round(round(COALESCE(x.total_item, 0), 2) * x.aliquota_reducao / 100, 2)
                                  ELSE 0 END), 2, ',', true) AS VL_RED_ICMS,
       CAST(NULL AS varchar) AS COD_OBS, x.SERIE_C300, x.DATA_C300
  FROM (SELECT lpad(trim(i.cst_icms), 3, '0') AS CST_ICMS, i.cfop AS CFOP,
               korva.fmt_decimal(trunc(COALESCE(i.aliquota_icms, 0), 2), 2, ',', true) AS ALIQ_ICMS,
               i.total_item, i.base_calculo_icms, i.valor_icms, i.aliquota_reducao, n.serie AS SERIE_C300,
               n.data_emissao AS DATA_C300
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal%1
           AND n.situacao <> 'C'
           AND i.cfop LIKE '5%' AND i.total_item > 0%2) x
 GROUP BY x.SERIE_C300, x.DATA_C300, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS
 ORDER BY x.SERIE_C300, x.DATA_C300, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS
)SQL";

// The items of a C320 line: the sale items of its series and day, CST, CFOP and rate in notes in force, per
// item code and unit.
constexpr auto Q_RegistroC321 = R"SQL(
SELECT 'C321' AS REG, x.COD_ITEM,
       korva.fmt_decimal(COALESCE(sum(x.quantidade), 0), 3, ',', true) AS QTD, x.UNID,
       korva.fmt_decimal(sum(round(COALESCE(x.total_item, 0), 2)), 2, ',') AS VL_ITEM,
       korva.fmt_decimal(COALESCE(sum(x.valor_desconto), 0), 2, ',', true) AS VL_DESC,
       korva.fmt_decimal(COALESCE(sum(x.base_calculo_icms), 0), 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(COALESCE(sum(x.valor_icms), 0), 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(COALESCE(sum(x.valor_pis), 0), 2, ',', true) AS VL_PIS,
       korva.fmt_decimal(COALESCE(sum(x.valor_cofins), 0), 2, ',', true) AS VL_COFINS,
       x.SERIE_C300, x.DATA_C300, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS
  FROM (SELECT korva_fis.efd_codigo_item_regra_a(i.codigo_produto, i.codigo_material, i.id_item_nota) AS COD_ITEM,
               trim(i.unidade_medida) AS UNID, i.quantidade, i.total_item, i.valor_desconto, i.base_calculo_icms,
               i.valor_icms, i.valor_pis, i.valor_cofins, n.serie AS SERIE_C300, n.data_emissao AS DATA_C300,
               lpad(trim(i.cst_icms), 3, '0') AS CST_ICMS, i.cfop AS CFOP,
               korva.fmt_decimal(trunc(COALESCE(i.aliquota_icms, 0), 2), 2, ',', true) AS ALIQ_ICMS
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal%1
           AND n.situacao <> 'C'
           AND i.cfop LIKE '5%' AND i.total_item > 0%2
           /*PAI(I)*/ AND lpad(trim(i.cst_icms), 3, '0') = CAST(:CST_ICMS AS varchar) AND i.cfop = CAST(:CFOP AS varchar)
           AND korva.fmt_decimal(trunc(COALESCE(i.aliquota_icms, 0), 2), 2, ',', true) = CAST(:ALIQ_ICMS AS varchar)
           /*PAI(F)*/) x
 GROUP BY x.SERIE_C300, x.DATA_C300, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.COD_ITEM, x.UNID
 ORDER BY x.SERIE_C300, x.DATA_C300, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.COD_ITEM, x.UNID
)SQL";

// One line per note in force with a sale item.
constexpr auto Q_RegistroC350 = R"SQL(
SELECT 'C350' AS REG, substr(n.serie, 1, 3) AS SER, CAST(NULL AS varchar) AS SUB,
       CAST(n.numero_documento AS varchar) AS NUM_DOC, to_char(n.data_emissao, 'DDMMYYYY') AS DT_DOC,
       translate(n.cnpj_cpf_dest, '.-/', '') AS CNPJ_CPF,
       korva.fmt_decimal(n.valor_total, 2, ',', true) AS VL_MERC,
       korva.fmt_decimal(n.valor_total, 2, ',', true) AS VL_DOC,
       korva.fmt_decimal(n.valor_desconto, 2, ',', true) AS VL_DESC,
       korva.fmt_decimal(COALESCE(n.valor_pis, 0), 2, ',', true) AS VL_PIS,
       korva.fmt_decimal(COALESCE(n.valor_cofins, 0), 2, ',', true) AS VL_COFINS,
       CAST(NULL AS varchar) AS COD_CTA, n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria%1
   AND n.situacao <> 'C'
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i
                WHERE i.id_nota_fiscal = n.id_nota_fiscal AND i.cfop LIKE '5%' AND i.total_item > 0)
 ORDER BY n.id_nota_fiscal
)SQL";

// The sale items of a C350 note, numbered in the note's order.
constexpr auto Q_RegistroC370 = R"SQL(
SELECT 'C370' AS REG, CAST(row_number() OVER (PARTITION BY n.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota)
                           AS varchar) AS NUM_ITEM,
       korva_fis.efd_codigo_item_regra_a(i.codigo_produto, i.codigo_material, i.id_item_nota) AS COD_ITEM,
       korva.fmt_decimal(i.quantidade, 3, ',', true) AS QTD, trim(i.unidade_medida) AS UNID,
       korva.fmt_decimal(i.total_item, 2, ',') AS VL_ITEM,
       korva.fmt_decimal(i.valor_desconto, 2, ',', true) AS VL_DESC, n.id_nota_fiscal AS ID_NOTA_FISCAL,
       i.id_item_nota
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
  JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal%1
   AND n.situacao <> 'C'
   AND i.cfop LIKE '5%' AND i.total_item > 0
   /*PAI(I)*/ AND n.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/
 ORDER BY n.id_nota_fiscal, i.numero_item, i.id_item_nota
)SQL";

// The analytic lines of a C350 note per CST, CFOP and rate, with the items' reduced base and reduction: a
// complement of origin 'A' reduces its base, a price list reduces the list's value, other items their total.
// COD_OBS is written empty.
constexpr auto Q_RegistroC390 = R"SQL(
SELECT 'C390' AS REG, lpad(trim(x.cst_icms), 3, '0') AS CST_ICMS, x.cfop AS CFOP,
       korva.fmt_decimal(COALESCE(x.aliquota_icms, 0), 2, ',', true) AS ALIQ_ICMS,
       korva.fmt_decimal(sum(x.total), 2, ',') AS VL_OPR,
       korva.fmt_decimal(sum(CASE WHEN x.nota_complemento = 1 AND x.origem = 'A' THEN x.base - x.reducao
                                  ELSE x.base END), 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(COALESCE(sum(x.valor_icms), 0), 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(sum(x.reducao), 2, ',', true) AS VL_RED_BC,
       CAST(NULL AS varchar) AS COD_OBS, x.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM (SELECT n.id_nota_fiscal, i.cst_icms, i.cfop, i.aliquota_icms, i.valor_icms,
               COALESCE(c.nota_complemento, 0) AS nota_complemento, n.origem,
               round(COALESCE(i.total_item, 0), 2) AS total, COALESCE(i.base_calculo_icms, 0) AS base,
               CASE WHEN COALESCE(c.nota_complemento, 0) = 1 AND n.origem = 'A'
                    THEN round(COALESCE(i.base_calculo_icms, 0) * COALESCE(i.aliquota_reducao, 0) / 100, 2)
                    WHEN COALESCE(i.valor_unitario_pauta, 0) > 0 AND COALESCE(c.nota_complemento, 0) = 0
                    THEN round(COALESCE(i.quantidade, 0) * i.valor_unitario_pauta * COALESCE(i.aliquota_reducao, 0)
                               / 100, 2)
                    ELSE round(round(COALESCE(i.total_item, 0), 2) * COALESCE(i.aliquota_reducao, 0) / 100, 2)
                    END AS reducao
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal%1
           AND n.situacao <> 'C'
           AND i.cfop LIKE '5%' AND i.total_item > 0
           /*PAI(I)*/ AND n.id_nota_fiscal = :ID_NOTA_FISCAL /*PAI(F)*/) x
 GROUP BY x.id_nota_fiscal, x.cst_icms, x.cfop, x.aliquota_icms
 ORDER BY x.id_nota_fiscal, x.cst_icms, x.cfop, x.aliquota_icms
)SQL";

// The items C321 and C370 write, for 0200 (a product under key 10, a material without product under key 6)
// and their units for 0190 (key 11).
constexpr auto Q_PreConsumidor = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (SELECT COD_ITEM, UNID FROM (%1) c321 UNION SELECT COD_ITEM, UNID FROM (%2) c370) f
 CROSS JOIN LATERAL (SELECT c.chave, c.caracter, c.numero FROM korva_fis.efd_chaves_item(f.COD_ITEM) c
                      WHERE c.chave IN (6, 10)
                     UNION ALL
                     SELECT 11, f.UNID, CAST(NULL AS numeric) WHERE f.UNID IS NOT NULL) k
 WHERE NOT EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN x
                    WHERE x.chave = k.chave AND x.caracter IS NOT DISTINCT FROM k.caracter
                      AND x.numero IS NOT DISTINCT FROM k.numero)
)SQL";

// Block E knows no assessment identifier: the period's rows are those of the listed companies and dates.
// E200: the states of the notes in force with ST in the period (entries by the later of entry and issue date,
// both in the fiscal books).
constexpr auto Q_RegistroE200DasNotas = R"SQL(
SELECT DISTINCT 'E200' AS REG, n.uf_dest AS UF, to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN
  FROM KORVA_NFE.NOTA_FISCAL n
  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce
         ON n.tipo_documento = 0 AND ce.sequencial_categoria_entrada = n.categoria
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cs ON n.tipo_documento = 1 AND cs.sequencial_categoria_pedido = n.categoria
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.situacao <> 'C'
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i WHERE i.id_nota_fiscal = n.id_nota_fiscal AND i.valor_icms_st > 0)
   AND ((n.tipo_documento = 0 AND ce.livro_fiscal = 1
         AND GREATEST(n.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND :data_final)
        OR (n.tipo_documento = 1 AND cs.livro_fiscal = 1 AND n.data_emissao BETWEEN :data_inicial AND :data_final))
 ORDER BY UF
)SQL";

// E210 of a state: the sums of its ST rows (type 'S'; a row without state counts for every state), a row of
// zeros so that a state without ST row has its line too, and the ST credited on the returns of entries of
// that state, which counts as returned ST and as other credits. The zero row is joined to the state's own row
// (not a single-row sub-select over every state's rows, which would end the run as soon as two states have
// ST). id_apuracao_icms names the state's row whose adjustments E220 lists (its own before one without
// state).
constexpr auto Q_RegistroE210PorUf = R"SQL(
WITH st AS (
    SELECT a.*
      FROM KORVA_FIS.APURACAO_ICMS a
     WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
       AND a.data_inicial = :data_inicial
       AND a.data_final = CAST(date_trunc('month', CAST(:data_final AS date)) + INTERVAL '1 month - 1 day' AS date)
       AND a.tipo = 'S'
       AND COALESCE(a.uf, CAST(:UF_ST AS varchar)) = CAST(:UF_ST AS varchar)
)
SELECT 'E210' AS REG, '1' AS IND_MOV_ST,
       korva.fmt_decimal(sum(x.sld_cred_ant), 2, ',', true) AS VL_SLD_CRED_ANT_ST,
       korva.fmt_decimal(sum(x.devolucao), 2, ',', true) AS VL_DEVOL_ST, '0,00' AS VL_RESSARC_ST,
       korva.fmt_decimal(sum(x.outros_creditos), 2, ',', true) AS VL_OUT_CRED_ST, '0,00' AS VL_AJ_CREDITOS_ST,
       korva.fmt_decimal(sum(x.retencao), 2, ',', true) AS VL_RETENCAO_ST,
       korva.fmt_decimal(sum(x.outros_debitos), 2, ',', true) AS VL_OUT_DEB_ST, '0,00' AS VL_AJ_DEBITOS_ST,
       korva.fmt_decimal(sum(x.sld_devedor), 2, ',', true) AS VL_SLD_DEV_ANT_ST,
       korva.fmt_decimal(sum(x.deducoes), 2, ',', true) AS VL_DEDUCOES_ST,
       korva.fmt_decimal(sum(x.recolher), 2, ',', true) AS VL_ICMS_RECOL_ST,
       korva.fmt_decimal(sum(x.transportar), 2, ',', true) AS VL_SLD_CRED_ST_TRANSPORTAR, '0,00' AS DEB_ESP_ST,
       (SELECT st.id_apuracao_icms FROM st ORDER BY st.uf NULLS LAST, st.id_apuracao_icms LIMIT 1)
           AS ID_APURACAO_ST
  FROM (SELECT COALESCE(st.saldo_credor_periodo_anterior, 0) AS sld_cred_ant, 0 AS devolucao,
               COALESCE(aj.creditos, 0) AS outros_creditos, COALESCE(st.valor_saida, 0) AS retencao,
               COALESCE(aj.debitos, 0) AS outros_debitos, COALESCE(st.saldo_devedor, 0) AS sld_devedor,
               COALESCE(st.deducao, 0) AS deducoes, COALESCE(st.imposto_recolher, 0) AS recolher,
               COALESCE(st.saldo_credor_transportar, 0) AS transportar
          FROM st
          LEFT JOIN LATERAL (
                SELECT sum(CASE WHEN h.tipo = 'C' AND h.estorno = 0 THEN i.valor END) AS creditos,
                       sum(CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN i.valor END) AS debitos
                  FROM KORVA_FIS.APURACAO_ICMS_ITEM i
                  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
                 WHERE i.id_apuracao_icms = st.id_apuracao_icms) aj ON true
        UNION ALL
        SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL
        SELECT 0, r.credito, r.credito, 0, 0, 0, 0, 0, 0
          FROM (SELECT COALESCE(CASE WHEN e.ramo_atividade = 'FRIG' AND n.origem = 'F'
                                          AND g.imprime_nota_devolucao = 0
                                          AND COALESCE(pr.imprime_imposto_livros, 1) = 0 THEN 0
                                     ELSE round(t.imposto_creditado, 2) END, 0) AS credito
                  FROM KORVA_MAT.NOTA_ENTRADA n
                  JOIN KORVA_MAT.TRIBUTACAO_ENTRADA t ON t.sequencial_nota_entrada = n.sequencial_nota_entrada
                  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA g
                    ON g.sequencial_categoria_entrada = n.sequencial_categoria_entrada
                  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa
                  LEFT JOIN KORVA_PEC.PARAMETROS pr ON pr.codigo_empresa = n.codigo_empresa
                  JOIN KORVA_MAT.NATUREZA_OPERACAO o ON o.codigo_natureza_operacao = t.codigo_natureza_operacao
                 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                   AND n.data_livro BETWEEN :data_inicial AND :data_final
                   AND n.situacao <> 'C'
                   AND g.livro_fiscal = 1
                   AND COALESCE(g.isenta_valor_contabil, 0) <> 1
                   AND (COALESCE(t.base_calculo, 1) <> 0 OR n.valor_total = 0)
                   AND t.codigo_tipo_imposto = 1
                   AND t.codigo_tipo_tributacao = 5
                   AND COALESCE(n.uf, CAST(:UF_ST AS varchar)) = CAST(:UF_ST AS varchar)
                   AND trunc(CAST(t.codigo_natureza_operacao AS numeric))
                       IN (1410, 1411, 1414, 1415, 1660, 1661, 1662, 2410, 2411, 2414, 2415, 2660, 2661, 2662)) r) x
)SQL";

// E220: the adjustments of the E210 line's ST row, with the codes of E111 (debits 00, reversed credits 01,
// credits 02, reversed debits 03 after the company's state; another kind gets an empty code).
constexpr auto Q_RegistroE220DaLinhaSt = R"SQL(
SELECT 'E220' AS REG,
       CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN e.uf || '009999'
            WHEN h.tipo = 'C' AND h.estorno = 1 THEN e.uf || '019999'
            WHEN h.tipo = 'C' AND h.estorno = 0 THEN e.uf || '029999'
            WHEN h.tipo = 'D' AND h.estorno = 1 THEN e.uf || '039999'
            ELSE ' ' END AS COD_AJ_APUR,
       trim(h.descricao) AS DESCR_COMPL_AJ, i.valor AS VL_AJ_APUR
  FROM KORVA_FIS.APURACAO_ICMS_ITEM i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
 WHERE i.id_apuracao_icms = :ID_APURACAO_ST
 ORDER BY h.id_historico_icms, i.id_apuracao_icms_item
)SQL";

// A consumer-note query with the conditions of its record's flag (%1) and, for a child of C300, its line
// (%2).
QString notasConsumidor(const char* sql, const char* flag) {
    const QString notas = QString::fromUtf8(Q_NotasConsumidor).arg(QLatin1String(flag));
    const QString texto = QString::fromUtf8(sql);
    return texto.contains(QLatin1String("%2")) ? texto.arg(notas, QString::fromUtf8(Q_DaLinhaC300))
                                               : texto.arg(notas);
}

Registro filhoMesclado(const char* codigo, int campos, const char* pai, const char* sql, const char* flag,
                       const QStringList& chave) {
    Registro r{.codigo = QLatin1String(codigo),
               .campos = campos,
               .pai = QLatin1String(pai),
               .sql = notasConsumidor(sql, flag),
               .busca = Busca::Mesclada};
    for (const QString& coluna : chave)
        r.vinculo << Vinculo{coluna, coluna};
    return r;
}

// The consumer sale notes of model 02, after the C100 family and before the fiscal printers: C300 per series
// and day with its cancelled notes (C310), analytic lines (C320) and their items (C321); C350 per note with
// its items (C370) and analytic lines (C390). Block C has data when any of them has lines.
void adicionaNotasConsumidor(Leiaute& l) {
    const QStringList linhaC300 = {QStringLiteral("SERIE_C300"), QStringLiteral("DATA_C300")};
    const QStringList linhaC320 = linhaC300 + QStringList{QStringLiteral("CST_ICMS"), QStringLiteral("CFOP"),
                                                          QStringLiteral("ALIQ_ICMS")};
    const QStringList nota = {QStringLiteral("ID_NOTA_FISCAL")};
    l.adiciona(Registro{.codigo = QStringLiteral("C300"),
                        .campos = 11,
                        .sql = notasConsumidor(Q_RegistroC300, "efd_registroc300")});
    l.adiciona(filhoMesclado("C310", 2, "C300", Q_RegistroC310, "efd_registroc310", linhaC300));
    l.adiciona(filhoMesclado("C320", 9, "C300", Q_RegistroC320, "efd_registroc320", linhaC300));
    l.adiciona(filhoMesclado("C321", 10, "C320", Q_RegistroC321, "efd_registroc321", linhaC320));
    l.adiciona(Registro{.codigo = QStringLiteral("C350"),
                        .campos = 12,
                        .sql = notasConsumidor(Q_RegistroC350, "efd_registroc350")});
    l.adiciona(filhoMesclado("C370", 7, "C350", Q_RegistroC370, "efd_registroc370", nota));
    l.adiciona(filhoMesclado("C390", 9, "C350", Q_RegistroC390, "efd_registroc390", nota));
    Bloco& c = l.bloco(QStringLiteral("C"));
    c.insereAntes(QStringLiteral("C400"), registro(QStringLiteral("C300")));
    c.insereAntes(QStringLiteral("C400"), registro(QStringLiteral("C350")));
    c.temMovimento = [tem = c.temMovimento](ExecucaoEFD& e) {
        return tem(e) == 1 || e.temLinhas(QStringLiteral("C300")) || e.temLinhas(QStringLiteral("C350")) ? 1
                                                                                                         : 0;
    };
    // Their items and units are declared in block 0.
    l.bloco(QStringLiteral("0"))
        .insereAntes(
            QStringLiteral("PREPARA_0150"), acao(QStringLiteral("PRE_C321_C370"), [](ExecucaoEFD& e) {
                db::Query& q = e.auxiliar(QStringLiteral("Q_PreConsumidor"),
                                          QString::fromUtf8(Q_PreConsumidor)
                                              .arg(notasConsumidor(Q_RegistroC321, "efd_registroc321"),
                                                   notasConsumidor(Q_RegistroC370, "efd_registroc370")));
                HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
                e.ligaValores(q);
                q.execSql();
            }));
}

// Block E of the listed companies and dates, without E116 and E250: E200 per state of the ST notes, E210 per
// state, E220 from the adjustments of the state's ST row.
void blocoEPorNotas(Leiaute& l) {
    l.remove(QStringLiteral("E250"));
    l.remove(QStringLiteral("E116"));
    l.trocaConsulta(QStringLiteral("E200"), QStringLiteral("Q_RegistroE200DasNotas"),
                    QString::fromUtf8(Q_RegistroE200DasNotas));
    Registro e210 = *l.registro(QStringLiteral("E210"));
    e210.sql = QString::fromUtf8(Q_RegistroE210PorUf);
    e210.consulta = QStringLiteral("Q_RegistroE210PorUf");
    e210.busca = Busca::PorPai;
    e210.vinculo = {Vinculo{QStringLiteral("UF"), QStringLiteral("UF_ST")}};
    l.substitui(std::move(e210));
    Registro e220 = *l.registro(QStringLiteral("E220"));
    e220.sql = QString::fromUtf8(Q_RegistroE220DaLinhaSt);
    e220.consulta = QStringLiteral("Q_RegistroE220DaLinhaSt");
    e220.busca = Busca::PorPai;
    e220.vinculo = {Vinculo{QStringLiteral("ID_APURACAO_ST"), QStringLiteral("ID_APURACAO_ST")}};
    l.substitui(std::move(e220));
}

} // namespace

const Leiaute& leiaute004() {
    static const Leiaute leiaute = [] {
        const Leiaute& pai = leiaute005();
        Leiaute l = derivaLeiaute(pai, QStringLiteral("004"), 4, EscopoEmpresas::Listadas);
        l.trocaConsulta(
            QStringLiteral("0000"), QStringLiteral("Q_Registro0000PorDatas"),
            QString::fromUtf8(Q_Registro0000PorDatas).arg(l.registro(QStringLiteral("0000"))->sql));
        l.trocaConsulta(QStringLiteral("0005"), QStringLiteral("Q_Registro0005Fone10"),
                        QString::fromUtf8(Q_Registro0005Fone10));
        l.trocaConsulta(QStringLiteral("0100"), QStringLiteral("Q_Registro0100Exercicio"),
                        QString::fromUtf8(Q_Registro0100Exercicio));
        notasDasTabelas004(l);
        blocoDDasNotas004(l);
        adicionaNotasConsumidor(l);
        blocoEPorNotas(l);
        blocosEG1Leiaute004(l);
        l.acao(QStringLiteral("PRE_RELATORIO")) = [](ExecucaoEFD& e) {
            e.executaSql(QStringLiteral("Q_ValidaRegistroC400"),
                         QString::fromUtf8(Q_ValidaRegistroC400PorCategoria));
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
