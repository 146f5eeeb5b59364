#pragma once

#include <QString>

namespace soap {

// The roots that namespaces are composed from. The .NET identifier roots default to their public conventional
// values (peers fix them); the providers' hosts default to reserved ".invalid" placeholders, since no value
// is right for every installation. The installation settings may replace any of them.
struct NamespaceRoots {
    QString service = QStringLiteral("http://tempuri.org");                   // + "/"
    QString dataContract = QStringLiteral("http://schemas.datacontract.org"); // + "/2004/07/" + CLR namespace
    QString schemas =
        QStringLiteral("http://schemas.microsoft.com"); // + "/2003/10/Serialization/Arrays", "/Message"
    QString routeTracking = QStringLiteral("http://route-tracking.invalid"); // + "/sivirafull/Service.asmx"
    QString paymentCard = QStringLiteral("http://payment-card.invalid");     // no path
    QString meatTraceability = QStringLiteral("http://meat-traceability.invalid"); // + "/"
    // Last segment of the shipper REST namespace. A neutral placeholder: it names one shipper, so an
    // installation that talks to one sets it.
    QString shipperRestSegment = QStringLiteral("Embarcador");
};

// Resolves a namespace cell of a binding table. A cell is either literal text (URNs: "urn:U_VQH") or begins
// with a namespace kind in angle brackets, followed by optional literal text (used by SOAP action patterns):
//   <service>          the service namespace: service root + "/"
//   <dc:X>             the data-contract namespace of the CLR namespace X
//   <shipper-rest>     the data-contract namespace of Dominio.ObjetosDeValor.WebService.Rest + "." + segment
//   <arrays>           the serialization arrays namespace
//   <message>          the message namespace
//   <route>            the route-tracking service URL
//   <payment-card>     the payment-card provider's namespace
//   <meat>             the meat-traceability provider's namespace
//   <xsd>              the XML Schema namespace
// Throws std::invalid_argument on an unknown kind or an unclosed bracket.
QString composeNamespace(const NamespaceRoots& roots, const QString& cell);

inline constexpr char XsdNamespace[] = "http://www.w3.org/2001/XMLSchema";

} // namespace soap
