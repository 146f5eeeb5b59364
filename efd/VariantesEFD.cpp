// Differences that several layouts share, each applied to a catalogue by a function that a layout's own file
// calls by name. A difference lives here once more than one layout takes it; a layout's own queries stay in
// its file.
#include "efd/VariantesEFD.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

#include <optional>

namespace efd {

namespace {

// 1100 of the layouts before 2020: every export declared direct (NAT_EXP 0), its RE number and date whatever
// the declaration's type; `%2` names the column NRO_DE takes (the stored number, its digits or the sales order).
constexpr auto Q_Registro1100Anterior2020 = R"SQL(
SELECT x.REG, x.IND_DOC, x.%2 AS NRO_DE, x.DT_DE, '0' AS NAT_EXP, x.re_declarado AS NRO_RE,
       x.data_re_declarado AS DT_RE, x.CHC_EMB, x.DT_CHC, x.DT_AVB, x.TP_CHC, x.PAIS, x.id_invoice,
       x.re_declarado, x.data_re_declarado, x.nro_de_digitos, x.ordem_venda
  FROM (%1) x
 ORDER BY x.id_invoice
)SQL";

// The components of a product's technical sheet, and of the sheets taken whole as its items (one level), per
// component code; items of kind 'G' are no components. A quantity in another unit than the product's is
// divided by the product's net weight, where it has one.
constexpr auto Q_Registro0210 = R"SQL(
SELECT '0210' AS REG, substr(c.cod_item_comp, 1, 60) AS COD_ITEM_COMP,
       korva.fmt_decimal(sum(c.quantidade), 6, ',') AS QTD_COMP, korva.fmt_decimal(0, 4, ',') AS PERDA,
       c.codigo_material, c.codigo_unidade_medida, c.tipo_material
  FROM (SELECT CASE WHEN i.tipo = 'P' THEN ip.codigo_produto
                    ELSE 'M' || CAST(i.codigo_material AS varchar) END AS cod_item_comp,
               CASE WHEN i.tipo = 'P' THEN ip.codigo_material ELSE i.codigo_material END AS codigo_material,
               COALESCE(i.codigo_unidade_medida, m.codigo_unidade_medida) AS codigo_unidade_medida,
               CASE WHEN i.tipo = 'P' THEN 'P' ELSE 'M' END AS tipo_material,
               CASE WHEN p.codigo_unidade_medida <> COALESCE(i.codigo_unidade_medida, m.codigo_unidade_medida)
                         AND COALESCE(p.peso_liquido, 0) <> 0
                    THEN i.quantidade * s.fator / p.peso_liquido
                    ELSE i.quantidade * s.fator END AS quantidade
          FROM korva_ven.produto p
          JOIN korva_pcp.ficha_tecnica_item f ON f.id_ficha_tecnica = p.id_ficha_tecnica AND f.tipo <> 'G'
         CROSS JOIN LATERAL (SELECT f.id_ficha_tecnica_item, CAST(1 AS numeric) AS fator WHERE f.tipo <> 'F'
                             UNION ALL
                             SELECT x.id_ficha_tecnica_item, f.quantidade
                               FROM korva_pcp.ficha_tecnica_item x
                              WHERE f.tipo = 'F' AND x.id_ficha_tecnica = f.id_ficha_tecnica_componente
                                AND x.tipo NOT IN ('G', 'F')) s
          JOIN korva_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica_item = s.id_ficha_tecnica_item
          LEFT JOIN korva_ven.produto ip ON ip.sequencial_produto = i.sequencial_produto
          LEFT JOIN korva_mat.material m ON m.codigo_material = COALESCE(i.codigo_material, ip.codigo_material)
         WHERE p.codigo_produto = :codigo_produto) c
 GROUP BY c.cod_item_comp, c.codigo_material, c.codigo_unidade_medida, c.tipo_material
 ORDER BY c.cod_item_comp
)SQL";

