// Layout "003" (2010 and before): the catalogue of layout "004" without what the tables of 2011 added: no
// block G, none of the fixed-asset records of block 0 (0300, 0305, 0500, 0600), no C116, no CF-e records (C800
// to C890), no fiscal-printer group (C400 and its children, nor the pre-check of its series), no C114 and no
// 1400 in block 1; C110 only under the notes of third parties, C190 with the observation 0460 lists. Each 0200 is followed by its unit conversions (0220 of three fields), and 0460 lists the
// complementary texts of the period's entries and of the consumer sale notes that the run registers under key
// 3 just before it (C320 and C390 notes). The run clears keys 2, 10, 11, 7, 8 and 9.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

#include <algorithm>
#include <stdexcept>

namespace efd {

namespace {

// The consumer sale notes in force of the listed companies issued in the period with a sale item (a CFOP
// 5... with a total above zero) whose exit category writes the fiscal books and the records %1 (the flags of
// the note's group and its analytic record): their ids under key 3, for 0460.
constexpr auto Q_NotasChave3 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT DISTINCT 3, n.id_nota_fiscal
  FROM KORVA_NFE.NOTA_FISCAL n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
 WHERE n.tipo_documento = 1
   AND c.livro_fiscal = 1
   AND (%1)
   AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_emissao BETWEEN :data_inicial AND :data_final
   AND n.situacao <> 'C'
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i
                WHERE i.id_nota_fiscal = n.id_nota_fiscal AND i.cfop LIKE '5%' AND i.total_item > 0)
)SQL";

constexpr auto notasC320 = "c.efd_registroc300 = 1 AND c.efd_registroc320 = 1";
constexpr auto notasC390 = "c.efd_registroc350 = 1 AND c.efd_registroc390 = 1";

// The complementary texts (line breaks removed, accents taken out, cut to 247 characters) of the listed
// companies' entries of the period whose category writes 0460, and of the exits of key 3 whose category writes
// 0460; a note without text has no line. COD_OBS is the note's id cut to its last six digits.
constexpr auto Q_Registro0460DasNotas = R"SQL(
SELECT '0460' AS REG, lpad(right(CAST(x.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_OBS, x.txt AS TXT,
       x.id_nota_fiscal
  FROM (SELECT n.id_nota_fiscal,
               korva_fis.efd_texto_observacao(n.inf_complementares) AS txt
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.categoria
         WHERE n.tipo_documento = 0
           AND c.livro_fiscal = 1
           AND c.efd_registro0460 = 1
           AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND korva_fis.efd_data_entrada_003(n.data_saida_entrada, n.data_emissao)
                   BETWEEN :data_inicial AND :data_final
        UNION ALL
        SELECT n.id_nota_fiscal,
               korva_fis.efd_texto_observacao(n.inf_complementares)
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria
         WHERE n.tipo_documento = 1
           AND c.efd_registro0460 = 1
           AND n.id_nota_fiscal IN (SELECT numero FROM KORVA.CLAUSULA_IN WHERE chave = 3)) x
 WHERE COALESCE(x.txt, '') <> ''
 ORDER BY 2, x.id_nota_fiscal
)SQL";

// C190 names the observation of its note as 0460 lists it: an entry's text when its category writes 0460, an
// exit's when the note is among those registered for 0460 (key 3). %1: the query of layout 004.
constexpr auto Q_RegistroC190ComObservacao = R"SQL(
SELECT x.REG, x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.VL_OPR, x.VL_BC_ICMS, x.VL_ICMS, x.VL_BC_ICMS_ST, x.VL_ICMS_ST,
       x.VL_RED_BC, x.VL_IPI, COALESCE(o.cod_obs, ' ') AS COD_OBS, x.ID_NOTA_FISCAL, x.CST_GRUPO, x.CFOP_GRUPO,
       x.ALIQ_GRUPO
  FROM (%1) x
  LEFT JOIN LATERAL (
        SELECT lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') AS cod_obs
          FROM KORVA_NFE.NOTA_FISCAL n
          LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c
                 ON n.tipo_documento = 0 AND c.sequencial_categoria_entrada = n.categoria
         WHERE n.id_nota_fiscal = x.ID_NOTA_FISCAL
           AND COALESCE(korva_fis.efd_texto_observacao(n.inf_complementares), '') <> ''
           AND ((n.tipo_documento = 0 AND c.efd_registro0460 = 1)
                OR (n.tipo_documento = 1
                    AND n.id_nota_fiscal IN (SELECT numero FROM KORVA.CLAUSULA_IN WHERE chave = 3)))) o ON true
 ORDER BY x.ID_NOTA_FISCAL, x.CST_GRUPO, x.CFOP_GRUPO, x.ALIQ_GRUPO
)SQL";

// The C390 lines name the observation of their note (the note's 0460 code), when it has a text.
const QString obsVaziaC390 = QStringLiteral("CAST(NULL AS varchar) AS COD_OBS");
const QString obsDaNotaC390 = QStringLiteral(
    "(SELECT CASE WHEN COALESCE(korva_fis.efd_texto_observacao(t.inf_complementares), '') <> '' "
    "THEN lpad(right(CAST(t.id_nota_fiscal AS varchar), 6), 6, '0') END "
    "FROM KORVA_NFE.NOTA_FISCAL t WHERE t.id_nota_fiscal = x.id_nota_fiscal) AS COD_OBS");

} // namespace

