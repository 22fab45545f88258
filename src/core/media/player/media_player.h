#pragma once

#include "core/media/player/media_sources.h"
#include "core/media/player/seek_preview.h"
#include "domain/models/lesson_chapter.h"

#include <QFuture>
#include <QHash>
#include <QObject>

#include <QPromise>
#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include <QCoro/QCoroTask>

#include <memory>

class MpvSession;
struct MpvEvent;

// One media player over the decoding engine: operations go in as asynchronous engine commands
// and the engine's state comes back as properties, each notified only when its value changed.
// Positions are microseconds, the volume 0–100. Only https links are opened. A player without
// an engine (plugin missing) stays empty and ignores every call.
class MediaPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    // The media stopped at the end of its data short of its length: the host went away (the
    // engine does not reconnect on its own) or the file is cut short. The engine reports either as
    // an ordinary end (`completed`), so it is told by the position: further than `endToleranceUs`
    // before the length.
    Q_PROPERTY(bool endedEarly READ endedEarly NOTIFY endedEarlyChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(qint64 bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QStringList playlist READ playlist NOTIFY playlistChanged)
    // Which entry of the playlist is current; -1 when none.
    Q_PROPERTY(int playlistIndex READ playlistIndex NOTIFY playlistIndexChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    // The media's own subtitle tracks: maps of "id" (what `setSubtitleTrack` takes), "language"
    // (the file's tag, "" when untagged), "title" and "selected".
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY subtitleTracksChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    // The shape the engine shows the picture in (its display size after aspect correction), of
    // the last video that had one; empty before.
    Q_PROPERTY(QSize videoSize READ videoSize NOTIFY videoSizeChanged)
    // The lesson's chapters, by start: maps of "title" and "start" (microseconds). Those listed
    // for the lesson from outside the file, when there are any, else the open file's own.
    Q_PROPERTY(QVariantList chapters READ chaptersForView NOTIFY chaptersChanged)
    Q_PROPERTY(QVariantList listedChapters READ listedChaptersForView WRITE setListedChapters NOTIFY
                   chaptersChanged)
    // Pictures of other moments than the one playing, for the seek bar, from a decoder of their
    // own; the view gives it the link to read. Its engine is never this player's.
    Q_PROPERTY(SeekPreview *preview READ preview CONSTANT)

public:
    static constexpr qint64 endToleranceUs = 1'000'000;
    // Longest list of media the player takes from a served playlist; a longer one is refused.
    static constexpr qsizetype maximumPlaylistEntries = 1000;

    // Plays through a new session of the program's engine.
    explicit MediaPlayer(QObject *parent = nullptr);
    // Plays through this session, which it sets up itself; none (or one that cannot be set up)
    // makes a player without an engine.
    explicit MediaPlayer(std::shared_ptr<MpvSession> session, QObject *parent = nullptr);
    ~MediaPlayer() override;

    bool playing() const { return m_playing; }
    bool completed() const { return m_completed; }
    bool endedEarly() const { return m_endedEarly; }
    qint64 position() const { return m_position; }
    // False while the engine has no position to give (nothing loaded, or the media going),
    // when position() reads 0 although the length may still be the old one's.
    bool positionKnown() const { return m_positionKnown; }
    qint64 duration() const { return m_duration; }
    qint64 bufferedPosition() const { return m_bufferedPosition; }
    bool buffering() const { return m_buffering; }
    double volume() const { return m_volume; }
    QStringList playlist() const { return m_playlist; }
    int playlistIndex() const { return m_playlistIndex; }
    QString subtitleText() const { return m_subtitleText; }
    const QList<LessonChapter> &chapters() const;
    QVariantList chaptersForView() const;
    QVariantList listedChaptersForView() const;
    void setListedChapters(const QVariantList &chapters);
    QVariantList subtitleTracks() const { return m_subtitleTracks; }
    double rate() const { return m_rate; }
    QSize videoSize() const { return m_videoSize; }
    SeekPreview *preview() const { return m_preview; }

    Q_INVOKABLE void open(const QString &url);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void playOrPause();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void seek(qint64 positionUs);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void setRate(double rate);
    // Shows the media's subtitle track `id`, or none for 0; kept for the next media opened.
    Q_INVOKABLE void setSubtitleTrack(qint64 id);
    // Stops sound and picture at once and lets the engine go in the background; every later
    // call is ignored. Never waits.
    Q_INVOKABLE void dispose();

    // True once the media is loaded and playing starts; false when it could not be opened, the
    // link was refused, or the player was disposed first.
    QCoro::Task<bool> openAndWait(QString url);
    // Plays media read from `source` through the player's own protocol (a sealed download),
    // the one way other than an https link; true as openAndWait.
    QCoro::Task<bool> openSourceAndWait(MediaSources::Factory source);
    QCoro::Task<bool> stopAndWait();
    // True once playback has resumed at the new position.
    QCoro::Task<bool> seekAndWait(qint64 positionUs);

    // The engine session the video item draws; null before an engine exists and after dispose.
    std::shared_ptr<MpvSession> session() const { return m_session; }

signals:
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void endedEarlyChanged(bool endedEarly);
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);
    void bufferedPositionChanged(qint64 bufferedPosition);
    void bufferingChanged(bool buffering);
    void volumeChanged(double volume);
    void playlistChanged(const QStringList &playlist);
    void playlistIndexChanged(int playlistIndex);
    void subtitleTextChanged(const QString &subtitleText);
    void chaptersChanged();
    void subtitleTracksChanged(const QVariantList &subtitleTracks);
    void rateChanged(double rate);
    void videoSizeChanged(QSize videoSize);
    void openCompleted(const QString &url);
    // The bytes of the media opened from a source could not be had (a damaged download); once
    // per media.
    void sourceDamaged();
    void sessionChanged();

private:
    enum class Wait { Reply, Restart, Load };
    struct Request
    {
        Wait wait;
        QString url;
        std::shared_ptr<QPromise<bool>> promise;
        // What the engine is handed for an open: the checked link, or where it redirects to.
        QString engineLink = {};
    };

    bool setUp(MpvSession &session);
    static std::shared_ptr<QPromise<bool>> newPromise();
    // Sends a command whose outcome settles the request's promise as its `wait` says.
    void track(const Request &request, const QStringList &command);
    QFuture<bool> send(const QStringList &command, Wait wait = Wait::Reply);
    QFuture<bool> sendOpen(const QString &url);
    QFuture<bool> sendOpenSource(MediaSources::Factory source);
    QCoro::Task<> followRedirects(Request request, QUrl link);
    void startOpen(const Request &request);
    QFuture<bool> sendStop();
    QFuture<bool> sendSeek(qint64 positionUs, Wait wait);
    void setEngineProperty(const QString &name, const QVariant &value);
    void drainEvents();
    void handle(const MpvEvent &event);
    void onReply(const MpvEvent &event);
    void onPropertyChange(const QString &name, const QVariant &value);
    void onFileLoaded();
    // An open has been sent whose file has neither loaded nor failed yet.
    bool opening() const;
    void onEndFile(const MpvEvent &event);
    void onPlaybackRestart();
    void refuseLongList(qint64 entries);
    void updatePlaying();
    // `atEnd`: the engine's end-of-data flag, which may be about to be announced.
    void updateEndedEarly(bool atEnd);
    void failPending();
    static void fail(const QList<Request> &requests);
    static QFuture<bool> settled(bool ok);

    std::shared_ptr<MpvSession> m_session;
    // Made, and its protocol given to the engine, by the first open of a source.
    std::unique_ptr<MediaSources> m_sources;
    bool m_disposed = false;
    bool m_rendererReady = false;
    // Opens whose link's redirects are being walked; a later open or a stop replaces them.
    QList<Request> m_following;
    // Opens asked for before the engine could draw: the engine fails a file it cannot show.
    QList<Request> m_waitingForRenderer;
    quint64 m_nextRequestId = 1;
    QHash<quint64, Request> m_requests;
    // Opens whose entry is known, waiting for that entry to load.
    QHash<qint64, Request> m_loading;
    QList<Request> m_restarting;
    qint64 m_startedEntry = -1;
    // The engine refuses a seek while a file is opening, so the last one asked for meanwhile
    // waits here and goes out when the file loads.
    std::optional<qint64> m_seekAfterLoad;

    bool m_paused = false;
    // The student asked for a pause since the last open: the file's arrival then keeps it.
    bool m_pauseAskedSinceOpen = false;
    bool m_idle = true;
    bool m_playing = false;
    bool m_completed = false;
    bool m_endedEarly = false;
    qint64 m_position = 0;
    bool m_positionKnown = false;
    qint64 m_duration = 0;
    qint64 m_bufferedPosition = 0;
    bool m_buffering = false;
    double m_volume = 100;
    QStringList m_playlist;
    int m_playlistIndex = -1;
    QString m_subtitleText;
    QList<LessonChapter> m_fileChapters;
    QList<LessonChapter> m_listedChapters;
    QVariantList m_subtitleTracks;
    double m_rate = 1.0;
    QSize m_videoSize;
    SeekPreview *m_preview = new SeekPreview(this);
};
