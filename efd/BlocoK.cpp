// Block K: production and stock control. The switches come from the 0000 row: gera_bloco_k 1 writes the
// block's data; bloco_k_completo 0 adds the production records to K010, K100 and K200; tipo_doc_bloco_k
// groups the orders (0 by month of start, 1 by day, 2 by production table). The pre-scan (in block 0)
// puts every item, unit, participant and order code the block names into the key lists with one statement
// per record; K990 is a query that receives the block's line count.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

namespace efd {

namespace {

constexpr auto Q_RegistroK010 = R"SQL(SELECT 'K010' AS REG, CAST(:IND_TP_LEIAUTE AS varchar) AS IND_TP_LEIAUTE)SQL";

constexpr auto Q_RegistroK100 = R"SQL(
SELECT 'K100' AS REG, to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN
)SQL";

// Stock balances above 0 at the period's last day of the materials of EFD item types '00' to '06' and '10'
// in the warehouses of the company group, per item, ownership and participant; the same ledger as the
// inventory. A product material is written under its principal product; layout 015 writes it under each of
// its products. Layout 009 also writes the balances of zero.
constexpr auto Q_RegistroK200 = R"SQL(
SELECT 'K200' AS REG, to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_EST, k.cod_item AS COD_ITEM,
       korva.fmt_decimal(k.qtd, 3, ',') AS QTD, CAST(k.ind_est AS varchar) AS IND_EST,
       COALESCE(CAST(k.id_entidade AS varchar), ' ') AS COD_PART,
       COALESCE(k.id_entidade, 0) AS ID_ENTIDADE, k.codigo_material AS CODIGO_MATERIAL,
       k.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, k.tipo_material AS TIPO_MATERIAL
  FROM (SELECT COALESCE(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)) AS cod_item,
               COALESCE(a.terceiros, 0) AS ind_est,
               CASE WHEN COALESCE(a.terceiros, 0) <> 0 THEN a.id_entidade_relacionada END AS id_entidade,
               m.codigo_material, m.codigo_unidade_medida,
               CASE WHEN p.codigo_produto IS NOT NULL THEN 'P' ELSE 'M' END AS tipo_material,
               sum(s.peso) AS qtd
          FROM korva_fis.empresas_grupo(:codigo_empresa, :consolidar) g (codigo_empresa)
         CROSS JOIN LATERAL pkg_saldo_estoque.ppl_saldo_estoque_atual(g.codigo_empresa, NULL, NULL, :data_final) s
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
          JOIN korva_mat.material m ON m.codigo_material = s.codigo_material
          LEFT JOIN korva_ven.produto p
                 ON p.codigo_material = m.codigo_material AND m.tipo_material = 'P'
                AND (p.principal = 1 OR CAST(:versao_leiaute AS integer) < 16)
         WHERE korva_fis.efd_tipo_item(m.codigo_material) IN ('00', '01', '02', '03', '04', '05', '06', '10')
         GROUP BY 1, 2, 3, 4, 5, 6
        HAVING sum(s.peso) > 0 OR (sum(s.peso) = 0 AND CAST(:versao_leiaute AS integer) < 10)) k
 ORDER BY k.cod_item, k.ind_est, k.id_entidade
)SQL";

