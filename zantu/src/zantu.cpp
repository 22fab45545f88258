#include "zantu.h"

#include "core/network/awaiting/reply_finished.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopedPointer>
#include <QTimer>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcVimeo, "quorvel.vimeo")

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

VimeoFilesReply::Result reported(VimeoFilesReply::Result result)
{
    if (const QString *error = std::get_if<QString>(&result)) {
        if (error->contains(QLatin1String("XMLHttpRequest")))
            qCInfo(lcVimeo).noquote()
                << "(INFO) To play vimeo video in WEB, Please enable CORS in your browser";
        qCInfo(lcVimeo).noquote() << QStringLiteral("===== VIMEO API ERROR: ") + *error +
                                         QStringLiteral(" ==========");
    }
    return result;
}

// Outside the coroutine: GCC 12 cannot build string literals inside one.
QString tooLarge()
{
    return QStringLiteral("the reply is larger than %1 bytes").arg(Zantu::maxReplyBytes);
}

QString tooSlow(std::chrono::milliseconds wait)
{
    return QStringLiteral("no whole reply within %1 s").arg(double(wait.count()) / 1000);
}

// Why the resolver itself cut a reply off.
enum class Cut { none, tooLarge, tooSlow };

} // namespace

Zantu::Zantu(QUrl apiBase, QNetworkAccessManager *manager, const QSslConfiguration &tls,
             std::chrono::milliseconds wait)
    : m_apiBase(std::move(apiBase)), m_manager(manager), m_tls(tls), m_wait(wait)
{
}

QUrl Zantu::addressOf(const QString &videoId) const
{
    return QUrl(m_apiBase.toString() + QStringLiteral("videos/") + videoId);
}

QCoro::Task<VimeoFilesReply::Result> Zantu::getPrivateVimeoVideoQualityUrls(QString videoId,
                                                                            Headers headers) const
{
    const QUrl address = addressOf(videoId);
    QNetworkRequest request(address);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    request.setSslConfiguration(m_tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    // Deleted later: the reply may end inside its own announcement (a refused redirect aborts
    // it), and this coroutine then runs to its end before the announcement returns.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(m_manager->get(request));
    QNetworkReply *watched = reply.get();
    QObject::connect(
        watched, &QNetworkReply::redirected, watched, [watched, address](const QUrl &to) {
            if (sameOrigin(address, to)) {
                emit watched->redirectAllowed();
                return;
            }
            qCWarning(lcVimeo).noquote() << "refused a redirect to another origin:" << to.host();
            watched->abort();
        });
    const auto cut = std::make_shared<Cut>(Cut::none);
    QObject::connect(watched, &QNetworkReply::downloadProgress, watched,
                     [watched, cut](qint64 received) {
                         if (received <= maxReplyBytes)
                             return;
                         *cut = Cut::tooLarge;
                         watched->abort();
                     });
    // A limit on the whole wait: the network stack's own transfer timeout restarts with every
    // byte, so a reply trickling in would be waited for without end.
    QTimer::singleShot(m_wait, watched, [watched, cut] {
        *cut = Cut::tooSlow;
        watched->abort();
    });
    co_await ReplyFinished{watched};

    if (*cut == Cut::tooLarge)
        co_return reported(tooLarge());
    if (*cut == Cut::tooSlow)
        co_return reported(tooSlow(m_wait));
    // The status is not examined: an error reply's body is read like any other.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() ||
        reply->error() == QNetworkReply::OperationCanceledError)
        co_return reported(reply->errorString());
    const QByteArray body = reply->read(maxReplyBytes + 1);
    if (body.size() > maxReplyBytes)
        co_return reported(tooLarge());
    co_return reported(VimeoFilesReply::parse(body));
}
