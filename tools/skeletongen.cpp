// Writes the unit figures' skeleton files into content/Skeletons (or the folder
// given as the one argument). The poses and shapes are code in units/UnitFigures and
// the units/Figure* files it is made from; the same run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/TemplateLibrary.h"
#include "units/UnitFigures.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : platform::TemplateLibrary::DefaultRoot() + "/Skeletons";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const auto& name : quendar::UnitFigures::Names()) {
        const std::string path = folder + "/" + name + ".json";
        std::ofstream file(path, std::ios::binary);
        file << quendar::UnitFigures::Text(name);
        if (!file) {
            std::fprintf(stderr, "skeletongen: could not write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("skeletongen: %d skeletons in %s\n", written, folder.c_str());
    return 0;
}
