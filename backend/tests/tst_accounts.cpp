/*
 * Drives sign-in, registration, password change, profile, logout and deletion against one private
 * server over HTTPS, and compares the answers with what the server has stored. initTestCase starts
 * that server and opens the client the tests share; Qt Test then runs the slots in the order of
 * their declaration, so accounts, messages and uploads left by one test are still there for the
 * next. That is why the counting tests read a count first and compare with it instead of expecting
 * fixed totals. Tests that rename or delete an account, or change its password, register one of
 * their own first, while the demo accounts keep their data for the tests that follow.
 */
#include "backend_instance.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace quorvel::backend::testing;
using nlohmann::json;

namespace {

// An empty token means that no bearer header is sent at all, so a test that wants an empty bearer
// value has to build the headers itself. dump() throws on text that is not valid UTF-8, so this
// helper suits well-formed bodies only.
httplib::Result postJson(httplib::SSLClient &http, const std::string &path, const json &body,
                         const std::string &token = {})
{
    return http.Post(path, token.empty() ? httplib::Headers{} : bearer(token), body.dump(),
                     "application/json");
}

// The token has no default here, as both PUT paths used below act on the signed-in user. Unlike in
// postJson, an empty token would still go through bearer().
httplib::Result putJson(httplib::SSLClient &http, const std::string &path, const json &body,
                        const std::string &token)
{
    return http.Put(path, bearer(token), body.dump(), "application/json");
}

// The checks run from left to right and each one guards the next: operator[] on a const json needs
// an existing key, and get<std::string>() throws for another type. So an array, {"message":null}
// and {"message":""} all give false instead of ending the test with an exception.
bool hasMessage(const json &body)
{
    return body.is_object() && body.contains("message") && body["message"].is_string() &&
           !body["message"].get<std::string>().empty();
}

} // namespace

