// The sign-in token in the real secret store (gnome-keyring in the test's private D-Bus session),
// and in memory only when no secret store answers.

#include "data/sources/local/cache_helper.h"

#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qt6keychain/keychain.h>

using namespace std::chrono_literals;

namespace {

const char *childMarker = "QUORVEL_TEST_WITHOUT_SECRET_STORE";

struct StoredToken
{
    QKeychain::Error error;
    QString text;
};

// Looks into the secret store past the helper, the way the next run of the program would.
StoredToken storedToken()
{
    QKeychain::ReadPasswordJob job(QCoreApplication::applicationName());
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("token"));
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    if (!finished.wait(5000))
        return {QKeychain::OtherError, QStringLiteral("no answer")};
    return {job.error(), job.textData()};
}

bool storeToken(const QString &token)
{
    QKeychain::WritePasswordJob job(QCoreApplication::applicationName());
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("token"));
    job.setTextData(token);
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    return finished.wait(5000) && job.error() == QKeychain::NoError;
}

bool anyFileUnderHomeHolds(const QByteArray &secret)
{
    QDirIterator files(TestEnvironment::homePath(), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            return true;
    }
    return false;
}

} // namespace

class CacheHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsTheTokenInTheSecretStore();
    void signOutRemovesATokenTheStoreTookLate();
    void keepsTheTokenInMemoryWithoutASecretStore_data();
    void keepsTheTokenInMemoryWithoutASecretStore();
    void inMemoryOnly();

private:
    bool m_child = qEnvironmentVariableIsSet(childMarker);
};

void CacheHelperTest::initTestCase()
{
    if (m_child)
        return;
    // What an earlier run left behind.
    QVERIFY2(storeToken(QStringLiteral("token of an earlier run")),
             "needs a reachable, unlocked secret store (gnome-keyring in a D-Bus session)");
}

void CacheHelperTest::keepsTheTokenInTheSecretStore()
{
    if (m_child)
        QSKIP("the child runs inMemoryOnly");
    int toldNotRemembered = 0;
    CacheHelper::setNotRememberedNotifier([&] { ++toldNotRemembered; });

    QCoro::waitFor(CacheHelper::init());
    QVERIFY(CacheHelper::isRemembered());
    QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("token of an earlier run")));

    QVERIFY(QCoro::waitFor(CacheHelper::saveData(QStringLiteral("new token"))));
    QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("new token")));
    const StoredToken saved = storedToken();
    QCOMPARE(saved.error, QKeychain::NoError);
    QCOMPARE(saved.text, QStringLiteral("new token"));

    QVERIFY(QCoro::waitFor(CacheHelper::removeData()));
    QCOMPARE(CacheHelper::loadData(), std::nullopt);
    QCOMPARE(storedToken().error, QKeychain::EntryNotFound);
    // Removing what is not there is no failure.
    QVERIFY(QCoro::waitFor(CacheHelper::removeData()));

    QCOMPARE(toldNotRemembered, 0);
    QVERIFY(!anyFileUnderHomeHolds("new token"));
    CacheHelper::setNotRememberedNotifier(nullptr);
}

// A store too slow for the time limit still carries out the write it was given. The sign-out
// that follows must delete that token, or the next start signs the old user in again; when
// even the delete cannot be done, the user is told.
void CacheHelperTest::signOutRemovesATokenTheStoreTookLate()
{
    if (m_child)
        QSKIP("the child runs inMemoryOnly");
    int toldNotRemoved = 0;
    CacheHelper::setNotRemovedNotifier([&] { ++toldNotRemoved; });

    CacheHelper::setCallTimeout(0ms);
    QVERIFY(!QCoro::waitFor(CacheHelper::saveData(QStringLiteral("late token"))));
    QTRY_COMPARE(storedToken().text, QStringLiteral("late token"));

    // The delete is late as well: it is tried, and the user hears that it may have failed.
    QVERIFY(!QCoro::waitFor(CacheHelper::removeData()));
    QCOMPARE(toldNotRemoved, 1);

    // The store answers in time again.
    CacheHelper::setCallTimeout(5s);
    QVERIFY(storeToken(QStringLiteral("late token")));
    QVERIFY(QCoro::waitFor(CacheHelper::removeData()));
    QCOMPARE(storedToken().error, QKeychain::EntryNotFound);
    QCOMPARE(toldNotRemoved, 1);
    CacheHelper::setNotRemovedNotifier(nullptr);
}

void CacheHelperTest::keepsTheTokenInMemoryWithoutASecretStore_data()
{
    QTest::addColumn<bool>("busListens");

    QTest::newRow("no session bus") << false;
    // Like a locked keyring waiting on a prompt: the call never comes back.
    QTest::newRow("session bus that never answers") << true;
}

void CacheHelperTest::keepsTheTokenInMemoryWithoutASecretStore()
{
    if (m_child)
        QSKIP("the child runs inMemoryOnly");
    QFETCH(bool, busListens);

    QTemporaryDir dir;
    const QString busPath = dir.filePath(QStringLiteral("bus"));
    QLocalServer silentBus;
    if (busListens)
        QVERIFY(silentBus.listen(busPath));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMarker), QStringLiteral("1"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + busPath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("inMemoryOnly")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    QVERIFY2(output.contains("PASS   : CacheHelperTest::inMemoryOnly()"), output.constData());
    // Without a bus the call fails at once; with a silent one only the time limit ends it.
    QCOMPARE(output.contains("got no answer from the secret store within 300 ms"), busListens);
}

void CacheHelperTest::inMemoryOnly()
{
    if (!m_child)
        QSKIP("runs as the child of keepsTheTokenInMemoryWithoutASecretStore");
    CacheHelper::setCallTimeout(300ms);
    int toldNotRemembered = 0;
    CacheHelper::setNotRememberedNotifier([&] { ++toldNotRemembered; });

    QCoro::waitFor(CacheHelper::init());
    QVERIFY(!CacheHelper::isRemembered());
    QCOMPARE(CacheHelper::loadData(), std::nullopt);

    QVERIFY(!QCoro::waitFor(CacheHelper::saveData(QStringLiteral("token in memory"))));
    QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("token in memory")));
    QCOMPARE(toldNotRemembered, 1);
    QVERIFY(!QCoro::waitFor(CacheHelper::saveData(QStringLiteral("second token"))));
    QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("second token")));
    QCOMPARE(toldNotRemembered, 1);

    QCoro::waitFor(CacheHelper::removeData());
    QCOMPARE(CacheHelper::loadData(), std::nullopt);
    QVERIFY(!anyFileUnderHomeHolds("token in memory"));
    QVERIFY(!anyFileUnderHomeHolds("second token"));
    CacheHelper::setNotRememberedNotifier(nullptr);
}

QUORVEL_TEST_MAIN(CacheHelperTest)
#include "tst_cache_helper.moc"
