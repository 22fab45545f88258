#include "bounded_get.h"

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

// Outside the coroutine: GCC 12 cannot build string literals inside one.
QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("the reply is larger than %1 bytes").arg(maxBytes);
}

QString tooSlow(std::chrono::milliseconds wait)
{
    return QStringLiteral("no whole reply within %1 s").arg(double(wait.count()) / 1000);
}

// Why the request itself cut a reply off.
enum class Cut { none, tooLarge, tooSlow };

} // namespace

namespace BoundedGet {

QCoro::Task<Result> get(QNetworkAccessManager *manager, QNetworkRequest request, qint64 maxBytes,
                        std::chrono::milliseconds wait)
{
    const QUrl address = request.url();
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    // Deleted later: the reply may end inside its own announcement (a refused redirect aborts
    // it), and this coroutine then runs to its end before the announcement returns.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(manager->get(request));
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
                     [watched, cut, maxBytes](qint64 received) {
                         if (received <= maxBytes)
                             return;
                         *cut = Cut::tooLarge;
                         watched->abort();
                     });
    // A limit on the whole wait: the network stack's own transfer timeout restarts with every
    // byte, so a reply trickling in would be waited for without end.
    QTimer::singleShot(wait, watched, [watched, cut] {
        *cut = Cut::tooSlow;
        watched->abort();
    });
    co_await ReplyFinished{watched};

    if (*cut == Cut::tooLarge)
        co_return tooLarge(maxBytes);
    if (*cut == Cut::tooSlow)
        co_return tooSlow(wait);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || reply->error() == QNetworkReply::OperationCanceledError)
        co_return reply->errorString();
    QByteArray body = reply->read(maxBytes + 1);
    if (body.size() > maxBytes)
        co_return tooLarge(maxBytes);
    co_return Reply{status.toInt(), std::move(body)};
}

} // namespace BoundedGet
