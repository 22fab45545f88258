/*
 * Holds the desktop's screensaver off over D-Bus without waiting for it: the answer to an Inhibit
 * call carries a cookie, and that number is what UnInhibit later needs. At most one call or one
 * cookie is held at a time, so quick toggling does not stack inhibitions. The answer can come
 * after playback stopped or after this object is gone, and in both cases the cookie is given
 * straight back.
 */
#include "core/media/player/display_keep_awake.h"

#include "core/media/engine/player_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

void sendRelease(uint cookie)
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

void reportUnavailable(const QString &why)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    qCWarning(lcPlayer).noquote() << "the display may sleep during playback: no screensaver "
                                     "service answered ("
                                  << why << ")";
}

} // namespace

DisplayKeepAwake::DisplayKeepAwake(QObject *parent) : QObject(parent) {}

DisplayKeepAwake::~DisplayKeepAwake()
{
    // Set directly rather than through setActive(), so no activeChanged goes out from an object
    // being destroyed.
    m_active = false;
    release();
    if (!m_pending)
        return;
    // The answer still on its way is let go of when it arrives.
    disconnect(m_pending, nullptr, this, nullptr);
    // As a child the watcher would be deleted with this object and the cookie lost with it;
    // without a parent it lives until its answer and deletes itself.
    m_pending->setParent(nullptr);
    connect(m_pending, &QDBusPendingCallWatcher::finished, m_pending,
            [](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (!reply.isError())
                    sendRelease(reply.value());
            });
}

void DisplayKeepAwake::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (m_active)
        inhibit();
    else
        release();
    emit activeChanged();
}

void DisplayKeepAwake::inhibit()
{
    // On, off and on again before the answer sends one Inhibit: the answer then finds m_active
    // true and keeps its cookie.
    if (m_cookie || m_pending)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Quorvel") << QStringLiteral("Playing a lesson");
    m_pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                // Cleared before the error check, so that after a failure the next activation can
                // ask again.
                m_pending = nullptr;
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    reportUnavailable(reply.error().name());
                    return;
                }
                m_cookie = reply.value();
                // Playback may have stopped while the service was answering.
                if (!m_active)
                    release();
            });
}

void DisplayKeepAwake::release()
{
    // Emptied as it is read, so a second release sends nothing; being optional, a cookie of 0
    // still counts as held.
    if (const auto cookie = std::exchange(m_cookie, std::nullopt))
        sendRelease(*cookie);
}
