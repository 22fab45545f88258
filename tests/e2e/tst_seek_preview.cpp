// Seeing where to jump on a lesson with chapters that really plays from the reference back-end:
// the time and the chapter under the pointer above the seek bar, centred on the pointer along
// the bar and kept inside the picture at its ends; a mark at each chapter's start; Page Down to
// the next chapter. Screenshots in both appearances.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "lesson_walk.h"
#include "presentation/componants/material_desktop/time_text.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

constexpr int loadMs = 20000;
constexpr qint64 second = 1'000'000;

// The reference back-end's chaptered lesson (the first of Physics): its chapters' starts and
// titles.
const QList<std::pair<qint64, QString>> lessonChapters{
    {0, QStringLiteral("Introduction")},
    {30 * second, QStringLiteral("Worked example")},
    {60 * second, QStringLiteral("Practice")},
    {90 * second, QStringLiteral("Summary")}};

QString chapterAt(qint64 time)
{
    QString title;
    for (const auto &[start, name] : lessonChapters) {
        if (start <= time)
            title = name;
    }
    return title;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

} // namespace

class TestSeekPreview : public QObject
{
    Q_OBJECT

private:
    UiFixture ui;
    // The pictures shown so far, by the pointer's place in per cent of the bar.
    QHash<int, qint64> m_pictures;

    QQuickItem *waitOnPage(const QString &objectName)
    {
        return LessonWalk::waitOnPage(ui, objectName);
    }

    MediaPlayer *player() { return LessonWalk::player(ui); }

    bool isFullscreen()
    {
        QQuickItem *view = ui.onPage(QStringLiteral("desktopVideoView"));
        return view && view->property("isFullscreen").toBool();
    }

    // The item of that name on screen: the page and the fullscreen page each have their own, and
    // a view's rows are in the item tree only.
    QQuickItem *shown(const QString &objectName) const
    {
        QList<QQuickItem *> walk{ui.window()->contentItem()};
        while (!walk.isEmpty()) {
            QQuickItem *item = walk.takeLast();
            if (item->objectName() == objectName && UiFixture::isShown(item))
                return item;
            walk.append(item->childItems());
        }
        return nullptr;
    }

    QQuickItem *part(const char *name) const
    {
        return ui.findIn(QStringLiteral("videoControls"), QLatin1String(name));
    }

