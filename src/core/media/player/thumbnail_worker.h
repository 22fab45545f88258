#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <QVariant>

#include <memory>

class MpvSession;
struct MpvEvent;

// The decoder's side on its own thread: opens the media paused, then for each picture seeks to
// the exact frame, waits until the engine has it and takes it raw, scaled to the box.
class ThumbnailWorker : public QObject
{
    Q_OBJECT

public:
    // A picture fits this box, its shape kept.
    static constexpr QSize pictureBox{160, 90};

    explicit ThumbnailWorker(std::unique_ptr<MpvSession> session);
    ~ThumbnailWorker() override;

    void open(const QUrl &engineLink, const QString &caBundle);
    void decode(int key, qint64 timeUs);

    // The engine's raw picture ("w", "h", "stride", "format", "data"), scaled to fit the box;
    // null when it is not one.
    static QImage pictureFrom(const QVariant &raw, QSize box);

signals:
    void opened();
    // Once: the engine could not start or read the media; every picture asked for fails.
    void failed();
    void decoded(int key, const QImage &picture);
    void decodeFailed(int key);

private:
    enum class Stage { Closed, Opening, Idle, Seeking, Taking, Failed };
    struct Job
    {
        int key;
        qint64 timeUs;
    };

    bool setUp(const QString &caBundle);
    void drainEvents();
    void handle(const MpvEvent &event);
    void startNext();
    void finishJob(const QImage &picture);
    void fail();

    std::unique_ptr<MpvSession> m_session;
    Stage m_stage = Stage::Closed;
    QList<Job> m_jobs;
    quint64 m_nextRequestId = 1;
    quint64 m_waitingFor = 0;
};
