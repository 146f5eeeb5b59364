// Layout "010": the catalogue of layout "014" with what that older file writes differently. Block 0 has no
// 0002, 0205 or 0220, 0200 has no CEST (12 fields); there is no block B; C113 has no CHV_DOCE (9 fields),
// C170 no VL_ABAT_NT (37), C500 ends with COD_GRUPO_TENSAO (27), and C116, C191 and C197 are not written;
// D100 ends with COD_CTA (23) and D197 is not written; E112 and E115 are not written and E113 has no
// CHV_DOCE (9); the DIFAL assessment is declared per row of KORVA_FIS.APURACAO_DIFAL (one E300 each, its E310
// in the 14-field form without the FCP split); G130 ends with DT_DOC (8), G140 names the item alone (3);
// K220 carries one quantity (5); processing by third parties declares what came back (K250) and what was sent
// for it (K255); 1010 has 10 fields, 1110 is not written and there is no export pre-scan. The run clears keys
// 2 and 6 to 15 and makes the C400 pre-check alone.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

namespace {

// One E300 per DIFAL assessment row of the period, with its own identifier; a period without any gives one
// line for the company's state and no identifier.
constexpr auto Q_RegistroE300PorApuracao = R"SQL(
SELECT 'E300' AS REG, u.uf AS UF, to_char(a.data_inicial, 'DDMMYYYY') AS DT_INI,
       to_char(a.data_final, 'DDMMYYYY') AS DT_FIN, u.id_apuracao_difal
  FROM KORVA_FIS.APURACAO_ICMS a
 CROSS JOIN LATERAL (
        SELECT d.uf, d.id_apuracao_difal FROM KORVA_FIS.APURACAO_DIFAL d WHERE d.id_apuracao_icms = a.id_apuracao_icms
        UNION ALL
        SELECT e.uf, CAST(NULL AS numeric) FROM KORVA_FIS.EMPRESA e
         WHERE e.codigo_empresa = a.codigo_empresa
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_DIFAL d WHERE d.id_apuracao_icms = a.id_apuracao_icms)) u
 WHERE a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY u.uf, u.id_apuracao_difal
)SQL";

// The values of one DIFAL assessment row; the adjustments are its items of histories that are no reversal.
// Without an identifier (no assessment in the period) the line of an assessment of nothing.
constexpr auto Q_RegistroE310PorApuracao = R"SQL(
WITH R AS (
    SELECT d.*,
           korva_fis.efd_difal_outros(d.id_apuracao_difal, 'D') AS outros_debitos,
           korva_fis.efd_difal_outros(d.id_apuracao_difal, 'C') AS outros_creditos
      FROM KORVA_FIS.APURACAO_DIFAL d
     WHERE d.id_apuracao_difal = :id_apuracao_difal
)
SELECT 'E310' AS REG, '1' AS IND_MOV_DIFAL,
       korva.fmt_decimal(COALESCE(saldo_credor_periodo_anterior, 0), 2, ',', true) AS VL_SLD_CRED_ANT_DIFAL,
       korva.fmt_decimal(COALESCE(valor_saida_difal, 0), 2, ',', true) AS VL_TOT_DEBITOS_DIFAL,
       korva.fmt_decimal(outros_debitos + COALESCE(estorno_credito, 0), 2, ',', true) AS VL_OUT_DEB_DIFAL,
       korva.fmt_decimal(COALESCE(valor_saida_fcp, 0), 2, ',', true) AS VL_TOT_DEB_FCP,
       korva.fmt_decimal(COALESCE(valor_entrada_difal, 0), 2, ',', true) AS VL_TOT_CREDITOS_DIFAL,
       korva.fmt_decimal(COALESCE(valor_entrada_fcp, 0), 2, ',', true) AS VL_TOT_CRED_FCP,
       korva.fmt_decimal(outros_creditos + COALESCE(estorno_debito, 0), 2, ',', true) AS VL_OUT_CRED_DIFAL,
       korva.fmt_decimal(COALESCE(saldo_devedor, 0), 2, ',', true) AS VL_SLD_DEV_ANT_DIFAL,
       korva.fmt_decimal(COALESCE(deducao, 0), 2, ',', true) AS VL_DEDUCOES_DIFAL,
       korva.fmt_decimal(COALESCE(imposto_recolher, 0), 2, ',', true) AS VL_RECOL,
       korva.fmt_decimal(COALESCE(saldo_credor_transportar, 0), 2, ',', true) AS VL_SLD_CRED_TRANSPORTAR,
       0 AS DEB_ESP_DIFAL, id_apuracao_difal
  FROM R
