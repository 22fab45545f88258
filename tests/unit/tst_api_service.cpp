// The REST client against a scripted HTTPS server: what goes out on the wire for each operation,
// the shared "Authorization" header, the query clean-up, body decoding, the loading overlay and
// the error mapping of every failure kind.
#include "core/network/request_scope.h"
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "data/sources/local/cache_helper.h"
#include "log_capture.h"
#include "scripted_backend.h"
#include "test_environment.h"
#include "test_files.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>

using namespace std::chrono_literals;
using Answer = ScriptedServer::Answer;
using Operation = std::function<QCoro::Task<std::optional<ApiResponse>>()>;

// Lets the data tables hold requests and scripted answers as columns.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ScriptedServer::Answer)

namespace {

ApiService *api()
{
    return ApiService::instance();
}

// Collects the message texts from a snackRequested spy. A success message gets a prefix, so it
// cannot pass for the failure text a test expects.
QStringList snackTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy) {
        // Every message of the REST client reports a failure.
        if (arguments.at(0).value<Alerts::SnakState>() == Alerts::SnakState::failed)
            texts << arguments.at(1).toString();
        else
            texts << QStringLiteral("(success) ") + arguments.at(1).toString();
    }
    return texts;
}

// True when `expected` appear among the captured messages in this order.
bool inOrder(const QStringList &captured, const QStringList &expected)
{
    // Index of the next text still to be found. Captured lines that do not match are skipped, so
    // for {a, b} the lines "x: a", "x: c", "x: b" move it from 0 to 1 to 2 and the result is true.
    // The size check comes first so that at() is not called past the end, and an empty expectation
    // is met at once.
    qsizetype at = 0;
    for (const QString &line : captured) {
        if (at < expected.size() && line.endsWith(QStringLiteral(": ") + expected.at(at)))
            ++at;
    }
    return at == expected.size();
}

// The log without the request body lines, which can be huge.
QString shortLines(const LogCapture &log)
{
    QStringList lines = log.lines();
    // Two hundred characters keep the short client messages and drop the 48 MiB bodies of the send
    // timeout rows, which would swamp the failure text.
    lines.removeIf([](const QString &line) { return line.size() > 200; });
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The tests share one back-end and work on process-wide singletons: ApiService, Alerts, Navigator,
// Utils and MyLoading. What one test leaves in them is there for the next unless it is reset.
class ApiServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sendsEachOperationAsDescribed_data();
    void sendsEachOperationAsDescribed();
    void keepsAuthorizationUntilAnOperationSetsIt();
    void dropsNoneAndEmptyQueryValues_data();
    void dropsNoneAndEmptyQueryValues();
    void decodesBodiesByContentType_data();
    void decodesBodiesByContentType();
    void pairsTheOverlayWithWritesOnly_data();
    void pairsTheOverlayWithWritesOnly();
    void mapsEachFailureKind_data();
    void mapsEachFailureKind();
    void failsATricklingAnswerByItsDeadline();
    void signsOutOnUnauthorized_data();
    void signsOutOnUnauthorized();
    void sendsFormFieldsInOrderWithTheFilesBaseNames();
    void keepsFileNamesFromBreakingTheForm();
    void doesNotSendAFormWhoseFileIsGone();
    void survivesAReplyAbortedBeforeItStarts();

private:
    ScriptedBackend m_backend;
};

void ApiServiceTest::initTestCase()
{
    QString why;
    QVERIFY2(m_backend.start(&why), qPrintable(why));
    // The real secret store when the run has one (scripts/headless.sh), memory otherwise.
    QCoro::waitFor(CacheHelper::init());
}

// Runs before each test and each data row. Tests below change timeouts, base URL and default
// answer and do not put them back themselves, so a row counts on this for its start state.
void ApiServiceTest::init()
{
    m_backend.reset();
}

