/*
 * Sends getData, postData and putData through one coroutine, send, which builds the body and
 * request, waits for the reply, and returns the answer, or nullopt once the failure has been dealt
 * with. The bearer value is shared state: it is set before send and read in makeRequest with no
 * suspension in between, so a call that sets it sends its own value even when requests overlap. A
 * write emits writeStarted before send. Its writeEnded comes from the calling method after an
 * answer and from the failure path within send otherwise.
 */
#include "data/sources/api/api_service.h"

#include "core/config/app_config.h"
#include "core/network/awaiting/reply_finished.h"
#include "core/network/network_access.h"
#include "core/network/origin_bound_redirects.h"
#include "core/network/request_scope.h"
#include "data/sources/api/api_logger.h"
#include "data/sources/api/multipart_form.h"
#include "data/sources/api/reply_reading.h"
#include "data/sources/api/request_watchdog.h"
#include "data/sources/api/single_send_body.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrlQuery>

namespace {

// Decides which query entries are dropped. Among valid values only an empty QString counts as
// empty, so 0 and false are still sent.
bool isNoneOrEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // Needed besides isNull: in Qt 6 a QVariant that holds a null QString is not itself null.
    return value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty();
}

QString badResponseText(const ApiFailure &failure)
{
    // A failure without a response falls back to status 0. A body that is text or an array gives
    // an empty object here, so the lookup finds no message: a 500 with an HTML page becomes
    // "Request failed (status 500)".
    const ApiResponse response = failure.response.value_or(ApiResponse{});
    const QJsonValue message = response.data.toObject().value(QLatin1StringView("message"));
    if (message.isString() && !message.toString().isEmpty())
        return message.toString();
    // The back-end gave no reason: say at least that it refused and how.
    return QStringLiteral("Request failed (status %1)").arg(response.status);
}

} // namespace

ApiService *ApiService::instance()
{
    // Held through a pointer that is not deleted, so no static destructor runs at exit, when other
    // Qt objects may already be gone.
    static auto *service = new ApiService;
    return service;
}

ApiService::ApiService(QObject *parent) : QObject(parent) {}

void ApiService::otherFailure(bool isWrite)
{
    // A read has not emitted writeStarted, so there is no write to end.
    if (isWrite)
        emit writeEnded();
    emit failureToShow(QStringLiteral("لا يمكن الوصول للسيرفير"));
}

void ApiService::setBearer(const QString &token)
{
    m_authorization = QByteArrayLiteral("Bearer ") + token.toUtf8();
}

QCoro::Task<std::optional<ApiResponse>> ApiService::getData(QString token, QString path,
                                                            std::optional<QueryParameters> query,
                                                            QPointer<RequestScope> scope)
{
    if (query) {
        // Works on the coroutine's own copy of the query, so the caller's list keeps its entries.
        query->removeIf([](const auto &entry) { return isNoneOrEmpty(entry.second); });
    }
    setBearer(token);
    co_return co_await send("GET", path, query.value_or(QueryParameters{}), std::nullopt, false,
                            std::move(scope));
}

QCoro::Task<std::optional<ApiResponse>> ApiService::postData(QString path,
                                                             std::optional<RequestBody> body,
                                                             bool isForm,
                                                             std::optional<QString> token)
{
    if (token)
        setBearer(*token);
    // Has to come before send: a form with an unreadable file emits writeEnded before send first
    // suspends, and the two signals would otherwise arrive in the wrong order.
    emit writeStarted();
    std::optional<ApiResponse> response = co_await send("POST", path, {}, std::move(body), isForm);
    // Without a response, send has already emitted writeEnded; emitting it here as well would end
    // the same write twice.
    if (response)
        emit writeEnded();
    co_return response;
}

QCoro::Task<std::optional<ApiResponse>> ApiService::putData(RequestBody body, QString token,
                                                            QString path)
{
    setBearer(token);
    emit writeStarted();
    std::optional<ApiResponse> response = co_await send("PUT", path, {}, std::move(body), false);
    if (response)
        emit writeEnded();
    co_return response;
}

