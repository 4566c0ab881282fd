#pragma once
// Interface clicks and calls, rewards, chests, the store and the stings: the game's recipes for them (see SoundRecipes).
#include <vector>

#include "services/SoundRecipes.h"

namespace quendar {

class SoundRecipesInterface {
public:
    // The recipes of this group, each a sound key.
    static std::vector<SoundRecipes::Recipe> Recipes();
};

}  // namespace quendar