// Pre-scan of 0210: the components of every 0200 item of types 00 to 05 and 10 go to the items (6 for a
// material, 10 for a product) and their units to key 11, when block K is generated without its production
// records and the item is of type 03 or 04 (the two conditions of the Part's loop, read together).
constexpr auto Q_Pre0210 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
SELECT c.chave, c.numero, c.caracter
  FROM (%1) item0200
 CROSS JOIN LATERAL (%2) k
 CROSS JOIN LATERAL (VALUES (CASE WHEN k.tipo_material = 'M' THEN 6 ELSE 10 END,
                             CASE WHEN k.tipo_material = 'M' THEN k.codigo_material END, k.COD_ITEM_COMP),
                            (11, CAST(NULL AS numeric), k.codigo_unidade_medida)) AS c (chave, numero, caracter)
 WHERE CAST(:gera_bloco_k AS integer) = 1 AND CAST(:bloco_k_completo AS integer) = 0
   AND item0200.TIPO_ITEM IN ('03', '04')
   AND (c.numero IS NOT NULL OR c.caracter IS NOT NULL)
)SQL";

// The conversions of the material's units in which the company's items of the period moved, other than its
// own unit: the unit and the factor as a plain number.
constexpr auto Q_Registro0220SemBarra = R"SQL(
SELECT '0220' AS REG, c.unidade_medida_conversao AS UNID_CONV, c.fator_conversao AS FAT_CONV, c.cod_item
  FROM (SELECT DISTINCT i.cod_item, cv.unidade_medida_conversao, cv.fator_conversao
          FROM korva_fis.efd_itens_documentos(:codigo_empresa, :data_inicial, :data_final, :consolidar) i
          JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
          JOIN korva_mat.conversao_unidade cv
            ON cv.codigo_material = i.codigo_material AND cv.unidade_medida_conversao = i.unidade
         WHERE i.unidade <> m.codigo_unidade_medida) c
 WHERE 1 = 1
 /*PAI(I)*/ AND c.cod_item = :cod_item /*PAI(F)*/
 ORDER BY c.cod_item, c.unidade_medida_conversao, c.fator_conversao
)SQL";

// Card receipts of the company's point-of-sale receipts of the period (in force, or cancelled NFC-e issued
// in contingency), per card operator's entity: credit and debit tariffs summed apart. Layout 012 and older count
// a receipt only when its own operator is its tariff's.
constexpr auto Q_Registro1600 = R"SQL(
SELECT '1600' AS REG, CAST(o.id_entidade AS varchar) AS COD_PART,
       COALESCE(sum(r.valor) FILTER (WHERE t.tipo_credito_debito = 'C'), 0) AS TOT_CREDITO,
       COALESCE(sum(r.valor) FILTER (WHERE t.tipo_credito_debito = 'D'), 0) AS TOT_DEBITO,
       o.id_entidade AS COD_PART_NUMERO
  FROM korva_pdv.cupom c
  JOIN korva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom
  JOIN korva_pdv.cartao_tarifa t ON t.id_cartao_tarifa = r.id_cartao_tarifa
  JOIN korva_pdv.cartao_operadora o ON o.id_cartao_operadora = t.id_cartao_operadora
 WHERE c.codigo_empresa = :codigo_empresa
   AND c.data_emissao BETWEEN :data_inicial AND :data_final
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND COALESCE(c.tipo_emissao_nfce, 1) <> 1))
   AND (CAST(:versao_leiaute AS integer) >= 13 OR r.id_cartao_operadora = t.id_cartao_operadora)
 GROUP BY o.id_entidade
 ORDER BY o.id_entidade
)SQL";

constexpr auto Q_Pre1600 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 13, t.COD_PART_NUMERO FROM (%1) t
)SQL";

