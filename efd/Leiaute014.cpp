// Layout "014": the catalogue of layout "015" with what that older file writes differently. Block K has no
// joint production or production of its own through third parties (K290 to K302 and their children), so the
// run clears no key 92 either; an entry item's PIS and COFINS in C170 are rounded where every other C170
// amount stays truncated. The company alone, as in 015.
#include "efd/Leiautes.h"

namespace efd {

const Leiaute& leiaute014() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute015(), QStringLiteral("014"), 14, false);
        for (const char* codigo : {"K290", "K300"})
            l.remove(QLatin1String(codigo));
        l.chavesLimpas.removeAll(92);
        l.constantes.insert(QStringLiteral("c170_arredonda_pis_cofins_entrada"), 1);
        return l;
    }();
    return leiaute;
}

} // namespace efd
