#pragma once

#include "domain/requests/register_request.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The pending registration as the views see it: each field of the request as a text property
// they write at every keystroke or chosen image ("" shows for a field not set yet).
class RegisterRequestFields : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pending registration belongs to AuthCubit")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString passwordConfirmation READ passwordConfirmation WRITE
                   setPasswordConfirmation NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    // Local paths of the chosen images.
    Q_PROPERTY(QString identificationCard READ identificationCard WRITE setIdentificationCard
                   NOTIFY changed)
    Q_PROPERTY(QString moneyReceipt READ moneyReceipt WRITE setMoneyReceipt NOTIFY changed)

public:
    explicit RegisterRequestFields(QObject *parent = nullptr) : QObject(parent) {}

    RegisterRequest &request() { return m_request; }
    const RegisterRequest &request() const { return m_request; }
    // Starts a new, empty request.
    void renew();

    QString name() const { return m_request.name.value_or(QString()); }
    QString email() const { return m_request.email.value_or(QString()); }
    QString phone() const { return m_request.phone.value_or(QString()); }
    QString password() const { return m_request.password.value_or(QString()); }
    QString passwordConfirmation() const { return m_request.passwordConfirmation.value_or(QString()); }
    QString code() const { return m_request.code.value_or(QString()); }
    QString identificationCard() const { return m_request.identificationCard.value_or(QString()); }
    QString moneyReceipt() const { return m_request.moneyReceipt.value_or(QString()); }

    void setName(const QString &value) { set(m_request.name, value); }
    void setEmail(const QString &value) { set(m_request.email, value); }
    void setPhone(const QString &value) { set(m_request.phone, value); }
    void setPassword(const QString &value) { set(m_request.password, value); }
    void setPasswordConfirmation(const QString &value) { set(m_request.passwordConfirmation, value); }
    void setCode(const QString &value) { set(m_request.code, value); }
    void setIdentificationCard(const QString &value) { set(m_request.identificationCard, value); }
    void setMoneyReceipt(const QString &value) { set(m_request.moneyReceipt, value); }

signals:
    void changed();

private:
    void set(std::optional<QString> &field, const QString &value);

    RegisterRequest m_request;
};
