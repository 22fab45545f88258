/*
 * Turns D-Bus property reads and method calls into calls on MprisControls, keeping no playback
 * state of its own. Both adaptors attach to the exported object, which owns them, while the
 * service pointer is borrowed and must outlive them.
 */
#include "presentation/player/mpris/mpris_adaptors.h"

#include "presentation/player/mpris/mpris_controls.h"

#include <QGuiApplication>

MprisRootAdaptor::MprisRootAdaptor(QObject *exported, MprisControls *service)
    : QDBusAbstractAdaptor(exported), m_service(service)
{
}

QString MprisRootAdaptor::identity() const
{
    return QGuiApplication::applicationDisplayName();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

void MprisRootAdaptor::Raise()
{
    m_service->raise();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *exported, MprisControls *service)
    : QDBusAbstractAdaptor(exported), m_service(service)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service->playbackStatus();
}

double MprisPlayerAdaptor::rate() const
{
    const double rate = m_service->rate();
    // A rate of 0 or less is shown as normal speed, since MPRIS does not allow a rate of 0.
    return rate > 0 ? rate : 1.0;
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service->metadata();
}

double MprisPlayerAdaptor::volume() const
{
    return m_service->volume();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    m_service->setVolume(volume);
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_service->position();
}

void MprisPlayerAdaptor::Pause()
{
    m_service->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_service->playOrPause();
}

void MprisPlayerAdaptor::Stop()
{
    // Unloading would leave the page without its lesson; a media panel's stop pauses and
    // rewinds instead.
    m_service->pause();
    // The service ignores a position meant for another track, so its own current track id is
    // handed back to it.
    m_service->setPosition(m_service->trackId(), 0);
}

void MprisPlayerAdaptor::Play()
{
    m_service->play();
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    m_service->seekBy(offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong position)
{
    // The track id goes along unchecked; the service compares it with the current lesson.
    m_service->setPosition(trackId, position);
}
