#pragma once
// What a side asks of a unit kind before it builds one: the price for that
// side, the population it takes, its build time and the skin the player has
// chosen for it. units/ reads them from the kind's template and answers
// through the engine's slot (BattleRegistry::kindTerms).
#include "store/UnitType.h"

namespace quendar {

class Skin;

struct KindTerms {
    UnitType type = UnitType::MINION;
    int cost = 0;  // for the asking side: the player's skin and avatar lower it
    int population = 1;
    int buildTime = 0;
    const Skin* skin = nullptr;  // none when the player has not chosen one
};

}  // namespace quendar
