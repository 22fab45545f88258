#pragma once

#include "data/sources/api/api_failure.h"
#include "data/sources/api/api_response.h"
#include "domain/requests/request_body.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <optional>
#include <utility>

class QNetworkRequest;
class RequestScope;

// Query parameters in the order they are sent.
using QueryParameters = QList<std::pair<QString, QVariant>>;

// The one client of the REST back-end. Paths are relative to the base address
// (<origin>/api/v1/). Every failure is dealt with here — it announces the message for the user
// and a 401 as unauthorised, which the application connects to its messages and its sign-out —
// and the caller gets none; nothing throws out of it.
//
// The "Authorization" header is shared by all requests: getData and putData set it, postData
// sets it only when given a token, so a value set earlier stays for later requests.
class ApiService : public QObject
{
    Q_OBJECT

public:
    struct Timeouts
    {
        std::chrono::milliseconds connect{30000};
        std::chrono::milliseconds send{30000};
        std::chrono::milliseconds receive{30000};
        // The whole exchange, however steadily bytes trickle.
        std::chrono::milliseconds overall{120000};
    };

    static ApiService *instance();

    // GET path. Entries of `query` whose value is none or "" are dropped. Closing `scope` (the
    // asking screen's) aborts the request.
    QCoro::Task<std::optional<ApiResponse>> getData(QString token, QString path,
                                                    std::optional<QueryParameters> query = {},
                                                    QPointer<RequestScope> scope = {});
    // POST path with the body as JSON, or as a multipart form when `isForm`; announces the write
    // (the loading overlay) while it runs.
    QCoro::Task<std::optional<ApiResponse>> postData(QString path,
                                                     std::optional<RequestBody> body = {},
                                                     bool isForm = false,
                                                     std::optional<QString> token = {});
    // PUT path with the body as JSON; announces the write (the loading overlay) while it runs.
    QCoro::Task<std::optional<ApiResponse>> putData(RequestBody body, QString token, QString path);

    // The error mapping: logs, ends the write, announces the message and a 401.
    void getClientException(const ApiFailure &failure);

    // The base address is the settings' one (the client can be made before the settings are
    // final, as the application connects its announcements first); tests point it at their own
    // server and shorten the timeouts.
    void setBaseUrl(const QUrl &baseUrl) { m_baseUrl = baseUrl; }
    void setTimeouts(const Timeouts &timeouts) { m_timeouts = timeouts; }
    // The shared "Authorization" value; none until an operation first sets it.
    std::optional<QByteArray> authorization() const { return m_authorization; }

signals:
    // A POST or PUT has started (the loading overlay shows).
    void writeStarted();
    // The loading overlay may close: a write was answered, or a request failed.
    void writeEnded();
    // A failure the user is to be told of, in the words to show.
    void failureToShow(const QString &message);
    // The back-end refused the token (401): the sign-in is no longer valid.
    void unauthorised();

private:
    explicit ApiService(QObject *parent = nullptr);

    // A failure that is not the HTTP exchange's: the request could not even be made.
    void otherFailure(bool isWrite);

    QCoro::Task<std::optional<ApiResponse>> send(QByteArray method, QString path,
                                                 QueryParameters query,
                                                 std::optional<RequestBody> body, bool isForm,
                                                 QPointer<RequestScope> scope = {});
    QNetworkRequest makeRequest(const QString &path, const QueryParameters &query,
                                const QByteArray &contentType) const;
    void setBearer(const QString &token);

    std::optional<QUrl> m_baseUrl;
    Timeouts m_timeouts;
    std::optional<QByteArray> m_authorization;
};