// Reclassifications between items of the period (K220): composite items of entry notes stocked as their parts
// ('NF'), live cattle turned into carcasses per slaughter price batch and day ('MP GADO'), products shipped
// packed as another product ("Expedição"), reclassification tables ('OP', OPERACAO 'C') and closed product
// transformations ("Transformação Produto", layout 013 on). Each source keeps to the company group through the company its
// row reaches (the note, the slaughter or production line, the warehouse). Origin and destination quantities
// are the same sum; items of EFD types '00' to '05' and '10' only; a row whose origin is its destination goes.
// A composite entry moves on the note's entry date (layout 015: its issue date).
constexpr auto Q_RegistroK220 = R"SQL(
SELECT 'K220' AS REG, to_char(k.data, 'DDMMYYYY') AS DT_MOV, k.cod_ori AS COD_ITEM_ORI, k.cod_dest AS COD_ITEM_DEST,
       korva.fmt_decimal(sum(k.qtd), 3, ',') AS QTD_ORI, korva.fmt_decimal(sum(k.qtd), 3, ',') AS QTD_DEST,
       k.mat_ori AS CODIGO_MATERIAL_ORI, k.mat_dest AS CODIGO_MATERIAL_DEST, k.tipo_ori AS TIPO_MATERIAL,
       k.origem AS ORIGEM_DADOS, k.tipo_ori AS TIPO_MATERIAL_ORI, k.tipo_dest AS TIPO_MATERIAL_DEST,
       k.data AS DATA_MOVIMENTO
  FROM (SELECT CASE WHEN CAST(:versao_leiaute AS integer) < 16 THEN ne.data_emissao ELSE ne.data_entrada END AS data,
               korva_fis.efd_k_cod_item(ie.codigo_material) AS cod_ori,
               korva_fis.efd_k_cod_item(c.codigo_material) AS cod_dest, ie.codigo_material AS mat_ori,
               c.codigo_material AS mat_dest,
               CASE WHEN korva_fis.efd_k_cod_item(ie.codigo_material) LIKE 'M%' THEN 'M' ELSE 'P' END AS tipo_ori,
               CASE WHEN korva_fis.efd_k_cod_item(c.codigo_material) LIKE 'M%' THEN 'M' ELSE 'P' END AS tipo_dest,
               c.quantidade AS qtd, 'NF' AS origem
          FROM korva_mat.item_entrada ie
          JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
          JOIN korva_mat.item_entrada_composicao c ON c.sequencial_item_entrada = ie.sequencial_item_entrada
         WHERE ne.data_entrada BETWEEN :data_inicial AND :data_final
           AND COALESCE(ne.situacao, 'A') <> 'C'
           AND ne.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT la.data_abate, 'M' || CAST(e.codigo_material_recebimento AS varchar), p.codigo_produto,
               e.codigo_material_recebimento, p.codigo_material, 'M', 'P',
               korva_fis.efd_k_quantidade(p.codigo_unidade_medida, COALESCE(cp.peso1, 0) + COALESCE(cp.peso2, 0), 1),
               'MP GADO'
          FROM korva_pec.lote_abate la
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
          JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
          JOIN korva_ven.produto p ON p.sequencial_produto = e.sequencial_produto
          JOIN korva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
         WHERE la.data_abate BETWEEN :data_inicial AND :data_final
           AND l.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT ns.data_emissao, p.codigo_produto, pe.codigo_produto, p.codigo_material, pe.codigo_material, 'P', 'P',
               isp.quantidade, 'Expedição'
          FROM korva_ven.item_saida_produto isp
          JOIN korva_mat.nota_saida ns ON ns.sequencial_nota_saida = isp.sequencial_nota_saida
          JOIN korva_ven.produto p ON p.sequencial_produto = isp.sequencial_produto
          JOIN korva_ven.produto pe ON pe.sequencial_produto = isp.sequencial_produto_expedido
         WHERE ns.data_emissao BETWEEN :data_inicial AND :data_final
           AND COALESCE(ns.situacao, 'A') <> 'C'
           AND ns.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT t.data_encerramento, po.codigo_produto, pd.codigo_produto, po.codigo_material, pd.codigo_material, 'P',
               'P', korva_fis.efd_k_quantidade(pd.codigo_unidade_medida, le.peso, le.quantidade), 'OP'
          FROM korva_pcp.tabela_pcp t
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          JOIN korva_ven.produto po ON po.sequencial_produto = t.sequencial_produto_origem
          JOIN korva_pcp.lote_entrada le ON le.id_tabela_pcp = t.id_tabela_pcp AND le.data_cancelamento IS NULL
          JOIN korva_ven.produto pd ON pd.sequencial_produto = le.sequencial_produto
         WHERE t.operacao = 'C'
           AND COALESCE(t.situacao, ' ') <> 'C'
           AND t.data_encerramento BETWEEN :data_inicial AND :data_final
           AND l.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT tp.data_fechamento, po.codigo_produto, pd.codigo_produto, po.codigo_material, pd.codigo_material, 'P',
               'P', korva_fis.efd_k_quantidade(pd.codigo_unidade_medida, ti.peso, ti.quantidade),
               'Transformação Produto'
          FROM korva_pcp.transformacao_produto tp
          JOIN korva_pcp.transformacao_produto_item ti ON ti.id_transformacao_produto = tp.id_transformacao_produto
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = tp.codigo_almoxarifado
          JOIN korva_ven.produto po ON po.sequencial_produto = tp.produto_origem
          JOIN korva_ven.produto pd ON pd.sequencial_produto = tp.produto_destino
         WHERE tp.data_fechamento BETWEEN :data_inicial AND :data_final
           AND CAST(:versao_leiaute AS integer) >= 13
           AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))) k
 WHERE k.cod_ori <> k.cod_dest
   AND korva_fis.efd_tipo_item(k.mat_ori) IN ('00', '01', '02', '03', '04', '05', '10')
   AND korva_fis.efd_tipo_item(k.mat_dest) IN ('00', '01', '02', '03', '04', '05', '10')
 GROUP BY k.data, k.cod_ori, k.cod_dest, k.mat_ori, k.mat_dest, k.tipo_ori, k.tipo_dest, k.origem
 ORDER BY k.data, k.cod_ori, k.cod_dest, k.origem
)SQL";

// The production rows of the period (korva_fis.efd_k_producao) of one kind: own production (not joint,
// 'PRD', 'P'), reprocessing (not joint, 'REP', 'R') or joint production (joint, 'PRD', 'P'), grouped as
// :TIPO_AGRUPAMENTO says.
QString producao(int conjunta, const char* especie, const char* operacao) {
    return QStringLiteral("korva_fis.efd_k_producao(:data_inicial, :data_final, :codigo_empresa, "
                          "CAST(:TIPO_AGRUPAMENTO AS integer), %1, '%2', '%3', :consolidar)")
        .arg(conjunta)
        .arg(QLatin1String(especie), QLatin1String(operacao));
}

const QString producaoPropria = producao(0, "PRD", "P");
const QString reprocessamento = producao(0, "REP", "R");
const QString producaoConjunta = producao(1, "PRD", "P");

// The rows of a production query numbered in the order it is written: the key (seq) by which its children
// find their parent in one query for the whole period.
QString numerada(const char* sql, const QString& fonte, const QString& ordem) {
    return QStringLiteral("SELECT o.*, CAST(row_number() OVER (ORDER BY %1) AS integer) AS seq FROM (%2) o")
        .arg(ordem, QString::fromUtf8(sql).arg(fonte));
}

