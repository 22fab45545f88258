#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

// What the player asks of libmpv, in Qt's terms. The engine plugin is the only code linked
// against libmpv, so the program maps the library (and the two hundred it pulls in) only when
// the first player is made.

// One event of the engine's queue.
struct MpvEvent
{
    enum class Kind {
        PropertyChange,
        // A command or property write finished; `requestId` names it, `error` < 0 on failure.
        Reply,
        StartFile,
        FileLoaded,
        // `entryId` ended; `error` < 0 when it failed to load or play.
        EndFile,
        PlaybackRestart,
        // A frame renderer now draws this session's pictures.
        RendererReady,
        Shutdown,
        // A warning or error of the engine itself: `name` its module, `value` the text.
        Log,
    };

    Kind kind = Kind::PropertyChange;
    quint64 requestId = 0;
    int error = 0;
    qint64 entryId = 0;
    QString name;
    // Flags arrive as bool, numbers as double, texts as QString, nodes as QVariantList/Map.
    QVariant value;
};

// Draws one session's pictures into OpenGL framebuffers; made and used on the render thread.
class MpvFrameRenderer
{
public:
    virtual ~MpvFrameRenderer() = default;
    // Whether the engine has a picture to draw that differs from the last one drawn: a new frame,
    // or the current one changed. Asked after each update the renderer was given; a picture that
    // has not changed is not drawn again.
    virtual bool hasNewPicture() = 0;
    // Fills the framebuffer with the current frame letter-boxed on black. `flipY`: the picture's
    // top goes into the framebuffer's last row, where an OpenGL window shows its top; otherwise
    // into its first row. `waitForFrameTime`: a new frame is shown no earlier than its time (the
    // call may wait for it); otherwise the current one is drawn at once.
    virtual void render(int framebuffer, int width, int height, bool flipY,
                        bool waitForFrameTime) = 0;
};

// Plain bytes the engine reads through a protocol of the program's own instead of a link. Made
// and read on one of the engine's threads; it must never call back into the engine.
class MpvByteSource
{
public:
    virtual ~MpvByteSource() = default;
    virtual qint64 size() const = 0;
    // Up to `count` bytes from `offset` into `data`: how many came, 0 at the end, -1 when they
    // cannot be had (the engine then ends the media as broken).
    virtual qint64 read(qint64 offset, char *data, qint64 count) = 0;
};

// Gives the source a link of the protocol names, or none to refuse the link; called on the
// engine's threads.
using MpvByteSourceOpener = std::function<std::unique_ptr<MpvByteSource>(const QString &link)>;

class MpvSession
{
public:
    using ProcAddressResolver = std::function<void *(const char *name)>;

    virtual ~MpvSession() = default;

    // Before initialize() only.
    virtual bool setOption(const QString &name, const QString &value) = 0;
    virtual bool initialize() = 0;
    // Changes of the property arrive as PropertyChange events, the first with its current value.
    virtual bool observe(const QString &name) = 0;
    // Asynchronous; the outcome arrives as a Reply event carrying `requestId` (and the
    // command's result in `value`).
    virtual bool command(quint64 requestId, const QStringList &arguments) = 0;
    virtual bool setProperty(quint64 requestId, const QString &name, const QVariant &value) = 0;
    // The next queued event, without waiting.
    virtual std::optional<MpvEvent> nextEvent() = 0;
    // Called on any thread whenever events are queued; it must only post work to its owner.
    // An empty function stops the calls before the owner goes.
    virtual void setWakeup(std::function<void()> wakeup) = 0;
    // Links "PROTOCOL://…" are read from the sources `open` gives. Once per protocol; the
    // opener lives as long as the engine does.
    virtual bool addByteProtocol(const QString &protocol, MpvByteSourceOpener open) = 0;
    // Made on the render thread with its OpenGL context current; `update` is called on any
    // thread when a new frame is due. Only one renderer per session exists at a time. The
    // session's engine stays alive until the renderer is gone as well.
    virtual std::unique_ptr<MpvFrameRenderer> createRenderer(ProcAddressResolver resolver,
                                                             std::function<void()> update) = 0;
};

// The plugin's entry point.
class MpvEngine
{
public:
    virtual ~MpvEngine() = default;
    // None when the engine cannot make a player.
    virtual std::unique_ptr<MpvSession> createSession() = 0;
};

#define QuorvelMpvEngine_iid "org.quorvel.MpvEngine/1.2"
Q_DECLARE_INTERFACE(MpvEngine, QuorvelMpvEngine_iid)
