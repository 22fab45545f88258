/*
 * Searches the link with one shared pattern; without a match captured(1) is empty.
 */
#include "domain/models/vimeo_link.h"

#include <QRegularExpression>

QString vimeoIdFromUrl(const QString &url)
{
    static const QRegularExpression idAfterDomain(QStringLiteral("vimeo\\.com/([0-9]+)"));
    return idAfterDomain.match(url).captured(1);
}
