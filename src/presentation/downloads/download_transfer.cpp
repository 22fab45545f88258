/*
 * Runs one download as a chain of reply signals: start() checks the link and asks for the bytes
 * after those on disk, onHeaders() decides whether the answer fits the target, and onBytes()
 * appends the body to the sealed file. Each way out goes through finish(), which emits finished()
 * once. The offset asked for, the bytes to skip and the writer's position must agree, or plain
 * bytes would land at the wrong place in the file.
 */
#include "presentation/downloads/download_transfer.h"

#include "core/network/links/network_link.h"
#include "core/network/network_access.h"
#include "core/sealed/sealed_writer.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

constexpr qint64 readBufferBytes = 1024 * 1024;
constexpr int maximumRedirects = 5;

struct ContentRange
{
    qint64 first = -1;
    qint64 total = -1;
};

// "bytes 500-999/2000" gives first 500 and total 2000. A header that is absent or has "*" for its
// total does not match and leaves both at -1, which equals no offset, so onHeaders() refuses the
// answer.
ContentRange contentRange(const QByteArray &header)
{
    static const QRegularExpression shape(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$"));
    const auto match = shape.match(QString::fromLatin1(header.trimmed()));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toLongLong(), match.captured(3).toLongLong()};
}

QString mediaType(const QNetworkReply &reply)
{
    // Parameters are cut off and case is folded, so "Video/MP4; codecs=x" compares equal to a
    // stored "video/mp4".
    return reply.header(QNetworkRequest::ContentTypeHeader)
        .toString()
        .section(QLatin1Char(';'), 0, 0)
        .trimmed()
        .toLower();
}

} // namespace

DownloadTransfer::DownloadTransfer(QNetworkAccessManager *manager, Target target, QObject *parent)
    : QObject(parent), m_manager(manager), m_target(std::move(target))
{
}

DownloadTransfer::~DownloadTransfer()
{
    // The signals are cut first because abort() emits finished() at once, which would run
    // onFinished() on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool DownloadTransfer::linkExpired(const QString &link, qint64 nowSeconds)
{
    const QUrlQuery query(QUrl(link).query());
    // "exp" counts when "expires" is missing or not a number. The named second is itself too late:
    // expires=1000 has expired when the clock says 1000. A link with neither number passes as
    // still good.
    for (const QString &key : {QStringLiteral("expires"), QStringLiteral("exp")}) {
        bool ok = false;
        const qint64 expires = query.queryItemValue(key).toLongLong(&ok);
        if (ok)
            return nowSeconds >= expires;
    }
    return false;
}

bool DownloadTransfer::openWriter(qint64 size, QString *error)
{
    m_writer = SealedWriter::open(m_target.path, m_target.key, size, error);
    return m_writer != nullptr;
}

void DownloadTransfer::start()
{
    const QUrl link = NetworkLink::https(m_target.link);
    if (link.isEmpty())
        return finish(Outcome::Broken, QStringLiteral("The lesson's file has no safe address."));
    if (linkExpired(m_target.link, QDateTime::currentSecsSinceEpoch()))
        return finish(Outcome::LinkExpired);
    // A size known from an earlier run lets the file be opened before the request, which gives the
    // offset to ask from; a complete file ends here without any request. With size 0 the writer
    // waits for onHeaders() to learn the total.
    if (m_target.size > 0) {
        QString error;
        if (!openWriter(m_target.size, &error))
            return finish(Outcome::DiskFull,
                          QStringLiteral("The download could not be kept: ") + error);
        m_offset = m_writer->plainOnDisk();
        if (m_writer->complete())
            return finish(Outcome::Done);
    }
    QNetworkRequest request(link);
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + "-");
    // A transfer carries on from where it stopped: the bytes must come as they are.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(stallMs);
    m_reply = m_manager->get(request);
    // The reply holds at most this much unread, so a slow disk slows the network instead of
    // filling memory.
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
        // Under the user-verified policy the reply waits at each redirect until redirectAllowed()
        // is emitted.
        if (to.scheme() == QLatin1String("https"))
            emit m_reply->redirectAllowed();
        else
            finish(Outcome::Broken,
                   QStringLiteral("The lesson's file moved to an unsafe address."));
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadTransfer::onHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTransfer::onBytes);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTransfer::onFinished);
}

void DownloadTransfer::cancel()
{
    finish(Outcome::Cancelled);
}

