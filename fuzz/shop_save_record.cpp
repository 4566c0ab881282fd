// The shop save record "items" is whatever is on the player's disk, and the
// cloud copy's record whatever the cloud hands back. Any text must load (what
// cannot be read kept aside), merge, and be saved as a record that loads to
// the same counts at the next start.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ProtectedPlayerPrefs.h"
#include "store/ShopSaveData.h"

namespace {

struct Counts {
    int gems = 0;
    std::map<std::string, int> items;
    bool operator==(const Counts&) const = default;
};

std::string PreferencePath() { return (quendar::fuzz::Scratch().path() / "prefs.db").string(); }

std::unique_ptr<platform::Engine> StartGame() {
    platform::EngineOptions options;
    options.preferencesPath = PreferencePath();
    return std::make_unique<platform::Engine>(options);
}

Counts Read(platform::Engine& engine) {
    Counts counts;
    counts.gems = quendar::GemController::Of(engine).Gems();
    for (const auto& [item, ledger] : quendar::InventoryController::Of(engine).Inventory())
        counts.items[item] = ledger.Count();
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    quendar::fuzz::KeepScratchInMemory();
    // Both stores take part: the record is read from the enciphered copy first.
    setenv(quendar::ProtectedPlayerPrefs::kKeySetting, std::string(64, 'a').c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        auto prefs = platform::PreferenceStore::Open(PreferencePath());
        prefs->SetString(quendar::ShopSaveData::kKey, text);
        if (!prefs->Save()) __builtin_trap();
    }
    Counts saved;
    {
        auto engine = StartGame();
        Read(*engine);
        quendar::ShopSaveData::Of(*engine).MergeInCloudSaveData(text);
        saved = Read(*engine);
    }
    auto engine = StartGame();
    if (Read(*engine) != saved) __builtin_trap();
    return 0;
}