// Each operation is wrapped in a lambda because calling the client starts the request. The test
// body can so queue its answer first.
void ApiServiceTest::sendsEachOperationAsDescribed_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("get with a token") << Operation([] {
        return api()->getData(QStringLiteral("tok-1"), QStringLiteral("auth/user-data"));
    }) << QByteArray("GET") << QByteArray("/api/v1/auth/user-data")
                                      << QByteArray("Bearer tok-1") << QByteArray();
    // An empty token still sends the header, with nothing behind "Bearer "; it is not left out.
    QTest::newRow("get with an empty token")
        << Operation([] { return api()->getData(QString(), QStringLiteral("video-categories")); })
        << QByteArray("GET") << QByteArray("/api/v1/video-categories") << QByteArray("Bearer ")
        << QByteArray();
    // The order is page, then category, against the alphabet, so a client that sorted the
    // parameters would fail here.
    QTest::newRow("get with a query in its order") << Operation([] {
        return api()->getData(QStringLiteral("t"), QStringLiteral("videos"),
                              QueryParameters{{QStringLiteral("page"), QStringLiteral("2")},
                                              {QStringLiteral("category"), QStringLiteral("7")}});
    }) << QByteArray("GET") << QByteArray("/api/v1/videos?page=2&category=7")
                                                   << QByteArray("Bearer t") << QByteArray();
    // The body is compared byte for byte, which pins the compact form without spaces as well as
    // the key order.
    QTest::newRow("post JSON with a token, keys in the order given")
        << Operation([] {
               return api()->postData(
                   QStringLiteral("auth/password"),
                   RequestBody{{QStringLiteral("old_password"), QStringLiteral("a")},
                               {QStringLiteral("password"), QStringLiteral("b")},
                               {QStringLiteral("password_confirmation"), QStringLiteral("c")}},
                   false, QStringLiteral("tok-2"));
           })
        << QByteArray("POST") << QByteArray("/api/v1/auth/password") << QByteArray("Bearer tok-2")
        << QByteArray(R"({"old_password":"a","password":"b","password_confirmation":"c"})");
    // No body at all, as opposed to an empty JSON object: nothing is sent after the headers.
    QTest::newRow("post without a body") << Operation([] {
        return api()->postData(QStringLiteral("auth/logout"), std::nullopt, false,
                               QStringLiteral("tok-3"));
    }) << QByteArray("POST") << QByteArray("/api/v1/auth/logout")
                                         << QByteArray("Bearer tok-3") << QByteArray();
    // A null field reaches the server as null, unlike a null query value, which is dropped. The
    // quotes inside the name have to come out escaped.
    QTest::newRow("put JSON, keys in the order given, null kept")
        << Operation([] {
               return api()->putData(
                   RequestBody{{QStringLiteral("email"), QStringLiteral("e@x.org")},
                               {QStringLiteral("name"), QStringLiteral("Nour \"N\"")},
                               {QStringLiteral("phone"), QJsonValue()}},
                   QStringLiteral("tok-4"), QStringLiteral("auth/profile"));
           })
        << QByteArray("PUT") << QByteArray("/api/v1/auth/profile") << QByteArray("Bearer tok-4")
        << QByteArray(R"({"email":"e@x.org","name":"Nour \"N\"","phone":null})");
}

void ApiServiceTest::sendsEachOperationAsDescribed()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, body);

    m_backend.server().enqueue(ScriptedServer::json(200, R"({"ok":true})"));
    const std::optional<ApiResponse> response = QCoro::waitFor(operation());

    QVERIFY(response);
    QCOMPARE(response->status, 200);
    // The decoded body is handed on as a JSON value, not as text.
    QCOMPARE(response->data, QJsonValue(QJsonObject{{QStringLiteral("ok"), true}}));
    QCOMPARE(m_backend.server().requests().size(), 1);
    const ScriptedServer::Request &request = m_backend.server().requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), authorization);
    // The header value is shared by all operations. Were a new one added instead of replacing the
    // old, two would go out.
    QCOMPARE(request.headerCount("Authorization"), 1);
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    // Holds for reads and for the write without a body too, not just where JSON is sent.
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.body, body);
}

