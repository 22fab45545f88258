// The lessons grid showing each lesson's progress in the real window against the reference
// back-end: a student opens lessons of the free list, the player page records how far they got
// (here written as the page's tracker writes it), and back on the grid the watched lesson has its
// bar and the finished one its badge. Screenshots in both appearances.
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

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
    // Taps the lesson, lets the player page keep `progress` for it, and comes back.
    void watch(const QString &tile, const LessonProgress &progress)
    {
        QQuickItem *item = waitOnPage(tile);
        QVERIFY(item);
        const QString url = lessonUrl(tile);
        QVERIFY(!url.isEmpty());
        QVERIFY(QTest::qWaitFor(
            [this] { return !ui.find(QStringLiteral("routeHost"))->property("busy").toBool(); }));
        ui.click(item);
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        LessonProgressBook::instance()->save(url, progress);
        navigator->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QSKIP(qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        // The free lessons, as a visitor without an account sees them.
        QVERIFY(ui.waitFor(QStringLiteral("tryCourseLink"), 15000));
        navigator->pushNamed(QStringLiteral("videos"),
                             {{QStringLiteral("title"), QStringLiteral("Try Our Course")}});
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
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
        watch(QStringLiteral("lessonTile0"), {40'000'000, 100'000'000, false});
        watch(QStringLiteral("lessonTile1"), {100'000'000, 100'000'000, true});

        QQuickItem *bar = below(QStringLiteral("lessonTile0"), QStringLiteral("lessonProgressBar"));
        QVERIFY(UiFixture::isShown(bar));
        QCOMPARE(UiFixture::findBelow(bar, QStringLiteral("lessonProgressWatched"))->width(),
                 bar->width() * 0.4);
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile0"), QStringLiteral("lessonCompleteBadge"))));
        QVERIFY(UiFixture::isShown(
            below(QStringLiteral("lessonTile1"), QStringLiteral("lessonCompleteBadge"))));
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile1"), QStringLiteral("lessonProgressBar"))));
        QVERIFY(!UiFixture::isShown(
            below(QStringLiteral("lessonTile2"), QStringLiteral("lessonProgressBar"))));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        SettingsCubit::instance()->changeBrightness(dark);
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
        ui.screenshot(QStringLiteral("lesson-progress-grid-") +
                      (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
};

QUORVEL_TEST_MAIN(TestLessonProgressGrid)
#include "tst_lesson_progress_grid.moc"
