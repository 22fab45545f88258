/*
 * Drives one engine session to make still pictures, one job at a time. m_stage leads the way: once
 * the file is loaded the worker is idle, a job then seeks, the restart of playback at the new
 * place triggers a screenshot, and its reply is turned into the picture. Engine events move the
 * stages on, and m_waitingFor picks out the reply that belongs to the current command. A job
 * leaves the list with `decoded` or `decodeFailed`, and a failure of the engine itself is final.
 */
#include "core/media/player/thumbnail_worker.h"

#include "core/media/engine/engine_options.h"
#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/engine/player_log.h"
#include "core/media/player/media_links.h"

#include <QVariantMap>

#include <utility>

ThumbnailWorker::ThumbnailWorker(std::unique_ptr<MpvSession> session)
    : m_session(std::move(session))
{
}

ThumbnailWorker::~ThumbnailWorker()
{
    if (m_session)
        m_session->setWakeup({});
}

bool ThumbnailWorker::setUp(const QString &caBundle)
{
    if (!m_session)
        return false;
    // A refused option ends the start only if it is marked required; others are logged and passed
    // over.
    for (const EngineOptions::Option &option : EngineOptions::forStills(caBundle)) {
        if (m_session->setOption(option.name, option.value))
            continue;
        qCWarning(lcPlayer).noquote() << "the preview engine refused the option" << option.name;
        if (option.required)
            return false;
    }
    if (!m_session->initialize())
        return false;
    // Read on this thread; the engine only asks for a read, and the session stops asking
    // before this object goes.
    m_session->setWakeup([this] {
        QMetaObject::invokeMethod(this, &ThumbnailWorker::drainEvents, Qt::QueuedConnection);
    });
    // The engine may ask once for many events, and an ask made while starting up went nowhere:
    // what is queued already is read now, or no later ask would come.
    QMetaObject::invokeMethod(this, &ThumbnailWorker::drainEvents, Qt::QueuedConnection);
    return true;
}

void ThumbnailWorker::open(const QUrl &engineLink, const QString &caBundle)
{
    // Works once: a later call, even after a failure, does nothing.
    if (m_stage != Stage::Closed)
        return;
    if (!setUp(caBundle)) {
        qCWarning(lcPlayer) << "the preview engine could not start";
        fail();
        return;
    }
    m_stage = Stage::Opening;
    // Success is not read from this command's reply, which has no effect while opening; the first
    // PlaybackRestart tells that the file is ready.
    if (!m_session->command(m_nextRequestId++,
                            {QStringLiteral("loadfile"), engineLink.toString(QUrl::FullyEncoded),
                             QStringLiteral("replace")})) {
        fail();
    }
}

void ThumbnailWorker::decode(int key, qint64 timeUs)
{
    // Still answered after a failure, since the asker may be waiting for this result before it
    // asks again.
    if (m_stage == Stage::Failed) {
        emit decodeFailed(key);
        return;
    }
    m_jobs.append(Job{key, timeUs});
    // In the other stages the job waits: the end of opening or of the current job starts it.
    if (m_stage == Stage::Idle)
        startNext();
}

void ThumbnailWorker::drainEvents()
{
    if (!m_session)
        return;
    while (std::optional<MpvEvent> event = m_session->nextEvent())
        handle(*event);
}

void ThumbnailWorker::handle(const MpvEvent &event)
{
    switch (event.kind) {
    case MpvEvent::Kind::PlaybackRestart:
        // Paused on the first frame, or on the frame a seek asked for.
        if (m_stage == Stage::Opening) {
            m_stage = Stage::Idle;
            emit opened();
            startNext();
        } else if (m_stage == Stage::Seeking) {
            m_stage = Stage::Taking;
            // The new id also makes a seek reply that comes late go unmatched.
            m_waitingFor = m_nextRequestId++;
            if (!m_session->command(m_waitingFor,
                                    {QStringLiteral("screenshot-raw"), QStringLiteral("video")}))
                finishJob({});
        }
        break;
    case MpvEvent::Kind::Reply:
        if (event.requestId != m_waitingFor)
            break;
        // A seek reply matters only when it is an error: on success the frame is there only at
        // PlaybackRestart, which moves the stage on.
        if (m_stage == Stage::Seeking && event.error < 0)
            finishJob({});
        else if (m_stage == Stage::Taking)
            finishJob(event.error < 0 ? QImage() : pictureFrom(event.value, pictureBox));
        break;
    case MpvEvent::Kind::EndFile:
        // While opening, even an end without an error is a failure, as no frame was reached; later
        // only an error is.
        if (event.error < 0 || m_stage == Stage::Opening) {
            qCWarning(lcPlayer) << "the preview engine could not read the media";
            fail();
        }
        break;
    case MpvEvent::Kind::Shutdown:
        fail();
        break;
    default:
        break;
    }
}

