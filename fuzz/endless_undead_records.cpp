// The survivors and seen-kinds records of an Endless Undead run are whatever
// the preference file holds: any text must read as a record or as none, never
// crash, its lists matched must be one loss per survivor, and a record written
// from what was read must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "progress/EndlessUndeadRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::EndlessUndeadRecords;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto units = EndlessUndeadRecords::ParseUnits(text, why)) {
        // Matched lists are what the run reads: one loss per survivor, never an index past an end.
        EndlessUndeadRecords::MatchLengths(*units);
        if (units->healthLoss.size() != units->units.size()) __builtin_trap();
        const std::string written = EndlessUndeadRecords::Write(*units);
        const auto again = EndlessUndeadRecords::ParseUnits(written, why);
        if (!again || EndlessUndeadRecords::Write(*again) != written) __builtin_trap();
    }
    if (const auto seen = EndlessUndeadRecords::ParseUnitsSeen(text, why)) {
        const std::string written = EndlessUndeadRecords::Write(*seen);
        const auto again = EndlessUndeadRecords::ParseUnitsSeen(written, why);
        if (!again || EndlessUndeadRecords::Write(*again) != written) __builtin_trap();
    }
    return 0;
}
