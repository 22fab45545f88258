/*
 * Carries the player's calls to one libmpv handle and turns the engine's raw events into MpvEvent
 * values. Options go in before initialize(); after it, commands and property writes are queued
 * under a request id, and their outcome comes back through nextEvent(). The engine's wakeup
 * reaches the owner through onWakeup(), which carries no event itself. createRenderer() shares the
 * handle with the renderer and feeds an event of its own into the same path.
 */
#include "mpv_client_session.h"

#include "mpv_byte_protocol.h"
#include "mpv_gl_renderer.h"
#include "mpv_handle_owner.h"
#include "mpv_node.h"

#include <mpv/client.h>

#include <vector>

namespace {

mpv_handle *handleOf(const std::shared_ptr<MpvHandleOwner> &owner)
{
    return owner->get();
}

// None for the kinds nobody listens to (log lines, hooks, the rest).
std::optional<MpvEvent> toEvent(const mpv_event &raw)
{
    // Everything is copied out of `raw`, because libmpv keeps its data valid only until the next
    // mpv_wait_event() on this handle.
    MpvEvent event;
    event.requestId = raw.reply_userdata;
    event.error = raw.error;
    switch (raw.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(raw.data);
        event.kind = MpvEvent::Kind::PropertyChange;
        event.name = QString::fromUtf8(property->name);
        // A property that is unavailable arrives without a node; the value then stays an invalid
        // QVariant.
        if (property->format == MPV_FORMAT_NODE)
            event.value = MpvNode::toVariant(*static_cast<const mpv_node *>(property->data));
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
        event.kind = MpvEvent::Kind::Reply;
        event.value = MpvNode::toVariant(static_cast<const mpv_event_command *>(raw.data)->result);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        event.kind = MpvEvent::Kind::Reply;
        break;
    case MPV_EVENT_START_FILE:
        event.kind = MpvEvent::Kind::StartFile;
        event.entryId = static_cast<const mpv_event_start_file *>(raw.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        event.kind = MpvEvent::Kind::FileLoaded;
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(raw.data);
        event.kind = MpvEvent::Kind::EndFile;
        event.entryId = end->playlist_entry_id;
        // Replaces the general error set above: only an end caused by an error carries a code,
        // while a normal end or a stop gives 0.
        event.error = end->reason == MPV_END_FILE_REASON_ERROR ? end->error : 0;
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        event.kind = MpvEvent::Kind::PlaybackRestart;
        break;
    case MPV_EVENT_SHUTDOWN:
        event.kind = MpvEvent::Kind::Shutdown;
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(raw.data);
        event.kind = MpvEvent::Kind::Log;
        event.name = QString::fromUtf8(message->prefix);
        event.value = QString::fromUtf8(message->text).trimmed();
        break;
    }
    default:
        return std::nullopt;
    }
    return event;
}

} // namespace

MpvClientSession::MpvClientSession(std::shared_ptr<MpvHandleOwner> handle)
    : m_handle(std::move(handle))
{
    mpv_set_wakeup_callback(handleOf(m_handle), &MpvClientSession::onWakeup, this);
}

MpvClientSession::~MpvClientSession()
{
    // After this no wakeup refers to this object; the handle may live on in a renderer.
    mpv_set_wakeup_callback(handleOf(m_handle), nullptr, nullptr);
    // Takes the wakeup mutex, so a wakeup still running on another thread has finished before the
    // members go.
    setWakeup({});
}

void MpvClientSession::onWakeup(void *context)
{
    auto *session = static_cast<MpvClientSession *>(context);
    // Held during the call as well: once setWakeup() returns, the previous function is neither
    // running nor called again. The function must therefore not call setWakeup() itself, since the
    // mutex is not recursive and the thread would block on it.
    const std::scoped_lock lock(session->m_wakeupMutex);
    if (session->m_wakeup)
        session->m_wakeup();
}

void MpvClientSession::setWakeup(std::function<void()> wakeup)
{
    const std::scoped_lock lock(m_wakeupMutex);
    m_wakeup = std::move(wakeup);
}

