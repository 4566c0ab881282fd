#pragma once
// The game's one random source. Seeded, and portable: the draws come from our
// own generator and mappings, so a seed gives the same battle on any machine.
// Tests may also script the next values in 0..1 that every draw is built from.
#include <cstdint>
#include <deque>

#include "platform/core/Math.h"

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Real in [min, max], both ends included.
    float Range(float min, float max);
    // Real in [0, 1], both ends included.
    float Value();
    // Uniform point inside the unit circle.
    Vec2 InsideUnitCircle();
    // Normal deviate.
    float Normal(float mean, float deviation);

    // The next draws take these values in 0..1 (in order) before the generator's own.
    void Script(std::initializer_list<float> values);
    void ClearScript() { scripted_.clear(); }

private:
    std::uint64_t NextBits();
    double NextUnit();  // in [0, 1)
    std::uint64_t state_[4] = {};
    std::deque<float> scripted_;
};

}  // namespace platform
