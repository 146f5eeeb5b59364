// Block G: the CIAP control of fixed assets (G110 with the period's asset movements G125, their entry
// documents G130 and items G140).
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

// The period's CIAP summary, when the period has instalments of the CIAP assets of the company group
// (korva_fis.efd_bens_ciap, the selection block 0 declares). SALDO_IN_ICMS and SOM_PARC sum the period's movements (G125): empty when there is none.
// IND_PER_SAI is the share of taxed and exported exits in all exits of the period (C100, C400, C500, D100,
// D500 of the group, not cancelled, denied or voided): the ICMS base of items with ICMS other than exports,
// plus the first item's total of each export document, over the items' totals. A month without exits has
// no share: IND_PER_SAI and ICMS_APROP are 0 instead of a division by zero.
constexpr auto Q_RegistroG110 = R"SQL(
SELECT 'G110' AS REG,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN,
       korva.fmt_decimal(m.saldo_in_icms, 2, ',') AS SALDO_IN_ICMS,
       korva.fmt_decimal(m.som_parc, 2, ',') AS SOM_PARC,
       korva.fmt_decimal(s.vl_trib_exp, 2, ',') AS VL_TRIB_EXP,
       korva.fmt_decimal(s.vl_total, 2, ',') AS VL_TOTAL,
       korva.fmt_decimal(i.ind_per_sai, 4, ',') AS IND_PER_SAI,
       korva.fmt_decimal(g.parcelas * i.ind_per_sai, 2, ',') AS ICMS_APROP,
       '0,00' AS SOM_ICMS_OC
  FROM (SELECT sum(c.valor) AS parcelas
          FROM korva_fis.efd_bens_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) b
          JOIN korva_fis.conta_corrente_ciap c ON c.id_bem = b.id_bem
         WHERE c.data_referencia BETWEEN :data_inicial AND :data_final
        HAVING count(*) > 0) g
 CROSS JOIN (SELECT sum(CASE WHEN x.tipo_mov IN ('SI', 'CI')
                             THEN x.vl_imob_icms_op + x.vl_imob_icms_st + x.vl_imob_icms_frt + x.vl_imob_icms_dif
                             ELSE 0 END) AS saldo_in_icms,
                    sum(x.vl_parc_pass) AS som_parc
               FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) x) m
 CROSS JOIN (%1) s
 CROSS JOIN LATERAL (SELECT CASE WHEN s.vl_total = 0 THEN 0
                                 ELSE round(s.vl_trib_exp / s.vl_total, 4) END AS ind_per_sai) i
)SQL";

// The exits of G110's share (%1 in it): VL_TRIB_EXP and VL_TOTAL.
constexpr auto Q_SaidasG110 = R"SQL(
SELECT COALESCE(sum(CASE WHEN n.sub_operacao_categoria = 'exp'
                          THEN CASE WHEN n.numero_item = n.primeiro_item THEN n.total_item ELSE 0 END
                          WHEN n.valor_icms > 0 THEN n.base_calculo_icms
                          ELSE 0 END), 0) AS vl_trib_exp,
        COALESCE(sum(n.total_item), 0) AS vl_total
   FROM (SELECT v.sub_operacao_categoria, v.numero_item, v.total_item, v.valor_icms, v.base_calculo_icms,
                min(v.numero_item) OVER (PARTITION BY v.id_nota_fiscal) AS primeiro_item
           FROM pg_temp.efd_notas_periodo v
          WHERE v.operacao = 'S'
            AND v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
            AND v.data_emissao BETWEEN :data_inicial AND :data_final
            AND v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
            AND v.cod_sit NOT IN ('02', '03', '04', '05')) n
)SQL";

constexpr auto Q_RegistroG125 = R"SQL(
SELECT 'G125' AS REG, substr(m.codigo_bem, 1, 15) AS COD_IND_BEM, to_char(m.dt_mov, 'DDMMYYYY') AS DT_MOV,
       m.tipo_mov AS TIPO_MOV,
       korva.fmt_decimal(m.vl_imob_icms_op, 2, ',') AS VL_IMOB_ICMS_OP,
       korva.fmt_decimal(m.vl_imob_icms_st, 2, ',') AS VL_IMOB_ICMS_ST,
       korva.fmt_decimal(m.vl_imob_icms_frt, 2, ',') AS VL_IMOB_ICMS_FRT,
       korva.fmt_decimal(m.vl_imob_icms_dif, 2, ',') AS VL_IMOB_ICMS_DIF,
       lpad(CAST(m.num_parc AS varchar), 3, '0') AS NUM_PARC,
       korva.fmt_decimal(m.vl_parc_pass, 2, ',', true) AS VL_PARC_PASS,
       m.id_bem, m.seq
  FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) m
 ORDER BY m.seq
)SQL";

// The movements whose entry documents are declared.
constexpr auto movimentosComDocumento = "('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')";

