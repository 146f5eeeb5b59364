#include "platform/soap/Client.h"

#include "platform/soap/Registry.h"
#include "platform/soap/SoapSettings.h"
#include "platform/soap/Transport.h"

namespace soap {

namespace {
bool carriesCredentials(const OperationDecl& operation, const Arguments& arguments) {
    for (const NamedValue& a : arguments) {
        const ParamDecl* p = operation.param(a.name);
        if (p && p->secret && !a.value.isNil() &&
            !(a.value.fits(TypeRef::of(Scalar::String)) && a.value.toString().isEmpty()))
            return true;
    }
    return false;
}
} // namespace

CallResult call(const Registry& registry, const SoapSettings& settings, const QString& binding,
                const QString& operation, const Arguments& arguments) {
    using Cause = SoapError::Cause;
    const auto fail = [&](Cause cause, const QString& detail, int status = 0, const QString& code = {},
                          const QString& text = {}) {
        return SoapError(binding, operation, cause, detail, status, code, text);
    };
    if (!settings.error.isEmpty())
        throw fail(Cause::Settings, settings.error);
    const InterfaceDecl* interface = registry.interfaceDecl(binding);
    const auto entry = interface ? registry.interfaceEntry(interface) : std::nullopt;
    if (!entry)
        throw fail(Cause::Argument, QStringLiteral("serviço não registrado"));
    const OperationDecl* op = interface->operation(operation);
    if (!op)
        throw fail(Cause::Argument, QStringLiteral("operação não declarada pelo serviço"));
    if (entry->isDocument())
        throw fail(Cause::Unsupported, QStringLiteral("estilo document"));
    const BindingSettings where = settings.binding(binding);
    if (SoapSettings::isPlaceholder(where.endpoint))
        throw fail(Cause::NotConfigured,
                   QStringLiteral("defina endpoint na seção [%1] do arquivo de configuração").arg(binding));
    if (!plainHttpAllowed(where.endpoint, carriesCredentials(*op, arguments), where.plainHttpCredentials))
        throw fail(Cause::Refused,
                   QStringLiteral("credenciais não vão por http sem criptografia a %1; use https")
                       .arg(where.endpoint.host()));
    QString xml;
    try {
        xml = rpc::writeRequest(registry, *interface, *op, arguments);
    } catch (const std::invalid_argument& e) {
        throw fail(Cause::Argument, QString::fromStdString(e.what()));
    }
    HttpPost request;
    request.endpoint = where.endpoint;
    request.body = encodeMessage(xml, entry->encoding);
    request.contentType = QStringLiteral("text/xml; charset=") + wireEncodingName(entry->encoding);
    request.soapAction = registry.soapAction(interface, op->name);
    request.timeoutMs = where.timeoutMs;
    const HttpAnswer answer = post(request);
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Connection:
        throw fail(Cause::Connection, answer.error);
    case HttpAnswer::Outcome::Tls:
        throw fail(Cause::Tls, answer.error);
    case HttpAnswer::Outcome::Timeout:
        throw fail(Cause::Timeout, answer.error);
    case HttpAnswer::Outcome::Answered:
        break;
    }
    const bool ok = answer.status >= 200 && answer.status < 300;
    if (!ok && answer.status != 500)
        throw fail(Cause::HttpStatus,
                   answer.status >= 300 && answer.status < 400
                       ? QStringLiteral("redirecionamento não seguido")
                       : QString(),
                   answer.status);
    std::variant<CallResult, Fault> read;
    try {
        read = rpc::readResponse(registry, *interface, *op, answer.body);
    } catch (const std::exception& e) {
        if (!ok)
            throw fail(Cause::HttpStatus, {}, answer.status);
        throw fail(Cause::Malformed, QString::fromStdString(e.what()));
    }
    if (const Fault* f = std::get_if<Fault>(&read))
        throw fail(Cause::Fault, {}, answer.status, f->code, f->text);
    if (!ok)
        throw fail(Cause::HttpStatus, {}, answer.status);
    return std::move(std::get<CallResult>(read));
}

} // namespace soap
