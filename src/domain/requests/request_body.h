#pragma once

#include "domain/models/json_fields.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>
#include <variant>

// A file sent as one part of a multipart form. Only its path, name and size are known up
// front; its bytes are streamed from disk while the form is sent.
struct FilePart
{
    QString path;
    QString fileName; // the last segment of the path
    qint64 size = 0;

    // Reads the size now; a file that is gone by then has size 0 and fails when it is opened.
    static FilePart fromPath(const QString &path);

    bool operator==(const FilePart &) const = default;
};

// The body of a write: keys in the order they were added, each holding a JSON value or (for
// forms) a file. Sent either as a JSON object or as a multipart form.
class RequestBody
{
public:
    using Value = std::variant<QJsonValue, FilePart>;
    struct Field
    {
        QString key;
        Value value;
        bool operator==(const Field &) const = default;
    };

    RequestBody() = default;
    RequestBody(std::initializer_list<std::pair<QString, QJsonValue>> fields);

    void add(const QString &key, const QJsonValue &value);
    void addFile(const QString &key, const FilePart &file);

    const QList<Field> &fields() const { return m_fields; }
    QStringList keys() const;
    bool hasFiles() const;

    // The JSON values in order; file parts have no JSON form and are left out.
    JsonFields jsonFields() const;

private:
    QList<Field> m_fields;
};
