#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>

// Where a media link leads. The engine follows no redirect itself: its HTTP client would go on
// from https to plain http over the same tcp that TLS rides on, so no protocol list can stop
// it. The program walks a link's redirects first, with its own network stack, and hands the
// engine the address that answered. Every hop must pass the link check (https, a host, no
// credentials), and there are only a few.
namespace MediaRedirects {

constexpr int maximumHops = 8;
constexpr std::chrono::seconds longestWait{30};

// The address whose answer was not a redirect (the link itself when it redirects nowhere);
// empty when a hop was refused, there were too many, or no answer came in time (logged).
QCoro::Task<QUrl> destination(QUrl link);

} // namespace MediaRedirects
