/*
 * Opens a key-value box from its file and serves it from memory. Opening takes the lock, settles
 * what a broken-off compaction left, reads the whole file, cuts off an unreadable end and hands
 * the descriptor to the writer. After that, reads touch only the entry map, while put changes the
 * map and passes the same change to the writer as one frame. The frame count kept beside the map
 * shows how much of the file is outdated, which decides when it is written anew.
 */
#include "box.h"

#include "box_frame.h"
#include "box_io.h"
#include "box_log.h"
#include "box_paths.h"
#include "box_reader.h"
#include "box_writer.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>

namespace {

Box::OpenResult failure(const QString &error)
{
    return {Box::OpenStatus::Failed, nullptr, error};
}

// Call this straight after the failed operation: the error text belongs to the latest failure, and
// a close in between could replace it.
QString ioFailure(const QString &what, const QString &path)
{
    return QStringLiteral("%1 %2: %3")
        .arg(what, QDir::toNativeSeparators(path), BoxIo::errorText());
}

// A compaction copy without a box file is all that is left of the box; beside a box file it is
// an unfinished compaction, and the box file is still whole.
std::optional<QString> settleLeftoverCopy(const BoxPaths &paths)
{
    if (!BoxIo::exists(paths.copy))
        return std::nullopt;
    if (BoxIo::exists(paths.box)) {
        qCInfo(lcBox) << "removing an unfinished compaction copy" << paths.copy;
        if (!BoxIo::remove(paths.copy))
            return ioFailure(QStringLiteral("Cannot remove"), paths.copy);
    } else {
        qCInfo(lcBox) << "restoring" << paths.box << "from its compaction copy";
        if (!BoxIo::rename(paths.copy, paths.box))
            return ioFailure(QStringLiteral("Cannot restore"), paths.box);
    }
    // The removal or rename is a change to the folder, so it survives a power cut only once the
    // folder itself is synced.
    if (!BoxIo::syncDirectory(paths.directory))
        return ioFailure(QStringLiteral("Cannot sync"), paths.directory);
    return std::nullopt;
}

// Copies the bytes about to be cut off into a new file beside the box and makes it durable, so
// that nothing the program did not write is lost by the repair. The file's name, or none.
std::optional<QString> keepTail(const BoxPaths &paths, QByteArrayView tail)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = paths.cutTail(now, attempt);
        // O_EXCL refuses a name already taken, so an earlier kept tail is never overwritten; the
        // next attempt number is tried instead.
        const int fd = BoxIo::open(name, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        const bool written = BoxIo::writeAll(fd, tail) && BoxIo::sync(fd);
        // Closing may change errno, and the caller still builds its message from the write or sync
        // error.
        const int savedErrno = errno;
        BoxIo::close(fd);
        errno = savedErrno;
        if (!written || !BoxIo::syncDirectory(paths.directory))
            return std::nullopt;
        return name;
    }
    errno = EEXIST;
    return std::nullopt;
}

} // namespace

