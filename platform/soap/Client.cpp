/*
 * Carries one SOAP call from lookup to result: call() finds the operation in the registry, settles
 * the endpoint, refuses what must not be sent, has the rpc or document codec write the XML, posts
 * it and turns the answer into a result or a SoapError. The refusals come before post(), so a
 * refused call sends nothing. The helpers search arguments and headers, through nested contracts
 * and arrays, for filled secret values, and call() passes their answer to the check on plain http.
 */
#include "platform/soap/Client.h"

#include "platform/soap/DocumentCodec.h"
#include "platform/soap/Registry.h"
#include "platform/soap/SoapSettings.h"
#include "platform/soap/Transport.h"

#include <algorithm>

namespace soap {

namespace {
// Nil and the empty string are no credential; other values are, so a secret Integer of 0 counts.
// Nil must be tested first because it fits every type, and toString() would then throw.
bool filled(const Value& v) {
    return !v.isNil() && !(v.fits(TypeRef::of(Scalar::String)) && v.toString().isEmpty());
}

bool holdsCredentials(const Value& v);

// A credential somewhere in a contract: a secret member that will be written with a value.
bool holdsCredentials(const Contract& c) {
    for (size_t i = 0; i < c.size(); ++i)
        if (c.isStored(i) &&
            ((c.memberAt(i).secret && filled(c.valueAt(i))) || holdsCredentials(c.valueAt(i))))
            return true;
    return false;
}

// The recursion ends because Owned::adopt() keeps an object out of itself. A bare scalar gives
// false here: only the member or parameter that holds it knows whether it is secret.
bool holdsCredentials(const Value& v) {
    if (const Contract* c = v.contract())
        return holdsCredentials(*c);
    if (const Array* a = v.array())
        for (size_t i = 0; i < a->size(); ++i)
            if (holdsCredentials(a->at(i)))
                return true;
    return false;
}

bool carriesCredentials(const OperationDecl& operation, const Arguments& arguments, const Headers& headers) {
    for (const NamedValue& a : arguments) {
        const ParamDecl* p = operation.param(a.name);
        if ((p && p->secret && filled(a.value)) || holdsCredentials(a.value))
            return true;
    }
    return std::any_of(headers.begin(), headers.end(),
                       [](const Contract* h) { return h && holdsCredentials(*h); });
}
} // namespace

CallResult call(const Registry& registry, const SoapSettings& settings, const QString& binding,
                const QString& operation, const Arguments& arguments, const Headers& headers) {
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
    if (!interface->callVia.isEmpty())
        throw fail(Cause::Unsupported,
                   QStringLiteral("o provedor atende %1 como formulário HTTP, não como SOAP; chame %2 por %3")
                       .arg(binding, operation, interface->callVia));
    // rpc::writeRequest() takes no headers, so without this check they would be dropped silently.
    if (!entry->isDocument() && !headers.empty())
        throw fail(Cause::Unsupported, QStringLiteral("cabeçalhos SOAP em estilo RPC"));
    // A copy, so the table's default endpoint fills in for this call only. An endpoint from the
    // settings wins; the second placeholder test catches the case where neither gives an address.
    BindingSettings where = settings.binding(binding);
    if (SoapSettings::isPlaceholder(where.endpoint) && !interface->defaultEndpoint.isEmpty())
        where.endpoint = QUrl(interface->defaultEndpoint);
    if (SoapSettings::isPlaceholder(where.endpoint))
        throw fail(Cause::NotConfigured,
                   QStringLiteral("defina endpoint na seção [%1] do arquivo de configuração").arg(binding));
    // Comes after the default is filled in, because the verdict must concern the address really
    // used.
    if (!plainHttpAllowed(where.endpoint, carriesCredentials(*op, arguments, headers),
                          where.plainHttpCredentials))
        throw fail(Cause::Refused,
                   QStringLiteral("credenciais não vão por http sem criptografia a %1; use https")
                       .arg(where.endpoint.host()));
    QString xml;
    try {
        xml = entry->isDocument() ? document::writeRequest(registry, *interface, *op, arguments, headers)
                                  : rpc::writeRequest(registry, *interface, *op, arguments);
    } catch (const std::invalid_argument& e) {
        throw fail(Cause::Argument, QString::fromStdString(e.what()));
    }
    HttpPost request;
    request.endpoint = where.endpoint;
    // The body's bytes and the charset named in the content type come from the same encoding and
    // must stay in step.
    request.body = encodeMessage(xml, entry->encoding);
    request.contentType = QStringLiteral("text/xml; charset=") + wireEncodingName(entry->encoding);
    request.soapAction = registry.soapAction(interface, op->name);
    request.timeoutMs = where.timeoutMs;
    request.maxAnswerBytes = where.maxAnswerBytes;
    const HttpAnswer answer = post(request);
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Connection:
        throw fail(Cause::Connection, answer.error);
    case HttpAnswer::Outcome::Tls:
        throw fail(Cause::Tls, answer.error);
    case HttpAnswer::Outcome::Timeout:
        throw fail(Cause::Timeout, answer.error);
    case HttpAnswer::Outcome::TooLarge:
        throw fail(Cause::Malformed, answer.error);
    case HttpAnswer::Outcome::Answered:
        break;
    }
    // SOAP over HTTP sends faults with status 500, so that status goes on to the decoder. A 404
    // ends here, and so does a 302, with the redirect text.
    const bool ok = answer.status >= 200 && answer.status < 300;
    if (!ok && answer.status != 500)
        throw fail(Cause::HttpStatus,
                   answer.status >= 300 && answer.status < 400
                       ? QStringLiteral("redirecionamento não seguido")
                       : QString(),
                   answer.status);
    std::variant<CallResult, Fault> read;
    try {
        read = entry->isDocument() ? document::readResponse(registry, *interface, *op, answer.body)
                                   : rpc::readResponse(registry, *interface, *op, answer.body);
    } catch (const std::exception& e) {
        // A 500 with an unreadable body, such as an HTML error page, is reported by its status;
        // the same body under 200 is Malformed.
        if (!ok)
            throw fail(Cause::HttpStatus, {}, answer.status);
        throw fail(Cause::Malformed, QString::fromStdString(e.what()));
    }
    if (const Fault* f = std::get_if<Fault>(&read))
        throw fail(Cause::Fault, {}, answer.status, f->code, f->text);
    // A 500 whose body reads as a normal result is still an error.
    if (!ok)
        throw fail(Cause::HttpStatus, {}, answer.status);
    return std::move(std::get<CallResult>(read));
}

} // namespace soap
