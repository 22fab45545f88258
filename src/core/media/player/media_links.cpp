#include "core/media/player/media_links.h"

#include <QRegularExpression>

bool MediaLinks::isPlayable(const QUrl &link)
{
    return link.isValid() && link.scheme() == QLatin1String("https") && !link.host().isEmpty();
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