// The own production of the period, one row per order (K230). The order code is the family's cost order and
// the grouping; the start is clamped into the period and an end before it becomes its first day. An order that
// ends after the period, or has not ended, is open: its DT_FIN_OP stays empty while its consumption window
// (DT_FINAL) ends on the period's last day. The quantity is the production less its leftovers.
// The criteria blocks choose between one line per order over the period (A, B, E, F) and one per order and
// pair of dates (C, D, G, H with I, J); the hooks switch them at every open.
// Layout 015 leaves the start and an end before the period as they are (so its consumption windows may begin
// before the period) and writes QTD_ENC as a plain number (block QTD-NUMERO on, QTD-FORMATADA off).
constexpr auto producaoK230 = R"SQL(
SELECT 'K230' AS REG,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') /*CRITERIO-C(F)*/ AS DT_INI_OP,
       /*CRITERIO-B(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN ' ' ELSE to_char(max(x.fim), 'DDMMYYYY') END /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ COALESCE(to_char(x.fim, 'DDMMYYYY'), ' ') /*CRITERIO-D(F)*/ AS DT_FIN_OP,
       concat(x.ordem_custo, '-', x.agrupamento) AS COD_DOC_OP,
       x.codigo_produto AS COD_ITEM,
       /*QTD-FORMATADA(I)*/ korva.fmt_decimal(sum(x.quantidade) - sum(x.sobra), 3, ',') /*QTD-FORMATADA(F)*/
       /*QTD-NUMERO(R) sum(x.quantidade) - sum(x.sobra) QTD-NUMERO(R)*/ AS QTD_ENC,
       x.tipo_processo AS TIPO_PROCESSO, sum(x.quantidade) AS QTDE, sum(x.sobra) AS QTDE_SOBRA, x.agrupamento AS AGRUPAMENTO,
       /*CRITERIO-E(I)*/ min(x.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(I)*/ x.inicio /*CRITERIO-G(F)*/ AS DT_INICIO,
       /*CRITERIO-F(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN CAST(:data_final AS date) ELSE max(x.fim) END /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ COALESCE(x.fim, CAST(:data_final AS date)) /*CRITERIO-H(F)*/ AS DT_FINAL,
       sum(x.quantidade) - sum(x.sobra) AS QTDE_ENC, x.sequencial_produto AS SEQUENCIAL_PRODUTO
  FROM (SELECT p.sequencial_produto, p.codigo_produto, p.tipo_processo, p.ordem_custo, p.agrupamento, p.quantidade,
               p.sobra,
               CASE WHEN CAST(:versao_leiaute AS integer) < 16 THEN p.inicio
                    ELSE GREATEST(LEAST(p.inicio, CAST(:data_final AS date)), CAST(:data_inicial AS date)) END AS inicio,
               CASE WHEN p.fim < :data_inicial AND CAST(:versao_leiaute AS integer) >= 16 THEN CAST(:data_inicial AS date)
                    ELSE p.fim END AS fim
          FROM %1 p) x
 GROUP BY x.sequencial_produto, x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento
          /*CRITERIO-I(I)*/ , x.inicio /*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/ , x.fim /*CRITERIO-J(F)*/
)SQL";

const QString ordemK230 = QStringLiteral("o.COD_DOC_OP, o.DT_INICIO, o.COD_ITEM, o.DT_FINAL, o.TIPO_PROCESSO");

QString sqlK230Numerada() {
    return numerada(producaoK230, producaoPropria, ordemK230) + QStringLiteral(" ORDER BY seq\n");
}

// Reprocessing of the period (K260), one row per production table and product: the start as it is, the
// return (end) empty while the table is open, and what went out for reprocessing: the summed weight of the
// batches of the product weighed into the table's deboning, else the quantity returned (produced less
// leftovers).
constexpr auto producaoK260 = R"SQL(
SELECT 'K260' AS REG, CAST(g.id_tabela_pcp AS varchar) AS COD_OP_OS, g.codigo_produto AS COD_ITEM,
       to_char(g.DT_INICIO, 'DDMMYYYY') AS DT_SAIDA,
       korva.fmt_decimal(COALESCE((SELECT sum(le.peso)
                                     FROM korva_pec.pesagem_desossa pd
                                     JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
                                    WHERE pd.id_tabela_pcp = g.id_tabela_pcp
                                      AND le.sequencial_produto = g.sequencial_produto), g.qtde_enc), 3, ',') AS QTD_SAIDA,
       COALESCE(to_char(g.fim, 'DDMMYYYY'), ' ') AS DT_RET, korva.fmt_decimal(g.qtde_enc, 3, ',') AS QTD_RET,
       g.id_tabela_pcp AS ID_TABELA_PCP, g.DT_INICIO, g.DT_FINAL, g.qtde_enc AS QTDE_ENC,
       g.sequencial_produto AS SEQUENCIAL_PRODUTO
  FROM (SELECT x.id_tabela_pcp, x.sequencial_produto, x.codigo_produto,
               /*CRITERIO-A(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN NULL ELSE max(x.fim) END /*CRITERIO-A(F)*/
               /*CRITERIO-C(I)*/ x.fim /*CRITERIO-C(F)*/ AS fim,
               /*CRITERIO-E(I)*/ min(x.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(I)*/ x.inicio /*CRITERIO-G(F)*/ AS DT_INICIO,
               /*CRITERIO-F(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN CAST(:data_final AS date) ELSE max(x.fim) END /*CRITERIO-F(F)*/
               /*CRITERIO-H(I)*/ COALESCE(x.fim, CAST(:data_final AS date)) /*CRITERIO-H(F)*/ AS DT_FINAL,
               sum(x.quantidade) - sum(x.sobra) AS qtde_enc
          FROM %1 x
         GROUP BY x.id_tabela_pcp, x.sequencial_produto, x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento
                  /*CRITERIO-I(I)*/ , x.inicio /*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/ , x.fim /*CRITERIO-J(F)*/) g
)SQL";

const QString ordemK260 = QStringLiteral("o.ID_TABELA_PCP, o.COD_ITEM, o.DT_INICIO");

// Joint production of the period (K290), one row per order code (and pair of dates): the start as it is, the
// end empty while an order is open, its consumption window ending on the period's last day.
constexpr auto producaoK290 = R"SQL(
SELECT 'K290' AS REG,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') /*CRITERIO-C(F)*/ AS DT_INI_OP,
       /*CRITERIO-B(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN ' ' ELSE to_char(max(x.fim), 'DDMMYYYY') END /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ COALESCE(to_char(x.fim, 'DDMMYYYY'), ' ') /*CRITERIO-D(F)*/ AS DT_FIN_OP,
       concat(x.ordem_custo, '-', x.agrupamento) AS COD_DOC_OP, x.agrupamento AS AGRUPAMENTO,
       /*CRITERIO-E(I)*/ min(x.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(I)*/ x.inicio /*CRITERIO-G(F)*/ AS DT_INICIO,
       /*CRITERIO-F(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN CAST(:data_final AS date) ELSE max(x.fim) END /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ COALESCE(x.fim, CAST(:data_final AS date)) /*CRITERIO-H(F)*/ AS DT_FINAL
  FROM %1 x
 GROUP BY x.ordem_custo, x.agrupamento
          /*CRITERIO-I(I)*/ , x.inicio /*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/ , x.fim /*CRITERIO-J(F)*/
)SQL";

const QString ordemK290 = QStringLiteral("o.COD_DOC_OP, o.DT_INICIO, o.DT_FINAL");

