// The student's study outside a lesson, in the real window against the reference back-end, on
// the real player: with nothing started the catalogue tab is as it always was; two notes taken
// in a lesson left part-way are found in the notes list, searched, and one opens the lesson at
// its stamp with no resume offer; back on the catalogue the lesson stands in the row of started
// lessons (screenshots in both appearances) and opens where it was left. A lesson of a grid that
// plays to its end offers the next one, which opens after the countdown; Escape cancels it.
// Lessons bookmarked from their tile and their page stand in the list beside the notes.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "lesson_walk.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = LessonWalk::loadMs;

} // namespace

class TestStudyLists : public QObject
{
    Q_OBJECT

    UiFixture ui;
    Navigator *navigator = Navigator::instance();
    QList<qint64> m_stamps;
    qint64 m_leftAt = 0;

    MediaPlayer *player() { return LessonWalk::player(ui); }
    QObject *popup(const char *name) const
    {
        return ui.window()->findChild<QObject *>(QLatin1String(name));
    }
    // The rows a list shows now (its delegates belong to no object, only to its content item).
    QList<QQuickItem *> rowsOf(const QString &list, const QString &row) const
    {
        QList<QQuickItem *> rows;
        QQuickItem *view = ui.onPage(list);
        auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return rows;
        for (QQuickItem *item : content->childItems()) {
            if (item->objectName().startsWith(row) && UiFixture::isShown(item))
                rows.append(item);
        }
        return rows;
    }
    // Where an item's top stands in the catalogue page's body, under its app bar.
    qreal topInBody(QQuickItem *item) const
    {
        QQuickItem *page = ui.onPage(QStringLiteral("VideoCategoryScreen"));
        auto *body = page ? page->property("contentItem").value<QQuickItem *>() : nullptr;
        return body ? item->mapToItem(body, QPointF(0, 0)).y() : -1;
    }
    bool resumeOffered() const
    {
        QQuickItem *chip = ui.onPage(QStringLiteral("resumeChip"));
        return chip && chip->isVisible();
    }
    void takeNote(const QString &text)
    {
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTRY_VERIFY(popup("noteField") && popup("noteField")->property("opened").toBool());
        m_stamps.append(popup("noteField")->property("stamp").toLongLong());
        ui.typeText(text);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(!popup("noteField")->property("visible").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing(), loadMs);
    }
    void backToTheCatalogue()
    {
        navigator->popUntil(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
        navigator->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
    }

    void nothingStartedLeavesTheCatalogueAsItWas()
    {
        QVERIFY(LessonWalk::waitOnPage(ui, QStringLiteral("categoryTile0")));
        QVERIFY(!UiFixture::isShown(ui.onPage(QStringLiteral("continueWatchingRow"))));
        QQuickItem *grid = ui.onPage(QStringLiteral("categoryGrid"));
        QVERIFY(grid);
        QCOMPARE(topInBody(grid), 0.0);
    }

    void notesLeadBackToTheirLessonAtTheirStamps()
    {
        // Mathematics, Algebra, its first lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"), QStringLiteral("lessonTile0")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 2 * second, loadMs);
        takeNote(QStringLiteral("Like terms share their letters"));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > m_stamps.constLast() + 2 * second, loadMs);
        takeNote(QStringLiteral("Coefficients add up"));
        // Left part-way, at 40 % of the 110 s clip.
        player()->seek(44 * second);
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() >= 44 * second, loadMs);
        player()->pause();
        QTRY_VERIFY(!player()->playing());
        m_leftAt = player()->position();
        backToTheCatalogue();

        QVERIFY(LessonWalk::tap(ui, QStringLiteral("notesListButton")));
        QVERIFY(ui.waitForPage(QStringLiteral("StudentNotesScreen")));
        QTRY_COMPARE(
            rowsOf(QStringLiteral("studentNotesList"), QStringLiteral("studentNoteRow")).size(), 2);
        const QString title = UiFixture::findBelow(rowsOf(QStringLiteral("studentNotesList"),
                                                          QStringLiteral("studentNoteRow"))
                                                       .constFirst(),
                                                   QStringLiteral("studentNoteLesson"))
                                  ->property("text")
                                  .toString();
        QVERIFY2(!title.isEmpty() && title != QStringLiteral("Untitled lesson"), qPrintable(title));

