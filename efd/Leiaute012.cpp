// Layout "012": the catalogue of layout "013" without block B and without C191 (the Federal District's ISS and
// the FCP under C190 came with 013), C170 ending with COD_CTA (37 fields) and 1010 ending with IND_AER
// (10 fields).
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

const Leiaute& leiaute012() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute013(), QStringLiteral("012"), 12, false);
        semBlocoBNemC191(l);
        c170SemAbatimento(l);
        registro1010DezCampos(l);
        // An entry's rate differential goes to C197's VL_ICMS whatever the company chose, and so among the
        // assessment's special debits.
        l.constantes.insert(QStringLiteral("c197_difal"), QStringLiteral("I"));
        // FUNDERSUL entries are listed in E111 like any other and are no special debit, nor an obligation of
        // their own in E116.
        apuracaoAnterior2020(l, {.debitosAjustes = "origem <> 'F'",
                                 .debitosEspeciais = "origem = 'F' AND tipo = 'D'",
                                 .lancamentosE111 = "true",
                                 .descricao = descricaoDoFeef,
                                 .origensE116 = "'F'",
                                 .consultaE110 = "Q_RegistroE110SoFeef",
                                 .consultaE111 = "Q_RegistroE111ComFundersul",
                                 .consultaE116 = "Q_RegistroE116SemFundersul"});
        return l;
    }();
    return leiaute;
}

} // namespace efd
