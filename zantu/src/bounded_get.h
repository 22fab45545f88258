#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <chrono>
#include <variant>

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

// One GET to the API whose reply is bounded in size and in time: at most `maxBytes`, all of it
// within `wait` of the request. Redirects are followed only within the request's origin, so its
// headers (a token) never reach another.
namespace BoundedGet {

struct Reply
{
    int status = 0;
    QByteArray body;
};

// The reply, or the error text of what stopped it (no reply, too large, too slow).
using Result = std::variant<Reply, QString>;

QCoro::Task<Result> get(QNetworkAccessManager *manager, QNetworkRequest request, qint64 maxBytes,
                        std::chrono::milliseconds wait);

} // namespace BoundedGet
