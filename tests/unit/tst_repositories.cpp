// The account and catalogue repositories against a scripted HTTPS server: the request each
// operation makes (method, path, query, token rule, body key order) and how it reads the answer,
// also answers of the wrong shape.
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "domain/repository/auth_repo.h"
#include "domain/repository/videos_repo.h"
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
#include <QTemporaryDir>

#include <functional>

using Answer = ScriptedServer::Answer;
// Runs one repository operation and describes its result as JSON text ("none" for none), so that
// operations of every result type fit one table.
using Operation = std::function<QCoro::Task<QString>()>;
// Table cells are stored by metatype, so these declarations let an Operation and a scripted Answer
// stand in QTest columns. The macro has to be used at global scope, hence above the unnamed
// namespace.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ScriptedServer::Answer)

namespace {

// Base of the overloads below: the text keeps the order of the fields, so the expected strings in
// readsEachAnswer_data also pin the order in which a record lists them.
QString describe(const JsonFields &fields)
{
    return QString::fromUtf8(JsonFieldsText::toJson(fields));
}

// Keeps "no user" apart from a user whose fields are all absent: the first reads "none", the
// second is an object full of nulls.
QString describe(const std::optional<UserModel> &user)
{
    return user ? describe(user->toJson()) : QStringLiteral("none");
}

// The prefix keeps a real text apart from a missing one: the text "none" would read "text:none",
// an absent one just "none".
QString describe(const std::optional<QString> &text)
{
    return text ? QStringLiteral("text:") + *text : QStringLiteral("none");
}

// A body may be an object or a bare text, so it is wrapped in a field to get valid JSON either
// way: the text ok becomes {"body":"ok"}.
QString describe(const std::optional<QJsonValue> &value)
{
    if (!value)
        return QStringLiteral("none");
    return QString::fromUtf8(JsonFieldsText::toJson({{QStringLiteral("body"), *value}}));
}

// Joins the records in the order they came, without sorting, so a reordered list fails the
// comparison. An empty list gives "[]", which stays distinct from "none" for a failed read.
template <typename Record> QString describe(const std::optional<QList<Record>> &records)
{
    if (!records)
        return QStringLiteral("none");
    QStringList items;
    for (const Record &record : *records)
        items << describe(record.toJson());
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Adapts an operation of one result type to the common Operation; the awaited type picks the
// describe overload. Task can't be deduced from a lambda, so callers spell it out.
template <typename Task> Operation operation(std::function<Task()> start)
{
    // The coroutine reads start through the closure rather than from a copy in its own frame, so
    // the Operation must stay alive until the task ends. The tests hold it in a local while
    // waitFor blocks.
    return [start]() -> QCoro::Task<QString> { co_return describe(co_await start()); };
}

Operation login()
{
    return operation<QCoro::Task<std::optional<UserModel>>>(
        [] { return AuthRepository::login(QStringLiteral("n@x.org"), QStringLiteral("pw-1")); });
}

Operation userData()
{
    return operation<QCoro::Task<std::optional<UserModel>>>(&AuthRepository::getUserData);
}

Operation sendOtp()
{
    return operation<QCoro::Task<std::optional<QString>>>(
        [] { return AuthRepository::sendOtp(QStringLiteral("n@x.org")); });
}

// The three values carry different words and numbers, so that two swapped arguments show up in the
// expected body.
Operation changePassword()
{
    return operation<QCoro::Task<std::optional<QJsonValue>>>([] {
        // The arguments go confirmation, current, new, while the body is expected as old_password,
        // password, password_confirmation: confirm-3 comes first here and last there.
        return AuthRepository::changPassword(QStringLiteral("confirm-3"),
                                             QStringLiteral("current-1"), QStringLiteral("new-2"));
    });
}

Operation updateUser()
{
    return operation<QCoro::Task<std::optional<QJsonValue>>>([] {
        return AuthRepository::updateUserData(QStringLiteral("e@x.org"), QStringLiteral("Nour"),
                                              QStringLiteral("0100"));
    });
}

Operation logout()
{
    return operation<QCoro::Task<std::optional<QJsonValue>>>(&AuthRepository::logout);
}

Operation deleteAccount()
{
    return operation<QCoro::Task<std::optional<QJsonValue>>>(&AuthRepository::deleteAccount);
}

Operation categories()
{
    return operation<QCoro::Task<std::optional<QList<VideoCategory>>>>(
        [] { return VideoRepo::getVideosCategory(); });
}

Operation childCategories(qint64 id)
{
    return operation<QCoro::Task<std::optional<QList<VideoCategory>>>>(
        [id] { return VideoRepo::getChildCategories(id); });
}

// The optional decides the endpoint: without a category the free lessons are asked for, with one
// the lessons of that category.
Operation videos(int page, std::optional<qint64> category)
{
    return operation<QCoro::Task<std::optional<QList<Video>>>>(
        [page, category] { return VideoRepo::getVideos(page, category); });
}

} // namespace

// Both table tests run an Operation through QCoro::waitFor against one shared server: the first
// looks at the request that arrived, the second at the result made from a queued answer.
// Registration has tests of its own because its body is a multipart form and it changes the
// request passed in.
class RepositoriesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sendsEachOperationAsDescribed_data();
    void sendsEachOperationAsDescribed();
    void readsEachAnswer_data();
    void readsEachAnswer();
    void registersWithTheFormInOrder();
    void registersWithoutFiles();

private:
    ScriptedBackend m_backend;
};

