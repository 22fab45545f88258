/*
 * Holds the run's application-wide values in one shared instance and tells bound views when they
 * change. Each setter returns early on an equal value, so its signal stands for a real change. The
 * static helpers work on that instance or on a text input handed to them.
 */
#include "core/utils/utils.h"

#include "core/routes/navigator.h"

#include <QVariant>

Utils *Utils::instance()
{
    static auto *utils = new Utils;
    return utils;
}

Utils *Utils::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Utils::setAppMode(AppMode mode)
{
    if (m_appMode == mode)
        return;
    m_appMode = mode;
    emit appModeChanged();
}

void Utils::setAuthToken(const QString &token)
{
    if (m_authToken == token)
        return;
    m_authToken = token;
    emit authTokenChanged();
}

void Utils::setCurrentUser(const std::optional<UserModel> &user)
{
    if (m_currentUser == user)
        return;
    m_currentUser = user;
    emit currentUserChanged();
}

QVariant Utils::currentUserValue() const
{
    // A null pointer value reaches QML as null, whereas an empty QVariant would arrive as
    // undefined.
    if (!m_currentUser)
        return QVariant::fromValue(nullptr);
    return JsonFieldsText::toVariantMap(m_currentUser->toJson());
}

void Utils::removeToken()
{
    // The token in memory goes first, so whatever reacts to the removal signal or the page change
    // already sees an empty one.
    instance()->setAuthToken(QString());
    emit instance()->storedTokenRemovalNeeded();
    Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("auth"));
}

// For five characters, a caret at (4, 4) gives (5, 5); a caret at (2, 2) or a selection from 3 to
// 4 gives nullopt.
std::optional<Utils::Selection> Utils::rtlLastCharFix(int textLength, Selection current)
{
    const Selection beforeLast{textLength - 1, textLength - 1};
    if (current != beforeLast)
        return std::nullopt;
    return Selection{textLength, textLength};
}

void Utils::fixRtlLastChar(QObject *controller)
{
    if (!controller)
        return;
    const int length = controller->property("length").toInt();
    const int start = controller->property("selectionStart").toInt();
    const int end = controller->property("selectionEnd").toInt();
    const int cursor = controller->property("cursorPosition").toInt();
    // A text input without selected text has a collapsed selection at its cursor.
    const Selection current = start == end ? Selection{cursor, cursor} : Selection{start, end};
    if (const auto fixed = rtlLastCharFix(length, current))
        controller->setProperty("cursorPosition", fixed->extent);
}

void Utils::getVerison()
{
    instance()->m_appVersion = QStringLiteral(QUORVEL_VERSION);
}
