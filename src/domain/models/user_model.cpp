/*
 * Maps the user record to and from JSON key by key. Reading leaves a field none when its key has
 * the wrong type, and writing turns none into null, so an object written here reads back as an
 * equal record.
 */
#include "domain/models/user_model.h"

#include "domain/models/json_read.h"

using JsonFieldsText::orNull;

// No conversion is tried: an "id" sent as the number 7 leaves id none. Texts are read at full
// length, because a token cut by shownText would be a different token.
UserModel UserModel::fromJson(const QJsonObject &json)
{
    UserModel user;
    user.id = JsonRead::text(json, QLatin1StringView("id"));
    user.name = JsonRead::text(json, QLatin1StringView("name"));
    user.phone = JsonRead::text(json, QLatin1StringView("phone"));
    user.email = JsonRead::text(json, QLatin1StringView("email"));
    user.profile = JsonRead::text(json, QLatin1StringView("profile"));
    user.token = JsonRead::text(json, QLatin1StringView("token"));
    user.isAdmin = JsonRead::flag(json, QLatin1StringView("is_admin"));
    return user;
}

JsonFields UserModel::toJson() const
{
    return {
        {QStringLiteral("id"), orNull(id)},
        {QStringLiteral("name"), orNull(name)},
        {QStringLiteral("phone"), orNull(phone)},
        {QStringLiteral("email"), orNull(email)},
        {QStringLiteral("profile"), orNull(profile)},
        {QStringLiteral("token"), orNull(token)},
        {QStringLiteral("is_admin"), orNull(isAdmin)},
    };
}
