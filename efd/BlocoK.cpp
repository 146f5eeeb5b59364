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
// inventory.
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
                 ON p.codigo_material = m.codigo_material AND p.principal = 1 AND m.tipo_material = 'P'
         WHERE korva_fis.efd_tipo_item(m.codigo_material) IN ('00', '01', '02', '03', '04', '05', '06', '10')
         GROUP BY 1, 2, 3, 4, 5, 6
        HAVING sum(s.peso) > 0) k
 ORDER BY k.cod_item, k.ind_est, k.id_entidade
)SQL";

// The own production of the period, one row per order (K230): production entry batches of the period in
// warehouses of the company group, of products not moved by hand, from production tables ('P', not joint,
// not cancelled) of lines that are not processing by third parties. The order code is the family's cost
// order and the grouping (:TIPO_AGRUPAMENTO 0 the start's month, 1 its day, 2 the production table); the
// start is clamped into the period. An order that ends after the period, or has not ended, is open: its
// DT_FIN_OP stays empty while its consumption window (DT_FINAL) ends on the period's last day.
// The criteria blocks choose between one line per order over the period (A, B, E, F) and one per order and
// pair of dates (C, D, G, H with I, J); the hooks switch them at every open.
constexpr auto producaoK230 = R"SQL(
SELECT 'K230' AS REG,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') /*CRITERIO-C(F)*/ AS DT_INI_OP,
       /*CRITERIO-B(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN ' ' ELSE to_char(max(x.fim), 'DDMMYYYY') END /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ COALESCE(to_char(x.fim, 'DDMMYYYY'), ' ') /*CRITERIO-D(F)*/ AS DT_FIN_OP,
       concat(x.ordem_custo, '-', x.agrupamento) AS COD_DOC_OP,
       x.codigo_produto AS COD_ITEM,
       korva.fmt_decimal(sum(x.quantidade), 3, ',') AS QTD_ENC,
       x.tipo_processo AS TIPO_PROCESSO, sum(x.quantidade) AS QTDE, 0 AS QTDE_SOBRA, x.agrupamento AS AGRUPAMENTO,
       /*CRITERIO-E(I)*/ min(x.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(I)*/ x.inicio /*CRITERIO-G(F)*/ AS DT_INICIO,
       /*CRITERIO-F(I)*/ CASE WHEN bool_or(x.fim IS NULL) THEN CAST(:data_final AS date) ELSE max(x.fim) END /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ COALESCE(x.fim, CAST(:data_final AS date)) /*CRITERIO-H(F)*/ AS DT_FINAL,
       sum(x.quantidade) AS QTDE_ENC
  FROM (SELECT t.id_tabela_pcp, p.codigo_produto, COALESCE(l.tipo_processo, ' ') AS tipo_processo,
               COALESCE(f.ordem_custo, 1) AS ordem_custo,
               CASE CAST(:TIPO_AGRUPAMENTO AS integer)
                   WHEN 0 THEN to_char(t.data_programacao, 'YYYYMM')
                   WHEN 1 THEN to_char(t.data_programacao, 'YYYYMMDD')
                   ELSE CAST(t.id_tabela_pcp AS varchar) END AS agrupamento,
               GREATEST(LEAST(t.data_programacao, CAST(:data_final AS date)), CAST(:data_inicial AS date)) AS inicio,
               CASE WHEN t.data_encerramento IS NULL OR t.data_encerramento > :data_final THEN NULL
                    WHEN t.data_encerramento < :data_inicial THEN CAST(:data_inicial AS date)
                    ELSE t.data_encerramento END AS fim,
               CASE WHEN p.codigo_unidade_medida = 'KG' THEN le.peso ELSE le.quantidade END AS quantidade
          FROM korva_pcp.lote_entrada le
          JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
          JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
          LEFT JOIN korva_pcp.familia f ON f.id_familia = t.id_familia
         WHERE le.especie_movimento = 'PRD'
           AND le.data_cancelamento IS NULL
           AND le.data_producao BETWEEN :data_inicial AND :data_final
           AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND COALESCE(p.movimentacao_producao, ' ') <> 'M'
           AND COALESCE(t.operacao, 'P') = 'P'
           AND COALESCE(t.producao_conjunta, 0) = 0
           AND COALESCE(t.situacao, ' ') <> 'C'
           AND COALESCE(l.tipo_processo, ' ') <> 'B') x
 GROUP BY x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento
          /*CRITERIO-I(I)*/ , x.inicio /*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/ , x.fim /*CRITERIO-J(F)*/
)SQL";

QString sqlK230() {
    return QString::fromUtf8(producaoK230) + QStringLiteral(" ORDER BY COD_DOC_OP, DT_INICIO, COD_ITEM, DT_FINAL\n");
}

// The K230 lines numbered in their order: the key by which their inputs find them.
QString ordensNumeradas() {
    return QStringLiteral("SELECT o.*, CAST(row_number() OVER (ORDER BY o.COD_DOC_OP, o.DT_INICIO, o.COD_ITEM, "
                          "o.DT_FINAL) AS integer) AS seq FROM (%1) o")
        .arg(QString::fromUtf8(producaoK230));
}

QString sqlK230Numerada() {
    return ordensNumeradas() + QStringLiteral(" ORDER BY seq\n");
}

