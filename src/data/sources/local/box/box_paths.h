#pragma once

#include <QString>

// The files of one box inside its directory. The name is lower-cased, so "Settings" and
// "settings" are the same box.
//   NAME.box      the frames, appended in write order
//   NAME.boxcopy  the compaction copy, moved over NAME.box once complete
//   NAME.lock     held with an exclusive lock while the box is open; no content
struct BoxPaths
{
    QString directory;
    QString box;
    QString copy;
    QString lock;

    static BoxPaths of(const QString &directory, const QString &name);
    // A usable name is a plain file name: not empty, no path separators, not "." or "..".
    static bool isUsableName(const QString &name);
};
