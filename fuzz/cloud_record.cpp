// The cloud copy is whatever the saved game holds: any bytes must read
// without a crash, numbers read only within their ranges, and a record written
// from what was read must read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "progress/CloudSyncData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::CloudSyncData;
    const std::string text = CloudSyncData::ToAscii(std::string(reinterpret_cast<const char*>(data), size));
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    std::string problem;
    const std::optional<CloudSyncData> record = CloudSyncData::Read(text, problem);
    if (!record) return 0;
    for (const int n : {record->endlessUndead_bestDaysSurvived, record->endlessUndead_totalZombiesKilled,
                        record->endlessUndead_zombiesKilled})
        if (n < 0) __builtin_trap();
    const std::string written = record->ToJson();
    const std::optional<CloudSyncData> again = CloudSyncData::Read(written, problem);
    if (!again || again->ToJson() != written) __builtin_trap();
    return 0;
}
