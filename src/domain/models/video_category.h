#pragma once

#include "domain/models/json_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One node of the catalogue tree. Every field may be absent.
struct VideoCategory
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> hasChildren;

    static VideoCategory fromJson(const QJsonObject &json);
    // "id" (0 when absent) and "name" ("" when absent); whether it has children is not written.
    JsonFields toJson() const;

    bool operator==(const VideoCategory &) const = default;
};
