#pragma once
// Hits, weapons, bows, footsteps and voices: the game's recipes for them (see SoundRecipes).
#include <vector>

#include "services/SoundRecipes.h"

namespace quendar {

class SoundRecipesCombat {
public:
    // The recipes of this group, each a sound key.
    static std::vector<SoundRecipes::Recipe> Recipes();
};

}  // namespace quendar
