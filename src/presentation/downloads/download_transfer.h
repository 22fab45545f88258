#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class SealedWriter;

// One ranged HTTPS transfer of a lesson's file into its sealed file, carried on from the last
// chunk safely on disk. The file's link carries no token of ours: no header of the API's is
// sent, and redirects are followed over https only. Bounded in time (no byte for `stallMs`
// ends it) and in size (the file must be the size and type first seen, and no larger than
// `maximumBytes`).
class DownloadTransfer : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        // 403 or 410, or the link's time has passed: the host must be asked for a new link.
        LinkExpired,
        // The host now serves a file of another size or type.
        Changed,
        // The sealed file could not take more bytes: a full disk, for one.
        DiskFull,
        // The connection or the host failed; what is on disk stays.
        Broken,
        Cancelled,
    };
    Q_ENUM(Outcome)

    static constexpr qint64 maximumBytes = qint64(16) * 1024 * 1024 * 1024;
    static constexpr int stallMs = 30000;

    struct Target
    {
        QString link;
        QString path;
        QByteArray key;
        // 0 and "" before the host first said.
        qint64 size = 0;
        QString contentType;
    };

    DownloadTransfer(QNetworkAccessManager *manager, Target target, QObject *parent = nullptr);
    ~DownloadTransfer() override;

    void start();
    void cancel();
    qint64 size() const { return m_target.size; }
    QString contentType() const { return m_target.contentType; }

    // Whether a link says in its query ("expires" or "exp", Unix seconds) that it has expired.
    static bool linkExpired(const QString &link, qint64 nowSeconds);

signals:
    void progressed(qint64 done, qint64 size);
    // Once; `message` says what the student reads for an outcome other than Done.
    void finished(DownloadTransfer::Outcome outcome, const QString &message);

private:
    void onHeaders();
    void onBytes();
    void onFinished();
    void finish(Outcome outcome, const QString &message = {});
    bool openWriter(qint64 size, QString *error);

    QNetworkAccessManager *m_manager;
    Target m_target;
    std::unique_ptr<SealedWriter> m_writer;
    QPointer<QNetworkReply> m_reply;
    qint64 m_offset = 0;
    // Bytes of the body before the offset asked for: a host that ignored the range sends all.
    qint64 m_skip = 0;
    bool m_headersRead = false;
    bool m_finished = false;
};
