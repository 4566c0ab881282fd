// The skin record "skinData" is whatever is on the player's disk (or came back
// from the cloud). Any text must load without a crash, what cannot be read kept
// aside, and be saved as a record that reads back whole to the same choices and
// purchases.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/store/PreferenceStore.h"
#include "store/SkinSaveData.h"

namespace {

std::string PreferencePath() { return (quendar::fuzz::Scratch().path() / "prefs.db").string(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto prefs = platform::PreferenceStore::Open(PreferencePath());
    prefs->SetString(quendar::SkinSaveData::kKey, text);
    quendar::SkinSaveData loaded(*prefs);
    loaded.Load();
    if (!loaded.Save()) __builtin_trap();

    quendar::SkinSaveData again(*prefs);
    std::string problem;
    if (!again.Read(prefs->GetString(quendar::SkinSaveData::kKey), problem)) __builtin_trap();
    if (again.ToJson() != loaded.ToJson()) __builtin_trap();
    return 0;
}
