#pragma once

// The record queries of the DIME. Each returns its record's fields in layout order, already formatted
// (korva.dime_valor, korva.dime_item in the ERP database), then the columns the run reads besides the line.
// Parameters: CODIGO_EMPRESA, MES and ANO, ID_APURACAO_ICMS as numbers; the month's first and last day as
// the dates DATA_INICIAL and DATA_FINAL. The companies of a tax number come from korva_fis.empresas_grupo;
// the key-1 companies (records 32 and 51) from the key list the run fills with the declaring company.

namespace dime_sql {

// Entries of the month of the declaring company's tax number: dated by the later of entry and emission,
// with the book rule, the producer entries kept out of the books, and the entry's state (its rural
// property's city, else the invoice's state; UF_ESTADO leaves a property without city without state).
#define DIME_ENTRADAS                                                                                        \
    " (SELECT v.codigo_empresa, trim(v.cfop) AS cfop, v.valor_contabil, v.base_calculo_icms, v.valor_icms, "  \
    "         v.valor_icms_isentas, v.valor_icms_outras, v.valor_icms_st, "                                   \
    "         korva.dime_conta_livro(v.origem, par.imprime_imposto_livros, v.imprime_nota_devolucao) AS livro, " \
    "         COALESCE(v.origem = 'FE' AND COALESCE(par.imprime_imposto_livros, 1) = 0 "                      \
    "                  AND COALESCE(v.imprime_nota_devolucao, 0) = 0, false) AS produtor_fora_livro, "        \
    "         COALESCE(pci.uf, ne.uf) AS uf_entrada, "                                                        \
    "         CASE WHEN ne.id_propriedade_rural IS NOT NULL THEN pci.uf ELSE ne.uf END AS uf_estado "          \
    "    FROM korva_fis.v_nota_entrada_icms v "                                                               \
    "    JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = v.sequencial_nota "                    \
    "    LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural "       \
    "    LEFT JOIN korva_fin.cep pce ON pce.cep = pr.cep "                                                     \
    "    LEFT JOIN korva_fin.cidade pci ON pci.id_cidade = pce.codigo_cidade "                                \
    "    LEFT JOIN korva_pec.parametros par ON par.codigo_empresa = v.codigo_empresa "                         \
    "   WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA)) "                         \
    "     AND v.situacao_nfe NOT IN ('C', 'G') AND COALESCE(v.isenta_valor_contabil, 0) <> 1 "                 \
    "     AND GREATEST(v.data_saida_entrada, v.data_emissao) BETWEEN :DATA_INICIAL AND :DATA_FINAL) e "

// An entry whose state is one of KORVA_MAT.ESTADO.
#define DIME_ENTRADA_COM_ESTADO " EXISTS (SELECT 1 FROM korva_mat.estado s WHERE s.uf = e.uf_entrada) "

// Exits of the month of the declaring company's tax number (the view's rows, one per item).
#define DIME_SAIDAS                                                                                          \
    " v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA)) "                                \
    " AND v.situacao_nfe NOT IN ('C', 'G') AND COALESCE(v.isenta_valor_contabil, 0) <> 1 "                     \
    " AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "

// The exits of records 23 and 24: since January 2003, without the transfers of credit balance.
#define DIME_SAIDAS_CFOP                                                                                     \
    DIME_SAIDAS " AND v.data_emissao > DATE '2002-12-31' AND v.cfop IS NOT NULL "                             \
                " AND trim(v.cfop) NOT IN ('1602', '5602') "

// Exit notes of the key-1 companies in the month whose category goes to the books and record 54 with the
// given kind ('I' items, 'C' complement).
#define DIME_NOTAS_32(TIPO)                                                                                  \
    " (SELECT n.sequencial_nota_saida, n.codigo_cliente, n.valor_total "                                     \
    "    FROM korva_mat.nota_saida n "                                                                        \
    "    JOIN korva_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido " \
    "   WHERE n.codigo_empresa IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 1) "              \
    "     AND n.situacao NOT IN ('C', 'R') AND n.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL "          \
    "     AND cp.livro_fiscal = 1 AND cp.registro_54 = 1 AND cp.tipo_registro_54 = '" TIPO "') n "

// The whole-number CFOPs whose ICMS-ST is that of fuel and energy.
#define DIME_CFOP_ST_COMBUSTIVEL                                                                             \
    " CAST(trunc(CAST(e.cfop AS numeric)) AS integer) IN (1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, "    \
    "   2250, 2251, 2252, 2253, 2254, 2255, 2256, 2257, 3250, 3251, 1651, 1652, 1653, 1658, 1659, 1660, "       \
    "   1661, 1662, 1663, 1664, 2651, 2652, 2653, 2658, 2659, 2660, 2661, 2662, 2663, 2664) "

// Record 20: the accountants of the exercise configurations of the declaring company or its head office
// that cover the month.
inline constexpr const char* Q_Tipo20 = R"SQL(
SELECT '20' AS TIPO_REGISTRO, '  ' AS QUADRO,
       lpad(COALESCE(NULLIF(substr(trim(korva.so_numero(c.contador_cpf)), 1, 11), ''), '0'), 11, '0') AS CPF_CONTADOR,
       korva.fmt_a(c.contador_nome, 50) AS NOME_CONTADOR
  FROM (SELECT DISTINCT x.contador_nome, x.contador_cpf
          FROM korva_fis.configuracao_exercicio x
         WHERE (x.codigo_empresa = :CODIGO_EMPRESA
                OR x.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                         WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA))
           AND CAST(:DATA_INICIAL AS date) BETWEEN CAST(date_trunc('month', x.data_inicio) AS date)
               AND CAST(date_trunc('month', x.data_final) + INTERVAL '1 month - 1 day' AS date)) c
 ORDER BY NOME_CONTADOR, CPF_CONTADOR
)SQL";

