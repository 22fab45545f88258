#pragma once

#include <QVariant>

struct mpv_node;

namespace MpvNode {

// Flags become bool, integers qint64, doubles double, strings QString, arrays QVariantList and
// maps QVariantMap, byte arrays QByteArray; anything else an invalid QVariant.
QVariant toVariant(const mpv_node &node);

} // namespace MpvNode
