/*
 * Hashes a name into a 64-bit state and draws from it; each float helper uses exactly one Next, so
 * an extra draw shifts all later values.
 */
#include "platform/audio/SynthRandom.h"

namespace platform {

SynthRandom SynthRandom::FromName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return SynthRandom(h);
}

std::uint64_t SynthRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the result cannot round up to 1.
float SynthRandom::Uniform() { return float(Next() >> 40) / float(1u << 24); }

float SynthRandom::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

float SynthRandom::Signed() { return Range(-1, 1); }

}  // namespace platform