// The production tables and rows of each K290 row: those of its order code (and, with the dates grouping, of
// its dates). `%1` is the numbered K290 query, `%2` the joint production rows.
constexpr auto tabelasK290 = R"SQL(
SELECT o.seq, o.COD_DOC_OP, o.DT_INICIO, o.DT_FINAL, x.id_tabela_pcp, x.sequencial_produto, x.codigo_produto, x.quantidade, x.sobra
  FROM (%1) o
  JOIN %2 x ON concat(x.ordem_custo, '-', x.agrupamento) = o.COD_DOC_OP
             /*CRITERIO-I(I)*/ AND x.inicio = o.DT_INICIO /*CRITERIO-I(F)*/
             /*CRITERIO-J(I)*/ AND COALESCE(x.fim, CAST(:data_final AS date)) = o.DT_FINAL /*CRITERIO-J(F)*/
)SQL";

QString sqlTabelasK290() {
    return QString::fromUtf8(tabelasK290).arg(numerada(producaoK290, producaoConjunta, ordemK290), producaoConjunta);
}

// The outputs of each joint production (K291): its products summed over the period; QTD as a number.
constexpr auto saidasK291 = R"SQL(
SELECT 'K291' AS REG, t.codigo_produto AS COD_ITEM, sum(t.quantidade) - sum(t.sobra) AS QTD,
       sum(t.quantidade) - sum(t.sobra) AS QTDE_ENC, t.seq, t.sequencial_produto AS SEQUENCIAL_PRODUTO,
       p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, t.COD_DOC_OP AS ORDEM
  FROM (%1) t
  JOIN korva_ven.produto p ON p.sequencial_produto = t.sequencial_produto
 WHERE 1 = 1 /*PAI(I)*/ AND t.seq = :seq /*PAI(F)*/
 GROUP BY t.seq, t.COD_DOC_OP, t.sequencial_produto, t.codigo_produto, p.codigo_unidade_medida
 ORDER BY t.seq, COD_ITEM
)SQL";

QString sqlK291() {
    return QString::fromUtf8(saidasK291).arg(sqlTabelasK290());
}

// The inputs of the parents (K235 of K230, K265 of K260), one query for every parent of the period, in the
// order each parent's lines are written: deboning, carcass rail, offal (K235 only), other inputs.
//   deboning: the weighings of the parent's window of products of the raw-material groups of the produced
//   item's group (K235 leaves the produced item out; K265 only the parent's table), each input the produced
//   quantity times its share of the weighed total, rounded to six decimals;
//   carcass rail: the carcasses quartered into batches of the produced item made in the window, as the
//   species' product, with the batches' summed weight;
//   offal: the heads slaughtered in the window per live-cattle product of the raw-material groups, times the
//   produced quantity over the group's whole production weight of the window;
//   other inputs: the materials requisitioned for the produced item from warehouses of the group and served in
//   the window (K265: for the parent's table), summed, above 0.
// Dates of consumption are the input's latest movement, not before the window's start (which layout 015 does
// not move into the period). `%1` is the numbered parent query, `%2` the parent's table restriction ("NULL" or
// o.ID_TABELA_PCP), `%3` the condition leaving the produced item out, `%4` the sources' own extra condition for
// other inputs, `%5` whether offal is read, `%6` the record's written columns, `%7` the condition on the
// produced item's technical sheet of the deboning, offal and other inputs. PRODUZIDO is the parent's item.
constexpr auto insumosProducao = R"SQL(
SELECT %6, x.seq, x.fonte, x.CODIGO_MATERIAL, x.CODIGO_UNIDADE_MEDIDA, x.TIPO_MATERIAL
  FROM (SELECT o.seq, o.COD_ITEM AS PRODUZIDO, 1 AS fonte, to_char(GREATEST(d.data, o.DT_INICIO), 'DDMMYYYY') AS DT_SAIDA,
               p.codigo_produto AS COD_ITEM,
               korva.fmt_decimal(round(o.QTDE_ENC * d.peso / NULLIF(sum(d.peso) OVER (PARTITION BY o.seq), 0), 6), 3, ',') AS QTD,
               p.codigo_material AS CODIGO_MATERIAL, p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, 'P' AS TIPO_MATERIAL
          FROM (%1) o
         CROSS JOIN LATERAL korva_fis.efd_k_desossa(o.DT_INICIO, o.DT_FINAL, :codigo_empresa,
                                                    ARRAY[o.SEQUENCIAL_PRODUTO], %2, :consolidar) d
          JOIN korva_ven.produto p ON p.sequencial_produto = d.sequencial_produto
         WHERE %3 AND %7
        UNION ALL
        SELECT o.seq, o.COD_ITEM, 2, to_char(GREATEST(t.data, o.DT_INICIO), 'DDMMYYYY'), p.codigo_produto,
               korva.fmt_decimal(t.peso, 3, ','), p.codigo_material, p.codigo_unidade_medida, 'P'
          FROM (%1) o
         CROSS JOIN LATERAL korva_fis.efd_k_tendal(o.DT_INICIO, o.DT_FINAL, :codigo_empresa,
                                                   ARRAY[o.SEQUENCIAL_PRODUTO], %2, :consolidar) t
          JOIN korva_ven.produto p ON p.sequencial_produto = t.sequencial_produto
        UNION ALL
        SELECT o.seq, o.COD_ITEM, 3, to_char(GREATEST(m.data, o.DT_INICIO), 'DDMMYYYY'), p.codigo_produto,
               korva.fmt_decimal(round(m.cabecas * o.QTDE_ENC / m.peso_grupo, 6), 3, ','), p.codigo_material,
               p.codigo_unidade_medida, 'P'
          FROM (%1) o
         CROSS JOIN LATERAL korva_fis.efd_k_miudos(o.DT_INICIO, o.DT_FINAL, :codigo_empresa, o.SEQUENCIAL_PRODUTO, :consolidar) m
          JOIN korva_ven.produto p ON p.sequencial_produto = m.sequencial_produto
         WHERE %5 AND %7
        UNION ALL
        SELECT o.seq, o.COD_ITEM, 4, to_char(GREATEST(max(ir.data_atendimento), o.DT_INICIO), 'DDMMYYYY'),
               'M' || CAST(ir.codigo_material AS varchar), korva.fmt_decimal(sum(ir.quantidade_retirada), 3, ','),
               ir.codigo_material, m.codigo_unidade_medida, 'M'
          FROM (%1) o
          JOIN korva_mat.requisicao r ON r.sequencial_produto = o.SEQUENCIAL_PRODUTO
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = r.codigo_almoxarifado
          JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = r.id_requisicao
          JOIN korva_mat.material m ON m.codigo_material = ir.codigo_material
         WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND ir.data_atendimento BETWEEN o.DT_INICIO AND o.DT_FINAL %4 AND %7
         GROUP BY o.seq, o.COD_ITEM, o.DT_INICIO, ir.codigo_material, m.codigo_unidade_medida
        HAVING sum(ir.quantidade_retirada) > 0) x
 WHERE 1 = 1 /*PAI(I)*/ AND x.seq = :seq /*PAI(F)*/
 ORDER BY x.seq, x.fonte, x.COD_ITEM
)SQL";