        // The search field has the keys: a word narrows the list to its note.
        ui.typeText(QStringLiteral("coefficients"));
        QTRY_COMPARE(
            rowsOf(QStringLiteral("studentNotesList"), QStringLiteral("studentNoteRow")).size(), 1);
        QQuickItem *row =
            rowsOf(QStringLiteral("studentNotesList"), QStringLiteral("studentNoteRow"))
                .constFirst();
        QCOMPARE(row->property("noteText").toString(), QStringLiteral("Coefficients add up"));
        // Off the bar's buttons, so that no tool tip covers the list.
        ui.moveMouse(QPoint(500, 500));
        QVERIFY(ui.waitUntilDrawnStill(ui.onPage(QStringLiteral("studentNotesList"))));
        ui.screenshot(QStringLiteral("student-notes-list"));

        QVERIFY(ui.click(row));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->duration() > 0, loadMs);
        const qint64 stamp = m_stamps.constLast();
        QTRY_VERIFY2_WITH_TIMEOUT(
            qAbs(player()->position() - stamp) < second / 2,
            qPrintable(QStringLiteral("%1 for %2").arg(player()->position()).arg(stamp)), loadMs);
        // The student chose the place: there is no other to offer.
        QVERIFY(!resumeOffered());
        // Held where the student left it, for the row of started lessons.
        player()->seek(m_leftAt);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - m_leftAt) < second, loadMs);
        player()->pause();
        QTRY_VERIFY(!player()->playing());
        m_leftAt = player()->position();
        backToTheCatalogue();
    }

    void theStartedLessonStandsAboveTheCategories_data() { UiFixture::addBrightnessRows(); }
    void theStartedLessonStandsAboveTheCategories()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        QQuickItem *row = LessonWalk::waitOnPage(ui, QStringLiteral("continueWatchingRow"));
        QVERIFY(row);
        const auto tiles =
            rowsOf(QStringLiteral("continueWatchingList"), QStringLiteral("continueTile"));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.constFirst()->property("fraction").toDouble() > 0.35, true);
        // The categories moved down under it, whole.
        QQuickItem *grid = ui.onPage(QStringLiteral("categoryGrid"));
        QVERIFY(topInBody(grid) >= row->height());
        QTRY_VERIFY_WITH_TIMEOUT(
            UiFixture::findBelow(tiles.constFirst(), QStringLiteral("continuePoster"))
                    ->property("status")
                    .toInt() == 1,
            20000);
        const QColor target = AppColors().cardColor();
        auto *card =
            tiles.constFirst()->property("background").value<QQuickItem *>()->childItems().at(1);
        QTRY_VERIFY_WITH_TIMEOUT(card->property("color").value<QColor>().rgb() == target.rgb(),
                                 5000);
        QVERIFY(ui.waitUntilDrawnStill(row));
        ui.screenshot(QStringLiteral("continue-watching-") + mode);
    }

    void theStartedLessonOpensWhereItWasLeft()
    {
        QVERIFY(LessonWalk::tap(ui, QStringLiteral("continueTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->duration() > 0, loadMs);
        QTRY_VERIFY2_WITH_TIMEOUT(
            qAbs(player()->position() - m_leftAt) < second,
            qPrintable(QStringLiteral("%1 for %2").arg(player()->position()).arg(m_leftAt)),
            loadMs);
        QVERIFY(!resumeOffered());
        backToTheCatalogue();
    }

    void theEndOfALessonOpensTheNextOne()
    {
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"), QStringLiteral("lessonTile0")));
        const QString first = ui.onPage(QStringLiteral("PlayingVideo"))->property("url").toString();
        // Left part-way before, it offers to resume, in the picture's lower left corner just
        // above the controls' bars (56 high, the seek bar's 36 over them).
        QQuickItem *chip = LessonWalk::waitOnPage(ui, QStringLiteral("resumeChip"));
        QVERIFY(chip);
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        const QRectF place = chip->mapRectToItem(box, chip->boundingRect());
        QVERIFY2(place.left() <= 32 && place.top() > box->height() / 2 &&
                     place.bottom() <= box->height() - 92,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(box->width())
                                .arg(box->height())));
        QTRY_VERIFY_WITH_TIMEOUT(player()->duration() > 0, loadMs);
        player()->seek(player()->duration() - 2 * second);
        QObject *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = popup("upNextCard")) && card->property("opened").toBool(),
                                 loadMs);
        const QString next =
            UiFixture::findBelow(card->property("contentItem").value<QQuickItem *>(),
                                 QStringLiteral("upNextTitle"))
                ->property("text")
                .toString();
        QVERIFY(!next.isEmpty());
        ui.screenshot(QStringLiteral("up-next-card"));

        // The countdown's end puts the next lesson in place of this one.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QQuickItem *page = ui.currentPage();
                return page && page->objectName() == QStringLiteral("PlayingVideo") &&
                       page->property("url").toString() != first;
            }(),
            15000);
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QCOMPARE(ui.currentPage()->property("name").toString(), next);
        QCOMPARE(navigator->routeNames().size(), 4); // home, category, lessons, lesson

        // At its end, Escape keeps the student on it.
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->duration() > 0, loadMs);
        player()->seek(player()->duration() - 2 * second);
        QTRY_VERIFY_WITH_TIMEOUT((card = popup("upNextCard")) && card->property("opened").toBool(),
                                 loadMs);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!card->property("visible").toBool());
        QCOMPARE(ui.currentPage()->property("name").toString(), next);
        backToTheCatalogue();
    }

    void bookmarksStandBesideTheNotes()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        QVERIFY(LessonWalk::tap(ui, QStringLiteral("categoryTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QVERIFY(LessonWalk::tap(ui, QStringLiteral("categoryTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));

        // On the tile: its bookmark shows under the pointer and stays once taken.
        QQuickItem *tile = LessonWalk::waitOnPage(ui, QStringLiteral("lessonTile1"));
        QVERIFY(tile);
        QQuickItem *mark = UiFixture::findBelow(tile, QStringLiteral("lessonBookmarkButton"));
        QVERIFY(!UiFixture::isShown(mark));
        ui.moveMouse(tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
        QTRY_VERIFY(UiFixture::isShown(mark));
        QVERIFY(ui.click(mark));
        QTRY_VERIFY(tile->property("bookmarked").toBool());
        const QString tileTitle = tile->property("title").toString();
        ui.moveMouse(QPoint(2, 400));
        QTRY_VERIFY(!tile->property("hovered").toBool());
        QVERIFY(UiFixture::isShown(mark));

        // On the page of another lesson.
        QQuickItem *other = LessonWalk::waitOnPage(ui, QStringLiteral("lessonTile2"));
        const QString pageTitle = other->property("title").toString();
        QVERIFY(ui.click(other));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QVERIFY(LessonWalk::tap(ui, QStringLiteral("lessonPageBookmarkButton")));
        QTRY_VERIFY(
            ui.onPage(QStringLiteral("lessonPageBookmarkButton"))->property("checked").toBool());
        backToTheCatalogue();

        QVERIFY(LessonWalk::tap(ui, QStringLiteral("notesListButton")));
        QVERIFY(ui.waitForPage(QStringLiteral("StudentNotesScreen")));
        QVERIFY(LessonWalk::tap(ui, QStringLiteral("bookmarksTab")));
        QTRY_COMPARE(rowsOf(QStringLiteral("bookmarkList"), QStringLiteral("bookmarkRow")).size(),
                     2);
        const auto rows = rowsOf(QStringLiteral("bookmarkList"), QStringLiteral("bookmarkRow"));
        QStringList titles;
        for (QQuickItem *row : rows)
            titles.append(row->property("title").toString());
        QVERIFY2(titles.contains(tileTitle) && titles.contains(pageTitle),
                 qPrintable(titles.join(u',')));
        ui.moveMouse(QPoint(500, 500));
        QVERIFY(ui.waitUntilDrawnStill(ui.onPage(QStringLiteral("studyTabs"))));
        QVERIFY(ui.waitUntilDrawnStill(ui.onPage(QStringLiteral("bookmarkList"))));
        ui.screenshot(QStringLiteral("student-bookmarks"));

        QQuickItem *row = rows.at(int(titles.indexOf(tileTitle)));
        QVERIFY(ui.click(row));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QCOMPARE(ui.currentPage()->property("name").toString(), tileTitle);
        backToTheCatalogue();
    }
};

QUORVEL_TEST_MAIN(TestStudyLists)
#include "tst_study_lists.moc"
