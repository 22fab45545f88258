#include "data/sources/api/multipart_form.h"

#include <QFile>
#include <QHttpPart>
#include <QNetworkRequest>

namespace {

QHttpPart textPart(const QString &key, const QJsonValue &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=\"" + MultipartForm::quotedParameter(key) + '"');
    part.setBody(value.toVariant().toString().toUtf8());
    return part;
}

} // namespace

QByteArray MultipartForm::quotedParameter(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return bytes;
}

std::variant<std::unique_ptr<QHttpMultiPart>, MultipartForm::Unreadable>
MultipartForm::build(const RequestBody &body)
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const RequestBody::Field &field : body.fields()) {
        const auto *file = std::get_if<FilePart>(&field.value);
        if (!file) {
            form->append(textPart(field.key, std::get<QJsonValue>(field.value)));
            continue;
        }
        auto *device = new QFile(file->path, form.get());
        if (!device->open(QIODevice::ReadOnly))
            return Unreadable{file->fileName};
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + quotedParameter(field.key) +
                                                     "\"; filename=\"" +
                                                     quotedParameter(file->fileName) + '"');
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/octet-stream"));
        part.setBodyDevice(device);
        form->append(part);
    }
    return form;
}
