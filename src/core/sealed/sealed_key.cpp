/*
 * Makes keys and checks their length; generate returns an empty array when libsodium cannot start,
 * which isValid then rejects.
 */
#include "core/sealed/sealed_key.h"

#include "core/sealed/sealed_format.h"

#include <sodium.h>

static_assert(SealedKey::size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

QByteArray SealedKey::generate()
{
    if (!SealedFormat::initialise())
        return {};
    QByteArray key(size, Qt::Uninitialized);
    crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

bool SealedKey::isValid(const QByteArray &key)
{
    return key.size() == size;
}
