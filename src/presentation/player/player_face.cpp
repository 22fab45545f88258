#include "presentation/player/player_face.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaProperty>

void PlayerFace::setPlayer(QObject *player)
{
    if (m_player == player)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_player = player;
    if (!player)
        return;
    const QMetaObject *theirs = player->metaObject();
    const QMetaObject *ours = metaObject();
    for (const char *name :
         {"playing", "completed", "endedEarly", "position", "duration", "volume", "rate"}) {
        const int property = theirs->indexOfProperty(name);
        if (property < 0 || !theirs->property(property).hasNotifySignal())
            continue;
        const QByteArray signal = QByteArray(name) + "Changed()";
        m_connections << connect(player, theirs->property(property).notifySignal(), this,
                                 ours->method(ours->indexOfSignal(signal.constData())));
    }
}

void PlayerFace::seek(qint64 positionUs)
{
    if (m_player)
        QMetaObject::invokeMethod(m_player, "seek", Q_ARG(qint64, positionUs));
}

void PlayerFace::setVolume(double volume)
{
    if (m_player)
        QMetaObject::invokeMethod(m_player, "setVolume", Q_ARG(double, volume));
}

void PlayerFace::setRate(double rate)
{
    if (m_player)
        QMetaObject::invokeMethod(m_player, "setRate", Q_ARG(double, rate));
}

QVariant PlayerFace::read(const char *name) const
{
    // An invalid QVariant converts to false or 0, which is what the getters then return.
    return m_player ? m_player->property(name) : QVariant();
}

void PlayerFace::call(const char *name)
{
    if (m_player)
        QMetaObject::invokeMethod(m_player, name);
}