void ThumbnailWorker::startNext()
{
    if (m_jobs.isEmpty()) {
        m_stage = Stage::Idle;
        return;
    }
    // The job stays at the head of the list while it runs; finishJob removes it.
    m_stage = Stage::Seeking;
    m_waitingFor = m_nextRequestId++;
    // The seek takes seconds, here to the millisecond: 12,345,678 µs becomes "12.346".
    const QString seconds = QString::number(double(m_jobs.first().timeUs) / 1e6, 'f', 3);
    if (!m_session->command(m_waitingFor,
                            {QStringLiteral("seek"), seconds, QStringLiteral("absolute+exact")}))
        finishJob({});
}

void ThumbnailWorker::finishJob(const QImage &picture)
{
    // Needs a job under way, as the list must not be empty here.
    const Job job = m_jobs.takeFirst();
    m_waitingFor = 0;
    if (picture.isNull())
        emit decodeFailed(job.key);
    else
        emit decoded(job.key, picture);
    // If the next seek is refused at once, startNext comes back here, so a row of refusals empties
    // the list and ends in Idle.
    startNext();
}

void ThumbnailWorker::fail()
{
    if (m_stage == Stage::Failed)
        return;
    // The stage is set, and the list emptied, before any signal goes out, so a slot that calls
    // back finds the final state. The jobs are answered before `failed` is emitted.
    m_stage = Stage::Failed;
    m_waitingFor = 0;
    for (const Job &job : std::exchange(m_jobs, {}))
        emit decodeFailed(job.key);
    emit failed();
}

QImage ThumbnailWorker::pictureFrom(const QVariant &raw, QSize box)
{
    // A missing entry reads as zero or empty and is turned down by the checks below.
    const QVariantMap map = raw.toMap();
    const qint64 width = map.value(QStringLiteral("w")).toLongLong();
    const qint64 height = map.value(QStringLiteral("h")).toLongLong();
    const qint64 stride = map.value(QStringLiteral("stride")).toLongLong();
    const QByteArray data = map.value(QStringLiteral("data")).toByteArray();
    const QString format = map.value(QStringLiteral("format")).toString();
    // The engine's names give the bytes' order in memory; Qt's 32-bit formats read a pixel as
    // one native (little-endian here) word.
    QImage::Format qtFormat = QImage::Format_Invalid;
    // For bgr0, the bytes 10 20 30 00 (hex) read as the word 0x00302010, which puts red, 30, where
    // RGB32 expects it.
    if (format == QLatin1String("bgr0"))
        qtFormat = QImage::Format_RGB32;
    else if (format == QLatin1String("bgra"))
        qtFormat = QImage::Format_ARGB32;
    else if (format == QLatin1String("rgb0"))
        qtFormat = QImage::Format_RGBX8888;
    else if (format == QLatin1String("rgba"))
        qtFormat = QImage::Format_RGBA8888;
    constexpr qint64 largestSide = 16384;
    // Rows may be padded, so the stride may exceed the pixels: a picture 160 wide needs at least
    // 640 bytes a row, and 90 such rows need 57,600 bytes. The side limit also keeps the casts to
    // int below in range.
    if (qtFormat == QImage::Format_Invalid || width <= 0 || height <= 0 || width > largestSide ||
        height > largestSide || stride < width * 4 || data.size() < stride * height)
        return {};
    // A frame that fits the box keeps its size and is not enlarged. With a box of 160 by 90, a
    // frame of 100 by 200 is too tall and becomes 45 by 90.
    const QImage frame(reinterpret_cast<const uchar *>(data.constData()), int(width), int(height),
                       qsizetype(stride), qtFormat);
    // A new image in every case: the frame only borrows `data`.
    const QImage picture = frame.size().boundedTo(box) == frame.size()
                               ? frame.copy()
                               : frame.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Drops any alpha, so that all pictures leave in one format.
    return picture.convertToFormat(QImage::Format_RGB32);
}