// The client remembers the last Authorization value and reuses it for an operation that gets no
// token. The five calls alternate between giving one and leaving it out, and the headers received
// show which value was in force each time.
void ApiServiceTest::keepsAuthorizationUntilAnOperationSetsIt()
{
    const RequestBody email{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
    QVERIFY(
        QCoro::waitFor(api()->getData(QStringLiteral("alpha"), QStringLiteral("auth/user-data"))));
    // No token is passed, so even the sign-in goes out with the "alpha" of the read before it.
    QVERIFY(QCoro::waitFor(api()->postData(QStringLiteral("auth/login"), email)));
    QVERIFY(QCoro::waitFor(
        api()->putData(email, QStringLiteral("beta"), QStringLiteral("auth/profile"))));
    // Again without a token: this one must carry "beta" from the PUT, not the older "alpha".
    QVERIFY(QCoro::waitFor(api()->postData(QStringLiteral("auth/send-otp"), email)));
    QVERIFY(QCoro::waitFor(api()->postData(QStringLiteral("auth/logout"), std::nullopt, false,
                                           QStringLiteral("gamma"))));

    // Taken from the server's record, so it is what went over the wire, in order of arrival.
    QList<QByteArray> sent;
    for (const ScriptedServer::Request &request : m_backend.server().requests())
        sent << request.header("Authorization");
    QCOMPARE(sent, (QList<QByteArray>{"Bearer alpha", "Bearer alpha", "Bearer beta", "Bearer beta",
                                      "Bearer gamma"}));
    // The client's own value agrees with the last header sent.
    QCOMPARE(api()->authorization(), QByteArray("Bearer gamma"));
}

// A value is dropped for being absent or empty text, not for being falsy, and a dropped one leaves
// no stray separator behind.
void ApiServiceTest::dropsNoneAndEmptyQueryValues_data()
{
    QTest::addColumn<QueryParameters>("query");
    QTest::addColumn<QByteArray>("target");

    const QString page = QStringLiteral("page");
    const QString category = QStringLiteral("category");
    QTest::newRow("empty text dropped")
        << QueryParameters{{page, QStringLiteral("1")}, {category, QString()}}
        << QByteArray("/api/v1/videos?page=1");
    // A default QVariant holds nothing at all.
    QTest::newRow("none dropped") << QueryParameters{{page, QStringLiteral("1")},
                                                     {category, QVariant()}}
                                  << QByteArray("/api/v1/videos?page=1");
    // This variant is valid but holds a null pointer, so a check for validity alone would miss it.
    // The dropped value stands first, which also shows that no ampersand is left in front of page.
    QTest::newRow("null dropped") << QueryParameters{{category, QVariant::fromValue(nullptr)},
                                                     {page, QStringLiteral("3")}}
                                  << QByteArray("/api/v1/videos?page=3");
    // Zero and false are real values and are written as text.
    QTest::newRow("zero and false kept") << QueryParameters{{page, 0}, {category, false}}
                                         << QByteArray("/api/v1/videos?page=0&category=false");
    // With nothing left, the question mark goes as well.
    QTest::newRow("all dropped") << QueryParameters{{page, QString()}}
                                 << QByteArray("/api/v1/videos");
    // Ampersand, equals sign and space become %26, %3D and %20. Left as they are, the first would
    // begin another parameter; the space is not written as a plus.
    QTest::newRow("reserved characters encoded")
        << QueryParameters{{QStringLiteral("q"), QStringLiteral("a&b=c d")}}
        << QByteArray("/api/v1/videos?q=a%26b%3Dc%20d");
}

void ApiServiceTest::dropsNoneAndEmptyQueryValues()
{
    QFETCH(QueryParameters, query);
    QFETCH(QByteArray, target);

    QVERIFY(QCoro::waitFor(api()->getData(QStringLiteral("t"), QStringLiteral("videos"), query)));
    QCOMPARE(m_backend.server().requests().size(), 1);
    QCOMPARE(m_backend.server().requests().first().target, target);
}

// The declared type decides how a body is read, not its looks: the same bytes are an object as
// application/json and a string as text/plain.
void ApiServiceTest::decodesBodiesByContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("data");

    const QJsonValue object(QJsonObject{{QStringLiteral("a"), 1}});
    QTest::newRow("json") << QByteArray("application/json") << QByteArray(R"({"a":1})") << object;
    // The type is matched without regard to case, and whatever follows the semicolon is ignored.
    QTest::newRow("json with charset")
        << QByteArray("Application/JSON; charset=utf-8") << QByteArray(R"({"a":1})") << object;
    // Types ending in +json count as JSON too.
    QTest::newRow("+json type") << QByteArray("application/vnd.api+json")
                                << QByteArray(R"({"a":1})") << object;
    QTest::newRow("json array") << QByteArray("application/json") << QByteArray("[1,2]")
                                << QJsonValue(QJsonArray{1, 2});
    // A string on its own is valid JSON although it is neither object nor array; it has to arrive
    // without its quotes.
    QTest::newRow("bare json value") << QByteArray("application/json") << QByteArray("\"hi\"")
                                     << QJsonValue(QStringLiteral("hi"));
    // An empty body is a success with null as data, not a parse error.
    QTest::newRow("empty json is null")
        << QByteArray("application/json") << QByteArray() << QJsonValue(QJsonValue::Null);
    QTest::newRow("text stays text") << QByteArray("text/plain") << QByteArray(R"({"a":1})")
                                     << QJsonValue(QStringLiteral(R"({"a":1})"));
    // Text outside ASCII checks that the bytes are read as UTF-8.
    QTest::newRow("html stays text")
        << QByteArray("text/html; charset=utf-8") << QByteArray("<p>مرحبا</p>")
        << QJsonValue(QStringLiteral("<p>مرحبا</p>"));
}

