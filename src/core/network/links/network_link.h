#pragma once

#include <QStringView>
#include <QUrl>

// Links that arrive from the network (a poster, the update's download page) are opened or
// fetched only as absolute https: addresses with a host: a plain http: link could be read or
// changed on the way, and any other scheme (file:, javascript:, data:, a custom handler) would
// hand the peer a way into this computer.
namespace NetworkLink {

// The link as a https: address, or an empty address when it is anything else (blank, relative,
// malformed, another scheme, no host, user credentials inside).
QUrl https(QStringView text);

} // namespace NetworkLink