// K235 of layouts 015 and 016 names the sheet item the input replaced (COD_INS_SUBST, blank when it replaced
// none; always blank from 017 on). Layout 015 keeps the produced item among its deboning inputs and reads the
// deboning, offal and other inputs only for a produced item with a technical sheet.
QString sqlK235() {
    return QString::fromUtf8(insumosProducao)
        .arg(numerada(producaoK230, producaoPropria, ordemK230), QStringLiteral("NULL"),
             QStringLiteral("(d.sequencial_produto <> o.SEQUENCIAL_PRODUTO OR CAST(:versao_leiaute AS integer) < 16)"),
             QString(), QStringLiteral("true"),
             QStringLiteral("'K235' AS REG, x.DT_SAIDA, x.COD_ITEM, x.QTD, "
                            "CASE WHEN CAST(:versao_leiaute AS integer) < 17 "
                            "THEN COALESCE(korva_fis.efd_k_insumo_substituido(x.PRODUZIDO, x.CODIGO_MATERIAL), ' ') "
                            "ELSE ' ' END AS COD_INS_SUBST"),
             QStringLiteral("(CAST(:versao_leiaute AS integer) >= 16 OR korva_fis.efd_k_tem_ficha(o.SEQUENCIAL_PRODUTO))"));
}

QString sqlK265() {
    return QString::fromUtf8(insumosProducao)
        .arg(numerada(producaoK260, reprocessamento, ordemK260), QStringLiteral("o.ID_TABELA_PCP"),
             QStringLiteral("true"), QStringLiteral("AND r.id_tabela_pcp = o.ID_TABELA_PCP"), QStringLiteral("false"),
             QStringLiteral("'K265' AS REG, x.COD_ITEM, x.QTD AS QTD_CONS, '0' AS QTD_RET"), QStringLiteral("true"));
}

// The inputs of each joint production (K292), one query for the period, in the order they are written:
// deboning and carcass rail of the K291 items of that joint production alone (plain summed weights), the
// materials requisitioned for its tables closed in its window, and the offal of each of its K291 items
// apportioned by that item's quantity.
constexpr auto insumosK292 = R"SQL(
WITH t AS (%1),
     s AS (SELECT t.seq, t.DT_INICIO, t.DT_FINAL, t.sequencial_produto, t.codigo_produto,
                  sum(t.quantidade) - sum(t.sobra) AS qtde_enc
             FROM t
            GROUP BY t.seq, t.DT_INICIO, t.DT_FINAL, t.sequencial_produto, t.codigo_produto),
     o AS (SELECT s.seq, s.DT_INICIO, s.DT_FINAL, array_agg(s.sequencial_produto) AS produtos
             FROM s
            GROUP BY s.seq, s.DT_INICIO, s.DT_FINAL)
SELECT 'K292' AS REG, x.COD_ITEM, x.QTD, x.seq, x.fonte, x.item, x.CODIGO_MATERIAL, x.CODIGO_UNIDADE_MEDIDA,
       x.TIPO_MATERIAL
  FROM (SELECT o.seq, 1 AS fonte, '' AS item, p.codigo_produto AS COD_ITEM, korva.fmt_decimal(d.peso, 3, ',') AS QTD,
               p.codigo_material AS CODIGO_MATERIAL, p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA,
               'P' AS TIPO_MATERIAL
          FROM o
         CROSS JOIN LATERAL korva_fis.efd_k_desossa(o.DT_INICIO, o.DT_FINAL, :codigo_empresa, o.produtos, NULL, :consolidar) d
          JOIN korva_ven.produto p ON p.sequencial_produto = d.sequencial_produto
        UNION ALL
        SELECT o.seq, 2, '', p.codigo_produto, korva.fmt_decimal(tn.peso, 3, ','), p.codigo_material,
               p.codigo_unidade_medida, 'P'
          FROM o
         CROSS JOIN LATERAL korva_fis.efd_k_tendal(o.DT_INICIO, o.DT_FINAL, :codigo_empresa, o.produtos, NULL, :consolidar) tn
          JOIN korva_ven.produto p ON p.sequencial_produto = tn.sequencial_produto
        UNION ALL
        SELECT r.seq, 3, '', 'M' || CAST(ir.codigo_material AS varchar),
               korva.fmt_decimal(sum(ir.quantidade_retirada), 3, ','), ir.codigo_material, m.codigo_unidade_medida, 'M'
          FROM (SELECT DISTINCT t.seq, t.DT_INICIO, t.DT_FINAL, t.id_tabela_pcp FROM t) r
          JOIN korva_pcp.tabela_pcp tp ON tp.id_tabela_pcp = r.id_tabela_pcp
          JOIN korva_mat.requisicao rq ON rq.id_tabela_pcp = r.id_tabela_pcp
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = rq.codigo_almoxarifado
          JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
          JOIN korva_mat.material m ON m.codigo_material = ir.codigo_material
         WHERE tp.data_encerramento BETWEEN r.DT_INICIO AND r.DT_FINAL
           AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
         GROUP BY r.seq, ir.codigo_material, m.codigo_unidade_medida
        HAVING sum(ir.quantidade_retirada) > 0
        UNION ALL
        SELECT s.seq, 4, s.codigo_produto, p.codigo_produto,
               korva.fmt_decimal(round(mi.cabecas * s.qtde_enc / mi.peso_grupo, 6), 3, ','), p.codigo_material,
               p.codigo_unidade_medida, 'P'
          FROM s
         CROSS JOIN LATERAL korva_fis.efd_k_miudos(s.DT_INICIO, s.DT_FINAL, :codigo_empresa, s.sequencial_produto, :consolidar) mi
          JOIN korva_ven.produto p ON p.sequencial_produto = mi.sequencial_produto) x
 WHERE 1 = 1 /*PAI(I)*/ AND x.seq = :seq /*PAI(F)*/
 ORDER BY x.seq, x.fonte, x.item, x.COD_ITEM
)SQL";

