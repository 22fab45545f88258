#pragma once

#include <QByteArray>

#include <optional>

namespace KeepAliveHint {

// The seconds a connection may stay idle in the client's cache, given the "Keep-Alive" header
// a server answered with ("timeout=2, max=5"): well inside the time the server waits before it
// closes an idle connection (half of it, less a second), so the client lets it go first even
// when a busy machine writes a request late. Nothing without a usable timeout.
std::optional<int> idleSeconds(const QByteArray &keepAlive);

} // namespace KeepAliveHint
