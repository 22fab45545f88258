#pragma once

#include "domain/requests/request_body.h"

#include <QString>

#include <optional>

// The registration form, filled field by field by the registration and code screens. The two
// images are paths of local files chosen by the user.
struct RegisterRequest
{
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> passwordConfirmation;
    std::optional<QString> mobileToken;
    std::optional<QString> phone;
    std::optional<QString> code;
    std::optional<QString> identificationCard;
    std::optional<QString> moneyReceipt;

    // The form: the text fields that are set ("" counts as set) in the order "name", "email",
    // "password", "password_confirmation", "mobile_token", "phone", "code", then the file parts
    // "money_receipt" and "identification_card", each under its file's base name.
    RequestBody toJson() const;

    bool operator==(const RegisterRequest &) const = default;
};
