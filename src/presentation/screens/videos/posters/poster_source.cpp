#include "presentation/screens/videos/posters/poster_source.h"

QUrl posterSource(const std::optional<QString> &poster)
{
    if (!poster)
        return {};
    const QUrl url(*poster, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}
