#pragma once
// The id of this installation of the game, which keys its cells in every
// ledger. It is made once, at random, and kept in the preferences: a fresh
// installation, or one whose preferences were wiped, gets a new id even on the
// same phone, and the cells of its old id count as another installation's.
// Nothing of the device goes into it.
#include <string>

namespace platform {
class KeyValueStore;
}

namespace quendar {

class DeviceId {
public:
    static constexpr const char* kPreferenceKey = "DeviceIdUniquePerInstall";

    // The id kept in preferences; when there is none (or it is not a text), a new
    // one is made, stored and saved at once. Read from the store on every call.
    static std::string GetDeviceId(platform::KeyValueStore& preferences);

private:
    // 32 random hexadecimal digits, "-", then the current UTC time in ticks
    // (100 ns since 1 January of year 1) as decimal digits.
    static std::string GenerateUniqueDeviceIdPerInstall();
};

}  // namespace quendar