bool MpvClientSession::setOption(const QString &name, const QString &value)
{
    return mpv_set_option_string(handleOf(m_handle), name.toUtf8().constData(),
                                 value.toUtf8().constData()) >= 0;
}

bool MpvClientSession::initialize()
{
    // At the levels the "msg-level" option sets per module: a fixed level would pass every
    // module's messages alike.
    return mpv_initialize(handleOf(m_handle)) >= 0 &&
           mpv_request_log_messages(handleOf(m_handle), "terminal-default") >= 0;
}

bool MpvClientSession::observe(const QString &name)
{
    // Observed under id 0, so the owner tells property changes apart by their name and not by
    // `requestId`.
    return mpv_observe_property(handleOf(m_handle), 0, name.toUtf8().constData(),
                                MPV_FORMAT_NODE) >= 0;
}

bool MpvClientSession::command(quint64 requestId, const QStringList &arguments)
{
    // Each argument stays one element: a link is never parsed as part of a command string.
    std::vector<QByteArray> storage;
    // `storage` owns the UTF-8 bytes that `pointers` borrows, so it has to outlive the call that
    // reads them.
    storage.reserve(size_t(arguments.size()));
    std::vector<const char *> pointers;
    for (const QString &argument : arguments) {
        storage.push_back(argument.toUtf8());
        pointers.push_back(storage.back().constData());
    }
    // The engine finds the end of the list by this null: two arguments make three pointers.
    pointers.push_back(nullptr);
    return mpv_command_async(handleOf(m_handle), requestId, pointers.data()) >= 0;
}

bool MpvClientSession::setProperty(quint64 requestId, const QString &name, const QVariant &value)
{
    const QByteArray key = name.toUtf8();
    // Bool and floating-point values keep their type; the rest travels as text, which the engine
    // parses for the property. An int 5 is sent as "5", and a value with no text form as an empty
    // string.
    switch (value.typeId()) {
    case QMetaType::Bool: {
        int flag = value.toBool() ? 1 : 0;
        return mpv_set_property_async(handleOf(m_handle), requestId, key.constData(),
                                      MPV_FORMAT_FLAG, &flag) >= 0;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double number = value.toDouble();
        return mpv_set_property_async(handleOf(m_handle), requestId, key.constData(),
                                      MPV_FORMAT_DOUBLE, &number) >= 0;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        // For the string format the engine expects the address of a char pointer, not the pointer
        // itself.
        const char *pointer = text.constData();
        return mpv_set_property_async(handleOf(m_handle), requestId, key.constData(),
                                      MPV_FORMAT_STRING, static_cast<void *>(&pointer)) >= 0;
    }
    }
}

std::optional<MpvEvent> MpvClientSession::nextEvent()
{
    // Comes ahead of the engine's own queue. It is a flag and not a count, so two renderers made
    // before the next call give one event.
    if (m_rendererReady.exchange(false)) {
        MpvEvent ready;
        ready.kind = MpvEvent::Kind::RendererReady;
        return ready;
    }
    for (;;) {
        // A timeout of 0 makes this a poll. Events that toEvent() drops are skipped here, so an
        // empty result means that the queue is drained, not that one event was of no interest. One
        // wakeup may stand for several events, so the owner should read until it gets none.
        const mpv_event *raw = mpv_wait_event(handleOf(m_handle), 0);
        if (!raw || raw->event_id == MPV_EVENT_NONE)
            return std::nullopt;
        if (std::optional<MpvEvent> event = toEvent(*raw))
            return event;
    }
}

bool MpvClientSession::addByteProtocol(const QString &protocol, MpvByteSourceOpener open)
{
    return MpvByteProtocol::add(*m_handle, protocol, std::move(open));
}

std::unique_ptr<MpvFrameRenderer> MpvClientSession::createRenderer(ProcAddressResolver resolver,
                                                                   std::function<void()> update)
{
    auto renderer = MpvGlRenderer::create(m_handle, std::move(resolver), std::move(update));
    if (renderer) {
        // Set before the wakeup, or an owner that reacts at once could find no event and would not
        // be woken for it again. A failed creation does neither and returns none.
        m_rendererReady = true;
        onWakeup(this);
    }
    return renderer;
}
