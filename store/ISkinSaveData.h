#pragma once
// What the skin store keeps of the player: the skin each unit kind wears and
// the skins bought, with their load and save. SkinSaveData keeps them in the
// preference record "skinData".
#include <string>
#include <vector>

#include "store/UnitTypeMap.h"

namespace quendar {

class ISkinSaveData {
public:
    virtual ~ISkinSaveData() = default;

    // The equipped skin's name of each kind.
    virtual UnitTypeMap<std::string>& CurrentSkinForEachUnit() = 0;
    // The bought skins' names of each kind, in order of purchase.
    virtual UnitTypeMap<std::vector<std::string>>& PurchasedSkins() = 0;
    // Reads the kept record into the two maps (once, when the store is made).
    virtual void Load() = 0;
    // Writes the two maps; false when they could not be kept (logged).
    virtual bool Save() = 0;
};

}  // namespace quendar
