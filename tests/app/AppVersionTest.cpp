// The release build's version routines.
#include <gtest/gtest.h>

#include "app/AppVersion.h"

namespace quendar::testing {
namespace {

// The third part counts as a whole number with no carry into the second: 2.10.99 becomes 2.10.100,
// not 2.11.0.
TEST(AppVersionTest, TheNextVersionAddsOneToTheThirdPart) {
    const struct {
        const char *current, *next;
    } cases[] = {{"1.4.9", "1.4.10"}, {"0.0.0", "0.0.1"}, {"2.10.99", "2.10.100"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AppVersion::IncrementVersion(c.current, error), c.next) << c.current;
    }
}

TEST(AppVersionTest, AnythingButThreeWholeNumberPartsHasNoNextVersion) {
    // The last entry ends in the largest unsigned 64-bit value, where adding one would wrap to
    // zero, so it has to be refused.
    for (const char* bad : {"1.4", "1.4.9.1", "", "1.4.x", "1.4.-1", "1..", "1.4. 9", "1.4.18446744073709551615"}) {
        std::string error;
        EXPECT_FALSE(AppVersion::IncrementVersion(bad, error)) << bad;
        EXPECT_EQ(error, "Invalid version code.") << bad;
    }
}

TEST(AppVersionTest, ABundleCodeGivesEachPartTwoDigits) {
    const struct {
        // Parts after the first are padded: 2.10.5 gives 2, 10, 05 and so 21005. A zero first part
        // leaves no digit, so 0.99.99 gives 9999.
        const char *version, *code;
    } cases[] = {{"1.2", "102"},       {"2.10.5", "21005"},   {"1.2.3", "10203"}, {"7", "7"},
                 {"0.99.99", "9999"}, {"123.0.1", "1230001"}, {"1.0.0.0", "1000000"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AppVersion::AndroidBundleCode(c.version, error), c.code) << c.version;
    }
}

// 922337203685477580 fits in 64 bits by itself. Moving it up two digits to join the next part is
// what overflows, so the limit applies to the joined code.
TEST(AppVersionTest, ABundleCodeIsRefusedForAPartThatIsNotTwoDigitsOrNoNumber) {
    // 1.100.0 would otherwise share its code with 2.0.0.
    for (const char* bad : {"1.100.0", "1.2.100", "1.x", "", "1..2", "-1.2", "99999999999999999999.0",
                            "922337203685477580.8"}) {
        std::string error;
        EXPECT_FALSE(AppVersion::AndroidBundleCode(bad, error)) << bad;
        EXPECT_EQ(error, "Can not make code") << bad;
    }
}

}  // namespace
}  // namespace quendar::testing
