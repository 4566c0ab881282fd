/*
 * Checks conversion to integers, integer addition and float remainder at the places where plain
 * arithmetic would overflow or round. A parameterised suite runs each cast row through both
 * SaturatingCast and FitsIn, so the clamped value and the verdict on its range are held to the
 * same table. The remainder has no table: std::fmod serves as the reference, over random inputs
 * first and then a small grid of extremes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/core/Numeric.h"

namespace platform {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::lowest();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The verdict concerns the value after truncation: 2147483647.5 lies above int's maximum yet cuts
// down to it, so it fits, while 2147483648.0 does not. NaN becomes 0 and does not fit.
struct CastCase {
    double value;
    int saturated;
    bool fits;
};

class Saturating : public ::testing::TestWithParam<CastCase> {};

TEST_P(Saturating, CastTruncatesInsideTheRangeAndHoldsAtItsEnds) {
    const CastCase c = GetParam();
    EXPECT_EQ(SaturatingCast<int>(c.value), c.saturated);
    EXPECT_EQ(FitsIn<int>(c.value), c.fits);
}

INSTANTIATE_TEST_SUITE_P(Numeric, Saturating,
                         ::testing::Values(CastCase{12.9, 12, true}, CastCase{-12.9, -12, true},
                                           CastCase{2147483647.5, kMax, true}, CastCase{2147483648.0, kMax, false},
                                           CastCase{-2147483648.5, kMin, true}, CastCase{-2147483649.0, kMin, false},
                                           CastCase{1e308, kMax, false}, CastCase{-1e308, kMin, false},
                                           CastCase{kInf, kMax, false}, CastCase{-kInf, kMin, false},
                                           CastCase{std::numeric_limits<double>::quiet_NaN(), 0, false}));

TEST(Numeric, SaturatingAddHoldsAtTheEnds) {
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    // The ends cancel without clamping: 2147483647 - 2147483648 is -1.
    EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
}

TEST(Numeric, FloatBoundsAreExactAtTheTopOfTheRange) {
    // 2^31 is the first float past int's maximum; the float below it fits.
    EXPECT_FALSE(FitsIn<int>(2147483648.0f));
    // Floats just below 2^31 are 128 apart, hence this value. int's maximum itself rounds up to
    // 2^31 as a float, so comparing against it converted that way would wrongly accept 2^31.
    EXPECT_TRUE(FitsIn<int>(2147483520.0f));
    EXPECT_EQ(SaturatingCast<int>(2147483648.0f), kMax);
    EXPECT_TRUE(FitsIn<unsigned char>(255.9f));
    EXPECT_FALSE(FitsIn<unsigned char>(256.0f));
    // Truncation towards zero turns -0.5 into 0, which an unsigned type holds.
    EXPECT_TRUE(FitsIn<unsigned char>(-0.5f));
}

// The remainder is compared as bits with the library's, over loop times as the
// animations wrap them, over floats of every size, and at the passes' edges.
TEST(Numeric, FloatRemainderIsTheLibrarysToTheBit) {
    auto expectSame = [](float x, float y) {
        // Comparing bits tells -0 from +0, which == would not.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FloatRemainder(x, y)), std::bit_cast<std::uint32_t>(std::fmod(x, y)))
            << x << " mod " << y;
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> duration(0.01f, 10), time(0, 100000);
    // The upper bound is the bit pattern of the largest finite float, so drawing bits spreads the
    // inputs over the magnitudes and leaves out infinities and NaN.
    std::uniform_int_distribution<std::uint32_t> positiveBits(0, 0x7f7fffffu);
    for (int i = 0; i < 200000; ++i) {
        const float y = duration(random);
        const float x = time(random);
        expectSame(x, y);
        // Near a whole multiple of y the remainder jumps between almost y and almost 0, so the
        // multiple and its neighbour on each side are tried.
        const float edge = y * static_cast<float>(i % 5000);
        expectSame(edge, y);
        expectSame(std::nextafter(edge, 0.f), y);
        expectSame(std::nextafter(edge, 1e30f), y);
        // The small addend keeps the divisor from being zero, for which fmod gives NaN.
        expectSame(std::bit_cast<float>(positiveBits(random)), std::bit_cast<float>(positiveBits(random)) + 1e-30f);
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (float x : {0.f, 1e-45f, 1.f, 3.f, 1e20f, 3.4e38f, kInf, std::nanf("")})
        for (float y : {1e-45f, 0.1f, 1.f, 3.f, 1e20f, kInf}) {
            const float got = FloatRemainder(x, y), want = std::fmod(x, y);
            // An infinite or NaN x has a NaN remainder, and NaNs may differ in their bits, so only
            // being NaN is required here.
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << x << " mod " << y;
            else
                expectSame(x, y);
        }
}

}  // namespace
}  // namespace platform
