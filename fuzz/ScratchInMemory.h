#pragma once
// For targets whose stores sync every save to disk: their scratch folder goes
// to memory when the system has a memory file system, so the syncs do not
// starve the fuzzer. Call before the scratch folder is first used; a TMPDIR
// already set is kept.
#include <stdlib.h>

#include <filesystem>

namespace quendar::fuzz {

inline void KeepScratchInMemory() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) setenv("TMPDIR", "/dev/shm", 0);
}

}  // namespace quendar::fuzz
