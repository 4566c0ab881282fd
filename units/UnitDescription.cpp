/*
 * Copies the stats of a kind out of a Unit read from its template, puts the changeable ones back
 * on a unit for a new life, and prices the kind. GetCost looks up the chosen skin and passes it
 * with the stored cost and type to Price, which is static so that the same rule serves callers
 * holding a cost and skin of their own.
 */
#include "units/UnitDescription.h"

#include <cmath>

#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"

namespace quendar {

UnitDescription::UnitDescription(const Unit& asRead)
    : type(asRead.type),
      templateType(asRead.templateType),
      formationGroup(asRead.formationGroup),
      cost(asRead.cost),
      buildTime(asRead.buildTime),
      population(asRead.population),
      maxHealth(asRead.maxHealth),
      attackDamage(asRead.attackDamage),
      attackPushPower(asRead.attackPushPower),
      runPower(asRead.runPower),
      runModifier(asRead.runModifier),
      runningDrag(asRead.runningDrag),
      stoppingDrag(asRead.stoppingDrag),
      blockingDrag(asRead.blockingDrag),
      staticDrag(asRead.staticDrag),
      attackRange(asRead.attackRange),
      attackRangeSecondLine(asRead.attackRangeSecondLine),
      attackSpeedModifier(asRead.attackSpeedModifier),
      isSelectable(asRead.isSelectable) {}

// Only what kinds, upgrades and overrides change during a life is put back.
void UnitDescription::RestoreStats(Unit& unit) const {
    unit.maxHealth = maxHealth;
    unit.attackDamage = attackDamage;
    unit.runPower = runPower;
    unit.runningDrag = runningDrag;
    unit.stoppingDrag = stoppingDrag;
    unit.blockingDrag = blockingDrag;
    unit.attackRange = attackRange;
    unit.attackRangeSecondLine = attackRangeSecondLine;
    unit.attackSpeedModifier = attackSpeedModifier;
    unit.isSelectable = isSelectable;  // a spawn step may have locked the last life
}

int UnitDescription::GetCost(platform::Engine& engine, bool isOwnedByUser) const {
    return Price(engine, cost, type, GetCurrentSkin(engine), isOwnedByUser);
}

const Skin* UnitDescription::GetCurrentSkin(platform::Engine& engine) const {
    // Looks up by templateType, whereas Price tests type, so the two fields can't stand in for
    // each other.
    return SkinShopController::Of(engine).GetCurrentSkin(templateType);
}

// Reductions apply only to the user's side and multiply when both hold. The sum stays in double
// until the end, where nearbyint, in the default rounding mode, takes halves to the even number: a
// GIANT of cost 150 under the GIANT avatar comes to 112.5 and costs 112.
int UnitDescription::Price(platform::Engine& engine, int cost, Unit::Type type, const Skin* skin, bool isOwnedByUser) {
    double price = cost;
    if (isOwnedByUser) {
        if (skin && skin->hasBuildCostDecrease) price *= Unit::LEAF_BUILD_COST_DESCREASE;
        if (CampaignData::Of(engine).IsInTournamentMode() &&
            TournamentData::Of(engine).GetAvatarType() == TournamentData::AvatarType::GIANT && type == Unit::Type::GIANT)
            price *= 0.75;
    }
    return static_cast<int>(std::nearbyint(price));
}

}  // namespace quendar
