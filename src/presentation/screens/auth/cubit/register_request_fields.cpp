#include "presentation/screens/auth/cubit/register_request_fields.h"

void RegisterRequestFields::renew()
{
    m_request = RegisterRequest{};
    emit changed();
}

void RegisterRequestFields::set(std::optional<QString> &field, const QString &value)
{
    // A written "" is a value (the form sends it), unlike a field never written.
    if (field == value)
        return;
    field = value;
    emit changed();
}
