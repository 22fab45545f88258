/*
 * Builds requests from the API base, a video id and the caller's headers, awaits them through
 * BoundedGet under a size and time limit, and hands the bodies to the reply parsers. A transport
 * error and a parse error both come back as the string alternative of the result, so callers check
 * one place. The lookups differ in how they treat the HTTP status and in what they log. No call
 * changes the object's members, so lookups need no particular order.
 */
#include "zantu.h"

#include "bounded_get.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcVimeo, "quorvel.vimeo")

VimeoFilesReply::Result reported(VimeoFilesReply::Result result)
{
    // The result passes through unchanged, success or error, which lets callers wrap it directly
    // in co_return. The browser hint is added only when the error text mentions XMLHttpRequest,
    // and comes before the error line.
    if (const QString *error = std::get_if<QString>(&result)) {
        if (error->contains(QLatin1String("XMLHttpRequest")))
            qCInfo(lcVimeo).noquote()
                << "(INFO) To play vimeo video in WEB, Please enable CORS in your browser";
        qCInfo(lcVimeo).noquote() << QStringLiteral("===== VIMEO API ERROR: ") + *error +
                                         QStringLiteral(" ==========");
    }
    return result;
}

// One quiet line: the lesson plays on without the chapters.
VimeoChaptersReply::Result reportedQuietly(VimeoChaptersReply::Result result)
{
    if (const QString *error = std::get_if<QString>(&result))
        qCInfo(lcVimeo).noquote() << "no chapters from the API:" << *error;
    return result;
}

QString statusError(int status)
{
    return QStringLiteral("HTTP status %1").arg(status);
}

QString notHttps()
{
    return QStringLiteral("the link is not https");
}

// The body of a 2xx reply, or why there is none.
Zantu::FileResult successfulBody(const BoundedGet::Result &fetched)
{
    if (const QString *error = std::get_if<QString>(&fetched))
        return *error;
    const auto &reply = std::get<BoundedGet::Reply>(fetched);
    // Both ends count as success: 299 gives the body, while 304 gives "HTTP status 304".
    if (reply.status < 200 || reply.status > 299)
        return statusError(reply.status);
    return reply.body;
}

QNetworkRequest requestFor(const QUrl &address, const Zantu::Headers &headers,
                           const QSslConfiguration &tls)
{
    QNetworkRequest request(address);
    // Qt ignores case in header names, so of two keys differing only in case, the later in map
    // order replaces the earlier.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    request.setSslConfiguration(tls);
    return request;
}

} // namespace

// The manager is kept as a plain pointer and not deleted here, so it must outlive the requests
// made through it.
Zantu::Zantu(QUrl apiBase, QNetworkAccessManager *manager, const QSslConfiguration &tls,
             std::chrono::milliseconds wait, std::chrono::milliseconds chaptersWait)
    : m_apiBase(std::move(apiBase)), m_manager(manager), m_tls(tls), m_wait(wait),
      m_chaptersWait(chaptersWait)
{
}

QUrl Zantu::addressOf(const QString &videoId) const
{
    // Joined as text, so the base needs its final slash: without it, "videos/" would run into the
    // host or last path segment.
    return QUrl(m_apiBase.toString() + QStringLiteral("videos/") + videoId);
}

QUrl Zantu::chaptersAddressOf(const QString &videoId) const
{
    return QUrl(addressOf(videoId).toString() + QStringLiteral("/chapters"));
}

QUrl Zantu::textTracksAddressOf(const QString &videoId) const
{
    return QUrl(addressOf(videoId).toString() + QStringLiteral("/texttracks"));
}

// The id and headers are taken by value so that the coroutine holds its own copies while
// suspended, whatever becomes of the caller's.
QCoro::Task<VimeoFilesReply::Result> Zantu::getPrivateVimeoVideoQualityUrls(QString videoId,
                                                                            Headers headers) const
{
    const BoundedGet::Result fetched = co_await BoundedGet::get(
        m_manager, requestFor(addressOf(videoId), headers, m_tls), maxReplyBytes, m_wait);
    if (const QString *error = std::get_if<QString>(&fetched))
        co_return reported(*error);
    // The status is not examined: an error reply's body is read like any other.
    co_return reported(VimeoFilesReply::parse(std::get<BoundedGet::Reply>(fetched).body));
}

QCoro::Task<VimeoChaptersReply::Result> Zantu::getVideoChapters(QString videoId,
                                                                Headers headers) const
{
    const BoundedGet::Result fetched =
        co_await BoundedGet::get(m_manager, requestFor(chaptersAddressOf(videoId), headers, m_tls),
                                 maxChaptersReplyBytes, m_chaptersWait);
    if (const QString *error = std::get_if<QString>(&fetched))
        co_return reportedQuietly(*error);
    const auto &reply = std::get<BoundedGet::Reply>(fetched);
    // Stricter than successfulBody: a 204 stops here with a status error, whereas for text tracks
    // it passes and its empty body then fails as JSON.
    if (reply.status != 200)
        co_return reportedQuietly(statusError(reply.status));
    co_return reportedQuietly(VimeoChaptersReply::parse(reply.body));
}

QCoro::Task<VimeoTextTracksReply::Result> Zantu::getTextTracks(QString videoId,
                                                               Headers headers) const
{
    const BoundedGet::Result fetched = co_await BoundedGet::get(
        m_manager, requestFor(textTracksAddressOf(videoId), headers, m_tls), maxReplyBytes, m_wait);
    const FileResult body = successfulBody(fetched);
    // The error is unwrapped and returned anew because FileResult and the text track result are
    // different variant types sharing only the string alternative.
    if (const auto *error = std::get_if<QString>(&body))
        co_return *error;
    co_return VimeoTextTracksReply::parse(std::get<QByteArray>(body));
}

QCoro::Task<Zantu::FileResult> Zantu::getTextTrackFile(QString link) const
{
    const QUrl address(link);
    // Checked before any request is made, so a refused link costs no network traffic; a relative
    // link, having no scheme, is refused too.
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty())
        co_return notHttps();
    const BoundedGet::Result fetched = co_await BoundedGet::get(
        m_manager, requestFor(address, {}, m_tls), maxTextTrackFileBytes, m_wait);
    co_return successfulBody(fetched);
}
