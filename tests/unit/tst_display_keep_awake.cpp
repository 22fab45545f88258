// Keeping the display awake over D-Bus, against a fake screensaver service on the test's own
// session bus that records the calls it gets.
#include "core/media/player/display_keep_awake.h"
#include "log_capture.h"
#include "test_environment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

// Stands in for the desktop's screensaver service. Its public slots become the D-Bus methods once
// serve() registers the object, and the class info gives the interface name that callers must use.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;
    // Cookies given out and not yet handed back, so an empty list means that nothing keeps the
    // display awake.
    QList<uint> held;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QStringLiteral("Inhibit ") + application + QStringLiteral(": ") + reason;
        // The counter is raised before use: from 40, the first cookie is 41 and the second 42, the
        // numbers the tests spell out.
        held << ++m_lastCookie;
        return m_lastCookie;
    }

    void UnInhibit(uint cookie)
    {
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
        held.removeOne(cookie);
    }

private:
    uint m_lastCookie = 40;
};

class TestDisplayKeepAwake : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeScreenSaver> m_service;

    // The object is registered before the name, so a caller that finds the service also finds its
    // methods. A failed QVERIFY here leaves only this helper, not the test that called it.
    void serve()
    {
        m_service = std::make_unique<FakeScreenSaver>();
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), m_service.get(),
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

    // Runs after each test, including one that never called serve(). The object leaves the bus
    // before it is destroyed.
    void withdraw()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        m_service.reset();
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so none of them runs without a
        // bus.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under scripts/headless.sh)");
    }

    void cleanup() { withdraw(); }

    void holdsWhileActiveAndLetsGoOfTheSameCookie()
    {
        serve();
        DisplayKeepAwake awake;
        awake.setActive(true);
        QTRY_COMPARE(m_service->held, QList<uint>{41});
        QCOMPARE(m_service->calls, QStringList{"Inhibit Quorvel: Playing a lesson"});
        // Asking again while already active must send nothing: the full call list below has no
        // second Inhibit before UnInhibit 41.
        awake.setActive(true);
        awake.setActive(false);
        QTRY_VERIFY(m_service->held.isEmpty());
        awake.setActive(true);
        QTRY_COMPARE(m_service->held, QList<uint>{42});
        QCOMPARE(m_service->calls, (QStringList{"Inhibit Quorvel: Playing a lesson", "UnInhibit 41",
                                                "Inhibit Quorvel: Playing a lesson"}));
    }

    void stoppingBeforeTheAnswerStillLetsGo()
    {
        serve();
        DisplayKeepAwake awake;
        awake.setActive(true);
        // The test runs no event loop between the two calls, so the request is withdrawn before
        // its answer is handled.
        awake.setActive(false);
        // The late answer's cookie is handed back at once.
        QTRY_VERIFY(m_service->calls.contains(QStringLiteral("UnInhibit 41")));
        QVERIFY(m_service->held.isEmpty());
    }

    void destructionLetsGo_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("after the answer") << true;
        QTest::newRow("before the answer") << false;
    }

    void destructionLetsGo()
    {
        QFETCH(bool, answered);
        serve();
        {
            DisplayKeepAwake awake;
            awake.setActive(true);
            if (answered)
                QTRY_COMPARE(m_service->held.size(), 1);
        }
        // The object is already gone here. In the "before the answer" row it was destroyed with
        // its request still open, and cookie 41 must be handed back all the same.
        QTRY_VERIFY(m_service->calls.contains(QStringLiteral("UnInhibit 41")));
        QVERIFY(m_service->held.isEmpty());
    }

    void aMissingServiceIsLoggedOnce()
    {
        // serve() is not called, so the fake does not answer on the bus in this test.
        LogCapture log;
        DisplayKeepAwake first;
        first.setActive(true);
        QTRY_VERIFY(log.text().contains(QStringLiteral("the display may sleep during playback")));
        DisplayKeepAwake second;
        second.setActive(true);
        second.setActive(false);
        second.setActive(true);
        // A round trip on the bus, so every answer above is in; then they are handled.
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("x.y"));
        QCoreApplication::processEvents();
        // Two objects and three activations give one line, so the message is limited across
        // objects and not for each of them.
        QCOMPARE(log.text().count(QStringLiteral("the display may sleep")), 1);
        // active() tells what was asked for, even when no service granted it.
        QVERIFY(first.active() && second.active());
    }
};

QUORVEL_TEST_MAIN(TestDisplayKeepAwake)
#include "tst_display_keep_awake.moc"
