#pragma once
// A small map from a type to a pointer, for lookups asked thousands of times a
// frame (the engine's systems by type). Open addressing over the address of the
// type's info: one program has one such address a type, so no name is hashed or
// compared, and a hit costs a shift, a mask and a compare.
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform {

template <class V>
class TypeTable {
public:
    // The value kept for the type, or nullptr.
    V* Find(const std::type_info& type) const {
        if (slots_.empty()) [[unlikely]]
            return nullptr;
        for (std::size_t i = Home(type);; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.type == &type) return slot.value;
            if (!slot.type) return nullptr;
        }
    }
    // Keeps value for the type (replacing an earlier one).
    void Insert(const std::type_info& type, V* value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(type, value);
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        V* value = nullptr;
    };
    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Home(const std::type_info& type) const {
        // Type infos sit at least 8 bytes apart; the golden-ratio multiply spreads them over the table.
        const auto address = reinterpret_cast<std::uintptr_t>(&type) >> 3;
        return static_cast<std::size_t>(address * 0x9E3779B97F4A7C15ull >> 32) & Mask();
    }
    void Place(const std::type_info& type, V* value) {
        for (std::size_t i = Home(type);; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (slot.type == &type || !slot.type) {
                if (!slot.type) ++count_;
                slot = {&type, value};
                return;
            }
        }
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.type) Place(*slot.type, slot.value);
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t count_ = 0;
};

}  // namespace platform
