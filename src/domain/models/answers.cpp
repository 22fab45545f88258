#include "domain/models/answers.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

QJsonValue dataOf(const QJsonValue &body)
{
    return body.isObject() ? body.toObject().value(QLatin1StringView("data")) : QJsonValue();
}

// Every element must be an object: a page with a stray value is malformed as a whole rather
// than shown with a blank tile.
template <typename Record> std::optional<QList<Record>> recordsOf(const QJsonValue &array)
{
    if (!array.isArray())
        return std::nullopt;
    const QJsonArray elements = array.toArray();
    QList<Record> records;
    records.reserve(elements.size());
    for (const QJsonValue element : elements) {
        if (!element.isObject())
            return std::nullopt;
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
}

// A category is reached by its id: one without a usable id (missing, text, fractional or
// beyond 2^53) would open some other list, so it makes the answer malformed like a stray value.
std::optional<QList<VideoCategory>> categoriesOf(const QJsonValue &array)
{
    std::optional<QList<VideoCategory>> categories = recordsOf<VideoCategory>(array);
    if (categories && std::any_of(categories->cbegin(), categories->cend(),
                                  [](const VideoCategory &category) { return !category.id; }))
        return std::nullopt;
    return categories;
}

} // namespace

std::optional<UserModel> Answers::user(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    return UserModel::fromJson(body.toObject());
}

std::optional<QString> Answers::otpCode(const QJsonValue &body)
{
    const QJsonValue code = dataOf(body).toObject().value(QLatin1StringView("code"));
    if (!code.isString())
        return std::nullopt;
    return code.toString();
}

std::optional<QList<VideoCategory>> Answers::categories(const QJsonValue &body)
{
    return categoriesOf(body);
}

std::optional<QList<VideoCategory>> Answers::childCategories(const QJsonValue &body)
{
    return categoriesOf(dataOf(body));
}

std::optional<QList<Video>> Answers::videos(const QJsonValue &body)
{
    return recordsOf<Video>(dataOf(body));
}
