// A preference file is whatever is on the player's disk: opening any bytes must
// give a usable store (the file moved aside when it is not ours).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzFolder.h"
#include "platform/store/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    const std::string path = quendar::fuzz::Scratch().Write("prefs.db", data, size);
    auto store = platform::PreferenceStore::Open(path);
    // Values read from the file are read back through every type.
    for (const char* key : {"volume", "campaign0", "gems", "uiSize"}) {
        (void)store->GetInt(key);
        (void)store->GetInt64(key);
        (void)store->GetFloat(key);
        (void)store->GetString(key);
    }
    store->SetInt64("written", 1);
    if (!store->Save()) __builtin_trap();
    return 0;
}