Box::OpenResult Box::open(const QString &directory, const QString &name)
{
    if (!BoxPaths::isUsableName(name))
        return failure(QStringLiteral("\"%1\" is not a usable box name").arg(name));
    const BoxPaths paths = BoxPaths::of(directory, name);
    if (!QDir().mkpath(paths.directory))
        return failure(QStringLiteral("Cannot create the folder %1")
                           .arg(QDir::toNativeSeparators(paths.directory)));

    BoxLock lock;
    QString lockError;
    // The lock comes before the box or its copy is touched, so the cleanup and repair below cannot
    // disturb a box another opener is using.
    switch (lock.acquire(paths.lock, &lockError)) {
    case BoxLock::Outcome::Held:
        break;
    case BoxLock::Outcome::Busy:
        return {OpenStatus::Locked, nullptr,
                QStringLiteral("%1 is in use").arg(QDir::toNativeSeparators(paths.box))};
    case BoxLock::Outcome::Failed:
        return failure(QStringLiteral("Cannot lock %1: %2")
                           .arg(QDir::toNativeSeparators(paths.lock), lockError));
    }

    // This must precede the O_CREAT open below. With only a copy left, that open would create an
    // empty box beside it, and the next start would take the copy for an unfinished compaction and
    // delete it.
    if (auto error = settleLeftoverCopy(paths))
        return failure(*error);

    // Asked before the open, which creates the file and would make the answer always false.
    const bool created = !BoxIo::exists(paths.box);
    // Non-blocking, so that a FIFO in the box's place cannot hold the open.
    const int fd = BoxIo::open(paths.box, O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK);
    if (fd < 0)
        return failure(ioFailure(QStringLiteral("Cannot open"), paths.box));
    // The check runs on the open descriptor, so it concerns the very file that is read, and it
    // runs before the contents are loaded into memory.
    if (const auto unfit = BoxIo::unfitForBox(fd, maximumBoxBytes)) {
        BoxIo::close(fd);
        return failure(QStringLiteral("Cannot use %1 as the settings box: %2")
                           .arg(QDir::toNativeSeparators(paths.box), *unfit));
    }
    const auto bytes = BoxIo::readAll(fd);
    if (!bytes) {
        const QString error = ioFailure(QStringLiteral("Cannot read"), paths.box);
        BoxIo::close(fd);
        return failure(error);
    }
    BoxContents contents = readBox(*bytes);
    // With 100 bytes of which 80 are readable, the last 20 are copied out and the box is cut to
    // 80. The copy is durable before the cut, and if it fails the box stays as it was.
    if (contents.validBytes < bytes->size()) {
        const auto kept = keepTail(paths, bytes->sliced(qsizetype(contents.validBytes)));
        if (!kept) {
            const QString error =
                ioFailure(QStringLiteral("Cannot keep the unreadable end of"), paths.box);
            BoxIo::close(fd);
            return failure(error);
        }
        qCWarning(lcBox) << "cutting" << paths.box << "at" << contents.validBytes << "of"
                         << bytes->size() << "bytes, where its readable part ends; the"
                         << bytes->size() - contents.validBytes << "bytes cut off are kept in"
                         << *kept;
        // O_APPEND puts the next frame at the new end, right behind the last readable one. Without
        // the cut, new frames would land behind bytes where reading stops.
        if (!BoxIo::truncate(fd, contents.validBytes) || !BoxIo::sync(fd)) {
            const QString error = ioFailure(QStringLiteral("Cannot repair"), paths.box);
            BoxIo::close(fd);
            return failure(error);
        }
    }
    // A new file's name must reach the disk before writes into it count as durable.
    if (created && !BoxIo::syncDirectory(paths.directory)) {
        const QString error = ioFailure(QStringLiteral("Cannot sync"), paths.directory);
        BoxIo::close(fd);
        return failure(error);
    }

    // The descriptor passes to the writer here; the failure paths above close it themselves.
    auto writer = std::make_unique<BoxWriter>(paths, fd);
    return {OpenStatus::Opened,
            std::unique_ptr<Box>(new Box(std::move(lock), std::move(contents.entries),
                                         contents.frameCount, std::move(writer))),
            {}};
}

Box::Box(BoxLock lock, BoxEntries entries, qint64 frames, std::unique_ptr<BoxWriter> writer)
    : m_lock(std::move(lock)), m_entries(std::move(entries)), m_frames(frames),
      m_writer(std::move(writer))
{
}

// Defined here because the header only declares BoxWriter, and destroying the unique_ptr needs the
// complete type.
Box::~Box() = default;

QVariant Box::get(const QString &key) const
{
    return lookUp(BoxKey(key));
}

QVariant Box::get(quint32 key) const
{
    return lookUp(BoxKey(key));
}

QVariant Box::lookUp(const BoxKey &key) const
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return {};
    return std::visit(
        [](const auto &value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, BoxNone>)
                return QVariant::fromValue(nullptr);
            else
                return QVariant(value);
        },
        *found);
}

bool Box::put(const QString &key, const QVariant &value)
{
    BoxValue stored;
    // The type must match exactly, with no conversion: the number 1 is refused, not stored as
    // true. Both refusals come before the map changes, so memory and file stay in step.
    if (value.typeId() == QMetaType::Bool) {
        stored = value.toBool();
    } else if (value.typeId() == QMetaType::QString) {
        stored = value.toString();
    } else {
        qCWarning(lcBox) << "refusing to store a value of type" << value.metaType().name()
                         << "under" << key;
        return false;
    }
    if (!BoxFrame::isStorable(key)) {
        qCWarning(lcBox) << "refusing a key longer than 255 bytes";
        return false;
    }

    m_entries.insert(key, stored);
    // Every put adds a frame, even for an existing key, so frames minus entries is the number
    // superseded. Ten entries in ten frames, with one key then put 61 times, give 71 frames and 61
    // superseded: the box is compacted and the count returns to 10.
    ++m_frames;
    m_writer->append(BoxFrame::encode(key, stored));
    // After a failed write the file lacks what memory holds: only the whole box puts it level.
    if (m_writer->behind() || needsCompaction(m_frames - m_entries.size(), m_entries.size())) {
        m_writer->compact(m_entries);
        m_frames = m_entries.size();
    }
    // True means that memory took the value; whether it reached the disk shows in flush() or the
    // failure handler.
    return true;
}

bool Box::flush()
{
    // The whole box is handed over before the wait, so the flush below covers it too.
    if (m_writer->behind()) {
        m_writer->compact(m_entries);
        m_frames = m_entries.size();
    }
    return m_writer->flush();
}

void Box::setWriteFailureHandler(std::function<void()> handler)
{
    m_writer->setFailureHandler(std::move(handler));
}

bool Box::needsCompaction(qint64 superseded, qint64 live)
{
    // The percentage is compared in whole numbers. With 500 live entries, 75 superseded frames
    // give 7500 against 7500 and do not suffice, but 76 do; with 10 live entries the floor of 60
    // decides.
    return superseded > 60 && superseded * 100 > live * 15;
}
