/*
 * Turns pointer positions into pictures. `point` shows what the grid keeps, starts a decoder on
 * first use and asks for the next missing picture; each result is stored and leads to the next
 * request, until nothing within reach of the pointer is missing. A new link resets this state and
 * raises m_generation, which tells a start still waiting that it is out of date. Once unavailable,
 * the previews stay so until a different link is set.
 */
#include "core/media/player/seek_preview.h"

#include "core/media/engine/engine_trust.h"
#include "core/media/engine/media_engine.h"
#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/engine/player_log.h"
#include "core/media/player/media_links.h"
#include "core/media/player/media_redirects.h"
#include "core/media/player/thumbnail_decoder.h"

#include <QPointer>

SeekPreview::SeekPreview(QObject *parent) : SeekPreview(&MediaEngine::newSession, parent) {}

SeekPreview::SeekPreview(SessionMaker makeSession, QObject *parent)
    : QObject(parent), m_makeSession(std::move(makeSession))
{
}

SeekPreview::~SeekPreview() = default;

void SeekPreview::setLink(const QString &link)
{
    if (link == m_link)
        return;
    m_link = link;
    // Makes a start that is still waiting give up, so that clearing m_starting below can let the
    // new link have its own.
    ++m_generation;
    m_decoder.reset();
    m_starting = m_open = m_decoding = false;
    m_grid.clear();
    m_pointer = m_shownPoint = -1;
    m_picture = {};
    m_ready = false;
    m_decodedCount = 0;
    setAvailable(!MediaLinks::playable(link).isEmpty());
    if (!link.isEmpty() && !m_available)
        qCWarning(lcPlayer).noquote()
            << "no previews of a link that is not https:" << MediaLinks::forLog(QUrl(link));
    emit linkChanged();
    emit pictureChanged();
}

void SeekPreview::point(qint64 timeUs, qint64 durationUs)
{
    if (!m_available)
        return;
    m_grid.setDuration(durationUs);
    m_pointer = m_grid.pointAt(timeUs);
    showPointer();
    if (!m_decoder && !m_starting && m_pointer >= 0)
        start(m_link, m_generation);
    decodeNext();
}

void SeekPreview::leave()
{
    // Without a pointer the grid names no next point, so decoding ends after the picture in
    // progress, which is still stored. m_picture stays as the last one shown.
    m_pointer = -1;
    if (m_ready) {
        m_ready = false;
        emit pictureChanged();
    }
}

QCoro::Task<> SeekPreview::start(QString link, quint64 generation)
{
    m_starting = true;
    const QPointer<SeekPreview> self(this);
    const QUrl destination = co_await MediaRedirects::destination(MediaLinks::playable(link));
    // `self` is asked first, as the object may be gone and m_generation with it. An outdated start
    // leaves before touching m_starting, which may by now belong to the new link's start.
    if (!self || generation != m_generation)
        co_return;
    m_starting = false;
    if (destination.isEmpty()) {
        setAvailable(false);
        co_return;
    }
    m_decoder = std::make_unique<ThumbnailDecoder>(m_makeSession());
    connect(m_decoder.get(), &ThumbnailDecoder::opened, this, [this] {
        m_open = true;
        decodeNext();
    });
    connect(m_decoder.get(), &ThumbnailDecoder::failed, this, [this] { setAvailable(false); });
    connect(m_decoder.get(), &ThumbnailDecoder::decoded, this, &SeekPreview::onDecoded);
    connect(m_decoder.get(), &ThumbnailDecoder::decodeFailed, this, &SeekPreview::onDecodeFailed);
    m_decoder->open(destination, EngineTrust::caBundle());
}

void SeekPreview::decodeNext()
{
    // One picture at a time, chosen when the last is in: the pointer may have moved meanwhile.
    if (!m_open || m_decoding || !m_available)
        return;
    const std::optional<int> next = m_grid.nextToFill(m_pointer);
    if (!next)
        return;
    m_decoding = true;
    // The grid's store() takes this mark off again, whether a picture came or not.
    m_grid.setDecoding(*next, true);
    m_decoder->decode(*next, m_grid.timeOf(*next));
}

void SeekPreview::onDecoded(int point, const QImage &picture)
{
    m_decoding = false;
    ++m_decodedCount;
    m_grid.store(point, picture);
    if (point == m_pointer)
        showPointer();
    decodeNext();
}

void SeekPreview::onDecodeFailed(int point)
{
    m_decoding = false;
    // Kept as a point without a picture, so that it is not asked for again.
    m_grid.store(point, {});
    decodeNext();
}

void SeekPreview::showPointer()
{
    const QImage kept = m_pointer >= 0 ? m_grid.take(m_pointer) : QImage();
    const bool ready = !kept.isNull();
    // Nothing to tell if there is still no picture, or the same point is still shown. Moving from
    // kept point 2 to kept point 3 stays ready, but m_shownPoint is 2, so the picture is replaced.
    if (ready == m_ready && (!ready || m_shownPoint == m_pointer))
        return;
    if (ready) {
        m_picture = kept;
        m_shownPoint = m_pointer;
    }
    m_ready = ready;
    emit pictureChanged();
}

void SeekPreview::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}