// Record 21: the declaring company and the companies of its tax number that are nobody's branch, with the
// screen's options.
inline constexpr const char* Q_Tipo21 = R"SQL(
SELECT '21' AS TIPO_REGISTRO, '00' AS QUADRO,
       to_char(CAST(COALESCE(NULLIF(substr(korva.so_numero(e.inscricao_estadual), 1, 9), ''), '0') AS numeric),
               'FM000000000') AS INSCRICAO_ESTADUAL,
       korva.fmt_a(e.razao_social, 50) AS RAZAO_SOCIAL,
       to_char(CAST(:MES AS integer), 'FM00') || to_char(CAST(:ANO AS integer), 'FM0000') AS PERIODO_REFERENCIA,
       to_char(CAST(:TIPO_DECLARACAO AS integer), 'FM0') AS TIPO_DECLARACAO,
       to_char(CAST(:REGIME_APURACAO AS integer), 'FM0') AS REGIME_APURACAO,
       to_char(CAST(:PORTE_EMPRESA AS integer), 'FM0') AS PORTE_EMPRESA,
       to_char(CAST(:APURACAO_CONSOLIDADA AS integer), 'FM0') AS APURACAO_CONSOLIDADA,
       to_char(CAST(:APURACAO_CENTRALIZADA AS integer), 'FM0') AS APURACAO_CENTRALIZADA,
       to_char(CAST(:TRANSFERENCIA_CREDITO AS integer), 'FM0') AS TRANSFERENCIA_CREDITO,
       to_char(CAST(:CREDITOS_PRESUMIDOS AS integer), 'FM0') AS CREDITOS_PRESUMIDOS,
       to_char(CAST(:CREDITOS_INCENTIVOS_FISCAIS AS integer), 'FM0') AS CREDITOS_INCENTIVOS_FISCAIS,
       to_char(CAST(:MOVIMENTO AS integer), 'FM0') AS MOVIMENTO,
       to_char(CAST(:SUBSTITUTO_TRIBUTARIO AS integer), 'FM0') AS SUBSTITUTO_TRIBUTARIO,
       to_char(CAST(:ESCRITA_CONTABIL AS integer), 'FM0') AS ESCRITA_CONTABIL,
       to_char(abs(CAST(:QUANTIDADE_TRABALHADORES AS integer)), 'FM00000') AS QUANTIDADE_TRABALHADORES,
       e.codigo_empresa AS CODIGO_EMPRESA
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
    OR (e.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
        AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = e.codigo_empresa))
 ORDER BY e.codigo_empresa
)SQL";