// One C100 line per voided NF-e (model 55) and NFC-e (model 65) number of the period of the companies in
// scope, COD_SIT '05', its series and number, every other field empty. IND_OPER: the voiding's own indicator;
// else 0 for the series of raw-material entries and exit returns (when no exit series has it too), else 1.
// Layout 007 and older: no NFC-e numbers, and every voided NF-e number is an exit.
constexpr auto Q_C100Inutilizadas = R"SQL(
SELECT 'C100' AS REG, CAST(x.ind_oper AS varchar) AS IND_OPER, '0' AS IND_EMIT, ' ' AS COD_PART,
       x.cod_mod AS COD_MOD, '05' AS COD_SIT, COALESCE(NULLIF(trim(x.serie), ''), ' ') AS SER,
       substr(CAST(x.numero AS varchar), 1, 9) AS NUM_DOC,
       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '
  FROM (SELECT '55' AS cod_mod, i.serie, i.numero,
               CASE WHEN CAST(:versao_leiaute AS integer) <= 7 THEN 1
                    ELSE COALESCE(i.indicador_operacao,
                                  CASE WHEN i.serie IN (p.serie, p.serie_devolucao_entrada, p.serie_dev_materia_prima,
                                                        p.serie_nfse)
                                           THEN 1
                                       WHEN i.serie IN (p.serie_materia_prima, p.serie_devolucao_saida) THEN 0
                                       ELSE 1 END) END AS ind_oper
          FROM pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(:data_inicial, :data_final) i
          LEFT JOIN korva_ven.parametros p ON p.codigo_empresa = i.codigo_empresa
         WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT '65', i.serie, i.numero, 1
          FROM pkg_inutilizacao_nfce.ppl_inutilizacao_nfce(:data_inicial, :data_final) i
         WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND CAST(:versao_leiaute AS integer) >= 8) x
 ORDER BY x.cod_mod, x.serie, x.numero
)SQL";

// One D100 line per voided CT-e number of the company in the period: an exit of model 57, COD_SIT '05', no
// participant, dates, key or municipalities, IND_FRT '9' and amounts 0.
constexpr auto Q_D100Inutilizadas = R"SQL(
SELECT 'D100' AS REG, '1' AS IND_OPER, '0' AS IND_EMIT, ' ' AS COD_PART, '57' AS COD_MOD, '05' AS COD_SIT,
       substr(COALESCE(NULLIF(trim(i.serie), ''), ' '), 1, 3) AS SER, ' ' AS SUB, i.numero AS NUM_DOC,
       ' ' AS CHV_CTE, ' ' AS DT_DOC, ' ' AS DT_A_P, ' ' AS TP_CT_E, ' ' AS CHV_CTE_REF, '0,00' AS VL_DOC,
       '0,00' AS VL_DESC, '9' AS IND_FRT, '0,00' AS VL_SERV, '0,00' AS VL_BC_ICMS, '0,00' AS VL_ICMS,
       '0,00' AS VL_NT, ' ' AS COD_INF, ' ' AS COD_CTA, ' ' AS COD_MUN_ORIG, ' ' AS COD_MUN_DEST
  FROM pkg_cte.ppl_inutilizacao_cte(:codigo_empresa, :data_inicial, :data_final, 1) i
 ORDER BY i.serie, CAST(i.numero AS numeric)
)SQL";

// E110 of the files before 2020 (013 and its older neighbours 012 and 011): the period's figures, no adjustment
// of the debit and credit kinds (VL_AJ_DEBITOS and VL_AJ_CREDITOS 0), the period's entries of each kind that
// are no reversal whatever their history's EFD flag or code, and DEB_ESP from the entries the layout names
// (%2) plus, where C197 writes an entry's rate differential in VL_ICMS ('I'), the differentials coded as
// special debits (x70), which E116 then declares (DEB_ESP_DIFAL). %1: the debit entries of VL_TOT_AJ_DEBITOS.
// The figures V end as the shared E110 line does.
constexpr auto Q_RegistroE110Anterior2020 = R"SQL(
WITH P AS (
    SELECT a.*, o.valor_saida AS proprio_saida, o.valor_entrada AS proprio_entrada,
           o.saldo_devedor AS proprio_devedor, o.imposto_recolher AS proprio_recolher,
           o.saldo_credor_transportar AS proprio_credor,
           COALESCE(e.gerar_registro_c197, 0) = 1 AND COALESCE(CAST(:c197_difal AS varchar), '') = 'I' AS difal_especial
      FROM KORVA_FIS.APURACAO_ICMS a
      JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
     CROSS JOIN LATERAL korva_fis.efd_icms_proprio(a.id_apuracao_icms, CAST(:consolidar AS numeric)) o
     WHERE a.id_apuracao_icms = :id_apuracao_icms
       AND a.tipo = 'P'
), L AS (
    SELECT i.valor, COALESCE(i.origem, 'M') AS origem, h.tipo
      FROM P
     CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(P.id_apuracao_icms) i
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     WHERE h.estorno = 0
), V AS (
    SELECT P.proprio_saida AS vl_tot_debitos, 0 AS vl_aj_debitos,
           (SELECT sum(valor) FROM L WHERE tipo = 'D' AND %1) AS vl_tot_aj_debitos,
           P.estorno_credito AS vl_estornos_cred, P.proprio_entrada AS vl_tot_creditos,
           0 AS vl_aj_creditos, (SELECT sum(valor) FROM L WHERE tipo = 'C') AS vl_tot_aj_creditos,
           P.estorno_debito AS vl_estornos_deb, P.saldo_credor_periodo_anterior AS vl_sld_credor_ant,
           P.proprio_devedor AS vl_sld_apurado, P.deducao AS vl_tot_ded, P.proprio_recolher AS vl_icms_recolher,
           P.proprio_credor AS vl_sld_credor_transportar,
           COALESCE((SELECT sum(valor) FROM L WHERE %2), 0) AS deb_esp_lancamentos,
           COALESCE((SELECT sum(d.valor)
                       FROM korva_fis.efd_difal_entrada(P.codigo_empresa, CAST(:consolidar AS numeric), P.data_inicial,
                                                        P.data_final) d
                      WHERE P.difal_especial AND d.registro_efd <> 'D100'
                        AND substr(d.codigo_ajuste_categoria, 3, 2) = '70'), 0) AS deb_esp_difal
      FROM P
)
)SQL";

