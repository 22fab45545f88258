/*
 * Frames the fields of a request as multipart parts in a SingleSendBody that is returned open for
 * reading. Each part is a head, a value and a line break, and the closing boundary follows the
 * last one. Files are handed over as open devices, and the first that fails to open ends the build
 * and discards the partial form.
 */
#include "data/sources/api/multipart_form.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Random enough that no text or picture of the form holds it by chance.
QByteArray newBoundary()
{
    QByteArray random(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes make 4 words, and later 32 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / int(sizeof(quint32)));
    return QByteArrayLiteral("quorvel-form-") + random.toHex();
}

QByteArray partHead(const QByteArray &boundary, const QByteArray &disposition,
                    const QByteArray &contentType = {})
{
    QByteArray head = "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    // The blank line separates the part's headers from its content.
    return head + "\r\n";
}

} // namespace

QByteArray MultipartForm::quotedParameter(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return bytes;
}

std::variant<MultipartForm::Form, MultipartForm::Unreadable>
MultipartForm::build(const RequestBody &body)
{
    const QByteArray boundary = newBoundary();
    auto form = std::make_unique<SingleSendBody>();
    for (const RequestBody::Field &field : body.fields()) {
        const QByteArray name = "form-data; name=\"" + quotedParameter(field.key) + '"';
        const auto *file = std::get_if<FilePart>(&field.value);
        if (!file) {
            const auto &value = std::get<QJsonValue>(field.value);
            // The value is sent as plain text, not JSON: a string has no quotes, and true becomes
            // the text true.
            form->append(partHead(boundary, name) + value.toVariant().toString().toUtf8() + "\r\n");
            continue;
        }
        auto device = std::make_unique<QFile>(file->path);
        if (!device->open(QIODevice::ReadOnly))
            return Unreadable{file->fileName};
        form->append(partHead(boundary,
                              name + "; filename=\"" + quotedParameter(file->fileName) + '"',
                              "application/octet-stream"));
        form->append(std::move(device));
        // Belongs to the framing, not the file: a boundary has to start on a new line.
        form->append(QByteArrayLiteral("\r\n"));
    }
    form->append("--" + boundary + "--\r\n");
    form->open(QIODevice::ReadOnly);
    return Form{std::move(form), "multipart/form-data; boundary=" + boundary};
}