// Record 22: entries per CFOP and company.
inline constexpr const char* Q_Tipo22 = R"SQL(
SELECT '22' AS TIPO_REGISTRO, '01' AS QUADRO,
       to_char(CAST(substr(e.cfop, 1, 4) AS integer), 'FM00000') AS CODIGO_NATUREZA_OPERACAO,
       korva.dime_valor(sum(e.valor_contabil)) AS VALOR_CONTABIL,
       korva.dime_valor(sum(CASE WHEN e.livro THEN e.base_calculo_icms ELSE 0 END)) AS BASE_CALCULO,
       korva.dime_valor(sum(CASE WHEN e.livro THEN round(e.valor_icms, 2) ELSE 0 END)) AS IMPOSTO_CREDITADO,
       korva.dime_valor(sum(e.valor_icms_isentas)) AS ISENTAS,
       korva.dime_valor(sum(e.valor_icms_outras)) AS OUTRAS,
       e.cfop AS CHAVE_CFOP, e.codigo_empresa AS CHAVE_EMPRESA
  FROM )SQL" DIME_ENTRADAS R"SQL(
 WHERE e.cfop IS NOT NULL AND e.cfop <> '' AND )SQL" DIME_ENTRADA_COM_ESTADO R"SQL(
 GROUP BY e.cfop, e.codigo_empresa
 ORDER BY e.cfop, e.codigo_empresa
)SQL";

// Record 23: exits per CFOP and company.
inline constexpr const char* Q_Tipo23 = R"SQL(
SELECT '23' AS TIPO_REGISTRO, '02' AS QUADRO,
       to_char(CAST(substr(trim(v.cfop), 1, 4) AS integer), 'FM00000') AS CFOP,
       korva.dime_valor(sum(COALESCE(v.valor_contabil, 0))) AS VALOR_CONTABIL,
       korva.dime_valor(sum(COALESCE(v.base_calculo_icms, 0))) AS BASE_CALCULO,
       korva.dime_valor(sum(COALESCE(v.valor_icms, 0))) AS IMPOSTO_DEBITADO,
       korva.dime_valor(sum(COALESCE(v.valor_icms_isentas, 0))) AS ISENTAS,
       korva.dime_valor(sum(COALESCE(v.valor_icms_outras, 0))) AS OUTRAS,
       trim(v.cfop) AS CHAVE_CFOP, v.codigo_empresa AS CHAVE_EMPRESA
  FROM korva_fis.v_nota_saida_icms v
 WHERE )SQL" DIME_SAIDAS_CFOP R"SQL(
 GROUP BY trim(v.cfop), v.codigo_empresa
 ORDER BY trim(v.cfop), v.codigo_empresa
)SQL";

// Record 24: the totals of entries (items 010 to 050) and exits (060 to 100).
inline constexpr const char* Q_Tipo24 = R"SQL(
SELECT t.TIPO_REGISTRO, t.QUADRO, t.VALOR_CONTABIL, t.BASE_CALCULO, t.IMPOSTO_CREDITADO, t.ISENTAS, t.OUTRAS
  FROM (SELECT 0 AS ordem, '24' AS TIPO_REGISTRO, '03' AS QUADRO,
               korva.dime_item('010', sum(e.valor_contabil)) AS VALOR_CONTABIL,
               korva.dime_item('020', sum(CASE WHEN e.livro THEN e.base_calculo_icms ELSE 0 END)) AS BASE_CALCULO,
               korva.dime_item('030', sum(CASE WHEN e.livro THEN round(e.valor_icms, 2) ELSE 0 END)) AS IMPOSTO_CREDITADO,
               korva.dime_item('040', sum(CASE WHEN e.livro THEN e.valor_icms_isentas ELSE 0 END)) AS ISENTAS,
               korva.dime_item('050', sum(CASE WHEN e.valor_icms_outras > 0 THEN e.valor_icms_outras
                                               WHEN e.produtor_fora_livro THEN e.valor_contabil ELSE 0 END)) AS OUTRAS
          FROM )SQL" DIME_ENTRADAS R"SQL(
         WHERE )SQL" DIME_ENTRADA_COM_ESTADO R"SQL(
        UNION ALL
        SELECT 1, '24', '03',
               korva.dime_item('060', sum(COALESCE(v.valor_contabil, 0))),
               korva.dime_item('070', sum(COALESCE(v.base_calculo_icms, 0))),
               korva.dime_item('080', sum(COALESCE(v.valor_icms, 0))),
               korva.dime_item('090', sum(COALESCE(v.valor_icms_isentas, 0))),
               korva.dime_item('100', sum(COALESCE(v.valor_icms_outras, 0)))
          FROM korva_fis.v_nota_saida_icms v
         WHERE )SQL" DIME_SAIDAS_CFOP R"SQL() t
 ORDER BY t.ordem
)SQL";

