/*
 * Sends malformed, incomplete, oversized and SQL-laden requests to one private server and checks
 * that a refusal has the expected status and a message. Most tests first set up the code they
 * need, then take a snapshot of the stored counts, send the request and compare with a second
 * snapshot. Where a field accepts free text, SQL characters included, the value must instead come
 * back unchanged or work as the password. The server lives through the whole run, so accounts pile
 * up and a counter supplies a new address for each registration.
 */
#include "backend_instance.h"

#include <QTest>

#include <array>

using namespace quorvel::backend::testing;
using nlohmann::json;

namespace {

// Holds counts and no contents: a row changed in place leaves two snapshots equal. Tests whose
// request could alter an existing user therefore read that user back as well.
struct Snapshot
{
    long long users;
    long long tokens;
    long long codes;
    int uploads;
    int outbox;
    // The defaulted comparison covers each member, so a count added to the struct is compared
    // without further code once snapshot() fills it.
    bool operator==(const Snapshot &) const = default;
};

// The first two payloads break out of single quotes, the third out of double quotes, and the last
// has no quote at all and aims at a value placed in the SQL unquoted. All four are long enough to
// pass as a password.
constexpr std::array sqlPayloads{
    "x' OR '1'='1",
    "x'); DROP TABLE users;--",
    "\"; DELETE FROM tokens; --",
    "1 UNION SELECT password_hash FROM users",
};

} // namespace

