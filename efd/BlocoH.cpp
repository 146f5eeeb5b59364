// Block H: the inventory at the base date, computed from stock or taken from the inventory the user stored.
// The pre-scan (before 0000) computes the inventory once into the run's scratch table and puts its items,
// units and participants into the key lists that block 0 declares; block H writes from that table.
#include "efd/C_ExportacaoEFD.h"
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Choices.h"

#include <stdexcept>

namespace efd {

namespace {

constexpr auto Q_LimpaInventario = R"SQL(DELETE FROM KORVA_FIS.TEMP_INVENTARIO_EFD)SQL";

// The inventory at :data_base, one row per item, description, unit and material type, from three sources:
// with :ultimo_processamento 'N', the products (principal product of a material of type 'P') and the raw
// materials ('M' + material code) in stock in the warehouses of the company group, of families printed in
// the inventory, not of direct application, whose situation is empty or not :situacao (an item without a
// situation is included); with 'S', the rows the user stored for the company, period and base date.
// Unit values by :custo: 0 product cost, 1 weighted average cost, 2 the price table, any other the last
// entry; raw materials take the average cost, or their market cost when it is 0. An average cost is the
// warehouse's company's (the company's own when its group is not taken), as the inventory editor computes it.
// Stock of one ownership and participant is one line (own stock held by a third party apart from the stock
// in own warehouses, with its participant). QTD and VL_UNIT are written truncated; VL_ITEM is rounded to
// cents once, and VALOR_ITEM keeps that rounded value, so that H005's total is the sum of the lines written.
// COD_CTA is the chosen account, "246" without one. %1 stands for the rows of every source (the query
// Q_LinhasInventario, or a layout's own query over them).
constexpr auto Q_RegistroH005_H010 = R"SQL(
INSERT INTO KORVA_FIS.TEMP_INVENTARIO_EFD
       (cod_item, unid, qtd, vl_unit, vl_item, ind_prop, cod_part, cod_cta, valor_item, quantidade, descricao,
        tipo_material, codigo_material)
SELECT g.cod_item, g.unid,
       korva.fmt_decimal(g.quantidade, 3, ',', true),
       korva.fmt_decimal(g.vl_unit, 6, ',', true),
       korva.fmt_decimal(round(g.valor_item, 2), 2, ',', true),
       CAST(g.ind_prop AS varchar), COALESCE(g.cod_part, ' '),
       COALESCE(CAST(:codigo_conta_contabil AS varchar), '246'),
       round(g.valor_item, 2), g.quantidade, g.descricao, g.tipo_material, g.codigo_material
  FROM (SELECT x.cod_item, x.descricao, x.unid, x.tipo_material, x.codigo_material,
               trunc(sum(x.quantidade), 3) AS quantidade,
               trunc(max(x.valor_unitario), 6) AS vl_unit,
               CASE WHEN bool_and(x.valor_item IS NOT NULL) THEN sum(x.valor_item)
                    ELSE trunc(sum(x.quantidade), 3) * trunc(max(x.valor_unitario), 6) END AS valor_item,
               x.ind_prop, CASE WHEN x.ind_prop <> 0 THEN x.cod_part END AS cod_part
          FROM (%1) x
         GROUP BY x.cod_item, x.descricao, x.unid, x.tipo_material, x.codigo_material, x.ind_prop,
                  CASE WHEN x.ind_prop <> 0 THEN x.cod_part END
        HAVING sum(x.quantidade) > 0) g
)SQL";

// The inventory's rows before they are summed, one per warehouse's stock of an item or stored row, with their
// ownership (IND_PROP) and participant.
constexpr auto Q_LinhasInventario = R"SQL(
SELECT COALESCE(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)) AS cod_item,
       COALESCE(p.descricao, m.nome) AS descricao,
       COALESCE(p.codigo_unidade_medida, m.codigo_unidade_medida) AS unid,
       CAST(m.tipo_material AS varchar) AS tipo_material, m.codigo_material,
       korva_mat.estoque_atual_almoxarifado(m.codigo_material, a.codigo_almoxarifado, :data_base)
           AS quantidade,
       CASE WHEN m.tipo_material = 'M'
            THEN round(COALESCE(NULLIF(korva_mat.custo_medio(m.codigo_material, :data_base,
                                                             a.codigo_empresa), 0),
                                m.custo_mercado, 0), 6)
            ELSE round(COALESCE(CASE CAST(:custo AS integer)
                                    WHEN 0 THEN pkg_custo_produto.custo_produto(
                                                    p.codigo_produto, :data_base, a.codigo_almoxarifado)
                                    WHEN 1 THEN korva_mat.custo_medio(m.codigo_material, :data_base,
                                                                       a.codigo_empresa)
                                    WHEN 2 THEN pkg_ajuste_preco_item.preco_calculado_data(
                                                    :sequencial_tabela_preco, p.sequencial_produto,
                                                    :data_base)
                                    ELSE korva_mat.f_valor_ultima_entrada(m.codigo_material, :data_base)
                                END, 0), 2) END AS valor_unitario,
       CAST(NULL AS numeric) AS valor_item,
       COALESCE(a.terceiros, 0) AS ind_prop,
       CAST(a.id_entidade_relacionada AS varchar) AS cod_part
  FROM korva_mat.estoque e
  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  JOIN korva_mat.material m ON m.codigo_material = e.codigo_material
  JOIN korva_mat.familia f ON f.codigo_familia = m.codigo_familia
  LEFT JOIN korva_ven.produto p
         ON p.codigo_material = m.codigo_material AND p.principal = 1 AND m.tipo_material = 'P'
 WHERE :ultimo_processamento = 'N'
   AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND f.imprime_inventario = 1
   AND COALESCE(m.aplicacao_direta, 0) = 0
   AND (m.tipo_material = 'M' OR p.codigo_produto IS NOT NULL)
   AND (CAST(:situacao AS varchar) IS NULL OR m.situacao IS NULL OR m.situacao = '' OR m.situacao <> :situacao)
