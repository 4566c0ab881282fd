#pragma once
// Units, spells, weather, structures and the battle's end: the game's recipes for them (see SoundRecipes).
#include <vector>

#include "services/SoundRecipes.h"

namespace quendar {

class SoundRecipesEvents {
public:
    // The recipes of this group, each a sound key.
    static std::vector<SoundRecipes::Recipe> Recipes();
};

}  // namespace quendar
