#pragma once

#include "domain/models/user_model.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

// Which account entries the settings screen offers for the signed-in user.
class AccountEntries : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool deleteAccountShown READ deleteAccountShown NOTIFY deleteAccountShownChanged)

public:
    explicit AccountEntries(QObject *parent = nullptr);

    // Only a loaded record that says it is not an administrator may delete itself: no record,
    // an administrator and a record without the flag get no entry.
    static bool showsDeleteAccount(const std::optional<UserModel> &user);
    bool deleteAccountShown() const;

signals:
    void deleteAccountShownChanged();
};
