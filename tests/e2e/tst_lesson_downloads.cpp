// Downloading a lesson in the real window against the reference back-end: the lesson page's
// download action offers the renditions, the Downloads page (from the catalogue's app bar)
// shows the progress and the total, and a finished lesson plays from there through the
// program's own protocol. Screenshots of the sheet and the page in both appearances.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "lesson_walk.h"
#include "presentation/downloads/download_queue.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace {

// An upper limit, not a delay: the wait for the finished transfer ends as soon as the state
// matches.
constexpr int transferMs = 60000;
// The key the queue is asked by. Its digits come back in the row name download_824000101-360, so
// the two change together.
const QString lessonUrl = QStringLiteral("https://vimeo.com/824000101");

} // namespace

class TestLessonDownloads : public QObject
{
    Q_OBJECT

    UiFixture ui;

    DownloadQueue &queue() { return *DownloadQueue::instance(); }
    bool tap(const QString &objectName) { return LessonWalk::tap(ui, objectName); }
    // Searches the whole window by object name and gives null while no such popup exists, so
    // callers check before reading a property.
    QObject *popup(const char *name) const
    {
        return ui.window()->findChild<QObject *>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
        QTRY_VERIFY_WITH_TIMEOUT(queue().available(), 10000);
    }

    // Qt Test runs this even when initTestCase skipped, hence the check before the queue is
    // touched.
    void cleanupTestCase()
    {
        if (queue().available())
            queue().removeAll();
    }

    void aLessonDownloadedFromItsPagePlaysFromTheDownloadsPage_data()
    {
        UiFixture::addBrightnessRows();
    }
    void aLessonDownloadedFromItsPagePlaysFromTheDownloadsPage()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        // The queue outlives a brightness row. Left in place, the first row's lesson would already
        // read "done" in the second, and the wait below would pass without a transfer.
        queue().removeAll();
        // Mathematics, Algebra, its first lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"), QStringLiteral("lessonTile0")));
        QVERIFY(tap(QStringLiteral("downloadButton")));
        // A popup turns "opened" only once its enter transition is over; the first lookup guards
        // the second against null.
        QTRY_VERIFY(popup("downloadSheet") && popup("downloadSheet")->property("opened").toBool());
        QQuickItem *row = ui.waitFor(QStringLiteral("downloadRow360"));
        QVERIFY(row);
        QVERIFY(ui.waitUntilInPlace(row));
        ui.screenshot(QStringLiteral("lesson-download-sheet-") + mode);
        QVERIFY(ui.click(row));
        // Waits on the lesson page until the transfer is complete, so the total and the playback
        // below concern a finished file.
        QTRY_COMPARE_WITH_TIMEOUT(queue().stateFor(lessonUrl), QStringLiteral("done"), transferMs);
        // The queue remembers the rendition picked: downloadRow360 gives 360. QCOMPARE wants both
        // sides of one type, hence the qint64.
        QCOMPARE(queue().lastQuality(), qint64(360));

        Navigator::instance()->popUntil(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        QVERIFY(tap(QStringLiteral("downloadsEntryButton")));
        QVERIFY(ui.waitForPage(QStringLiteral("DownloadsPage")));
        QQuickItem *total = ui.onPage(QStringLiteral("downloadsTotal"));
        QVERIFY(total);
        // Only the count is pinned; the text after the comma is left open.
        QTRY_VERIFY(total->property("text").toString().startsWith(QStringLiteral("1 lesson, ")));
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        ui.screenshot(QStringLiteral("downloads-page-") + mode);

        QVERIFY(tap(QStringLiteral("download_824000101-360")));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        // Positions are in microseconds, so this asks for more than one second really played.
        QTRY_VERIFY_WITH_TIMEOUT(LessonWalk::player(ui) &&
                                     LessonWalk::player(ui)->position() > 1'000'000,
                                 LessonWalk::loadMs);
        // On an empty playlist value(0) gives an empty string, which fails the check instead of
        // crashing.
        QVERIFY(LessonWalk::player(ui)->playlist().value(0).startsWith(
            QStringLiteral("quorvel-sealed://")));
        // Ends on the home page, so that the next brightness row sets out from there too.
        Navigator::instance()->popUntil(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
    }
};

QUORVEL_TEST_MAIN(TestLessonDownloads)
#include "tst_lesson_downloads.moc"