// E111 of the files before 2020: every entry of the period that the layout lists (%1 on the entry's origin
// `origem`, Null read as 'M'), reversals and all, whatever its history's EFD flag; the description %2; the
// amount a plain number. In the order of the history codes.
constexpr auto Q_RegistroE111Anterior2020 = R"SQL(
SELECT 'E111' AS REG, i.codigo_ajuste AS COD_AJ_APUR, %2 AS DESCR_COMPL_AJ, i.valor AS VL_AJ_APUR,
       i.id_apuracao_icms_item
  FROM KORVA_FIS.APURACAO_ICMS a
 CROSS JOIN LATERAL korva_fis.efd_lancamentos_periodo(a.id_apuracao_icms) i
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
 CROSS JOIN LATERAL (SELECT COALESCE(i.origem, 'M') AS origem) x
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND a.tipo = 'P'
   AND %1
 ORDER BY i.id_historico_icms, i.id_apuracao_icms_item
)SQL";

// E116 of the files before 2020: the period's own obligation, then the obligations of the FEEF ('F') and
// FUNDERSUL ('U') entries that are no reversal, those of the origins in %1, with their fixed obligation and
// revenue codes and whatever their history's EFD flag (FEEF once, FUNDERSUL per due date), then the special
// debits' rate differential E110 declares (DEB_ESP_DIFAL). MES_REF is the period's month.
constexpr auto Q_RegistroE116Anterior2020 = R"SQL(
WITH A AS (
    SELECT a.*, o.imposto_recolher AS proprio_recolher,
           to_char(a.data_final + INTERVAL '1 month', 'MMYYYY') AS mes_seguinte
      FROM KORVA_FIS.APURACAO_ICMS a
     CROSS JOIN LATERAL korva_fis.efd_icms_proprio(a.id_apuracao_icms, CAST(:consolidar AS numeric)) o
     WHERE a.id_apuracao_icms = :id_apuracao_icms
), E AS (
    SELECT i.valor, i.origem, i.data_vencimento
      FROM A
      JOIN KORVA_FIS.APURACAO_ICMS_ITEM i ON i.id_apuracao_icms = A.id_apuracao_icms
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     WHERE h.estorno = 0
       AND i.origem IN (%1)
)
SELECT 'E116' AS REG, x.cod_or AS COD_OR, x.vl_or AS VL_OR, x.dt_vcto AS DT_VCTO, x.cod_rec AS COD_REC,
       ' ' AS NUM_PROC, ' ' AS IND_PROC, ' ' AS PROC, x.txt_compl AS TXT_COMPL,
       to_char(A.data_final, 'MMYYYY') AS MES_REF
  FROM A
 CROSS JOIN LATERAL (
        SELECT 1 AS ordem, t.codigo_obrigacao AS cod_or, A.proprio_recolher AS vl_or,
               to_char(A.data_vencimento_recolher, 'DDMMYYYY') AS dt_vcto, A.codigo_receita_efd AS cod_rec,
               ' ' AS txt_compl, CAST(NULL AS date) AS vencimento
          FROM (SELECT 1) um
          LEFT JOIN KORVA_FIS.TABELA_OBRIGACAO_ICMS t ON t.id_tabela_obrigacao_icms = A.id_tabela_obrigacao_icms
         WHERE A.proprio_recolher > 0
        UNION ALL
        SELECT 2, '090', sum(E.valor), '05' || A.mes_seguinte, '9800',
               'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT', NULL
          FROM E
         WHERE E.origem = 'F'
        HAVING count(*) > 0
        UNION ALL
        SELECT 3, '090', sum(E.valor), to_char(E.data_vencimento, 'DDMMYYYY'), '910',
               'Recolhimento da contribuição destinada ao FUNDERSUL', E.data_vencimento
          FROM E
         WHERE E.origem = 'U'
         GROUP BY E.data_vencimento
        UNION ALL
        SELECT 4, '090', CAST(:deb_esp_difal AS numeric), '10' || A.mes_seguinte, '11410', 'Diferencial de Aliquota',
               NULL
         WHERE CAST(:deb_esp_difal AS numeric) > 0) x
 ORDER BY x.ordem, x.vencimento
)SQL";

