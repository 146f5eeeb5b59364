/*
 * Answers HTTP or HTTPS requests from a listener that lives on its own thread, so a test can block
 * on a client call while the server still works. Bytes gather per connection until a whole request
 * is present; it is then recorded, handed to the script, and the scripted reply decides what goes
 * back on the socket. The script and the recorded requests are shared between the test's thread
 * and the server thread under one mutex. Construction blocks until listening has been tried, so
 * the port is known before a URL is built.
 */
#include "tests/soap/TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <stdexcept>

ScriptedReply ScriptedReply::envelope(const QByteArray& xml, int status) {
    ScriptedReply r;
    r.status = status;
    r.body = xml;
    return r;
}

// The status, content type and header fields play no part in a raw reply, so the response must
// carry its own status line and headers.
ScriptedReply ScriptedReply::raw(const QByteArray& response, bool keepOpen) {
    ScriptedReply r;
    r.kind = Kind::Raw;
    r.body = response;
    r.keepOpen = keepOpen;
    return r;
}

ScriptedReply ScriptedReply::silence() {
    ScriptedReply r;
    r.kind = Kind::Silence;
    return r;
}

ScriptedReply ScriptedReply::drop() {
    ScriptedReply r;
    r.kind = Kind::Drop;
    return r;
}

namespace {

// A certificate made for this run only, for 127.0.0.1, signed by itself (openssl comes with the PostgreSQL
// packages the tests already need).
QSslConfiguration selfSignedConfiguration() {
    // The folder is deleted when this function returns, so key and certificate must be read into
    // memory before then.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the test certificate");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                   dir.filePath(QStringLiteral("cert.pem"))});
    // False here covers a program that could not start as well as one still running after 30
    // seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate: " +
                                 openssl.readAllStandardError().toStdString());
    QFile certFile(dir.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the test certificate");
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    // As the server side, this asks the client for no certificate of its own.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

class TestServer::Worker : public QTcpServer {
public:
    Worker(TestServer* owner, bool tls) : owner_(owner), tls_(tls) {
        // Made once and reused for each connection; a failure throws out of the constructor and is
        // caught where the worker is created.
        if (tls_)
            ssl_ = selfSignedConfiguration();
    }

protected:
    // Taking the raw descriptor here lets the same listener wrap it in a plain or a TLS socket.
    void incomingConnection(qintptr handle) override {
        QTcpSocket* socket = nullptr;
        if (tls_) {
            auto* s = new QSslSocket(this);
            s->setSslConfiguration(ssl_);
            s->setSocketDescriptor(handle);
            s->startServerEncryption();
            socket = s;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(handle);
        }
        // The lambda shares ownership of the buffer, so a partial request survives between
        // readyRead signals and connections never mix their bytes.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            serve(socket, *buffer);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void serve(QTcpSocket* socket, QByteArray& buffer) {
        // Headers may arrive in pieces. Until the blank line is there nothing is consumed, and the
        // next readyRead parses again from the start.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        RecordedRequest request;
        // "POST /soap HTTP/1.1" gives "POST" and "/soap"; value() yields an empty array for a
        // missing part instead of failing.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Lines without a name before the colon are skipped, and a repeated header keeps its
            // last value.
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        // A missing header converts to 0, so such a request counts as complete without a body.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        // The 4 is the blank-line separator: with end at 120 and a length of 50, 174 bytes must
        // have arrived.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // Lets a connection that stays open collect its next request from an empty buffer.
        buffer.clear();
        // Recorded before the reply is chosen, so the script already finds this request in the
        // list, and silent or dropped ones are listed too.
        owner_->record(request);
        const ScriptedReply reply = owner_->answer(request);
        switch (reply.kind) {
        case ScriptedReply::Kind::Silence:
            return;
        case ScriptedReply::Kind::Drop:
            // Closes at once, without the orderly shutdown that disconnectFromHost gives after
            // pending bytes are written.
            socket->abort();
            return;
        case ScriptedReply::Kind::Raw:
            socket->write(reply.body);
            if (!reply.keepOpen)
                socket->disconnectFromHost();
            return;
        case ScriptedReply::Kind::Answer:
            break;
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        head += "Content-Type: " + reply.contentType + "\r\n";
        // With the connection kept open, this length is how the client knows where the body ends.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        if (!reply.keepOpen)
            head += "Connection: close\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        socket->write(head + "\r\n" + reply.body);
        if (!reply.keepOpen)
            socket->disconnectFromHost();
    }

    TestServer* owner_;
    bool tls_;
    QSslConfiguration ssl_;
};

TestServer::TestServer(Tls tls) : tls_(tls == Tls::SelfSigned) {
    // The thread's event loop must run first, since the blocking call below waits for it to
    // execute the lambda.
    thread_.start();
    std::string failure;
    // The server object is made and started on its own thread.
    auto* starter = new QObject;
    starter->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        starter,
        [&] {
            // Exceptions must not escape into the event loop, so their text goes back through a
            // local variable, which outlives the lambda because the caller is blocked.
            try {
                worker_ = new Worker(this, tls_);
                // Port 0 lets the system pick a free one, read back just below.
                if (!worker_->listen(QHostAddress::LocalHost, 0))
                    failure = worker_->errorString().toStdString();
                port_ = worker_->serverPort();
            } catch (const std::exception& e) {
                failure = e.what();
            }
        },
        Qt::BlockingQueuedConnection);
    starter->deleteLater();
    if (!failure.empty())
        throw std::runtime_error("test server: " + failure);
}

// The worker and its child sockets are deleted on the thread they belong to, which needs the event
// loop still running; only then is the thread told to quit and waited for.
TestServer::~TestServer() {
    QMetaObject::invokeMethod(
        worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

// The path follows the port directly, so it must begin with a slash.
QUrl TestServer::url(const QString& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port_)
                    .arg(path));
}

// The script runs on the server thread, so whatever it captures is shared with the test's thread.
// A replacement applies from the next answer on.
void TestServer::setScript(std::function<ScriptedReply(const RecordedRequest&)> script) {
    QMutexLocker lock(&mutex_);
    script_ = std::move(script);
}

std::vector<RecordedRequest> TestServer::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

void TestServer::record(const RecordedRequest& request) {
    QMutexLocker lock(&mutex_);
    requests_.push_back(request);
}

// Works on a copy of the script so the lock is free during the call; a script may then use
// requests() or setScript() without deadlock. With no script set, the reply is a 500 with an empty
// body.
ScriptedReply TestServer::answer(const RecordedRequest& request) {
    std::function<ScriptedReply(const RecordedRequest&)> script;
    {
        QMutexLocker lock(&mutex_);
        script = script_;
    }
    return script ? script(request) : ScriptedReply::envelope({}, 500);
}
