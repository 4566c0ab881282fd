/*
 * Gathers the four recipe groups into one table, from clip name to recipe and variant, and renders
 * a clip from it on request. The table is built on first use and then kept; ClipNames lists its
 * names and Synthesise looks a name up in it, so the two can't disagree.
 */
#include "services/SoundRecipes.h"

#include <map>

#include "services/SoundRecipesCombat.h"
#include "services/SoundRecipesEvents.h"
#include "services/SoundRecipesInterface.h"
#include "services/SoundRecipesMusic.h"

namespace quendar {
namespace {

struct Entry {
    void (*make)(platform::SynthClip&);
    int variant;
};

std::vector<SoundRecipes::Recipe> AllRecipes() {
    std::vector<SoundRecipes::Recipe> all;
    for (auto group : {SoundRecipesCombat::Recipes, SoundRecipesEvents::Recipes, SoundRecipesInterface::Recipes,
                       SoundRecipesMusic::Recipes}) {
        const auto recipes = group();
        all.insert(all.end(), recipes.begin(), recipes.end());
    }
    return all;
}

// Clip name to recipe. One clip without "_" keeps the key's own name; the
// key rule files "<key>_<n>" under the key.
const std::map<std::string, Entry>& Clips() {
    static const std::map<std::string, Entry> clips = [] {
        std::map<std::string, Entry> out;
        for (const auto& r : AllRecipes()) {
            const std::string key = r.key;
            // Pain with three variants gives Pain_1 to Pain_3, Rage stays Rage, and Get_a_Star
            // becomes Get_a_Star_1. If two recipes yield the same name, the later one replaces the
            // earlier.
            const bool suffixed = r.variants > 1 || key.find('_') != std::string::npos;
            for (int v = 0; v < r.variants; ++v)
                out[suffixed ? key + "_" + std::to_string(v + 1) : key] = {r.make, v};
        }
        return out;
    }();
    return clips;
}

float VariantPitch(int variant) {
    // A sixth variant would start over at 1. The factor reaches a recipe through tr.pitch(), so a
    // recipe that doesn't read it sounds at the same pitch in each variant.
    static constexpr float kPitches[] = {1.f, 0.93f, 1.08f, 0.97f, 1.04f};
    return kPitches[variant % 5];
}

}  // namespace

std::vector<std::string> SoundRecipes::ClipNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Clips()) names.push_back(name);
    return names;
}

platform::SoundSynth::Pcm SoundRecipes::Synthesise(const std::string& clipName) {
    auto it = Clips().find(clipName);
    if (it == Clips().end()) return {};
    platform::SynthClip clip(clipName, VariantPitch(it->second.variant));
    it->second.make(clip);
    return clip.ToPcm();
}

}  // namespace quendar
