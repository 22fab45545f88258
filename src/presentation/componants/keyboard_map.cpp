/*
 * Builds the text of the keyboard help in C++ and reshapes it for QML. all() is the source: it
 * writes the sections, their rows and, for the player, the key codes behind the rows. sections()
 * walks that list and turns it into nested variant lists and maps, leaving the codes behind, so
 * those can be read from C++ alone. Nothing is stored between calls, so the functions can be
 * called in any order and give the same result each time. The texts are plain literals without
 * tr(), so a change of language does not alter them.
 */
#include "presentation/componants/keyboard_map.h"

#include <QVariantMap>

// One source for the title, so that all() and a caller looking for the player's section by its
// title compare the same string. Renaming the section here keeps both in step.
QString KeyboardMap::playerTitle()
{
    return QStringLiteral("Player");
}

// Returns a new list by value on each call, with sections and rows in the order written below. A
// row given two values gets an empty keyCodes from the default in Row; a third value fills it. Key
// texts are not unique: "Escape" and "Tab" each stand in two sections, so a row has to be looked
// up by section as well.
QList<KeyboardMap::Section> KeyboardMap::all()
{
    // The player's codes follow the order of the names in the row's text and match the cases of
    // PlayerShortcuts::actionFor; its Tab, N and G rows carry none, as that function has no case
    // for them. The steps are spelled out in words, not taken from the constants: "2 seconds" and
    // "10 seconds" repeat shortSeekStepUs and longSeekStepUs, "by 5" repeats volumeStep, and the
    // "first 2 seconds" of a chapter repeats backGraceUs. Changing one of those constants means
    // changing the text here too.
    return {
        {QStringLiteral("Every page"),
         {
             {QStringLiteral("Tab, Shift+Tab"),
              QStringLiteral("Next or previous control, in the order they stand")},
             {QStringLiteral("Enter, Space"),
              QStringLiteral("Press the focused button, link, tab, row or switch")},
             {QStringLiteral("Enter in a field"),
              QStringLiteral("Send the form, as its button does")},
             {QStringLiteral("Escape"),
              QStringLiteral(
                  "Close the dialog; back to the page before (from a lesson: only out of "
                  "full screen)")},
             {QStringLiteral("F1, ?"), QStringLiteral("This list of keys")},
         }},
        {QStringLiteral("Grids and lists"),
         {
             {QStringLiteral("Tab"),
              QStringLiteral("Into a grid of categories or lessons, at its current tile; Tab "
                             "again leaves it")},
             {QStringLiteral("Arrows"),
              QStringLiteral("The tile beside; the grid scrolls to it. The rows of the quality "
                             "list")},
             {QStringLiteral("B on a lesson tile"),
              QStringLiteral("Bookmark the lesson, or take its bookmark away")},
         }},
        {QStringLiteral("Accent colour"),
         {
             {QStringLiteral("Left, Right on the square"), QStringLiteral("Less or more colour")},
             {QStringLiteral("Up, Down on the square"), QStringLiteral("Lighter or darker")},
             {QStringLiteral("Left, Right on the hue track"), QStringLiteral("The hue")},
         }},
        {QStringLiteral("Lesson page"),
         {
             {QStringLiteral("T"),
              QStringLiteral("Transcript on or off (a lesson with captions of its own)")},
             {QStringLiteral("Ctrl+F"), QStringLiteral("Search the transcript while it is open")},
             {QStringLiteral("Enter, Shift+Enter in the search"),
              QStringLiteral("Next or previous match")},
             {QStringLiteral("Enter on a line of the transcript"),
              QStringLiteral("Play from that line")},
         }},
        {playerTitle(),
         {
             {QStringLiteral("Space, Play/Pause key"),
              QStringLiteral("Play or pause"),
              {Qt::Key_Space, Qt::Key_MediaTogglePlayPause}},
             {QStringLiteral("Play key, Pause key"),
              QStringLiteral("Play; pause"),
              {Qt::Key_MediaPlay, Qt::Key_MediaPause}},
             {QStringLiteral("Left, Right"),
              QStringLiteral("Back or on 2 seconds"),
              {Qt::Key_Left, Qt::Key_Right}},
             {QStringLiteral("J, I"),
              QStringLiteral("Back or on 10 seconds"),
              {Qt::Key_J, Qt::Key_I}},
             {QStringLiteral("Page Up, Page Down"),
              QStringLiteral("To the start of the chapter playing (the one before within its "
                             "first 2 seconds), or of the next one, on a lesson with chapters"),
              {Qt::Key_PageUp, Qt::Key_PageDown}},
             {QStringLiteral("Up, Down"),
              QStringLiteral("Volume up or down by 5"),
              {Qt::Key_Up, Qt::Key_Down}},
             {QStringLiteral("[, ], Backspace"),
              QStringLiteral("Slower, faster, normal speed"),
              {Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Backspace}},
             {QStringLiteral("F"), QStringLiteral("Full screen on or off"), {Qt::Key_F}},
             {QStringLiteral("Escape"), QStringLiteral("Leave full screen"), {Qt::Key_Escape}},
             {QStringLiteral("Next key, Previous key"),
              QStringLiteral("Next or previous lesson of a list"),
              {Qt::Key_MediaNext, Qt::Key_MediaPrevious}},
             {QStringLiteral("Tab"),
              QStringLiteral("Through the player's controls, which stay up while one has the "
                             "focus")},
             {QStringLiteral("N"),
              QStringLiteral("Pause and take a note stamped with the lesson's time")},
             {QStringLiteral("G"),
              QStringLiteral("The chapter list, on the chapter playing (a lesson with "
                             "chapters); Up, Down and Enter play from a chapter")},
         }},
        {QStringLiteral("Notes"),
         {
             {QStringLiteral("Enter in the note field"),
              QStringLiteral("Keep the note; the lesson goes on if it was playing")},
             {QStringLiteral("Escape in the note field"),
              QStringLiteral("Drop the note; the lesson goes on if it was playing")},
             {QStringLiteral("Up, Down, Enter in the notes panel"),
              QStringLiteral("Choose a note; take the lesson to its time")},
             {QStringLiteral("F2, Delete in the notes panel"),
              QStringLiteral("Edit the chosen note; delete it")},
             {QStringLiteral("Enter, Escape while editing a note"),
              QStringLiteral("Keep or drop the change")},
             {QStringLiteral("Down in the search of My notes"),
              QStringLiteral("Into the notes found")},
             {QStringLiteral("Up, Down, Enter in My notes"),
              QStringLiteral("Choose a note; open its lesson at its time")},
             {QStringLiteral("Delete in the bookmarks"),
              QStringLiteral("Take the chosen lesson's bookmark away")},
         }},
    };
}

// Rebuilds the whole structure on each read. The property is declared CONSTANT, which holds
// because all() depends on no state.
QVariantList KeyboardMap::sections() const
{
    QVariantList sections;
    // The list returned by all() is a temporary that the loop keeps alive until it ends, so the
    // references to sections and rows stay valid.
    for (const Section &section : all()) {
        // Declared inside the loop so that each section starts with an empty list; outside it,
        // rows of earlier sections would pile up.
        QVariantList rows;
        // QML finds the values by these names, so renaming "keys" or "action" breaks the views
        // without a compile error.
        for (const Row &row : section.rows)
            rows << QVariantMap{{QStringLiteral("keys"), row.keys},
                                {QStringLiteral("action"), row.action}};
        // The rows go in as one nested list value under "rows", not spliced into the outer list.
        sections << QVariantMap{{QStringLiteral("title"), section.title},
                                {QStringLiteral("rows"), rows}};
    }
    return sections;
}
