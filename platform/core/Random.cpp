#include "platform/core/Random.h"

#include <cmath>

namespace platform {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The next scripted value, clamped to 0..1. Out of line: a battle scripts nothing,
// and the draws then need no stack frame.
[[gnu::noinline, gnu::cold]] double TakeScripted(std::deque<float>& scripted) {
    double v = scripted.front();
    scripted.pop_front();
    return std::min(std::max(v, 0.0), 1.0);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
    scripted_.clear();
}

std::uint64_t Random::NextBits() {  // xoshiro256**
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

double Random::NextUnit() {
    if (!scripted_.empty()) return TakeScripted(scripted_);
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Exact either way: the difference of two ints is a whole number a double holds.
    const double span = static_cast<double>(static_cast<std::int64_t>(maxExclusive) - min);
    // The product is never negative, so the conversion's cut towards zero is its floor.
    int v = min + static_cast<int>(NextUnit() * span);
    return v >= maxExclusive ? maxExclusive - 1 : v;
}

float Random::Value() {
    if (!scripted_.empty()) return static_cast<float>(NextUnit());
    // 2^24 + 1 equally likely values so that both 0 and 1 can come out.
    return static_cast<float>(NextBits() % 16777217ULL) / 16777216.f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
    const double angle = NextUnit() * 2 * 3.14159265358979323846;
    const double radius = std::sqrt(NextUnit());
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

float Random::Normal(float mean, float deviation) {
    // Box-Muller on (0, 1] so the logarithm stays finite.
    const double u1 = 1.0 - NextUnit();
    const double u2 = NextUnit();
    const double z = std::sqrt(-2.0 * std::log(std::max(u1, 1e-300))) * std::cos(2 * 3.14159265358979323846 * u2);
    return static_cast<float>(mean + deviation * z);
}

void Random::Script(std::initializer_list<float> values) { scripted_.insert(scripted_.end(), values); }

}  // namespace platform