void DownloadTransfer::onHeaders()
{
    if (m_headersRead || m_finished || !m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return; // a redirect being followed
    // Set after the redirect check, so that the headers of the final answer are still read.
    m_headersRead = true;
    if (status == 403 || status == 410)
        return finish(Outcome::LinkExpired);
    if (status != 200 && status != 206)
        return finish(Outcome::Broken,
                      QStringLiteral("The server answered %1; try again later.").arg(status));
    qint64 total = -1;
    if (status == 206) {
        const ContentRange range = contentRange(m_reply->rawHeader("Content-Range"));
        // A part starting anywhere else would be appended at the wrong position.
        if (range.first != m_offset)
            return finish(Outcome::Broken, QStringLiteral("The server sent the wrong part."));
        total = range.total;
    } else {
        total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // A 200 carries the file from byte 0, so what is already kept is dropped in onBytes().
        // With an offset of 3000 and reads of 2000, the first read goes whole and the second loses
        // its first 1000 bytes.
        m_skip = m_offset;
    }
    const QString type = mediaType(*m_reply);
    if (total <= 0 || total > maximumBytes)
        return finish(Outcome::Changed, QStringLiteral("The lesson's file has no usable size."));
    // On a first run the size is 0 and the type empty, so neither is compared and the host's
    // answer becomes the target.
    if ((m_target.size > 0 && total != m_target.size) ||
        (!m_target.contentType.isEmpty() && type != m_target.contentType))
        return finish(Outcome::Changed,
                      QStringLiteral("The lesson's file has changed; download it again."));
    if (!type.startsWith(QLatin1String("video/")))
        return finish(Outcome::Changed, QStringLiteral("The lesson's file is not a video."));
    m_target.contentType = type;
    if (!m_writer) {
        m_target.size = total;
        QString error;
        if (!openWriter(total, &error))
            return finish(Outcome::DiskFull,
                          QStringLiteral("The download could not be kept: ") + error);
        // The request asked from byte 0 because the size was unknown; a file that already holds
        // bytes at this path cannot be continued from there.
        if (m_writer->plainOnDisk() != m_offset)
            return finish(Outcome::Broken, QStringLiteral("The download must start again."));
    }
    emit progressed(m_writer->plainOnDisk(), m_target.size);
}

void DownloadTransfer::onBytes()
{
    if (!m_headersRead)
        onHeaders();
    if (m_finished || !m_reply || !m_writer)
        return;
    while (m_reply && m_reply->bytesAvailable() > 0) {
        QByteArray bytes = m_reply->read(readBufferBytes);
        if (m_skip > 0) {
            const qint64 skipped = std::min<qint64>(m_skip, bytes.size());
            bytes.remove(0, skipped);
            m_skip -= skipped;
        }
        if (bytes.isEmpty())
            continue;
        // A refused append has two readings: with 900 of 1000 bytes written, a piece of 200 means
        // that the host sent more than it declared, while a piece of 50 points to the disk.
        if (!m_writer->append(bytes)) {
            // What did reach the disk, for the next run to carry on from.
            emit progressed(m_writer->plainOnDisk(), m_target.size);
            return finish(m_writer->plainWritten() + bytes.size() > m_writer->plainSize()
                              ? Outcome::Changed
                              : Outcome::DiskFull,
                          QStringLiteral("The disk is full; the download is paused."));
        }
    }
    emit progressed(m_writer->plainOnDisk(), m_target.size);
}

void DownloadTransfer::onFinished()
{
    if (m_finished)
        return;
    // The last bytes may still sit in the reply, so they are written before completeness is
    // judged. This call can itself end the transfer, hence the check after it.
    onBytes();
    if (m_finished)
        return;
    if (!m_headersRead)
        onHeaders();
    if (m_finished)
        return;
    if (m_writer && m_writer->complete())
        return finish(Outcome::Done);
    // Our own cancel() disconnects the reply before aborting it, so a cancelled reply seen here
    // comes from the transfer timeout.
    const QString why = m_reply && m_reply->error() == QNetworkReply::OperationCanceledError
                            ? QStringLiteral("The server stopped answering.")
                            : QStringLiteral("The connection broke off.");
    finish(Outcome::Broken, why + QStringLiteral(" Resume to carry on."));
}

void DownloadTransfer::finish(Outcome outcome, const QString &message)
{
    if (m_finished)
        return;
    // Set before anything else, so a second call returns at once. The writer is destroyed before
    // the signal, so a receiver that opens or deletes the file does not meet it still held.
    // Callers such as onFinished() read members after this returns; a receiver must therefore use
    // deleteLater(), not delete.
    m_finished = true;
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
    m_writer.reset();
    emit finished(outcome, message);
}
