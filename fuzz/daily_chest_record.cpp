// The daily chest's four keys are whatever is on the player's disk. Any texts
// (the input split at newlines into "currentState", "timeOfLastUnlock",
// "timeStartedUnlocking" and "hasBeenOpened") must load to a known state,
// survive a frame's update and every button, and be saved as keys that load
// to the same chest.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "store/DailyChestData.h"

namespace {

using quendar::DailyChestData;

// The seeding store and both engines must name the same file, otherwise the reload would compare
// against an empty chest.
std::string PreferencePath() { return (quendar::fuzz::Scratch().path() / "prefs.db").string(); }

// UTC is pinned to 1 March 2027 for each engine, so time passing between the two starts cannot
// make the saved and the reloaded chest differ.
std::unique_ptr<platform::Engine> StartGame() {
    platform::EngineOptions options;
    options.preferencesPath = PreferencePath();
    auto engine = std::make_unique<platform::Engine>(options);
    platform::DeviceClock::Of(*engine).PinUtc(std::chrono::sys_days{std::chrono::year{2027} / 3 / 1});
    return engine;
}

bool Same(const DailyChestData& a, const DailyChestData& b) {
    return a.currentState == b.currentState && a.hasBeenOpened == b.hasBeenOpened &&
           a.timeOfLastUnlock == b.timeOfLastUnlock && a.timeStartedUnlocking == b.timeStartedUnlocking;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    // Has to come before the first Scratch() call, because the folder reads the temporary path
    // once, when it is constructed.
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    {
        // The block closes this store before an engine opens the same file.
        auto prefs = platform::PreferenceStore::Open(PreferencePath());
        std::string line;
        // A key whose line is missing stays unset, which differs from an empty text. Input
        // "2\n\nabc" stores "2", "" and "abc", and leaves hasBeenOpened unset.
        for (const char* key : {DailyChestData::kCurrentStateKey, DailyChestData::kTimeOfLastUnlockKey,
                                DailyChestData::kTimeStartedUnlockingKey})
            if (std::getline(lines, line)) prefs->SetString(key, line);
        // Only the exact text "1" counts as opened; "01" or "true" stores 0.
        if (std::getline(lines, line)) prefs->SetInt(DailyChestData::kHasBeenOpenedKey, line == "1" ? 1 : 0);
        if (!prefs->Save()) __builtin_trap();
    }
    // The first engine is destroyed when the lambda returns, so the second one reads only what
    // reached the file.
    DailyChestData saved = [] {
        auto engine = StartGame();
        DailyChestData chest = DailyChestData::Load(*engine);
        if (static_cast<int>(chest.GetCurrentState()) < 0 || static_cast<int>(chest.currentState) > 3)
            __builtin_trap();
        chest.Save();
        return chest;
    }();
    auto engine = StartGame();
    DailyChestData again = DailyChestData::Load(*engine);
    if (!Same(again, saved)) __builtin_trap();
    // The buttons run after the comparison, since they may change the chest. They are pressed
    // whatever state was loaded, and the sequence must end in WAITING from each of them.
    again.StartUnlocking();
    again.SkipUnlocking();
    again.Collect();
    if (again.GetCurrentState() != DailyChestData::DAILY_CHEST_STATE::WAITING) __builtin_trap();
    return 0;
}
