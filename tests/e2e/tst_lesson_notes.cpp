// Notes taken in a lesson that really plays, in the real window against the reference back-end:
// N pauses and opens the field stamped with the position, Enter keeps the note and the lesson
// goes on, Escape drops it, the panel lists the note and a click on it takes the lesson back to
// its stamp; in full screen N works as well. Screenshots of the field and the panel in both
// appearances.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "lesson_walk.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QTest>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;

} // namespace

class TestLessonNotes : public QObject
{
    Q_OBJECT

private:
    UiFixture ui;

    QQuickItem *waitOnPage(const QString &objectName)
    {
        return LessonWalk::waitOnPage(ui, objectName);
    }
    bool tap(const QString &objectName) { return LessonWalk::tap(ui, objectName); }
    bool isFullscreen()
    {
        QQuickItem *view = ui.onPage(QStringLiteral("desktopVideoView"));
        return view && view->property("isFullscreen").toBool();
    }

    MediaPlayer *player() { return LessonWalk::player(ui); }
    QObject *popup(const char *name) const
    {
        return ui.window()->findChild<QObject *>(QLatin1String(name));
    }
    bool isOpen(const char *name) const
    {
        QObject *shown = popup(name);
        return shown && shown->property("opened").toBool();
    }
    bool isClosed(const char *name) const
    {
        QObject *shown = popup(name);
        return shown && !shown->property("visible").toBool();
    }
    // The rows the panel's list shows now (its delegates belong to no object, only to the
    // list's content item).
    QList<QQuickItem *> noteRows() const
    {
        QList<QQuickItem *> rows;
        QQuickItem *list = ui.find(QStringLiteral("notesList"));
        auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return rows;
        for (QQuickItem *item : content->childItems()) {
            if (item->objectName() == QStringLiteral("noteRow") && UiFixture::isShown(item))
                rows.append(item);
        }
        return rows;
    }

    void openFirstLesson()
    {
        // Mathematics, Algebra, its first lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"), QStringLiteral("lessonTile0")));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
    }

    void aNoteTakenOnNLeadsBackToItsTime_data() { UiFixture::addBrightnessRows(); }

    void aNoteTakenOnNLeadsBackToItsTime()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        openFirstLesson();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 2 * second, loadMs);
        const int notesBefore = int(noteRows().size());

        // Escape drops what was typed, and the lesson goes on.
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTRY_VERIFY(isOpen("noteField"));
        QTRY_VERIFY(!player()->playing());
        ui.typeText(QStringLiteral("dropped"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(isClosed("noteField"));
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing(), loadMs);
        QVERIFY(ui.onPage(QStringLiteral("PlayingVideo")));

        // N stamps the note with the position of the press; Enter keeps it.
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 3 * second, loadMs);
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTRY_VERIFY(isOpen("noteField"));
        QTRY_VERIFY(!player()->playing());
        const qint64 stamp = popup("noteField")->property("stamp").toLongLong();
        QVERIFY(stamp > 3 * second);
        ui.typeText(QStringLiteral("The rule for like terms"));
        QVERIFY(ui.waitUntilDrawnStill(ui.find(QStringLiteral("noteFieldInput"))));
        ui.screenshot(QStringLiteral("lesson-note-field-") + mode);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(isClosed("noteField"));
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing(), loadMs);
        // The keys are the controls' again: N opens the field once more.
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTRY_VERIFY(isOpen("noteField"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(isClosed("noteField"));

        // Away from the stamp, held still so that the landing place can be read.
        player()->pause();
        player()->seek(player()->duration() * 4 / 5);
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > player()->duration() * 3 / 4, loadMs);

        QVERIFY(tap(QStringLiteral("showNotesButton")));
        QTRY_VERIFY(isOpen("notesPanel"));
        QTRY_COMPARE(noteRows().size(), notesBefore + 1);
        QQuickItem *row = nullptr;
        for (QQuickItem *candidate : noteRows()) {
            if (candidate->property("noteText").toString() ==
                QStringLiteral("The rule for like terms"))
                row = candidate;
        }
        QVERIFY(row);
        QCOMPARE(row->property("stamp").toString(),
                 QStringLiteral("00:00:%1").arg(stamp / second, 2, 10, QLatin1Char('0')));
        QVERIFY(ui.waitUntilDrawnStill(ui.find(QStringLiteral("notesList"))));
        ui.screenshot(QStringLiteral("lesson-notes-panel-") + mode);

        QVERIFY(ui.click(row));
        QTRY_VERIFY2_WITH_TIMEOUT(
            qAbs(player()->position() - stamp) < second / 2,
            qPrintable(QStringLiteral("%1 for %2").arg(player()->position()).arg(stamp)), loadMs);

        // F2 on the note edits it in place; Enter keeps the change.
        QTest::keyClick(ui.window(), Qt::Key_F2);
        QTRY_VERIFY(row->property("editing").toBool());
        ui.typeText(QStringLiteral(" again"));
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(!row->property("editing").toBool());
        QTRY_COMPARE(row->property("noteText").toString(),
                     QStringLiteral("The rule for like terms again"));

        // Enter on the chosen note does what a click does.
        player()->seek(player()->duration() * 4 / 5);
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > player()->duration() * 3 / 4, loadMs);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - stamp) < second / 2, loadMs);

        // The student's own: deleted from the panel, it is gone.
        QQuickItem *bin = UiFixture::findBelow(row, QStringLiteral("noteDeleteButton"));
        QVERIFY(ui.click(bin));
        QTRY_COMPARE(noteRows().size(), notesBefore);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(isClosed("notesPanel"));

        // In full screen N works as well, the field over the top of the whole window's picture.
        QTest::keyClick(ui.window(), Qt::Key_F);
        QTRY_VERIFY(isFullscreen());
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTRY_VERIFY(isOpen("noteField"));
        ui.typeText(QStringLiteral("In full screen"));
        QVERIFY(ui.waitUntilDrawnStill(ui.find(QStringLiteral("noteFieldInput"))));
        ui.screenshot(QStringLiteral("lesson-note-field-fullscreen-") + mode);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(isClosed("noteField"));
        QVERIFY(isFullscreen());
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!isFullscreen());
        QVERIFY(tap(QStringLiteral("showNotesButton")));
        QTRY_VERIFY(isOpen("notesPanel"));
        QTRY_COMPARE(noteRows().size(), notesBefore + 1);
        QCOMPARE(noteRows().constFirst()->property("noteText").toString(),
                 QStringLiteral("In full screen"));
        QVERIFY(ui.click(
            UiFixture::findBelow(noteRows().constFirst(), QStringLiteral("noteDeleteButton"))));
        QTRY_COMPARE(noteRows().size(), notesBefore);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(isClosed("notesPanel"));
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }
};

QUORVEL_TEST_MAIN(TestLessonNotes)
#include "tst_lesson_notes.moc"
