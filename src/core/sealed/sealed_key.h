#pragma once

#include <QByteArray>

// The key a student's sealed files are kept under: 32 random bytes, held in the secret store
// and in memory only.
namespace SealedKey {

inline constexpr qsizetype size = 32;

QByteArray generate();
bool isValid(const QByteArray &key);

} // namespace SealedKey
