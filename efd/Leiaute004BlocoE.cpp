// Blocks E, G and 1 of layout "004": the file knows no assessment identifier, so the assessment's records
// read the rows of the companies listed on the screen by the period's dates (E110, E111 and E520), and the
// records drawn from documents read the notes and their categories' book flags instead of the books' views
// (E510, G110's exits, G130 and G140 from the entry note of the asset, 1105, 1400, 1700 and 1710). G125
// leaves the amounts and the instalment of a write-off ('BA' and 'OT') empty. Block H and 1100 are as in 005.
#include "efd/Leiaute004BlocoE.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

// E110's figures V (ending as the shared E110 line): the principal rows of the listed companies in the
// period, their stored totals and balances, the debit and credit entries that are no reversal (every entry of
// the kind, whatever its code), no adjustment of the debit and credit kinds and no special debits.
constexpr auto Q_RegistroE110Empresas = R"SQL(
WITH P AS (
    SELECT a.* FROM korva_fis.efd_periodos_empresas(:codigo_empresa, :consolidar, :data_inicial, :data_final) a
), L AS (
    SELECT P.id_apuracao_icms, i.valor, h.tipo
      FROM P
     CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(P.id_apuracao_icms) i
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     WHERE h.estorno = 0
), V AS (
    SELECT P.valor_saida AS vl_tot_debitos, 0 AS vl_aj_debitos,
           (SELECT sum(L.valor) FROM L WHERE L.id_apuracao_icms = P.id_apuracao_icms AND L.tipo = 'D')
               AS vl_tot_aj_debitos,
           P.estorno_credito AS vl_estornos_cred, P.valor_entrada AS vl_tot_creditos, 0 AS vl_aj_creditos,
           (SELECT sum(L.valor) FROM L WHERE L.id_apuracao_icms = P.id_apuracao_icms AND L.tipo = 'C')
               AS vl_tot_aj_creditos,
           P.estorno_debito AS vl_estornos_deb, P.saldo_credor_periodo_anterior AS vl_sld_credor_ant,
           P.saldo_devedor AS vl_sld_apurado, P.deducao AS vl_tot_ded, P.imposto_recolher AS vl_icms_recolher,
           P.saldo_credor_transportar AS vl_sld_credor_transportar, 0 AS deb_esp_lancamentos, 0 AS deb_esp_difal
      FROM P
)
)SQL";

// Every adjustment entry of those rows, its code made of the company's state and the history's kind (the
// table asks for a code, so a deduction has its own: 04, reversed 14), in the order of the history codes.
constexpr auto Q_RegistroE111Empresas = R"SQL(
SELECT 'E111' AS REG,
       CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN e.uf || '009999'
            WHEN h.tipo = 'C' AND h.estorno = 1 THEN e.uf || '019999'
            WHEN h.tipo = 'C' AND h.estorno = 0 THEN e.uf || '029999'
            WHEN h.tipo = 'D' AND h.estorno = 1 THEN e.uf || '039999'
            WHEN h.tipo = 'E' AND h.estorno = 0 THEN e.uf || '049999'
            WHEN h.tipo = 'E' AND h.estorno = 1 THEN e.uf || '149999'
            ELSE ' ' END AS COD_AJ_APUR,
       trim(h.descricao) AS DESCR_COMPL_AJ, i.valor AS VL_AJ_APUR, i.id_apuracao_icms_item
  FROM korva_fis.efd_periodos_empresas(:codigo_empresa, :consolidar, :data_inicial, :data_final) a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
 CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(a.id_apuracao_icms) i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 ORDER BY h.id_historico_icms, i.id_apuracao_icms_item
)SQL";

// The IPI of the items with IPI of the notes in the books that are neither cancelled nor denied (a denied
// note has no operation, and no C190 either), per CFOP and CST: every item's own total, base and IPI (the
// note's IPI repeated on each item, or its total, would count a note once per item), the sums taken of
// numbers, each direction truncated to cents.
constexpr auto Q_RegistroE510DasNotas = R"SQL(
SELECT 'E510' AS REG, s.cfop AS CFOP, s.cst_ipi AS CST_IPI, sum(s.total) AS VL_CONT_IPI,
       sum(s.base) AS VL_BC_IPI, sum(s.ipi) AS VL_IPI
  FROM (SELECT substr(i.cfop, 1, 4) AS cfop, lpad(COALESCE(i.cst_ipi, ''), 2, '0') AS cst_ipi,
               trunc(sum(COALESCE(i.total_item, 0)), 2) AS total,
               trunc(sum(COALESCE(i.base_calculo_ipi, 0)), 2) AS base, trunc(sum(i.valor_ipi_item), 2) AS ipi
          FROM korva_fis.efd_notas_livro(:codigo_empresa, :consolidar, :data_inicial, :data_final) d
          JOIN KORVA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = d.id_nota_fiscal
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
         WHERE n.situacao NOT IN ('C', 'G')
           AND i.valor_ipi_item > 0
         GROUP BY d.tipo_documento, 1, 2) s
 GROUP BY s.cfop, s.cst_ipi
 ORDER BY s.cfop, s.cst_ipi
)SQL";

