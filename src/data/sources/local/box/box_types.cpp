/*
 * Tests for the number first, which leaves text as the only alternative.
 */
#include "box_types.h"

QString boxKeyText(const BoxKey &key)
{
    if (const auto *number = std::get_if<quint32>(&key))
        return QString::number(*number);
    return std::get<QString>(key);
}
