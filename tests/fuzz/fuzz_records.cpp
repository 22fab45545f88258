// Feeds arbitrary answers to the decoding of answer bodies and to the record and answer readers.
// The first byte picks the declared content type, the rest is the body. Beyond not crashing:
// a list holds one record per element, and every record survives its own serialised form.

#include "domain/models/answers.h"
#include "domain/models/response_decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray contentTypes[] = {"application/json",
                                   "application/json; charset=utf-8",
                                   "application/problem+json",
                                   "text/plain",
                                   "",
                                   "text/json"};

QJsonObject reparsed(const JsonFields &fields)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(JsonFieldsText::toJson(fields), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        std::abort();
    return document.object();
}

template <typename Record>
void checkList(const std::optional<QList<Record>> &records, const QJsonValue &array)
{
    if (!records)
        return;
    if (!array.isArray() || records->size() != array.toArray().size())
        std::abort();
    for (const Record &record : *records) {
        if (Record::fromJson(reparsed(record.toJson())) != record)
            std::abort();
    }
}

// A category's serialised form leaves out whether it has children and writes 0 and "" for
// what is absent.
void checkCategories(const std::optional<QList<VideoCategory>> &categories, const QJsonValue &array)
{
    if (!categories)
        return;
    if (!array.isArray() || categories->size() != array.toArray().size())
        std::abort();
    for (const VideoCategory &category : *categories) {
        const VideoCategory back = VideoCategory::fromJson(reparsed(category.toJson()));
        if (back.id != category.id.value_or(0) || back.name != category.name.value_or(QString()))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray &contentType = contentTypes[data[0] % std::size(contentTypes)];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::optional<QJsonValue> decoded = ResponseDecoding::decode(contentType, body);
    if (!decoded)
        return 0;
    if (!ResponseDecoding::isJsonContentType(contentType) && !decoded->isString())
        std::abort();

    if (const auto user = Answers::user(*decoded)) {
        if (UserModel::fromJson(reparsed(user->toJson())) != *user)
            std::abort();
    }
    if (const auto code = Answers::otpCode(*decoded); code && !decoded->isObject())
        std::abort();
    const QJsonValue list =
        decoded->isObject() ? decoded->toObject().value(QLatin1StringView("data")) : QJsonValue();
    checkCategories(Answers::categories(*decoded), *decoded);
    checkCategories(Answers::childCategories(*decoded), list);
    checkList(Answers::videos(*decoded), list);
    return 0;
}
