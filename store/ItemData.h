#pragma once
// One row of the shop catalogue: what an item costs, what it is called, its
// icon, how the battle's spell panel treats it and which store front sells it.
#include <string>
#include <vector>

#include "platform/core/EnumSetting.h"
#include "platform/ui/UiImage.h"
#include "store/Item.h"

namespace quendar {

// The item store front that sells an item.
enum class RaceType { ORDER = 0, CHAOS = 1 };

struct ItemData {
    Item item = Item::MINER_GOLD_RUSH;
    int cost = 0;                              // in gems
    std::string title;                         // localisation term of the name
    std::string description;                   // localisation term of the description
    std::vector<platform::UiIconShape> image;  // the icon, in its rectangle's 0..1 coordinates
    bool showEvenIfHaveNone = false;           // the spell panel shows it with none held
    bool isInGameSpell = true;                 // it can be cast in battle
    RaceType raceType = RaceType::ORDER;

    // Every field, item and raceType by value name.
    void VisitSettings(platform::SettingsVisitor& s);
};

// Value names of the store fronts ("ORDER", "CHAOS").
platform::EnumNames<RaceType> RaceTypeNames();

}  // namespace quendar
