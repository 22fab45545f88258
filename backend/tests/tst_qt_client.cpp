/*
 * Talks to a running back-end over HTTPS with Qt's network classes and checks sign-in,
 * registration and the refusal of a missing token. The set-up slot starts the server and prepares
 * the TLS configuration; request() needs both, so it must not be called earlier. Each test hands
 * the reply to finish(), which blocks until there is a status and a JSON body. The tests share one
 * server and one network manager, but none relies on a token or account that another test
 * obtained.
 */
#include "backend_instance.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

using namespace quorvel::backend::testing;

// The client's own network stack against the server: Qt's TLS trusting only the
// generated CA (through an IP-address certificate), its JSON requests with the
// client's default headers, and QHttpMultiPart's form (quoted boundary,
// octet-stream files) for the registration.
class QtClientTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    // Declared after the server, so it is destroyed before it.
    QNetworkAccessManager m_network;
    QSslConfiguration m_tls;

    // The path has no leading slash, since the prefix already ends in one. Without a token the
    // Authorization header is still sent, as "Bearer " with nothing after it.
    QNetworkRequest request(const QString &path, const QByteArray &token = {}) const
    {
        QNetworkRequest request(
            QUrl(QString::fromStdString(m_server->origin()) + "/api/v1/" + path));
        request.setSslConfiguration(m_tls);
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Content-type", "application/json");
        request.setRawHeader("Authorization", "Bearer " + token);
        return request;
    }

    // Waits for the reply and gives status and decoded body; -1 when it failed below HTTP.
    static std::pair<int, QJsonObject> finish(QNetworkReply *reply)
    {
        // Deletes the reply on every return, the timeout included, so callers must not touch the
        // pointer after finish().
        const std::unique_ptr<QNetworkReply> owner(reply);
        // Waiting this way keeps the event loop running, which the reply needs to make progress.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000))
            return {-1, {}};
        // A 401 still has a status and a body, so reply->error() is not consulted. The attribute
        // is invalid when no HTTP response came, as after a failed TLS handshake.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return {status.isValid() ? status.toInt() : -1,
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>();
        // A failure in this slot makes Qt Test skip the test slots, so they can rely on m_server.
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_tls = QSslConfiguration::defaultConfiguration();
        const auto ca = QSslCertificate::fromPath(fixtureDir() + "/tls/ca.pem");
        // fromPath() gives an empty list for an unreadable file, which would otherwise show up
        // only later as failed handshakes.
        QCOMPARE(ca.size(), 1);
        m_tls.addCaCertificates(ca);
        QCOMPARE(m_tls.peerVerifyMode(), QSslSocket::AutoVerifyPeer);
    }

    void signInAndReadTheUser()
    {
        // A default QJsonValue is null, so mobile_token is sent as null rather than left out.
        const QJsonObject body{
            {"email", studentEmail}, {"password", studentPassword}, {"mobile_token", QJsonValue()}};
        const auto [status, user] = finish(m_network.post(
            request("auth/login"), QJsonDocument(body).toJson(QJsonDocument::Compact)));
        QCOMPARE(status, 200);
        QVERIFY(user["token"].isString());
        QVERIFY(user["id"].isString());
        // The default of true makes a missing or non-boolean is_admin fail the comparison.
        QCOMPARE(user["is_admin"].toBool(true), false);

        const auto [dataStatus, data] =
            finish(m_network.get(request("auth/user-data", user["token"].toString().toUtf8())));
        QCOMPARE(dataStatus, 200);
        QCOMPARE(data["email"].toString(), QString(studentEmail));
    }

    void registerWithQtMultipart()
    {
        const QByteArray email = "qt.form@example.com";
        const auto [sentStatus, sent] =
            finish(m_network.post(request("auth/send-otp"),
                                  QJsonDocument(QJsonObject{{"email", QString(email)}}).toJson()));
        QCOMPARE(sentStatus, 200);
        // The code exists only once send-otp has been answered, hence the order.
        const QByteArray code =
            QByteArray::fromStdString(m_server->latestCodeFor(email.toStdString()));
        QCOMPARE(code.size(), 6);

        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const auto text = [form](const QByteArray &name, const QByteArray &value) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           "form-data; name=\"" + name + "\"");
            part.setBody(value);
            form->append(part);
        };
        const auto file = [form](const QByteArray &name, const QByteArray &fileName) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           "form-data; name=\"" + name + "\"; filename=\"" + fileName + "\"");
            part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
            part.setBody(QByteArray::fromStdString(tinyPng()));
            form->append(part);
        };
        text("name", "Qt Student");
        text("email", email);
        text("password", "qt-password");
        text("password_confirmation", "qt-password");
        text("mobile_token", "");
        text("phone", "01234567890");
        text("code", code);
        file("money_receipt", "receipt.png");
        file("identification_card", "card.png");

        QNetworkRequest post = request("auth/register");
        // Replaces the JSON type set by request(); Qt keeps a content type that is already there,
        // so the form would otherwise be announced as JSON.
        post.setHeader(QNetworkRequest::ContentTypeHeader,
                       "multipart/form-data; boundary=\"" + form->boundary() + "\"");
        QNetworkReply *reply = m_network.post(post, form);
        // The form must outlive the upload. As a child of the reply it is deleted with it inside
        // finish().
        form->setParent(reply);
        const auto [status, answer] = finish(reply);
        QCOMPARE(status, 201);
        QVERIFY(!answer["message"].toString().isEmpty());
        // Signing in with the new password shows that the account is usable, beyond the 201.
        QVERIFY(!m_server->login(email.toStdString(), "qt-password").empty());
    }

    void errorBodyCarriesTheMessage()
    {
        const auto [status, answer] = finish(m_network.get(request("auth/user-data", "")));
        QCOMPARE(status, 401);
        QCOMPARE(answer["message"].toString(), QString("Unauthenticated."));
    }
};

QTEST_GUILESS_MAIN(QtClientTest)
#include "tst_qt_client.moc"
