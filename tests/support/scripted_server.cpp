/*
 * Accepts sockets, reads one HTTP request from each and writes back the answer a test has chosen
 * for it; with the silent transport it only holds the sockets. Bytes go from accept() to
 * onReadyRead(), which gathers head and body, then nextAnswer() picks the answer and answer()
 * writes it, at once or after a delay. All of this runs on the event loop, which the wait methods
 * keep turning. A byte budget shared by the connections decides when goDown() closes the host.
 */
#include "scripted_server.h"

#include <QSignalSpy>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

// State of one accepted socket. m_connections keeps each entry until the server is destroyed, so
// the raw pointers held by the readyRead and delay lambdas stay valid even after the socket is
// gone.
struct ScriptedServer::Connection
{
    // Becomes null when the socket deletes itself after disconnecting, so it is checked before
    // each use.
    QPointer<QTcpSocket> socket;
    // Holds everything received until the head is complete, and only body bytes after that.
    QByteArray buffer;
    std::optional<Request> head; // set once the request head has arrived
    qsizetype contentLength = 0;
    // Set once the request has been recorded; later bytes on this connection are ignored.
    bool done = false;
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 422:
        return "Unprocessable Content";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// A ranged reply of the pieces mode to the request.
QByteArray piece(const ScriptedServer::Request &request, const ScriptedServer::Answer &answer)
{
    // Without a usable Range header the piece starts at 0. For "bytes=8-" the dash is at index 7,
    // so one character is taken and start is 8.
    qint64 start = 0;
    const QByteArray range = request.header("Range");
    if (range.startsWith("bytes="))
        start = range.mid(6, range.indexOf('-') - 6).toLongLong();
    // With a 10-byte body, pieceBytes 4 and start 8, mid() yields 2 bytes and the next line adds 2
    // zeros. A start past the end gives zeros only.
    QByteArray bytes = answer.body.mid(start, answer.pieceBytes);
    bytes += QByteArray(answer.pieceBytes - bytes.size(), '\0');
    const QByteArray last = QByteArray::number(answer.declaredBytes - 1);
    // Content-Length promises everything from start to the declared end, while only pieceBytes
    // follow, so the client sees the transfer break off.
    return "HTTP/1.1 206 Partial Content\r\nContent-Type: video/mp4\r\nAccept-Ranges: bytes\r\n"
           "Content-Range: bytes " +
           QByteArray::number(start) + '-' + last + '/' + QByteArray::number(answer.declaredBytes) +
           "\r\nContent-Length: " + QByteArray::number(answer.declaredBytes - start) +
           "\r\nConnection: close\r\n\r\n" + bytes;
}

} // namespace

QByteArray ScriptedServer::Request::path() const
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

QUrlQuery ScriptedServer::Request::query() const
{
    const qsizetype question = target.indexOf('?');
    return QUrlQuery(question < 0 ? QString() : QString::fromUtf8(target.mid(question + 1)));
}

// Returns the first match only; use headerCount() to notice a header that was sent twice.
QByteArray ScriptedServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

int ScriptedServer::Request::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &header : headers)
        count += header.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

namespace {

// The value of `parameter="..."` (or unquoted) inside a header value.
std::optional<QByteArray> headerParameter(const QByteArray &value, const QByteArray &parameter)
{
    // A media type or "form-data" in front of the parameters has no matching prefix and is simply
    // passed over.
    for (const QByteArray &piece : value.split(';')) {
        const QByteArray item = piece.trimmed();
        if (!item.startsWith(QByteArray(parameter + '=')))
            continue;
        QByteArray result = item.mid(parameter.size() + 1);
        // The size check keeps a lone quote, which both starts and ends the value, from being
        // stripped as a pair.
        if (result.startsWith('"') && result.endsWith('"') && result.size() >= 2)
            result = result.mid(1, result.size() - 2);
        return result;
    }
    return std::nullopt;
}

} // namespace

