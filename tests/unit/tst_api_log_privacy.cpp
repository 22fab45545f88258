// Everything the program logs during a sign-in, a password change and a registration — the
// request/response log included, with a server that echoes secrets back — holds no token,
// password or Vimeo token.
#include "core/config/app_config.h"
#include "core/utils/utils.h"
#include "data/sources/api/log_redaction.h"
#include "domain/repository/auth_repo.h"
#include "log_capture.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each value is different and none is part of another, so a failure names exactly the one that
// leaked.
const QString signInPassword = QStringLiteral("S1gn-in-Pa55");
const QString newPassword = QStringLiteral("N3w-Pa55-word");
const QString confirmation = QStringLiteral("N3w-Pa55-c0nfirm");
const QString registrationPassword = QStringLiteral("R3gistr-Pa55");
const QString registrationConfirmation = QStringLiteral("R3gistr-C0nfirm");
const QString bearer = QStringLiteral("tok-8f2c1e0b9a7d");
const QString vimeoToken = QStringLiteral("0123456789abcdef0123456789abcdef");

} // namespace

class ApiLogPrivacyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void logsNoSecretOfTheAccountFlows();
    void masksSecretsInFreeText_data();
    void masksSecretsInFreeText();

private:
    ScriptedBackend m_backend;
};

// Starts the server once for the whole class, since only one test here talks to it.
void ApiLogPrivacyTest::initTestCase()
{
    QString why;
    QVERIFY2(m_backend.start(&why), qPrintable(why));
    m_backend.reset();
    // The configured token has to equal the constant searched for in the log. With another value
    // configured, that search would find nothing and prove nothing.
    QCOMPARE(AppConfig::instance().vimeoAccessToken(), vimeoToken);
}

// Queues three answers, then runs sign-in, password change and registration in that order, so each
// call takes the answer meant for it. The captured log is searched afterwards for all seven
// secrets.
void ApiLogPrivacyTest::logsNoSecretOfTheAccountFlows()
{
    QTemporaryDir pictures;
    const QString card = pictures.filePath(QStringLiteral("card.png"));
    QFile file(card);
    // The picture has to exist, because a form whose file cannot be read is not sent.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("image");
    file.close();

    ScriptedServer &server = m_backend.server();
    // The sign-in answer carries the token; the others echo what they were sent, in JSON, in
    // text and in headers.
    server.enqueue(ScriptedServer::json(
        200, QStringLiteral(R"({"id":"1","name":"N","token":"%1","is_admin":false})")
                 .arg(bearer)
                 .toUtf8()));
    // The secrets come back in several shapes: under password keys, behind the word Bearer, and
    // inside the ordinary sentence of "note". Masking by key name alone would let the last one
    // through. The first placeholder occurs twice, and arg() fills both places.
    ScriptedServer::Answer refused = ScriptedServer::json(
        422, QStringLiteral(
                 R"({"message":"The password field is invalid.","input":{"old_password":"%1",)"
                 R"("password":"%2","password_confirmation":"%3"},"seen":"Bearer %4",)"
                 R"("note":"old was %1"})")
                 .arg(signInPassword, newPassword, confirmation, bearer)
                 .toUtf8());
    // Repeats the token in a header whose name is not the usual one, so response headers need
    // masking by value as well.
    refused.headers.append({"X-Debug-Authorization", "Bearer " + bearer.toUtf8()});
    server.enqueue(refused);
    // Plain text has no keys at all; here the passwords and the Vimeo token can be recognised only
    // by their values.
    server.enqueue(ScriptedServer::text(
        201, QStringLiteral("registered with %1 / %2, key %3, session %4")
                 .arg(registrationPassword, registrationConfirmation, vimeoToken, bearer)
                 .toUtf8()));

    // Capturing starts before the first request, so the sign-in is covered too.
    LogCapture log;
    const auto user =
        QCoro::waitFor(AuthRepository::login(QStringLiteral("n@x.org"), signInPassword));
    QVERIFY(user && user->token);
    // Makes the returned token the current one, so the next two calls run as for a signed-in user.
    Utils::instance()->setAuthToken(*user->token);
    // The queued 422 makes this call fail. Old password, new password and confirmation are three
    // different texts, so each is looked for on its own.
    QVERIFY(
        !QCoro::waitFor(AuthRepository::changPassword(confirmation, signInPassword, newPassword)));
    RegisterRequest registration;
    registration.name = QStringLiteral("Nour");
    registration.email = QStringLiteral("n@x.org");
    registration.password = registrationPassword;
    registration.passwordConfirmation = registrationConfirmation;
    registration.code = QStringLiteral("482913");
    registration.identificationCard = card;
    // A 201 with a plain text body counts as success.
    QVERIFY(QCoro::waitFor(AuthRepository::registerUser(registration)));
    const QString text = log.text();

    // One request per call, so no answer went to the wrong exchange.
    QCOMPARE(server.requests().size(), 3);
#ifndef QT_NO_DEBUG_OUTPUT
    // The log did record the three exchanges, so its silence about secrets means something.
    QVERIFY(text.contains(QStringLiteral("auth/login")));
    QVERIFY(text.contains(QStringLiteral("auth/password")));
    QVERIFY(text.contains(QStringLiteral("auth/register")));
    // Shows that the header line was logged and that only its value was masked.
    QVERIFY(text.contains(QStringLiteral("Authorization: Bearer ***")));
    // Ordinary words of an answer have to survive the masking, or the log would be of no use in
    // finding errors.
    QVERIFY(text.contains(QStringLiteral("The password field is invalid.")));
#endif
    for (const QString &secret : {signInPassword, newPassword, confirmation, registrationPassword,
                                  registrationConfirmation, bearer, vimeoToken}) {
        QVERIFY2(!text.contains(secret),
                 qPrintable(secret + QStringLiteral(" appears in:\n") + text));
    }
}

void ApiLogPrivacyTest::masksSecretsInFreeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QString>("masked");

    // Each occurrence gets its own mask, so two in a row turn into six asterisks, not three.
    QTest::newRow("known secret anywhere")
        << QStringLiteral("a=xyzzy;b=xyzzyxyzzy") << QStringList{QStringLiteral("xyzzy")}
        << QStringLiteral("a=***;b=******");
    // Nothing is listed as secret here: the word bearer, in any case, marks what follows. The
    // token abc.DEF-1 runs through dot and hyphen and ends at the comma, and the word itself keeps
    // its spelling.
    QTest::newRow("bearer of an unknown token")
        << QStringLiteral("auth: bearer abc.DEF-1, next") << QStringList{}
        << QStringLiteral("auth: bearer ***, next");
    // Empty text matches between all characters, so replacing it would scatter masks through the
    // line. A token that is not set yet gives such an entry.
    QTest::newRow("empty secret ignored")
        << QStringLiteral("plain") << QStringList{QString()} << QStringLiteral("plain");
}

// Calls the masking directly, without server or log, to pin its exact output.
void ApiLogPrivacyTest::masksSecretsInFreeText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, secrets);
    QFETCH(QString, masked);
    QCOMPARE(LogRedaction::scrub(text, secrets), masked);
}

QUORVEL_TEST_MAIN(ApiLogPrivacyTest)
#include "tst_api_log_privacy.moc"
