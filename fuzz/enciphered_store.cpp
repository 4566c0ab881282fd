// An enciphered store's file is whatever is on the player's disk. Two readers
// see its bytes: the store opening the file (whose box no input can forge), and
// the records inside a box, fed here directly since only a key holder can seal them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "platform/store/EncipheredStore.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreKey.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto values = platform::StoreCodec::Decode(bytes)) {
        // Whatever decodes encodes to records that decode to the same map (compared
        // as records, since a NaN real never equals itself).
        const std::string records = platform::StoreCodec::Encode(*values);
        const auto again = platform::StoreCodec::Decode(records);
        if (!again || platform::StoreCodec::Encode(*again) != records) __builtin_trap();
    }

    quendar::fuzz::Scratch().Clear();
    const std::string path = quendar::fuzz::Scratch().Write("store.box", data, size);
    const platform::StoreKey key = *platform::StoreKey::FromHex(std::string(64, '7'));
    auto store = platform::EncipheredStore::Open(path, key);
    store->SetString("written", "1");
    if (!store->Save()) __builtin_trap();
    return 0;
}
