#pragma once

#include "domain/models/user_model.h"
#include "domain/models/video.h"
#include "domain/models/video_category.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What the repositories take out of a decoded answer body. An answer that does not hold what is
// expected where it is expected (an object, an array, the "data" key) gives none: the operation
// has failed, it is not an empty success.
namespace Answers {

// The body itself is the user object.
std::optional<UserModel> user(const QJsonValue &body);
// The text at "data" → "code".
std::optional<QString> otpCode(const QJsonValue &body);
// The body itself is the array of categories; each must carry a usable id.
std::optional<QList<VideoCategory>> categories(const QJsonValue &body);
// The array of categories under "data"; each must carry a usable id.
std::optional<QList<VideoCategory>> childCategories(const QJsonValue &body);
// The array of lessons under "data".
std::optional<QList<Video>> videos(const QJsonValue &body);

} // namespace Answers
