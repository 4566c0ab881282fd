// The missions record "sagaSaveData" is whatever is on the player's disk (or
// came back from the cloud). Any text must load and merge without a crash, and
// be saved as a record that reads back whole to the same lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "fuzz/RecordRoundTrip.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/store/PreferenceStore.h"
#include "progress/SagaSaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto prefs = quendar::fuzz::CheckRecordRoundTrip<quendar::SagaSaveData>(text);

    // The same text as a cloud copy merged into the saved record.
    quendar::SagaSaveData loaded(*prefs);
    loaded.Load();
    quendar::SagaSaveData cloud(*prefs);
    std::string problem;
    if (cloud.Read(text, problem)) loaded.MergeIn(&cloud);
    quendar::SagaSaveData again(*prefs);
    if (!again.Read(prefs->GetString(quendar::SagaSaveData::kKey), problem)) __builtin_trap();
    return 0;
}
