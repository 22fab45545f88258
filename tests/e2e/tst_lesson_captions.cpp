// Captions in the real window against the reference back-end: the first lesson offers its two
// host tracks beside the media's own, choosing the second changes the line shown, and a lesson
// without host tracks lists only the media's. Screenshots of the sheet and of a line in both
// appearances.
#include "box.h"
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "data/sources/local/hive_helper.h"
#include "domain/repository/auth_repo.h"
#include "lesson_walk.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QTest>

namespace {

constexpr int loadMs = 20000;

} // namespace

class TestLessonCaptions : public QObject
{
    Q_OBJECT

private:
    UiFixture ui;

    QQuickItem *waitOnPage(const QString &objectName)
    {
        return LessonWalk::waitOnPage(ui, objectName);
    }

    MediaPlayer *player() { return LessonWalk::player(ui); }

    QObject *captions()
    {
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        return view ? view->property("captions").value<QObject *>() : nullptr;
    }

    QStringList rowLabels()
    {
        QStringList labels;
        for (const QVariant &row : captions()->property("rows").toList())
            labels << row.toMap().value(QStringLiteral("label")).toString();
        return labels;
    }

    void openLesson(int tile)
    {
        // Mathematics, Algebra, the lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"),
                                 QStringLiteral("lessonTile%1").arg(tile)));
    }

    // Brings the controls up with the mouse and presses the captions button in their bar.
    bool openSheet()
    {
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        if (!box)
            return false;
        ui.moveMouse(UiFixture::centreOf(box) - QPoint(0, 60));
        QQuickItem *button = ui.waitFor(QStringLiteral("captionsButton"), loadMs);
        if (!button || !ui.click(button))
            return false;
        QObject *sheet = ui.window()->findChild<QObject *>(QStringLiteral("captionsSheet"));
        return sheet &&
               QTest::qWaitFor([sheet] { return sheet->property("position").toReal() == 1.0; });
    }

    QString shownLine()
    {
        QQuickItem *line = ui.onPage(QStringLiteral("subtitleText"));
        return line && UiFixture::isShown(line) ? line->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
    }

    void init()
    {
        // Each case starts as a student who has never chosen.
        HiveHelper::settingBox()->put(QStringLiteral("captionLanguage"), QString());
    }

    void choosingTheSecondTrackChangesTheLine_data() { UiFixture::addBrightnessRows(); }

    void choosingTheSecondTrackChangesTheLine()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        openLesson(0);
        // The media's own English line shows until the student chooses.
        QTRY_VERIFY_WITH_TIMEOUT(shownLine().startsWith(QStringLiteral("Lesson subtitle")), loadMs);
        QTRY_COMPARE_WITH_TIMEOUT(rowLabels(),
                                  (QStringList{"Off", "English (captions)", "Arabic (subtitles)",
                                               "English (in the video)"}),
                                  loadMs);
        QVERIFY(openSheet());
        QVERIFY(ui.waitForSchemeColours());
        ui.screenshot(QStringLiteral("lesson-captions-sheet-") + mode);

        QVERIFY(ui.click(ui.waitFor(QStringLiteral("captionsRow2"), loadMs)));
        QTRY_VERIFY_WITH_TIMEOUT(shownLine().endsWith(QStringLiteral("بالعربية")), loadMs);
        // The host's cues follow the clock as the media's own do: a line every 4 s.
        const QString first = shownLine();
        QTRY_VERIFY_WITH_TIMEOUT(
            shownLine() != first && shownLine().endsWith(QStringLiteral("بالعربية")), loadMs);
        ui.screenshot(QStringLiteral("lesson-caption-line-arabic-") + mode);

        // The transcript of the track shown, from the app bar; a click on a cue plays from it.
        QVERIFY(ui.click(waitOnPage(QStringLiteral("transcriptButton"))));
        QQuickItem *cue = ui.waitFor(QStringLiteral("transcriptCue10"), loadMs); // at 0:40
        QVERIFY(cue);
        QVERIFY(ui.click(cue));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() >= 40 * 1'000'000 &&
                                     player()->position() < 42 * 1'000'000,
                                 loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(shownLine() == QStringLiteral("التعليق 11 بالعربية"), loadMs);
        ui.screenshot(QStringLiteral("lesson-transcript-") + mode);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

    void theChoiceFollowsToTheNextLessonInItsLanguage()
    {
        openLesson(0);
        QTRY_COMPARE_WITH_TIMEOUT(rowLabels().size(), 4, loadMs);
        QVERIFY(openSheet());
        QVERIFY(ui.click(ui.waitFor(QStringLiteral("captionsRow2"), loadMs))); // Arabic
        QTRY_VERIFY_WITH_TIMEOUT(shownLine().endsWith(QStringLiteral("بالعربية")), loadMs);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));

        // The second lesson has only English on the host: the default, the media's line, shows.
        QVERIFY(ui.click(waitOnPage(QStringLiteral("lessonTile1"))));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing(), loadMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            rowLabels(), (QStringList{"Off", "English (captions)", "English (in the video)"}),
            loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(shownLine().startsWith(QStringLiteral("Lesson subtitle")), loadMs);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));

        // The third has no host tracks: only the media's own is offered.
        QVERIFY(ui.click(waitOnPage(QStringLiteral("lessonTile2"))));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing(), loadMs);
        QTRY_COMPARE_WITH_TIMEOUT(rowLabels(), (QStringList{"Off", "English (in the video)"}),
                                  loadMs);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

    // T opens and closes the transcript, Ctrl+F goes to its search while it is open, and the
    // panel stands beside the picture on a wide window and over it on a narrow one.
    void theTranscriptByKeys()
    {
        openLesson(1);
        QQuickItem *panel = ui.onPage(QStringLiteral("transcriptPanel"));
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        QVERIFY(panel && view && !panel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(ui.onPage(QStringLiteral("transcriptButton"))->isVisible(),
                                 loadMs);
        QTest::keyClick(ui.window(), Qt::Key_T);
        QTRY_VERIFY(panel->isVisible());
        QTRY_COMPARE(view->width() + panel->width(), ui.currentPage()->width());

        QTest::keyClick(ui.window(), Qt::Key_F, Qt::ControlModifier);
        QQuickItem *search = ui.onPage(QStringLiteral("transcriptSearch"));
        QTRY_VERIFY(search && search->hasActiveFocus());
        // Typed into the search, a T is a letter.
        QTest::keyClick(ui.window(), Qt::Key_T);
        QTRY_COMPARE(search->property("text").toString(), QStringLiteral("t"));
        QVERIFY(panel->isVisible());

        ui.resize(700, 600);
        QTRY_COMPARE(view->width(), ui.currentPage()->width());
        QVERIFY(panel->isVisible());
        ui.screenshot(QStringLiteral("lesson-transcript-narrow"));
        ui.resize(1100, 760);

        QVERIFY(ui.click(ui.onPage(QStringLiteral("transcriptClose"))));
        QTRY_VERIFY(!panel->isVisible());
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }
};

QUORVEL_TEST_MAIN(TestLessonCaptions)
#include "tst_lesson_captions.moc"