// E520's figures V (ending as the shared E520 line): the IPI rows of the listed companies for the period's
// month, with the entries of each row and of its partial periods.
constexpr auto Q_RegistroE520Empresas = R"SQL(
WITH P AS (
    SELECT p.*
      FROM KORVA_FIS.APURACAO_IPI p
     WHERE p.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
       AND CAST(p.data_inicial AS date) = CAST(:data_inicial AS date)
       AND CAST(p.data_final AS date)
           = CAST(date_trunc('month', CAST(:data_final AS date)) + INTERVAL '1 month - 1 day' AS date)
), ITENS AS (
    SELECT P.id_apuracao_ipi, i.valor, h.tipo, h.estorno
      FROM P
      JOIN KORVA_FIS.APURACAO_IPI_ITEM i
        ON i.id_apuracao_ipi = P.id_apuracao_ipi
        OR i.id_apuracao_ipi IN (SELECT r.id_apuracao_icms_parcial FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS r
                                  WHERE r.id_apuracao_icms_principal = P.id_apuracao_ipi)
      JOIN KORVA_FIS.HISTORICO_IPI h ON h.id_historico_ipi = i.id_historico_ipi
), V AS (
    SELECT P.saldo_credor_periodo_anterior AS sd_ant, P.valor_saida AS deb, P.valor_entrada AS cred,
           COALESCE((SELECT sum(t.valor) FROM ITENS t
                      WHERE t.id_apuracao_ipi = P.id_apuracao_ipi AND t.tipo = 'D' AND t.estorno = 0), 0)
               + COALESCE(P.estorno_credito, 0) AS od,
           COALESCE((SELECT sum(t.valor) FROM ITENS t
                      WHERE t.id_apuracao_ipi = P.id_apuracao_ipi AND t.tipo = 'C' AND t.estorno = 0), 0)
               + COALESCE(P.estorno_debito, 0) + COALESCE(P.deducao, 0) AS oc,
           P.saldo_credor_transportar AS sc, P.imposto_recolher AS sd
      FROM P
)
)SQL";

// G110's exits: the exit notes in the books of the listed companies issued in the period whose situation
// (computed from the note, as 1400 tests it) is no cancellation, denial or voiding. The note's total counts
// once per note, in VL_TOTAL and, for an export, in VL_TRIB_EXP; the other notes' items with ICMS add their
// base.
constexpr auto Q_SaidasG110DasNotas = R"SQL(
SELECT COALESCE(sum(CASE WHEN x.sub_operacao = 'exp' THEN CASE WHEN x.primeiro THEN x.valor_total ELSE 0 END
                         WHEN x.valor_icms > 0 THEN x.base_calculo_icms
                         ELSE 0 END), 0) AS vl_trib_exp,
       COALESCE(sum(CASE WHEN x.primeiro THEN x.valor_total ELSE 0 END), 0) AS vl_total
  FROM (SELECT c.sub_operacao, COALESCE(n.valor_total, 0) AS valor_total, i.valor_icms, i.base_calculo_icms,
               row_number() OVER (PARTITION BY n.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota) = 1
                   AS primeiro
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
         WHERE n.tipo_documento = 1
           AND c.livro_fiscal = 1
           AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_emissao BETWEEN :data_inicial AND :data_final
           AND korva_fis.efd_situacao_nota(n.situacao, n.emitente, n.finalidade_emissao)
               NOT IN ('02', '03', '04', '05')) x
)SQL";

// G125 of 005 (%1) with the end of the appropriation and the write-off ('BA', 'OT') carrying no amounts and
// no instalment: those fields are empty.
constexpr auto Q_RegistroG125BaixaVazia = R"SQL(
SELECT g.REG, g.COD_IND_BEM, g.DT_MOV, g.TIPO_MOV,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.VL_IMOB_ICMS_OP END AS VL_IMOB_ICMS_OP,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.VL_IMOB_ICMS_ST END AS VL_IMOB_ICMS_ST,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.VL_IMOB_ICMS_FRT END AS VL_IMOB_ICMS_FRT,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.VL_IMOB_ICMS_DIF END AS VL_IMOB_ICMS_DIF,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.NUM_PARC END AS NUM_PARC,
       CASE WHEN g.TIPO_MOV IN ('BA', 'OT') THEN NULL ELSE g.VL_PARC_PASS END AS VL_PARC_PASS,
       g.id_bem, g.seq
  FROM (%1) g
 ORDER BY g.seq
)SQL";