UNION ALL
SELECT 'E310', '0', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', '0,00', 0,
       CAST(NULL AS numeric)
 WHERE COALESCE(CAST(:id_apuracao_difal AS numeric), 0) = 0
)SQL";

// Every item of the DIFAL assessment row, ungrouped.
constexpr auto Q_RegistroE311PorApuracao = R"SQL(
SELECT 'E311' AS REG, i.codigo_ajuste AS COD_AJ_APUR, trim(h.descricao) AS DESCR_COMPL_AJ,
       korva.fmt_decimal(COALESCE(i.valor, 0), 2, ',', true) AS VL_AJ_APUR
  FROM KORVA_FIS.APURACAO_DIFAL_ITEM i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_difal = :id_apuracao_difal
 ORDER BY i.id_apuracao_difal_item
)SQL";

// The obligation of the DIFAL assessment row alone; MES_REF is the period's month.
constexpr auto Q_RegistroE316PorApuracao = R"SQL(
SELECT 'E316' AS REG, '003' AS COD_OR, korva.fmt_decimal(d.imposto_recolher, 2, ',', true) AS VL_OR,
       to_char(d.data_vencimento_recolher, 'DDMMYYYY') AS DT_VCTO, d.codigo_receita_efd AS COD_REC,
       ' ' AS NUM_PROC, ' ' AS IND_PROC, ' ' AS PROC, ' ' AS TXT_COMPL, to_char(a.data_final, 'MMYYYY') AS MES_REF
  FROM KORVA_FIS.APURACAO_DIFAL d
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_difal = :id_apuracao_difal
   AND d.imposto_recolher <> 0
)SQL";

// What came back from processing by third parties: the entry items tied to a production table as its returns,
// for the tables of the company's lines of that process ('B') closed in the period, of items of types 03 and
// 04, per closing date, item and table. QUANTIDADE is QTD as a number, for K255.
constexpr auto Q_RegistroK250Retornos = R"SQL(
SELECT 'K250' AS REG, to_char(r.data_encerramento, 'DDMMYYYY') AS DT_PROD, r.cod_item AS COD_ITEM,
       korva.fmt_decimal(sum(r.quantidade), 3, ',') AS QTD, r.id_tabela_pcp AS ID_TABELA_PCP,
       sum(r.quantidade) AS QUANTIDADE
  FROM (SELECT t.id_tabela_pcp, t.data_encerramento, korva_fis.efd_k_cod_item(ie.codigo_material) AS cod_item,
               COALESCE(it.quantidade, 0) AS quantidade
          FROM korva_pcp.tabela_pcp t
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          JOIN korva_pcp.tabela_pcp_ret_beneficiamento rb ON rb.id_tabela_pcp = t.id_tabela_pcp
          JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = rb.sequencial_item_entrada
          JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota
         WHERE l.tipo_processo = 'B'
           AND l.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND t.data_encerramento BETWEEN :data_inicial AND :data_final
           AND korva_fis.efd_tipo_item(ie.codigo_material) IN ('03', '04')) r
 GROUP BY r.data_encerramento, r.cod_item, r.id_tabela_pcp
 ORDER BY ID_TABELA_PCP, COD_ITEM
)SQL";

