/*
 * Keeps a request and its text controllers in step. Typing flows from a controller's textChanged
 * into the field it follows, a write from code goes to both sides, and a renewal empties both with
 * the typing path switched off.
 */
#include "presentation/screens/auth/cubit/register_request_fields.h"

RegisterRequestFields::RegisterRequestFields(QObject *parent)
    : QObject(parent), m_name(follow(&RegisterRequest::name)),
      m_email(follow(&RegisterRequest::email)), m_phone(follow(&RegisterRequest::phone)),
      m_password(follow(&RegisterRequest::password)),
      m_passwordConfirmation(follow(&RegisterRequest::passwordConfirmation)),
      m_identificationCard(follow(&RegisterRequest::identificationCard)),
      m_moneyReceipt(follow(&RegisterRequest::moneyReceipt))
{
}

TextController *RegisterRequestFields::follow(std::optional<QString> RegisterRequest::*field)
{
    auto *controller = new TextController(this);
    connect(controller, &TextController::textChanged, this, [this, controller, field] {
        // Clearing can report a text change; without this check the renewed request would hold ""
        // in fields that have to stay unwritten.
        if (!m_renewing)
            m_request.*field = controller->text();
    });
    return controller;
}

void RegisterRequestFields::write(std::optional<QString> &field, TextController *controller,
                                  const QString &value)
{
    // Set directly, since writing "" to an already empty controller may bring no textChanged to
    // carry it here.
    field = value;
    controller->setText(value);
}

void RegisterRequestFields::renew()
{
    m_renewing = true;
    m_request = RegisterRequest{};
    for (TextController *controller : {m_name, m_email, m_phone, m_password, m_passwordConfirmation,
                                       m_identificationCard, m_moneyReceipt})
        controller->clear();
    m_renewing = false;
}
