#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The address a lesson tile loads its poster from: only an absolute https: address with a host
// (NetworkLink::https). Anything else (none, "", file:, qrc:, data:, relative paths) gives an empty
// address, which shows no picture.
QUrl posterSource(const std::optional<QString> &poster);
