/*
 * Searches three sets of unit lists of the live level's friendly team for the King and switches
 * the object on or off by the result, once, at Start.
 */
#include "hud/ShowIfKingWasInLoadout.h"

#include <algorithm>

#include "levels/Level.h"
#include "platform/core/GameObject.h"

namespace quendar {

namespace {
bool HasKing(const std::vector<UnitType>& kinds) {
    return std::find(kinds.begin(), kinds.end(), UnitType::KING) != kinds.end();
}
}  // namespace

bool ShowIfKingWasInLoadout::KingIsInLoadout(platform::Engine& engine) {
    const Level* level = Level::Instance(engine);
    if (!level) return false;
    const TeamVariables& side = level->friendlyTeam;
    // One hit in any list is enough, and empty lists count as no King.
    return HasKing(side.unitTypes) || HasKing(side.startingUnits) ||
           std::any_of(side.spawnGroups.begin(), side.spawnGroups.end(),
                       [](const SpawnGroup& group) { return HasKing(group.units); });
}

void ShowIfKingWasInLoadout::Start() { gameObject().SetActive(KingIsInLoadout(engine())); }

}  // namespace quendar