// The server is started once for all tests. If that fails, QTest skips the test functions and the
// log shows the reason from why.
void RepositoriesTest::initTestCase()
{
    QString why;
    QVERIFY2(m_backend.start(&why), qPrintable(why));
}

// QTest calls this before every row as well as every test. The register tests take
// requests().first() as their own, so a request left from an earlier test would be read in its
// place.
void RepositoriesTest::init()
{
    m_backend.reset();
}

// A row holds the token of the signed-in user, then the request expected on the wire, then whether
// the loading overlay is up when that request arrives.
void RepositoriesTest::sendsEachOperationAsDescribed_data()
{
    QTest::addColumn<Operation>("operation");
    // Set through Utils before the operation runs. It reaches the header just for operations that
    // send their own token, so in the login and send code rows it must not show up.
    QTest::addColumn<QString>("signedInToken");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("body");
    // True for the rows that sign in or change something, false for those that just fetch data.
    QTest::addColumn<bool>("overlay");

    const QString token = QStringLiteral("current-token");
    // "Bearer earlier" is what the previous request left in the shared header: operations that
    // send no token of their own must leave it alone.
    const QByteArray kept("Bearer earlier");
    const QByteArray current("Bearer current-token");

    // Bodies are compared byte for byte, so the key order counts, and mobile_token has to be sent
    // as an explicit null instead of being left out.
    QTest::newRow("login") << login() << token << QByteArray("POST")
                           << QByteArray("/api/v1/auth/login") << kept
                           << QByteArray(
                                  R"({"email":"n@x.org","password":"pw-1","mobile_token":null})")
                           << true;
    QTest::newRow("user data") << userData() << token << QByteArray("GET")
                               << QByteArray("/api/v1/auth/user-data") << current << QByteArray()
                               << false;
    QTest::newRow("send code") << sendOtp() << token << QByteArray("POST")
                               << QByteArray("/api/v1/auth/send-otp") << kept
                               << QByteArray(R"({"email":"n@x.org"})") << true;
    // The body literal is split in two merely for width; the pieces join with no space between
    // them, as the compact JSON requires.
    QTest::newRow("change password")
        << changePassword() << token << QByteArray("PUT") << QByteArray("/api/v1/auth/password")
        << current
        << QByteArray(R"({"old_password":"current-1","password":"new-2",)"
                      R"("password_confirmation":"confirm-3"})")
        << true;
    QTest::newRow("update profile")
        << updateUser() << token << QByteArray("PUT") << QByteArray("/api/v1/auth/profile")
        << current << QByteArray(R"({"email":"e@x.org","name":"Nour","phone":"0100"})") << true;
    // An empty expected body means that this POST carries no bytes at all, not even an empty
    // object.
    QTest::newRow("logout") << logout() << token << QByteArray("POST")
                            << QByteArray("/api/v1/auth/logout") << current << QByteArray() << true;
    QTest::newRow("delete account")
        << deleteAccount() << token << QByteArray("POST")
        << QByteArray("/api/v1/auth/delete-account") << current << QByteArray() << true;
    QTest::newRow("categories") << categories() << token << QByteArray("GET")
                                << QByteArray("/api/v1/video-categories") << current << QByteArray()
                                << false;
    // With an empty token the header is still sent, as "Bearer " with its trailing space. It also
    // has to replace the earlier token, which would otherwise go out with this request.
    QTest::newRow("categories, nobody signed in")
        << categories() << QString() << QByteArray("GET") << QByteArray("/api/v1/video-categories")
        << QByteArray("Bearer ") << QByteArray() << false;
    QTest::newRow("children of 12")
        << childCategories(12) << token << QByteArray("GET")
        << QByteArray("/api/v1/video-categories/12/children") << current << QByteArray() << false;
    // No category leads to free-videos with nothing but the page in the query; compare the next
    // row, where a category changes both the path and the query.
    QTest::newRow("free lessons, page 1")
        << videos(1, std::nullopt) << QString() << QByteArray("GET")
        << QByteArray("/api/v1/free-videos?page=1") << QByteArray("Bearer ") << QByteArray()
        << false;
    QTest::newRow("lessons of 7, page 2")
        << videos(2, 7) << token << QByteArray("GET")
        << QByteArray("/api/v1/videos?page=2&category=7") << current << QByteArray() << false;
    // 0 is a category like another one: the choice must rest on whether the optional holds a
    // value, not on that value being non-zero.
    QTest::newRow("lessons of category 0")
        << videos(3, 0) << token << QByteArray("GET")
        << QByteArray("/api/v1/videos?page=3&category=0") << current << QByteArray() << false;
}

