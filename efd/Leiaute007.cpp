// Layout "007": the catalogue of layout "008" with what that older file writes differently. NFC-e (model 65)
// are written as NF-e (model 55) in every record, with their participant and amounts (the period's notes are
// read so); E111's adjustment codes are built from the company's state and the history's kind; E116 is
// written also with nothing to pay (BlocoE.cpp); the IPI records E500 to E520 are written whatever the
// company's activity. Its screen has no account and no inactive-items choice, so H010's COD_CTA is "246" and
// the inventory takes inactive items too. The period has no choice about 1400: it declares the value added
// in Mato Grosso alone, from three sources, by the product code and the note's own municipality; 1100 lists
// the exports by their bill of lading whatever the period says about the clearance date. 0015 names the
// registrations of the ST documents' entities, not the company's own in those states.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

// The adjustment entries of layout 008 with a code made of the company's state and the history's kind and
// reversal flag: other debits 00, reversed credits 01, other credits 02, reversed debits 03, deductions 04,
// reversed deductions 14 (an unknown pair gives an empty code); the code stored on the entry is not read.
constexpr auto Q_RegistroE111CodigoDaUf = R"SQL(
SELECT x.REG,
       CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN e.uf || '009999'
            WHEN h.tipo = 'C' AND h.estorno = 1 THEN e.uf || '019999'
            WHEN h.tipo = 'C' AND h.estorno = 0 THEN e.uf || '029999'
            WHEN h.tipo = 'D' AND h.estorno = 1 THEN e.uf || '039999'
            WHEN h.tipo = 'E' AND h.estorno = 0 THEN e.uf || '049999'
            WHEN h.tipo = 'E' AND h.estorno = 1 THEN e.uf || '149999'
            ELSE ' ' END AS COD_AJ_APUR,
       x.DESCR_COMPL_AJ, x.VL_AJ_APUR, x.id_apuracao_icms_item
  FROM (%1) x
  JOIN KORVA_FIS.APURACAO_ICMS_ITEM i ON i.id_apuracao_icms_item = x.id_apuracao_icms_item
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
 ORDER BY x.id_apuracao_icms_item
)SQL";

// A model 65 note is a model 55 note in every record, block 0's declarations included: the period's notes
// are read so before any block selects them.
constexpr auto Q_NotasNfceComoNfe = R"SQL(
UPDATE pg_temp.efd_notas_periodo SET modelo = '55' WHERE modelo = '65'
)SQL";

// The states of 0015: per state of the period's ST documents in other states (entries by the later of entry and
// issue date, whoever issued them, exits by the issue), the registration of the document's entity as stored.
constexpr auto Q_inscricao_estadual_0015Entidades = R"SQL(
SELECT DISTINCT ON (n.uf) n.uf AS uf_st, n.rg_inscricao AS id_st, n.tipo_entidade AS tipo_dest,
       n.id_entidade AS id_entidade_dest, n.origem
  FROM pg_temp.efd_notas_periodo n
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_maior BETWEEN :data_inicial AND :data_final
   AND n.aliquota_icms_st > 0
   AND n.uf <> (SELECT uf FROM KORVA_FIS.EMPRESA WHERE codigo_empresa = :codigo_empresa)
 ORDER BY n.uf, n.id_entidade
)SQL";

