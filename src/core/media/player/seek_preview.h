#pragma once

#include "core/media/player/thumbnail_grid.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class MpvSession;
class ThumbnailDecoder;

// The picture of the moment under the seek bar's pointer. Pictures come from a decoder of their
// own (ThumbnailDecoder) reading `link`, the lesson's smallest rendition, started the first
// time the pointer asks, and are kept on a grid (ThumbnailGrid) so that a moment seen once
// shows again at once. The playing engine and its connection are never used.
class SeekPreview : public QObject
{
    Q_OBJECT
    // The media the pictures are taken from; only https links are read, and nothing but the
    // link reaches the decoder (no header, no token). Another link drops every picture.
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    // Pictures can be had: a link is set and its decoder has not failed.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    // The picture of the point under the pointer, when `ready`; else the last one shown.
    Q_PROPERTY(QImage picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY pictureChanged)

public:
    using SessionMaker = std::function<std::unique_ptr<MpvSession>()>;

    // Decoders of the program's engine.
    explicit SeekPreview(QObject *parent = nullptr);
    SeekPreview(SessionMaker makeSession, QObject *parent = nullptr);
    ~SeekPreview() override;

    QString link() const { return m_link; }
    void setLink(const QString &link);
    bool available() const { return m_available; }
    QImage picture() const { return m_picture; }
    bool ready() const { return m_ready; }

    // The pointer rests at `timeUs` of a media `durationUs` long: its picture now if it is kept,
    // else as soon as it is made, and those beside it after.
    Q_INVOKABLE void point(qint64 timeUs, qint64 durationUs);
    // The pointer left the bar: no more pictures are made until it comes back.
    Q_INVOKABLE void leave();

    // Pictures made since the link was set, for the benchmarks.
    int decodedCount() const { return m_decodedCount; }

signals:
    void linkChanged();
    void availableChanged();
    void pictureChanged();

private:
    QCoro::Task<> start(QString link, quint64 generation);
    void decodeNext();
    void onDecoded(int point, const QImage &picture);
    void onDecodeFailed(int point);
    void showPointer();
    void setAvailable(bool available);

    SessionMaker m_makeSession;
    QString m_link;
    // Counts links, so that a start that finishes after the link changed does nothing.
    quint64 m_generation = 0;
    bool m_available = false;
    bool m_starting = false;
    bool m_open = false;
    bool m_decoding = false;
    ThumbnailGrid m_grid;
    int m_pointer = -1;
    int m_shownPoint = -1;
    QImage m_picture;
    bool m_ready = false;
    int m_decodedCount = 0;
    std::unique_ptr<ThumbnailDecoder> m_decoder;
};