void ApiServiceTest::decodesBodiesByContentType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, data);

    m_backend.server().enqueue(ScriptedServer::text(200, body, contentType));
    const auto response = QCoro::waitFor(api()->getData(QString(), QStringLiteral("x")));
    QVERIFY(response);
    QCOMPARE(response->data, data);
}

void ApiServiceTest::pairsTheOverlayWithWritesOnly_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("shownWhileSending");

    QTest::newRow("get") << Operation([] { return api()->getData(QString(), QStringLiteral("x")); })
                         << false;
    QTest::newRow("post") << Operation([] { return api()->postData(QStringLiteral("x")); }) << true;
    // The third argument sends the body as a form; an empty form shows the overlay too.
    QTest::newRow("post form") << Operation([] {
        return api()->postData(QStringLiteral("x"), RequestBody{}, true);
    }) << true;
    QTest::newRow("put") << Operation([] {
        return api()->putData(RequestBody{}, QString(), QStringLiteral("x"));
    }) << true;
}

// Looks at the overlay twice: at the moment the server receives the request, and after the
// operation has ended.
void ApiServiceTest::pairsTheOverlayWithWritesOnly()
{
    QFETCH(Operation, operation);
    QFETCH(bool, shownWhileSending);

    // Starts without a value. If the server reports no request it stays so, and the comparison
    // fails even for the row that expects false.
    std::optional<bool> shownAtServer;
    // Runs from the event loop that waitFor() turns, so it sees the overlay while the request is
    // still open.
    connect(&m_backend.server(), &ScriptedServer::requestReceived, this,
            [&] { shownAtServer = MyLoading::instance()->isLoadingShown(); });
    QVERIFY(QCoro::waitFor(operation()));
    // The lambda holds a reference to a local variable. Left connected, it would write to it in
    // the next row, after it is gone.
    disconnect(&m_backend.server(), &ScriptedServer::requestReceived, this, nullptr);

    QCOMPARE(shownAtServer, std::optional<bool>(shownWhileSending));
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// One row per way to fail. "peer" picks who is at the other end, and a suffix after "scripted"
// picks the shape of the request: a form, no body, or JSON without a suffix. "snacks" lists all
// messages the user gets, and an empty list means that none may appear.
void ApiServiceTest::mapsEachFailureKind_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("timeoutMs"); // the timeout under test; the others stay long
    QTest::addColumn<QStringList>("snacks");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("logLines");

    // These texts are compared literally with what the client logs, spelling included, so a change
    // of wording there has to be made here too.
    const QString autherrr = QStringLiteral("---------------autherrr");
    const QStringList badResponseLog{autherrr, QStringLiteral("case 2"),
                                     QStringLiteral("Server reachable. Error in resposne"),
                                     QStringLiteral("hello im errroe")};
    const QStringList timeoutLog{
        autherrr, QStringLiteral("case 1"),
        QStringLiteral(
            "Server is not reachable. Please verify your internet connection and try again")};
    const QStringList connectingLog{
        autherrr, QStringLiteral("case 4"),
        QStringLiteral("Problem connecting to the server. Please try again.")};
    // Fills the answer column for peers that never get as far as an HTTP answer.
    const Answer none;

    // The user sees the server's own message; the field errors beside it are not shown.
    QTest::newRow("422 with a message")
        << QStringLiteral("scripted")
        << ScriptedServer::json(
               422,
               R"({"message":"The email has already been taken.","errors":{"email":["taken"]}})")
        << 0 << QStringList{QStringLiteral("The email has already been taken.")}
        << QStringLiteral("badResponse") << badResponseLog;
    QTest::newRow("500 with an HTML page")
        << QStringLiteral("scripted")
        << ScriptedServer::text(500, "<html><body>Oops</body></html>", "text/html") << 0
        << QStringList{QStringLiteral("Request failed (status 500)")}
        << QStringLiteral("badResponse") << badResponseLog;
    // The text sits under "error", which is not looked at, so the general message with the status
    // is used.
    QTest::newRow("404 JSON without a message")
        << QStringLiteral("scripted") << ScriptedServer::json(404, R"({"error":"no route"})") << 0
        << QStringList{QStringLiteral("Request failed (status 404)")}
        << QStringLiteral("badResponse") << badResponseLog;
    // A message that is an object cannot be shown, so it is treated like an absent one.
    QTest::newRow("400 whose message is not text")
        << QStringLiteral("scripted")
        << ScriptedServer::json(400, R"({"message":{"email":["bad"]}})") << 0
        << QStringList{QStringLiteral("Request failed (status 400)")}
        << QStringLiteral("badResponse") << badResponseLog;
    // An error status stays a badResponse even when its body cannot be parsed. A 200 with a broken
    // body, in the last row, ends as unknown.
    QTest::newRow("error claiming JSON that is not")
        << QStringLiteral("scripted") << ScriptedServer::json(503, "<html>busy</html>") << 0
        << QStringList{QStringLiteral("Request failed (status 503)")}
        << QStringLiteral("badResponse") << badResponseLog;
    QTest::newRow("no answer: receive timeout")
        << QStringLiteral("scripted") << ScriptedServer::withMode(Answer::Mode::silent) << 300
        << QStringList{QStringLiteral("Connetion timeout")} << QStringLiteral("receiveTimeout")
        << timeoutLog;
    // Built by a lambda called on the spot, since the delay has to be set after json() has made
    // the answer.
    QTest::newRow("slow answer: receive timeout") << QStringLiteral("scripted") <<
        [] {
            Answer late = ScriptedServer::json(200, "{}");
            // Two seconds lie beyond the 300 ms under test and below the 5 s of the other limits,
            // so only the receive limit can run out.
            late.delay = 2s;
            return late;
        }() << 300 << QStringList{QStringLiteral("Connetion timeout")}
                                                  << QStringLiteral("receiveTimeout") << timeoutLog;
    // Nothing is uploaded here, yet the wait for the answer must still be counted as receiving.
    QTest::newRow("no answer to a write without a body: receive timeout")
        << QStringLiteral("scripted, no body") << ScriptedServer::withMode(Answer::Mode::silent)
        << 300 << QStringList{QStringLiteral("Connetion timeout")}
        << QStringLiteral("receiveTimeout") << timeoutLog;
    // The peer does not answer the TLS handshake, so this shows that the connect limit covers the
    // handshake too.
    QTest::newRow("no handshake: connect timeout")
        << QStringLiteral("silent") << none << 300
        << QStringList{QStringLiteral("Connetion timeout")} << QStringLiteral("connectionTimeout")
        << timeoutLog;
    // Unlike the connect and receive timeouts, a send timeout shows no message and is just logged.
    QTest::newRow("body not taken: send timeout")
        << QStringLiteral("scripted") << ScriptedServer::withMode(Answer::Mode::stopReading) << 300
        << QStringList{} << QStringLiteral("sendTimeout") << connectingLog;
    // The same stall with the bulk in a file, which is sent by way of a form instead of a JSON
    // text.
    QTest::newRow("form not taken: send timeout")
        << QStringLiteral("scripted, form") << ScriptedServer::withMode(Answer::Mode::stopReading)
        << 300 << QStringList{} << QStringLiteral("sendTimeout") << connectingLog;
    QTest::newRow("connection refused") << QStringLiteral("refusing") << none << 0 << QStringList{}
                                        << QStringLiteral("connectionError") << connectingLog;
    // Refusing the certificate is logged like any other trouble in connecting, with a kind of its
    // own.
    QTest::newRow("untrusted certificate")
        << QStringLiteral("untrusted") << none << 0 << QStringList{}
        << QStringLiteral("badCertificate") << connectingLog;
    // A reachable server that closes the connection is no missing network: "No Network" is
    // kept for the network going away under a request.
    QTest::newRow("connection closed without an answer")
        << QStringLiteral("scripted") << ScriptedServer::withMode(Answer::Mode::hangUp) << 0
        << QStringList{} << QStringLiteral("unknown") << QStringList{autherrr};
    QTest::newRow("body cut short by the server") << QStringLiteral("scripted") <<
        [] {
            Answer cut;
            // The header promises 100 bytes and 10 follow, so the partial JSON must not be taken
            // for a complete answer.
            cut.raw = QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                 "Content-Length: 100\r\n\r\n{\"data\": [");
            return cut;
        }() << 0 << QStringList{} << QStringLiteral("unknown")
                                                  << QStringList{autherrr};
    QTest::newRow("answer too large to hold") << QStringLiteral("scripted") <<
        [] {
            Answer huge;
            // Announces 4,000,000,000 bytes and sends three. The request has to end as a failure,
            // without waiting for the rest.
            huge.raw = QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 4000000000\r\n\r\n[1,");
            return huge;
        }() << 0 << QStringList{} << QStringLiteral("unknown")
                                              << QStringList{autherrr};
    QTest::newRow("success claiming JSON that is not")
        << QStringLiteral("scripted") << ScriptedServer::json(200, "{\"data\": [") << 0
        << QStringList{} << QStringLiteral("unknown") << QStringList{autherrr};
}

