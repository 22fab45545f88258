#pragma once

#include "domain/models/json_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One lesson of the catalogue. `url` is the lesson's Vimeo page address, `poster` the address
// of its poster image. Every field may be absent.
struct Video
{
    std::optional<qint64> id;
    std::optional<QString> url;
    std::optional<QString> title;
    std::optional<QString> poster;

    static Video fromJson(const QJsonObject &json);
    // "id", "url", "title", "poster" in this order; none is null.
    JsonFields toJson() const;

    bool operator==(const Video &) const = default;
};
