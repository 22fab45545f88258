/*
 * Plays the part of the playback engine in tests: it records what the player asks for and feeds
 * back events. Every event passes through send(), which queues it and calls the wake-up; the
 * player then drains the queue with nextEvent(), and deliver() runs that read when it was posted.
 * m_state holds the last reported value of each property, which observe() and the pause toggle
 * read. While answers is set, commands and property writes are answered at once; otherwise the
 * test sends the replies and reports itself.
 */
#include "fake_engine_session.h"

#include <QCoreApplication>
#include <QEvent>

#include <cmath>

namespace {

MpvEvent event(MpvEvent::Kind kind)
{
    MpvEvent made;
    made.kind = kind;
    return made;
}

MpvEvent propertyChange(const QString &name, const QVariant &value)
{
    MpvEvent change = event(MpvEvent::Kind::PropertyChange);
    change.name = name;
    change.value = value;
    return change;
}

} // namespace

QStringList FakeEngineSession::commandNames() const
{
    QStringList names;
    // value(0) gives an empty string for a command without arguments, so the list keeps one entry
    // per command.
    for (const Command &command : commands)
        names << command.arguments.value(0);
    return names;
}

QList<qint64> FakeEngineSession::seeks() const
{
    QList<qint64> positions;
    for (const Command &command : commands) {
        if (command.arguments.value(0) == QLatin1String("seek"))
            positions << std::llround(command.arguments.value(1).toDouble() * 1e6);
    }
    return positions;
}

QStringList FakeEngineSession::loadCommands() const
{
    static const QStringList loading = {QStringLiteral("stop"), QStringLiteral("loadfile"),
                                        QStringLiteral("playlist-next"),
                                        QStringLiteral("playlist-prev")};
    QStringList names;
    for (const QString &name : commandNames()) {
        if (loading.contains(name))
            names << name;
    }
    return names;
}

// Searches from the newest command back, so a repeated command gives its latest id. The result 0
// means either no such command or one sent without a request id.
quint64 FakeEngineSession::lastRequest(const QString &name) const
{
    for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
        if (it->arguments.value(0) == name)
            return it->requestId;
    }
    return 0;
}

void FakeEngineSession::send(const MpvEvent &event)
{
    // Queued before the wake-up, so that a reader called directly from it already finds the event.
    m_events.enqueue(event);
    if (m_wakeup)
        m_wakeup();
}

void FakeEngineSession::report(const QString &name, const QVariant &value)
{
    // The state is updated first, so it already holds the new value when the wake-up runs. The
    // event goes out whether or not the property was observed.
    m_state.insert(name, value);
    send(propertyChange(name, value));
}

void FakeEngineSession::reportTime(const QString &name, qint64 microseconds)
{
    report(name, double(microseconds) / 1e6);
}

// False means loaded but paused, not idle: idle-active is reported as false either way.
void FakeEngineSession::reportPlaying(bool playing)
{
    report(QStringLiteral("idle-active"), false);
    report(QStringLiteral("pause"), !playing);
}

void FakeEngineSession::reportPlaylist(const QStringList &links)
{
    QVariantList entries;
    for (const QString &link : links)
        entries << QVariantMap{{QStringLiteral("filename"), link}};
    report(QStringLiteral("playlist"), entries);
}

void FakeEngineSession::reply(quint64 requestId, int error, const QVariant &value)
{
    MpvEvent reply = event(MpvEvent::Kind::Reply);
    reply.requestId = requestId;
    reply.error = error;
    reply.value = value;
    send(reply);
}

void FakeEngineSession::rendererReady()
{
    send(event(MpvEvent::Kind::RendererReady));
}

void FakeEngineSession::startFile(qint64 entryId)
{
    MpvEvent start = event(MpvEvent::Kind::StartFile);
    start.entryId = entryId;
    send(start);
}

void FakeEngineSession::fileLoaded()
{
    send(event(MpvEvent::Kind::FileLoaded));
}

// Only queues the event. m_state is left alone, so a test that wants idle-active or time-pos to
// change must report that too.
void FakeEngineSession::endFile(qint64 entryId, int error)
{
    MpvEvent end = event(MpvEvent::Kind::EndFile);
    end.entryId = entryId;
    end.error = error;
    send(end);
}

void FakeEngineSession::playbackRestart()
{
    send(event(MpvEvent::Kind::PlaybackRestart));
}

void FakeEngineSession::log(const QString &module, const QString &text)
{
    MpvEvent line = event(MpvEvent::Kind::Log);
    line.name = module;
    line.value = text;
    send(line);
}

void FakeEngineSession::deliver()
{
    // The player's wake-up queues its read as a meta-call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

bool FakeEngineSession::setOption(const QString &name, const QString &value)
{
    options << name + QLatin1Char('=') + value;
    return true;
}

bool FakeEngineSession::observe(const QString &name)
{
    observed << name;
    // The engine's first report of an observed property is its current value.
    send(propertyChange(name, m_state.value(name)));
    return true;
}

bool FakeEngineSession::command(quint64 requestId, const QStringList &arguments)
{
    // A refused command is neither recorded nor answered.
    if (refusing.contains(arguments.value(0)))
        return false;
    commands << Command{requestId, arguments};
    if (!answers)
        return true;
    // Id 0 asks for no reply. The reply is queued ahead of the property changes that the command
    // causes.
    if (requestId != 0)
        reply(requestId);
    answer(arguments);
    return true;
}

bool FakeEngineSession::setProperty(quint64 requestId, const QString &name, const QVariant &value)
{
    writes << std::pair{name, value};
    if (!answers)
        return true;
    // Here the change comes before the reply, the other way round from command().
    report(name, value);
    if (requestId != 0)
        reply(requestId);
    return true;
}

std::optional<MpvEvent> FakeEngineSession::nextEvent()
{
    if (m_events.isEmpty())
        return std::nullopt;
    return m_events.dequeue();
}

// Imitates the effects of cycle pause, seek and stop only; after a loadfile the test itself must
// send startFile(), fileLoaded() and the like.
void FakeEngineSession::answer(const QStringList &arguments)
{
    const QString name = arguments.value(0);
    if (name == QLatin1String("cycle") && arguments.value(1) == QLatin1String("pause")) {
        // A pause state never reported counts as false, so the first toggle reports true.
        report(QStringLiteral("pause"), !m_state.value(QStringLiteral("pause")).toBool());
    } else if (name == QLatin1String("seek")) {
        // The argument is taken as an absolute position in seconds, and any further arguments are
        // ignored: seek "12.5" reports time-pos 12.5.
        report(QStringLiteral("time-pos"), arguments.value(1).toDouble());
        playbackRestart();
    } else if (name == QLatin1String("stop")) {
        // Nothing is loaded any more: no position, no length.
        report(QStringLiteral("idle-active"), true);
        report(QStringLiteral("time-pos"), QVariant());
        report(QStringLiteral("duration"), QVariant());
    }
}