// D100 of the files before 2020 over the shared D100 (%1): a document of model 57, 63 or 67 carries its own
// municipalities whatever its situation (an exit's from the company's city to the participant's, not the
// CT-e's service cities), any other none; COD_CTA is %2 (`x.COD_CTA`, or a blank where the layout has none).
// One line per document, ordered as the shared D100 for its children.
constexpr auto Q_RegistroD100Anterior2020 = R"SQL(
SELECT x.REG, x.IND_OPER, x.IND_EMIT, x.COD_PART, x.COD_MOD, x.COD_SIT, x.SER, x.SUB, x.NUM_DOC, x.CHV_CTE,
       x.DT_DOC, x.DT_A_P, x.TP_CT_E, x.CHV_CTE_REF, x.VL_DOC, x.VL_DESC, x.IND_FRT, x.VL_SERV, x.VL_BC_ICMS,
       x.VL_ICMS, x.VL_NT, x.COD_INF, %2 AS COD_CTA,
       CASE WHEN x.COD_MOD IN ('57', '63', '67') THEN COALESCE(x.mun_orig_documento, ' ') ELSE ' ' END AS COD_MUN_ORIG,
       CASE WHEN x.COD_MOD IN ('57', '63', '67') THEN COALESCE(x.mun_dest_documento, ' ') ELSE ' ' END AS COD_MUN_DEST,
       x.id_nota_fiscal
  FROM (%1) x
 ORDER BY x.NUM_DOC, x.id_nota_fiscal
)SQL";

// D500 without an account (011): the shared D500 (%1) with COD_CTA blank.
constexpr auto Q_RegistroD500SemConta = R"SQL(
SELECT x.REG, x.IND_OPER, x.IND_EMIT, x.COD_PART, x.COD_MOD, x.COD_SIT, x.SER, x.SUB, x.NUM_DOC, x.DT_DOC,
       x.DT_A_P, x.VL_DOC, x.VL_DESC, x.VL_SERV, x.VL_SERV_NT, x.VL_TERC, x.VL_DA, x.VL_BC_ICMS, x.VL_ICMS,
       x.COD_INF, x.VL_PIS, x.VL_COFINS, ' ' AS COD_CTA, x.TP_ASSINANTE, x.id_nota_fiscal
  FROM (%1) x
 ORDER BY x.id_nota_fiscal
)SQL";

bool temComponentes(ExecucaoEFD& e) {
    if (e.valor(QStringLiteral("gera_bloco_k")).toInt() != 1 || e.valor(QStringLiteral("bloco_k_completo")).toInt() != 0)
        return false;
    const QString tipo = e.query(QStringLiteral("0200")).fieldByName(QStringLiteral("TIPO_ITEM")).asString();
    return tipo == QLatin1String("03") || tipo == QLatin1String("04");
}

} // namespace

