// Block K and record 0210 of layout "009", on the period's request (gera_bloco_k 1). The production orders
// come from the database's functions: the slaughter by-product ("miúdos") orders, then the others, each pass
// in order number and item. Their consumption comes from four sources, all selected through the production
// tables KORVA_FIS.BLOCO_K230 lists for the order and its product, over the period's dates (not the order's):
//   by-products (miúdos pass): the live-cattle products that are raw materials of the produced item's group,
//   with the group's production weight of each day (batches and hand-moved entries of the order's tables,
//   product weighings and the carcasses of the company's slaughters);
//   deboning (regular pass): the weighings into the order's tables of raw materials of the produced item's
//   group, less the produced item's own leftover batches weighed back;
//   carcass rail (regular pass): the carcasses quartered into the order's batches of the produced item;
//   inputs (both passes): the materials requisitioned for the order's tables, per requisition date.
// Both passes are one ordered query (PASSO 1, then 2), so that each K235 set is read for the whole period and
// merged with its K230 line. The block's pre-scan fills BLOCO_K230 before any consumption query runs and
// files every order, item, unit and substitute the block names, those of every by-product order included.
#include "efd/BlocoK009.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

#include <QDate>

namespace efd {

namespace {

// The orders of both passes, one row per pass, order number, item and product.
constexpr auto producaoK230 = R"SQL(
SELECT 'K230' AS REG, to_char(min(k.data_inicio), 'DDMMYYYY') AS DT_INI_OP,
       COALESCE(to_char(max(k.data_fim), 'DDMMYYYY'), ' ') AS DT_FIN_OP, k.nro_op AS COD_DOC_OP,
       k.cod_item AS COD_ITEM, korva.fmt_decimal(sum(k.quantidade), 3, ',') AS QTD_ENC,
       k.codigo_produto AS CODIGO_PRODUTO, sum(k.quantidade) AS QTDE, k.passo AS PASSO
  FROM (SELECT 1 AS passo, m.reg, substr(m.nro_op, 1, 30) AS nro_op, m.cod_item, m.codigo_produto, m.data_inicio,
               m.data_fim, m.quantidade
          FROM pkg_bloco_k.ppl_k230_miudos(:data_inicial, :data_final, :codigo_empresa) m
        UNION ALL
        SELECT 2, r.reg, substr(r.nro_op, 1, 30), r.cod_item, r.codigo_produto, r.data_inicio, r.data_fim, r.quantidade
          FROM pkg_bloco_k.ppl_k230(:data_inicial, :data_final, :codigo_empresa) r) k
 GROUP BY k.passo, k.reg, k.nro_op, k.cod_item, k.codigo_produto
)SQL";

QString producaoNumerada() {
    return QStringLiteral("SELECT o.*, CAST(row_number() OVER (ORDER BY o.PASSO, o.COD_DOC_OP, o.COD_ITEM, "
                          "o.CODIGO_PRODUTO) AS integer) AS seq FROM (%1) o")
        .arg(QString::fromUtf8(producaoK230));
}

// The consumption of every order of the period, in the order of its lines: `%1` is the numbered order query.
// A line whose net quantity is not above zero (a leftover weighed back without any input left) is no
// consumption and is not written.
constexpr auto consumoK235 = R"SQL(
WITH o AS (%1),
produzido AS (
    SELECT o.seq, o.PASSO, o.CODIGO_PRODUTO, p.sequencial_produto, p.id_grupo,
           korva_fis.efd_k_tem_ficha(p.sequencial_produto) AS tem_ficha
      FROM o
      JOIN korva_ven.produto p ON p.codigo_produto = o.CODIGO_PRODUTO),
tabelas AS (
    SELECT o.seq, b.id_tabela_pcp
      FROM o
      JOIN korva_fis.bloco_k230 b ON b.numero_op = o.COD_DOC_OP AND b.codigo_produto = o.CODIGO_PRODUTO
     WHERE b.codigo_empresa = :codigo_empresa AND b.id_apuracao_icms = :id_apuracao_icms),
materias AS (
    SELECT pr.seq, gm.id_grupo_materia_prima
      FROM produzido pr
      JOIN korva_pcp.grupo_materia_prima gm ON gm.id_grupo = pr.id_grupo),
animais AS (
    SELECT DISTINCT pv.sequencial_produto, pv.id_grupo
      FROM korva_pec.lote_abate la
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
      JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
      JOIN korva_ven.produto pv ON pv.codigo_material = e.codigo_material_recebimento
     WHERE la.data_abate BETWEEN :data_inicial AND :data_final
       AND l.codigo_empresa = :codigo_empresa),
producao_grupo AS (
    SELECT pr.seq, x.dia, x.codigo_produto, x.codigo_material, x.peso
      FROM produzido pr
     CROSS JOIN LATERAL (
            SELECT le.data_producao AS dia, p.codigo_produto, p.codigo_material, le.peso
              FROM korva_pcp.lote_entrada le
              JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
              JOIN korva_pcp.grupo g ON g.id_grupo = p.id_grupo
              JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
             WHERE p.id_grupo = pr.id_grupo AND g.apuracao_rendimento = 'P'
               AND pl.origem = 'M' AND pl.rendimento = 1
               AND le.data_producao BETWEEN :data_inicial AND :data_final
               AND (le.data_cancelamento IS NULL OR le.data_cancelamento >= le.data_producao)
               AND le.id_tabela_pcp IN (SELECT t.id_tabela_pcp FROM tabelas t WHERE t.seq = pr.seq)
            UNION ALL
            SELECT pp.data_pesagem, p.codigo_produto, p.codigo_material, pp.peso
              FROM korva_pcp.pesagem_produto pp
              JOIN korva_ven.produto p ON p.sequencial_produto = pp.sequencial_produto
              JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote
             WHERE p.id_grupo = pr.id_grupo AND pp.codigo_empresa = :codigo_empresa
               AND pl.origem = 'M' AND pl.rendimento = 1
               AND pp.data_pesagem BETWEEN :data_inicial AND :data_final
            UNION ALL
            SELECT c.data_movimento, p.codigo_produto, p.codigo_material, c.quantidade
              FROM korva_ven.conta_corrente_produto c
              JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
              JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = c.id_tabela_pcp
              JOIN korva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
              JOIN korva_pcp.grupo g ON g.id_grupo = p.id_grupo
             WHERE p.id_grupo = pr.id_grupo AND g.apuracao_rendimento = 'M'
               AND c.operacao = 'E' AND t.origem = 'M'
               AND c.data_movimento BETWEEN :data_inicial AND :data_final
               AND a.codigo_empresa = :codigo_empresa
               AND c.id_tabela_pcp IN (SELECT tb.id_tabela_pcp FROM tabelas tb WHERE tb.seq = pr.seq)
            UNION ALL
            SELECT la.data_abate, p.codigo_produto, p.codigo_material, COALESCE(cp.peso1, 0) + COALESCE(cp.peso2, 0)
              FROM korva_pec.lote_abate la
              JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
              JOIN korva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
              JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
              JOIN korva_ven.produto p ON p.sequencial_produto = e.sequencial_produto
             WHERE p.id_grupo = pr.id_grupo
               AND la.data_abate BETWEEN :data_inicial AND :data_final
               AND l.codigo_empresa = :codigo_empresa) x
     WHERE pr.PASSO = 1),
consumo AS (
    SELECT pg.seq, 1 AS fonte, an.sequencial_produto, CAST(NULL AS numeric) AS codigo_material, pg.dia, pg.peso,
           korva_fis.efd_k_insumo_substituido(pg.codigo_produto, pg.codigo_material) AS subst
      FROM producao_grupo pg
      JOIN materias mp ON mp.seq = pg.seq
      JOIN animais an ON an.id_grupo = mp.id_grupo_materia_prima
    UNION ALL
    SELECT pr.seq, 2, pd.sequencial_produto, NULL, pd.data_pesagem, pd.peso,
           korva_fis.efd_k_insumo_substituido(pr.CODIGO_PRODUTO, pe.codigo_material)
      FROM produzido pr
      JOIN tabelas tb ON tb.seq = pr.seq
      JOIN korva_pec.pesagem_desossa pd ON pd.id_tabela_pcp = tb.id_tabela_pcp
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = pd.id_tabela_pcp
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
      JOIN korva_ven.produto pe ON pe.sequencial_produto = pd.sequencial_produto
      LEFT JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
      LEFT JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     WHERE pr.PASSO = 2 AND pr.tem_ficha
       AND pd.data_pesagem BETWEEN :data_inicial AND :data_final
       AND l.codigo_empresa = :codigo_empresa AND COALESCE(l.tipo_processo, ' ') <> 'M'
       AND pe.id_grupo IN (SELECT mp.id_grupo_materia_prima FROM materias mp WHERE mp.seq = pr.seq)
       AND NOT (COALESCE(pl.origem, ' ') = 'P' AND COALESCE(pl.rendimento, 0) = 1
                AND COALESCE(pl.sobra_producao, 0) = 1)
    UNION ALL
    SELECT pr.seq, 2, pd.sequencial_produto, NULL, pd.data_pesagem, -pd.peso, NULL
      FROM produzido pr
      JOIN korva_ven.produto p ON p.sequencial_produto = pr.sequencial_produto
      LEFT JOIN korva_pcp.grupo g ON g.id_grupo = p.id_grupo
      JOIN korva_pec.pesagem_desossa pd
        ON pd.id_tabela_pcp IN (SELECT b.id_tabela_pcp FROM korva_fis.bloco_k230 b
                                 WHERE b.codigo_produto = pr.CODIGO_PRODUTO AND b.codigo_empresa = :codigo_empresa
                                   AND b.id_apuracao_icms = :id_apuracao_icms)
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = pd.id_tabela_pcp
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
      JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
                                    AND le.sequencial_produto = pr.sequencial_produto
      JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     WHERE pr.PASSO = 2 AND pr.tem_ficha
       AND pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1
       AND COALESCE(g.apuracao_rendimento, 'P') = 'P'
       AND pd.data_pesagem BETWEEN :data_inicial AND :data_final
       AND l.codigo_empresa = :codigo_empresa AND COALESCE(l.tipo_processo, ' ') <> 'M'
    UNION ALL
    SELECT b.seq, 3, b.especie, NULL, b.data_producao, b.peso,
           korva_fis.efd_k_insumo_substituido(b.CODIGO_PRODUTO, pe.codigo_material)
      FROM (SELECT DISTINCT pr.seq, pr.CODIGO_PRODUTO, le.id_lote_entrada, le.peso, le.data_producao,
                   e.sequencial_produto AS especie
              FROM produzido pr
              JOIN tabelas tb ON tb.seq = pr.seq
              JOIN korva_pcp.lote_entrada le ON le.id_tabela_pcp = tb.id_tabela_pcp
                                            AND le.sequencial_produto = pr.sequencial_produto
              JOIN korva_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
              JOIN korva_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = q.id_carcaca_pesagem
              JOIN korva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
              JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
             WHERE pr.PASSO = 2 AND pr.tem_ficha
               AND le.data_producao BETWEEN :data_inicial AND :data_final) b
      JOIN korva_ven.produto pe ON pe.sequencial_produto = b.especie
    UNION ALL
    SELECT pr.seq, 4, NULL, ir.codigo_material, r.data_requisicao, ir.quantidade_retirada,
           korva_fis.efd_k_insumo_substituido(pr.CODIGO_PRODUTO, ir.codigo_material)
      FROM produzido pr
      JOIN korva_mat.requisicao r ON r.id_tabela_pcp IN (SELECT tb.id_tabela_pcp FROM tabelas tb WHERE tb.seq = pr.seq)
      JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = r.id_requisicao
      JOIN korva_mat.material m ON m.codigo_material = ir.codigo_material
      JOIN korva_fis.tipo_item_efd te ON te.id_tipo_item_efd = m.id_tipo_item_efd
     WHERE pr.tem_ficha)
SELECT 'K235' AS REG, to_char(x.dia, 'DDMMYYYY') AS DT_SAIDA, substr(x.cod_item, 1, 60) AS COD_ITEM,
       korva.fmt_decimal(x.qtd, 3, ',') AS QTD_ENC, COALESCE(substr(x.subst, 1, 60), ' ') AS COD_INS_SUBST,
       x.seq, x.fonte, x.CODIGO_MATERIAL, x.CODIGO_UNIDADE_MEDIDA, x.TIPO_MATERIAL
  FROM (SELECT c.seq, c.fonte, c.dia, c.subst, sum(c.peso) AS qtd,
               COALESCE(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)) AS cod_item,
               m.codigo_material AS CODIGO_MATERIAL,
               COALESCE(p.codigo_unidade_medida, m.codigo_unidade_medida) AS CODIGO_UNIDADE_MEDIDA,
               CASE WHEN p.codigo_produto IS NULL THEN 'M' ELSE 'P' END AS TIPO_MATERIAL
          FROM consumo c
          LEFT JOIN korva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
          LEFT JOIN korva_mat.material m ON m.codigo_material = COALESCE(c.codigo_material, p.codigo_material)
         GROUP BY c.seq, c.fonte, c.dia, c.subst, p.codigo_produto, m.codigo_material, p.codigo_unidade_medida,
                  m.codigo_unidade_medida
        HAVING sum(c.peso) > 0) x
 WHERE 1 = 1 /*PAI(I)*/ AND x.seq = :seq /*PAI(F)*/
 ORDER BY x.seq, x.fonte, DT_SAIDA, COD_ITEM, COD_INS_SUBST
)SQL";