// Every account path over real HTTPS, with the request shapes the client sends
// and the answer keys it reads.
class AccountsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    // Declared after m_server and therefore destroyed before it, so the client is gone before the
    // server object it talks to.
    std::unique_ptr<httplib::SSLClient> m_http;
    int m_accounts = 0;

    // A new registered account of its own, so that tests do not disturb each other.
    std::pair<std::string, std::string> freshAccount()
    {
        const std::string email = "fresh" + std::to_string(++m_accounts) + "@example.com";
        const std::string password = "fresh-password";
        // Any other status gives a pair of empty strings. A failed registration then surfaces at
        // the caller's next check, for example as a sign-in without a token.
        if (m_server->registerAccount(email, password) != 201)
            return {};
        return {email, password};
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test runs none of the test functions,
    // so they can use m_server and m_http without testing them for null.
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>();
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_http = m_server->client();
    }

    void loginAnswersTheUserWithToken_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("student") << studentEmail << studentPassword << false;
        QTest::newRow("administrator") << adminEmail << adminPassword << true;
        QTest::newRow("e-mail in other case")
            << QString(studentEmail).toUpper() << studentPassword << false;
    }
    void loginAnswersTheUserWithToken()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, isAdmin);
        // mobile_token is present but null: a key without a text must not make the sign-in fail.
        const auto result = postJson(*m_http, "/api/v1/auth/login",
                                     {{"email", email.toStdString()},
                                      {"password", password.toStdString()},
                                      {"mobile_token", nullptr}});
        // A Result is false when no HTTP response came back at all. This has to be checked first,
        // since -> would otherwise go through a null pointer.
        QVERIFY(result);
        QCOMPARE(result->status, 200);
        const json user = jsonOf(result);
        // The id counts as text as well, so a numeric id fails here. The key serves as the failure
        // message and tells which field was wrong.
        for (const char *key : {"id", "name", "phone", "email"})
            QVERIFY2(user[key].is_string(), key);
        QVERIFY(user["profile"].is_null() || user["profile"].is_string());
        // Comparing the dumped texts lets QCOMPARE print both sides and keeps the type strict:
        // true gives true, while the string "true" keeps its quotes and a 1 stays 1.
        QCOMPARE((user["is_admin"]).dump(), (json(isAdmin)).dump());
        // 64 lower-case hex digits stand for 32 bytes. Without the anchors, a longer text that
        // merely contains such a run would match too.
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$")
                    .match(QString::fromStdString(user["token"].get<std::string>()))
                    .hasMatch());
        QVERIFY(hasMessage(user));
    }

    // The bodies are written out as bytes so that rows can leave keys out, as the last two do. The
    // unknown address comes with the student's correct password, so the address alone is the
    // reason for that refusal.
    void loginRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("wrong password") << QByteArray(
            R"({"email":"student@contract.example","password":"wrong-one","mobile_token":null})");
        QTest::newRow("unknown e-mail") << QByteArray(
            R"({"email":"nobody@contract.example","password":"student-secret","mobile_token":""})");
        QTest::newRow("empty password")
            << QByteArray(R"({"email":"student@contract.example","password":""})");
        QTest::newRow("no fields") << QByteArray("{}");
    }
    void loginRefused()
    {
        QFETCH(QByteArray, body);
        // Counted before the request, so that the comparison at the end shows that a refused
        // sign-in stored no token.
        const long long tokens = m_server->rowCount("tokens");
        const auto result =
            m_http->Post("/api/v1/auth/login", body.toStdString(), "application/json");
        QVERIFY(result);
        QCOMPARE(result->status, 422);
        QVERIFY(hasMessage(jsonOf(result)));
        QCOMPARE(m_server->rowCount("tokens"), tokens);
    }

    // The answer has to repeat the very token the request carried, not a newly issued one, so a
    // client can replace its stored user with this answer and stay signed in.
    void userDataAnswersTheUserWithItsToken()
    {
        const std::string token = m_server->login(studentEmail, studentPassword);
        QVERIFY(!token.empty());
        const auto result = m_http->Get("/api/v1/auth/user-data", bearer(token));
        QVERIFY(result);
        QCOMPARE(result->status, 200);
        const json user = jsonOf(result);
        QCOMPARE((user["token"]).dump(), (json(token)).dump());
        QCOMPARE((user["email"]).dump(), (json(studentEmail)).dump());
        QCOMPARE((user["is_admin"]).dump(), (json(false)).dump());
        QVERIFY(user["id"].is_string());
    }

    void tokensAreStoredHashed()
    {
        const std::string token = m_server->login(studentEmail, studentPassword);
        QVERIFY(!token.empty());
        // The database file is searched as raw bytes for the token just issued, so the check
        // depends on no table or column name.
        QFile database(m_server->dataDir() + "/quorvel.sqlite3");
        QVERIFY(database.open(QIODevice::ReadOnly));
        QVERIFY(!database.readAll().contains(QByteArray::fromStdString(token)));
    }

    void withoutValidTokenEveryProtectedPathAnswers401_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        const QList<QPair<QString, QString>> paths = {
            {"GET", "/api/v1/auth/user-data"},
            {"PUT", "/api/v1/auth/password"},
            {"PUT", "/api/v1/auth/profile"},
            {"POST", "/api/v1/auth/logout"},
            {"POST", "/api/v1/auth/delete-account"},
            {"GET", "/api/v1/video-categories"},
            {"GET", "/api/v1/video-categories/1/children"},
            {"GET", "/api/v1/videos?page=1&category=1"},
        };
        for (const auto &[method, path] : paths) {
            // 64 times 'a' has the same form as a real token, so a check of the format cannot
            // refuse it; the server has to find that it was never issued.
            for (const QString &token : {QString("<none>"), QString(""), QString(64, 'a'),
                                         QString("<revoked>"), QString("<deleted account>")})
                QTest::addRow("%s %s, token %s", qPrintable(method), qPrintable(path),
                              qPrintable(token))
                    << method << path << token;
        }
    }
    void withoutValidTokenEveryProtectedPathAnswers401()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        httplib::Headers headers;
        if (token == "<revoked>") {
            const std::string revoked = m_server->login(studentEmail, studentPassword);
            // The 200 proves that the token worked until now. Without it, the 401 below could come
            // from a token that was never valid. The student can be used for this because a logout
            // ends just the one token.
            QCOMPARE(m_http->Post("/api/v1/auth/logout", bearer(revoked))->status, 200);
            headers = bearer(revoked);
        } else if (token == "<deleted account>") {
            // Deletion is final, so each of these rows spends an account of its own and leaves the
            // demo student alone.
            const auto [email, password] = freshAccount();
            const std::string orphan = m_server->login(email, password);
            QCOMPARE(m_http->Post("/api/v1/auth/delete-account", bearer(orphan))->status, 200);
            headers = bearer(orphan);
        } else if (token != "<none>") {
            headers = bearer(token.toStdString());
        }
        // One body holds the fields of both the profile and the password path, with the student's
        // right old password, so a missing field cannot be the reason for a refusal.
        const std::string body =
            R"({"email":"x@example.com","name":"X","phone":"0123456","old_password":"student-secret",
            "password":"abcdef","password_confirmation":"abcdef"})";
        httplib::Result result =
            method == "GET"   ? m_http->Get(path.toStdString(), headers)
            : method == "PUT" ? m_http->Put(path.toStdString(), headers, body, "application/json")
                              : m_http->Post(path.toStdString(), headers, body, "application/json");
        QVERIFY(result);
        QCOMPARE(result->status, 401);
        // The exact text is compared here; the other refusals in this class need just some message
        // that is not empty.
        QCOMPARE((jsonOf(result)["message"]).dump(), (json("Unauthenticated.")).dump());
    }

    void registrationWithCodeFromTheOutbox()
    {
        // Both counts are taken before send-otp, so they also show that asking for a code creates
        // no user and stores no image.
        const long long users = m_server->rowCount("users");
        const int uploads = m_server->uploadCount();
        const auto sent =
            postJson(*m_http, "/api/v1/auth/send-otp", {{"email", "new.student@example.com"}});
        QVERIFY(sent);
        QCOMPARE(sent->status, 200);
        const json answer = jsonOf(sent);
        QVERIFY(hasMessage(answer));
        // The answer has a data.code key of type string, yet the search through the whole body
        // below shows that the mailed code is not in it.
        QVERIFY(answer["data"]["code"].is_string());
        const std::string code = m_server->latestCodeFor("new.student@example.com");
        // The length is checked before the search below. latestCodeFor gives "" when it finds no
        // message, and find("") succeeds at position 0, so a missing mail would be reported as a
        // leaked code.
        QCOMPARE(code.size(), std::size_t(6));
        QVERIFY2(sent->body.find(code) == std::string::npos, "the code travels by e-mail only");

        const auto registered = m_http->Post(
            "/api/v1/auth/register",
            registrationForm("new.student@example.com", "new-password", code, "New Student"));
        QVERIFY(registered);
        QCOMPARE(registered->status, 201);
        QVERIFY(hasMessage(jsonOf(registered)));
        QCOMPARE(m_server->rowCount("users"), users + 1);
        // A registration brings two images, the money receipt and the identification card, and
        // each is stored as an upload.
        QCOMPARE(m_server->uploadCount(), uploads + 2);

        const std::string token = m_server->login("new.student@example.com", "new-password");
        QVERIFY(!token.empty());
        // Reads the account back with a new sign-in, which shows that the name from the form was
        // stored and that registering does not make an administrator.
        const json user = jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(token)));
        QCOMPARE((user["name"]).dump(), (json("New Student")).dump());
        QCOMPARE((user["is_admin"]).dump(), (json(false)).dump());

        // The code worked once; the address is now taken as well.
        const auto again =
            m_http->Post("/api/v1/auth/register",
                         registrationForm("new.student@example.com", "new-password", code));
        QCOMPARE(again->status, 422);
        QCOMPARE(m_server->rowCount("users"), users + 1);
    }

    void codeIsSingleUse()
    {
        const std::string email = "single.use@example.com";
        QCOMPARE(postJson(*m_http, "/api/v1/auth/send-otp", {{"email", email}})->status, 200);
        const std::string code = m_server->latestCodeFor(email);
        // A refused registration (mismatched confirmation) does not spend the code ...
        auto form = registrationForm(email, "password-1", code);
        // Index 3 has to be the confirmation, so this relies on the order in which
        // registrationForm() builds its items; a change of that order must be followed here.
        form[3].content = "password-2";
        QCOMPARE(m_http->Post("/api/v1/auth/register", form)->status, 422);
        QCOMPARE(m_http->Post("/api/v1/auth/register", registrationForm(email, "password-1", code))
                     ->status,
                 201);
        // ... a successful one does, even for a new address.
        QCOMPARE(
            m_http
                ->Post("/api/v1/auth/delete-account", bearer(m_server->login(email, "password-1")))
                ->status,
            200);
        // The account was deleted just before, so its address is free again and this 422 comes
        // from the spent code, not from a taken address.
        QCOMPARE(m_http->Post("/api/v1/auth/register", registrationForm(email, "password-1", code))
                     ->status,
                 422);
    }

    void wrongCodesUseUpTheTries()
    {
        const std::string email = "guesser@example.com";
        const long long users = m_server->rowCount("users");
        QCOMPARE(postJson(*m_http, "/api/v1/auth/send-otp", {{"email", email}})->status, 200);
        const std::string code = m_server->latestCodeFor(email);
        // Always differs from the issued code and keeps its length: for 482913 it is 000000, and
        // for 000000 it is 111111.
        const std::string wrong = code == "000000" ? "111111" : "000000";
        // Five wrong tries use the code up. The sixth request below carries the right code and
        // must be refused all the same.
        for (int i = 0; i < 5; ++i) {
            const auto result =
                m_http->Post("/api/v1/auth/register", registrationForm(email, "password-1", wrong));
            QCOMPARE(result->status, 422);
            QVERIFY(hasMessage(jsonOf(result)));
        }
        QCOMPARE(m_http->Post("/api/v1/auth/register", registrationForm(email, "password-1", code))
                     ->status,
                 422);
        QCOMPARE(m_server->rowCount("users"), users);
        // A new code starts afresh.
        QCOMPARE(postJson(*m_http, "/api/v1/auth/send-otp", {{"email", email}})->status, 200);
        // latestCodeFor takes the newest message for the address, so it has to be called after the
        // second send-otp; before that it would give the used-up code.
        QCOMPARE(m_http
                     ->Post("/api/v1/auth/register",
                            registrationForm(email, "password-1", m_server->latestCodeFor(email)))
                     ->status,
                 201);
    }

    void sendOtpRefusesTakenOrInvalidAddress_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("taken") << studentEmail;
        QTest::newRow("taken, other case") << QString(studentEmail).toUpper();
        QTest::newRow("not an address") << "student";
        QTest::newRow("empty") << "";
    }
    void sendOtpRefusesTakenOrInvalidAddress()
    {
        QFETCH(QString, email);
        // An unchanged count shows that a refused address gets no message, whatever the answer
        // says.
        const int messages = m_server->outboxCount();
        const auto result =
            postJson(*m_http, "/api/v1/auth/send-otp", {{"email", email.toStdString()}});
        QCOMPARE(result->status, 422);
        QVERIFY(hasMessage(jsonOf(result)));
        QCOMPARE(m_server->outboxCount(), messages);
    }

    void outboxMessageIsComplete()
    {
        QCOMPARE(postJson(*m_http, "/api/v1/auth/send-otp", {{"email", "mail.check@example.com"}})
                     ->status,
                 200);
        const QDir outbox(m_server->dataDir() + "/outbox");
        // names.last() stands for the newest message, which relies on the server's file names
        // sorting in the order of writing. The "To:" entry below fails if it is another one.
        const auto names = outbox.entryList({"*.eml"}, QDir::Files, QDir::Name);
        QFile file(outbox.filePath(names.last()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray message = file.readAll();
        // The first empty line ends the headers. Asking for more than 0 rejects both -1, when
        // there is no such line, and a message that starts with it.
        const auto headerEnd = message.indexOf("\r\n\r\n");
        QVERIFY(headerEnd > 0);
        const QByteArray headers = message.left(headerEnd);
        // Searched in the header part alone, so the same words in the text of the mail cannot
        // satisfy the check.
        for (const char *header :
             {"From: ", "To: mail.check@example.com", "Subject: ", "Date: ", "Message-ID: <",
              "MIME-Version: 1.0", "Content-Type: text/plain; charset=UTF-8"})
            QVERIFY2(headers.contains(header), header);
        QVERIFY(message.mid(headerEnd).contains(
            QByteArray::fromStdString(m_server->latestCodeFor("mail.check@example.com"))));
    }

    void changePassword()
    {
        const auto [email, password] = freshAccount();
        const std::string token = m_server->login(email, password);
        QVERIFY(!token.empty());
        const auto wrongOld = putJson(*m_http, "/api/v1/auth/password",
                                      {{"old_password", "not-it"},
                                       {"password", "next-password"},
                                       {"password_confirmation", "next-password"}},
                                      token);
        QCOMPARE(wrongOld->status, 422);
        QVERIFY(hasMessage(jsonOf(wrongOld)));
        // The old password is right here and the confirmation differs in its last letter alone, so
        // that single difference has to cause the refusal.
        const auto mismatch = putJson(*m_http, "/api/v1/auth/password",
                                      {{"old_password", password},
                                       {"password", "next-password"},
                                       {"password_confirmation", "next-passwort"}},
                                      token);
        QCOMPARE(mismatch->status, 422);
        // login gives "" when it is refused, so this shows that neither failed request has set the
        // new password.
        QCOMPARE(m_server->login(email, "next-password"), std::string());

        const auto changed = putJson(*m_http, "/api/v1/auth/password",
                                     {{"old_password", password},
                                      {"password", "next-password"},
                                      {"password_confirmation", "next-password"}},
                                     token);
        QCOMPARE(changed->status, 200);
        QVERIFY(hasMessage(jsonOf(changed)));
        // Both sign-ins are needed: the first shows that the old password has ended, the second
        // that the account still works and took the new one.
        QCOMPARE(m_server->login(email, password), std::string());
        QVERIFY(!m_server->login(email, "next-password").empty());
    }

    void updateProfile()
    {
        const auto [email, password] = freshAccount();
        const std::string token = m_server->login(email, password);
        const auto updated = putJson(
            *m_http, "/api/v1/auth/profile",
            {{"email", "renamed@example.com"}, {"name", "Renamed"}, {"phone", "+20 100 555"}},
            token);
        QCOMPARE(updated->status, 200);
        QVERIFY(hasMessage(jsonOf(updated)));
        // Uses the token from before the change: it belongs to the account, not to the address, so
        // renaming must not sign the user out. The phone has to come back with its plus sign and
        // spaces.
        const json user = jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(token)));
        QCOMPARE((user["email"]).dump(), (json("renamed@example.com")).dump());
        QCOMPARE((user["name"]).dump(), (json("Renamed")).dump());
        QCOMPARE((user["phone"]).dump(), (json("+20 100 555")).dump());

        // A taken address comes together with a new name, so that reading the user back shows
        // whether a refused update was applied in part: the name must still be "Renamed", not
        // "Thief".
        const auto taken =
            putJson(*m_http, "/api/v1/auth/profile",
                    {{"email", studentEmail}, {"name", "Thief"}, {"phone", "0123456"}}, token);
        QCOMPARE(taken->status, 422);
        QVERIFY(hasMessage(jsonOf(taken)));
        QCOMPARE((jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(token)))["name"]).dump(),
                 (json("Renamed")).dump());
    }

    void logoutRevokesOnlyThatToken()
    {
        const std::string first = m_server->login(studentEmail, studentPassword);
        // A second sign-in must leave the first token valid, so two devices can be signed in at
        // once; the logout below then ends one of them and not the other.
        const std::string second = m_server->login(studentEmail, studentPassword);
        const auto result =
            m_http->Post("/api/v1/auth/logout", bearer(first), "", "application/json");
        QCOMPARE(result->status, 200);
        QVERIFY(hasMessage(jsonOf(result)));
        QCOMPARE(m_http->Get("/api/v1/auth/user-data", bearer(first))->status, 401);
        QCOMPARE(m_http->Get("/api/v1/auth/user-data", bearer(second))->status, 200);
    }

    void deleteAccountRemovesUserTokensAndImages()
    {
        // Read before the account exists, while the users are counted after it. With 4 uploads at
        // the start there are 6 after the registration and 4 again after the deletion, and the
        // users end at one less than counted.
        const int uploads = m_server->uploadCount();
        const auto [email, password] = freshAccount();
        QCOMPARE(m_server->uploadCount(), uploads + 2);
        const std::string token = m_server->login(email, password);
        // A second token that takes no part in the deletion: its 401 below shows that the
        // account's other sessions end as well.
        const std::string other = m_server->login(email, password);
        const long long users = m_server->rowCount("users");
        const auto result =
            m_http->Post("/api/v1/auth/delete-account", bearer(token), "", "application/json");
        QCOMPARE(result->status, 200);
        QVERIFY(hasMessage(jsonOf(result)));
        QCOMPARE(m_server->rowCount("users"), users - 1);
        QCOMPARE(m_server->uploadCount(), uploads);
        QCOMPARE(m_http->Get("/api/v1/auth/user-data", bearer(other))->status, 401);
        QCOMPARE(m_server->login(email, password), std::string());
    }

    void administratorIsNotDeleted()
    {
        const std::string token = m_server->login(adminEmail, adminPassword);
        const auto result = m_http->Post("/api/v1/auth/delete-account", bearer(token));
        // 403 rather than 401: the token is valid, but this account may not be deleted. The
        // sign-in at the end shows that the refusal had no effect.
        QCOMPARE(result->status, 403);
        QVERIFY(hasMessage(jsonOf(result)));
        QVERIFY(!m_server->login(adminEmail, adminPassword).empty());
    }
};

// Makes a main() with a QCoreApplication, so the test needs no display. The .moc include after it
// is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(AccountsTest)
#include "tst_accounts.moc"
