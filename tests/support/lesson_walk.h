#pragma once

#include <QString>

class MediaPlayer;
class QQuickItem;
class UiFixture;

// A student's way to a lesson of the reference back-end in the real window, for the tests that
// play one.
namespace LessonWalk {

// Long enough for a lesson to load on a machine running the whole suite.
constexpr int loadMs = 20000;

// The item of this name on the page on top (pages below keep theirs), once it shows.
QQuickItem *waitOnPage(const UiFixture &ui, const QString &objectName);
// Clicks that item once it shows and stands still.
bool tap(const UiFixture &ui, const QString &objectName);
// The player of the lesson page on top; none before the page has made it.
MediaPlayer *player(const UiFixture &ui);
// From the home layout through the categories named by their tiles to the lesson tile `lesson`,
// until that lesson plays.
bool open(const UiFixture &ui, const QString &category, const QString &subCategory,
          const QString &lesson);

} // namespace LessonWalk
