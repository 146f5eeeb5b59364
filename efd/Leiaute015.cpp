// Layout "015": the catalogue of layout "016" with its own records: 0210 (the technical sheet's components
// under 0200, with their pre-scan between 0150 and 0190), the three-field 0220, the 33-field C500 and 1600
// (card receipts per operator, in place of 1601, which also sets 1010's IND_CART); without E530, K260 and
// K265; K230's QTD_ENC unformatted. Its queries take the company alone where 016 takes the company's group
// (consolidar 0). The records the older layouts share with it are shared variants (VariantesEFD.h).
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

const Leiaute& leiaute015() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute016(), QStringLiteral("015"), 15, false);
        for (const char* codigo : {"E530", "K260", "K265"})
            l.remove(QLatin1String(codigo));
        componentes0210(l);
        conversoes0220SemBarra(l);
        // C170's amounts truncated, not rounded.
        l.constantes.insert(QStringLiteral("c170_arredonda"), 0);
        l.registroMutavel(QStringLiteral("C500")).campos = 33;
        k230QuantidadeNumero(l);
        cartoes1600(l);
        return l;
    }();
    return leiaute;
}

} // namespace efd
