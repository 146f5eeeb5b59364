// Layout "011": the catalogue of layout "012" with D100 ending with COD_CTA (23 fields, without the two
// municipalities) and K220 without the destination quantity (5 fields); the observations of C195 and 0460 are
// trimmed before they are cut.
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

const Leiaute& leiaute011() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute012(), QStringLiteral("011"), 11, false);
        d100SemMunicipios(l);
        // D100 and D500 without the items' account.
        d100Anterior2020(l, false);
        d500SemConta(l);
        k220UmaQuantidade(l);
        // NRO_DE is a number: the declaration's digits.
        registro1100Anterior2020(l, "nro_de_digitos", QStringLiteral("Q_Registro1100NumeroDaDeclaracao"));
        // Observations trimmed before they are cut to 247 characters (C195, 0460), one 0460 line per code and text.
        l.constantes.insert(QStringLiteral("texto_aparado"), 1);
        // C110 trims the document's observation before the cut.
        l.constantes.insert(QStringLiteral("c110_como_gravado"), 0);
        // No special debits of the funds: every debit entry among the other debits, described by its history,
        // and no obligation of FEEF in E116.
        apuracaoAnterior2020(l, {.debitosAjustes = "true",
                                 .debitosEspeciais = "false",
                                 .lancamentosE111 = "true",
                                 .descricao = "trim(h.descricao)",
                                 .origensE116 = "NULL",
                                 .consultaE110 = "Q_RegistroE110SemFundos",
                                 .consultaE111 = "Q_RegistroE111PeloHistorico",
                                 .consultaE116 = "Q_RegistroE116SoDoPeriodo"});
        return l;
    }();
    return leiaute;
}

} // namespace efd
