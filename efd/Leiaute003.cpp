// Layout "003" (2010 and before): the catalogue of layout "004" without what the tables of 2011 added: no
// block G, none of the fixed-asset records of block 0 (0300, 0305, 0500, 0600), no C116, no CF-e records (C800
// to C890), no fiscal-printer group (C400 and its children, nor the pre-check of its series), no C114 and no
// 1400 in block 1; C110 only under the notes of third parties; C190, C320 and C390 with the observation 0460
// lists; E210 without the ST of returned entries. Each 0200 is followed by its unit conversions (0220 of three
// fields), and 0460 lists the complementary texts of the period's entries and of the consumer sale notes that
// the run registers under key 3 just before it (C320 and C390 notes). The run clears keys 2, 10, 11, 7, 8, 9.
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
// exit's when the note is among those registered for 0460 (key 3); else the field stays empty. It takes the
// place of the empty COD_OBS of layout 004's C190, whose rows are those of the note g.
const QString obsVaziaC190 = QStringLiteral("CAST(NULL AS varchar) AS COD_OBS, g.id_nota_fiscal AS ID_NOTA_FISCAL");
constexpr auto obsDaNotaC190 = R"SQL((SELECT lpad(right(CAST(t.id_nota_fiscal AS varchar), 6), 6, '0')
          FROM KORVA_NFE.NOTA_FISCAL t
          LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c
                 ON t.tipo_documento = 0 AND c.sequencial_categoria_entrada = t.categoria
         WHERE t.id_nota_fiscal = g.id_nota_fiscal
           AND COALESCE(korva_fis.efd_texto_observacao(t.inf_complementares), '') <> ''
           AND ((t.tipo_documento = 0 AND c.efd_registro0460 = 1)
                OR (t.tipo_documento = 1
                    AND t.id_nota_fiscal IN (SELECT numero FROM KORVA.CLAUSULA_IN WHERE chave = 3)))) AS COD_OBS,
       g.id_nota_fiscal AS ID_NOTA_FISCAL)SQL";

// The C390 lines name the observation of their note (the note's 0460 code), when it has a text.
const QString obsVaziaC390 = QStringLiteral("CAST(NULL AS varchar) AS COD_OBS");
const QString obsDaNotaC390 = QStringLiteral(
    "(SELECT CASE WHEN COALESCE(korva_fis.efd_texto_observacao(t.inf_complementares), '') <> '' "
    "THEN lpad(right(CAST(t.id_nota_fiscal AS varchar), 6), 6, '0') END "
    "FROM KORVA_NFE.NOTA_FISCAL t WHERE t.id_nota_fiscal = x.id_nota_fiscal) AS COD_OBS");

// C320 names the observation of its group's notes: the greatest code among the notes whose text 0460 lists
// (their category writes 0460 and their text is not empty), empty when there is none. The inner select of
// layout 004's C320 gives each item its note's code, the outer one takes the greatest of the group.
const QString obsVaziaC320 = QStringLiteral("CAST(NULL AS varchar) AS COD_OBS, x.SERIE_C300");
const QString obsDoGrupoC320 = QStringLiteral("max(x.cod_obs) AS COD_OBS, x.SERIE_C300");
const QString itemDaLinhaC320 = QStringLiteral("n.data_emissao AS DATA_C300\n          FROM");
const QString itemComObsC320 = QStringLiteral(
    "n.data_emissao AS DATA_C300,\n"
    "               CASE WHEN c.efd_registro0460 = 1\n"
    "                         AND COALESCE(korva_fis.efd_texto_observacao(n.inf_complementares), '') <> ''\n"
    "                    THEN lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') END AS cod_obs\n"
    "          FROM");

// E210 of a state from its ST rows and the row of zeros alone: the ST credited on the returns of entries is
// neither returned ST nor another credit here (layout 004's third branch is left out).
const QString devolucaoDaE210 = QStringLiteral("korva.fmt_decimal(sum(x.devolucao), 2, ',', true) AS VL_DEVOL_ST");
const QString devolucaoZeroE210 = QStringLiteral("'0,00' AS VL_DEVOL_ST");
const QString inicioDevolucoesE210 = QStringLiteral("\n        UNION ALL\n        SELECT 0, r.credito, r.credito");
const QString fimDevolucoesE210 = QStringLiteral(")) r) x");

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
        if (c190.sql.count(obsVaziaC190) != 1)
            throw std::logic_error("layout 003: C190 of layout 004 writes no single empty COD_OBS");
        c190.sql.replace(obsVaziaC190, QString::fromUtf8(obsDaNotaC190));
        c190.consulta = QStringLiteral("Q_RegistroC190ComObservacao");
        l.substitui(std::move(c190));
        // Key 3 stays for C190 after block 0.
        l.bloco(QStringLiteral("0")).passos.removeIf(
            [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("LIMPA_CHAVE_3"); });

        Registro c320 = *l.registro(QStringLiteral("C320"));
        if (c320.sql.count(obsVaziaC320) != 1 || c320.sql.count(itemDaLinhaC320) != 1)
            throw std::logic_error("layout 003: C320 of layout 004 writes no single empty COD_OBS");
        c320.sql.replace(obsVaziaC320, obsDoGrupoC320).replace(itemDaLinhaC320, itemComObsC320);
        c320.consulta = QStringLiteral("Q_RegistroC320ComObservacao");
        l.substitui(std::move(c320));

        Registro c390 = *l.registro(QStringLiteral("C390"));
        if (!c390.sql.contains(obsVaziaC390))
            throw std::logic_error("layout 003: C390 of layout 004 writes no empty COD_OBS");
        c390.sql.replace(obsVaziaC390, obsDaNotaC390);
        c390.consulta = QStringLiteral("Q_RegistroC390ComObservacao");
        l.substitui(std::move(c390));

        Registro e210 = *l.registro(QStringLiteral("E210"));
        const qsizetype inicio = e210.sql.indexOf(inicioDevolucoesE210);
        const qsizetype fim = e210.sql.indexOf(fimDevolucoesE210, inicio);
        if (inicio < 0 || fim < 0 || e210.sql.count(devolucaoDaE210) != 1)
            throw std::logic_error("layout 003: E210 of layout 004 has no branch of the returns' ST");
        e210.sql.remove(inicio, fim + 4 - inicio); // up to the alias r, before x closes
        e210.sql.replace(devolucaoDaE210, devolucaoZeroE210);
        e210.consulta = QStringLiteral("Q_RegistroE210SemDevolucoes");
        l.substitui(std::move(e210));

        // Without 1400 the block has data when an export or a contingency sequence has lines.
        l.bloco(QStringLiteral("1")).temMovimento = [](ExecucaoEFD& e) {
            return e.temLinhas(QStringLiteral("1100")) || e.temLinhas(QStringLiteral("1700")) ? 1 : 0;
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