    void openChapteredLesson()
    {
        // Physics, which has no sub-categories, and its first lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile2"), QString(),
                                 QStringLiteral("lessonTile0")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->duration() > 0, loadMs);
    }

    // The controls come with the mouse over the picture; the track once it stands still.
    QQuickItem *shownTrack()
    {
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        if (!box)
            return nullptr;
        ui.moveMouse(UiFixture::centreOf(box) - QPoint(0, 60));
        QQuickItem *track = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            track = part("seekTrack");
            return track && UiFixture::isShown(track);
        });
        return shown && ui.waitUntilInPlace(track) ? track : nullptr;
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
        openChapteredLesson();
        QTRY_COMPARE_WITH_TIMEOUT(player()->chapters().size(), lessonChapters.size(), loadMs);
        // Both ways: from the file, and from the API's list, which stands in for the file's.
        QTRY_COMPARE_WITH_TIMEOUT(player()->listedChaptersForView().size(), lessonChapters.size(),
                                  loadMs);
        for (qsizetype i = 0; i < lessonChapters.size(); ++i) {
            QCOMPARE(player()->chapters()[i].start, lessonChapters[i].first);
            QCOMPARE(player()->chapters()[i].title, lessonChapters[i].second);
        }
    }

    void theTimeUnderThePointerFollowsIt_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<bool>("centred");
        for (const bool dark : {false, true}) {
            const char *mode = dark ? "dark" : "light";
            QTest::addRow("%s at 25 %%", mode) << dark << 0.25 << true;
            QTest::addRow("%s at 75 %%", mode) << dark << 0.75 << true;
            QTest::addRow("%s at the left end", mode) << dark << 0.0 << false;
            QTest::addRow("%s at the right end", mode) << dark << 1.0 << false;
        }
    }

    void theTimeUnderThePointerFollowsIt()
    {
        QFETCH(bool, dark);
        QFETCH(qreal, fraction);
        QFETCH(bool, centred);
        const QString mode = UiFixture::useBrightness(dark);
        QQuickItem *track = shownTrack();
        QVERIFY(track);

        // Inside the track's ends by a pixel, so the pointer stays on the bar.
        const qreal along = std::clamp(track->width() * fraction, 1.0, track->width() - 1);
        const QPoint at = track->mapToScene(QPointF(along, track->height() / 2)).toPoint();
        ui.moveMouse(at);
        QQuickItem *label = nullptr;
        QTRY_VERIFY((label = part("seekPointerLabel")) && label->isVisible());
        QQuickItem *time = UiFixture::findBelow(label, QStringLiteral("seekPointerTime"));
        QVERIFY(time);
        QQuickItem *chapter = UiFixture::findBelow(label, QStringLiteral("seekPointerChapter"));
        QVERIFY(chapter);

        const qint64 duration = player()->duration();
        const qreal pointerX = track->mapFromScene(QPointF(at)).x();
        const qint64 expected = std::llround(double(duration) * pointerX / track->width());
        QTRY_COMPARE(time->property("text").toString(), TimeText::format(expected, duration));
        QCOMPARE(chapter->property("text").toString(), chapterAt(expected));

        const QRectF box = sceneRect(label);
        const QRectF picture = sceneRect(ui.onPage(QStringLiteral("videoBox")));
        QVERIFY2(picture.contains(box), qPrintable(QStringLiteral("label %1,%2 %3 wide in %4..%5")
                                                       .arg(box.left())
                                                       .arg(box.top())
                                                       .arg(box.width())
                                                       .arg(picture.left())
                                                       .arg(picture.right())));
        QVERIFY(box.bottom() <= sceneRect(track).top());
        if (centred)
            QVERIFY(std::abs(box.center().x() - at.x()) <= 1);
        ui.screenshot(
            QStringLiteral("seek-pointer-label-%1-%2").arg(std::lround(fraction * 100)).arg(mode));
    }

    // Above the time, the picture of that moment from the smallest rendition, made by a decoder of
    // its own; back at a moment already seen, it shows at once.
    void thePictureOfTheMomentUnderThePointer_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("fraction");
        for (const bool dark : {false, true}) {
            const char *mode = dark ? "dark" : "light";
            QTest::addRow("%s at 25 %%", mode) << dark << 0.25;
            QTest::addRow("%s at 75 %%", mode) << dark << 0.75;
        }
    }

    void thePictureOfTheMomentUnderThePointer()
    {
        QFETCH(bool, dark);
        QFETCH(qreal, fraction);
        const QString mode = UiFixture::useBrightness(dark);
        SeekPreview *preview = player()->preview();
        QVERIFY(preview->link().contains(QLatin1String("360")));
        QQuickItem *track = shownTrack();
        QVERIFY(track);

        const QPoint at =
            track->mapToScene(QPointF(track->width() * fraction, track->height() / 2)).toPoint();
        ui.moveMouse(at);
        QQuickItem *picture = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picture = part("seekPreviewPicture")) && picture->isVisible(),
                                 loadMs);
        QVERIFY(preview->ready());
        const QImage shown = preview->picture();
        QCOMPARE(shown.size(), QSize(160, 90));
        // Each moment its own picture, kept for the next time (the other appearance's row).
        const int percent = int(std::lround(fraction * 100));
        if (m_pictures.contains(percent)) {
            QCOMPARE(shown.cacheKey(), m_pictures.value(percent));
        } else {
            QVERIFY(!m_pictures.values().contains(shown.cacheKey()));
            m_pictures.insert(percent, shown.cacheKey());
        }

        QQuickItem *frame = part("seekPreview");
        QQuickItem *label = part("seekPointerLabel");
        QVERIFY(frame && label);
        const QRectF box = sceneRect(frame);
        QVERIFY(sceneRect(ui.onPage(QStringLiteral("videoBox"))).contains(box));
        QVERIFY(box.bottom() <= sceneRect(label).top());
        QVERIFY(std::abs(box.center().x() - at.x()) <= 1);
        // The time under it is the pointer's, as without the picture.
        QQuickItem *time = UiFixture::findBelow(label, QStringLiteral("seekPointerTime"));
        const qint64 duration = player()->duration();
        const qreal pointerX = track->mapFromScene(QPointF(at)).x();
        QTRY_COMPARE(
            time->property("text").toString(),
            TimeText::format(std::llround(double(duration) * pointerX / track->width()), duration));
        ui.screenshot(QStringLiteral("seek-preview-%1-%2").arg(percent).arg(mode));

        // Away along the bar and back: the picture kept is there with the pointer's arrival.
        const QPoint away =
            track->mapToScene(QPointF(track->width() * (1 - fraction), track->height() / 2))
                .toPoint();
        ui.moveMouse(away);
        QTRY_VERIFY_WITH_TIMEOUT(preview->ready(), loadMs);
        ui.moveMouse(at);
        QVERIFY(preview->ready());
        QCOMPARE(preview->picture().cacheKey(), shown.cacheKey());
    }

    // A notch across the track at each chapter's start after the beginning.
    void theChaptersAreMarkedOnTheBar()
    {
        QQuickItem *track = shownTrack();
        QVERIFY(track);
        QQuickItem *marks = part("seekChapterMarks");
        QVERIFY(marks);
        QList<qreal> centres;
        for (QQuickItem *mark : marks->childItems()) {
            if (mark->objectName() == QLatin1String("seekChapterMark"))
                centres.append(mark->mapToItem(track, QPointF(mark->width() / 2, 0)).x());
        }
        std::ranges::sort(centres);
        const qint64 duration = player()->duration();
        QCOMPARE(centres.size(), lessonChapters.size() - 1);
        for (qsizetype i = 0; i < centres.size(); ++i) {
            const qreal expected =
                track->width() * qreal(lessonChapters[i + 1].first) / qreal(duration);
            QVERIFY2(std::abs(centres[i] - expected) < 1,
                     qPrintable(QStringLiteral("%1 at %2").arg(expected).arg(centres[i])));
        }
    }

    // The chip in the picture's corner opens the chapter list; a click on a row plays from that
    // chapter's start.
    void aClickInTheChapterListSeeks_data() { UiFixture::addBrightnessRows(); }

    void aClickInTheChapterListSeeks()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        player()->seek(5 * second);
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() < 10 * second, loadMs);
        QQuickItem *chip = waitOnPage(QStringLiteral("chapterListButton"));
        QVERIFY(chip && ui.waitUntilInPlace(chip));
        QVERIFY(ui.click(chip));
        QQuickItem *row = ui.waitFor(QStringLiteral("chapterRow2"), loadMs);
        QVERIFY(row && ui.waitUntilInPlace(row));
        QVERIFY(ui.find(QStringLiteral("chapterRow3")));
        QVERIFY(!ui.find(QStringLiteral("chapterRow4")));
        ui.screenshot(QStringLiteral("chapter-list-") + mode);
        QVERIFY(ui.click(row));
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 60 * second && player()->position() < 62 * second, loadMs);
        const QPointer<QQuickItem> chosen(row);
        QTRY_VERIFY(!chosen || !UiFixture::isShown(chosen));
    }

    // G opens the chapter list on the chapter playing and gives it the keys: Down and Enter play
    // from the next chapter; Escape closes it and the player's keys act again. On the fullscreen
    // page as well, which has a chip of its own over its controls.
    void theChapterListByKeyboard_data()
    {
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("dark");
        QTest::newRow("page") << false << false;
        QTest::newRow("fullscreen, light") << true << false;
        QTest::newRow("fullscreen, dark") << true << true;
    }

    void theChapterListByKeyboard()
    {
        QFETCH(bool, fullscreen);
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        player()->seek(5 * second);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 5 * second && player()->position() < 10 * second, loadMs);
        QVERIFY(shownTrack());
        if (fullscreen) {
            QTest::keyClick(ui.window(), Qt::Key_F);
            QTRY_VERIFY(isFullscreen());
            QQuickItem *chip = nullptr;
            QTRY_VERIFY((chip = shown(QStringLiteral("chapterListButton"))) &&
                        chip->window() == ui.window() && ui.waitUntilInPlace(chip));
            // The fullscreen page's own, in its top right corner.
            QVERIFY(chip != ui.onPage(QStringLiteral("chapterListButton")));
            const QRectF corner = sceneRect(chip);
            QVERIFY(corner.right() > ui.window()->width() - 40 && corner.top() < 40);
        }

        QTest::keyClick(ui.window(), Qt::Key_G);
        QQuickItem *first = nullptr;
        QTRY_VERIFY((first = shown(QStringLiteral("chapterRow0"))) && ui.waitUntilInPlace(first));
        // On the chapter playing, marked for the keyboard.
        QVERIFY(first->property("highlighted").toBool());
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QQuickItem *next = shown(QStringLiteral("chapterRow1"));
        QVERIFY(next);
        QTRY_VERIFY(next->property("highlighted").toBool());
        QVERIFY(!first->property("highlighted").toBool());
        if (fullscreen)
            ui.screenshot(QStringLiteral("chapter-list-fullscreen-") + mode);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 30 * second && player()->position() < 32 * second, loadMs);
        QTRY_VERIFY(!shown(QStringLiteral("chapterRow1")));

        // The keys are back with the controls of the page shown.
        const QString controls =
            fullscreen ? QStringLiteral("fullscreenControls") : QStringLiteral("videoControls");
        QTRY_COMPARE(ui.window()->activeFocusItem()->objectName(), controls);
        // Open again and closed with Escape: the player's own keys act once more.
        QTest::keyClick(ui.window(), Qt::Key_G);
        // The list has the keys once its row is marked for them.
        QQuickItem *again = nullptr;
        QTRY_VERIFY((again = shown(QStringLiteral("chapterRow1"))) &&
                    again->property("highlighted").toBool());
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!shown(QStringLiteral("chapterRow1")));
        QTRY_COMPARE(ui.window()->activeFocusItem()->objectName(), controls);
        QCOMPARE(isFullscreen(), fullscreen);
        QTest::keyClick(ui.window(), Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 60 * second && player()->position() < 62 * second, loadMs);
        if (fullscreen) {
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!isFullscreen());
        }
    }

    // From inside the first chapter, Page Down plays on from the second one's start, and again
    // from the third's.
    void pageDownLandsOnTheNextChapter()
    {
        player()->seek(5 * second);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 5 * second && player()->position() < 10 * second, loadMs);
        QVERIFY(shownTrack());
        QTest::keyClick(ui.window(), Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 30 * second && player()->position() < 32 * second, loadMs);
        QTest::keyClick(ui.window(), Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 60 * second && player()->position() < 62 * second, loadMs);
        // Back: to the start of the chapter playing once well into it, the one before at once.
        QTest::keyClick(ui.window(), Qt::Key_PageUp);
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->position() >= 30 * second && player()->position() < 32 * second, loadMs);
    }
};

QUORVEL_TEST_MAIN(TestSeekPreview)
#include "tst_seek_preview.moc"
