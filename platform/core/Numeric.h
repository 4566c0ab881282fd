#pragma once
// Conversions that cannot wrap: numbers from templates, scripts and damage
// arithmetic may lie outside an integer's range, and a plain cast of such a
// float is undefined (in practice it wraps or traps under the sanitizer).
#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace platform {

namespace numeric_detail {
// The smallest power of two above Int's maximum, and Int's minimum, both exact in any float type.
template <std::integral Int, std::floating_point F>
F UpperBound() {
    return std::ldexp(F(1), std::numeric_limits<Int>::digits);
}
template <std::integral Int, std::floating_point F>
F LowerBound() {
    return static_cast<F>(std::numeric_limits<Int>::lowest());
}
}  // namespace numeric_detail

// Equal to the bit: work done again on equal inputs gives the same bits, while
// -0 and 0 compare equal and may not (a sum keeps the sign of a zero).
inline bool SameBits(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }

// Whether value, truncated toward zero, is an Int; false for NaN and the infinities.
template <std::integral Int, std::floating_point F>
bool FitsIn(F value) {
    const F whole = std::trunc(value);
    return whole >= numeric_detail::LowerBound<Int, F>() && whole < numeric_detail::UpperBound<Int, F>();
}

// value truncated toward zero as an Int, held at Int's ends when beyond them; NaN gives 0.
template <std::integral Int, std::floating_point F>
Int SaturatingCast(F value) {
    if (std::isnan(value)) return 0;
    if (FitsIn<Int>(value)) return static_cast<Int>(value);
    return value < 0 ? std::numeric_limits<Int>::lowest() : std::numeric_limits<Int>::max();
}

// value with the infinities held at the largest finite float of their sign; NaN gives 0.
inline float ClampToFinite(float value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

// std::fmod(x, y) for x >= 0 and y > 0, the same to the bit, mostly without the
// library call (an animation loop wraps its time every frame). Below 2^29 passes
// the passes times y is exact in a double, and so is x less it once the count of
// passes is right (a float's remainder is a float); the double quotient puts that
// count at most one off, which the sign of the difference shows.
inline float FloatRemainder(float x, float y) {
    const double dx = x, dy = y;
    const double quotient = dx / dy;
    if (!(quotient < 0x1p29) || std::isinf(dy)) return std::fmod(x, y);  // also NaN and the infinities
    double passes = std::floor(quotient);
    if (dx - passes * dy < 0)
        passes -= 1;
    else if (dx - passes * dy >= dy)
        passes += 1;
    return static_cast<float>(dx - passes * dy);
}

// a + b held at int's ends instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::lowest()) return std::numeric_limits<int>::lowest();
    return static_cast<int>(sum);
}

}  // namespace platform