void ApiServiceTest::mapsEachFailureKind()
{
    QFETCH(QString, peer);
    QFETCH(Answer, answer);
    QFETCH(int, timeoutMs);
    QFETCH(QStringList, snacks);
    QFETCH(QString, kind);
    QFETCH(QStringList, logLines);

    // All limits start at 5 s and only the one named by "kind" is lowered, so no other can run out
    // first. Rows with a timeout of 0 are not about a timeout and leave all three alone.
    ApiService::Timeouts timeouts{5s, 5s, 5s};
    if (kind == QLatin1String("connectionTimeout"))
        timeouts.connect = std::chrono::milliseconds(timeoutMs);
    else if (kind == QLatin1String("sendTimeout"))
        timeouts.send = std::chrono::milliseconds(timeoutMs);
    else if (kind == QLatin1String("receiveTimeout"))
        timeouts.receive = std::chrono::milliseconds(timeoutMs);
    api()->setTimeouts(timeouts);

    // Declared out here so that the other server lives until the request has ended.
    std::unique_ptr<ScriptedServer> other;
    if (peer.startsWith(QLatin1String("scripted"))) {
        m_backend.server().setDefaultAnswer(answer); // also for any retry of the client
    } else if (peer == QLatin1String("silent")) {
        other = std::make_unique<ScriptedServer>(ScriptedServer::Transport::silentTcp);
    } else if (peer == QLatin1String("untrusted")) {
        other = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                 &m_backend.certificates().untrusted());
    } else if (peer == QLatin1String("refusing")) {
        // Listening for a moment yields a port number that was free. Once it is closed again
        // nobody answers there, and the system refuses the connection.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        QUrl origin(QStringLiteral("https://127.0.0.1"));
        origin.setPort(closed.serverPort());
        closed.close();
        // From here on the client talks to this address instead of the scripted back-end.
        ScriptedBackend::useOrigin(origin);
    }
    if (other) {
        QVERIFY(other->listen());
        ScriptedBackend::useOrigin(other->origin());
    }

    // A large body, so that a peer that stops reading stalls the sending for real.
    RequestBody body{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
    // 48 MiB is far more than socket buffers take, so the upload really stops. The form row gets
    // its bulk from the picture below instead.
    if (kind == QLatin1String("sendTimeout") && !peer.endsWith(QLatin1String("form")))
        body.add(QStringLiteral("padding"), QString(48 * 1024 * 1024, QLatin1Char('x')));

    const bool isForm = peer.endsWith(QLatin1String("form"));
    // Lives until the end of the test, because the file has to be there while the form is sent.
    QTemporaryDir pictures;
    if (isForm) {
        const QString picture = pictures.filePath(QStringLiteral("receipt.png"));
        QVERIFY(TestFiles::write(picture, QByteArray(48 * 1024 * 1024, 'p')));
        body.addFile(QStringLiteral("money_receipt"), FilePart::fromPath(picture));
    }

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    LogCapture log;
    // The path plays no part in the outcome. A "no body" peer gets nullopt in place of the
    // prepared body.
    const auto response = QCoro::waitFor(api()->postData(
        QStringLiteral("auth/login"),
        peer.endsWith(QLatin1String("no body")) ? std::nullopt : std::optional<RequestBody>(body),
        isForm));

    QVERIFY(!response);
    // Compares the complete list, so an extra message fails as much as an absent one.
    QVERIFY2(snackTexts(snacked) == snacks, qPrintable(snackTexts(snacked).join(QLatin1Char('|')) +
                                                       QLatin1Char('\n') + shortLines(log)));
    QVERIFY2(log.contains(QStringLiteral("kind: ") + kind), qPrintable(shortLines(log)));
    // Only the order matters; other lines may stand in between.
    QVERIFY2(inOrder(log.lines(), logLines), qPrintable(shortLines(log)));
    QVERIFY(!MyLoading::instance()->isLoadingShown());
    QCOMPARE(Navigator::instance()->depth(), 0); // only a 401 navigates
}

