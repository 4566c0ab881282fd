// Battle runner scripts come from the command line: any bytes must give a script or an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/RunnerCommands.h"
#include "app/RunnerScript.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    quendar::RunnerCommands::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script = quendar::RunnerScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // Exactly one of a script and a reason.
    if (script.has_value() == !error.empty()) __builtin_trap();
    return 0;
}