// The value added in Mato Grosso, whatever the period asks: entries from exempt producers of that state, exits
// whose CT-e starts there and exits whose freight is collected there, per product code and the note's
// municipality. Each item adds its own total, so that a note of several items counts its total once.
constexpr auto Q_Registro1400MatoGrosso = R"SQL(
SELECT '1400' AS REG, f.cod_item AS COD_ITEM_IPM, f.mun AS MUN, korva.fmt_decimal(sum(f.valor), 2, ',', true) AS VALOR
  FROM (SELECT COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS cod_item,
               lpad(CAST(n.codigo_municipio AS varchar), 7, '0') AS mun, COALESCE(n.total_item, 0) AS valor
          FROM korva_fis.v_nota_entrada_icms n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND GREATEST(n.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND :data_final
           AND n.origem = 'FE' AND n.rg_inscricao = 'ISENTO' AND n.uf = 'MT'
           AND n.geraregistroitem = 1
           AND n.cod_sit NOT IN ('02', '03', '04', '05')
        UNION ALL
        SELECT COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)),
               lpad(CAST(n.codigo_municipio AS varchar), 7, '0'), COALESCE(n.total_item, 0)
          FROM korva_fis.v_nota_saida_icms n
          JOIN korva_fis.cte t ON t.sequencial_nota_saida = n.sequencial_nota AND t.situacao NOT IN ('C', 'G')
          JOIN korva_fin.cidade ci ON ci.id_cidade = t.id_cidade_inicio_prestacao AND ci.uf = 'MT'
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_emissao BETWEEN :data_inicial AND :data_final
           AND n.situacao_nfe NOT IN ('C', 'G')
        UNION ALL
        SELECT COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)),
               lpad(CAST(n.codigo_municipio AS varchar), 7, '0'), COALESCE(n.total_item, 0)
          FROM korva_fis.v_nota_saida_icms n
          JOIN korva_pec.frete_ctrc fr ON fr.sequencial_nota_saida_frete = n.sequencial_nota
          JOIN korva_fin.cidade ci ON ci.id_cidade = fr.id_cidade_coleta AND ci.uf = 'MT'
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_emissao BETWEEN :data_inicial AND :data_final
           AND n.geraregistroitem = 1
           AND n.situacao_nfe NOT IN ('C', 'G')) f
 GROUP BY f.cod_item, f.mun
 ORDER BY f.cod_item, f.mun
)SQL";

// 1400's items for 0200 (a product under key 10, a material without product under key 6).
constexpr auto Q_Pre1400MatoGrosso = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT c.chave, c.caracter, c.numero
  FROM (%1) f
 CROSS JOIN LATERAL korva_fis.efd_chaves_item(f.COD_ITEM_IPM) c
 WHERE c.chave IN (6, 10)
)SQL";

} // namespace

const Leiaute& leiaute007() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute008(), QStringLiteral("007"), 7, false);
        std::function<void(ExecucaoEFD&)>& leNotas = l.acao(QStringLiteral("LE_NOTAS_PERIODO"));
        leNotas = [le = leNotas](ExecucaoEFD& e) {
            le(e);
            e.executaSql(QStringLiteral("Q_NotasNfceComoNfe"), QString::fromUtf8(Q_NotasNfceComoNfe));
        };
        Registro e111 = *l.registro(QStringLiteral("E111"));
        e111.sql = QString::fromUtf8(Q_RegistroE111CodigoDaUf).arg(e111.sql);
        e111.consulta = QStringLiteral("Q_RegistroE111CodigoDaUf");
        l.substitui(std::move(e111));
        l.registroMutavel(QStringLiteral("E500")).condicao = {};
        Registro r1400 = *l.registro(QStringLiteral("1400"));
        r1400.sql = QString::fromUtf8(Q_Registro1400MatoGrosso);
        r1400.consulta = QStringLiteral("Q_Registro1400MatoGrosso");
        l.substitui(std::move(r1400));
        l.acao(QStringLiteral("PRE_1400")) = [](ExecucaoEFD& e) {
            e.executaSql(QStringLiteral("Q_Pre1400MatoGrosso"),
                         QString::fromUtf8(Q_Pre1400MatoGrosso).arg(QString::fromUtf8(Q_Registro1400MatoGrosso)));
        };
        candidatos0015(l, QStringLiteral("Q_inscricao_estadual_0015Entidades"),
                       QString::fromUtf8(Q_inscricao_estadual_0015Entidades));
        // The clearance date is never the export's date here.
        l.constantes.insert(QStringLiteral("data_averbacao_1100"), 0);
        return l;
    }();
    return leiaute;
}

} // namespace efd
