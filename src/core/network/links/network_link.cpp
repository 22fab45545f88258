#include "core/network/links/network_link.h"

namespace {

// Longer than any real address; keeps a hostile answer from making us parse megabytes.
constexpr qsizetype maximumLinkLength = 4096;

} // namespace

QUrl NetworkLink::https(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maximumLinkLength)
        return {};
    QUrl url(trimmed.toString(), QUrl::StrictMode);
    // An empty user name ("https://@host") is credentials too: QUrl reports no user info,
    // yet keeps the "@" in every form the link is handed on in.
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https") ||
        url.host().isEmpty() || url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')))
        return {};
    // Measured again as it goes on the wire, where every non-ASCII character takes up to
    // twelve: so the link passes this check the same way in whatever form it is handed on.
    if (url.toEncoded().size() > maximumLinkLength)
        return {};
    return url;
}