// The components of the product's technical sheet: its items without a component sheet and the items of the
// component sheets its items name (one level), each as the material 0200 declares ("M" and the code) with its
// quantity per unit of the product's net weight (per unit when it has none) and no loss; equal lines once.
// An item that names no material (a general cost) is no component.
constexpr auto Q_Registro0210Fichas = R"SQL(
SELECT c.REG, c.COD_ITEM_COMP, c.QTD_COMP, c.PERDA, c.codigo_material, c.codigo_unidade_medida
  FROM (SELECT DISTINCT '0210' AS REG, substr('M' || CAST(m.codigo_material AS varchar), 1, 60) AS COD_ITEM_COMP,
               korva.fmt_decimal(it.quantidade / CASE WHEN COALESCE(p.peso_liquido, 0) = 0 THEN 1
                                                      ELSE p.peso_liquido END, 6, ',') AS QTD_COMP,
               korva.fmt_decimal(0, 4, ',') AS PERDA, m.codigo_material, m.codigo_unidade_medida
          FROM korva_ven.produto p
          JOIN korva_pcp.ficha_tecnica_item f ON f.id_ficha_tecnica = p.id_ficha_tecnica
         CROSS JOIN LATERAL (SELECT f.id_ficha_tecnica_item WHERE f.id_ficha_tecnica_componente IS NULL
                             UNION ALL
                             SELECT x.id_ficha_tecnica_item
                               FROM korva_pcp.ficha_tecnica_item x
                              WHERE x.id_ficha_tecnica = f.id_ficha_tecnica_componente) s
          JOIN korva_pcp.ficha_tecnica_item it ON it.id_ficha_tecnica_item = s.id_ficha_tecnica_item
          LEFT JOIN korva_ven.produto ip ON ip.sequencial_produto = it.sequencial_produto
          JOIN korva_mat.material m ON m.codigo_material = COALESCE(it.codigo_material, ip.codigo_material)
         WHERE p.codigo_produto = :codigo_produto) c
 ORDER BY c.COD_ITEM_COMP, c.QTD_COMP
)SQL";

