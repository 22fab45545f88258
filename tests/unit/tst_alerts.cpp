/*
 * Drives the message and dialog state of the Alerts singleton without a view, using signal spies
 * in place of the hosts that would draw it. Message time is run by hand: m_timers gives access to
 * the timer started last, and elapse() ends its period at once, so no test waits. Dialogs go
 * through a request object that is returned to the caller and also sent in the signal, and that
 * lives until it is finished. Because the singleton carries over between tests, cleanup() brings
 * it back to its starting state.
 */
#include "core/utils/alerts.h"
#include "manual_timer.h"
#include "test_environment.h"

#include <QColor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Messages and dialogs asked for from code that has no view: the state the hosts draw from.
class TestAlerts : public QObject
{
    Q_OBJECT

    ManualTimers m_timers;

private slots:
    // Qt Test runs this after each test function and after each data row.
    void cleanup()
    {
        // Undoes the 50 ms of snackGoesAfterItsDuration(), which would otherwise apply to later
        // tests.
        Alerts::instance()->setSnackDuration(Alerts::defaultSnackDuration);
        // Let a shown message go so the next test starts without one.
        if (ManualTimer *timer = m_timers.last())
            timer->elapse();
        QVERIFY(!Alerts::instance()->snackShown());
    }

    void snackFromCodeWithoutView()
    {
        QSignalSpy requested(Alerts::instance(), &Alerts::snackRequested);
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No connection"));
        QCOMPARE(requested.size(), 1);
        // The signal carries the kind first and the text second; the other spies on it read the
        // same positions.
        QCOMPARE(requested.first().at(0).value<Alerts::SnakState>(), Alerts::SnakState::failed);
        QCOMPARE(requested.first().at(1).toString(), QStringLiteral("No connection"));
        QVERIFY(Alerts::instance()->snackShown());
        QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::failed);
    }

    void newerSnackReplacesShownOneAndGetsItsOwnTime()
    {
        Alerts *alerts = Alerts::instance();
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("first"));
        // A guarded pointer, since replacing the message may delete its timer. The null check
        // further down allows for both outcomes: a deleted timer, or one that still fires late.
        const QPointer<ManualTimer> first = m_timers.last();
        const int serial = alerts->snackSerial();
        Alerts::snack(Alerts::SnakState::success, QStringLiteral("second"));
        ManualTimer *second = m_timers.last();
        QCOMPARE(alerts->snackMessage(), QStringLiteral("second"));
        QCOMPARE(alerts->snackKind(), Alerts::SnakState::success);
        // The serial goes up by one per message, so two messages in a row can be told apart even
        // when text and kind are equal.
        QCOMPARE(alerts->snackSerial(), serial + 1);
        // The first message's time no longer counts: when it would have ended, the second
        // message is still shown, and it goes after its own full 2 s.
        QVERIFY(second != first);
        if (first)
            first->elapse();
        QVERIFY(alerts->snackShown());
        QCOMPARE(second->interval(), std::chrono::milliseconds(Alerts::defaultSnackDuration));
        // A single shot: a repeating timer would fire again after its message had gone.
        QVERIFY(!second->repeating());
        second->elapse();
        QVERIFY(!alerts->snackShown());
    }

    void snackGoesAfterItsDuration()
    {
        Alerts *alerts = Alerts::instance();
        // Differs from the default, so the interval check below proves that the setting is used.
        alerts->setSnackDuration(50);
        QSignalSpy changed(alerts, &Alerts::snackChanged);
        Alerts::snack(Alerts::SnakState::success, QStringLiteral("saved"));
        QVERIFY(alerts->snackShown());
        ManualTimer *timer = m_timers.last();
        QCOMPARE(timer->interval(), std::chrono::milliseconds(50));
        timer->elapse();
        QVERIFY(!alerts->snackShown());
        // One change for showing and one for hiding.
        QCOMPARE(changed.size(), 2);
        // The text stays for the fade-out.
        QCOMPARE(alerts->snackMessage(), QStringLiteral("saved"));
    }

    void animationPerKind_data()
    {
        QTest::addColumn<Alerts::SnakState>("kind");
        QTest::addColumn<QString>("asset");
        QTest::newRow("success") << Alerts::SnakState::success
                                 << "qrc:/Quorvel/assets/json/success.json";
        QTest::newRow("failed") << Alerts::SnakState::failed
                                << "qrc:/Quorvel/assets/json/error.json";
    }

    void animationPerKind()
    {
        QFETCH(Alerts::SnakState, kind);
        QFETCH(QString, asset);
        QCOMPARE(Alerts::animationFor(kind), QUrl(asset));
        // QFile does not take qrc: URLs, so the path is put behind a colon:
        // qrc:/Quorvel/assets/json/error.json becomes :/Quorvel/assets/json/error.json. This fails
        // when the animation is not built into the resources.
        QVERIFY(QFile::exists(QLatin1Char(':') + QUrl(asset).path()));
    }

    void dialogBackground_data()
    {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<bool>("hasColour");
        QTest::addColumn<QColor>("colour");
        // Without a colour the request says so through hasBackgroundColor(), and the colour column
        // is not compared.
        QTest::newRow("none") << QVariant() << false << QColor();
        QTest::newRow("colour") << QVariant(QColor(0x12, 0x34, 0x56)) << true
                                << QColor(0x12, 0x34, 0x56);
        // A colour given as text is parsed: #abcdef yields red 0xab, green 0xcd and blue 0xef.
        QTest::newRow("colour name")
            << QVariant(QStringLiteral("#abcdef")) << true << QColor(0xab, 0xcd, 0xef);
    }

    void dialogBackground()
    {
        QFETCH(QVariant, given);
        QFETCH(bool, hasColour);
        QFETCH(QColor, colour);
        QSignalSpy requested(Alerts::instance(), &Alerts::dialogRequested);
        AlertDialogRequest *request = Alerts::dialog(nullptr, given);
        QCOMPARE(requested.size(), 1);
        // Host and caller hold the same object, which is how a close by one side reaches the
        // other.
        QCOMPARE(requested.first().at(0).value<AlertDialogRequest *>(), request);
        QCOMPARE(request->hasBackgroundColor(), hasColour);
        if (hasColour)
            QCOMPARE(request->backgroundColor(), colour);
        request->finish();
    }

    void dialogResultCompletesWhenClosed_data()
    {
        QTest::addColumn<bool>("byContent");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("content closes with a result") << true << QVariant(QStringLiteral("yes"));
        // Nobody calls close() in this row, so the dialog ends with an invalid QVariant as its
        // result.
        QTest::newRow("barrier closes") << false << QVariant();
    }

    void dialogResultCompletesWhenClosed()
    {
        QFETCH(bool, byContent);
        QFETCH(QVariant, result);
        // Guarded because the request deletes itself after it is finished; the last check reads
        // that from the pointer.
        QPointer<AlertDialogRequest> request = Alerts::dialog(nullptr);
        QSignalSpy closeRequested(request.data(), &AlertDialogRequest::closeRequested);
        QSignalSpy closed(request.data(), &AlertDialogRequest::closed);
        if (byContent) {
            request->close(result);
            QCOMPARE(closeRequested.size(), 1);
            // Closing is the host's job; the result completes only when the dialog is gone.
            QVERIFY(closed.isEmpty());
        }
        request->finish();
        // The second call must change nothing: closed is still counted once, with the first
        // result.
        request->finish();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().at(0), result);
        QVERIFY(request->isClosed());
        // Deferred deletion needs an event loop, which does not run here, so the pending delete is
        // delivered by hand. Until then the request can still be read, as the isClosed() check
        // does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(request.isNull());
    }
};

QUORVEL_TEST_MAIN(TestAlerts)

#include "tst_alerts.moc"