// Order matters here: a warm-up request fills the shared header, the record is cleared, the token
// is set, and then the operation runs with a listener on the server.
void RepositoriesTest::sendsEachOperationAsDescribed()
{
    QFETCH(Operation, operation);
    QFETCH(QString, signedInToken);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, body);
    QFETCH(bool, overlay);

    // Leaves "Bearer earlier" in the shared header, which the rows expecting kept rely on. A
    // failed warm-up ends the test here, before it could blame the operation.
    QVERIFY(QCoro::waitFor(
        ApiService::instance()->getData(QStringLiteral("earlier"), QStringLiteral("warm-up"))));
    // Drops the warm-up request, so that the count of 1 below covers the operation alone.
    m_backend.server().clearRequests();
    Utils::instance()->setAuthToken(signedInToken);
    // Stays empty when no request arrives, which keeps "never asked" apart from "asked without
    // overlay" in the comparison below.
    std::optional<bool> overlayAtServer;
    // The overlay has to be sampled while the request is under way: once waitFor returns it is
    // hidden again, and a later look would give false for every row.
    connect(&m_backend.server(), &ScriptedServer::requestReceived, this,
            [&] { overlayAtServer = MyLoading::instance()->isLoadingShown(); });

    // The described result is dropped, as this test is about the request; readsEachAnswer checks
    // the results.
    QCoro::waitFor(operation());
    // The lambda holds a reference to the local overlayAtServer. Disconnecting before the first
    // check matters because a failing QCOMPARE returns at once, and a later request would then
    // write to a dead variable.
    disconnect(&m_backend.server(), &ScriptedServer::requestReceived, this, nullptr);

    // Also guards the next line, since first() must not be called on an empty list. More than one
    // request, such as a retry, fails too.
    QCOMPARE(m_backend.server().requests().size(), 1);
    const ScriptedServer::Request &request = m_backend.server().requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), authorization);
    QCOMPARE(request.body, body);
    QCOMPARE(overlayAtServer, std::optional<bool>(overlay));
    // Holds for all rows, whether or not the operation raised the overlay, so one left open by an
    // operation is caught here.
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// Rows pair an operation with one scripted answer. A refused request and a success of the wrong
// shape both give "none"; the warned column tells them apart.
void RepositoriesTest::readsEachAnswer_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("warned"); // a success status whose body lacks what is expected

    const QString noUser = QStringLiteral("none");
    // Fields missing from the answer come out as null, and the unknown field extra is dropped
    // instead of being carried along.
    QTest::newRow("login: the body is the user")
        << login()
        << ScriptedServer::json(
               200, R"({"id":"5","name":"Nour","token":"t-1","is_admin":false,"extra":1})")
        << QStringLiteral(R"({"id":"5","name":"Nour","phone":null,"email":null,"profile":null,)"
                          R"("token":"t-1","is_admin":false})")
        << false;
    // Any object counts as a user, so wrong types cost the single field and not the login: the
    // number 5 is not turned into the text "5", and "yes" is not read as true.
    QTest::newRow("login: mistyped fields read as absent")
        << login() << ScriptedServer::json(200, R"({"id":5,"token":["t"],"is_admin":"yes"})")
        << QStringLiteral(R"({"id":null,"name":null,"phone":null,"email":null,"profile":null,)"
                          R"("token":null,"is_admin":null})")
        << false;
    // Valid JSON with a success status, yet not an object: the result is none and a warning is
    // logged.
    QTest::newRow("login: an array is no user")
        << login() << ScriptedServer::json(200, "[]") << noUser << true;
    QTest::newRow("login: text is no user")
        << login() << ScriptedServer::text(200, "welcome") << noUser << true;
    // An error status ends in none without the warning, because the body of a refusal isn't
    // expected to hold a user.
    QTest::newRow("login: refused")
        << login() << ScriptedServer::json(422, R"({"message":"Wrong password."})") << noUser
        << false;
    QTest::newRow("user data") << userData() << ScriptedServer::json(200, R"({"email":"e@x"})")
                               << QStringLiteral(
                                      R"({"id":null,"name":null,"phone":null,"email":"e@x",)"
                                      R"("profile":null,"token":null,"is_admin":null})")
                               << false;
    QTest::newRow("send code: the code under data")
        << sendOtp() << ScriptedServer::json(200, R"({"message":"sent","data":{"code":"482913"}})")
        << QStringLiteral("text:482913") << false;
    QTest::newRow("send code: no data is no success")
        << sendOtp() << ScriptedServer::json(200, R"({"message":"sent"})") << QStringLiteral("none")
        << true;
    // As with the user's fields, a number is not converted: 482913 without quotes is no code,
    // although the same digits as text are accepted above.
    QTest::newRow("send code: data without a text code")
        << sendOtp() << ScriptedServer::json(200, R"({"data":{"code":482913}})")
        << QStringLiteral("none") << true;
    QTest::newRow("change password: the body")
        << changePassword() << ScriptedServer::json(200, R"({"message":"Password changed"})")
        << QStringLiteral(R"({"body":{"message":"Password changed"}})") << false;
    // Operations that return the whole body take it in whatever form it comes, so plain text is a
    // success and causes no warning.
    QTest::newRow("update profile: a text body") << updateUser() << ScriptedServer::text(200, "ok")
                                                 << QStringLiteral(R"({"body":"ok"})") << false;
    QTest::newRow("logout: the body")
        << logout() << ScriptedServer::json(200, R"({"message":"bye"})")
        << QStringLiteral(R"({"body":{"message":"bye"}})") << false;
    QTest::newRow("delete account: refused")
        << deleteAccount() << ScriptedServer::json(500, R"({"message":"later"})")
        << QStringLiteral("none") << false;
    // The ids 3 then 1 would swap if the list were sorted. hasChildren is sent but is not part of
    // the described record.
    QTest::newRow("categories: back-end order kept")
        << categories()
        << ScriptedServer::json(200,
                                R"([{"id":3,"name":"C","hasChildren":true},{"id":1,"name":"A"}])")
        << QStringLiteral(R"([{"id":3,"name":"C"},{"id":1,"name":"A"}])") << false;
    QTest::newRow("categories: an empty list is a success")
        << categories() << ScriptedServer::json(200, "[]") << QStringLiteral("[]") << false;
    // This endpoint answers with a bare array, while the children below come wrapped under data.
    // Neither reader accepts the other's form.
    QTest::newRow("categories: wrapped in data is not the list")
        << categories() << ScriptedServer::json(200, R"({"data":[{"id":1}]})")
        << QStringLiteral("none") << true;
    QTest::newRow("children: the list under data")
        << childCategories(12) << ScriptedServer::json(200, R"({"data":[{"id":13,"name":"Sub"}]})")
        << QStringLiteral(R"([{"id":13,"name":"Sub"}])") << false;
    // The same body that is a successful empty list for the top categories is a wrong shape here,
    // because an array has no data field.
    QTest::newRow("children: no data")
        << childCategories(12) << ScriptedServer::json(200, "[]") << QStringLiteral("none") << true;
    // The ids run down from 9 to 1, so both a sort and a cut to fewer records would show.
    QTest::newRow("lessons: nine, in order")
        << videos(4, 7)
        << ScriptedServer::json(
               200,
               [] {
                   QJsonArray page;
                   for (int id = 9; id >= 1; --id)
                       page.append(QJsonObject{{QStringLiteral("id"), id}});
                   return QJsonDocument(QJsonObject{{QStringLiteral("data"), page}}).toJson();
               }())
        <<
        [] {
            // Builds the expected text apart from the records' own code: id is filled in and the
            // other three fields are null, since the answer holds nothing but ids.
            QStringList items;
            for (int id = 9; id >= 1; --id)
                items
                    << QStringLiteral(R"({"id":%1,"url":null,"title":null,"poster":null})").arg(id);
            return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
        }()
        << false;
    // An object with the key "0" resembles a list but must not be read as one.
    QTest::newRow("lessons: data is an object")
        << videos(1, std::nullopt) << ScriptedServer::json(200, R"({"data":{"0":{"id":1}}})")
        << QStringLiteral("none") << true;
    QTest::newRow("lessons: server error")
        << videos(1, std::nullopt) << ScriptedServer::text(502, "Bad gateway", "text/html")
        << QStringLiteral("none") << false;
}