// Covers a server that stays busy without getting anywhere: each byte restarts the receive clock,
// so only a limit on the whole request can end it.
void ApiServiceTest::failsATricklingAnswerByItsDeadline()
{
    // A byte every 50 ms keeps the 5 s receive clock from ever running out.
    api()->setTimeouts({5s, 5s, 5s, 600ms});
    Answer trickle = ScriptedServer::withMode(Answer::Mode::trickle);
    trickle.delay = 50ms;
    m_backend.server().enqueue(trickle);

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    LogCapture log;
    QVERIFY(!QCoro::waitFor(api()->getData(QString(), QStringLiteral("videos"))));

    QCOMPARE(snackTexts(snacked), QStringList{QStringLiteral("Connetion timeout")});
    // The overall limit is reported as a receive timeout, so user and log see the same as for a
    // silent server.
    QVERIFY2(log.contains(QStringLiteral("kind: receiveTimeout")), qPrintable(shortLines(log)));
}

// "stackBefore" is the route stack at the time of the 401: the splash alone, two screens deep, or
// already on the sign-in screen.
void ApiServiceTest::signsOutOnUnauthorized_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("stackBefore");

    QTest::newRow("user data during the splash") << Operation([] {
        return api()->getData(Utils::instance()->authToken(), QStringLiteral("auth/user-data"));
    }) << QStringList{QStringLiteral("/")};
    QTest::newRow("profile change deep in the app") << Operation([] {
        return api()->putData(RequestBody{{QStringLiteral("name"), QStringLiteral("N")}},
                              Utils::instance()->authToken(), QStringLiteral("auth/profile"));
    }) << QStringList{QStringLiteral("home_layout"), QStringLiteral("vidoeCategory")};
    // Here "auth" is on the stack already; the test expects it once at the end, not a second copy
    // on top.
    QTest::newRow("sign-in refused") << Operation([] {
        return api()->postData(QStringLiteral("auth/login"),
                               RequestBody{{QStringLiteral("email"), QStringLiteral("a@b.c")}});
    }) << QStringList{QStringLiteral("auth")};
}