// Record 25: the debits of the principal period row.
inline constexpr const char* Q_Tipo25 = R"SQL(
SELECT '25' AS TIPO_REGISTRO, '04' AS QUADRO,
       korva.dime_item('010', COALESCE(a.valor_saida, 0)) AS DEBITOS_SAIDAS,
       korva.dime_item('020', 0) AS DEBITO_DIFERENCIAL_ATIVO,
       korva.dime_item('030', 0) AS DEBITO_DIFERENCIAL_MATERIAL,
       korva.dime_item('040', 0) AS DEBITO_MAQUINAS,
       korva.dime_item('050', COALESCE(a.estorno_credito, 0)) AS ESTORNO_CREDITO,
       korva.dime_item('060', 0) AS OUTROS_ESTORNOS,
       korva.dime_item('070', COALESCE((SELECT sum(i.valor)
                                          FROM korva_fis.apuracao_icms_item i
                                          JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                                         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D'
                                           AND h.estorno = 0), 0)) AS VALOR_OUTROS_DEBITOS,
       korva.dime_item('990', COALESCE(a.total_debito, 0)) AS SUBTOTAL_DEBITOS
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :ID_APURACAO_ICMS AND a.tipo = 'P'
)SQL";

// Record 26: the credits of the principal period row.
inline constexpr const char* Q_Tipo26 = R"SQL(
SELECT '26' AS TIPO_REGISTRO, '05' AS QUADRO,
       korva.dime_item('010', COALESCE(a.saldo_credor_periodo_anterior, 0)) AS SALDO_CREDOR_PERIODO_ANTERIOR,
       korva.dime_item('020', COALESCE(a.valor_entrada, 0)) AS VALOR_ENTRADA,
       korva.dime_item('030', 0) AS CREDITO_ATIVO_PERMANENTE,
       korva.dime_item('040', 0) AS CREDITO_DIFERENCIAL_MATERIAL,
       korva.dime_item('050', 0) AS CREDITO_ICMS_RETIDO_ST,
       korva.dime_item('060', 0) AS ESTORNO_DEBITO_TRANSF,
       korva.dime_item('070', 0) AS OUTROS_ESTORNOS,
       korva.dime_item('080', 0) AS CREDITOS_PRESUMIDOS,
       korva.dime_item('090', 0) AS CREDITOS_INCENTIVOS_FISCAL,
       korva.dime_item('100', 0) AS CREDITO_RELATIVO_OP_IMPORTACAO,
       korva.dime_item('110', 0) AS CREDITO_AQUISICAO_ATACADISTA,
       korva.dime_item('120', 0) AS CREDITO_RESPONSABILIDADE_TRIB,
       korva.dime_item('130', 0) AS OUTROS_PAGAMENTOS,
       korva.dime_item('140', 0) AS TOTAL_CREDITOS_REGIME_ESPECIAL,
       korva.dime_item('150', 0) AS RESTITUICAO_ICMS,
       korva.dime_item('160', 0) AS OUTROS_CREDITOS,
       korva.dime_item('990', COALESCE(a.total_credito, 0)) AS SUBTOTAL_CREDITOS
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :ID_APURACAO_ICMS AND a.tipo = 'P'
)SQL";