QString sqlK292() {
    return QString::fromUtf8(insumosK292).arg(sqlTabelasK290());
}

// Processing by third parties (K250): per end date and product, the quantity the tables of lines 'B' of the
// group ended in the period produced; K255 the entry-note items that came back for the tables of that date
// that made the product, with the product code of the technical-sheet item the material substitutes.
constexpr auto Q_RegistroK250 = R"SQL(
SELECT 'K250' AS REG, to_char(k.data_encerramento, 'DDMMYYYY') AS DT_PROD, k.codigo_produto AS COD_ITEM,
       korva.fmt_decimal(sum(k.quantidade), 3, ',') AS QTD, k.data_encerramento AS DATA_ENCERRAMENTO,
       k.codigo_produto AS CODIGO_PRODUTO
  FROM korva_fis.efd_k_terceiros(:data_inicial, :data_final, :codigo_empresa, 0, :consolidar) k
 GROUP BY k.data_encerramento, k.codigo_produto
 ORDER BY k.data_encerramento, k.codigo_produto
)SQL";

constexpr auto Q_RegistroK255 = R"SQL(
SELECT 'K255' AS REG, to_char(k.data_encerramento, 'DDMMYYYY') AS DT_CONS,
       korva_fis.efd_k_cod_item(k.codigo_material) AS COD_ITEM, korva.fmt_decimal(sum(k.quantidade), 3, ',') AS QTD,
       COALESCE(korva_fis.efd_k_insumo_substituido(k.codigo_produto, k.codigo_material), ' ') AS COD_INS_SUBST,
       CASE WHEN korva_fis.efd_k_cod_item(k.codigo_material) LIKE 'M%' THEN 'M' ELSE 'P' END AS TIPO_MATERIAL,
       k.codigo_material AS CODIGO_MATERIAL, m.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA,
       k.data_encerramento AS DATA_CONSUMO, k.codigo_produto AS CODIGO_PRODUTO
  FROM (SELECT DISTINCT r.*, x.codigo_produto
          FROM korva_fis.efd_k_retornos(:data_inicial, :data_final, :codigo_empresa, 0, :consolidar) r
          JOIN korva_fis.efd_k_terceiros(:data_inicial, :data_final, :codigo_empresa, 0, :consolidar) x
            ON x.id_tabela_pcp = r.id_tabela_pcp) k
  JOIN korva_mat.material m ON m.codigo_material = k.codigo_material
 WHERE 1 = 1 /*PAI(I)*/ AND k.data_encerramento = :DATA_CONSUMO AND k.codigo_produto = :CODIGO_PRODUTO /*PAI(F)*/
 GROUP BY k.data_encerramento, k.codigo_produto, k.codigo_material, m.codigo_unidade_medida
 ORDER BY DATA_CONSUMO, CODIGO_PRODUTO, COD_ITEM
)SQL";

// Joint production by third parties: K300 per end date of the joint tables of lines 'B' of the group ended in
// the period; K301 their products and K302 what came back for them on that date.
constexpr auto Q_RegistroK300 = R"SQL(
SELECT 'K300' AS REG, to_char(k.data_encerramento, 'DDMMYYYY') AS DT_PROD, k.data_encerramento AS DATA_ENCERRAMENTO
  FROM korva_fis.efd_k_terceiros(:data_inicial, :data_final, :codigo_empresa, 1, :consolidar) k
 GROUP BY k.data_encerramento
 ORDER BY k.data_encerramento
)SQL";

constexpr auto Q_RegistroK301 = R"SQL(
SELECT 'K301' AS REG, k.codigo_produto AS COD_ITEM, korva.fmt_decimal(sum(k.quantidade), 3, ',') AS QTD,
       k.data_encerramento AS DATA_PRODUCAO
  FROM korva_fis.efd_k_terceiros(:data_inicial, :data_final, :codigo_empresa, 1, :consolidar) k
 WHERE 1 = 1 /*PAI(I)*/ AND k.data_encerramento = :DATA_PRODUCAO /*PAI(F)*/
 GROUP BY k.data_encerramento, k.codigo_produto
 ORDER BY DATA_PRODUCAO, COD_ITEM
)SQL";

constexpr auto Q_RegistroK302 = R"SQL(
SELECT 'K302' AS REG, korva_fis.efd_k_cod_item(k.codigo_material) AS COD_ITEM,
       korva.fmt_decimal(sum(k.quantidade), 3, ',') AS QTD, k.codigo_material AS CODIGO_MATERIAL,
       korva_fis.efd_k_cod_item(k.codigo_material) AS CODIGO_PRODUTO,
       CASE WHEN korva_fis.efd_k_cod_item(k.codigo_material) LIKE 'M%' THEN 'M' ELSE 'P' END AS TIPO_MATERIAL,
       m.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, k.data_encerramento AS DATA_CONSUMO
  FROM korva_fis.efd_k_retornos(:data_inicial, :data_final, :codigo_empresa, 1, :consolidar) k
  JOIN korva_mat.material m ON m.codigo_material = k.codigo_material
 WHERE 1 = 1 /*PAI(I)*/ AND k.data_encerramento = :DATA_CONSUMO /*PAI(F)*/
 GROUP BY k.data_encerramento, k.codigo_material, m.codigo_unidade_medida
 ORDER BY DATA_CONSUMO, COD_ITEM
)SQL";

