#pragma once

#include <QHash>
#include <QString>

#include <variant>

// A key is either an unsigned 32-bit number or a text; the program itself uses text keys only.
using BoxKey = std::variant<quint32, QString>;

// The "none" value kind: readable from a box, never written by the program.
struct BoxNone
{
    auto operator<=>(const BoxNone &) const = default;
};

using BoxValue = std::variant<BoxNone, bool, QString>;

using BoxEntries = QHash<BoxKey, BoxValue>;

inline size_t qHash(const BoxKey &key, size_t seed = 0)
{
    return std::visit([seed](const auto &k) { return ::qHash(k, seed); }, key) ^ key.index();
}

// A key as text for messages and for the inspector: numbers in decimal.
QString boxKeyText(const BoxKey &key);
