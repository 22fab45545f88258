#pragma once

#include <QImage>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <memory>

class MpvSession;
class ThumbnailWorker;

// Still pictures of a media's moments, made by an engine of their own on a thread of their own
// (ThumbnailWorker): the playing engine is never asked for anything, and the pictures cost the
// thread that draws the window nothing but their arrival. One picture is made at a time, in the
// order asked; each fits ThumbnailWorker::pictureBox.
class ThumbnailDecoder : public QObject
{
    Q_OBJECT

public:
    // Decodes through this session, which it sets up itself; none makes a decoder that fails.
    explicit ThumbnailDecoder(std::unique_ptr<MpvSession> session, QObject *parent = nullptr);
    ~ThumbnailDecoder() override;

    // `engineLink` is checked and final (its redirects walked); `caBundle` as the player's.
    void open(const QUrl &engineLink, const QString &caBundle);
    void decode(int key, qint64 timeUs);

signals:
    void opened();
    // Once: the engine could not start or read the media; every picture asked for then fails.
    void failed();
    void decoded(int key, const QImage &picture);
    void decodeFailed(int key);

private:
    QThread m_thread;
    ThumbnailWorker *m_worker;
};
