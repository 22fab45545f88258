/*
 * Hands the engine readers of the one source held at a time, found by a random link. `add` stores
 * the link and factory in Shared; the opener looks them up there under the mutex, builds a reader
 * and wraps it so that a failed read is reported to the receiver. The opener and the wrappers hold
 * Shared weakly, so they may outlive this object and then find nothing to open or tell.
 */
#include "core/media/player/media_sources.h"

#include <QHash>
#include <QMetaObject>
#include <QRandomGenerator>

#include <array>
#include <atomic>
#include <mutex>

struct MediaSources::Shared
{
    std::mutex mutex;
    QObject *receiver;
    const char *damaged;
    QString link;
    Factory factory;

    // Takes the mutex itself, so the caller must not hold it. Posting under the lock keeps
    // forget() from returning between the check and the call, when the receiver could already be
    // gone.
    void tellDamaged()
    {
        const std::scoped_lock lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, damaged, Qt::QueuedConnection);
    }
};

namespace {

// Says once that the source's bytes could not be had; the engine may ask again after a
// failure (seeking back, retrying), which the student need not hear about twice.
class ReportingSource final : public MpvByteSource
{
public:
    ReportingSource(std::unique_ptr<MpvByteSource> source, std::shared_ptr<std::atomic_bool> told,
                    std::function<void()> tell)
        : m_source(std::move(source)), m_told(std::move(told)), m_tell(std::move(tell))
    {
    }

    qint64 size() const override { return m_source->size(); }
    qint64 read(qint64 offset, char *data, qint64 count) override
    {
        const qint64 read = m_source->read(offset, data, count);
        // Only a negative count is a failure. The exchange lets one thread alone see false, even
        // when two readers of the source fail together.
        if (read < 0 && !m_told->exchange(true))
            m_tell();
        return read;
    }

private:
    std::unique_ptr<MpvByteSource> m_source;
    std::shared_ptr<std::atomic_bool> m_told;
    std::function<void()> m_tell;
};

} // namespace

MediaSources::MediaSources(QObject *receiver, const char *damaged)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = receiver;
    m_shared->damaged = damaged;
}

MediaSources::~MediaSources()
{
    forget();
}

// Readers already open go on reading, but their reports find no receiver.
void MediaSources::forget()
{
    const std::scoped_lock lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->factory = {};
    m_shared->link.clear();
}

QString MediaSources::add(Factory factory)
{
    std::array<quint64, 2> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    // Fixed width keeps leading zeros: a word of 0x2a becomes 000000000000002a, so the link has 32
    // digits.
    const QString link = QStringLiteral("%1://%2%3")
                             .arg(QLatin1String(protocol))
                             .arg(words[0], 16, 16, QLatin1Char('0'))
                             .arg(words[1], 16, 16, QLatin1Char('0'));
    const std::scoped_lock lock(m_shared->mutex);
    m_shared->link = link;
    m_shared->factory = std::move(factory);
    return link;
}

MpvByteSourceOpener MediaSources::opener() const
{
    const std::weak_ptr<Shared> weak = m_shared;
    // One "told" per source handed over, shared by every reader the engine opens of it.
    auto told = std::make_shared<std::pair<QString, std::shared_ptr<std::atomic_bool>>>();
    return [weak, told](const QString &link) -> std::unique_ptr<MpvByteSource> {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared)
            return nullptr;
        Factory factory;
        std::shared_ptr<std::atomic_bool> toldOfThis;
        {
            const std::scoped_lock lock(shared->mutex);
            if (link != shared->link || !shared->factory)
                return nullptr;
            factory = shared->factory;
            // A new link means a new source, hence a fresh flag; readers of the earlier one keep
            // theirs.
            if (told->first != link)
                *told = {link, std::make_shared<std::atomic_bool>(false)};
            toldOfThis = told->second;
        }
        // Run from a copy and outside the lock, so a slow factory does not hold up add() or
        // forget().
        std::unique_ptr<MpvByteSource> source = factory();
        if (!source) {
            shared->tellDamaged();
            return nullptr;
        }
        return std::make_unique<ReportingSource>(std::move(source), std::move(toldOfThis), [weak] {
            if (const auto alive = weak.lock())
                alive->tellDamaged();
        });
    };
}