void notasDoRegistro0460(Leiaute& l, bool comC390) {
    const QString condicao = comC390 ? QStringLiteral("(%1) OR (%2)").arg(QLatin1String(notasC320),
                                                                          QLatin1String(notasC390))
                                     : QLatin1String(notasC320);
    const QString sql = QString::fromUtf8(Q_NotasChave3).arg(condicao);
    Bloco& b = l.bloco(QStringLiteral("0"));
    const QString passo = QStringLiteral("CHAVE_3_0460");
    const auto acao0460 = [sql](ExecucaoEFD& e) {
        LimpaClausulaIN(3);
        e.executaSql(QStringLiteral("Q_NotasChave3"), sql);
    };
    if (std::any_of(b.passos.cbegin(), b.passos.cend(), [&](const Passo& p) { return p.nome == passo; }))
        l.acao(passo) = acao0460;
    else
        b.insereAntes(QStringLiteral("0460"), acao(passo, acao0460));
}

const Leiaute& leiaute003() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute004(), QStringLiteral("003"), 3, EscopoEmpresas::Listadas);
        l.chavesLimpas = {2, 10, 11, 7, 8, 9};

        l.removeBloco(QStringLiteral("G"));
        // Without CIAP there is no G110 to read before the fixed-asset records, which are gone too.
        l.acao(QStringLiteral("ABRE_G110")) = {};
        for (const char* codigo :
             {"0300", "0500", "0600", "C114", "C116", "C400", "C800", "C850", "C860", "C890", "1400"})
            l.remove(QLatin1String(codigo));
        l.acao(QStringLiteral("PRE_1400")) = {};
        // No fiscal printers: no series to check before the run.
        l.acao(QStringLiteral("PRE_RELATORIO")) = {};

        // The item's conversions under each 0200, as the tables of 2010 still ask.
        if (!l.registro(QStringLiteral("0220")))
            l.adiciona(*leiaute015().registro(QStringLiteral("0220")));

        // 0460 from the notes' own texts: the consumer sale notes of C320 and C390 registered just before it.
        Registro r0460 = *leiaute005().registro(QStringLiteral("0460"));
        r0460.sql = QString::fromUtf8(Q_Registro0460DasNotas);
        r0460.consulta = QStringLiteral("Q_Registro0460DasNotas");
        if (l.registro(QStringLiteral("0460"))) {
            l.substitui(std::move(r0460));
        } else {
            l.adiciona(std::move(r0460));
            l.bloco(QStringLiteral("0")).insere(registro(QStringLiteral("0460")));
        }
        notasDoRegistro0460(l, true);
        // The observations 0460 lists are the notes' texts: none comes from the fiscal books' observations.
        l.remove(QStringLiteral("C195"));

        // The complementary information (C110, with C113 and C115 under it) of third parties' notes alone.
        Registro& c110 = l.registroMutavel(QStringLiteral("C110"));
        c110.condicao = [gate = c110.condicao](ExecucaoEFD& e) {
            return e.query(QStringLiteral("C100")).fieldByName(QStringLiteral("IND_EMIT")).asString() ==
                       QLatin1String("1") &&
                   (!gate || gate(e));
        };

        Registro c190 = *l.registro(QStringLiteral("C190"));
        c190.sql = QString::fromUtf8(Q_RegistroC190ComObservacao).arg(c190.sql);
        c190.consulta = QStringLiteral("Q_RegistroC190ComObservacao");
        l.substitui(std::move(c190));
        // Key 3 stays for C190 after block 0.
        l.bloco(QStringLiteral("0")).passos.removeIf(
            [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("LIMPA_CHAVE_3"); });

        Registro c390 = *l.registro(QStringLiteral("C390"));
        if (!c390.sql.contains(obsVaziaC390))
            throw std::logic_error("layout 003: C390 of layout 004 writes no empty COD_OBS");
        c390.sql.replace(obsVaziaC390, obsDaNotaC390);
        c390.consulta = QStringLiteral("Q_RegistroC390ComObservacao");
        l.substitui(std::move(c390));

        // Without 1400 the block has data when an export or a contingency sequence has lines.
        l.bloco(QStringLiteral("1")).temMovimento = [](ExecucaoEFD& e) {
            return e.temLinhas(QStringLiteral("1100")) || e.temLinhas(QStringLiteral("1700")) ? 1 : 0;
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
