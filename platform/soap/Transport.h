#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace soap {

// True when a request may go to this endpoint: https always; plain http when it carries no credential, when
// the endpoint is a loopback address, or when the installation allows it for the binding.
bool plainHttpAllowed(const QUrl& endpoint, bool carriesCredentials, bool bindingAllowsPlainHttp);
bool isLoopback(const QUrl& endpoint);

struct HttpPost {
    QUrl endpoint;
    QByteArray body;
    QString contentType;
    QString soapAction; // sent quoted
    int timeoutMs = 30000;
};

struct HttpAnswer {
    enum class Outcome { Answered, Connection, Tls, Timeout };
    Outcome outcome = Outcome::Answered;
    int status = 0;  // when answered
    QByteArray body; // when answered
    QString error;   // the transport's text otherwise (never the request)
};

// Posts over one connection of its own (HTTP/1.1, "Connection: close") and waits for the answer in a local
// event loop that lets no user input through, until the deadline. TLS peers are always verified, redirects
// are never followed (a 3xx comes back as it is) and nothing is sent twice: a connection that drops is an
// error, never a reason to send the request again.
HttpAnswer post(const HttpPost& request);

// The status and body of a complete HTTP/1.1 response (Content-Length, chunked, or up to the end of the
// connection); nothing when the bytes are not a whole response.
std::optional<std::pair<int, QByteArray>> parseHttpResponse(const QByteArray& bytes);

} // namespace soap