// The entry note of each movement's asset (through the asset's entry item) with a document, its supplier's
// entity and its category's model; read for the period's movements at once, in the movements' order.
constexpr auto Q_RegistroG130DaNotaEntrada = R"SQL(
SELECT DISTINCT ON (m.seq, ne.sequencial_nota_entrada)
       'G130' AS REG, '1' AS IND_EMIT, CAST(f.id_entidade AS varchar) AS COD_PART, md.codigo AS COD_MOD,
       COALESCE(NULLIF(substr(trim(ne.serie), 1, 3), ''), ' ') AS SERIE,
       substr(CAST(ne.nota_entrada AS varchar), 1, 9) AS NUM_DOC, COALESCE(ne.chave_acesso_nfe, ' ') AS CHV_NFE_CTE,
       to_char(ne.data_emissao, 'DDMMYYYY') AS DT_DOC, m.seq, ne.sequencial_nota_entrada
  FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) m
  JOIN korva_fis.bem b ON b.id_bem = m.id_bem
  JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
  JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
  JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor
  JOIN korva_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
  LEFT JOIN korva_fis.modelo_documento_efd md ON md.id_modelo_documento_efd = c.id_modelo_documento_efd
 WHERE m.tipo_mov IN ('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')
 /*PAI(I)*/ AND m.seq = :seq /*PAI(F)*/
 ORDER BY m.seq, ne.sequencial_nota_entrada
)SQL";

// The asset's own item of that entry note (not the items of the note's other assets): a material or service
// by its material code, another material by its main product.
constexpr auto Q_RegistroG140DoItemEntrada = R"SQL(
SELECT 'G140' AS REG,
       CAST(row_number() OVER (PARTITION BY m.seq, ie.sequencial_nota_entrada ORDER BY ie.sequencial_item_entrada)
            AS varchar) AS NUM_ITEM,
       CASE WHEN mt.tipo_material IN ('M', 'S') OR p.codigo_produto IS NULL
            THEN 'M' || CAST(mt.codigo_material AS varchar) ELSE p.codigo_produto END AS COD_ITEM,
       m.seq, ie.sequencial_nota_entrada
  FROM korva_fis.efd_movimentos_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) m
  JOIN korva_fis.bem b ON b.id_bem = m.id_bem
  JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
  JOIN korva_mat.material mt ON mt.codigo_material = ie.codigo_material
  LEFT JOIN LATERAL (SELECT pr.codigo_produto FROM korva_ven.produto pr
                      WHERE pr.codigo_material = mt.codigo_material AND COALESCE(pr.principal, 1) = 1
                      ORDER BY pr.codigo_produto LIMIT 1) p ON true
 WHERE m.tipo_mov IN ('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')
 /*PAI(I)*/ AND m.seq = :seq AND ie.sequencial_nota_entrada = :sequencial_nota_entrada /*PAI(F)*/
 ORDER BY m.seq, ie.sequencial_nota_entrada, ie.sequencial_item_entrada
)SQL";

// The sources of 1400 from the notes whose category writes 1400 and the books: the items of entries from Mato
// Grosso's exempt rural producers (situation in force, by the entry date of the older layouts: the entry date
// when later than the issue, the issue date when the entry is earlier, else the entry date) under the item's
// code marked 'E', by the producer's municipality; the exits billed by a freight bill collected in Mato
// Grosso (the note's first bill), not cancelled, as the transport service, by the collection city, each with
// its total. codigo_material: the entry item's material, which 0200 declares the marked code with.
constexpr auto Q_Fontes1400DasNotas = R"SQL(
SELECT CASE WHEN i.codigo_produto LIKE 'E%' THEN i.codigo_produto ELSE 'E' || i.codigo_produto END AS cod_item,
       lpad(CAST(n.codigo_municipio_dest AS varchar), 7, '0') AS mun, COALESCE(i.total_item, 0) AS valor,
       i.codigo_material
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.categoria
  JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
 WHERE n.tipo_documento = 0
   AND c.efd_registro1400 = 1
   AND c.livro_fiscal = 1
   AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.origem = 'FE'
   AND n.inscricao_estadual_dest = 'ISENTO'
   AND n.uf_dest = 'MT'
   AND korva_fis.efd_situacao_nota(n.situacao, n.emitente, n.finalidade_emissao) NOT IN ('02', '03', '04', '05')
   AND CASE WHEN n.data_saida_entrada > n.data_emissao THEN n.data_saida_entrada
            WHEN n.data_saida_entrada < n.data_emissao THEN n.data_emissao
            ELSE n.data_saida_entrada END BETWEEN :data_inicial AND :data_final
