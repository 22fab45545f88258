#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QVariant>

// A desktop media panel on the test's session bus: a connection of its own that calls the
// program's MPRIS 2 player and reads its properties. The player answers from the test's own
// event loop, so every wait keeps that loop running.
class MediaPanelClient
{
public:
    static inline const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    static inline const QString propertiesInterface =
        QStringLiteral("org.freedesktop.DBus.Properties");

    MediaPanelClient();

    QDBusConnection &connection() { return m_connection; }
    bool isConnected() const { return m_connection.isConnected(); }
    bool nameOnBus() const;

    QDBusPendingCall callAsync(const QString &interface, const QString &method,
                               const QVariantList &arguments = {});
    // True once the call has been answered without an error (within 5 s).
    static bool finished(QDBusPendingCall &pending);
    bool call(const QString &method, const QVariantList &arguments = {});
    // The property's value, with a{sv} maps unpacked; none when the call fails.
    QVariant property(const QString &name, const QString &interface = playerInterface);

    // Values of a{sv} arrive still packed when they sit inside another variant.
    static QVariant unpacked(const QVariant &value);

private:
    QDBusConnection m_connection;
};
