#pragma once

#include "core/media/engine/mpv_engine_interface.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// An engine session with no engine behind it, for a real MediaPlayer in a test: it records what
// the player asks and sends back the events the test gives it, through the player's wake-up as
// the engine would (so they arrive from the event loop, or at once with deliver()).
//
// While it `answers` (the default) it also plays the engine's part for what the player's users
// do: it confirms every command and property write, reports the properties written to it, turns
// `cycle pause` and `seek` into the reports that follow them, and `stop` into an idle engine.
// Opening files is left to the test. With `answers` off nothing is sent back unasked; the
// test answers each request itself (reply()).
//
//   auto engine = std::make_shared<FakeEngineSession>();
//   MediaPlayer player(engine);
//   engine->reportTime("duration", 600'000'000);
//   engine->reportPlaying(true);
//   engine->deliver();
class FakeEngineSession : public MpvSession
{
public:
    struct Command
    {
        quint64 requestId;
        QStringList arguments;
    };

    bool answers = true;
    // Refused commands: command() returns false for these names, as a broken engine would.
    QStringList refusing;

    QStringList options;
    QStringList observed;
    QList<Command> commands;
    // Every property written, with its value, in order.
    QList<std::pair<QString, QVariant>> writes;

    // The names of the commands sent, in order ("seek", "cycle", "playlist-next", ...).
    QStringList commandNames() const;
    // The positions every seek asked for, in microseconds.
    QList<qint64> seeks() const;
    // The commands that change what is loaded (stop, loadfile, playlist-next, playlist-prev).
    QStringList loadCommands() const;
    // The request id of the last command of this name; 0 when none was sent.
    quint64 lastRequest(const QString &name) const;
    bool hasWakeup() const { return bool(m_wakeup); }

    // The engine's events, sent to the player's wake-up.
    void send(const MpvEvent &event);
    void report(const QString &name, const QVariant &value);
    // A time property (time-pos, duration, demuxer-cache-time) given in microseconds.
    void reportTime(const QString &name, qint64 microseconds);
    // Playing or paused media: the engine is busy and its pause flag says which.
    void reportPlaying(bool playing);
    // The engine's list of media, by their links.
    void reportPlaylist(const QStringList &links);
    void reply(quint64 requestId, int error = 0, const QVariant &value = {});
    void rendererReady();
    void startFile(qint64 entryId);
    void fileLoaded();
    // `error` < 0: the file failed to load or play.
    void endFile(qint64 entryId, int error = 0);
    void playbackRestart();
    void log(const QString &module, const QString &text);
    // Hands every event sent so far to the player now, instead of from the event loop.
    static void deliver();

    bool setOption(const QString &name, const QString &value) override;
    bool initialize() override { return true; }
    bool observe(const QString &name) override;
    bool command(quint64 requestId, const QStringList &arguments) override;
    bool setProperty(quint64 requestId, const QString &name, const QVariant &value) override;
    std::optional<MpvEvent> nextEvent() override;
    void setWakeup(std::function<void()> wakeup) override { m_wakeup = std::move(wakeup); }
    // Reads nothing: media of a source never load here.
    bool addByteProtocol(const QString &, MpvByteSourceOpener) override { return true; }
    // Draws nothing: a player over this session shows no picture.
    std::unique_ptr<MpvFrameRenderer> createRenderer(ProcAddressResolver,
                                                     std::function<void()>) override
    {
        return nullptr;
    }

private:
    void answer(const QStringList &arguments);

    std::function<void()> m_wakeup;
    QQueue<MpvEvent> m_events;
    // What the engine would report now, in its own units (seconds, flags).
    QVariantMap m_state{{QStringLiteral("pause"), false}, {QStringLiteral("idle-active"), true}};
};