// A 401 has to clear the token in memory, the stored token and the route stack, whichever
// operation met it.
void ApiServiceTest::signsOutOnUnauthorized()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, stackBefore);

    for (const QString &route : stackBefore)
        Navigator::instance()->pushNamed(route);
    Utils::instance()->setAuthToken(QStringLiteral("expired-token"));
    QCoro::waitFor(CacheHelper::saveData(QStringLiteral("expired-token")));
    // Proves that a token was stored, so finding none further down is the work of the sign-out.
    QCOMPARE(CacheHelper::loadData(), std::optional<QString>(QStringLiteral("expired-token")));
    m_backend.server().enqueue(ScriptedServer::json(401, R"({"message":"Unauthenticated."})"));

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    QVERIFY(!QCoro::waitFor(operation()));

    // The server's message appears once, even though the 401 also changes the screen.
    QCOMPARE(snackTexts(snacked), QStringList{QStringLiteral("Unauthenticated.")});
    QCOMPARE(Utils::instance()->authToken(), QString());
    QCOMPARE(CacheHelper::loadData(), std::nullopt);
    // The whole stack is replaced, so going back cannot lead to a screen of the ended session.
    QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// Checks a form as the server takes it apart: fields first, then files, each in the order they
// were added.
void ApiServiceTest::sendsFormFieldsInOrderWithTheFilesBaseNames()
{
    QTemporaryDir pictures;
    const QString card = pictures.filePath(QStringLiteral("card.png"));
    const QString receipt = pictures.filePath(QStringLiteral("receipt.jpeg"));
    // The length is given because the zero byte would otherwise end the text. The line break and
    // dashes after it resemble a form boundary and must come through as data.
    const QByteArray cardBytes("\x89PNG\r\n\x1a\n\0card\r\n--not-a-boundary", 30);
    QVERIFY(TestFiles::write(card, cardBytes));
    // At 300 KiB the file spans many TLS records of at most 16 KiB, so it cannot arrive in one
    // piece.
    QVERIFY(TestFiles::write(receipt, QByteArray(300 * 1024, 'r')));

    RequestBody form{{QStringLiteral("name"), QStringLiteral("Nour")},
                     {QStringLiteral("email"), QStringLiteral("n@x.org")},
                     {QStringLiteral("mobile_token"), QString()}};
    // Added before the card, against the alphabet, so the order of names below shows that nothing
    // is sorted.
    form.addFile(QStringLiteral("money_receipt"), FilePart::fromPath(receipt));
    form.addFile(QStringLiteral("identification_card"), FilePart::fromPath(card));

    QVERIFY(QCoro::waitFor(api()->postData(QStringLiteral("auth/register"), form, true)));

    QCOMPARE(m_backend.server().requests().size(), 1);
    const ScriptedServer::Request &request = m_backend.server().requests().first();
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The form type has to replace the usual JSON type, not stand beside it.
    QCOMPARE(request.headerCount("Content-Type"), 1);
    const auto parts = request.formParts();
    QVERIFY(parts);
    QList<QByteArray> names;
    for (const auto &part : *parts)
        names << part.name;
    QCOMPARE(names, (QList<QByteArray>{"name", "email", "mobile_token", "money_receipt",
                                       "identification_card"}));
    QCOMPARE(parts->at(0).data, QByteArray("Nour"));
    // A text field carries no file name; with one, a server would take it for an upload.
    QCOMPARE(parts->at(0).fileName, std::nullopt);
    QCOMPARE(parts->at(2).data, QByteArray());
    // Just the base name goes out, not the path of the local folder.
    QCOMPARE(parts->at(3).fileName, std::optional<QByteArray>("receipt.jpeg"));
    QCOMPARE(parts->at(3).data, TestFiles::read(receipt));
    QCOMPARE(parts->at(4).fileName, std::optional<QByteArray>("card.png"));
    // The type is the general one for bytes, although the name ends in .png.
    QCOMPARE(parts->at(4).contentType, QByteArray("application/octet-stream"));
    QCOMPARE(parts->at(4).data, cardBytes);
}