// The components of the 0200 items of types 03 and 04 go to the materials (key 6) and their units to key 11,
// so that 0200 and 0190 declare what 0210 names.
constexpr auto Q_Pre0210Fichas = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
SELECT c.chave, c.numero, c.caracter
  FROM (%1) item0200
 CROSS JOIN LATERAL (%2) k
 CROSS JOIN LATERAL (VALUES (6, k.codigo_material, k.COD_ITEM_COMP),
                            (11, CAST(NULL AS numeric), k.codigo_unidade_medida)) AS c (chave, numero, caracter)
 WHERE item0200.TIPO_ITEM IN ('03', '04')
   AND (c.numero IS NOT NULL OR c.caracter IS NOT NULL)
)SQL";

constexpr auto Q_GravaTabelaPcp = R"SQL(
SELECT pkg_bloco_k.grava_tabela_pcp(:p_data_inicial, :p_data_final, :p_codigo_empresa, :p_id_apuracao_icms)
)SQL";

bool temComponentes(ExecucaoEFD& e) {
    if (!blocoK009Pedido(e))
        return false;
    const QString tipo = e.query(QStringLiteral("0200")).fieldByName(QStringLiteral("TIPO_ITEM")).asString();
    return tipo == QLatin1String("03") || tipo == QLatin1String("04");
}

