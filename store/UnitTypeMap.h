#pragma once
// A small map keyed by unit kind that keeps its keys in the order they were
// first added, so a record written from it lists them in that order.
#include <algorithm>
#include <utility>
#include <vector>

#include "store/UnitType.h"

namespace quendar {

template <class Value>
class UnitTypeMap {
public:
    using Entry = std::pair<UnitType, Value>;

    // The value under key; nullptr when the key was never added.
    const Value* Find(UnitType key) const {
        auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    Value* Find(UnitType key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    // The value under key, added (default-made, last in order) when missing.
    Value& operator[](UnitType key) {
        if (Value* found = Find(key)) return *found;
        return entries_.emplace_back(key, Value{}).second;
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace quendar
