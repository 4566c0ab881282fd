// The missions record "sagaSaveData" is whatever is on the player's disk (or
// came back from the cloud). Any text must load and merge without a crash, and
// be saved as a record that reads back whole to the same lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/store/PreferenceStore.h"
#include "progress/SagaSaveData.h"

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
    prefs->SetString(quendar::SagaSaveData::kKey, text);
    quendar::SagaSaveData loaded(*prefs);
    loaded.Load();
    if (!loaded.Save()) __builtin_trap();

    quendar::SagaSaveData again(*prefs);
    std::string problem;
    if (!again.Read(prefs->GetString(quendar::SagaSaveData::kKey), problem)) __builtin_trap();
    if (again.ToJson() != loaded.ToJson()) __builtin_trap();

    // The same text as a cloud copy merged into the saved record.
    quendar::SagaSaveData cloud(*prefs);
    if (cloud.Read(text, problem)) loaded.MergeIn(&cloud);
    if (!again.Read(prefs->GetString(quendar::SagaSaveData::kKey), problem)) __builtin_trap();
    return 0;
}
