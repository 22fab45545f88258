/*
 * Takes the first capture of a pattern compiled once, on first use.
 */
#include "vimeo_id.h"

#include <QRegularExpression>

QString vimeoIdFromUrl(const QString &url)
{
    static const QRegularExpression pattern(QStringLiteral("vimeo\\.com/([0-9]+)"));
    return pattern.match(url).captured(1);
}
