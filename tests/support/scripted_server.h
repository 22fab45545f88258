#pragma once

#include "test_certificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QTcpSocket;

// An HTTP/1.1 server inside the test process that answers from a script, so that a test controls
// the exact bytes, statuses and timing the client meets. It serves one request per connection
// ("Connection: close") and records every request as it arrived, headers in their order.
//
//   ScriptedServer server(ScriptedServer::Transport::https, &certificates.trusted());
//   server.enqueue(ScriptedServer::json(200, R"({"data": []})"));
//   ... client request ...
//   QCOMPARE(server.requests().first().path(), "/api/v1/videos");
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    enum class Transport {
        https,
        // Plain HTTP, for the hosts that a client must never reach.
        http,
        // Accepts connections and never says a word: a TLS client never finishes connecting.
        silentTcp,
    };

    using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

    // One part of a multipart/form-data body.
    struct FormPart
    {
        QByteArray disposition; // the Content-Disposition value as sent
        QByteArray name;
        std::optional<QByteArray> fileName;
        QByteArray contentType;
        QByteArray data;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        HeaderList headers;
        QByteArray body;

        QByteArray path() const;
        QUrlQuery query() const;
        // First value of the header, name compared case-insensitively; null when absent.
        QByteArray header(const QByteArray &name) const;
        int headerCount(const QByteArray &name) const;
        // The parts of a multipart/form-data body in the order sent; none when the body is not
        // such a form or does not parse.
        std::optional<QList<FormPart>> formParts() const;
    };

    struct Answer
    {
        enum class Mode {
            respond,
            // Read the request, then stay silent for good.
            silent,
            // Read the request, then close the connection without a word.
            hangUp,
            // Read only the request head, then stop reading, so the body cannot be sent.
            stopReading,
            // Send a head announcing a large body, then one byte of it every `delay`, for good.
            trickle,
            // Answer the range asked for (from its start) with `pieceBytes` of `body`, zeros
            // past its end, in a reply declaring a file of `declaredBytes`, then close: a host
            // that drops every connection early.
            pieces,
        };

        Mode mode = Mode::respond;
        int status = 200;
        HeaderList headers;
        QByteArray body;
        // Written as is instead of a status line, headers and body.
        std::optional<QByteArray> raw;
        // The body is a file served as a media host serves it: a "Range: bytes=FIRST-[LAST]"
        // request gets that part of it (206), any other request all of it.
        bool ranged = false;
        std::chrono::milliseconds delay{0};
        qint64 declaredBytes = 0;
        qsizetype pieceBytes = 0;
    };

    static Answer json(int status, const QByteArray &body);
    static Answer text(int status, const QByteArray &body,
                       const QByteArray &contentType = "text/plain; charset=utf-8");
    static Answer withMode(Answer::Mode mode);
    // A media file, served in the parts asked for (see Answer::ranged).
    static Answer file(const QByteArray &bytes, const QByteArray &contentType);

    explicit ScriptedServer(Transport transport, const TestCertificates::Server *identity = nullptr,
                            QObject *parent = nullptr);
    ~ScriptedServer() override;

    // Listens on 127.0.0.1 on a free port, or on `port` (a host coming back where it was).
    bool listen(quint16 port = 0);
    // The host goes away once `bodyBytes` more bytes of answer bodies are out: the connection
    // that sends the last of them is closed after it, the others at once, and no connection is
    // taken any more (a client meets a refused connection) until listen() is called again.
    void goDownAfter(qint64 bodyBytes) { m_bytesBeforeGoingDown = bodyBytes; }
    // "https://127.0.0.1:<port>" ("http://…" for plain HTTP).
    QUrl origin() const;

    // Answers are used in order, one per request; when none is left, the default answer serves.
    void enqueue(const Answer &answer);
    void setDefaultAnswer(const Answer &answer) { m_defaultAnswer = answer; }
    // Every request for `path` gets `answer`, whatever the order of requests sent side by side.
    void answerPath(const QByteArray &path, const Answer &answer) { m_byPath[path] = answer; }

    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Waits (running the event loop) until `count` requests have arrived.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Answers written out in full (their connections closed after the last byte) so far.
    int answersSent() const { return m_answersSent; }
    // Waits (running the event loop) until `count` answers have been sent.
    bool waitForAnswersSent(int count,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));

signals:
    void requestReceived();
    void answerSent();

private:
    struct Connection;

    void accept(QTcpSocket *socket);
    void onReadyRead(Connection *connection);
    void answer(Connection *connection, const Answer &answer);
    // The status line's status and the body of a ranged answer to this request.
    static std::pair<int, QByteArray> rangedPart(const Answer &answer, const Request &request,
                                                 HeaderList *headers);
    // Takes the part of `body` that may still go out before the host goes down.
    QByteArray withinBudget(const QByteArray &body);
    void goDown(Connection *last);
    Answer nextAnswer(const QByteArray &path = {});

    Transport m_transport;
    std::unique_ptr<QTcpServer> m_server;
    QList<Request> m_requests;
    QList<Answer> m_script;
    QHash<QByteArray, Answer> m_byPath;
    Answer m_defaultAnswer;
    QList<std::shared_ptr<Connection>> m_connections;
    int m_answersSent = 0;
    std::optional<qint64> m_bytesBeforeGoingDown;
};