// The action of that name in a catalogue's block 0.
std::function<void(ExecucaoEFD&)> acaoDoBloco0(const Leiaute& l, const QString& nome) {
    for (const Passo& p : l.blocoDe(QStringLiteral("0"))->passos)
        if (!p.ehRegistro && p.nome == nome)
            return p.acao;
    return {};
}

void substitui(Leiaute& l, const char* codigo, const char* consulta, const QString& sql, Busca busca,
               QList<Vinculo> vinculo = {}) {
    Registro r = *l.registro(QLatin1String(codigo));
    r.sql = sql;
    r.consulta = QLatin1String(consulta);
    r.busca = busca;
    r.vinculo = std::move(vinculo);
    // The orders carry no criteria blocks to switch.
    r.parametros = {};
    l.substitui(std::move(r));
}

} // namespace

void gera_filhos_blocoK(const QDate& dataInicial, const QDate& dataFinal, double codigoEmpresa,
                        double idApuracaoIcms) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_GravaTabelaPcp));
    q.paramByName(QStringLiteral("p_data_inicial")).setAsDate(dataInicial);
    q.paramByName(QStringLiteral("p_data_final")).setAsDate(dataFinal);
    q.paramByName(QStringLiteral("p_codigo_empresa")).setAsFloat(codigoEmpresa);
    q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(idApuracaoIcms);
    q.execSql();
}

