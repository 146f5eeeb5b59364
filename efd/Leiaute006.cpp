// Layout "006" (from July 2012): the catalogue of layout "007" with what that older file writes differently.
// 0000 declares the industrial activity ("0") whatever the period says. 0015 lists, per other state of the
// period's documents with ST, the registration of a participant of that state (as the documents carry it),
// and 0150 declares a registration for a legal entity only. An item without NCM carries the substitute code
// padded to eight characters, and the report lists no items without NCM. C100 writes the payment form as
// stored and the freight modality in the coding before 2012 for entries and exits alike. The fiscal
// printer's serial number has 20 characters (C114, C400), the import document's number the 10 digits of the
// declaration (C120), and C420 numbers a totalizer by how many lines of its code the reduction has. D100
// writes an exit CT-e's key as its freight bill's (computed by the public rule), the CT-e's stored key when
// it has no freight bill. E113 is not written. 1400 declares, every period, the entries from Mato Grosso's
// exempt rural producers and the exits billed by a freight bill collected in Mato Grosso, per item,
// municipality and record.
#include "efd/Leiaute006.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

constexpr auto Q_Registro0000AtividadeIndustrial = R"SQL(
SELECT c.REG, c.COD_VER, c.COD_FIN, c.DT_INI, c.DT_FIN, c.NOME, c.CNPJ, c.CPF, c.UF, c.IE, c.COD_MUN, c.IM,
       c.SUFRAMA, c.IND_PERFIL, '0' AS IND_ATIV, c.gera_bloco_1400, c.gera_bloco_k, c.tipo_doc_bloco_k,
       c.bloco_k_completo, c.gera_registro_c197, c.saida_credito_registro_e110, c.saida_registro_e111,
       c.devolucao_saida_debito_e110, c.devolucao_saida_credito_e110, c.devolucao_saida_e111, c.IND_TP_LEIAUTE
  FROM (%1) c
)SQL";

// One row per other state of the period's documents with ST (entries by the later of entry and issue date,
// exits by issue date), with the registration of that state's participant of the lowest entity code,
// punctuation removed. The company's own state has no 0015.
constexpr auto Q_inscricao_estadual_0015Participantes = R"SQL(
SELECT DISTINCT ON (d.uf_st) d.uf_st, d.id_st, d.tipo_dest, d.id_entidade_dest, d.origem
  FROM (SELECT n.uf AS uf_st, COALESCE(translate(trim(n.rg_inscricao), '.-/', ''), ' ') AS id_st,
               n.tipo_entidade AS tipo_dest, n.id_entidade AS id_entidade_dest, n.origem
          FROM pg_temp.efd_notas_periodo n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_maior BETWEEN :data_inicial AND :data_final
           AND n.aliquota_icms_st > 0
           AND n.uf <> (SELECT uf FROM KORVA_FIS.EMPRESA WHERE codigo_empresa = :codigo_empresa)) d
 ORDER BY d.uf_st, d.id_entidade_dest, d.id_st, d.origem
)SQL";

// The participants of layout 007, a registration declared for a legal entity only (a person's registration
// as rural producer is not).
constexpr auto Q_Inscricao_0150PessoaJuridica = R"SQL(
SELECT c.cod_part, c.nome, c.cod_pais, c.cnpj, c.cpf, CASE WHEN c.tipo = 'J' THEN c.ie ELSE ' ' END AS ie, c.cod_mun,
       c.suframa, c."END", c.num, c.bairro, c.tipo, c.origem, c.uf, c.id_entidade, c.codigo_cliente
  FROM (%1) c
 ORDER BY c.cod_part
)SQL";

// An item without NCM (whose type needs one): 'I' and its material code, else its description, without
// points and blanks, padded with zeros to eight characters.
constexpr auto Q_Registro0200NcmSubstituto = R"SQL(
SELECT c.REG, c.COD_ITEM, c.DESCR_ITEM, c.COD_BARRA, c.COD_ANT_ITEM, c.UNID_INV, c.TIPO_ITEM,
       CASE WHEN c.ncm_documento IS NULL AND c.tipo_do_item NOT IN ('07', '08', '09', '10', '99')
            THEN COALESCE(NULLIF(trim(lpad(korva.retira_espacos(replace(
                     COALESCE('I' || CAST(c.codigo_material AS varchar), korva.tira_acento(c.desc_item)), '.', '')),
                     8, '0')), ''), ' ')
            ELSE c.COD_NCM END AS COD_NCM,
       c.EX_IPI, c.COD_GEN, c.COD_LST, c.ALIQ_ICMS, c.CEST, c.codigo_material, c.ncm_documento, c.tipo_do_item,
       c.desc_item
  FROM (%1) c
 ORDER BY c.COD_ITEM
)SQL";

