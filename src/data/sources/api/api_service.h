#pragma once

#include "data/sources/api/api_failure.h"
#include "data/sources/api/api_response.h"
#include "data/sources/api/request_body.h"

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
// (<origin>/api/v1/). Every failure is dealt with here — the user is told, a 401 signs out —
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
    // POST path with the body as JSON, or as a multipart form when `isForm`; shows the loading
    // overlay while it runs.
    QCoro::Task<std::optional<ApiResponse>> postData(QString path,
                                                     std::optional<RequestBody> body = {},
                                                     bool isForm = false,
                                                     std::optional<QString> token = {});
    // PUT path with the body as JSON; shows the loading overlay while it runs.
    QCoro::Task<std::optional<ApiResponse>> putData(RequestBody body, QString token, QString path);

    // The error mapping: logs, closes the loading overlay, tells the user, signs out on 401.
    void getClientException(const ApiFailure &failure);

    // The base address is read from the settings when the client is made; tests point it at their
    // own server and shorten the timeouts.
    void setBaseUrl(const QUrl &baseUrl) { m_baseUrl = baseUrl; }
    void setTimeouts(const Timeouts &timeouts) { m_timeouts = timeouts; }
    // The shared "Authorization" value; none until an operation first sets it.
    std::optional<QByteArray> authorization() const { return m_authorization; }

private:
    explicit ApiService(QObject *parent = nullptr);

    QCoro::Task<std::optional<ApiResponse>> send(QByteArray method, QString path,
                                                 QueryParameters query,
                                                 std::optional<RequestBody> body, bool isForm,
                                                 QPointer<RequestScope> scope = {});
    QNetworkRequest makeRequest(const QString &path, const QueryParameters &query,
                                const QByteArray &contentType) const;
    void setBearer(const QString &token);

    QUrl m_baseUrl;
    Timeouts m_timeouts;
    std::optional<QByteArray> m_authorization;
};