void linhasInutilizadas(Leiaute& l, const QString& letra, const QString& codigo, const QString& nome,
                        const char* sql) {
    Bloco& bloco = l.bloco(letra);
    // The record's field count of the layout that runs, which an older layout may have cut.
    bloco.insereAntes(codigo, acao(codigo + QStringLiteral("_INUTILIZADAS"), [=](ExecucaoEFD& e) {
        e.escreveLinhasAuxiliares(codigo, nome, QString::fromUtf8(sql), e.leiaute().registro(codigo)->campos);
    }));
    bloco.temMovimento = [=, movimento017 = bloco.temMovimento](ExecucaoEFD& e) {
        if (movimento017 && movimento017(e) == 1)
            return 1;
        db::Query& q = e.auxiliar(nome + QStringLiteral("Existe"),
                                  QStringLiteral("SELECT 1 FROM (%1) x LIMIT 1").arg(QString::fromUtf8(sql)));
        q.close();
        e.ligaValores(q);
        q.open();
        const bool tem = !q.isEmpty();
        q.close();
        return tem ? 1 : 0;
    };
}


void numerosInutilizados(Leiaute& l) {
    linhasInutilizadas(l, QStringLiteral("C"), QStringLiteral("C100"), QStringLiteral("Q_C100Inutilizadas"),
                       Q_C100Inutilizadas);
    linhasInutilizadas(l, QStringLiteral("D"), QStringLiteral("D100"), QStringLiteral("Q_D100Inutilizadas"),
                       Q_D100Inutilizadas);
}

void semD190Modelo67(Leiaute& l) {
    Registro& d190 = l.registroMutavel(QStringLiteral("D190"));
    d190.condicao = [condicao017 = d190.condicao](ExecucaoEFD& e) {
        return e.query(QStringLiteral("D100")).fieldByName(QStringLiteral("COD_MOD")).asString() !=
                   QLatin1String("67") &&
               (!condicao017 || condicao017(e));
    };
}

void componentes0210(Leiaute& l) {
    // 0210 right after 0205: the children are written in catalogue order, so 0220 goes after it.
    const Registro* r0220 = l.registro(QStringLiteral("0220"));
    const std::optional<Registro> depois = r0220 ? std::optional<Registro>(*r0220) : std::nullopt;
    if (depois)
        l.remove(QStringLiteral("0220"));
    l.adiciona(Registro{.codigo = QStringLiteral("0210"),
                        .campos = 4,
                        .pai = QStringLiteral("0200"),
                        .sql = QString::fromUtf8(Q_Registro0210),
                        .busca = Busca::PorPai,
                        .vinculo = {{QStringLiteral("COD_ITEM"), QStringLiteral("codigo_produto")}},
                        .condicao = temComponentes});
    if (depois)
        l.adiciona(*depois);
    l.bloco(QStringLiteral("0")).insereAntes(QStringLiteral("0190"), acao(QStringLiteral("PRE_0210"), [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre0210"),
                     QString::fromUtf8(Q_Pre0210)
                         .arg(e.leiaute().registro(QStringLiteral("0200"))->sql,
                              QString::fromUtf8(Q_Registro0210)
                                  .replace(QLatin1String(":codigo_produto"), QLatin1String("item0200.COD_ITEM"))));
    }));
}

void conversoes0220SemBarra(Leiaute& l) {
    Registro& r0220 = l.registroMutavel(QStringLiteral("0220"));
    r0220.campos = 3;
    r0220.sql = QString::fromUtf8(Q_Registro0220SemBarra);
    r0220.consulta = QStringLiteral("Q_Registro0220SemBarra");
}

void cartoes1600(Leiaute& l) {
    l.remove(QStringLiteral("1601"));
    l.adiciona(Registro{.codigo = QStringLiteral("1600"), .campos = 4, .sql = QString::fromUtf8(Q_Registro1600)});
    l.bloco(QStringLiteral("1")).insereAntes(QStringLiteral("1700"), registro(QStringLiteral("1600")));
    l.acao(QStringLiteral("PRE_1601")) = [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre1600"), QString::fromUtf8(Q_Pre1600).arg(QString::fromUtf8(Q_Registro1600)));
    };
}

