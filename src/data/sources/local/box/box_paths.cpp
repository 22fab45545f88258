/*
 * Derives a box's file paths from its folder and lower-cased name, and decides which names may be
 * used.
 */
#include "box_paths.h"

#include <QDir>

BoxPaths BoxPaths::of(const QString &directory, const QString &name)
{
    const QDir dir(directory);
    const QString base = name.toLower();
    return {dir.absolutePath(), dir.absoluteFilePath(base + QStringLiteral(".box")),
            dir.absoluteFilePath(base + QStringLiteral(".boxcopy")),
            dir.absoluteFilePath(base + QStringLiteral(".lock"))};
}

QString BoxPaths::cutTail(const QDateTime &when, int attempt) const
{
    QString name = box + QStringLiteral(".cut-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first name has no suffix; attempt 2 ends in "-2".
    if (attempt > 0)
        name += QLatin1Char('-') + QString::number(attempt);
    return name;
}

bool BoxPaths::isUsableName(const QString &name)
{
    // A NUL is refused because it would end the path early in the system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}