// Pre-scan statements: each puts into the key lists what one record family names, from the record's own query
// over the whole period (the condition on one parent switched off).
QString insereChaves(const QString& fonte, const char* valores) {
    return QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) SELECT c.chave, c.numero, "
                          "c.caracter FROM (%1) k CROSS JOIN LATERAL (VALUES %2) AS c (chave, numero, caracter) "
                          "WHERE c.numero IS NOT NULL OR c.caracter IS NOT NULL")
        .arg(fonte, QLatin1String(valores));
}

// K200's participants (13), items (10, or 6 for materials) and units (11).
constexpr auto chavesK200 =
    "(13, CASE WHEN k.ID_ENTIDADE > 0 THEN k.ID_ENTIDADE END, CAST(NULL AS varchar)), "
    "(CASE WHEN k.TIPO_MATERIAL = 'M' THEN 6 ELSE 10 END, CASE WHEN k.TIPO_MATERIAL = 'M' THEN k.CODIGO_MATERIAL END, "
    "k.COD_ITEM), (11, CAST(NULL AS numeric), k.CODIGO_UNIDADE_MEDIDA)";
// A produced item: the order code (14) and the item (10 and 15).
constexpr auto chavesProduzido = "(14, CAST(NULL AS numeric), k.ORDEM), (10, CAST(NULL AS numeric), k.COD_ITEM), "
                                 "(15, CAST(NULL AS numeric), k.COD_ITEM)";
// An input or returned item: 6 for a material or 10 for a product, its unit (11) and the item (15).
constexpr auto chavesInsumo =
    "(CASE WHEN k.TIPO_MATERIAL = 'M' THEN 6 ELSE 10 END, CASE WHEN k.TIPO_MATERIAL = 'M' THEN k.CODIGO_MATERIAL END, "
    "k.COD_ITEM), (11, CAST(NULL AS numeric), k.CODIGO_UNIDADE_MEDIDA), (15, CAST(NULL AS numeric), k.COD_ITEM)";
// K220's origin and destination (6 or 10 each).
constexpr auto chavesK220 =
    "(CASE WHEN k.TIPO_MATERIAL_ORI = 'M' THEN 6 ELSE 10 END, "
    "CASE WHEN k.TIPO_MATERIAL_ORI = 'M' THEN k.CODIGO_MATERIAL_ORI END, k.COD_ITEM_ORI), "
    "(CASE WHEN k.TIPO_MATERIAL_DEST = 'M' THEN 6 ELSE 10 END, "
    "CASE WHEN k.TIPO_MATERIAL_DEST = 'M' THEN k.CODIGO_MATERIAL_DEST END, k.COD_ITEM_DEST)";
// An item written as a product (10): K250 and K301 outputs, and the substitutes of K235 and K255.
constexpr auto chavesProduto = "(10, CAST(NULL AS numeric), NULLIF(trim(k.COD_ITEM), ''))";

const QStringList todosCriterios = {
    QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"), QStringLiteral("CRITERIO-D"),
    QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-F"), QStringLiteral("CRITERIO-G"), QStringLiteral("CRITERIO-H"),
    QStringLiteral("CRITERIO-I"), QStringLiteral("CRITERIO-J"),
};

int tipoDocBlocoK(ExecucaoEFD& e) {
    return e.valor(QStringLiteral("tipo_doc_bloco_k")).toInt();
}

bool geraBlocoK(ExecucaoEFD& e) {
    return e.valor(QStringLiteral("gera_bloco_k")).toInt() == 1;
}

// The block has data: block K generated and a stock balance at the period's end.
bool temDadosK(ExecucaoEFD& e) {
    return geraBlocoK(e) && e.valor(QStringLiteral("tem_registro_k200")).toBool();
}

bool completo(ExecucaoEFD& e) {
    return temDadosK(e) && e.valor(QStringLiteral("bloco_k_completo")).toInt() == 0;
}

// The date handling of the production queries, switched at every open from the period being exported: all
// ten criteria blocks off, then A, B, E, F (tipo_doc_bloco_k 0: one line per order over the period) or C, D,
// G, H, I, J (one line per order and pair of dates). The parameters' values are kept; TIPO_AGRUPAMENTO is the
// same switch.
void CriteriosBlocoK(ExecucaoEFD& e, db::Query& q) {
    HabilitaBlocosSQL(q, todosCriterios, false);
    if (tipoDocBlocoK(e) == 0)
        HabilitaBlocosSQL(q,
                          {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-E"),
                           QStringLiteral("CRITERIO-F")},
                          true);
    else
        HabilitaBlocosSQL(q,
                          {QStringLiteral("CRITERIO-C"), QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-G"),
                           QStringLiteral("CRITERIO-H"), QStringLiteral("CRITERIO-I"), QStringLiteral("CRITERIO-J")},
                          true);
    e.ligaValores(q);
    q.paramByName(QStringLiteral("TIPO_AGRUPAMENTO")).setAsInteger(tipoDocBlocoK(e));
}

// Runs a pre-scan statement over the whole period: the condition on one parent off, the criteria switched.
void preScan(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    db::Query& q = e.auxiliar(nome, sql);
    HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
    if (q.sql().text().contains(QLatin1String("CRITERIO-A")))
        CriteriosBlocoK(e, q);
    else
        e.ligaValores(q);
    q.execSql();
}

