// Writes every clip the game plays into content/Sounds (or the folder given as
// the one argument), each made by its recipe. The same run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/SoundSynth.h"
#include "platform/core/TemplateLibrary.h"
#include "services/SoundRecipes.h"

int main(int argc, char** argv) {
    using platform::SoundSynth;
    using quendar::SoundRecipes;
    const std::string folder = argc > 1 ? argv[1] : platform::TemplateLibrary::DefaultRoot() + "/Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::size_t bytes = 0;
    int written = 0;
    for (const auto& name : SoundRecipes::ClipNames()) {
        const SoundSynth::Pcm pcm = SoundRecipes::Synthesise(name);
        if (!SoundSynth::WriteWav(folder + "/" + name + ".wav", pcm)) return 1;
        bytes += 44 + pcm.samples.size() * 2;
        ++written;
    }
    std::printf("soundsynth: %d clips, %zu bytes in %s\n", written, bytes, folder.c_str());
    return 0;
}
