/*
 * Acts as a second party on the session bus, with a connection under its own name. Method calls
 * and property reads share callAsync() to send and finished() to wait, and a property's value is
 * unpacked before it is returned.
 */
#include "media_panel_client.h"

#include "presentation/player/mpris/mpris_service.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTest>

MediaPanelClient::MediaPanelClient()
    : m_connection(
          QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("media-panel")))
{
}

bool MediaPanelClient::nameOnBus() const
{
    return m_connection.interface()->isServiceRegistered(MprisService::serviceName);
}

QDBusPendingCall MediaPanelClient::callAsync(const QString &interface, const QString &method,
                                             const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        MprisService::serviceName, MprisService::objectPath, interface, method);
    message.setArguments(arguments);
    return m_connection.asyncCall(message);
}

bool MediaPanelClient::finished(QDBusPendingCall &pending)
{
    // Waiting has to process events, since the player replies from this same thread; a blocking
    // wait would hold up the very answer it waits for. A timeout gives false.
    return QTest::qWaitFor([&] { return pending.isFinished(); }, 5000) && !pending.isError();
}

bool MediaPanelClient::call(const QString &method, const QVariantList &arguments)
{
    QDBusPendingCall pending = callAsync(playerInterface, method, arguments);
    return finished(pending);
}

QVariant MediaPanelClient::property(const QString &name, const QString &interface)
{
    // Get takes the interface name before the property name. A reply that is not a variant counts
    // as an error here, so it too ends as an invalid QVariant.
    QDBusPendingReply<QDBusVariant> pending =
        callAsync(propertiesInterface, QStringLiteral("Get"), {interface, name});
    return finished(pending) ? unpacked(pending.value().variant()) : QVariant();
}

QVariant MediaPanelClient::unpacked(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value;
}
