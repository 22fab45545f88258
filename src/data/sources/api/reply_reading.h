#pragma once

#include "data/sources/api/api_failure.h"
#include "data/sources/api/api_response.h"
#include "data/sources/api/request_watchdog.h"

#include <QUrl>

#include <optional>

#include <variant>

class QNetworkReply;

// Turns a finished reply into the answer or the failure of its kind. A status outside 200–299
// is a bad response whose body is decoded all the same, because the message to show is in it;
// so is a redirect that was not followed (`refusedRedirect`: where it pointed).
namespace ReplyReading {

std::variant<ApiResponse, ApiFailure> read(QNetworkReply *reply, const QByteArray &body,
                                           const RequestWatchdog &watchdog,
                                           const std::optional<QUrl> &refusedRedirect);

} // namespace ReplyReading
