// The release build's version routines: `appversion next VERSION` prints the
// next patch version, `appversion code VERSION` the bundle code. A bad version
// prints the reason and exits with 1.
#include <cstdio>
#include <optional>
#include <string>

#include "app/AppVersion.h"

int main(int argc, char** argv) {
    using quendar::AppVersion;
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "next" && command != "code") {
        std::fprintf(stderr, "usage: appversion next|code VERSION\n");
        return 2;
    }
    std::string error;
    const std::optional<std::string> result =
        command == "next" ? AppVersion::IncrementVersion(argv[2], error) : AppVersion::AndroidBundleCode(argv[2], error);
    if (!result) {
        std::fprintf(stderr, "appversion: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", result->c_str());
    return 0;
}