UNION ALL
SELECT i.cod_item, i.descricao, i.unid, substr(i.cod_item, 1, 1),
       CASE WHEN i.cod_item ~ '^M[0-9]+$' THEN CAST(substr(i.cod_item, 2) AS numeric) END,
       i.qtd, i.vl_unit, i.vl_item, COALESCE(i.ind_prop, 0), NULLIF(trim(i.cod_part), '')
  FROM korva_fis.inventario_efd i
 WHERE :ultimo_processamento = 'S'
   AND i.empresa = :empresa
   AND i.data_inicial = :data_inicial
   AND i.data_final = :data_final
   AND i.data_base = :data_base
)SQL";

// The inventory total, and as text rounded to two decimals (H005's VL_INV).
constexpr auto Q_TotalInventario = R"SQL(
SELECT COALESCE(sum(valor_item), 0) AS valor_total,
       CAST(round(COALESCE(sum(valor_item), 0), 2) AS varchar) AS texto_total
  FROM KORVA_FIS.TEMP_INVENTARIO_EFD
)SQL";

// The first item of the inventory whose quantity or value is not a number (NaN or infinite): the total
// would be one too, and block H would go from the file without a word.
constexpr auto Q_InventarioNaoNumerico = R"SQL(
SELECT cod_item
  FROM KORVA_FIS.TEMP_INVENTARIO_EFD
 WHERE CAST('NaN' AS numeric) IN (valor_item, quantidade)
    OR CAST('Infinity' AS numeric) IN (abs(valor_item), abs(quantidade))
 ORDER BY cod_item
 LIMIT 1
)SQL";

// The participants (13), the raw materials (6, their code in both columns), the other items (10) and the
// units (11) of the inventory, for block 0.
constexpr auto Q_ChavesInventario = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
SELECT c.chave, c.numero, c.caracter
  FROM KORVA_FIS.TEMP_INVENTARIO_EFD t
 CROSS JOIN LATERAL (VALUES (13, CASE WHEN trim(t.cod_part) ~ '^[0-9]+$' THEN CAST(trim(t.cod_part) AS numeric) END,
                             CAST(NULL AS varchar)),
                            (CASE WHEN t.tipo_material = 'M' THEN 6 ELSE 10 END,
                             CASE WHEN t.tipo_material = 'M' THEN t.codigo_material END,
                             CASE WHEN t.tipo_material = 'M' THEN CAST(t.codigo_material AS varchar) ELSE t.cod_item END),
                            (11, CAST(NULL AS numeric), t.unid)) AS c (chave, numero, caracter)
 WHERE c.numero IS NOT NULL OR c.caracter IS NOT NULL
)SQL";

// DT_INV the base date; VL_INV the inventory total as the run formatted it.
constexpr auto Q_RegistroH005 = R"SQL(
SELECT 'H005' AS REG, to_char(CAST(:data_base AS date), 'DDMMYYYY') AS DT_INV, CAST(:VL_INV AS varchar) AS VL_INV,
       '01' AS MOT_INV
)SQL";

