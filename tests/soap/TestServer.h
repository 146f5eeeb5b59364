#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

// A small HTTP server on 127.0.0.1 (an ephemeral port), running in its own thread: it records each request
// and answers as the test's script says, also misbehaving on purpose (silence, a dropped connection).
struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct ScriptedReply {
    // Answer: status line, headers and body with its Content-Length; Raw: the body bytes are the whole
    // response, written as they stand.
    enum class Kind { Answer, Raw, Silence, Drop };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    // The connection stays open after the answer (no "Connection: close"), as keep-alive servers do.
    bool keepOpen = false;

    static ScriptedReply envelope(const QByteArray& xml, int status = 200);
    static ScriptedReply raw(const QByteArray& response, bool keepOpen);
    static ScriptedReply silence();
    static ScriptedReply drop();
};

class TestServer {
public:
    enum class Tls { Off, SelfSigned };
    explicit TestServer(Tls tls = Tls::Off);
    ~TestServer();

    QUrl url(const QString& path = QStringLiteral("/soap")) const;
    void setScript(std::function<ScriptedReply(const RecordedRequest&)> script);
    std::vector<RecordedRequest> requests() const;

    // Called on the server thread.
    ScriptedReply answer(const RecordedRequest& request);
    void record(const RecordedRequest& request);

private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;
    quint16 port_ = 0;
    bool tls_ = false;
    mutable QMutex mutex_;
    std::function<ScriptedReply(const RecordedRequest&)> script_;
    std::vector<RecordedRequest> requests_;
};