bool blocoK009Pedido(ExecucaoEFD& e) {
    return e.valor(QStringLiteral("gera_bloco_k")).toInt() == 1;
}

void adicionaBlocoK009(Leiaute& l) {
    // Layout 010's stock, reclassification and third-party records, under K100 in its order.
    const Leiaute& base = leiaute010();
    for (const char* codigo : {"K100", "K200", "K220", "K230", "K235", "K250", "K255"})
        l.adiciona(*base.registro(QLatin1String(codigo)));
    Bloco& k = l.bloco(QStringLiteral("K"));
    k.insere(registro(QStringLiteral("K100")));
    k.temMovimento = base.blocoDe(QStringLiteral("K"))->temMovimento;

    const QString numerada = producaoNumerada();
    substitui(l, "K230", "Q_RegistroK230PorFuncoes", numerada + QStringLiteral(" ORDER BY seq\n"),
              Busca::Todas);
    substitui(l, "K235", "Q_RegistroK235PorTabelas", QString::fromUtf8(consumoK235).arg(numerada),
              Busca::Mesclada, {{QStringLiteral("seq"), QStringLiteral("seq")}});

    // The block is always complete: the production records' switches of later layouts stay at their complete
    // set. The orders' production tables are filled before the pre-scan reads their consumption.
    l.acao(QStringLiteral("PRE_K")) = [preK = acaoDoBloco0(base, QStringLiteral("PRE_K"))](ExecucaoEFD& e) {
        if (!blocoK009Pedido(e))
            return;
        e.defineValor(QStringLiteral("bloco_k_completo"), 0);
        e.defineValor(QStringLiteral("tipo_doc_bloco_k"), 0);
        gera_filhos_blocoK(e.valor(QStringLiteral("data_inicial")).toDate(),
                           e.valor(QStringLiteral("data_final")).toDate(),
                           e.valor(QStringLiteral("codigo_empresa")).toDouble(),
                           e.valor(QStringLiteral("id_apuracao_icms")).toDouble());
        preK(e);
        e.executaSql(
            QStringLiteral("Q_Pre0210Fichas"),
            QString::fromUtf8(Q_Pre0210Fichas)
                .arg(e.leiaute().registro(QStringLiteral("0200"))->sql,
                     QString::fromUtf8(Q_Registro0210Fichas)
                         .replace(QLatin1String(":codigo_produto"), QLatin1String("item0200.COD_ITEM"))));
    };

    // 0210 under 0200; its components are filed by the block's pre-scan, after the block's own items, so
    // that 0190 and 0200 declare them.
    l.adiciona(Registro{.codigo = QStringLiteral("0210"),
                        .campos = 4,
                        .pai = QStringLiteral("0200"),
                        .sql = QString::fromUtf8(Q_Registro0210Fichas),
                        .consulta = QStringLiteral("Q_Registro0210Fichas"),
                        .busca = Busca::PorPai,
                        .vinculo = {{QStringLiteral("COD_ITEM"), QStringLiteral("codigo_produto")}},
                        .condicao = temComponentes});
}

} // namespace efd