// Bad input of every kind gets a 4xx with a "message" and leaves nothing behind.
class BadInputTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    std::unique_ptr<httplib::SSLClient> m_http;
    // Issued once in initTestCase and used by the JSON table. No test here logs it out, so it
    // stays valid for the whole run.
    std::string m_token;
    int m_addresses = 0;

    Snapshot snapshot() const
    {
        // The values are matched to the members by position. The first three have the same type,
        // so a swapped pair would still compile, and the correction for the extra code in
        // registrationRefused would then hit the wrong count.
        return {m_server->rowCount("users"), m_server->rowCount("tokens"),
                m_server->rowCount("codes"), m_server->uploadCount(), m_server->outboxCount()};
    }

    std::string newAddress()
    {
        return "bad.input" + std::to_string(++m_addresses) + "@example.com";
    }

    // Gives "" when no response came or the status was not 200. A successful call adds one code
    // and one outbox message, so it belongs before the snapshot.
    std::string requestCode(const std::string &email)
    {
        const auto sent = m_http->Post("/api/v1/auth/send-otp", json{{"email", email}}.dump(),
                                       "application/json");
        return sent && sent->status == 200 ? m_server->latestCodeFor(email) : std::string();
    }

    // A failed check returns from this helper alone: Qt Test marks the test as failed, but the
    // caller goes on with its next step. On a body without a text message, the raw body is
    // printed.
    static void verifyRefusal(const httplib::Result &result, int status)
    {
        QVERIFY(result);
        QCOMPARE(result->status, status);
        const json body = jsonOf(result);
        QVERIFY2(body.is_object() && body["message"].is_string(), result->body.c_str());
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>();
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_http = m_server->client();
        // Signing in stores a token, so it is done here once, before any snapshot is taken.
        m_token = m_server->login(studentEmail, studentPassword);
        QVERIFY(!m_token.empty());
    }

    // Four paths with ten bodies each. The expected status tells how far a body gets: 415 for a
    // wrong content type, 400 for text that does not parse or is no object, 422 for an object
    // whose fields are missing or of the wrong type.
    void jsonBodies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QList<QPair<QString, QString>> paths = {{"POST", "/api/v1/auth/login"},
                                                      {"POST", "/api/v1/auth/send-otp"},
                                                      {"PUT", "/api/v1/auth/password"},
                                                      {"PUT", "/api/v1/auth/profile"}};
        for (const auto &[method, path] : paths) {
            const auto row = [&](const char *what, const char *type, const QByteArray &body,
                                 int status) {
                // section('/', -1) takes the last part of the path, so the row for
                // /api/v1/auth/login is called "login: array".
                QTest::addRow("%s: %s", qPrintable(path.section('/', -1)), what)
                    << method << path << type << body << status;
            };
            row("cut-off JSON", "application/json", R"({"email":"student@contract.example")", 400);
            row("not JSON", "application/json", "email=student@contract.example", 400);
            row("array", "application/json", R"(["student@contract.example"])", 400);
            row("string", "application/json", R"("student@contract.example")", 400);
            // One object holds the text fields of all four paths, so whichever of them a path
            // reads, it finds a number.
            row("numbers for texts", "application/json",
                R"({"email":1,"password":2,"name":3,"phone":4,"old_password":5,"password_confirmation":6})",
                422);
            row("objects for texts", "application/json",
                R"({"email":{},"password":[],"name":{},"phone":[],"old_password":{},"password_confirmation":[]})",
                422);
            row("no fields", "application/json", "{}", 422);
            // Good JSON with the student's real password: on the login path, nothing but the
            // content type can be the reason for the refusal.
            row("plain text", "text/plain",
                R"({"email":"student@contract.example","password":"student-secret"})", 415);
            row("form encoding", "application/x-www-form-urlencoded",
                "email=a%40b.com&password=abcdef", 415);
            // The bytes ff and fe never occur in UTF-8, and c0 af is an overlong form of "/". An
            // ordinary literal is needed here, as a raw one would keep the backslashes as text.
            row("invalid UTF-8", "application/json",
                "{\"email\":\"\xff\xfe@example.com\",\"name\":\"\xc0\xaf\"}", 400);
        }
    }
    void jsonBodies()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Snapshot before = snapshot();
        // The token goes to all four paths, so that the two PUT requests get past the sign-in
        // check and are refused for their body.
        const auto result =
            method == "POST" ? m_http->Post(path.toStdString(), bearer(m_token), body.toStdString(),
                                            contentType.toStdString().c_str())
                             : m_http->Put(path.toStdString(), bearer(m_token), body.toStdString(),
                                           contentType.toStdString().c_str());
        verifyRefusal(result, status);
        QVERIFY(snapshot() == before);
        // The snapshot cannot show a changed row, so the student's address and name are compared
        // as well.
        const json user = jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(m_token)));
        QCOMPARE((user["email"]).dump(), (json(studentEmail)).dump());
        QCOMPARE((user["name"]).dump(), (json("Demo Student")).dump());
    }

    // Each row spoils one thing of an otherwise good registration whose code was
    // requested. Afterwards the untouched form still registers with the same
    // code: the refusal stored nothing and spent nothing.
    void registrationRefused_data()
    {
        // A defect is written as "kind:value", or as a kind alone. registrationRefused splits it
        // and decides by the kind what to change in the form or in the way it is sent.
        QTest::addColumn<QString>("defect");
        QTest::addColumn<int>("status");
        for (const char *field : {"name", "email", "password", "password_confirmation", "phone",
                                  "code", "money_receipt", "identification_card"})
            QTest::addRow("without %s", field) << QString("drop:") + field << 422;
        // Nothing follows the colon, so the image part is still sent but has no bytes, unlike in
        // the row that drops it.
        QTest::newRow("empty image") << "image:" << 422;
        QTest::newRow("text file as image") << "image:just some words, not a picture" << 422;
        QTest::newRow("html declared as png")
            << "image:<html><script>alert(1)</script></html>" << 422;
        // The limit is 65536 bytes, and the test pads the valid PNG with zero bytes to 65537. The
        // whole request stays far below its own limit of 262144, so the refusal is for the image.
        QTest::newRow("image one byte over the limit") << "oversized-image" << 422;
        // 262144 zero bytes after the PNG exceed the request limit even without the other fields,
        // hence 413 instead of a field's 422.
        QTest::newRow("request over the limit") << "oversized-request" << 413;
        QTest::newRow("name sent as a file") << "name-as-file" << 422;
        QTest::newRow("short password") << "password:abc" << 422;
        QTest::newRow("other confirmation") << "password_confirmation:other-password" << 422;
        // Replaced by 000000, or by 111111 if 000000 is the issued code, so it can never be right
        // by chance.
        QTest::newRow("wrong code") << "code:wrong" << 422;
        QTest::newRow("code of another address") << "foreign-code" << 422;
        QTest::newRow("json instead of a form") << "json" << 415;
        QTest::newRow("url-encoded form") << "urlencoded" << 415;
    }
    void registrationRefused()
    {
        QFETCH(QString, defect);
        QFETCH(int, status);
        const std::string email = newAddress();
        const std::string code = requestCode(email);
        QVERIFY(!code.empty());
        // Taken after the code was requested, so the code and its message are already counted.
        const Snapshot before = snapshot();

        auto form = registrationForm(email, "good-password", code);
        // Changes the content and nothing else: an image part keeps its file name and declared
        // type, so the text and HTML rows still pose as images.
        const auto set = [&form](const std::string &name, const std::string &value) {
            for (auto &item : form)
                if (item.name == name)
                    item.content = value;
        };
        // For "password:abc" the kind is "password" and the value "abc". Without a colon, as in
        // "oversized-image", the kind is the whole text and the value is empty.
        const std::string kind = defect.section(':', 0, 0).toStdString();
        // Takes everything after the first colon, so a value may contain colons itself.
        const std::string value = defect.section(':', 1).toStdString();
        if (kind == "drop") {
            std::erase_if(form, [&](const auto &item) { return item.name == value; });
        } else if (kind == "image") {
            set("identification_card", value);
        } else if (kind == "oversized-image") {
            set("money_receipt",
                tinyPng() + std::string(maxImageBytes + 1 - tinyPng().size(), '\0'));
        } else if (kind == "oversized-request") {
            set("money_receipt", tinyPng() + std::string(maxRequestBytes, '\0'));
        } else if (kind == "name-as-file") {
            // A file name turns the text part into a file part. Index 0 relies on
            // registrationForm() putting the name first.
            form[0].filename = "name.txt";
        } else if (kind == "code" && value == "wrong") {
            set("code", code == "000000" ? "111111" : "000000");
        } else if (kind == "foreign-code") {
            set("code", requestCode(newAddress()));
        } else if (kind == "password" || kind == "password_confirmation") {
            set(kind, value);
        }
        const auto send = [&] {
            if (kind == "json") {
                json body;
                // An image is replaced by the word "file", since its bytes are not valid UTF-8 and
                // dump() would throw on them.
                for (const auto &item : form)
                    body[item.name] = item.filename.empty() ? item.content : std::string("file");
                return m_http->Post("/api/v1/auth/register", body.dump(), "application/json");
            }
            // Passing Params makes httplib send the fields as application/x-www-form-urlencoded.
            if (kind == "urlencoded")
                return m_http->Post(
                    "/api/v1/auth/register",
                    httplib::Params{{"name", "X"}, {"email", email}, {"code", code}});
            return m_http->Post("/api/v1/auth/register", form);
        };
        verifyRefusal(send(), status);
        Snapshot after = snapshot();
        if (kind == "foreign-code") { // that row asked for one more code
            after.codes -= 1;
            after.outbox -= 1;
        }
        QVERIFY(after == before);

        // The wrong-code rows have used at most one try by now, fewer than the five after which a
        // code is refused, so the right code must still work there too.
        const auto good =
            m_http->Post("/api/v1/auth/register", registrationForm(email, "good-password", code));
        QCOMPARE(good->status, 201);
        QCOMPARE(m_server->rowCount("users"), before.users + 1);
    }

    // Values travel into SQL only as bound parameters: a payload is either
    // refused by its field's rule or stored exactly as sent.
    void sqlMetacharactersInRegistration_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("storedVerbatim");
        for (const char *payload : sqlPayloads) {
            QTest::addRow("name: %s", payload) << "name" << payload << true;
            QTest::addRow("password: %s", payload) << "password" << payload << true;
            QTest::addRow("email: %s", payload) << "email" << payload << false;
            // With a proper domain added, the characters before the "@" are what has to be
            // refused.
            QTest::addRow("email local part: %s", payload)
                << "email" << QString(payload) + "@example.com" << false;
            QTest::addRow("phone: %s", payload) << "phone" << payload << true;
            QTest::addRow("code: %s", payload) << "code" << payload << false;
        }
    }
    void sqlMetacharactersInRegistration()
    {
        QFETCH(QString, field);
        QFETCH(QString, payload);
        QFETCH(bool, storedVerbatim);
        // No request here writes lessons, so the count must be the same at the end, whether the
        // payload was stored or refused.
        const long long lessons = m_server->rowCount("lessons");
        const std::string email = newAddress();
        const std::string code = requestCode(email);
        const Snapshot before = snapshot();
        auto form = registrationForm(email, "good-password", code);
        for (auto &item : form) {
            // The confirmation gets the payload too; otherwise the mismatch would cause the
            // refusal and the payload would never be stored.
            if (item.name == field.toStdString() ||
                (field == "password" && item.name == "password_confirmation"))
                item.content = payload.toStdString();
        }
        const auto result = m_http->Post("/api/v1/auth/register", form);
        QVERIFY(result);
        if (storedVerbatim) {
            QCOMPARE(result->status, 201);
            const std::string password =
                field == "password" ? payload.toStdString() : "good-password";
            // For a password payload this sign-in is the proof that it was kept exactly, as a
            // password cannot be read back.
            const std::string token = m_server->login(email, password);
            QVERIFY(!token.empty());
            const json user = jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(token)));
            // In the phone and password rows the name must still be the default, so a payload may
            // not spill into another field.
            QCOMPARE((user["name"]).dump(),
                     (json(field == "name" ? payload.toStdString() : "Test Student")).dump());
            if (field == "phone")
                QCOMPARE((user["phone"]).dump(), (json(payload.toStdString())).dump());
        } else {
            verifyRefusal(result, 422);
            QVERIFY(snapshot() == before);
        }
        QCOMPARE(m_server->rowCount("lessons"), lessons);
        // Needs both the users and the tokens to be usable, so it would fail if a DROP TABLE
        // payload had been run as SQL.
        QVERIFY(!m_server->login(studentEmail, studentPassword).empty());
    }

    void sqlMetacharactersInSignIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        for (const char *payload : sqlPayloads) {
            QTest::addRow("email: %s", payload) << payload << studentPassword;
            QTest::addRow("email suffix: %s", payload)
                << QString(studentEmail) + payload << studentPassword;
            // The address is right here, so a payload that turned the password check into a true
            // condition would sign in as the student.
            QTest::addRow("password: %s", payload) << studentEmail << payload;
        }
    }
    void sqlMetacharactersInSignIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        const Snapshot before = snapshot();
        const json body{{"email", email.toStdString()},
                        {"password", password.toStdString()},
                        {"mobile_token", nullptr}};
        verifyRefusal(m_http->Post("/api/v1/auth/login", body.dump(), "application/json"), 422);
        // Expects 422 in all rows, for two reasons: the addresses with a payload are not valid,
        // and in the password rows the student's address is taken.
        verifyRefusal(m_http->Post("/api/v1/auth/send-otp",
                                   json{{"email", email.toStdString()}}.dump(), "application/json"),
                      422);
        QVERIFY(snapshot() == before);
    }

    void sqlMetacharactersInProfileAndPassword_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("storedVerbatim");
        for (const char *payload : sqlPayloads) {
            QTest::addRow("name: %s", payload) << "name" << payload << true;
            QTest::addRow("email: %s", payload) << "email" << payload << false;
            QTest::addRow("phone: %s", payload) << "phone" << payload << true;
            QTest::addRow("new password: %s", payload) << "password" << payload << true;
            QTest::addRow("old password: %s", payload) << "old_password" << payload << false;
        }
    }
    void sqlMetacharactersInProfileAndPassword()
    {
        QFETCH(QString, field);
        QFETCH(QString, payload);
        QFETCH(bool, storedVerbatim);
        const std::string email = newAddress();
        QCOMPARE(m_server->registerAccount(email, "good-password"), 201);
        const std::string token = m_server->login(email, "good-password");
        const std::string value = payload.toStdString();
        // Starts from a body that would be accepted and overwrites one field, so the payload alone
        // decides the outcome. The lambda is called on the spot and picks the path by the field.
        const auto result = [&] {
            if (field == "password" || field == "old_password") {
                json body{{"old_password", "good-password"},
                          {"password", "next-password"},
                          {"password_confirmation", "next-password"}};
                body[field.toStdString()] = value;
                // A new password needs the same confirmation. An old_password payload leaves both
                // at "next-password", so the wrong old password has to cause the 422.
                if (field == "password")
                    body["password_confirmation"] = value;
                return m_http->Put("/api/v1/auth/password", bearer(token), body.dump(),
                                   "application/json");
            }
            json body{{"email", email}, {"name", "Test Student"}, {"phone", "01234567890"}};
            body[field.toStdString()] = value;
            return m_http->Put("/api/v1/auth/profile", bearer(token), body.dump(),
                               "application/json");
        }();
        const json user = jsonOf(m_http->Get("/api/v1/auth/user-data", bearer(token)));
        if (storedVerbatim) {
            QCOMPARE(result->status, 200);
            if (field == "name" || field == "phone")
                QCOMPARE((user[field.toStdString()]).dump(), (json(value)).dump());
            else
                QVERIFY(!m_server->login(email, value).empty());
        } else {
            verifyRefusal(result, 422);
            // A refused change must leave the whole account as it was: the address and the phone
            // are read back, and the old password still has to sign in.
            QCOMPARE((user["email"]).dump(), (json(email)).dump());
            QCOMPARE((user["phone"]).dump(), (json("01234567890")).dump());
            QVERIFY(!m_server->login(email, "good-password").empty());
        }
    }
};

QTEST_GUILESS_MAIN(BadInputTest)
#include "tst_bad_input.moc"
