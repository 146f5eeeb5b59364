#include "platform/soap/Transport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>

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
std::optional<QByteArray> dechunk(const QByteArray& data) {
    QByteArray out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype eol = data.indexOf("\r\n", pos);
        if (eol < 0)
            return std::nullopt;
        QByteArray sizeText = data.mid(pos, eol - pos);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        pos = eol + 2;
        if (size == 0)
            return out;
        if (data.size() < pos + size + 2)
            return std::nullopt;
        out += data.mid(pos, size);
        pos += size + 2;
    }
}
} // namespace

std::optional<std::pair<int, QByteArray>> parseHttpResponse(const QByteArray& bytes) {
    qsizetype start = 0;
    while (true) {
        const qsizetype end = bytes.indexOf("\r\n\r\n", start);
        if (end < 0)
            return std::nullopt;
        const QList<QByteArray> lines = bytes.mid(start, end - start).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        if (statusLine.size() < 2 || !statusLine[0].startsWith("HTTP/1."))
            return std::nullopt;
        bool ok = false;
        const int status = statusLine[1].toInt(&ok);
        if (!ok)
            return std::nullopt;
        if (status == 100) { // an interim answer: the real one follows
            start = end + 4;
            continue;
        }
        qsizetype length = -1;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong(&ok);
            else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                chunked = true;
        }
        const QByteArray rest = bytes.mid(end + 4);
        if (chunked) {
            const auto body = dechunk(rest);
            if (!body)
                return std::nullopt;
            return std::make_pair(status, *body);
        }
        if (length >= 0) {
            if (rest.size() < length)
                return std::nullopt;
            return std::make_pair(status, rest.left(length));
        }
        return std::make_pair(status, rest);
    }
}

HttpAnswer post(const HttpPost& request) {
    const QUrl& url = request.endpoint;
    const bool tls = url.scheme() == QLatin1String("https");
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray message =
        "POST " + target + " HTTP/1.1\r\n" +
        "Host: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
        "\r\nContent-Type: " + request.contentType.toLatin1() + "\r\nSOAPAction: \"" +
        request.soapAction.toUtf8() + "\"\r\nContent-Length: " + QByteArray::number(request.body.size()) +
        "\r\nConnection: close\r\n\r\n" + request.body;

    QSslSocket socket;
    QByteArray received;
    bool timedOut = false;
    bool tlsFailed = false;
    QString error;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        socket.abort();
        loop.quit();
    });
    if (tls)
        QObject::connect(&socket, &QSslSocket::encrypted, &loop, [&] { socket.write(message); });
    else
        QObject::connect(&socket, &QSslSocket::connected, &loop, [&] { socket.write(message); });
    QObject::connect(&socket, &QSslSocket::readyRead, &loop, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QSslSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        // Never ignored: the handshake fails with these.
        tlsFailed = true;
        QStringList texts;
        for (const QSslError& e : errors)
            texts << e.errorString();
        error = texts.join(QStringLiteral("; "));
    });
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::SslHandshakeFailedError)
            tlsFailed = true;
        if (error.isEmpty())
            error = socket.errorString();
        loop.quit();
    });
    deadline.start(request.timeoutMs);
    if (tls)
        socket.connectToHostEncrypted(url.host(), static_cast<quint16>(url.port(443)));
    else
        socket.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    received += socket.readAll();
    socket.abort();

    HttpAnswer answer;
    if (timedOut) {
        answer.outcome = HttpAnswer::Outcome::Timeout;
        answer.error = QStringLiteral("sem resposta em %1 ms").arg(request.timeoutMs);
        return answer;
    }
    if (tlsFailed) {
        answer.outcome = HttpAnswer::Outcome::Tls;
        answer.error = error;
        return answer;
    }
    const auto response = parseHttpResponse(received);
    if (!response) {
        answer.outcome = HttpAnswer::Outcome::Connection;
        answer.error = received.isEmpty()
                           ? (error.isEmpty() ? QStringLiteral("conexão encerrada sem resposta") : error)
                           : QStringLiteral("conexão encerrada antes do fim da resposta");
        return answer;
    }
    answer.status = response->first;
    answer.body = response->second;
    return answer;
}

} // namespace soap
