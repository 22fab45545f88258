// Every account write reaches the server at most once per call: a server that closes the
// connection without answering gets one request, never a resend by the network stack, and the
// caller sees the failure of a connection closed by a reachable server.
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "data/sources/local/cache_helper.h"
#include "domain/repository/auth_repo.h"
#include "log_capture.h"
#include "scripted_backend.h"
#include "test_environment.h"
#include "test_files.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

// Runs one account operation; true when it gave a result.
using Write = std::function<QCoro::Task<bool>()>;
Q_DECLARE_METATYPE(Write)

namespace {

template <typename T> QCoro::Task<bool> succeeded(QCoro::Task<std::optional<T>> task)
{
    const std::optional<T> result = co_await std::move(task);
    co_return result.has_value();
}

} // namespace

class AccountWritesOnceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sendsAWriteOnceWhenTheConnectionClosesUnanswered_data();
    void sendsAWriteOnceWhenTheConnectionClosesUnanswered();

private:
    ScriptedBackend m_backend;
    QTemporaryDir m_pictures;
};

void AccountWritesOnceTest::initTestCase()
{
    QString why;
    QVERIFY2(m_backend.start(&why), qPrintable(why));
    QCoro::waitFor(CacheHelper::init());
    QVERIFY(TestFiles::write(m_pictures.filePath(QStringLiteral("card.png")), "card"));
    QVERIFY(TestFiles::write(m_pictures.filePath(QStringLiteral("receipt.png")), "receipt"));
}

void AccountWritesOnceTest::init()
{
    m_backend.reset();
    m_backend.server().setDefaultAnswer(
        ScriptedServer::withMode(ScriptedServer::Answer::Mode::hangUp));
}

void AccountWritesOnceTest::sendsAWriteOnceWhenTheConnectionClosesUnanswered_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QByteArray>("target");

    const QString card = m_pictures.filePath(QStringLiteral("card.png"));
    const QString receipt = m_pictures.filePath(QStringLiteral("receipt.png"));

    QTest::newRow("login") << Write([] {
        return succeeded(AuthRepository::login(QStringLiteral("s@x.org"), QStringLiteral("pw")));
    }) << QByteArray("/api/v1/auth/login");
    QTest::newRow("registration") << Write([card, receipt] {
        RegisterRequest request;
        request.name = QStringLiteral("Nour");
        request.email = QStringLiteral("n@x.org");
        request.identificationCard = card;
        request.moneyReceipt = receipt;
        return succeeded(AuthRepository::registerUser(request));
    }) << QByteArray("/api/v1/auth/register");
    QTest::newRow("profile") << Write([] {
        return succeeded(AuthRepository::updateUserData(
            QStringLiteral("n@x.org"), QStringLiteral("Nour"), QStringLiteral("0100")));
    }) << QByteArray("/api/v1/auth/profile");
    QTest::newRow("password") << Write([] {
        return succeeded(AuthRepository::changPassword(
            QStringLiteral("new-pw"), QStringLiteral("old-pw"), QStringLiteral("new-pw")));
    }) << QByteArray("/api/v1/auth/password");
    QTest::newRow("logout") << Write([] { return succeeded(AuthRepository::logout()); })
                            << QByteArray("/api/v1/auth/logout");
    QTest::newRow("deletion") << Write([] { return succeeded(AuthRepository::deleteAccount()); })
                              << QByteArray("/api/v1/auth/delete-account");
}

void AccountWritesOnceTest::sendsAWriteOnceWhenTheConnectionClosesUnanswered()
{
    QFETCH(Write, write);
    QFETCH(QByteArray, target);

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    LogCapture log;
    QVERIFY(!QCoro::waitFor(write()));

    // A resend would happen before the failure is reported, so every request is in by now.
    QCOMPARE(m_backend.server().requests().size(), 1);
    QCOMPARE(m_backend.server().requests().first().target, target);
    // A reachable server closed the connection: logged, no message, the overlay gone.
    QVERIFY2(log.contains(QStringLiteral("kind: unknown")), qPrintable(log.text()));
    QVERIFY(!log.contains(QStringLiteral("Network error")));
    QCOMPARE(snacked.size(), 0);
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

QUORVEL_TEST_MAIN(AccountWritesOnceTest)
#include "tst_account_writes_once.moc"
