// Layout "011": the catalogue of layout "012" with D100 ending with COD_CTA (23 fields, without the two
// municipalities) and K220 without the destination quantity (5 fields).
#include "efd/Leiautes.h"

namespace efd {

const Leiaute& leiaute011() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute012(), QStringLiteral("011"), 11, false);
        l.registroMutavel(QStringLiteral("D100")).campos = 23;
        l.registroMutavel(QStringLiteral("K220")).campos = 5;
        return l;
    }();
    return leiaute;
}

} // namespace efd
