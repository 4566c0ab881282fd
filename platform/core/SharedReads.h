#pragma once
// Settings read once from a stored template and shared, read-only, by every
// object built from it: a pool that grows in the middle of a battle builds the
// same splash again and again, and its picture lists need reading only once.
// Values are kept by the template's own JSON value, so they are only kept for
// JSON that lives, unchanged, as long as this (the engine's stored templates).
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

class SharedReads {
public:
    using json = nlohmann::ordered_json;

    // The value kept for that JSON value read as a T; nullptr when none is.
    template <class T>
    std::shared_ptr<const T> Find(const json& value) const {
        auto it = kept_.find({&value, std::type_index(typeid(T))});
        return it == kept_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    // Keeps `read`, the JSON value read as a T, for every later reader of the same value.
    template <class T>
    void Keep(const json& value, std::shared_ptr<const T> read) {
        kept_[{&value, std::type_index(typeid(T))}] = std::move(read);
    }

private:
    std::map<std::pair<const json*, std::type_index>, std::shared_ptr<const void>> kept_;
};

}  // namespace platform
