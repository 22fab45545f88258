#include "data/sources/api/reply_reading.h"

#include "domain/models/response_decoding.h"

#include <QNetworkReply>

namespace {

using Kind = ApiFailure::Kind;

ApiFailure transportFailure(QNetworkReply::NetworkError error, const QString &message,
                            RequestWatchdog::Phase phase)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        return {Kind::connectionError, message, false, std::nullopt};
    case QNetworkReply::SslHandshakeFailedError:
        return {Kind::badCertificate, message, false, std::nullopt};
    case QNetworkReply::OperationCanceledError:
        return {Kind::cancel, message, false, std::nullopt};
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        // Hanging up before the connection stands is a failure to connect. Afterwards the server
        // was reachable and closed the connection itself (a write then is not sent again, which
        // the stack reports as a refused resend): no sign of a missing network.
        if (phase == RequestWatchdog::Phase::connecting)
            return {Kind::connectionError, message, false, std::nullopt};
        return {Kind::unknown, message, false, std::nullopt};
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        // Breaking before the connection stood is a failure to connect (host unreachable);
        // afterwards the network went away under the request.
        if (phase == RequestWatchdog::Phase::connecting)
            return {Kind::connectionError, message, false, std::nullopt};
        return {Kind::unknown, message, true, std::nullopt};
    default:
        return {Kind::unknown, message, false, std::nullopt};
    }
}

} // namespace

std::variant<ApiResponse, ApiFailure> ReplyReading::read(QNetworkReply *reply,
                                                         const QByteArray &body,
                                                         const RequestWatchdog &watchdog,
                                                         const std::optional<QUrl> &refusedRedirect)
{
    if (watchdog.verdict())
        return *watchdog.verdict();
    if (refusedRedirect) {
        ApiResponse response;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return ApiFailure{Kind::badResponse,
                          QStringLiteral("a redirect to another origin (%1) was not followed")
                              .arg(refusedRedirect->host()),
                          false, response};
    }
    if (watchdog.certificateRejected())
        return ApiFailure{Kind::badCertificate, reply->errorString(), false, std::nullopt};

    // Qt turns many statuses into error codes of their own (400 into an "invalid operation",
    // 404 into "content not found"...); only the transport codes and a malformed answer mean
    // that the exchange itself broke, even if a status line had already arrived.
    const QNetworkReply::NetworkError error = reply->error();
    // A refused resend comes with a status when the server redirected a write (307, 308: the
    // stack would send the body again); that is a bad response like any status outside
    // 200–299. Without a status the connection closed before the answer.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool broke =
        (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
        error == QNetworkReply::ProtocolFailure ||
        (error == QNetworkReply::ContentReSendError && !status.isValid());
    if (!status.isValid() || broke) {
        const QString message = error == QNetworkReply::ContentReSendError
                                    ? QStringLiteral("the connection closed before the answer; "
                                                     "the write is not sent a second time")
                                    : reply->errorString();
        return transportFailure(error, message, watchdog.phase());
    }

    ApiResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    const QByteArray contentType = reply->rawHeader("Content-Type");
    const std::optional<QJsonValue> decoded = ResponseDecoding::decode(contentType, body);

    if (response.status < 200 || response.status > 299) {
        // An error page that claims JSON and is not: its text still goes with the failure.
        response.data = decoded.value_or(QJsonValue(QString::fromUtf8(body)));
        return ApiFailure{Kind::badResponse,
                          QStringLiteral("the server answered with status %1").arg(response.status),
                          false, response};
    }
    if (!decoded)
        return ApiFailure{Kind::unknown, QStringLiteral("the answer is not the JSON it declares"),
                          false, std::nullopt};
    response.data = *decoded;
    return response;
}
