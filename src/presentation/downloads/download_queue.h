#pragma once

#include "core/media/player/media_sources.h"
#include "data/sources/local/downloads/download_index.h"
#include "presentation/downloads/download_transfer.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The signed-in student's downloads: a queue that runs one or two transfers at a time, keeps
// its state in the student's index (so it carries on after a restart), asks the lesson's
// renditions again when a link has expired, and lists every download for the views.
class DownloadQueue : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Downloads)
    QML_SINGLETON
    // The installation lets students keep lessons (`offlineLessons`).
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    // A student is known whose downloads are listed.
    Q_PROPERTY(bool available READ available NOTIFY studentChanged)
    Q_PROPERTY(double totalBytes READ totalBytesForView NOTIFY totalsChanged)
    Q_PROPERTY(int count READ count NOTIFY totalsChanged)
    // The quality of the last download asked for, which the sheet offers first; 0 before any.
    Q_PROPERTY(int lastQuality READ lastQualityForView NOTIFY lastQualityChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        QualityRole,
        SizeRole,
        DoneRole,
        StateRole,
        MessageRole,
        PosterRole,
        LessonUrlRole,
    };

    // Free space a download must leave on the disk: it is refused up front below this.
    static constexpr qint64 defaultDiskMargin = qint64(1000) * 1000 * 1000;
    static constexpr int defaultMaxRunning = 2;
    // Consecutive new links asked for one download before it fails.
    static constexpr int maximumRefreshes = 3;
    static constexpr const char *offlineScheme = "quorvel-download";

    static DownloadQueue *instance();
    static DownloadQueue *create(QQmlEngine *, QJSEngine *);

    bool enabled() const;
    bool available() const { return !m_student.isEmpty() && !m_folder.isEmpty(); }
    qint64 totalBytes() const;
    double totalBytesForView() const { return double(totalBytes()); }
    int count() const { return int(m_records.size()); }
    qint64 lastQuality() const;
    int lastQualityForView() const { return int(lastQuality()); }
    // "850 KB", "12.3 MB", "1.2 GB".
    Q_INVOKABLE static QString sizeText(double bytes);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Queues the lesson's rendition; a lesson already kept in it is left as it is.
    Q_INVOKABLE void download(const QString &lessonUrl, const QString &title,
                              const QString &posterUrl, qint64 quality, const QString &link);
    Q_INVOKABLE void pause(const QString &id);
    Q_INVOKABLE void resume(const QString &id);
    // A finished download found damaged while it played: it is deleted, listed as failed, and
    // the student told, once, to download it again.
    void markDamaged(const QString &id);
    // Stops the download and deletes what it kept.
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void removeAll();
    // "quorvel-download:<id>" of the lesson's finished download (the one of the highest
    // quality), or "" when there is none.
    Q_INVOKABLE QString offlineLinkFor(const QString &lessonUrl) const;
    // The state of the lesson's download ("" for none): "queued", "running", "paused", "done",
    // "failed".
    Q_INVOKABLE QString stateFor(const QString &lessonUrl) const;
    Q_INVOKABLE qint64 qualityFor(const QString &lessonUrl) const;

    // What the player reads for an offline link, none for any other link. The engine's threads
    // call the factory; it reads the file under the key known for the student.
    MediaSources::Factory sourceFor(const QString &offlineLink) const;
    static bool isOfflineLink(const QString &link);

    // The student whose downloads are listed and run; "" for none (transfers stop, files stay).
    QCoro::Task<> setStudent(QString studentId);
    QString student() const { return m_student; }
    QString folder() const { return m_folder; }
    void setMaxRunning(int running) { m_maxRunning = running; }
    void setDiskMargin(qint64 bytes) { m_diskMargin = bytes; }
    // Deletes the student's downloads and key, listed or not (the account is gone).
    QCoro::Task<> forgetStudent(QString studentId);
    // Removes every student's downloads, at a start where the installation turned them off.
    static void removeEverything();

signals:
    void studentChanged();
    void lastQualityChanged();
    void totalsChanged();
    // A download stopped short of its end; `message` says why.
    void downloadStopped(const QString &id, const QString &message);
    void downloadFinished(const QString &id);

private:
    explicit DownloadQueue(QObject *parent = nullptr);
    int indexOf(const QString &id) const;
    void changed(int row);
    void save();
    void runNext();
    void startTransfer(const QString &id);
    void onTransferFinished(const QString &id, DownloadTransfer::Outcome outcome,
                            const QString &message);
    QCoro::Task<> refreshLink(QString id);
    QCoro::Task<> keepPoster(QString id, QString posterUrl);
    void stopAll(DownloadRecord::State to);
    void fail(int row, DownloadRecord::State state, const QString &message);

    QString m_student;
    // The student last asked for, whose key may still be on its way.
    QString m_wantedStudent;
    QString m_folder;
    QByteArray m_key;
    QList<DownloadRecord> m_records;
    QHash<QString, QPointer<DownloadTransfer>> m_transfers;
    QHash<QString, int> m_refreshes;
    int m_maxRunning = defaultMaxRunning;
    qint64 m_diskMargin = defaultDiskMargin;
};
