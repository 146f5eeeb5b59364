#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace soap {

// True when a request may go to this endpoint: https always; plain http when it carries no credential, when
// the endpoint is a loopback address, or when the installation allows it for the binding.
bool plainHttpAllowed(const QUrl& endpoint, bool carriesCredentials, bool bindingAllowsPlainHttp);
bool isLoopback(const QUrl& endpoint);

// The largest answer body a binding reads unless its settings say otherwise.
inline constexpr qint64 DefaultMaxAnswerBytes = 16 * 1024 * 1024;

struct HttpPost {
    QUrl endpoint;
    QByteArray body;
    QString contentType;
    QString soapAction; // sent quoted
    int timeoutMs = 30000;
    qint64 maxAnswerBytes = DefaultMaxAnswerBytes;
};

struct HttpAnswer {
    enum class Outcome { Answered, Connection, Tls, Timeout, TooLarge };
    Outcome outcome = Outcome::Answered;
    int status = 0;  // when answered
    QByteArray body; // when answered
    QString error;   // the transport's text otherwise (never the request)
};

// Posts through Qt Network (HTTP/1.1 with keep-alive, sized and chunked bodies, the system's proxy settings)
// and waits for the answer in a local event loop that lets no user input through, until the deadline. TLS
// peers are always verified, redirects are never followed (a 3xx comes back as it is), loopback is reached
// directly, never through a proxy, a body beyond maxAnswerBytes is cut off as TooLarge, and nothing is sent
// twice: a connection that drops is an error, never a reason to send the request again.
HttpAnswer post(const HttpPost& request);

} // namespace soap