// Walks from delimiter to delimiter. At the top of each pass position is at a delimiter; what
// follows it tells whether the form ends ("--") or another part begins (a line break). Anything
// else makes the whole form unparsable, and parts already collected are dropped.
std::optional<QList<ScriptedServer::FormPart>> ScriptedServer::Request::formParts() const
{
    const QByteArray contentType = header("Content-Type");
    if (!contentType.startsWith("multipart/form-data"))
        return std::nullopt;
    const std::optional<QByteArray> boundary = headerParameter(contentType, "boundary");
    if (!boundary)
        return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    QList<FormPart> parts;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--")
            return parts; // the closing delimiter
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", position);
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the part's data.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), position);
        // A blank line found only beyond the next delimiter belongs to a later part, so this part
        // has no complete head.
        if (headEnd < 0 || next < 0 || headEnd > next)
            return std::nullopt;
        FormPart part;
        for (const QByteArray &line : body.mid(position, headEnd - position).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0)
                part.disposition = value;
            else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                part.contentType = value;
        }
        part.name = headerParameter(part.disposition, "name").value_or(QByteArray());
        // Stays empty when there is no filename parameter, which differs from a filename that is
        // present but blank.
        part.fileName = headerParameter(part.disposition, "filename");
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Skips the line break so that position is at the delimiter again, as the loop expects.
        position = next + 2;
    }
    // Reached only when the body does not contain the delimiter at all.
    return std::nullopt;
}

ScriptedServer::Answer ScriptedServer::json(int status, const QByteArray &body)
{
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = body;
    return answer;
}

