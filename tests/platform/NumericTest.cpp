#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Numeric.h"

namespace platform {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::lowest();
constexpr double kInf = std::numeric_limits<double>::infinity();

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
    EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
}

TEST(Numeric, FloatBoundsAreExactAtTheTopOfTheRange) {
    // 2^31 is the first float past int's maximum; the float below it fits.
    EXPECT_FALSE(FitsIn<int>(2147483648.0f));
    EXPECT_TRUE(FitsIn<int>(2147483520.0f));
    EXPECT_EQ(SaturatingCast<int>(2147483648.0f), kMax);
    EXPECT_TRUE(FitsIn<unsigned char>(255.9f));
    EXPECT_FALSE(FitsIn<unsigned char>(256.0f));
    EXPECT_TRUE(FitsIn<unsigned char>(-0.5f));
}

}  // namespace
}  // namespace platform
