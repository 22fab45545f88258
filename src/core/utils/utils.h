#pragma once

#include "domain/models/user_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

// Application-wide values that have no other owner, and the small operations around them.
// All of it lives on the UI thread for the whole run.
class Utils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppMode appMode READ appMode NOTIFY appModeChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString authToken READ authToken NOTIFY authTokenChanged)
    // The signed-in user's record as a map of its JSON keys, or null when there is none.
    Q_PROPERTY(QVariant currentUser READ currentUserValue NOTIFY currentUserChanged)

public:
    enum class AppMode { Dark, Light };
    Q_ENUM(AppMode)

    // A text selection as base and extent offsets; (-1, -1) means no selection.
    struct Selection
    {
        int base = -1;
        int extent = -1;
        bool operator==(const Selection &) const = default;
    };

    static Utils *instance();
    static Utils *create(QQmlEngine *, QJSEngine *);

    AppMode appMode() const { return m_appMode; }
    void setAppMode(AppMode mode);
    QString appVersion() const { return m_appVersion; }
    QString authToken() const { return m_authToken; }
    void setAuthToken(const QString &token);
    const std::optional<UserModel> &currentUser() const { return m_currentUser; }
    void setCurrentUser(const std::optional<UserModel> &user);
    QVariant currentUserValue() const;
    // Sent as "mobile_token" at sign-in; nothing in the client assigns it, so it stays none.
    std::optional<QString> mobileToken() const { return std::nullopt; }

    // Clears the token (in memory at once; the stored one through storedTokenRemovalNeeded,
    // without waiting) and leaves only the sign-in page on the navigation stack.
    Q_INVOKABLE static void removeToken();
    // Moves a caret that stands just before the last character to the very end: typing a
    // right-to-left character leaves it there. Anything else is left alone.
    Q_INVOKABLE static void fixRtlLastChar(QObject *controller);
    static std::optional<Selection> rtlLastCharFix(int textLength, Selection current);
    static void getVerison();

signals:
    void appModeChanged();
    void authTokenChanged();
    void currentUserChanged();
    // The token kept in the secret store is to be removed as well.
    void storedTokenRemovalNeeded();

private:
    explicit Utils(QObject *parent = nullptr) : QObject(parent) {}

    AppMode m_appMode = AppMode::Dark;
    QString m_appVersion;
    QString m_authToken;
    std::optional<UserModel> m_currentUser;
};
