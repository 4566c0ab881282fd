#include <cstdio>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = quendar::ProgramOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "quendar: %s\n%s\n", error.c_str(), quendar::ProgramOptions::Usage());
        return 2;
    }
    quendar::Program program(std::move(*options));
    return program.Run();
}