// The answer is queued before the operation starts, and the log capture is in place before it too,
// so that the warning falls inside the captured text.
void RepositoriesTest::readsEachAnswer()
{
    QFETCH(Operation, operation);
    QFETCH(Answer, answer);
    QFETCH(QString, result);
    QFETCH(bool, warned);

    m_backend.server().enqueue(answer);
    LogCapture log;
    QCOMPARE(QCoro::waitFor(operation()), result);
    // Recognises the warning by this piece of its wording. Rewording the message in the
    // repositories fails the rows that expect it, and would let the others pass whatever is
    // logged.
    const bool noted = log.text().contains(QStringLiteral("holds no"));
    QCOMPARE(noted, warned);
}

// Uses a different value for every field, so that a mix-up between two of them is visible in the
// flattened list at the end.
void RepositoriesTest::registersWithTheFormInOrder()
{
    // Deletes the pictures when it goes out of scope, so it has to outlive the registration that
    // uploads them.
    QTemporaryDir pictures;
    const QString card = pictures.filePath(QStringLiteral("card.png"));
    const QString receipt = pictures.filePath(QStringLiteral("receipt.jpg"));
    QVERIFY(TestFiles::write(card, "card-image"));
    QVERIFY(TestFiles::write(receipt, "receipt-image"));

    RegisterRequest request;
    request.name = QStringLiteral("Nour");
    request.email = QStringLiteral("n@x.org");
    request.password = QStringLiteral("pw-1");
    // Differs from the password on purpose: both must go out as given, and the call succeeds on
    // the server's answer without comparing them.
    request.passwordConfirmation = QStringLiteral("pw-2");
    // Must not survive the call: registerUser works on the caller's request and replaces this
    // value with an empty text, as checked after the answer.
    request.mobileToken = QStringLiteral("set-by-someone");
    request.phone = QStringLiteral("0100");
    request.code = QStringLiteral("482913");
    request.identificationCard = card;
    request.moneyReceipt = receipt;
    m_backend.server().enqueue(ScriptedServer::json(200, R"({"message":"Registered"})"));

    const auto body = QCoro::waitFor(AuthRepository::registerUser(request));

    QCOMPARE(body, std::optional<QJsonValue>(
                       QJsonObject{{QStringLiteral("message"), QStringLiteral("Registered")}}));
    // The optional has to hold an empty text, not be empty itself, which is why the form below
    // still has a mobile_token part.
    QCOMPARE(request.mobileToken, std::optional<QString>(QString()));
    const ScriptedServer::Request &sent = m_backend.server().requests().first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/api/v1/auth/register"));
    const auto parts = sent.formParts();
    // formParts gives no value when the body can't be read as a form, so this check has to come
    // before the loop dereferences it.
    QVERIFY(parts);
    QStringList fields;
    for (const auto &part : *parts) {
        // Flattens a part to one line. A plain field gives name=value; a part with a file name
        // gives, for example, money_receipt=file:receipt.jpg:receipt-image, which also shows that
        // the directory isn't sent.
        fields << QString::fromUtf8(part.name) + QLatin1Char('=') +
                      QString::fromUtf8(part.fileName
                                            ? QByteArray("file:") + *part.fileName + ':' + part.data
                                            : part.data);
    }
    // The receipt goes before the card, although the request above was filled the other way round:
    // the order belongs to the form, not to the caller.
    QCOMPARE(fields, (QStringList{QStringLiteral("name=Nour"), QStringLiteral("email=n@x.org"),
                                  QStringLiteral("password=pw-1"),
                                  QStringLiteral("password_confirmation=pw-2"),
                                  QStringLiteral("mobile_token="), QStringLiteral("phone=0100"),
                                  QStringLiteral("code=482913"),
                                  QStringLiteral("money_receipt=file:receipt.jpg:receipt-image"),
                                  QStringLiteral("identification_card=file:card.png:card-image")}));
}

// Fields that were never set are left out of the form altogether instead of being sent empty;
// mobile_token is the exception and goes out with no content.
void RepositoriesTest::registersWithoutFiles()
{
    RegisterRequest request;
    request.email = QStringLiteral("n@x.org");
    request.code = QStringLiteral("1");

    QVERIFY(QCoro::waitFor(AuthRepository::registerUser(request)));

    const auto parts = m_backend.server().requests().first().formParts();
    QVERIFY(parts);
    QStringList names;
    for (const auto &part : *parts)
        names << QString::fromUtf8(part.name);
    QCOMPARE(names, (QStringList{QStringLiteral("email"), QStringLiteral("mobile_token"),
                                 QStringLiteral("code")}));
    // Index 1 is mobile_token, and it exists because the comparison above has already fixed the
    // three names.
    QCOMPARE(parts->at(1).data, QByteArray());
}

QUORVEL_TEST_MAIN(RepositoriesTest)
#include "tst_repositories.moc"
