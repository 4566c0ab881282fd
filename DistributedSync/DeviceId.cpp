#include "DistributedSync/DeviceId.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace quendar {

namespace {
// Ticks from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;

std::int64_t UtcTicksNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kTicksAtUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

// Bits from the system's random source, so no two installations share an id
// whatever the game's own (seeded) random source holds.
std::string RandomHex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string text;
    while (static_cast<int>(text.size()) < digits) {
        std::uint32_t bits = source();
        for (int i = 0; i < 8 && static_cast<int>(text.size()) < digits; ++i, bits >>= 4) text += kHex[bits & 0xF];
    }
    return text;
}
}  // namespace

std::string DeviceId::GetDeviceId(platform::KeyValueStore& preferences) {
    std::string id = preferences.GetString(kPreferenceKey);
    if (!id.empty()) return id;
    id = GenerateUniqueDeviceIdPerInstall();
    preferences.SetString(kPreferenceKey, id);
    if (!preferences.Save()) platform::Log::Error("DeviceId: the new installation id could not be saved yet");
    return id;
}

std::string DeviceId::GenerateUniqueDeviceIdPerInstall() {
    return RandomHex(32) + "-" + std::to_string(UtcTicksNow());
}

}  // namespace quendar
