/*
 * Copies a libmpv node, with whatever is nested in it, into a QVariant that owns its data, so the
 * result stays valid after the engine frees or reuses the node.
 */
#include "mpv_node.h"

#include <mpv/client.h>

QVariant MpvNode::toVariant(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return QVariant::fromValue(qint64(node.u.int64));
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_BYTE_ARRAY:
        // A raw picture's pixels ("screenshot-raw").
        return QByteArray(static_cast<const char *>(node.u.ba->data), qsizetype(node.u.ba->size));
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        // Recurses into each element, so nested lists and maps keep their shape; an empty array
        // gives an empty list, not an invalid value.
        for (int i = 0; i < node.u.list->num; ++i)
            list.append(toVariant(node.u.list->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        // Sorted by key, so the engine's order is lost; of two equal keys the later one stays.
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return map;
    }
    default:
        return {};
    }
}