// What was sent for each K250 line's table: the items of the company's exit notes of the period remitted for
// it whose product is a raw material of the K250 product's group, each quantity times that group's yield (the
// composite one, else the standard one, in percent), per day and item. The first row of each K250 line (its
// earliest day, then item) takes the difference between the K250 quantity and the total of the line's rows,
// once, so that the line's rows add up to what came back. `%1` is the K250 query.
constexpr auto Q_RegistroK255Remessas = R"SQL(
WITH k250 AS (%1),
remessas AS (
    SELECT k.ID_TABELA_PCP, k.COD_ITEM AS CODIGO_PRODUTO, k.QUANTIDADE AS quantidade_k250,
           nf.data_saida_entrada AS dia, p.codigo_produto AS cod_item, p.codigo_material,
           COALESCE(p.codigo_unidade_medida, m.codigo_unidade_medida) AS unidade,
           COALESCE(it.quantidade, 0) * COALESCE(NULLIF(g.rendimento_composto, 0), g.rendimento_padrao, 0) / 100
               AS quantidade
      FROM k250 k
      JOIN korva_ven.produto pk ON pk.codigo_produto = k.COD_ITEM
      JOIN korva_pcp.grupo g ON g.id_grupo = pk.id_grupo
      JOIN korva_pcp.tabela_pcp_rem_beneficiamento rr ON rr.id_tabela_pcp = k.ID_TABELA_PCP
      JOIN korva_mat.nota_saida ns ON ns.sequencial_nota_saida = rr.sequencial_nota_saida
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
      JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = nf.id_nota_fiscal
      JOIN korva_ven.produto p ON p.codigo_produto = it.codigo_produto
      JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
     WHERE nf.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
       AND nf.data_saida_entrada BETWEEN :data_inicial AND :data_final
       AND p.id_grupo IN (SELECT gm.id_grupo_materia_prima FROM korva_pcp.grupo_materia_prima gm
                           WHERE gm.id_grupo = pk.id_grupo)
       AND korva_fis.efd_tipo_item(p.codigo_material) IN ('00', '01', '02', '03', '04', '05', '06', '10')),
dias AS (
    SELECT r.ID_TABELA_PCP, r.CODIGO_PRODUTO, r.dia, r.cod_item, r.codigo_material, r.unidade,
           max(r.quantidade_k250) AS quantidade_k250, sum(r.quantidade) AS quantidade
      FROM remessas r
     GROUP BY r.ID_TABELA_PCP, r.CODIGO_PRODUTO, r.dia, r.cod_item, r.codigo_material, r.unidade),
corrigidos AS (
    SELECT d.*,
           d.quantidade + CASE WHEN row_number() OVER (PARTITION BY d.ID_TABELA_PCP, d.CODIGO_PRODUTO
                                                       ORDER BY d.dia, d.cod_item) = 1
                               THEN d.quantidade_k250 - sum(d.quantidade) OVER (PARTITION BY d.ID_TABELA_PCP,
                                                                                             d.CODIGO_PRODUTO)
                               ELSE 0 END AS consumo
      FROM dias d)
SELECT 'K255' AS REG, to_char(c.dia, 'DDMMYYYY') AS DT_CONS, c.cod_item AS COD_ITEM,
       korva.fmt_decimal(c.consumo, 3, ',') AS QTD, ' ' AS COD_INS_SUBST, 'P' AS TIPO_MATERIAL,
       c.codigo_material AS CODIGO_MATERIAL, c.unidade AS CODIGO_UNIDADE_MEDIDA, c.ID_TABELA_PCP, c.CODIGO_PRODUTO
  FROM corrigidos c
 WHERE 1 = 1 /*PAI(I)*/ AND c.ID_TABELA_PCP = :ID_TABELA_PCP AND c.CODIGO_PRODUTO = :CODIGO_PRODUTO /*PAI(F)*/
 ORDER BY c.ID_TABELA_PCP, c.CODIGO_PRODUTO, c.dia, c.cod_item
)SQL";

// K250's items for 0200 and 0190: the block K pre-scan files a K250 item as a product; one that is a material
// without product ("M" and its code) goes to key 6.
constexpr auto Q_PreK250Materiais = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT c.chave, c.caracter, c.numero
  FROM (%1) k
 CROSS JOIN LATERAL korva_fis.efd_chaves_item(k.COD_ITEM) c
)SQL";