constexpr auto Q_RegistroC100Indicadores = R"SQL(
SELECT c.REG, c.IND_OPER, c.IND_EMIT, c.COD_PART, c.COD_MOD, c.COD_SIT, c.SER, c.NUM_DOC, %4 AS CHV_NFE, c.DT_DOC,
       c.DT_E_S, c.VL_DOC, CASE WHEN c.IND_PGTO = ' ' THEN ' ' ELSE %2 END AS IND_PGTO, c.VL_DESC, c.VL_ABAT_NT,
       c.VL_MERC, CASE WHEN c.IND_FRT = ' ' THEN ' ' ELSE %3 END AS IND_FRT, c.VL_FRT, c.VL_SEG, c.VL_OUT_DA,
       c.VL_BC_ICMS, c.VL_ICMS, c.VL_BC_ICMS_ST, c.VL_ICMS_ST, c.VL_IPI, c.VL_PIS, c.VL_COFINS, c.VL_PIS_ST,
       c.VL_COFINS_ST, c.VALOR_TOTAL, c.TOTAL_ITEM, c.ID_NOTA_FISCAL, c.ID_ENTIDADE, c.UF, c.data_documento
  FROM (%1) c
  LEFT JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = c.ID_NOTA_FISCAL
 ORDER BY c.ID_NOTA_FISCAL
)SQL";

// The payment form as stored (2 "other" among them); the modality 0 (issuer), 1 (receiver), 2 (third party)
// as 1, 2, 0, any other as stored.
constexpr auto pagamentoDaNota = "COALESCE(CAST(nf.forma_pagamento AS varchar), c.IND_PGTO)";
constexpr auto freteAnterior2012 =
    "COALESCE(CASE nf.modalidade_frete WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '0' "
    "ELSE CAST(nf.modalidade_frete AS varchar) END, c.IND_FRT)";

constexpr auto Q_RegistroC114Fabricacao20 = R"SQL(
SELECT c.REG, c.COD_MOD, substr(c.ECF_FAB, 1, 20) AS ECF_FAB, c.ECF_CX, c.NUM_DOC, c.DT_DOC, c.ID_NOTA_FISCAL
  FROM (%1) c
 ORDER BY c.ID_NOTA_FISCAL, c.NUM_DOC
)SQL";

constexpr auto Q_RegistroC400Fabricacao20 = R"SQL(
SELECT c.REG, c.COD_MOD, c.ECF_MOD, substr(c.ECF_FAB, 1, 20) AS ECF_FAB, c.ECF_CX, c.SEQUENCIAL_PDV
  FROM (%1) c
 ORDER BY c.SEQUENCIAL_PDV
)SQL";

// The declaration's number is its 10 digits (stored as "yy/nnnnnnn-d").
constexpr auto Q_RegistroC120DigitosDaDeclaracao = R"SQL(
SELECT c.REG, c.COD_DOC_IMP, COALESCE(NULLIF(substr(korva.so_numero(c.NUM_DOC_IMP), 1, 10), ''), ' ') AS NUM_DOC_IMP,
       c.PIS_IMP, c.COFINS_IMP, c.NUM_ACDRAW, c.ID_NOTA_FISCAL
  FROM (%1) c
 ORDER BY c.ID_NOTA_FISCAL, c.COD_DOC_IMP, c.NUM_DOC_IMP
)SQL";

// NR_TOT of a totalizer with tax burden: the number of the reduction's lines of its code.
constexpr auto Q_RegistroC420Contados = R"SQL(
SELECT c.REG, c.COD_TOT_PAR, c.VLR_ACUM_TOT,
       CASE WHEN c.NR_TOT = ' ' THEN ' ' ELSE CAST(c.n AS varchar) END AS NR_TOT,
       CASE WHEN c.NR_TOT = ' ' THEN ' ' ELSE concat(c.n, substr(c.DESCR_NR_TOT, length(c.NR_TOT) + 1)) END AS DESCR_NR_TOT,
       c.SEQUENCIAL_PDV, c.DATA_REDUCAO, c.COO, c.ID_REDUCAO_Z
  FROM (SELECT c.*, count(*) OVER (PARTITION BY c.ID_REDUCAO_Z, c.COD_TOT_PAR) AS n FROM (%1) c) c
 ORDER BY c.SEQUENCIAL_PDV, c.DATA_REDUCAO, c.COO, c.ID_REDUCAO_Z, c.COD_TOT_PAR
)SQL";

