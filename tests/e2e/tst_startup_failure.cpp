#include "core/themes/colors.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QDir>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// A settings box that cannot be opened ends start-up with a message window and an exit code,
// never a hang, a crash or a half-built root.
class TestStartupFailure : public QObject
{
    Q_OBJECT

private slots:
    void unreadableBoxEndsWithAMessageAndExitCode()
    {
        TestEnvironment::writeConfig({});
        // A directory where the box file belongs cannot be read as a box.
        QVERIFY(QDir().mkpath(TestEnvironment::homePath() + "/Documents/settings.box/damaged"));

        UiFixture ui;
        QSignalSpy ready(&ui.shell(), &AppShell::ready);
        QSignalSpy finished(&ui.shell(), &AppShell::finished);
        ui.shell().start();

        QQuickItem *message = ui.waitFor("startupErrorMessage", 15000);
        QVERIFY(message);
        QVERIFY(!message->property("text").toString().isEmpty());
        QCOMPARE(ready.size(), 0);
        QCOMPARE(finished.size(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(ui.window()));
        // In the first-launch colours (dark, the default accent), not the style's own.
        const AppColors colors;
        QVERIFY(colors.isDark());
        QCOMPARE(ui.window()->color(), colors.background());
        ui.screenshot("shell-startup-error");

        QVERIFY(ui.click(ui.find("startupErrorClose")));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
    }
};

QUORVEL_TEST_MAIN(TestStartupFailure)
#include "tst_startup_failure.moc"
