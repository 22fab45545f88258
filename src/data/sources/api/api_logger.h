#pragma once

#include "data/sources/api/api_failure.h"
#include "domain/requests/request_body.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QStringList>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcApi)

// The request/response log of one request: request line, request headers and body, response
// headers and body, and errors, on the "quorvel.api" category. Release builds print nothing.
// Nothing secret is printed: see LogRedaction.
class ApiLogger
{
public:
    // `body` supplies the request's own secrets (its password fields) to mask in anything
    // printed for it, including what the server echoes back.
    ApiLogger(const QNetworkRequest &request, const std::optional<RequestBody> &body);

    void request(const QByteArray &method, const QNetworkRequest &request,
                 const std::optional<RequestBody> &body, bool isForm) const;
    void response(const QUrl &url, const ApiResponse &response) const;
    void error(const QUrl &url, const ApiFailure &failure) const;

private:
    static bool enabled();
    void print(const QString &text) const;

    QStringList m_secrets;
};