UNION ALL
SELECT 'SERVICO TRANSPORTE', lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0'), COALESCE(n.valor_total, 0),
       CAST(NULL AS numeric)
  FROM KORVA_MAT.NOTA_SAIDA n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
 CROSS JOIN LATERAL (SELECT f.id_cidade_coleta FROM KORVA_PEC.FRETE_CTRC f
                      WHERE f.sequencial_nota_saida_frete = n.sequencial_nota_saida
                      ORDER BY f.id_frete_ctrc LIMIT 1) f
  JOIN KORVA_FIN.CIDADE co ON co.id_cidade = f.id_cidade_coleta AND co.uf = 'MT'
 WHERE c.efd_registro1400 = 1
   AND c.livro_fiscal = 1
   AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_emissao BETWEEN :data_inicial AND :data_final
   AND COALESCE(n.situacao, ' ') <> 'C'
)SQL";

// One line per item code and municipality (%1: the sources).
constexpr auto Q_Registro1400DasNotas = R"SQL(
SELECT '1400' AS REG, f.cod_item AS COD_ITEM_IPM, f.mun AS MUN,
       korva.fmt_decimal(sum(f.valor), 2, ',', true) AS VALOR
  FROM (%1) f
 GROUP BY f.cod_item, f.mun
 ORDER BY f.cod_item, f.mun
)SQL";

// 1400's codes for 0200: each under key 17 with the entry item's material; the transport service, which has
// none, is declared with the unit 'UN' (key 11, for 0190).
constexpr auto Q_Pre1400DasNotas = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (%1) f
 CROSS JOIN LATERAL (SELECT 17 AS chave, CAST(f.cod_item AS varchar) AS caracter, f.codigo_material AS numero
                     UNION ALL
                     SELECT 11, CAST('UN' AS varchar), CAST(NULL AS numeric) WHERE f.codigo_material IS NULL) k
)SQL";

// The exit items of the notes of the invoice's containers whose category writes 1105 and the books (cancelled
// ones too), with the category's model (55 without one) and the item code of rule B (the product's code for a
// product, 'M' and the material code for a material or service unless the item's code already has the 'M').
constexpr auto Q_Registro1105DasNotas = R"SQL(
SELECT '1105' AS REG, COALESCE(NULLIF(trim(m.codigo), ''), '55') AS COD_MOD,
       COALESCE(NULLIF(substr(trim(n.serie), 1, 3), ''), ' ') AS SERIE,
       substr(CAST(n.numero_documento AS varchar), 1, 9) AS NUM_DOC, COALESCE(n.chave_acesso, ' ') AS CHV_NFE,
       to_char(n.data_emissao, 'DDMMYYYY') AS DT_DOC,
       CASE WHEN COALESCE(t.tipo_material, mat.tipo_material) = 'P' THEN pr.codigo_produto
            WHEN COALESCE(t.tipo_material, mat.tipo_material) IN ('M', 'S') AND i.codigo_produto LIKE 'M%'
            THEN i.codigo_produto
            WHEN COALESCE(t.tipo_material, mat.tipo_material) IN ('M', 'S')
            THEN 'M' || CAST(COALESCE(t.codigo_material, mat.codigo_material) AS varchar)
            ELSE COALESCE(pr.codigo_produto, concat(i.codigo_produto, '-', CAST(i.id_item_nota AS varchar)))
            END AS COD_ITEM,
       c.id_container AS ID_CONTAINER, c.id_invoice
  FROM KORVA_VEN.CONTAINER c
  JOIN KORVA_MAT.NOTA_SAIDA ns ON ns.sequencial_pedido = c.sequencial_pedido
  JOIN KORVA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = ns.id_nota_fiscal
  JOIN KORVA_VEN.CATEGORIA_PEDIDO cat ON cat.sequencial_categoria_pedido = n.categoria
  JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN KORVA_VEN.PRODUTO pr ON pr.codigo_produto = i.codigo_produto AND COALESCE(pr.principal, 1) = 1
  LEFT JOIN KORVA_MAT.MATERIAL t ON t.codigo_material = pr.codigo_material
  LEFT JOIN KORVA_MAT.MATERIAL mat ON mat.codigo_material = i.codigo_material
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = cat.id_modelo_documento_efd
 WHERE n.tipo_documento = 1
   AND cat.efd_registro1105 = 1
   AND cat.livro_fiscal = 1
   /*PAI(I)*/ AND c.id_invoice = :id_invoice /*PAI(F)*/
 ORDER BY c.id_invoice, c.id_container, n.numero_documento, i.numero_item, i.id_item_nota
)SQL";

