/*
 * Maps a category to and from JSON and loses detail on the way out: a none id becomes 0 and
 * hasChildren is dropped, so the output may read back as a different record.
 */
#include "domain/models/video_category.h"

#include "domain/models/json_read.h"

VideoCategory VideoCategory::fromJson(const QJsonObject &json)
{
    VideoCategory category;
    category.id = JsonRead::integer(json, QLatin1StringView("id"));
    category.name = JsonRead::shownText(json, QLatin1StringView("name"));
    category.hasChildren = JsonRead::flag(json, QLatin1StringView("hasChildren"));
    return category;
}

JsonFields VideoCategory::toJson() const
{
    return {
        {QStringLiteral("id"), QJsonValue(id.value_or(0))},
        {QStringLiteral("name"), QJsonValue(name.value_or(QString()))},
    };
}
