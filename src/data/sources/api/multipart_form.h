#pragma once

#include "data/sources/api/single_send_body.h"
#include "domain/requests/request_body.h"

#include <memory>
#include <variant>

// A request body as multipart/form-data: each JSON value becomes a text field, each file a part
// that streams the file from disk under its base name. Keys keep their order.
namespace MultipartForm {

struct Form
{
    std::unique_ptr<SingleSendBody> body;
    // "multipart/form-data; boundary=…"
    QByteArray contentType;
};

// The form, or the name of the first file that cannot be opened (nothing is sent then).
struct Unreadable
{
    QString fileName;
};
std::variant<Form, Unreadable> build(const RequestBody &body);

// A field name or file name as it may stand inside the quotes of a Content-Disposition header:
// quote and line breaks percent-encoded, so a chosen file's name cannot break the form.
QByteArray quotedParameter(const QString &value);

} // namespace MultipartForm
