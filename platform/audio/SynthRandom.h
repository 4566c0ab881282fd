#pragma once
// The synthesiser's noise source: splitmix64, small and the same on every
// machine, so a clip seeded from its name comes out the same bytes every run.
#include <cstdint>
#include <string>

namespace platform {

class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}
    // Seeded from a name (FNV-1a), so each clip has its own noise.
    static SynthRandom FromName(const std::string& name);

    // The next 64 random bits.
    std::uint64_t Next();
    // Uniform in [0, 1).
    float Uniform();
    // Uniform in [lo, hi).
    float Range(float lo, float hi);
    // Uniform in [-1, 1).
    float Signed();

private:
    std::uint64_t state_;
};

}  // namespace platform
