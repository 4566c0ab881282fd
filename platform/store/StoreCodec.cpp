/*
 * Turns a map of typed values into one run of bytes and back. Encode appends a record per entry
 * through PutNumber and PutText; Decode takes the records apart with a Reader, whose Number and
 * Text mirror those two. The reader never throws on short input but remembers the failure, so
 * Decode must check it before keeping a record.
 */
#include "platform/store/StoreCodec.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace platform {
namespace {

// Writes the lowest byte first whatever the machine's own order: 300 in 4 bytes becomes 2c 01 00
// 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, text.size(), 4);
    out += text;
}

// Reads the records front to back; any read past the end leaves the reader failed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }
    bool failed() const { return failed_; }

    std::uint64_t Number(std::size_t bytes) {
        std::string_view raw = Take(bytes);
        std::uint64_t value = 0;
        // Goes from the last byte to the first, so the highest comes in first: 2c 01 gives 1, then
        // 1 * 256 + 44 = 300. A failed read has no bytes and gives 0.
        for (std::size_t i = raw.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(raw[i]);
        return value;
    }

    std::string Text() { return std::string(Take(Number(4))); }

private:
    std::string_view Take(std::uint64_t count) {
        // Compares with what is left before cutting, so an oversized length cannot reach past the
        // end. A failed read consumes nothing, so a loop on AtEnd alone would not finish.
        if (failed_ || count > rest_.size()) {
            failed_ = true;
            return {};
        }
        std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
    bool failed_ = false;
};

// Returns nullopt for an unknown letter only. A value cut short comes back as zero or empty text,
// with the reader marked as failed.
std::optional<KeyValueStore::Value> ReadValue(char type, Reader& in) {
    switch (type) {
        case 'i': return KeyValueStore::Value{static_cast<std::int64_t>(in.Number(8))};
        case 'f': return KeyValueStore::Value{std::bit_cast<float>(static_cast<std::uint32_t>(in.Number(4)))};
        case 's': return KeyValueStore::Value{in.Text()};
        default: return std::nullopt;
    }
}

}  // namespace

std::string StoreCodec::Encode(const KeyValueStore::Values& values) {
    // The letters in the order of KeyValueStore::Value's types.
    constexpr char kTypes[] = "ifs";
    std::string out;
    for (const auto& [key, value] : values) {
        out.push_back(kTypes[value.index()]);
        PutText(out, key);
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    PutNumber(out, static_cast<std::uint64_t>(v), 8);
                } else if constexpr (std::is_same_v<T, float>) {
                    PutNumber(out, std::bit_cast<std::uint32_t>(v), 4);
                } else {
                    PutText(out, v);
                }
            },
            value);
    }
    return out;
}

std::optional<KeyValueStore::Values> StoreCodec::Decode(std::string_view bytes) {
    // Empty input is valid and gives an empty map.
    KeyValueStore::Values values;
    Reader in(bytes);
    while (!in.AtEnd()) {
        const char type = static_cast<char>(in.Number(1));
        std::string key = in.Text();
        std::optional<KeyValueStore::Value> value = ReadValue(type, in);
        if (!value || in.failed()) return std::nullopt;
        // When a key occurs twice, the later record wins.
        values[std::move(key)] = std::move(*value);
    }
    return values;
}

}  // namespace platform