// The exit CT-e's key is its freight bill's (the first one's), computed by the public rule from the company's
// state, the bill's date, series and number; without a freight bill, the CT-e's own. TP_CT_E '0' when a key
// is written.
constexpr auto Q_RegistroD100ChaveDoFrete = R"SQL(
SELECT c.REG, c.IND_OPER, c.IND_EMIT, c.COD_PART, c.COD_MOD, c.COD_SIT, c.SER, c.SUB, c.NUM_DOC, k.chave AS CHV_CTE,
       c.DT_DOC, c.DT_A_P,
       CASE WHEN c.COD_SIT IN ('02', '03', '04', '05') OR k.chave = ' ' THEN ' ' ELSE '0' END AS TP_CT_E,
       c.CHV_CTE_REF, c.VL_DOC, c.VL_DESC, %2 AS IND_FRT, c.VL_SERV, c.VL_BC_ICMS, c.VL_ICMS, c.VL_NT, c.COD_INF,
       c.COD_CTA, c.COD_MUN_ORIG, c.COD_MUN_DEST, c.id_nota_fiscal
  FROM (%1) c
  LEFT JOIN LATERAL (SELECT korva_nfe.chave_acesso_cte(korva.codigo_uf_ibge(e.uf), f.data_emissao, f.codigo_empresa,
                                                       '57', f.serie, f.numero_ctrc, f.id_frete_ctrc) AS chave
                       FROM KORVA_MAT.NOTA_SAIDA ns
                       JOIN KORVA_PEC.FRETE_CTRC f ON f.sequencial_nota_saida_frete = ns.sequencial_nota_saida
                       JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = f.codigo_empresa
                      WHERE c.IND_OPER = '1' AND c.COD_MOD = '57' AND ns.id_nota_fiscal = c.id_nota_fiscal
                      ORDER BY f.id_frete_ctrc
                      LIMIT 1) fr ON true
 CROSS JOIN LATERAL (SELECT COALESCE(fr.chave, c.CHV_CTE) AS chave) k
 ORDER BY c.NUM_DOC, c.id_nota_fiscal
)SQL";

// The sources of 1400: the items of entries from Mato Grosso's exempt rural producers, by the producer's
// municipality; the items of exits billed by a freight bill collected in Mato Grosso, by the collection city
// (the bill's first), each item with its own total.
#define FONTES_1400_MT                                                                                       \
    "SELECT COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS cod_item, "             \
    "       lpad(CAST(n.codigo_municipio AS varchar), 7, '0') AS mun, COALESCE(n.total_item, 0) AS valor, "  \
    "       n.registro_efd "                                                                                 \
    "  FROM KORVA_FIS.V_NOTA_ENTRADA_ICMS n "                                                                \
    " WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar)) "            \
    "   AND korva_fis.efd_data_maior(n.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND "       \
    ":data_final "                                                                                           \
    "   AND n.origem = 'FE' AND n.rg_inscricao = 'ISENTO' AND n.uf = 'MT' AND n.geraregistroitem = 1 "       \
    "   AND n.cod_sit NOT IN ('02', '03', '04', '05') AND n.codigo_municipio IS NOT NULL "                   \
    "UNION ALL "                                                                                             \
    "SELECT COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)), "                         \
    "       lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0'), COALESCE(n.total_item, 0), "            \
    "n.registro_efd "                                                                                        \
    "  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS n "                                                                  \
    " CROSS JOIN LATERAL (SELECT f.id_cidade_coleta FROM KORVA_PEC.FRETE_CTRC f "                            \
    "                      WHERE f.sequencial_nota_saida_frete = n.sequencial_nota "                         \
    "                      ORDER BY f.id_frete_ctrc LIMIT 1) f "                                             \
    "  JOIN KORVA_FIN.CIDADE co ON co.id_cidade = f.id_cidade_coleta AND co.uf = 'MT' "                      \
    " WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar)) "            \
    "   AND n.data_emissao BETWEEN :data_inicial AND :data_final AND n.geraregistroitem = 1 "                \
    "   AND COALESCE(n.situacao_nfe, ' ') NOT IN ('C', 'G')"

constexpr auto Q_Registro1400ColetaMatoGrosso = R"SQL(
SELECT '1400' AS REG, f.cod_item AS COD_ITEM_IPM, f.mun AS MUN, korva.fmt_decimal(sum(f.valor), 2, ',', true) AS VALOR,
       f.registro_efd
  FROM ()SQL" FONTES_1400_MT R"SQL() f
 GROUP BY f.cod_item, f.mun, f.registro_efd
 ORDER BY f.cod_item, f.mun, f.registro_efd
)SQL";

