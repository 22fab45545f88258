#pragma once

#include "domain/models/json_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The signed-in user as the back-end describes it. Every field may be absent.
struct UserModel
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> profile;
    std::optional<QString> token;
    std::optional<bool> isAdmin;

    static UserModel fromJson(const QJsonObject &json);
    // "id", "name", "phone", "email", "profile", "token", "is_admin" in this order; none is null.
    JsonFields toJson() const;

    bool operator==(const UserModel &) const = default;
};
