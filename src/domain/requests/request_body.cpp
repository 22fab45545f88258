/*
 * Keeps a body's fields in one ordered list whose values are either JSON or a file. Both kinds are
 * appended to that list, and hasFiles and jsonFields tell them apart by the type the variant
 * holds.
 */
#include "domain/requests/request_body.h"

#include <QFileInfo>
#include <algorithm>

FilePart FilePart::fromPath(const QString &path)
{
    const QFileInfo info(path);
    return FilePart{path, info.fileName(), info.size()};
}

RequestBody::RequestBody(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    for (const auto &[key, value] : fields)
        add(key, value);
}

// Appends without looking for an equal key: adding "a" twice keeps both fields, and keys() then
// lists it twice.
void RequestBody::add(const QString &key, const QJsonValue &value)
{
    m_fields.append(Field{key, value});
}

void RequestBody::addFile(const QString &key, const FilePart &file)
{
    m_fields.append(Field{key, file});
}

QStringList RequestBody::keys() const
{
    QStringList keys;
    for (const Field &field : m_fields)
        keys.append(field.key);
    return keys;
}

bool RequestBody::hasFiles() const
{
    return std::ranges::any_of(
        m_fields, [](const Field &field) { return std::holds_alternative<FilePart>(field.value); });
}

JsonFields RequestBody::jsonFields() const
{
    JsonFields json;
    for (const Field &field : m_fields) {
        // get_if gives null for a file part, which skips it, so with files the result is shorter
        // than keys().
        if (const auto *value = std::get_if<QJsonValue>(&field.value))
            json.append({field.key, *value});
    }
    return json;
}