void preK(ExecucaoEFD& e) {
    if (!geraBlocoK(e))
        return;
    e.executaSql(QStringLiteral("Q_PreK200"), insereChaves(QString::fromUtf8(Q_RegistroK200), chavesK200));
    db::Query& k200 = e.query(QStringLiteral("K200"));
    k200.close();
    e.ligaValores(k200);
    k200.open();
    e.defineValor(QStringLiteral("tem_registro_k200"), !k200.isEmpty());
    k200.close();
    if (e.valor(QStringLiteral("bloco_k_completo")).toInt() != 0)
        return;
    // What each record of the layout names (a derived layout may lack some of them): the record's query, or
    // the columns `selecao` of it, read into the keys `chaves`.
    struct PreScan {
        const char* registro;
        const char* selecao;
        const char* chaves;
    };
    const PreScan passos[] = {
        {"K220", nullptr, chavesK220},
        {"K230", "COD_DOC_OP AS ORDEM, COD_ITEM", chavesProduzido},
        {"K235", nullptr, chavesInsumo},
        {"K235", "COD_INS_SUBST AS COD_ITEM", chavesProduto},
        {"K250", nullptr, chavesProduto},
        {"K255", nullptr, chavesInsumo},
        {"K255", "COD_INS_SUBST AS COD_ITEM", chavesProduto},
        {"K260", "COD_OP_OS AS ORDEM, COD_ITEM", chavesProduzido},
        {"K265", nullptr, chavesInsumo},
        {"K291", nullptr, chavesProduzido},
        {"K292", nullptr, chavesInsumo},
        {"K301", nullptr, chavesProduto},
        {"K302", nullptr, chavesInsumo},
    };
    int n = 0;
    for (const PreScan& p : passos) {
        ++n;
        const Registro* r = e.leiaute().registro(QLatin1String(p.registro));
        if (!r)
            continue;
        const QString fonte =
            p.selecao ? QStringLiteral("SELECT %1 FROM (%2) z").arg(QLatin1String(p.selecao), r->sql) : r->sql;
        preScan(e, QStringLiteral("Q_PreK%1_%2").arg(QLatin1String(p.registro)).arg(n), insereChaves(fonte, p.chaves));
    }
}

// A record under K100 written for the complete set.
Registro doConjuntoCompleto(const char* codigo, int campos, const QString& sql) {
    return Registro{.codigo = QLatin1String(codigo),
                    .campos = campos,
                    .pai = QStringLiteral("K100"),
                    .sql = sql,
                    .condicao = completo};
}

// A production record written for the complete set, its criteria switched at every open.
Registro producaoCompleta(const char* codigo, int campos, const QString& sql) {
    Registro r = doConjuntoCompleto(codigo, campos, sql);
    r.parametros = CriteriosBlocoK;
    return r;
}

// A child read with its siblings of the whole period in one query, walked with its parents.
Registro filhoMesclado(const char* codigo, int campos, const char* pai, const QString& sql, QList<Vinculo> vinculo,
                       bool criterios) {
    Registro r{.codigo = QLatin1String(codigo),
               .campos = campos,
               .pai = QLatin1String(pai),
               .sql = sql,
               .busca = Busca::Mesclada,
               .vinculo = std::move(vinculo)};
    if (criterios)
        r.parametros = CriteriosBlocoK;
    return r;
}

const QList<Vinculo> porSeq = {{QStringLiteral("seq"), QStringLiteral("seq")}};

} // namespace

void adicionaBlocoK(Leiaute& l) {
    l.acao(QStringLiteral("PRE_K")) = preK;
    Bloco& b = l.novoBloco(QStringLiteral("K"), sqlAberturaComMovimento(QStringLiteral("K")));
    b.temMovimento = [](ExecucaoEFD& e) { return temDadosK(e) ? 1 : 0; };
    l.registroMutavel(QStringLiteral("K990")).sql =
        QStringLiteral("SELECT 'K990' AS REG, CAST(:QTD_LIN_K AS integer) AS QTD_LIN_K");
    l.adiciona(Registro{.codigo = QStringLiteral("K010"),
                        .campos = 2,
                        .sql = QString::fromUtf8(Q_RegistroK010),
                        .busca = Busca::Unica,
                        .condicao = temDadosK});
    l.adiciona(Registro{.codigo = QStringLiteral("K100"),
                        .campos = 3,
                        .sql = QString::fromUtf8(Q_RegistroK100),
                        .busca = Busca::Unica,
                        .condicao = temDadosK});
    l.adiciona(Registro{.codigo = QStringLiteral("K200"),
                        .campos = 6,
                        .pai = QStringLiteral("K100"),
                        .sql = QString::fromUtf8(Q_RegistroK200)});
    l.adiciona(doConjuntoCompleto("K220", 6, QString::fromUtf8(Q_RegistroK220)));
    l.adiciona(producaoCompleta("K230", 6, sqlK230Numerada()));
    l.adiciona(filhoMesclado("K235", 5, "K230", sqlK235(), porSeq, true));
    l.adiciona(doConjuntoCompleto("K250", 4, QString::fromUtf8(Q_RegistroK250)));
    l.adiciona(filhoMesclado("K255", 5, "K250", QString::fromUtf8(Q_RegistroK255),
                             {{QStringLiteral("DATA_ENCERRAMENTO"), QStringLiteral("DATA_CONSUMO")},
                              {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("CODIGO_PRODUTO")}},
                             false));
    l.adiciona(producaoCompleta("K260", 7,
                                numerada(producaoK260, reprocessamento, ordemK260) + QStringLiteral(" ORDER BY seq\n")));
    l.adiciona(filhoMesclado("K265", 4, "K260", sqlK265(), porSeq, true));
    l.adiciona(producaoCompleta("K290", 4,
                                numerada(producaoK290, producaoConjunta, ordemK290) + QStringLiteral(" ORDER BY seq\n")));
    l.adiciona(filhoMesclado("K291", 3, "K290", sqlK291(), porSeq, true));
    l.adiciona(filhoMesclado("K292", 3, "K290", sqlK292(), porSeq, true));
    l.adiciona(doConjuntoCompleto("K300", 2, QString::fromUtf8(Q_RegistroK300)));
    l.adiciona(filhoMesclado("K301", 3, "K300", QString::fromUtf8(Q_RegistroK301),
                             {{QStringLiteral("DATA_ENCERRAMENTO"), QStringLiteral("DATA_PRODUCAO")}}, false));
    l.adiciona(filhoMesclado("K302", 3, "K300", QString::fromUtf8(Q_RegistroK302),
                             {{QStringLiteral("DATA_ENCERRAMENTO"), QStringLiteral("DATA_CONSUMO")}}, false));
    b.insere(registro(QStringLiteral("K010")));
    b.insere(registro(QStringLiteral("K100")));
}

} // namespace efd
