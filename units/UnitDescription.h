#pragma once
// What one unit template says about its kind, read once: the stats every unit
// made from it starts each life with, and what the build queue and the HUD
// need to know of the kind (price, build time, population). Immutable; units
// point to the one their template gave and start from it on every Init.
#include "battle/Formation.h"
#include "units/Unit.h"

namespace quendar {

class Skin;

class UnitDescription {
public:
    // The values as the unit's settings were read from its template.
    explicit UnitDescription(const Unit& asRead);

    // Puts the template's stats back on a unit of this template, as a new life starts.
    void RestoreStats(Unit& unit) const;
    // The price of the kind for a side: the player's skin for it and the
    // tournament avatar lower it for the player.
    int GetCost(platform::Engine& engine, bool isOwnedByUser) const;
    // The skin the player has chosen for the kind.
    const Skin* GetCurrentSkin(platform::Engine& engine) const;
    // The price of a unit of the given kind and base cost with that skin.
    static int Price(platform::Engine& engine, int cost, Unit::Type type, const Skin* skin, bool isOwnedByUser);

    bool operator==(const UnitDescription&) const = default;

    Unit::Type type = Unit::Type::MINION;
    Unit::Type templateType = Unit::Type::MINION;
    Formation::Group formationGroup = Formation::Group::GIANTS;
    int cost = 0;
    int buildTime = 0;
    int population = 1;
    float maxHealth = 100, attackDamage = 50, attackPushPower = 5000;
    float runPower = 50, runModifier = 1.7f;
    float runningDrag = 0, stoppingDrag = 0, blockingDrag = 0, staticDrag = 10;
    float attackRange = 1.5f, attackRangeSecondLine = 1.5f, attackSpeedModifier = 1;
    bool isSelectable = true;
};

}  // namespace quendar
