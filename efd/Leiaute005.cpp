// Layout "005" (January to June 2012): the catalogue of layout "006" with what that older file writes
// differently. 0150 declares every participant with Brazil's country code.
// C100 and D100 write the books' payment and freight indicators (a freight modality of no coding as 9), C100
// every NF-e's access key (the tables of 2012 ask for it from January, also for third parties' notes); D195
// (and D197 under it) did not exist yet; E111 builds codes for other debits and credits and their reversals
// only, a deduction's code staying empty; H005 ends with the inventory's total (no reason code); block 1 has
// no 1010, and 1100 also declares an export whose notes are all cancelled.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiaute006.h"
#include "efd/Leiautes.h"

#include <stdexcept>

namespace efd {

namespace {

constexpr auto Q_Inscricao_0150Brasil = R"SQL(
SELECT c.cod_part, c.nome, '01058' AS cod_pais, c.cnpj, c.cpf, c.ie, c.cod_mun, c.suframa, c."END", c.num,
       c.bairro, c.tipo, c.origem, c.uf, c.id_entidade, c.codigo_cliente
  FROM (%1) c
 ORDER BY c.cod_part
)SQL";

// The 2012 tables ask for every NF-e's access key from January on (the documents of third parties too).
constexpr auto chaveDe2012 =
    "CASE WHEN c.COD_MOD IN ('55', '65') THEN COALESCE(nf.chave_acesso, c.CHV_NFE) ELSE c.CHV_NFE END";

// The books' freight indicator: the modality 0, 1, 2 as 1, 2, 0 (what layout 006 writes), any other as 9.
constexpr auto freteDoLivro =
    "CASE nf.modalidade_frete WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '0' ELSE '9' END";
constexpr auto freteDoLivroD100 = "CASE WHEN c.COD_SIT IN ('02', '03', '04', '05') THEN ' ' "
                                  "WHEN c.IND_FRT IN ('0', '1', '2') THEN c.IND_FRT ELSE '9' END";

// Codes of kinds 00 to 03 only: a deduction (04) and its reversal (14) have none.
constexpr auto Q_RegistroE111QuatroCodigos = R"SQL(
SELECT c.REG, CASE WHEN substr(c.COD_AJ_APUR, 3) IN ('049999', '149999') THEN ' ' ELSE c.COD_AJ_APUR END AS COD_AJ_APUR,
       c.DESCR_COMPL_AJ, c.VL_AJ_APUR, c.id_apuracao_icms_item
  FROM (%1) c
 ORDER BY c.id_apuracao_icms_item
)SQL";

// The export's notes in force are not asked for.
const QString situacaoDas1100 = QStringLiteral("AND v.cod_sit NOT IN ('02', '03', '04', '05')");

} // namespace

const Leiaute& leiaute005() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute006(), QStringLiteral("005"), 5, false);
        candidatos0150(l, QStringLiteral("Q_Inscricao_0150Brasil"),
                       QString::fromUtf8(Q_Inscricao_0150Brasil).arg(sqlCandidatos0150Leiaute006()));

        Registro c100 = *l.registro(QStringLiteral("C100"));
        c100.sql = sqlC100Indicadores("c.IND_PGTO", freteDoLivro, chaveDe2012);
        c100.consulta = QStringLiteral("Q_RegistroC100IndicadoresDoLivro");
        l.substitui(std::move(c100));
        Registro d100 = *l.registro(QStringLiteral("D100"));
        d100.sql = sqlD100Leiaute006(freteDoLivroD100);
        d100.consulta = QStringLiteral("Q_RegistroD100FreteDoLivro");
        l.substitui(std::move(d100));
        l.remove(QStringLiteral("D195"));

        Registro e111 = *l.registro(QStringLiteral("E111"));
        e111.sql = QString::fromUtf8(Q_RegistroE111QuatroCodigos).arg(e111.sql);
        e111.consulta = QStringLiteral("Q_RegistroE111QuatroCodigos");
        l.substitui(std::move(e111));

        l.registroMutavel(QStringLiteral("H005")).campos = 3;

        l.remove(QStringLiteral("1010"));
        // Without 1010 the block has data when one of its records has lines.
        l.bloco(QStringLiteral("1")).temMovimento = [](ExecucaoEFD& e) {
            return e.temLinhas(QStringLiteral("1100")) || e.temLinhas(QStringLiteral("1400")) ||
                           e.temLinhas(QStringLiteral("1700"))
                       ? 1
                       : 0;
        };
        Registro r1100 = *l.registro(QStringLiteral("1100"));
        if (!r1100.sql.contains(situacaoDas1100))
            throw std::logic_error(
                "layout 005: 1100 of layout 006 has no situation test of the export's notes");
        r1100.sql.remove(situacaoDas1100);
        r1100.consulta = r1100.consulta + QStringLiteral("SemSituacao");
        l.substitui(std::move(r1100));
        return l;
    }();
    return leiaute;
}

} // namespace efd
