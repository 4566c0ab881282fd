// The tournament record is whatever the preference file holds: any text must
// read without a crash, and a record written from what was read must read
// back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "progress/TournamentRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::TournamentRecord;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Only some kinds have templates: the rest must be left out, never kept.
    const auto isKnown = [](const std::string& type) { return type.size() % 2 == 0; };
    quendar::TournamentProgress progress;
    TournamentRecord::Read(text, progress, isKnown);
    for (const auto& list : progress.tournamentTree)
        for (const std::string& entrant : list)
            if (!isKnown(entrant)) __builtin_trap();
    const std::string written = TournamentRecord::Write(progress);
    quendar::TournamentProgress again;
    if (!TournamentRecord::Read(written, again, isKnown).isRecord || TournamentRecord::Write(again) != written)
        __builtin_trap();
    return 0;
}