// Record 30: the assessment of the period row with the DCIP credits of quadro 46.
inline constexpr const char* Q_Tipo30 = R"SQL(
SELECT '30' AS TIPO_REGISTRO, '09' AS QUADRO,
       korva.dime_item('010', x.debito) AS SUBTOTAL_DEBITOS,
       korva.dime_item('050', x.credito) AS SUBTOTAL_CREDITOS,
       korva.dime_item('040', x.debito) AS TOTAL_DEBITOS,
       korva.dime_item('075', x.dcip) AS CREDITO_DCIP,
       korva.dime_item('080', x.credito + x.dcip) AS TOTAL_CREDITOS,
       korva.dime_item('120', x.debito - x.dcip - x.credito) AS SALDO_DEVEDOR,
       korva.dime_item('999', x.recolher - x.dcip) AS IMPOSTO_RECOLHER,
       korva.dime_item('140', x.credito + x.dcip - x.debito) AS SALDO_CREDOR,
       korva.dime_item('190', x.credito + x.dcip - x.debito) AS SALDO_CREDOR_OUTROS_CREDITOS,
       korva.dime_item('998', CASE WHEN COALESCE(x.transportar, 0) = 0 THEN 0
                                   ELSE x.transportar + x.dcip END) AS SALDO_CREDOR_TRANSPORTAR
  FROM (SELECT COALESCE(a.total_debito, 0) AS debito, COALESCE(a.total_credito, 0) AS credito,
               COALESCE(a.imposto_recolher, 0) AS recolher, a.saldo_credor_transportar AS transportar,
               COALESCE(CAST(:DCIP AS numeric), 0) AS dcip
          FROM korva_fis.apuracao_icms a
         WHERE a.id_apuracao_icms = :ID_APURACAO_ICMS) x
)SQL";

