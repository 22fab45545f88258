#include "core/network/keep_alive_hint.h"

#include <QList>

#include <algorithm>

namespace {

// An hour is longer than any server keeps an idle connection; a larger figure is noise.
constexpr int longestIdleSeconds = 3600;

} // namespace

std::optional<int> KeepAliveHint::idleSeconds(const QByteArray &keepAlive)
{
    for (const QByteArray &part : keepAlive.split(',')) {
        const QList<QByteArray> pair = part.trimmed().split('=');
        if (pair.size() != 2 || pair.first().trimmed().toLower() != "timeout")
            continue;
        bool ok = false;
        const qlonglong seconds = pair.last().trimmed().toLongLong(&ok);
        if (!ok || seconds < 0)
            return std::nullopt;
        return int(std::clamp<qlonglong>((seconds - 1) / 2, 0, longestIdleSeconds));
    }
    return std::nullopt;
}