void ApiServiceTest::keepsFileNamesFromBreakingTheForm()
{
    QTemporaryDir pictures;
    // A name with a quote and a line break. Sent as it is, the quote would end the filename value
    // and the break would start a header line of its own.
    const QString odd = pictures.filePath(QStringLiteral("a\"b\r\nX-Injected: 1.png"));
    QVERIFY(TestFiles::write(odd, "img"));
    RequestBody form;
    form.addFile(QStringLiteral("identification_card"), FilePart::fromPath(odd));

    QVERIFY(QCoro::waitFor(api()->postData(QStringLiteral("auth/register"), form, true)));

    const auto parts = m_backend.server().requests().first().formParts();
    QVERIFY(parts);
    QCOMPARE(parts->size(), 1);
    // Quote, carriage return and line feed become %22, %0D and %0A, while space and colon stay.
    // The rest of the name is therefore still on the same line, inside the quotes.
    QCOMPARE(
        parts->first().disposition,
        QByteArray(
            R"(form-data; name="identification_card"; filename="a%22b%0D%0AX-Injected: 1.png")"));
    QCOMPARE(parts->first().data, QByteArray("img"));
}

void ApiServiceTest::doesNotSendAFormWhoseFileIsGone()
{
    QTemporaryDir pictures;
    const QString card = pictures.filePath(QStringLiteral("card.png"));
    QVERIFY(TestFiles::write(card, "img"));
    RequestBody form{{QStringLiteral("email"), QStringLiteral("n@x.org")}};
    // The file still exists at this point, so the failure comes when the form is sent, not when
    // the part is made.
    form.addFile(QStringLiteral("identification_card"), FilePart::fromPath(card));
    QVERIFY(QFile::remove(card)); // moved or deleted after it was chosen

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    QVERIFY(!QCoro::waitFor(api()->postData(QStringLiteral("auth/register"), form, true)));

    // The message names the file without its folder, so the user knows which picture to choose
    // again.
    QCOMPARE(snackTexts(snacked),
             QStringList{QStringLiteral(
                 "The file \"card.png\" can no longer be read. Please choose it again.")});
    QVERIFY(!MyLoading::instance()->isLoadingShown());
    // Waits up to 200 ms for a request, since an immediate count could miss one that arrives late.
    QVERIFY(!m_backend.server().waitForRequests(1, 200ms));
}

// A reply the network stack cannot start (here: no scheme, as with an unset back-end address)
// fails from a queued call. Aborted before that call, because its screen went away, it
// announces its end a second time when the call runs; the request has ended once by then, and
// the second announcement must find nothing waiting on it (freed memory is filled by the test
// run, so resuming the ended request would crash).
void ApiServiceTest::survivesAReplyAbortedBeforeItStarts()
{
    // A path without scheme or host, so no connection can be attempted.
    api()->setBaseUrl(QUrl(QStringLiteral("/api/v1/")));
    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    {
        // Stands for the screen that owns the request; closing it cancels what was started with
        // it.
        RequestScope screen;
        auto request =
            api()->getData(QString(), QStringLiteral("video-categories"), std::nullopt, &screen);
        // Comes before the event loop has run again, so the queued failure of the reply is still
        // pending when the abort happens.
        screen.close();
        // The task can only be moved. It has to end without a result, not wait for a reply that is
        // already over.
        QVERIFY(!QCoro::waitFor(std::move(request)));
    }
    // Delivers events still queued, so a late second announcement arrives inside this test.
    QCoreApplication::sendPostedEvents();

    // Neither the abort nor the failed start may show a message, since the screen that asked is
    // gone.
    QCOMPARE(snacked.count(), 0);
}

QUORVEL_TEST_MAIN(ApiServiceTest)
#include "tst_api_service.moc"