// The other inputs of each order (K235): the materials requisitioned for the produced item from warehouses of
// the company group and served within the order's window, summed per material, dated by the latest serving
// (not before the window's start); only quantities above 0. One query for every order of the period.
constexpr auto insumosK235 = R"SQL(
SELECT 'K235' AS REG, to_char(GREATEST(max(ir.data_atendimento), o.DT_INICIO), 'DDMMYYYY') AS DT_SAIDA,
       'M' || CAST(ir.codigo_material AS varchar) AS COD_ITEM, korva.fmt_decimal(sum(ir.quantidade_retirada), 3, ',') AS QTD,
       ' ' AS COD_INS_SUBST, o.seq, ir.codigo_material AS CODIGO_MATERIAL, m.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA,
       'M' AS TIPO_MATERIAL
  FROM (%1) o
  JOIN korva_ven.produto p ON p.codigo_produto = o.COD_ITEM
  JOIN korva_mat.requisicao r ON r.sequencial_produto = p.sequencial_produto
  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = r.codigo_almoxarifado
  JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = r.id_requisicao
  JOIN korva_mat.material m ON m.codigo_material = ir.codigo_material
 WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND ir.data_atendimento BETWEEN o.DT_INICIO AND o.DT_FINAL
   /*PAI(I)*/ AND o.seq = :seq /*PAI(F)*/
 GROUP BY o.seq, o.DT_INICIO, ir.codigo_material, m.codigo_unidade_medida
HAVING sum(ir.quantidade_retirada) > 0
 ORDER BY o.seq, COD_ITEM
)SQL";

QString sqlK235() {
    return QString::fromUtf8(insumosK235).arg(ordensNumeradas());
}

// Pre-scan: K200's participants (13), items (10, or 6 for raw materials) and units (11).
constexpr auto Q_PreK200 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
SELECT c.chave, c.numero, c.caracter
  FROM (%1) k
 CROSS JOIN LATERAL (VALUES (13, CASE WHEN k.ID_ENTIDADE > 0 THEN k.ID_ENTIDADE END, CAST(NULL AS varchar)),
                            (CASE WHEN k.TIPO_MATERIAL = 'M' THEN 6 ELSE 10 END,
                             CASE WHEN k.TIPO_MATERIAL = 'M' THEN k.CODIGO_MATERIAL END, k.COD_ITEM),
                            (11, CAST(NULL AS numeric), k.CODIGO_UNIDADE_MEDIDA)) AS c (chave, numero, caracter)
 WHERE c.numero IS NOT NULL OR c.caracter IS NOT NULL
)SQL";

// Pre-scan of own production: the order codes (14), produced items (10 and 15), and the inputs' items (6,
// 11 and 15).
constexpr auto Q_PreK230 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
SELECT c.chave, c.numero, c.caracter
  FROM (%1) o
 CROSS JOIN LATERAL (VALUES (14, CAST(NULL AS numeric), o.COD_DOC_OP), (10, CAST(NULL AS numeric), o.COD_ITEM),
                            (15, CAST(NULL AS numeric), o.COD_ITEM)) AS c (chave, numero, caracter)
UNION ALL
SELECT c.chave, c.numero, c.caracter
  FROM (%2) i
 CROSS JOIN LATERAL (VALUES (6, i.CODIGO_MATERIAL, i.COD_ITEM), (11, CAST(NULL AS numeric), i.CODIGO_UNIDADE_MEDIDA),
                            (15, CAST(NULL AS numeric), i.COD_ITEM)) AS c (chave, numero, caracter)
)SQL";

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

// Runs a pre-scan statement built on production queries, with their criteria switched.
void preScanProducao(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    db::Query& q = e.auxiliar(nome, sql);
    CriteriosBlocoK(e, q);
    q.execSql();
}

void preK(ExecucaoEFD& e) {
    if (!geraBlocoK(e))
        return;
    e.executaSql(QStringLiteral("Q_PreK200"), QString::fromUtf8(Q_PreK200).arg(QString::fromUtf8(Q_RegistroK200)));
    db::Query& k200 = e.query(QStringLiteral("K200"));
    k200.close();
    e.ligaValores(k200);
    k200.open();
    e.defineValor(QStringLiteral("tem_registro_k200"), !k200.isEmpty());
    k200.close();
    if (e.valor(QStringLiteral("bloco_k_completo")).toInt() != 0)
        return;
    preScanProducao(e, QStringLiteral("Q_PreK230"), QString::fromUtf8(Q_PreK230).arg(sqlK230(), [] {
        QString s = sqlK235();
        s.replace(QLatin1String("/*PAI(I)*/ AND o.seq = :seq /*PAI(F)*/"), QString());
        return s;
    }()));
}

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
    l.adiciona(Registro{.codigo = QStringLiteral("K230"),
                        .campos = 6,
                        .pai = QStringLiteral("K100"),
                        .sql = sqlK230Numerada(),
                        .condicao = completo,
                        .parametros = CriteriosBlocoK});
    l.adiciona(Registro{.codigo = QStringLiteral("K235"),
                        .campos = 5,
                        .pai = QStringLiteral("K230"),
                        .sql = sqlK235(),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("seq"), QStringLiteral("seq")}},
                        .parametros = CriteriosBlocoK});
    b.insere(registro(QStringLiteral("K010")));
    b.insere(registro(QStringLiteral("K100")));
}

} // namespace efd
