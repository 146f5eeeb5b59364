// Layout "008": the catalogue of layout "009" without block K and 0210 (the period's block K choice is not
// read), with H010 of 10 fields (no VL_ITEM_IR) and no stock of others (IND_PROP "0", no participant), H005
// dated on the period's last day, NFC-e written without their ICMS base and amount, and E220's adjustment
// codes built from the ST assessment's state and the history's kind. E210 is 009's: its other debits hold the
// reversed credits, which its balance and the E220 codes of kind 11 count. 1100 lists an export only when its
// destination country is registered and one of its notes was issued in the period. With the inventory
// computed from stock, 0190 declares the units of every item the inventory could list, whatever its quantity.
#include "efd/Leiautes.h"

namespace efd {

namespace {

// The documents of layout 009, with an NFC-e's (model 65) ICMS base and amount blank as well.
constexpr auto Q_RegistroC100NfceSemIcms = R"SQL(
SELECT c.REG, c.IND_OPER, c.IND_EMIT, c.COD_PART, c.COD_MOD, c.COD_SIT, c.SER, c.NUM_DOC, c.CHV_NFE, c.DT_DOC,
       c.DT_E_S, c.VL_DOC, c.IND_PGTO, c.VL_DESC, c.VL_ABAT_NT, c.VL_MERC, c.IND_FRT, c.VL_FRT, c.VL_SEG,
       c.VL_OUT_DA, korva_fis.efd_branco(c.COD_MOD = '65', c.VL_BC_ICMS) AS VL_BC_ICMS,
       korva_fis.efd_branco(c.COD_MOD = '65', c.VL_ICMS) AS VL_ICMS, c.VL_BC_ICMS_ST, c.VL_ICMS_ST, c.VL_IPI,
       c.VL_PIS, c.VL_COFINS, c.VL_PIS_ST, c.VL_COFINS_ST,
       c.VALOR_TOTAL, c.TOTAL_ITEM, c.ID_NOTA_FISCAL, c.ID_ENTIDADE, c.UF, c.data_documento
  FROM (%1) c
 ORDER BY c.ID_NOTA_FISCAL
)SQL";

// The ST adjustments with a code made of the ST assessment's state and the history's kind and reversal flag:
// other debits 10, reversed credits 11, other credits 12, reversed debits 13, deductions 14 (an unknown pair
// gives an empty code); the code stored on the adjustment is not read.
constexpr auto Q_RegistroE220CodigoDaUf = R"SQL(
SELECT 'E220' AS REG,
       CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN s.uf || '109999'
            WHEN h.tipo = 'C' AND h.estorno = 1 THEN s.uf || '119999'
            WHEN h.tipo = 'C' AND h.estorno = 0 THEN s.uf || '129999'
            WHEN h.tipo = 'D' AND h.estorno = 1 THEN s.uf || '139999'
            WHEN h.tipo = 'E' AND h.estorno = 0 THEN s.uf || '149999'
            ELSE ' ' END AS COD_AJ_APUR,
       trim(h.descricao) AS DESCR_COMPL_AJ, i.valor AS VL_AJ_APUR
  FROM KORVA_FIS.APURACAO_ICMS_ST_ITEM i
  JOIN KORVA_FIS.APURACAO_ICMS_ST s ON s.id_apuracao_icms_st = i.id_apuracao_icms_st
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_icms_st = :id_apuracao_icms_st
 ORDER BY i.id_historico_icms, i.id_apuracao_icms_st_item
)SQL";

// The inventory knows no stock of others: every row is own stock in own hands, without a participant, so that
// an item's stock in a third party's warehouse, or stored as such, adds to its one line.
constexpr auto Q_LinhasInventarioProprio = R"SQL(
SELECT x.cod_item, x.descricao, x.unid, x.tipo_material, x.codigo_material, x.quantidade, x.valor_unitario,
       x.valor_item, 0 AS ind_prop, CAST(NULL AS varchar) AS cod_part
  FROM (%1) x
)SQL";

