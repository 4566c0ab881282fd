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
#include "fuzz/RecordRoundTrip.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/store/PreferenceStore.h"
#include "store/SkinSaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::CheckRecordRoundTrip<quendar::SkinSaveData>(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
