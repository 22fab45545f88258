/*
 * Maps a lesson record to and from JSON. The title is capped as it is read, so a record written
 * again carries the shortened title; url and poster stay whole, since a cut address is a different
 * address.
 */
#include "domain/models/video.h"

#include "domain/models/json_read.h"

using JsonFieldsText::orNull;

Video Video::fromJson(const QJsonObject &json)
{
    Video video;
    video.id = JsonRead::integer(json, QLatin1StringView("id"));
    video.url = JsonRead::text(json, QLatin1StringView("url"));
    video.title = JsonRead::shownText(json, QLatin1StringView("title"));
    video.poster = JsonRead::text(json, QLatin1StringView("poster"));
    return video;
}

JsonFields Video::toJson() const
{
    return {
        {QStringLiteral("id"), orNull(id)},
        {QStringLiteral("url"), orNull(url)},
        {QStringLiteral("title"), orNull(title)},
        {QStringLiteral("poster"), orNull(poster)},
    };
}
