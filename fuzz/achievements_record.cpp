// The achievements record is whatever the preference file holds: any text
// must read without a crash, and a record written from what was read must read
// back to the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "progress/AchievementsData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::AchievementsData;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AchievementsData::UnlockedList list;
    std::string problem;
    if (!AchievementsData::Read(text, list, problem) && !list.empty()) __builtin_trap();
    const std::string written = AchievementsData::Write(list);
    AchievementsData::UnlockedList again;
    if (!AchievementsData::Read(written, again, problem) || AchievementsData::Write(again) != written) __builtin_trap();
    return 0;
}
