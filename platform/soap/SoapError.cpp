/*
 * Turns the facts of a failed SOAP call into one exception with Portuguese text. The constructor
 * passes its arguments to messageOf, which gets the phrase for the cause from causeText and puts
 * the service and operation in front. The finished text goes to the base class, while the same
 * arguments stay in the fields, so a caller can branch on them without parsing the message.
 */
#include "platform/soap/SoapError.h"

namespace soap {

namespace {
// The status is read for HttpStatus alone, and the fault code and text for Fault alone; other
// causes ignore them.
QString causeText(SoapError::Cause cause, int status, const QString& faultCode, const QString& faultText) {
    switch (cause) {
    case SoapError::Cause::Registration:
        return QStringLiteral("o registro dos serviços SOAP falhou ao carregar o módulo");
    case SoapError::Cause::Settings:
        return QStringLiteral("configuração inválida");
    case SoapError::Cause::NotConfigured:
        return QStringLiteral("endereço do serviço não configurado");
    case SoapError::Cause::Unsupported:
        return QStringLiteral("chamada não suportada");
    case SoapError::Cause::Argument:
        return QStringLiteral("chamada inválida");
    case SoapError::Cause::Refused:
        return QStringLiteral("envio recusado");
    case SoapError::Cause::Connection:
        return QStringLiteral("falha de conexão");
    case SoapError::Cause::Tls:
        return QStringLiteral("falha na verificação TLS do servidor");
    case SoapError::Cause::Timeout:
        return QStringLiteral("tempo de resposta esgotado");
    case SoapError::Cause::HttpStatus:
        return QStringLiteral("resposta HTTP %1").arg(status);
    case SoapError::Cause::Fault:
        return QStringLiteral("o serviço respondeu com erro (%1): %2").arg(faultCode, faultText);
    case SoapError::Cause::Malformed:
        return QStringLiteral("resposta inválida");
    }
    return {};
}

std::string messageOf(const QString& binding, const QString& operation, SoapError::Cause cause,
                      const QString& detail, int status, const QString& faultCode, const QString& faultText) {
    // One arg call fills all three places in a single pass, so a "%1" inside a peer's fault text
    // stays as it is.
    QString text = QStringLiteral("Serviço %1, operação %2: %3")
                       .arg(binding, operation, causeText(cause, status, faultCode, faultText));
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    // The bytes of what() are UTF-8.
    return text.toStdString();
}
} // namespace

// The base is built before the fields, so messageOf must be given the parameters, not the members.
SoapError::SoapError(const QString& b, const QString& o, Cause c, const QString& d, int status,
                     const QString& fc, const QString& ft)
    : std::runtime_error(messageOf(b, o, c, d, status, fc, ft)), binding(b), operation(o), cause(c),
      detail(d), httpStatus(status), faultCode(fc), faultText(ft) {}

} // namespace soap
