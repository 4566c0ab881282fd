#pragma once
// The secret key of an EncipheredStore. It comes from the caller, who reads it
// from a setting (docs/engine.md, "Stores"); it is never in source, never
// logged, and wiped from memory when the key goes.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

class StoreKey {
public:
    static constexpr std::size_t kBytes = 32;

    // The key written as 64 hexadecimal digits; nullopt when the text is anything else.
    static std::optional<StoreKey> FromHex(std::string_view hex);
    // A key of fresh random bytes from the system's secure source.
    static StoreKey Random();

    StoreKey(const StoreKey& other) = default;
    StoreKey& operator=(const StoreKey& other) = default;
    ~StoreKey();

    // The kBytes bytes of the key.
    const unsigned char* data() const { return bytes_.data(); }

private:
    StoreKey() = default;

    std::array<unsigned char, kBytes> bytes_{};
};

}  // namespace platform
