#include "domain/models/answers.h"

#include <QJsonArray>
#include <QJsonObject>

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
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            return std::nullopt;
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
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
    return recordsOf<VideoCategory>(body);
}

std::optional<QList<VideoCategory>> Answers::childCategories(const QJsonValue &body)
{
    return recordsOf<VideoCategory>(dataOf(body));
}

std::optional<QList<Video>> Answers::videos(const QJsonValue &body)
{
    return recordsOf<Video>(dataOf(body));
}
