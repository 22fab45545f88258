// A newer release found before the root window exists: the first check of a run is started
// early in start-up and can end before the window that tells the user is built. A process of
// its own, since the news has to come before the one window of the run.
#include "core/update/update_checker.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace {

const QByteArray newerRelease =
    "<rss xmlns:sparkle=\"s\"><channel><item><sparkle:version>9.9.1</sparkle:version>"
    "<link>https://example.com/quorvel-9.9.1.exe</link></item></channel></rss>";

} // namespace

class TestUpdateNewsBeforeWindow : public QObject
{
    Q_OBJECT

    UiFixture ui;

private slots:
    void initTestCase()
    {
        TestEnvironment::writeConfig({});
        UpdateChecker *updates = UpdateChecker::instance();
        updates->setRunningVersion(QVersionNumber::fromString(QStringLiteral(QUORVEL_VERSION)));
        updates->handleFeed(newerRelease);
        QVERIFY(ui.start());
    }

    void isToldOnceTheWindowIsUp()
    {
        QQuickItem *root = ui.window()->contentItem();
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = root->findChild<QObject *>(QStringLiteral("updateAvailableDialog"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(),
                 QStringLiteral("Quorvel 9.9.1 is available"));
        QQuickItem *download = UiFixture::findBelow(root, QStringLiteral("updateDownloadButton"));
        QVERIFY(download && download->isVisible());

        // Told once: closed, it does not come back with the next check of the same feed.
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_COMPARE(root->findChild<QObject *>(QStringLiteral("updateAvailableDialog")), nullptr);
        UpdateChecker::instance()->handleFeed(newerRelease);
        QVERIFY(ui.waitForFrame());
        QCOMPARE(root->findChild<QObject *>(QStringLiteral("updateAvailableDialog")), nullptr);
    }
};

QUORVEL_TEST_MAIN(TestUpdateNewsBeforeWindow)
#include "tst_update_news_before_window.moc"