// The notes of the books of the listed companies in the period whose category writes C100: 1700 lists those
// issued in contingency.
constexpr auto Q_NotasC100DoLivro = R"SQL(
SELECT d.id_nota_fiscal
  FROM korva_fis.efd_notas_livro(:codigo_empresa, :consolidar, :data_inicial, :data_final) d
 WHERE d.efd_registroc100 = 1
)SQL";

// 1710 within the 1700 line's range lists the cancelled contingency notes of those categories (these) besides
// the voided NF-e and CT-e numbers of the listed companies in the period.
constexpr auto Q_CanceladasDoLivro = R"SQL(
SELECT n.numero_documento AS n
  FROM korva_fis.efd_notas_livro(:codigo_empresa, :consolidar, :data_inicial, :data_final) l
  JOIN KORVA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = l.id_nota_fiscal
 WHERE l.efd_registroc100 = 1
   AND n.forma_emissao IN (2, 5)
   AND n.situacao = 'C'
)SQL";

QString S(const char* sql) {
    return QString::fromUtf8(sql);
}

} // namespace

void blocosEG1Leiaute004(Leiaute& l) {
    l.trocaConsulta(QStringLiteral("E110"), QStringLiteral("Q_RegistroE110Empresas"),
                    S(Q_RegistroE110Empresas) + S(sqlLinhaE110()));
    l.trocaConsulta(QStringLiteral("E111"), QStringLiteral("Q_RegistroE111Empresas"),
                    S(Q_RegistroE111Empresas));
    l.trocaConsulta(QStringLiteral("E510"), QStringLiteral("Q_RegistroE510DasNotas"),
                    S(Q_RegistroE510DasNotas));
    l.trocaConsulta(QStringLiteral("E520"), QStringLiteral("Q_RegistroE520Empresas"),
                    S(Q_RegistroE520Empresas) + S(sqlLinhaE520()));

    l.trocaConsulta(QStringLiteral("G110"), QStringLiteral("Q_RegistroG110SaidasDasNotas"),
                    sqlG110(S(Q_SaidasG110DasNotas)));
    l.trocaConsulta(QStringLiteral("G125"), QStringLiteral("Q_RegistroG125BaixaVazia"),
                    S(Q_RegistroG125BaixaVazia).arg(l.registro(QStringLiteral("G125"))->sql));
    l.trocaConsulta(QStringLiteral("G130"), QStringLiteral("Q_RegistroG130DaNotaEntrada"),
                    S(Q_RegistroG130DaNotaEntrada));
    Registro& g140 = l.registroMutavel(QStringLiteral("G140"));
    g140.sql = S(Q_RegistroG140DoItemEntrada);
    g140.consulta = QStringLiteral("Q_RegistroG140DoItemEntrada");
    g140.vinculo = {{QStringLiteral("seq"), QStringLiteral("seq")},
                    {QStringLiteral("sequencial_nota_entrada"), QStringLiteral("sequencial_nota_entrada")}};

    l.trocaConsulta(QStringLiteral("1105"), QStringLiteral("Q_Registro1105DasNotas"),
                    S(Q_Registro1105DasNotas));
    l.trocaConsulta(QStringLiteral("1400"), QStringLiteral("Q_Registro1400DasNotas"),
                    S(Q_Registro1400DasNotas).arg(S(Q_Fontes1400DasNotas)));
    l.acao(QStringLiteral("PRE_1400")) = [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre1400DasNotas"), S(Q_Pre1400DasNotas).arg(S(Q_Fontes1400DasNotas)));
    };
    l.trocaConsulta(QStringLiteral("1700"), QStringLiteral("Q_Registro1700DasNotas"),
                    sqlRegistro1700(S(Q_NotasC100DoLivro)));
    l.trocaConsulta(QStringLiteral("1710"), QStringLiteral("Q_Registro1710DasNotas"),
                    sqlRegistro1710(S(Q_CanceladasDoLivro)));
}

} // namespace efd