// Record 32: the tax substitution: the exit notes' products and taxes (returns, products, loose items and
// complements, each complement invoice once) and the substitution periods of the key-1 companies.
inline constexpr const char* Q_Tipo32 = R"SQL(
SELECT '32' AS TIPO_REGISTRO, '11' AS QUADRO,
       korva.dime_item('010', s.produtos) AS VALOR_PRODUTOS,
       korva.dime_item('020', s.ipi) AS VALOR_IPI,
       korva.dime_item('030', 0) AS DESPESAS_ACESSORIAS,
       korva.dime_item('040', s.base) AS BASE_CALCULO,
       korva.dime_item('050', s.icms) AS VALOR_ICMS,
       korva.dime_item('060', s.base_st) AS BASE_SUBSTITUICAO,
       korva.dime_item('070', t.retido) AS IMPOST_RETIDO_ST,
       korva.dime_item('080', t.retido) AS TOTAL_DEBITOS,
       korva.dime_item('090', t.saldo_anterior) AS SALDO_C_PERIODO_ANT_ST,
       korva.dime_item('100', 0) AS DEV_MERC_DESFAZIMENTO_VENDA,
       korva.dime_item('110', 0) AS RESSARCIMENTO_ICMS_ST,
       korva.dime_item('120', t.outros_creditos) AS VALOR_OUTROS_CREDITOS,
       korva.dime_item('130', t.outros_creditos + COALESCE(t.saldo_anterior, 0)) AS TOTAL_CREDITOS,
       korva.dime_item('140', 0) AS IMPOST_1_DECENDIO,
       korva.dime_item('150', 0) AS IMPOST_2_DECENDIO,
       korva.dime_item('155', 0) AS ANT_COMBUSTIVEIS_LIQUIDOS_GAS,
       korva.dime_item('160', 0) AS TOT_AJUSTES_APURACAO_DECENDIAL,
       korva.dime_item('999', t.recolher) AS IMPOSTO_RECOLHER_ST,
       korva.dime_item('998', t.transportar) AS SALDO_CREDOR_TRANSPORTAR_ST
  FROM (SELECT sum(x.produtos) AS produtos, sum(x.ipi) AS ipi, sum(x.base) AS base, sum(x.icms) AS icms,
               sum(x.base_st) AS base_st
          FROM (SELECT d.quantidade * d.valor_unitario AS produtos, d.valor_ipi_nfe AS ipi,
                       CASE WHEN d.aliquota_icms_nfe <> 0 THEN d.base_calculo_icms ELSE 0 END AS base,
                       d.valor_icms_nfe AS icms, d.base_calculo_icms_st AS base_st
                  FROM )SQL" DIME_NOTAS_32("I") R"SQL(
                  JOIN korva_mat.nota_devolucao nd ON nd.sequencial_nota_saida = n.sequencial_nota_saida
                  JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = nd.codigo_fornecedor
                  JOIN korva_mat.entrada_nota_devolucao en ON en.id_nota_devolucao = nd.id_nota_devolucao
                  JOIN korva_mat.item_nota_devolucao d ON d.id_entrada_nota_devolucao = en.id_entrada_nota_devolucao
                  JOIN korva_mat.material m ON m.codigo_material = d.codigo_material
                UNION ALL
                SELECT q.valor, i.valor_ipi, CASE WHEN i.aliquota_icms <> 0 THEN q.valor ELSE 0 END,
                       i.valor_icms_nfe, i.base_calculo_icms_st
                  FROM )SQL" DIME_NOTAS_32("I") R"SQL(
                  JOIN korva_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida
                  JOIN korva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
                  JOIN korva_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
                 CROSS JOIN LATERAL (SELECT CASE WHEN p.tipo_unidade_medida = 'U' THEN i.quantidade ELSE i.peso END
                                            * i.valor_unitario AS valor) q
                UNION ALL
                SELECT s.valor_total, s.ipi_valor, CASE WHEN s.aliquota_icms_nfe <> 0 THEN s.valor_total ELSE 0 END,
                       s.valor_icms_nfe, s.base_calculo_icms_st
                  FROM )SQL" DIME_NOTAS_32("I") R"SQL(
                  JOIN korva_mat.item_nota_servico s ON s.sequencial_nota_saida = n.sequencial_nota_saida
                  LEFT JOIN korva_ven.produto p ON p.sequencial_produto = s.sequencial_produto
                  JOIN korva_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
                UNION ALL
                SELECT n.valor_total,
                       sum(CASE WHEN t.codigo_tipo_imposto = 2 AND t.codigo_tipo_tributacao = 1
                                THEN t.imposto_debitado ELSE 0 END),
                       sum(CASE WHEN t.codigo_tipo_imposto = 1 THEN t.base_calculo ELSE 0 END),
                       sum(CASE WHEN t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
                                THEN t.imposto_debitado ELSE 0 END),
                       sum(CASE WHEN t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 4
                                THEN t.base_calculo ELSE 0 END)
                  FROM )SQL" DIME_NOTAS_32("C") R"SQL(
                  JOIN korva_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
                  LEFT JOIN korva_fis.tributacao_saida t ON t.sequencial_nota_saida = n.sequencial_nota_saida
                 GROUP BY n.sequencial_nota_saida, n.valor_total) x) s
 CROSS JOIN (SELECT sum(st.valor_saida) AS retido, sum(st.saldo_credor_periodo_anterior) AS saldo_anterior,
                    sum(st.imposto_recolher) AS recolher, sum(st.saldo_credor_transportar) AS transportar,
                    COALESCE((SELECT sum(i.valor)
                                FROM korva_fis.apuracao_icms p
                                JOIN korva_fis.apuracao_icms_item i ON i.id_apuracao_icms = p.id_apuracao_icms
                                JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                               WHERE p.codigo_empresa IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 1)
                                 AND p.tipo = 'P' AND p.mes = :MES AND p.ano = :ANO
                                 AND h.tipo = 'C' AND h.estorno = 0), 0) AS outros_creditos
               FROM korva_fis.apuracao_icms a
               JOIN korva_fis.apuracao_icms_st st ON st.id_apuracao_icms = a.id_apuracao_icms
              WHERE a.codigo_empresa IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 1)
                AND a.tipo = 'P' AND a.mes = :MES AND a.ano = :ANO) t
)SQL";

