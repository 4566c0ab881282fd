#include "platform/store/StoreKey.h"

#include <sodium.h>

namespace platform {

static_assert(StoreKey::kBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

std::optional<StoreKey> StoreKey::FromHex(std::string_view hex) {
    if (hex.size() != 2 * kBytes || sodium_init() < 0) return std::nullopt;
    StoreKey key;
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(key.bytes_.data(), kBytes, hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
        length != kBytes || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    return key;
}

StoreKey StoreKey::Random() {
    // Without a working library there is no secure source: better to stop than to use a weak key.
    if (sodium_init() < 0) std::abort();
    StoreKey key;
    crypto_aead_xchacha20poly1305_ietf_keygen(key.bytes_.data());
    return key;
}

StoreKey::~StoreKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

}  // namespace platform
