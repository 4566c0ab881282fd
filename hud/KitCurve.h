#pragma once
// A curve over 0..1 for the kit's animations: keys of (time, value), read as
// [[t, v], ...], joined by straight lines and flat past the first and last
// key. With no keys it is the constant 1.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Settings.h"

namespace quendar {

struct KitCurve {
    std::vector<std::array<float, 2>> keys;

    // The value at t.
    float Evaluate(float t) const {
        if (keys.empty()) return 1;
        if (t <= keys.front()[0]) return keys.front()[1];
        for (std::size_t k = 1; k < keys.size(); ++k) {
            const auto& [t0, v0] = keys[k - 1];
            const auto& [t1, v1] = keys[k];
            if (t <= t1) return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
        return keys.back()[1];
    }
    // Reads the keys sorted by time, so the walk above holds.
    void Read(platform::SettingsVisitor& settings, const char* name) {
        settings(name, keys);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    }
};

}  // namespace quendar
