#pragma once
// The HUD's pictures: small vector drawings in the 0..1 square of an image
// (y down), one per unit kind that has a button, the counters' coin and
// figure, the three stances, the action buttons' moves and the crown.
#include <string>
#include <vector>

#include "platform/ui/UiImage.h"
#include "store/UnitType.h"

namespace quendar {

class HudIcons {
public:
    using Icon = std::vector<platform::UiIconShape>;

    // The build button's picture of a kind; the sword fighter's for kinds without one of their own.
    static Icon ForKind(UnitType kind);
    // A picture by name ("Miner", "Rizuvureva", "Club", ...), for a level that swaps one; empty when unknown.
    static Icon ByName(const std::string& name);

    static Icon Coin();
    static Icon Figure();
    static Icon Crown();
    static Icon Cancel();
    static Icon Garrison();
    static Icon Defend();
    static Icon Attack();
    // The action buttons' moves.
    static Icon Sword();
    static Icon Shield();
    static Icon Pickaxe();
    static Icon Bow();
    static Icon Staff();
    static Icon Club();
    // The giant's earthquake: a cracked ground with stones thrown up.
    static Icon Quake();
    static Icon Ring();
    static Icon Dot();
    // A skull: the dead kinds.
    static Icon Skull();
};

}  // namespace quendar
