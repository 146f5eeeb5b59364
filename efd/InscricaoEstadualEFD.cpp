/*
 * Settles what it can from the row alone and calls `entidade`, at most once, only when the
 * entity's registration is needed.
 */
#include "efd/InscricaoEstadualEFD.h"

namespace efd {

QString EscolheInscricaoEstadual(const CandidatoInscricao& c, bool validar,
                                 const std::function<int(const QString&, const QString&)>& valida,
                                 const std::function<InscricaoEntidade(const QVariant&)>& entidade,
                                 const std::function<void(const QVariant&)>& recusada) {
    if (c.tipo != QLatin1String("J") || c.origem == QLatin1String("FE") || !validar)
        return c.ie;
    const auto daEntidade = [&](bool compara) {
        const InscricaoEntidade e = entidade(c.idEntidade);
        if (compara && e.ie == c.ie)
            return c.ie;
        // A refusal is only reported: the refused registration is still returned.
        if (valida(e.ie, e.uf) == 1)
            recusada(c.idEntidade);
        return e.ie;
    };
    // Passes false so that an entity holding the same refused registration is still checked and
    // reported, not returned early as equal.
    if (valida(c.ie, c.uf) == 1)
        return daEntidade(false);
    if (c.uf != QLatin1String("PE"))
        return c.ie;
    return daEntidade(true);
}

} // namespace efd