// The entry document of each movement's asset (through the asset's entry item), in records C100, C400,
// C500, D100 or D500; read for the period's movements at once, in the movements' order. The book is read
// per asset item (OFFSET 0 keeps the planner from joining the whole book to the few movements).
constexpr auto Q_RegistroG130 = R"SQL(
SELECT DISTINCT ON (m.seq, v.id_nota_fiscal)
       'G130' AS REG, '1' AS IND_EMIT, v.cod_part AS COD_PART, v.modelo AS COD_MOD,
       COALESCE(NULLIF(substr(trim(v.serie), 1, 3), ''), ' ') AS SERIE,
       substr(CAST(v.documento AS varchar), 1, 9) AS NUM_DOC, COALESCE(v.chave_acesso, ' ') AS CHV_NFE_CTE,
       to_char(v.data_emissao, 'DDMMYYYY') AS DT_DOC, ' ' AS NUM_DA,
       m.seq, v.id_nota_fiscal, v.id_item_nota
  FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) m
  JOIN korva_fis.bem b ON b.id_bem = m.id_bem
  JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
  CROSS JOIN LATERAL (SELECT * FROM korva_fis.v_nota_entrada_icms x WHERE x.id_item_nota = ie.id_item_nota OFFSET 0) v
 WHERE m.tipo_mov IN %1
   AND v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
 /*PAI(I)*/ AND m.seq = :seq /*PAI(F)*/
 ORDER BY m.seq, v.id_nota_fiscal
)SQL";

// The asset's item of the entry document, with the movement's four amounts.
constexpr auto Q_RegistroG140 = R"SQL(
SELECT 'G140' AS REG,
       CAST(row_number() OVER (PARTITION BY m.seq, v.id_nota_fiscal ORDER BY v.numero_item) AS varchar) AS NUM_ITEM,
       COALESCE(p.codigo_produto, 'M' || CAST(v.codigo_material AS varchar)) AS COD_ITEM,
       korva.fmt_decimal(trunc(v.quantidade, 3), 5, ',') AS QTDE, v.unidade_medida AS UNID,
       korva.fmt_decimal(m.vl_imob_icms_op, 2, ',') AS VL_ICMS_OP_APLICADO,
       korva.fmt_decimal(m.vl_imob_icms_st, 2, ',') AS VL_ICMS_ST_APLICADO,
       korva.fmt_decimal(m.vl_imob_icms_frt, 2, ',') AS VL_ICMS_FRT_APLICADO,
       korva.fmt_decimal(m.vl_imob_icms_dif, 2, ',') AS VL_ICMS_DIF_APLICADO,
       m.seq, v.id_nota_fiscal
  FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) m
  JOIN korva_fis.bem b ON b.id_bem = m.id_bem
  JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
  CROSS JOIN LATERAL (SELECT * FROM korva_fis.v_nota_entrada_icms x WHERE x.id_item_nota = ie.id_item_nota OFFSET 0) v
  LEFT JOIN korva_ven.produto p ON p.codigo_produto = v.codigo_produto
 WHERE m.tipo_mov IN %1
   AND v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
 /*PAI(I)*/ AND m.seq = :seq AND v.id_nota_fiscal = :id_nota_fiscal /*PAI(F)*/
 ORDER BY m.seq, v.id_nota_fiscal, v.numero_item
)SQL";

QString comMovimentos(const char* sql) {
    return QString::fromUtf8(sql).arg(QLatin1String(movimentosComDocumento));
}

} // namespace

QString sqlG110(const QString& saidas) {
    return QString::fromUtf8(Q_RegistroG110).arg(saidas);
}

void adicionaBlocoG(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("G"), sqlAberturaComMovimento(QStringLiteral("G")));
    // G110 was opened in block 0 (whose CIAP records it gates) and left open; the block has data when it
    // has its row, which the block's step then writes.
    b.temMovimento = [](ExecucaoEFD& e) { return e.temLinhas(QStringLiteral("G110")) ? 1 : 0; };
    l.adiciona(Registro{.codigo = QStringLiteral("G110"),
                        .campos = 10,
                        .sql = sqlG110(QString::fromUtf8(Q_SaidasG110)),
                        .busca = Busca::Unica,
                        .mantemAberta = true});
    l.adiciona(Registro{.codigo = QStringLiteral("G125"),
                        .campos = 10,
                        .pai = QStringLiteral("G110"),
                        .sql = QString::fromUtf8(Q_RegistroG125)});
    l.adiciona(Registro{.codigo = QStringLiteral("G130"),
                        .campos = 9,
                        .pai = QStringLiteral("G125"),
                        .sql = comMovimentos(Q_RegistroG130),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("seq"), QStringLiteral("seq")}}});
    l.adiciona(Registro{.codigo = QStringLiteral("G140"),
                        .campos = 9,
                        .pai = QStringLiteral("G130"),
                        .sql = comMovimentos(Q_RegistroG140),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("seq"), QStringLiteral("seq")},
                                    {QStringLiteral("id_nota_fiscal"), QStringLiteral("id_nota_fiscal")}}});
    b.insere(registro(QStringLiteral("G110")));
}

} // namespace efd
