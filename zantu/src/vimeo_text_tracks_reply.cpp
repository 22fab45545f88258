/*
 * Turns a reply body into a list of usable tracks or an error string. A fault in the document as a
 * whole ends the reading with an error, while an unfit entry is only passed over, so a valid reply
 * can still give an empty list.
 */
#include "vimeo_text_tracks_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QUrl>

namespace {

QString text(const QJsonObject &entry, QLatin1String key)
{
    return entry.value(key).toString();
}

bool isHttps(const QString &link)
{
    // Strict mode rejects a link with illegal characters instead of repairing it; QUrl lowers the
    // scheme's case, so "HTTPS" passes too.
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

VimeoTextTracksReply::Result VimeoTextTracksReply::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the reply is not JSON: ") + error.errorString();
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!document.isObject() || !data.isArray())
        return QStringLiteral("the reply holds no \"data\" list");

    Tracks result;
    const QJsonArray entries = data.toArray();
    for (const QJsonValue value : entries) {
        // Counts kept tracks, not entries read: after the 64th kept one, later refused links go
        // uncounted.
        if (result.tracks.size() == maxTracks)
            break;
        const QJsonObject entry = value.toObject();
        const VimeoTextTrack track{
            text(entry, QLatin1String("type")), text(entry, QLatin1String("language")),
            text(entry, QLatin1String("name")), entry.value(QLatin1String("active")).toBool(),
            text(entry, QLatin1String("link"))};
        const bool knownKind =
            track.kind == QLatin1String("captions") || track.kind == QLatin1String("subtitles");
        if (!knownKind || track.language.isEmpty() || track.link.isEmpty())
            continue;
        // Tested last, so an entry already dropped for its kind or language isn't counted as
        // refused.
        if (!isHttps(track.link)) {
            ++result.refusedLinks;
            continue;
        }
        result.tracks.append(track);
    }
    return result;
}
