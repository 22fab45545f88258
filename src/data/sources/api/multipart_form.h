#pragma once

#include "domain/requests/request_body.h"

#include <QHttpMultiPart>

#include <memory>
#include <variant>

// A request body as multipart/form-data: each JSON value becomes a text field, each file a part
// that streams the file from disk under its base name. Keys keep their order.
namespace MultipartForm {

// The form, or the name of the first file that cannot be opened (nothing is sent then).
struct Unreadable
{
    QString fileName;
};
std::variant<std::unique_ptr<QHttpMultiPart>, Unreadable> build(const RequestBody &body);

// A field name or file name as it may stand inside the quotes of a Content-Disposition header:
// quote and line breaks percent-encoded, so a chosen file's name cannot break the form.
QByteArray quotedParameter(const QString &value);

} // namespace MultipartForm