// Record 49: entries per state, with the totals over every state on each row.
inline constexpr const char* Q_Tipo49 = R"SQL(
SELECT '49' AS TIPO_REGISTRO, '49' AS QUADRO, korva.fmt_a(g.uf, 2) AS SIGLA_ESTADO,
       korva.dime_valor(g.contabil) AS VALOR_CONTABIL,
       korva.dime_valor(g.base) AS VALOR_BASE_CALCULO,
       korva.dime_valor(g.outras) AS VALOR_OUTRAS,
       korva.dime_valor(g.st_combustivel) AS VALOR_SUBST_TRIB_PETR_ENERGIA,
       korva.dime_valor(g.st_outros) AS VALOR_SUBST_OUTROS_PROD,
       korva.dime_valor(sum(g.contabil) OVER ()) AS TOTAL_VALOR_CONTABIL,
       korva.dime_valor(sum(g.base) OVER ()) AS TOTAL_VALOR_BASE_CALCULO,
       korva.dime_valor(sum(g.outras) OVER ()) AS TOTAL_VALOR_OUTRAS,
       korva.dime_valor(sum(g.st_combustivel) OVER ()) AS TOTAL_VALOR_ST_PETR_ENERGIA,
       korva.dime_valor(sum(g.st_outros) OVER ()) AS TOTAL_VALOR_SUBST_OUTROS_PROD
  FROM (SELECT e.uf_estado AS uf, sum(e.valor_contabil) AS contabil,
               sum(CASE WHEN e.livro THEN round(e.base_calculo_icms, 2) ELSE 0 END) AS base,
               sum(CASE WHEN e.livro THEN round(e.valor_icms_isentas, 2) ELSE 0 END
                   + round(CASE WHEN e.valor_icms_outras > 0 THEN e.valor_icms_outras
                                WHEN e.produtor_fora_livro THEN e.valor_contabil ELSE 0 END, 2)) AS outras,
               sum(CASE WHEN )SQL" DIME_CFOP_ST_COMBUSTIVEL R"SQL( THEN e.valor_icms_st ELSE 0 END) AS st_combustivel,
               sum(CASE WHEN )SQL" DIME_CFOP_ST_COMBUSTIVEL R"SQL( THEN 0 ELSE e.valor_icms_st END) AS st_outros
          FROM )SQL" DIME_ENTRADAS R"SQL(
         GROUP BY e.uf_estado) g
 ORDER BY g.uf
)SQL";

// Record 50: exits per state (the rural property's, of the invoice or of the point-of-sale sale behind it,
// else the invoice's), contributors apart, with the totals over every state on each row.
inline constexpr const char* Q_Tipo50 = R"SQL(
SELECT '50' AS TIPO_REGISTRO, '50' AS QUADRO, korva.fmt_a(g.uf, 2) AS SIGLA_ESTADO,
       korva.dime_valor(g.contabil_nc) AS VALOR_CONTABIL_NAO_CONTR,
       korva.dime_valor(g.contabil_c) AS VALOR_CONTABIL_CONTR,
       korva.dime_valor(g.base_nc) AS BASE_CALCULO_NAO_CONTR,
       korva.dime_valor(g.base_c) AS BASE_CALCULO_CONTR,
       korva.dime_valor(g.outras) AS OUTRAS,
       korva.dime_valor(g.st) AS ICMSST,
       korva.dime_valor(sum(g.contabil_nc) OVER ()) AS TOTAL_VALOR_CONT_NAO_CONTR,
       korva.dime_valor(sum(g.contabil_c) OVER ()) AS TOTAL_VALOR_CONTABIL_CONTR,
       korva.dime_valor(sum(g.base_nc) OVER ()) AS TOTAL_BASE_CALCULO_NAO_CONTR,
       korva.dime_valor(sum(g.base_c) OVER ()) AS TOTAL_BASE_CALCULO_CONTR,
       korva.dime_valor(sum(g.outras) OVER ()) AS TOTAL_OUTRAS,
       korva.dime_valor(sum(g.st) OVER ()) AS TOTAL_ICMSST
  FROM (SELECT COALESCE(cp.uf, pdv.uf, v.uf) AS uf,
               sum(CASE WHEN k.nao_contribuinte THEN v.valor_contabil ELSE 0 END) AS contabil_nc,
               sum(CASE WHEN k.nao_contribuinte THEN 0 ELSE v.valor_contabil END) AS contabil_c,
               sum(CASE WHEN k.nao_contribuinte THEN v.base_calculo_icms ELSE 0 END) AS base_nc,
               sum(CASE WHEN k.nao_contribuinte THEN 0 ELSE v.base_calculo_icms END) AS base_c,
               sum(COALESCE(v.valor_icms_isentas, 0) + COALESCE(v.valor_icms_outras, 0)) AS outras,
               sum(v.valor_icms_st) AS st
          FROM korva_fis.v_nota_saida_icms v
          JOIN korva_mat.nota_saida ns ON ns.id_nota_fiscal = v.id_nota_fiscal
          LEFT JOIN korva_coop.propriedade_rural pp ON pp.id_propriedade_rural = ns.id_propriedade_rural
          LEFT JOIN korva_fin.cidade cp ON cp.id_cidade = pp.id_cidade
          LEFT JOIN LATERAL (SELECT min(c.uf) AS uf
                               FROM korva_fin.venda_pdv_nota vn
                               JOIN korva_fin.venda_pdv vp ON vp.id_venda_pdv = vn.id_venda_pdv
                               JOIN korva_coop.propriedade_rural r ON r.id_propriedade_rural = vp.id_propriedade_rural
                               JOIN korva_fin.cidade c ON c.id_cidade = r.id_cidade
                              WHERE vn.sequencial_nota_saida = ns.sequencial_nota_saida) pdv ON true
         CROSS JOIN LATERAL (SELECT korva.nao_contribuinte(v.tipo_entidade, v.rg_inscricao) AS nao_contribuinte) k
         WHERE )SQL" DIME_SAIDAS R"SQL(
         GROUP BY 1) g
 ORDER BY g.uf
)SQL";

