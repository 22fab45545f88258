#include "core/media/player/thumbnail_decoder.h"

#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/player/thumbnail_worker.h"

ThumbnailDecoder::ThumbnailDecoder(std::unique_ptr<MpvSession> session, QObject *parent)
    : QObject(parent), m_worker(new ThumbnailWorker(std::move(session)))
{
    m_thread.setObjectName(QStringLiteral("preview decoder"));
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &ThumbnailWorker::opened, this, &ThumbnailDecoder::opened);
    connect(m_worker, &ThumbnailWorker::failed, this, &ThumbnailDecoder::failed);
    connect(m_worker, &ThumbnailWorker::decoded, this, &ThumbnailDecoder::decoded);
    connect(m_worker, &ThumbnailWorker::decodeFailed, this, &ThumbnailDecoder::decodeFailed);
    // The worker goes on its own thread, once that has nothing more to do.
    connect(
        &m_thread, &QThread::finished, m_worker, [worker = m_worker] { delete worker; },
        Qt::DirectConnection);
    m_thread.start(QThread::LowPriority);
}

ThumbnailDecoder::~ThumbnailDecoder()
{
    // The worker only ever waits on the engine's queue without blocking, so this is quick; the
    // engine's own shutdown then runs on a thread of its own (MpvHandleOwner).
    m_thread.quit();
    m_thread.wait();
}

void ThumbnailDecoder::open(const QUrl &engineLink, const QString &caBundle)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, engineLink, caBundle] {
        worker->open(engineLink, caBundle);
    });
}

void ThumbnailDecoder::decode(int key, qint64 timeUs)
{
    QMetaObject::invokeMethod(m_worker,
                              [worker = m_worker, key, timeUs] { worker->decode(key, timeUs); });
}
