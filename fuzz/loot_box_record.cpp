// The chest progress record "lootBoxSaveData" is whatever is on the player's
// disk. Any text must load to counts of 0 or more, survive an award and a
// collection, and be saved as a record that loads to the same counts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "store/LootBoxData.h"
#include "store/LootBoxSaveData.h"

namespace {

std::string PreferencePath() { return (quendar::fuzz::Scratch().path() / "prefs.db").string(); }

std::unique_ptr<platform::Engine> StartGame() {
    platform::EngineOptions options;
    options.preferencesPath = PreferencePath();
    return std::make_unique<platform::Engine>(options);
}

// Packs the live counts into the record type, stars first, so they can be compared directly with
// parsed text.
quendar::LootBoxSaveData Read(platform::Engine& engine) {
    quendar::LootBoxData& chests = quendar::LootBoxData::Of(engine);
    return {chests.GetCurrentStars(), chests.GetNumberOfStarChestsToCollect()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    // Has to precede the first Scratch() call, which fixes the folder's place for the whole run.
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quendar::LootBoxSaveData parsed = quendar::LootBoxSaveData::Parse(text);
    if (parsed.lootBoxUnlockWithStars < 0 || parsed.lootBoxesToCollect < 0) __builtin_trap();
    // Checks the text form alone first, so a failure here is not mistaken for one in the store or
    // the engine.
    if (quendar::LootBoxSaveData::Parse(parsed.ToJson()) != parsed) __builtin_trap();
    {
        auto prefs = platform::PreferenceStore::Open(PreferencePath());
        prefs->SetString(quendar::LootBoxSaveData::kKey, text);
        if (!prefs->Save()) __builtin_trap();
    }
    // Declared outside the block to outlive the first engine, which must be gone before the second
    // opens the file.
    quendar::LootBoxSaveData saved;
    {
        auto engine = StartGame();
        if (Read(*engine) != parsed) __builtin_trap();
        // Collecting comes after the award, so a chest completed by that one star is taken too and
        // none may remain. Leftover stars depend on the loaded count, so they only have to be 0 or
        // more.
        quendar::LootBoxData::Of(*engine).AwardStars(1);
        quendar::LootBoxData::Of(*engine).CollectStarChests();
        saved = Read(*engine);
        if (saved.lootBoxUnlockWithStars < 0 || saved.lootBoxesToCollect != 0) __builtin_trap();
    }
    auto engine = StartGame();
    // No save is called above, so this also requires the award and the collection to have reached
    // the file by the time the first engine closed.
    if (Read(*engine) != saved) __builtin_trap();
    return 0;
}
