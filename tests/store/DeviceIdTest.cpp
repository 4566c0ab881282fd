// The installation id: random, kept in the preferences, never the device's.
#include "DistributedSync/DeviceId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "tests/platform/StoreFixture.h"

namespace quendar::testing {
namespace {

class DeviceIdTest : public platform::StoreFixture {};

TEST_F(DeviceIdTest, IsMadeOnceAndKeptInThePreferencesAtOnce) {
    std::string id;
    {
        auto prefs = platform::PreferenceStore::Open(path_);
        id = DeviceId::GetDeviceId(*prefs);
        EXPECT_EQ(DeviceId::GetDeviceId(*prefs), id);
    }
    // Read through a newly opened store. The test never saves, so keeping the id is not left to
    // the caller.
    EXPECT_EQ(platform::PreferenceStore::Open(path_)->GetString("DeviceIdUniquePerInstall"), id);
}

TEST_F(DeviceIdTest, IsRandomDigitsAndTheTimeOfMaking) {
    auto prefs = platform::PreferenceStore::Open(path_);
    const std::string id = DeviceId::GetDeviceId(*prefs);
    std::smatch parts;
    // 32 hexadecimal digits are 128 bits. The part after the dash is the time of making, captured
    // for the check below.
    ASSERT_TRUE(std::regex_match(id, parts, std::regex("([0-9a-f]{32})-([0-9]+)"))) << id;
    // Ticks of 100 ns since 1 January of year 1, near now.
    const long long unixSeconds = (std::stoll(parts[2]) - 621355968000000000LL) / 10000000;
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    // A minute of leeway covers a slow run between making the id and reading the clock.
    EXPECT_NEAR(unixSeconds, now, 60);
    // Nothing of the machine goes into it.
    std::string machineId;
    // Where this file is absent or empty the check is skipped.
    if (std::ifstream("/etc/machine-id") >> machineId; !machineId.empty()) {
        EXPECT_EQ(id.find(machineId.substr(0, 8)), std::string::npos);
    }
}

TEST_F(DeviceIdTest, AFreshOrWipedInstallationGetsANewId) {
    auto first = platform::PreferenceStore::Open(path_);
    const std::string id = DeviceId::GetDeviceId(*first);
    // The store stays open while it is wiped, so an id remembered in memory would come back here
    // and fail the test.
    first->DeleteAll();
    EXPECT_NE(DeviceId::GetDeviceId(*first), id);
    // A second file in the same process stands for another installation and must get its own id.
    auto other = platform::PreferenceStore::Open((folder_ / "other.db").string());
    EXPECT_NE(DeviceId::GetDeviceId(*other), id);
}

TEST_F(DeviceIdTest, AStoredValueThatIsNoTextIsReplaced) {
    auto prefs = platform::PreferenceStore::Open(path_);
    // Puts a number where text is expected; the new id must take its place in the store as well as
    // being returned.
    prefs->SetInt("DeviceIdUniquePerInstall", 7);
    const std::string id = DeviceId::GetDeviceId(*prefs);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(prefs->GetString("DeviceIdUniquePerInstall"), id);
}

}  // namespace
}  // namespace quendar::testing
