// The lessons grid showing each lesson's progress in the real window against the reference
// back-end: a student plays lessons of the free list on the real player, the page records how far
// they got, and back on the grid the watched lesson has its bar and the finished one its badge.
// Screenshots in both appearances.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace {

constexpr qint64 second = 1'000'000;

} // namespace

class TestLessonProgressGrid : public QObject
{
    Q_OBJECT

    UiFixture ui;
    Navigator *navigator = Navigator::instance();

    QQuickItem *waitOnPage(const QString &objectName) const
    {
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            item = ui.onPage(objectName);
            return item && item->isVisible() && item->width() > 0;
        });
        return shown ? item : nullptr;
    }
    QQuickItem *below(const QString &tile, const QString &part) const
    {
        QQuickItem *item = ui.onPage(tile);
        return item ? UiFixture::findBelow(item, part) : nullptr;
    }
    // The lesson of a tile as the grid's model gives it to the tile's cell.
    QString lessonUrl(const QString &tile) const
    {
        QQuickItem *item = ui.onPage(tile);
        return item ? item->parentItem()->property("url").toString() : QString();
    }
    // Taps the lesson, plays it from `at` on for a moment, and comes back: the page keeps how
    // far the student got.
    void watch(const QString &tile, qint64 at)
    {
        QVERIFY(ui.click(waitOnPage(tile)));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        MediaPlayer *player = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
                player = view ? view->property("player").value<MediaPlayer *>() : nullptr;
                return player && player->playing() && player->position() > 0;
            },
            20000));
        player->seek(at);
        QVERIFY(QTest::qWaitFor([&] { return player->position() >= at; }, 20000));
        navigator->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        // The free lessons, as a visitor without an account sees them.
        QVERIFY(ui.waitFor(QStringLiteral("tryCourseLink"), 15000));
        navigator->pushNamed(QStringLiteral("videos"),
                             {{QStringLiteral("title"), QStringLiteral("Try Our Course")}});
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

    // Every poster in view loads, though the grid was laid out again at the window's new size
    // while they loaded (a poster whose loading was replaced by one at another size used to
    // stay loading for good, and most of them did here).
    void everyPosterInViewLoads()
    {
        QVERIFY(waitOnPage(QStringLiteral("lessonTile5")));
        for (int tile = 0; tile < 6; ++tile) {
            QQuickItem *poster =
                below(QStringLiteral("lessonTile%1").arg(tile), QStringLiteral("lessonPoster"));
            QVERIFY(poster);
            QTRY_COMPARE_WITH_TIMEOUT(poster->property("status").toInt(), 1, 20000); // Ready
        }
    }

    void showsTheBarAndTheBadgeAfterThePlayer()
    {
        QVERIFY(waitOnPage(QStringLiteral("lessonTile2")));
        for (const char *tile : {"lessonTile0", "lessonTile1", "lessonTile2"}) {
            QVERIFY(!UiFixture::isShown(
                below(QLatin1String(tile), QStringLiteral("lessonProgressBar"))));
            QVERIFY(!UiFixture::isShown(
                below(QLatin1String(tile), QStringLiteral("lessonCompleteBadge"))));
        }
        // Of the 110 s clips: 44 s watched (40 %), and past 90 % (complete).
        watch(QStringLiteral("lessonTile0"), 44 * second);
        watch(QStringLiteral("lessonTile1"), 100 * second);

        QQuickItem *bar = below(QStringLiteral("lessonTile0"), QStringLiteral("lessonProgressBar"));
        QTRY_VERIFY(UiFixture::isShown(bar));
        const qreal watched =
            UiFixture::findBelow(bar, QStringLiteral("lessonProgressWatched"))->width() /
            bar->width();
        QVERIFY2(watched >= 0.4 && watched < 0.45, qPrintable(QString::number(watched)));
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile0"), QStringLiteral("lessonCompleteBadge"))));
        QVERIFY(UiFixture::isShown(
            below(QStringLiteral("lessonTile1"), QStringLiteral("lessonCompleteBadge"))));
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile1"), QStringLiteral("lessonProgressBar"))));
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile2"), QStringLiteral("lessonProgressBar"))));
    }

    void screenshots_data() { UiFixture::addBrightnessRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        QQuickItem *poster = below(QStringLiteral("lessonTile1"), QStringLiteral("lessonPoster"));
        QVERIFY(poster);
        QTRY_COMPARE_WITH_TIMEOUT(poster->property("status").toInt(), 1, 30000); // Image.Ready
        // The colour transition has ended once the card wears the new scheme's card colour.
        QQuickItem *tile = ui.onPage(QStringLiteral("lessonTile1"));
        auto *card = tile->property("background").value<QQuickItem *>()->childItems().at(1);
        // (The animation may end a step off the exact colour.)
        const QColor target = AppColors().cardColor();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QColor shown = card->property("color").value<QColor>();
                return qAbs(shown.red() - target.red()) + qAbs(shown.green() - target.green()) +
                           qAbs(shown.blue() - target.blue()) <=
                       3;
            }(),
            5000);
        ui.screenshot(QStringLiteral("lesson-progress-grid-") + mode);
    }
};

QUORVEL_TEST_MAIN(TestLessonProgressGrid)
#include "tst_lesson_progress_grid.moc"
