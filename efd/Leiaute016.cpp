// Layout "016": the catalogue of layout "017" with the records that layout added (C855, C895 and their
// children, K010) taken out, the lines of voided numbers in C100 and D100, and no D190 under model 67. The
// query differences of the older layouts are optional parts of the shared queries that test versao_leiaute;
// the records whose shape differs are replaced here or by a shared variant (VariantesEFD.h).
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

Leiaute derivaLeiaute(const Leiaute& pai, const QString& codigo, int versao, EscopoEmpresas escopo) {
    Leiaute l = pai;
    l.codigo = codigo;
    l.constantes.insert(QStringLiteral("cod_ver"), codigo);
    l.constantes.insert(QStringLiteral("versao_leiaute"), versao);
    l.constantes.insert(QStringLiteral("consolidar"), static_cast<int>(escopo));
    return l;
}

const Leiaute& leiaute016() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute017(), QStringLiteral("016"), 16, true);
        for (const char* codigo : {"C855", "C895", "K010"})
            l.remove(QLatin1String(codigo));
        semD190Modelo67(l);
        numerosInutilizados(l);
        return l;
    }();
    return leiaute;
}

} // namespace efd
