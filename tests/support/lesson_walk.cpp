/*
 * Reaches a lesson by clicking through the pages of the real window. open() resets the navigation
 * to the home layout and then alternates between waiting for a page and tapping a tile on it, so
 * each step starts only when the one before succeeded, and it ends once the lesson page's player
 * reports that it plays.
 */
#include "lesson_walk.h"

#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace LessonWalk {

QQuickItem *waitOnPage(const UiFixture &ui, const QString &objectName)
{
    QQuickItem *item = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            // Looked up afresh on each poll, because the page may create the item late; a width of
            // zero means it isn't laid out yet.
            item = ui.onPage(objectName);
            return item && UiFixture::isShown(item) && item->width() > 0;
        },
        loadMs);
    return shown ? item : nullptr;
}

bool tap(const UiFixture &ui, const QString &objectName)
{
    return ui.click(waitOnPage(ui, objectName));
}

MediaPlayer *player(const UiFixture &ui)
{
    QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
    return view ? view->property("player").value<MediaPlayer *>() : nullptr;
}

bool open(const UiFixture &ui, const QString &category, const QString &subCategory,
          const QString &lesson)
{
    Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
    // An empty subCategory leaves out the ChildCategory page, for categories that lead straight to
    // their videos.
    return ui.waitForPage(QStringLiteral("HomeLayout")) && tap(ui, category) &&
           (subCategory.isEmpty() ||
            (ui.waitForPage(QStringLiteral("ChildCategory")) && tap(ui, subCategory))) &&
           ui.waitForPage(QStringLiteral("VideosScreen")) && tap(ui, lesson) &&
           ui.waitForPage(QStringLiteral("PlayingVideo")) &&
           QTest::qWaitFor(
               [&] {
                   MediaPlayer *shown = player(ui);
                   return shown && shown->playing();
               },
               loadMs);
}

} // namespace LessonWalk