constexpr auto Q_RegistroH010 = R"SQL(
SELECT 'H010' AS REG, cod_item AS COD_ITEM, unid AS UNID, qtd AS QTD, vl_unit AS VL_UNIT, vl_item AS VL_ITEM,
       ind_prop AS IND_PROP, cod_part AS COD_PART, ' ' AS TXT_COMPL, cod_cta AS COD_CTA, vl_item AS VL_ITEM_IR
  FROM KORVA_FIS.TEMP_INVENTARIO_EFD
 ORDER BY cod_item, ind_prop, cod_part
)SQL";

const QString totalInventario = QStringLiteral("valor_total_inventario");

bool temInventario(ExecucaoEFD& e) {
    return e.valor(totalInventario).toDouble() > 0;
}


// The pre-scan, with the inventory computed by the statement `sql` (Q_RegistroH005_H010 over the rows of a
// query) run as the auxiliary query `nome`.
void preH(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    e.defineValor(totalInventario, 0.0);
    if (e.valor(QStringLiteral("enviar_inventario")).toString() != QLatin1String("S"))
        return;
    // The price table typed on the screen is resolved anew by every run that values by price table.
    if (auto* tela = qobject_cast<TF_ExportacaoEFD*>(e.dono())) {
        if (tela->custo() == 2 && tela->nSeq_TabelaPreco == 0)
            tela->Ed_TabelaPrecoExit(nullptr);
        e.defineValor(QStringLiteral("sequencial_tabela_preco"), tela->nSeq_TabelaPreco);
    }
    e.executaSql(QStringLiteral("Q_LimpaInventario"), QString::fromUtf8(Q_LimpaInventario));
    e.executaSql(nome, sql);
    db::Query& naoNumerico =
        e.auxiliar(QStringLiteral("Q_InventarioNaoNumerico"), QString::fromUtf8(Q_InventarioNaoNumerico));
    naoNumerico.close();
    naoNumerico.open();
    if (!naoNumerico.eof()) {
        const QString item = naoNumerico.fieldByName(QStringLiteral("cod_item")).asString();
        naoNumerico.close();
        throw std::runtime_error(
            QStringLiteral("Registro H010: a quantidade ou o valor do item \"%1\" do inventário não é um número.")
                .arg(item)
                .toStdString());
    }
    naoNumerico.close();
    db::Query& total = e.auxiliar(QStringLiteral("Q_TotalInventario"), QString::fromUtf8(Q_TotalInventario));
    total.close();
    total.open();
    const double valor = total.fieldByName(QStringLiteral("valor_total")).asFloat();
    // Rounded by the server (exact decimals), written with the module's decimal separator.
    const QString texto = total.fieldByName(QStringLiteral("texto_total"))
                              .asString()
                              .replace(QLatin1Char('.'), db::formatSettings().decimalSeparator);
    total.close();
    e.defineValor(totalInventario, valor);
    if (valor > 0) {
        e.defineValor(QStringLiteral("VL_INV"), texto);
        e.executaSql(QStringLiteral("Q_ChavesInventario"), QString::fromUtf8(Q_ChavesInventario));
    }
}

} // namespace

QString sqlLinhasInventario() {
    return QString::fromUtf8(Q_LinhasInventario);
}

void inventarioPorLinhas(Leiaute& l, const QString& nome, const char* linhas) {
    const QString sql = QString::fromUtf8(Q_RegistroH005_H010)
                            .arg(QString::fromUtf8(linhas).arg(QString::fromUtf8(Q_LinhasInventario)));
    l.acao(QStringLiteral("PRE_H")) = [nome, sql](ExecucaoEFD& e) { preH(e, nome, sql); };
}

void adicionaBlocoH(Leiaute& l) {
    inventarioPorLinhas(l, QStringLiteral("Q_RegistroH005_H010"), "%1");
    Bloco& b = l.novoBloco(QStringLiteral("H"), sqlAberturaComMovimento(QStringLiteral("H")));
    // The block has data when the inventory's items add up to more than 0.
    b.temMovimento = [](ExecucaoEFD& e) { return temInventario(e) ? 1 : 0; };
    l.adiciona(Registro{.codigo = QStringLiteral("H005"),
                        .campos = 4,
                        .sql = QString::fromUtf8(Q_RegistroH005),
                        .busca = Busca::Unica,
                        .condicao = temInventario});
    l.adiciona(Registro{.codigo = QStringLiteral("H010"),
                        .campos = 11,
                        .pai = QStringLiteral("H005"),
                        .sql = QString::fromUtf8(Q_RegistroH010)});
    b.insere(registro(QStringLiteral("H005")));
}

} // namespace efd
