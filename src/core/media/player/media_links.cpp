/*
 * Decides which links may be played and shortens links for the log.
 */
#include "core/media/player/media_links.h"

#include "core/network/links/network_link.h"

#include <QRegularExpression>

QUrl MediaLinks::playable(const QString &text)
{
    return NetworkLink::https(text);
}

QString MediaLinks::forLog(const QUrl &link)
{
    return link.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toDisplayString();
}

QString MediaLinks::withoutQueries(const QString &text)
{
    static const QRegularExpression query(
        QStringLiteral("([a-zA-Z][a-zA-Z0-9+.-]*://[^\\s?#]*)[?#]\\S*"));
    return QString(text).replace(query, QStringLiteral("\\1"));
}
