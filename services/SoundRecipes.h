#pragma once
// The game's sound clips: every clip it ships in content/Sounds and how each is
// made with the engine's synthesiser (SynthClip), so the game ships no recorded
// sound. Clip names follow the clip library's key rule (see AudioClips): a key
// with variants is written as "<key>_1", "<key>_2"...; a key that itself holds
// "_" always carries a "_1" suffix. Each variant after the first is pitched a
// little apart from the first.
//
// Deterministic: each clip's noise is seeded from its name, so tools/soundsynth
// writes the same bytes every run.
#include <string>
#include <vector>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthClip.h"

namespace quendar {

class SoundRecipes {
public:
    // How one sound key is made: `variants` clips, each laid into its clip by `make`.
    struct Recipe {
        const char* key;
        void (*make)(platform::SynthClip&);
        int variants = 1;
    };

    // Every clip name the game has, sorted.
    static std::vector<std::string> ClipNames();
    // The clip's samples; an empty Pcm for a name not in ClipNames.
    static platform::SoundSynth::Pcm Synthesise(const std::string& clipName);
};

}  // namespace quendar
