/*
 * Builds the form by walking a table of keys and text fields, then adding the files that are set.
 */
#include "domain/requests/register_request.h"

#include <array>

RequestBody RegisterRequest::toJson() const
{
    RequestBody form;
    // The order of this table is the order of the form's text parts. It holds pointers to the
    // optionals, so *value below is the optional and **value its text.
    const std::array<std::pair<const char *, const std::optional<QString> *>, 7> texts{{
        {"name", &name},
        {"email", &email},
        {"password", &password},
        {"password_confirmation", &passwordConfirmation},
        {"mobile_token", &mobileToken},
        {"phone", &phone},
        {"code", &code},
    }};
    for (const auto &[key, value] : texts) {
        if (*value)
            form.add(QLatin1String(key), **value);
    }
    // The file's size is taken at this moment, so the form should be built only when it is about
    // to be sent.
    if (moneyReceipt)
        form.addFile(QStringLiteral("money_receipt"), FilePart::fromPath(*moneyReceipt));
    if (identificationCard)
        form.addFile(QStringLiteral("identification_card"),
                     FilePart::fromPath(*identificationCard));
    return form;
}