// Record 51: other values, from the tax lines of the key-1 companies' entry notes booked in the month
// (identical lines of one note counted once).
inline constexpr const char* Q_Tipo51 = R"SQL(
SELECT '51' AS TIPO_REGISTRO, '51' AS QUADRO,
       korva.dime_item('010', x.i010) AS ITEM_010,
       korva.dime_item('020', 0) AS ITEM_020,
       korva.dime_item('030', x.i030) AS ITEM_030,
       korva.dime_item('040', x.i040) AS ITEM_040,
       korva.dime_item('050', 0) AS ITEM_050,
       korva.dime_item('980', x.i010 + 0 + x.i030 + x.i040 + 0) AS ITEM_980,
       korva.dime_item('060', 0) AS ITEM_060,
       korva.dime_item('070', 0) AS ITEM_070,
       korva.dime_item('080', 0) AS ITEM_080,
       korva.dime_item('090', 0) AS ITEM_090,
       korva.dime_item('990', 0) AS ITEM_990
  FROM (SELECT COALESCE(sum(CASE WHEN t.codigo_tipo_imposto = 11 AND t.codigo_tipo_tributacao = 1
                                 THEN t.base_calculo ELSE 0 END), 0) AS i010,
               COALESCE(sum(CASE WHEN t.codigo_tipo_imposto = 2 AND t.codigo_tipo_tributacao = 1
                                 THEN t.imposto_creditado ELSE 0 END), 0) AS i030,
               COALESCE(sum(CASE WHEN t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 5
                                 THEN t.imposto_creditado ELSE 0 END), 0) AS i040
          FROM (SELECT DISTINCT ne.codigo_empresa, ne.sequencial_nota_entrada, te.codigo_tipo_tributacao,
                       te.codigo_tipo_imposto, ne.origem, te.base_calculo,
                       COALESCE(par.imprime_imposto_livros, 1) AS imprime_imposto_livros,
                       cat.imprime_nota_devolucao, te.imposto_creditado, ne.valor_total
                  FROM korva_mat.nota_entrada ne
                  JOIN korva_mat.tributacao_entrada te ON te.sequencial_nota_entrada = ne.sequencial_nota_entrada
                  JOIN korva_mat.categoria_nota_entrada cat
                    ON cat.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
                  LEFT JOIN korva_pec.parametros par ON par.codigo_empresa = ne.codigo_empresa
                  LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
                  LEFT JOIN korva_fin.cep pce ON pce.cep = pr.cep
                  LEFT JOIN korva_fin.cidade pci ON pci.id_cidade = pce.codigo_cidade
                 WHERE ne.codigo_empresa IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 1)
                   AND ne.situacao NOT IN ('C', 'R') AND ne.data_livro BETWEEN :DATA_INICIAL AND :DATA_FINAL
                   AND cat.livro_fiscal = 1 AND COALESCE(cat.isenta_valor_contabil, 0) <> 1
                   AND EXISTS (SELECT 1 FROM korva_mat.estado s WHERE s.uf = COALESCE(pci.uf, ne.uf))
                   AND (te.base_calculo + te.imposto_creditado <> 0 OR ne.valor_total = 0)) t) x
)SQL";

#undef DIME_ENTRADAS
#undef DIME_ENTRADA_COM_ESTADO
#undef DIME_SAIDAS
#undef DIME_SAIDAS_CFOP
#undef DIME_NOTAS_32
#undef DIME_CFOP_ST_COMBUSTIVEL

} // namespace dime_sql
