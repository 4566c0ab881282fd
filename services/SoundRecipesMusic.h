#pragma once
// The music beds: a chord a bar (or two), bass, arpeggio, and drums in battle: the game's recipes for them (see SoundRecipes).
#include <vector>

#include "services/SoundRecipes.h"

namespace quendar {

class SoundRecipesMusic {
public:
    // The recipes of this group, each a sound key.
    static std::vector<SoundRecipes::Recipe> Recipes();
};

}  // namespace quendar
