// "funnelEvents" is read back from the player's preference store: any text
// there must load as a set (empty when it is not a record), and the set must
// save as a record that loads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/store/KeyValueStore.h"
#include "services/HasBeenReportedBefore.h"

namespace {

// The store in memory: the set only needs its values.
class MemoryStore : public platform::KeyValueStore {
public:
    bool Save() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStore store;
    const std::string stored(reinterpret_cast<const char*>(data), size);
    store.SetString(quendar::HasBeenReportedBefore::kPreferenceKey, stored);
    quendar::HasBeenReportedBefore reported(store);
    reported.SetAsBeenSeen("Fuzz_Title");
    const std::string saved = store.GetString(quendar::HasBeenReportedBefore::kPreferenceKey);
    quendar::HasBeenReportedBefore reloaded(store);
    if (!reloaded.HasSeen("Fuzz_Title")) __builtin_trap();
    reloaded.Save();
    if (store.GetString(quendar::HasBeenReportedBefore::kPreferenceKey) != saved) __builtin_trap();
    return 0;
}
