#pragma once
// The bytes an EncipheredStore puts in its box: every key with its typed value,
// one record after another. Records are a type letter ('i' 64-bit integer,
// 'f' real, 's' string), the key's length (4 bytes, little-endian) and bytes,
// then the value: 8 bytes, 4 bytes (the real's bits), or a length and bytes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace platform {

class StoreCodec {
public:
    // The records of every value, in key order.
    static std::string Encode(const KeyValueStore::Values& values);
    // The values, or nullopt when the bytes are not whole records of the kinds above.
    static std::optional<KeyValueStore::Values> Decode(std::string_view bytes);
};

}  // namespace platform
