// A save slot's record is whatever the preference file holds (or a cloud copy
// put there): any text must read as a record or as none, never crash, and a
// record written from what was read must read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "progress/CampaignRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::CampaignRecord;
    const auto record = CampaignRecord::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    quendar::CampaignProgress read;
    CampaignRecord::Read(*record, read, "campaign0");
    (void)CampaignRecord::WholeMember(*record, "level");
    const std::string written = CampaignRecord::Write(read);
    const auto again = CampaignRecord::Parse(written);
    if (!again) __builtin_trap();
    quendar::CampaignProgress reread;
    CampaignRecord::Read(*again, reread, "campaign0");
    if (CampaignRecord::Write(reread) != written) __builtin_trap();
    return 0;
}
