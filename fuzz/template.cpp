// Templates are content files: any bytes in one must be refused or instantiated,
// through the settings of every registered component, and run for a frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzFolder.h"
#include "menus/GameSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace fs = std::filesystem;

// The scratch folder is a content root holding the game's own content (so
// references to other templates resolve) and the input as "Fuzz/Input".

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    platform::AudioDevice::Open(true);
    quendar::GameSetup::RegisterComponents();
    for (const auto& entry : fs::directory_iterator(platform::TemplateLibrary::DefaultRoot())) {
        fs::create_symlink(entry.path(), quendar::fuzz::Scratch().path() / entry.path().filename());
    }
    fs::create_directory(quendar::fuzz::Scratch().path() / "Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Write("Fuzz/Input.json", data, size);
    platform::EngineOptions options;
    options.contentRoot = quendar::fuzz::Scratch().path().string();
    options.preferencesPath = (quendar::fuzz::Scratch().path() / "Fuzz" / "prefs.db").string();
    platform::Engine engine(options);
    if (engine.Instantiate("Fuzz/Input") != nullptr) engine.RunFrame(1.0 / 60.0);
    return 0;
}
