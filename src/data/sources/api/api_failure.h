#pragma once

#include "data/sources/api/api_response.h"

#include <QObject>
#include <QString>

#include <optional>

// Why a request failed, sorted into the kinds the error mapping tells apart.
struct ApiFailure
{
    Q_GADGET

public:
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse, // a status outside 200–299; `response` holds the answer
        cancel,
        connectionError,
        unknown,
    };
    Q_ENUM(Kind)

    Kind kind = Kind::unknown;
    // The underlying error's text, for the developer log only.
    QString message;
    // For unclassified failures: the connection broke under the request (the network went away).
    bool socketError = false;
    std::optional<ApiResponse> response;
};