// 1400's items and their units for block 0 (keys 10, 6 and 11).
constexpr auto Q_Pre1400ColetaMatoGrosso = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (SELECT DISTINCT f.cod_item FROM ()SQL" FONTES_1400_MT R"SQL() f WHERE f.cod_item IS NOT NULL) i
 CROSS JOIN LATERAL korva_fis.efd_chaves_item(i.cod_item) k
)SQL";

#undef FONTES_1400_MT

// Replaces the record with the projection `sql` over its parent's query (%1), named `nome`.
void projeta(Leiaute& l, const char* codigo, const char* nome, const QString& sql) {
    Registro r = *l.registro(QLatin1String(codigo));
    r.sql = sql.arg(r.sql);
    r.consulta = QLatin1String(nome);
    l.substitui(std::move(r));
}

} // namespace

QString sqlC100Indicadores(const char* pagamento, const char* frete, const char* chave) {
    return QString::fromUtf8(Q_RegistroC100Indicadores)
        .arg(leiaute007().registro(QStringLiteral("C100"))->sql, QLatin1String(pagamento),
             QLatin1String(frete), QLatin1String(chave));
}

QString sqlD100Leiaute006(const char* frete) {
    return QString::fromUtf8(Q_RegistroD100ChaveDoFrete)
        .arg(leiaute007().registro(QStringLiteral("D100"))->sql, QLatin1String(frete));
}

QString sqlCandidatos0150Leiaute006() {
    return QString::fromUtf8(Q_Inscricao_0150PessoaJuridica).arg(sqlCandidatos0150());
}

const Leiaute& leiaute006() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute007(), QStringLiteral("006"), 6, false);
        projeta(l, "0000", "Q_Registro0000AtividadeIndustrial",
                QString::fromUtf8(Q_Registro0000AtividadeIndustrial));
        candidatos0015(l, QStringLiteral("Q_inscricao_estadual_0015Participantes"),
                       QString::fromUtf8(Q_inscricao_estadual_0015Participantes));
        candidatos0150(l, QStringLiteral("Q_Inscricao_0150PessoaJuridica"), sqlCandidatos0150Leiaute006());
        projeta(l, "0200", "Q_Registro0200NcmSubstituto", QString::fromUtf8(Q_Registro0200NcmSubstituto));
        // Items without NCM are no finding of the report.
        l.registroMutavel(QStringLiteral("0200")).aposLinha = {};

        Registro c100 = *l.registro(QStringLiteral("C100"));
        c100.sql = sqlC100Indicadores(pagamentoDaNota, freteAnterior2012, "c.CHV_NFE");
        c100.consulta = QStringLiteral("Q_RegistroC100Indicadores");
        l.substitui(std::move(c100));
        projeta(l, "C114", "Q_RegistroC114Fabricacao20", QString::fromUtf8(Q_RegistroC114Fabricacao20));
        projeta(l, "C120", "Q_RegistroC120DigitosDaDeclaracao",
                QString::fromUtf8(Q_RegistroC120DigitosDaDeclaracao));
        projeta(l, "C400", "Q_RegistroC400Fabricacao20", QString::fromUtf8(Q_RegistroC400Fabricacao20));
        projeta(l, "C420", "Q_RegistroC420Contados", QString::fromUtf8(Q_RegistroC420Contados));

        Registro d100 = *l.registro(QStringLiteral("D100"));
        d100.sql = sqlD100Leiaute006("c.IND_FRT");
        d100.consulta = QStringLiteral("Q_RegistroD100ChaveDoFrete");
        l.substitui(std::move(d100));

        l.remove(QStringLiteral("E113"));
        l.bloco(QStringLiteral("0")).passos.removeIf([](const Passo& p) {
            return !p.ehRegistro && p.nome == QLatin1String("PRE_E113");
        });

        Registro r1400 = *l.registro(QStringLiteral("1400"));
        r1400.sql = QString::fromUtf8(Q_Registro1400ColetaMatoGrosso);
        r1400.consulta = QStringLiteral("Q_Registro1400ColetaMatoGrosso");
        l.substitui(std::move(r1400));
        l.acao(QStringLiteral("PRE_1400")) = [](ExecucaoEFD& e) {
            e.executaSql(QStringLiteral("Q_Pre1400ColetaMatoGrosso"), QString::fromUtf8(Q_Pre1400ColetaMatoGrosso));
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
