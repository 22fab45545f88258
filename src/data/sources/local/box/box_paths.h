#pragma once

#include <QDateTime>
#include <QString>

// The files of one box inside its directory. The name is lower-cased, so "Settings" and
// "settings" are the same box.
//   NAME.box      the frames, appended in write order
//   NAME.boxcopy  the compaction copy, moved over NAME.box once complete
//   NAME.lock     held with an exclusive lock while the box is open; no content
//   NAME.box.cut-YYYYMMDD-HHMMSS[-N]  the bytes cut off the end of NAME.box at an open, kept
//                 because they may be something the program never wrote (a user's own file)
struct BoxPaths
{
    QString directory;
    QString box;
    QString copy;
    QString lock;

    static BoxPaths of(const QString &directory, const QString &name);
    // Where the tail cut off at `when` is kept; `attempt` > 0 when an earlier name was taken.
    QString cutTail(const QDateTime &when, int attempt) const;
    // A usable name is a plain file name: not empty, no path separators, not "." or "..".
    static bool isUsableName(const QString &name);
};
