#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/StopSignals.h"

int main(int argc, char** argv) {
    // Before anything starts a thread, so that every thread leaves the stop signals to the frame loop.
    quendar::StopSignals stops;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = quendar::ProgramOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "quendar: %s\n%s\n", error.c_str(), quendar::ProgramOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(quendar::ProgramOptions::Help(), stdout);
        return 0;
    }
    // An escaping error still unwinds the program, so its temporary store is removed.
    try {
        quendar::Program program(std::move(*options), &stops);
        return program.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quendar: %s\n", e.what());
        return 1;
    }
}