// The units of layout 009 and, with block H computed from stock, the unit of every product and raw material
// the inventory takes (a stock row in a warehouse of the company, a family printed in the inventory, not of
// direct application, not of the inactive situation left out), whatever its quantity: an item with no stock
// at the base date declares its unit although the inventory leaves it out.
constexpr auto Q_Registro0190UnidadesDoEstoque = R"SQL(
SELECT '0190' AS REG, u.codigo_unidade_medida AS UNID, u.descricao AS DESCR
  FROM KORVA_MAT.UNIDADE_MEDIDA u
 WHERE u.codigo_unidade_medida IN (
        SELECT x.UNID FROM (%1) x
        UNION
        SELECT COALESCE(p.codigo_unidade_medida, m.codigo_unidade_medida)
          FROM korva_mat.estoque e
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
          JOIN korva_mat.material m ON m.codigo_material = e.codigo_material
          JOIN korva_mat.familia f ON f.codigo_familia = m.codigo_familia
          LEFT JOIN korva_ven.produto p
                 ON p.codigo_material = m.codigo_material AND p.principal = 1 AND m.tipo_material = 'P'
         WHERE :enviar_inventario = 'S' AND :ultimo_processamento_0190 = 'N'
           AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND f.imprime_inventario = 1
           AND COALESCE(m.aplicacao_direta, 0) = 0
           AND (m.tipo_material = 'M' OR p.codigo_produto IS NOT NULL)
           AND (CAST(:situacao AS varchar) IS NULL OR m.situacao IS NULL OR m.situacao = ''
                OR m.situacao <> :situacao))
 ORDER BY u.codigo_unidade_medida
)SQL";

// DT_INV the period's last day, whatever the base date.
constexpr auto Q_RegistroH005FimDoPeriodo = R"SQL(
SELECT 'H005' AS REG, to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_INV, CAST(:VL_INV AS varchar) AS VL_INV,
       '01' AS MOT_INV
)SQL";

// The exports of layout 009 whose order's destination country is registered and of which a note in force of
// the company's finished orders was issued within the period.
constexpr auto Q_Registro1100PaisENotaDoPeriodo = R"SQL(
SELECT x.*
  FROM (%1) x
 WHERE EXISTS (SELECT 1
                 FROM korva_ven.invoice i
                 JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
                 JOIN korva_fis.pais p ON p.id_pais = o.pais_destino
                WHERE i.id_invoice = x.id_invoice)
   AND EXISTS (SELECT 1
                 FROM korva_ven.container c
                 JOIN korva_ven.pedido pd ON pd.sequencial_pedido = c.sequencial_pedido AND pd.situacao = 'F'
                 JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = pd.sequencial_pedido
                 JOIN korva_fis.v_nota_saida_icms v ON v.sequencial_nota = ns.sequencial_nota_saida
                WHERE c.id_invoice = x.id_invoice
                  AND v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                  AND v.cod_sit NOT IN ('02', '03', '04', '05')
                  AND v.data_emissao BETWEEN :data_inicial AND :data_final)
 ORDER BY x.id_invoice
)SQL";

} // namespace

const Leiaute& leiaute008() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute009(), QStringLiteral("008"), 8, false);
        l.removeBloco(QStringLiteral("K"));
        if (l.registro(QStringLiteral("0210")))
            l.remove(QStringLiteral("0210"));
        inventarioPorLinhas(l, QStringLiteral("Q_InventarioProprio"), Q_LinhasInventarioProprio);
        Registro h005 = *l.registro(QStringLiteral("H005"));
        h005.sql = QString::fromUtf8(Q_RegistroH005FimDoPeriodo);
        h005.consulta = QStringLiteral("Q_RegistroH005FimDoPeriodo");
        l.substitui(std::move(h005));
        l.registroMutavel(QStringLiteral("H010")).campos = 10;
        Registro r0190 = *l.registro(QStringLiteral("0190"));
        r0190.sql = QString::fromUtf8(Q_Registro0190UnidadesDoEstoque).arg(r0190.sql);
        r0190.consulta = QStringLiteral("Q_Registro0190UnidadesDoEstoque");
        l.substitui(std::move(r0190));
        Registro c100 = *l.registro(QStringLiteral("C100"));
        c100.sql = QString::fromUtf8(Q_RegistroC100NfceSemIcms).arg(c100.sql);
        c100.consulta = QStringLiteral("Q_RegistroC100NfceSemIcms");
        l.substitui(std::move(c100));
        Registro e220 = *l.registro(QStringLiteral("E220"));
        e220.sql = QString::fromUtf8(Q_RegistroE220CodigoDaUf);
        e220.consulta = QStringLiteral("Q_RegistroE220CodigoDaUf");
        l.substitui(std::move(e220));
        Registro r1100 = *l.registro(QStringLiteral("1100"));
        r1100.sql = QString::fromUtf8(Q_Registro1100PaisENotaDoPeriodo).arg(r1100.sql);
        r1100.consulta = QStringLiteral("Q_Registro1100PaisENotaDoPeriodo");
        l.substitui(std::move(r1100));
        return l;
    }();
    return leiaute;
}

} // namespace efd