QNetworkRequest ApiService::makeRequest(const QString &path, const QueryParameters &query,
                                        const QByteArray &contentType) const
{
    // Looked up for each request, so a changed base address takes effect from the next one.
    const QUrl base = m_baseUrl.value_or(AppConfig::instance().apiBaseUrl());
    QUrl url = base;
    // Joined without a separator, so the base path has to end in a slash: "/api/v1/" and "users"
    // give "/api/v1/users".
    url.setPath(base.path() + path);
    if (!query.isEmpty()) {
        QUrlQuery items;
        for (const auto &[key, value] : query)
            items.addQueryItem(key, value.toString());
        url.setQuery(items);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", contentType);
    if (m_authorization)
        request.setRawHeader("Authorization", *m_authorization);
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    return request;
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to a caller's temporaries could dangle after the suspension.
QCoro::Task<std::optional<ApiResponse>> ApiService::send(QByteArray method, QString path,
                                                         QueryParameters query,
                                                         std::optional<RequestBody> body,
                                                         bool isForm, QPointer<RequestScope> scope)
{
    const bool isWrite = method != "GET";
    QByteArray contentType = QByteArrayLiteral("application/json");
    // Every write goes out as a body that cannot be rewound, also an empty one: the network
    // stack would otherwise resend it on a new connection when the first one closes unanswered.
    auto outgoing = std::make_unique<SingleSendBody>();
    if (isForm) {
        // A form without a body still gets a valid frame, made of the closing boundary alone.
        auto built = MultipartForm::build(body.value_or(RequestBody{}));
        if (const auto *unreadable = std::get_if<MultipartForm::Unreadable>(&built)) {
            // Sending the form without the file would register a broken account.
            qCWarning(lcApi) << "form not sent, a chosen file cannot be read:"
                             << unreadable->fileName;
            emit writeEnded();
            emit failureToShow(
                QStringLiteral("The file \"%1\" can no longer be read. Please choose it "
                               "again.")
                    .arg(unreadable->fileName));
            co_return std::nullopt;
        }
        // The content type has to travel with this body, since it names the boundary the server
        // splits the parts by.
        auto &form = std::get<MultipartForm::Form>(built);
        outgoing = std::move(form.body);
        contentType = form.contentType;
    } else {
        if (body) {
            if (body->hasFiles()) {
                qCWarning(lcApi) << "files can only be sent in a form; not sent:" << path;
                otherFailure(isWrite);
                co_return std::nullopt;
            }
            outgoing->append(JsonFieldsText::toJson(body->jsonFields()));
        }
        // Opened even when nothing was appended, because sendCustomRequest needs a device that is
        // open for reading.
        outgoing->open(QIODevice::ReadOnly);
    }
    QNetworkRequest request = makeRequest(path, query, contentType);
    // Every request carries the bearer token or a password. A read may follow a redirect within
    // the back-end's origin; a write follows none (that would send its body a second time, or
    // turn it into a read), so its redirect is an answer outside 200–299 like any other.
    if (isWrite)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    else
        OriginBoundRedirects::prepare(request);

    const ApiLogger logger(request, body);
    logger.request(method, request, body, isForm);

    // Measured while this function still owns the body. It tells the watchdog whether to expect a
    // sending phase; a read leaves the body empty and so goes straight from connecting to
    // receiving.
    const bool hasBody = outgoing->size() > 0;
    QNetworkAccessManager *manager = NetworkAccess::manager();
    QNetworkReply *reply = nullptr;
    if (isWrite) {
        reply = manager->sendCustomRequest(request, method, outgoing.get());
        // The network stack reads from the body until the reply is done. As a child of the reply
        // it lives exactly that long and is deleted with it, even though this function has given
        // up ownership.
        outgoing.release()->setParent(reply);
    } else {
        reply = manager->get(request);
    }
    // Remembered before the wait, because the pointer turns null if the scope is destroyed
    // meanwhile, and a scoped request would then look like one that never had a scope.
    const bool scoped = !scope.isNull();
    if (scope)
        scope->track(reply);
    // Both observers are attached before the coroutine suspends, so they miss no signal from the
    // event loop, and they live in its frame until ReplyReading has asked them how the exchange
    // ended.
    const OriginBoundRedirects redirects(reply);
    const RequestWatchdog watchdog(
        reply, {m_timeouts.connect, m_timeouts.send, m_timeouts.receive, m_timeouts.overall},
        hasBody);

    co_await ReplyFinished{reply};

    // An aborted reply is closed and has nothing to read.
    const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
    const auto outcome = ReplyReading::read(reply, bytes, watchdog, redirects.refusedTarget());
    // The final address, which after a followed redirect differs from the one requested.
    const QUrl url = reply->url();
    reply->deleteLater();
    if (const auto *response = std::get_if<ApiResponse>(&outcome)) {
        logger.response(url, *response);
        co_return *response;
    }
    const auto &failure = std::get<ApiFailure>(outcome);
    logger.error(url, failure);
    // Aborted because the asking screen went away: nobody is left to tell.
    if (scoped && (!scope || scope->isClosed()))
        co_return std::nullopt;
    getClientException(failure);
    co_return std::nullopt;
}

// Maps each failure kind to its signals. send calls it for exchanges that were started, while
// failures before that point emit their own signals.
void ApiService::getClientException(const ApiFailure &failure)
{
    qCInfo(lcApi).noquote() << "---------------autherrr";
    // Reads come through here too, so a receiver has to accept writeEnded without a preceding
    // writeStarted.
    emit writeEnded();
    switch (failure.kind) {
    case ApiFailure::Kind::connectionTimeout:
    case ApiFailure::Kind::receiveTimeout:
        emit failureToShow(QStringLiteral("Connetion timeout"));
        qCInfo(lcApi).noquote() << "case 1";
        qCInfo(lcApi).noquote()
            << "Server is not reachable. Please verify your internet connection and try again";
        break;
    case ApiFailure::Kind::badResponse:
        qCInfo(lcApi).noquote() << "case 2";
        qCInfo(lcApi).noquote() << "Server reachable. Error in resposne";
        // A refused redirect carries a status but no body, so it shows the generic text, such as
        // "Request failed (status 302)".
        emit failureToShow(badResponseText(failure));
        qCInfo(lcApi).noquote() << "hello im errroe";
        // Comes after failureToShow, so the message is announced before the application reacts to
        // the lost sign-in.
        if (failure.response && failure.response->status == 401)
            emit unauthorised();
        break;
    case ApiFailure::Kind::unknown:
        // ReplyReading sets socketError when the network breaks after the connection stood; a
        // server that closes the connection itself does not set it.
        if (failure.socketError) {
            qCInfo(lcApi).noquote() << "Network error";
            qCInfo(lcApi).noquote() << "case 3";
            emit failureToShow(QStringLiteral("No Network"));
        }
        break;
    case ApiFailure::Kind::sendTimeout:
    case ApiFailure::Kind::badCertificate:
    case ApiFailure::Kind::cancel:
    case ApiFailure::Kind::connectionError:
        qCInfo(lcApi).noquote() << "case 4";
        qCInfo(lcApi).noquote() << "Problem connecting to the server. Please try again.";
        break;
    }
}