void k230QuantidadeNumero(Leiaute& l) {
    Registro& k230 = l.registroMutavel(QStringLiteral("K230"));
    k230.parametros = [criterios = k230.parametros](ExecucaoEFD& e, db::Query& q) {
        HabilitaBlocosSQL(q, {QStringLiteral("QTD-FORMATADA")}, false);
        HabilitaBlocosSQL(q, {QStringLiteral("QTD-NUMERO")}, true);
        criterios(e, q);
    };
}

void semDescricaoAnteriorNemDetalhesDeAjuste(Leiaute& l) {
    for (const char* codigo : {"0205", "D197", "E112", "E115", "1110"})
        l.remove(QLatin1String(codigo));
    l.bloco(QStringLiteral("0")).passos.removeIf(
        [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("PRE_D197"); });
}

void semClasseEstabelecimento0002(Leiaute& l) {
    l.remove(QStringLiteral("0002"));
}

void camposAnteriores2020(Leiaute& l) {
    l.registroMutavel(QStringLiteral("C500")).campos = 27;
    l.registroMutavel(QStringLiteral("G130")).campos = 8;
    l.registroMutavel(QStringLiteral("G140")).campos = 3;
}

void semBlocoBNemC191(Leiaute& l) {
    l.removeBloco(QStringLiteral("B"));
    l.remove(QStringLiteral("C191"));
}

void c170SemAbatimento(Leiaute& l) {
    l.registroMutavel(QStringLiteral("C170")).campos = 37;
}

void registro1010DezCampos(Leiaute& l) {
    l.registroMutavel(QStringLiteral("1010")).campos = 10;
}

void d100SemMunicipios(Leiaute& l) {
    l.registroMutavel(QStringLiteral("D100")).campos = 23;
}

void k220UmaQuantidade(Leiaute& l) {
    l.registroMutavel(QStringLiteral("K220")).campos = 5;
}

void registro1100Anterior2020(Leiaute& l, const char* numeroDeclaracao, const QString& consulta) {
    // The shared 1100 is read from the root catalogue, so that a layout derived from another that already
    // replaced it does not wrap the replacement again.
    Registro r = *l.registro(QStringLiteral("1100"));
    r.sql = QString::fromUtf8(Q_Registro1100Anterior2020)
                .arg(leiaute017().registro(QStringLiteral("1100"))->sql, QLatin1String(numeroDeclaracao));
    r.consulta = consulta;
    l.substitui(std::move(r));
}

void apuracaoAnterior2020(Leiaute& l, const AjustesApuracao& a) {
    const auto variante = [&l](const char* codigo, QString sql, const char* consulta) {
        Registro r = *l.registro(QLatin1String(codigo));
        r.sql = std::move(sql);
        r.consulta = QLatin1String(consulta);
        l.substitui(std::move(r));
    };
    variante("E110",
             (QString::fromUtf8(Q_RegistroE110Anterior2020) + QString::fromUtf8(sqlLinhaE110()))
                 .arg(QLatin1String(a.debitosAjustes), QLatin1String(a.debitosEspeciais)),
             a.consultaE110);
    variante("E111",
             QString::fromUtf8(Q_RegistroE111Anterior2020).arg(QLatin1String(a.lancamentosE111), QLatin1String(a.descricao)),
             a.consultaE111);
    variante("E116", QString::fromUtf8(Q_RegistroE116Anterior2020).arg(QLatin1String(a.origensE116)), a.consultaE116);
}

void d100Anterior2020(Leiaute& l, bool comConta) {
    // Over the root's D100, so that a layout derived from one that already replaced it does not wrap it again.
    Registro r = *l.registro(QStringLiteral("D100"));
    r.sql = QString::fromUtf8(Q_RegistroD100Anterior2020)
                .arg(leiaute017().registro(QStringLiteral("D100"))->sql,
                     comConta ? QStringLiteral("x.COD_CTA") : QStringLiteral("' '"));
    r.consulta = comConta ? QStringLiteral("Q_RegistroD100Anterior2020") : QStringLiteral("Q_RegistroD100SemConta");
    l.substitui(std::move(r));
}

void d500SemConta(Leiaute& l) {
    Registro r = *l.registro(QStringLiteral("D500"));
    r.sql = QString::fromUtf8(Q_RegistroD500SemConta).arg(r.sql);
    r.consulta = QStringLiteral("Q_RegistroD500SemConta");
    l.substitui(std::move(r));
}

} // namespace efd