ScriptedServer::Answer ScriptedServer::text(int status, const QByteArray &body,
                                            const QByteArray &contentType)
{
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

// Sets nothing but the mode; trickle also uses delay, and pieces uses body, declaredBytes and
// pieceBytes, which the caller fills in.
ScriptedServer::Answer ScriptedServer::withMode(Answer::Mode mode)
{
    Answer answer;
    answer.mode = mode;
    return answer;
}

ScriptedServer::Answer ScriptedServer::file(const QByteArray &bytes, const QByteArray &contentType)
{
    Answer answer;
    answer.headers = {{"Content-Type", contentType}, {"Accept-Ranges", "bytes"}};
    answer.body = bytes;
    answer.ranged = true;
    return answer;
}

// For https, identity must not be null, as its certificate and key are read here. The other
// transports ignore it.
ScriptedServer::ScriptedServer(Transport transport, const TestCertificates::Server *identity,
                               QObject *parent)
    : QObject(parent), m_transport(transport)
{
    m_defaultAnswer = json(200, "{}");
    if (transport == Transport::https) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity->certificate);
        configuration.setPrivateKey(identity->key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients have no certificate
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // QSslServer queues a connection only after its TLS handshake, so accept() gets sockets that
    // are ready for HTTP. The loop empties the queue in case several are waiting.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
}

ScriptedServer::~ScriptedServer()
{
    // Aborting here lets the disconnected handlers run while the counter they raise still exists.
    for (const auto &connection : m_connections) {
        if (connection->socket)
            connection->socket->abort();
    }
}

bool ScriptedServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

QUrl ScriptedServer::origin() const
{
    QUrl url;
    // The silent transport also reports https, so that a client starts a TLS handshake that never
    // gets a reply.
    url.setScheme(m_transport == Transport::http ? QStringLiteral("http")
                                                 : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    return url;
}

void ScriptedServer::enqueue(const Answer &answer)
{
    m_script.append(answer);
}

// An answer set for the path wins and leaves the script untouched. With A and B queued and X set
// for /x, requests for /x, /y and /x get X, A and X, and B is still waiting.
ScriptedServer::Answer ScriptedServer::nextAnswer(const QByteArray &path)
{
    if (const auto found = m_byPath.constFind(path); found != m_byPath.cend())
        return *found;
    return m_script.isEmpty() ? m_defaultAnswer : m_script.takeFirst();
}

// Counts the requests since the last clearRequests(), including those already there. One deadline
// covers all passes, so several arrivals do not extend the timeout.
bool ScriptedServer::waitForRequests(int count, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (m_requests.size() < count && !deadline.hasExpired()) {
        QSignalSpy spy(this, &ScriptedServer::requestReceived);
        spy.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return m_requests.size() >= count;
}

// The count runs from construction and clearRequests() does not reset it: to wait for two more
// after three, pass 5.
bool ScriptedServer::waitForAnswersSent(int count, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (m_answersSent < count && !deadline.hasExpired()) {
        QSignalSpy spy(this, &ScriptedServer::answerSent);
        spy.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return m_answersSent >= count;
}

void ScriptedServer::accept(QTcpSocket *socket)
{
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    socket->setParent(this);
    m_connections.append(connection);
    // No handler is attached, so nothing is read or answered; the entry only keeps the socket
    // open.
    if (m_transport == Transport::silentTcp)
        return;
    connect(socket, &QTcpSocket::readyRead, this,
            [this, raw = connection.get()] { onReadyRead(raw); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that came in before readyRead was connected would not be announced again, so they are
    // handled now.
    if (socket->bytesAvailable() > 0)
        onReadyRead(connection.get());
}

void ScriptedServer::onReadyRead(Connection *connection)
{
    QTcpSocket *socket = connection->socket;
    if (!socket || connection->done)
        return;
    connection->buffer += socket->readAll();

    if (!connection->head) {
        const qsizetype end = connection->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = connection->buffer.left(end).split('\n');
        // From here on the buffer holds body bytes only, which is what the comparison with
        // contentLength relies on.
        connection->buffer.remove(0, end + 4);
        Request request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Values exactly as sent: only the separator's blanks and the line end go.
            QByteArray line = lines.at(i);
            // Splitting at the line feed leaves a carriage return on each line but the last, which
            // was cut off before its own.
            if (line.endsWith('\r'))
                line.chop(1);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            QByteArray value = line.mid(colon + 1);
            while (value.startsWith(' ') || value.startsWith('\t'))
                value.remove(0, 1);
            request.headers.append({line.left(colon), value});
        }
        // A missing header converts to 0, so a request without a body is complete as soon as its
        // head is.
        connection->contentLength = request.header("Content-Length").toLongLong();
        connection->head = request;
        // Only looks at the next scripted answer, since the choice to stop reading must be made
        // before the body arrives. The entry is taken from the script further down.
        const Answer &upcoming = m_script.isEmpty() ? m_defaultAnswer : m_script.first();
        if (upcoming.mode == Answer::Mode::stopReading) {
            // Stop taking bytes off the wire: the client's send buffers fill up and stall.
            connection->done = true;
            // Recorded without a body, which is never read in this mode.
            m_requests.append(*connection->head);
            socket->setReadBufferSize(1);
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            nextAnswer();
            emit requestReceived();
            return;
        }
    }
    if (connection->buffer.size() < connection->contentLength)
        return;

    Request request = *connection->head;
    request.body = connection->buffer.left(connection->contentLength);
    connection->done = true;
    m_requests.append(request);
    // Taken before the signal goes out, so an answer queued by a directly connected slot serves a
    // later request.
    const Answer next = nextAnswer(request.path());
    emit requestReceived();
    // Trickle uses delay as the interval between its bytes, so it starts at once.
    if (next.delay.count() > 0 && next.mode != Answer::Mode::trickle) {
        QTimer::singleShot(next.delay, this,
                           [this, connection, next] { answer(connection, next); });
    } else {
        answer(connection, next);
    }
}

void ScriptedServer::answer(Connection *connection, const Answer &answer)
{
    QTcpSocket *socket = connection->socket;
    // The client may have left during the delay.
    if (!socket)
        return;
    switch (answer.mode) {
    case Answer::Mode::silent:
    case Answer::Mode::stopReading:
        return;
    case Answer::Mode::hangUp:
        socket->abort();
        return;
    case Answer::Mode::trickle: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Content-Length: 1000000\r\n\r\n[");
        // The socket owns the timer, so the dripping ends when the socket is deleted.
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        drip->start(answer.delay);
        return;
    }
    case Answer::Mode::pieces:
        socket->write(piece(*connection->head, answer));
        socket->disconnectFromHost();
        return;
    case Answer::Mode::respond:
        break;
    }
    QByteArray bytes;
    if (answer.raw) {
        bytes = *answer.raw;
    } else {
        // A copy, because rangedPart() adds a Content-Range header to it.
        HeaderList headers = answer.headers;
        const auto [status, body] = answer.ranged ? rangedPart(answer, *connection->head, &headers)
                                                  : std::pair(answer.status, answer.body);
        bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
        for (const auto &[name, value] : headers)
            bytes += name + ": " + value + "\r\n";
        // Gives the size before the budget cuts the body, so a client can tell that the answer was
        // truncated.
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        bytes += "Connection: close\r\n\r\n";
        bytes += withinBudget(body);
    }
    socket->write(bytes);
    // With a budget of 10, a 6-byte body leaves 4 and closes normally; a 25-byte body sends 10 and
    // brings the host down. That last answer is not counted as sent.
    if (m_bytesBeforeGoingDown && *m_bytesBeforeGoingDown <= 0) {
        goDown(connection);
        return;
    }
    // Closing waits until every byte has been written: then the answer is out.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        ++m_answersSent;
        emit answerSent();
    });
    socket->disconnectFromHost();
}

// Picks the status itself: 200 with the whole body when no byte range is asked for, 206 for a part
// and 416 for a range it cannot serve. The status in the answer is not used.
std::pair<int, QByteArray> ScriptedServer::rangedPart(const Answer &answer, const Request &request,
                                                      HeaderList *headers)
{
    const QByteArray range = request.header("Range");
    if (!range.startsWith("bytes="))
        return {200, answer.body};
    const QList<QByteArray> ends = range.mid(6).split('-');
    const qint64 size = answer.body.size();
    bool firstOk = false;
    const qint64 first = ends.value(0).toLongLong(&firstOk);
    bool lastOk = false;
    qint64 last = ends.value(1).toLongLong(&lastOk);
    // An open or too large end becomes the last byte: for 100 bytes, "bytes=90-" gives 90 to 99,
    // which is 10 bytes.
    if (!lastOk || last >= size)
        last = size - 1;
    // A start at or past the end fails here because last is at most size - 1; an empty body
    // therefore refuses every range.
    if (ends.size() != 2 || !firstOk || first > last) {
        headers->append({"Content-Range", "bytes */" + QByteArray::number(size)});
        return {416, {}};
    }
    headers->append({"Content-Range", "bytes " + QByteArray::number(first) + '-' +
                                          QByteArray::number(last) + '/' +
                                          QByteArray::number(size)});
    return {206, answer.body.mid(first, last - first + 1)};
}

QByteArray ScriptedServer::withinBudget(const QByteArray &body)
{
    if (!m_bytesBeforeGoingDown)
        return body;
    const QByteArray sent = body.left(qMax<qint64>(0, *m_bytesBeforeGoingDown));
    *m_bytesBeforeGoingDown -= sent.size();
    return sent;
}

void ScriptedServer::goDown(Connection *last)
{
    // Clearing the budget lets answers go out in full again after a new listen().
    m_bytesBeforeGoingDown.reset();
    // Closing the listener leaves accepted sockets open, so the loop below aborts them.
    m_server->close();
    for (const auto &connection : std::as_const(m_connections)) {
        if (connection.get() != last && connection->socket)
            connection->socket->abort();
    }
    // What was written goes out before the connection closes.
    if (last->socket)
        last->socket->disconnectFromHost();
}