void terceirosPorRemessas(Leiaute& l) {
    Registro k250 = *l.registro(QStringLiteral("K250"));
    k250.sql = QString::fromUtf8(Q_RegistroK250Retornos);
    k250.consulta = QStringLiteral("Q_RegistroK250Retornos");
    l.substitui(std::move(k250));
    Registro k255 = *l.registro(QStringLiteral("K255"));
    k255.sql = QString::fromUtf8(Q_RegistroK255Remessas).arg(QString::fromUtf8(Q_RegistroK250Retornos));
    k255.consulta = QStringLiteral("Q_RegistroK255Remessas");
    k255.vinculo = {{QStringLiteral("ID_TABELA_PCP"), QStringLiteral("ID_TABELA_PCP")},
                    {QStringLiteral("COD_ITEM"), QStringLiteral("CODIGO_PRODUTO")}};
    l.substitui(std::move(k255));
    std::function<void(ExecucaoEFD&)>& preK = l.acao(QStringLiteral("PRE_K"));
    preK = [pre = preK](ExecucaoEFD& e) {
        pre(e);
        if (e.valor(QStringLiteral("gera_bloco_k")).toInt() == 1 &&
            e.valor(QStringLiteral("bloco_k_completo")).toInt() == 0)
            e.executaSql(QStringLiteral("Q_PreK250Materiais"),
                         QString::fromUtf8(Q_PreK250Materiais).arg(QString::fromUtf8(Q_RegistroK250Retornos)));
    };
}

void difalPorApuracao(Leiaute& l) {
    const QList<Vinculo> porApuracao = {{QStringLiteral("id_apuracao_difal"), QStringLiteral("id_apuracao_difal")}};
    const auto troca = [&l](const char* codigo, const char* nome, const char* sql, int campos,
                            const QList<Vinculo>& vinculo) {
        Registro r = *l.registro(QLatin1String(codigo));
        r.campos = campos;
        r.sql = QString::fromUtf8(sql);
        r.consulta = QLatin1String(nome);
        r.vinculo = vinculo;
        l.substitui(std::move(r));
    };
    troca("E300", "Q_RegistroE300PorApuracao", Q_RegistroE300PorApuracao, 4, {});
    troca("E310", "Q_RegistroE310PorApuracao", Q_RegistroE310PorApuracao, 14, porApuracao);
    troca("E311", "Q_RegistroE311PorApuracao", Q_RegistroE311PorApuracao, 4, porApuracao);
    troca("E316", "Q_RegistroE316PorApuracao", Q_RegistroE316PorApuracao, 10, porApuracao);
}

} // namespace

const Leiaute& leiaute010() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute014(), QStringLiteral("010"), 10, false);
        semClasseEstabelecimento0002(l);
        semBlocoBNemC191(l);
        c170SemAbatimento(l);
        camposAnteriores2020(l);
        d100SemMunicipios(l);
        k220UmaQuantidade(l);
        // 1100 names the invoice's sales order as its declaration number.
        registro1100Anterior2020(l, "ordem_venda", QStringLiteral("Q_Registro1100OrdemDeVenda"));
        registro1010DezCampos(l);
        semDescricaoAnteriorNemDetalhesDeAjuste(l);
        for (const char* codigo : {"0220", "C116", "C197"})
            l.remove(QLatin1String(codigo));
        // No export pre-scan.
        l.bloco(QStringLiteral("0")).passos.removeIf(
            [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("PRE_1100"); });
        l.registroMutavel(QStringLiteral("0200")).campos = 12;
        l.registroMutavel(QStringLiteral("C113")).campos = 9;
        l.registroMutavel(QStringLiteral("E113")).campos = 9;
        difalPorApuracao(l);
        terceirosPorRemessas(l);
        l.chavesLimpas = {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        return l;
    }();
    return leiaute;
}

} // namespace efd
