#pragma once

#include "domain/requests/register_request.h"
#include "presentation/componants/text_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

// The pending registration as the views see it: one text controller for each field the
// registration pane shows (the images as their local paths). What a controller holds is written
// into the request at once, so the pane shows exactly what would be sent; a new request empties
// every controller.
class RegisterRequestFields : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pending registration belongs to AuthCubit")
    Q_PROPERTY(TextController *name READ nameController CONSTANT)
    Q_PROPERTY(TextController *email READ emailController CONSTANT)
    Q_PROPERTY(TextController *phone READ phoneController CONSTANT)
    Q_PROPERTY(TextController *password READ passwordController CONSTANT)
    Q_PROPERTY(TextController *passwordConfirmation READ passwordConfirmationController CONSTANT)
    Q_PROPERTY(TextController *identificationCard READ identificationCardController CONSTANT)
    Q_PROPERTY(TextController *moneyReceipt READ moneyReceiptController CONSTANT)

public:
    explicit RegisterRequestFields(QObject *parent = nullptr);

    const RegisterRequest &request() const { return m_request; }
    // Starts a new, empty request: no field written, every controller empty.
    void renew();

    TextController *nameController() const { return m_name; }
    TextController *emailController() const { return m_email; }
    TextController *phoneController() const { return m_phone; }
    TextController *passwordController() const { return m_password; }
    TextController *passwordConfirmationController() const { return m_passwordConfirmation; }
    TextController *identificationCardController() const { return m_identificationCard; }
    TextController *moneyReceiptController() const { return m_moneyReceipt; }

    QString email() const { return m_request.email.value_or(QString()); }

    // A written "" is a value (the form sends it), unlike a field never written.
    void setName(const QString &value) { write(m_request.name, m_name, value); }
    void setEmail(const QString &value) { write(m_request.email, m_email, value); }
    void setPhone(const QString &value) { write(m_request.phone, m_phone, value); }
    void setPassword(const QString &value) { write(m_request.password, m_password, value); }
    void setPasswordConfirmation(const QString &value)
    {
        write(m_request.passwordConfirmation, m_passwordConfirmation, value);
    }
    void setIdentificationCard(const QString &value)
    {
        write(m_request.identificationCard, m_identificationCard, value);
    }
    void setMoneyReceipt(const QString &value)
    {
        write(m_request.moneyReceipt, m_moneyReceipt, value);
    }
    // The code has no field of the pane; the code screen writes it.
    void setCode(const QString &value) { m_request.code = value; }

private:
    TextController *follow(std::optional<QString> RegisterRequest::*field);
    void write(std::optional<QString> &field, TextController *controller, const QString &value);

    RegisterRequest m_request;
    // True while a new request empties the controllers: that is not a written "".
    bool m_renewing = false;
    TextController *m_name;
    TextController *m_email;
    TextController *m_phone;
    TextController *m_password;
    TextController *m_passwordConfirmation;
    TextController *m_identificationCard;
    TextController *m_moneyReceipt;
};
