#include "platform/soap/Transport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include <cstring>
#include <memory>

namespace soap {

bool isLoopback(const QUrl& endpoint) {
    const QString host = endpoint.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool plainHttpAllowed(const QUrl& endpoint, bool carriesCredentials, bool bindingAllowsPlainHttp) {
    if (endpoint.scheme() == QLatin1String("https"))
        return true;
    if (endpoint.scheme() != QLatin1String("http"))
        return false;
    return !carriesCredentials || isLoopback(endpoint) || bindingAllowsPlainHttp;
}

namespace {

// The system's proxy settings, except for loopback: credentials allowed in clear only because they stay on
// this machine must not travel to a proxy.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        if (isLoopback(query.url()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// The request body as Qt Network reads it: a stream read once, that cannot be rewound. Qt sends a request
// again on its own when a connection drops while it waits for the answer; with nothing to rewind, the drop is
// an error instead, never a second delivery of an operation the peer may already have run.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(const QByteArray& data) : data_(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return data_.size() - sent_ + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, data_.size() - sent_);
        std::memcpy(data, data_.constData() + sent_, n);
        sent_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray data_;
    qint64 sent_ = 0;
};

// Errors below 200 are the connection's and 300-399 the protocol's: no whole answer came. Content and server
// errors (a 404, a 500) still carry the peer's status and body.
bool connectionFailed(QNetworkReply::NetworkError error) {
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure);
}

} // namespace

HttpAnswer post(const HttpPost& request) {
    // A manager per call: no connection outlives the call, so none that the peer closed while idle is picked
    // up again, which with a body that is never sent twice would fail the call.
    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxies);
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    QNetworkRequest r(request.endpoint);
    r.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType.toLatin1());
    r.setRawHeader("SOAPAction", '"' + request.soapAction.toUtf8() + '"');
    // Naming the encoding ourselves keeps Qt from inflating a compressed body past the size bound unseen.
    r.setRawHeader("Accept-Encoding", "identity");
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    r.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // HTTP/1.1, which every peer of these bindings serves; HTTP/2 is not negotiated.
    r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QStringList tlsErrors;
    QByteArray received;

    OneShotBody body(request.body);
    const std::unique_ptr<QNetworkReply> reply(manager.post(r, &body));
    const auto overLimit = [&] {
        tooLarge = true;
        reply->abort();
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > request.maxAnswerBytes)
            overLimit();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (tooLarge)
            return;
        received += reply->read(request.maxAnswerBytes - received.size() + 1);
        if (received.size() > request.maxAnswerBytes)
            overLimit();
    });
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        // Never ignored: the handshake fails with these.
        for (const QSslError& e : errors)
            tlsErrors << e.errorString();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(request.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (!tooLarge && !timedOut) {
        received += reply->read(request.maxAnswerBytes - received.size() + 1);
        tooLarge = received.size() > request.maxAnswerBytes;
    }
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString errorText = reply->errorString();
    reply->abort();

    HttpAnswer answer;
    if (timedOut) {
        answer.outcome = HttpAnswer::Outcome::Timeout;
        answer.error = QStringLiteral("sem resposta em %1 ms").arg(request.timeoutMs);
    } else if (tooLarge) {
        answer.outcome = HttpAnswer::Outcome::TooLarge;
        answer.error = QStringLiteral("resposta maior que %1 bytes").arg(request.maxAnswerBytes);
    } else if (!tlsErrors.isEmpty() || error == QNetworkReply::SslHandshakeFailedError) {
        answer.outcome = HttpAnswer::Outcome::Tls;
        answer.error = tlsErrors.isEmpty() ? errorText : tlsErrors.join(QStringLiteral("; "));
    } else if (connectionFailed(error) || !status.isValid()) {
        answer.outcome = HttpAnswer::Outcome::Connection;
        answer.error =
            status.isValid() ? QStringLiteral("conexão encerrada antes do fim da resposta") : errorText;
    } else {
        answer.status = status.toInt();
        answer.body = std::move(received);
    }
    return answer;
}

} // namespace soap
