/*
 * Composes a namespace by taking the bracketed kind from the front of a cell, building its base
 * from the configured roots and appending the remaining text.
 */
#include "platform/soap/Namespaces.h"

#include <stdexcept>

namespace soap {

namespace {
// Strips all trailing slashes, so a root configured with or without one composes to the same
// namespace; each kind then adds the slash it needs.
QString root(QString r) {
    while (r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}
} // namespace

QString composeNamespace(const NamespaceRoots& roots, const QString& cell) {
    if (!cell.startsWith(QLatin1Char('<')))
        return cell;
    const qsizetype close = cell.indexOf(QLatin1Char('>'));
    if (close < 0)
        throw std::invalid_argument(("namespace kind without closing '>': " + cell).toStdString());
    // For "<dc:X>" the bracket closes at index 5, so kind is "dc:X" and mid(3) below gives "X". A
    // bare "<dc:>" fails the size test and ends as an unknown kind.
    const QString kind = cell.mid(1, close - 1);
    const QString rest = cell.mid(close + 1);
    const QString dataContracts = root(roots.dataContract) + QStringLiteral("/2004/07/");
    QString ns;
    if (kind == QLatin1String("service"))
        ns = root(roots.service) + QLatin1Char('/');
    else if (kind.startsWith(QLatin1String("dc:")) && kind.size() > 3)
        ns = dataContracts + kind.mid(3);
    else if (kind == QLatin1String("shipper-rest"))
        ns = dataContracts + QStringLiteral("Dominio.ObjetosDeValor.WebService.Rest.") +
             roots.shipperRestSegment;
    else if (kind == QLatin1String("arrays"))
        ns = root(roots.schemas) + QStringLiteral("/2003/10/Serialization/Arrays");
    else if (kind == QLatin1String("message"))
        ns = root(roots.schemas) + QStringLiteral("/Message");
    else if (kind == QLatin1String("route"))
        ns = root(roots.routeTracking) + QStringLiteral("/sivirafull/Service.asmx");
    else if (kind == QLatin1String("payment-card"))
        ns = root(roots.paymentCard);
    else if (kind == QLatin1String("meat"))
        ns = root(roots.meatTraceability) + QLatin1Char('/');
    else if (kind == QLatin1String("xsd"))
        ns = QLatin1String(XsdNamespace);
    else
        throw std::invalid_argument(("unknown namespace kind <" + kind + ">").toStdString());
    return ns + rest;
}

} // namespace soap
