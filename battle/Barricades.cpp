/*
 * Places a battle's barricades and keeps the list of those standing. InitBarricades reads the
 * level's flags, measures positions from the two statues and passes each to InitBarricade, which
 * takes a unit from the pools, sets it up and appends it. The teams therefore need their statues
 * or castles before InitBarricades runs. Spending a stored Endless Undead barricade is remembered
 * in hasSpentBoughtBarricade, which lets KeepBoughtBarricadeForTheNight store it again.
 */
#include "battle/Barricades.h"
#include "platform/store/Preferences.h"

#include <algorithm>

#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "battle/BattleLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadData.h"

namespace quendar {

namespace {
// The statue's x, or the castle's when the side has no statue.
float StatueX(const Team& team) {
    if (team.statue) return team.statue->Position().x;
    return team.castle ? team.castle->transform().Position().x : 0;
}
}  // namespace

void Barricades::InitBarricades() {
    BattleLevel* level = gameController->GetLevel();
    Team* friendly = gameController->FriendlyTeam();
    Team* enemy = gameController->EnemyTeam();
    // Leaving here, before the preferences are touched, means a stored barricade is not spent on a
    // battle that cannot place it.
    if (!level || !friendly || !enemy) return;
    platform::PreferenceStore& prefs = platform::Preferences(gameController->engine());
    if (CampaignData::Of(gameController->engine()).IsInEndlessUndeadMode() && EndlessUndeadData::HasBarricade(prefs)) {
        // A bought barricade serves one night.
        level->hasBarricades = true;
        EndlessUndeadData::SetHasBarricade(prefs, false);
        hasSpentBoughtBarricade = true;
    }
    // Statues at x -20 and 30 put this one at 5.
    if (level->hasBarricades) InitBarricade(enemy, (StatueX(*friendly) + StatueX(*enemy)) / 2);
    if (level->hasBarricadesInFrontOfBases) {
        // With those statues and the default offset of 6, the pair stands at -14 and 24.
        InitBarricade(friendly, StatueX(*friendly) + level->barricadeInFrontOfBasesOffsetFromStatue);
        InitBarricade(enemy, StatueX(*enemy) - level->barricadeInFrontOfBasesOffsetFromStatue);
    }
}

Combatant* Barricades::InitBarricade(const Team* team, float positionX) {
    platform::Log::Info("Init Barricade");
    platform::GameObject* object = Pools::GetUnit(gameController->engine(), UnitType::BARRICADE);
    Combatant* barricade = object ? object->GetComponent<Combatant>() : nullptr;
    if (!barricade) {
        platform::Log::Error("Barricades: no barricade could be made (is a BARRICADE template pooled?)");
        // Nothing is appended on failure, so the list gets no null entry.
        return nullptr;
    }
    constexpr float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2;
    object->transform().SetPosition(platform::Vec3{positionX, middle, 0});
    const float facing = team ? static_cast<float>(team->direction) : 1.f;
    // A direction of -1 mirrors the object.
    object->transform().SetLocalScale({facing, 1});
    barricade->Init(nullptr);
    // It faces the side it blocks, so a blow from the side it holds back lands on its front.
    barricade->directionFacing = facing;
    barricades.push_back(barricade);
    return barricade;
}

// The others keep their order; a barricade not in the list changes nothing.
void Barricades::Remove(Combatant* barricade) { std::erase(barricades, barricade); }

void Barricades::KeepBoughtBarricadeForTheNight() {
    if (!hasSpentBoughtBarricade) return;
    EndlessUndeadData::SetHasBarricade(platform::Preferences(gameController->engine()), true);
    // Clearing the flag makes a second call do nothing.
    hasSpentBoughtBarricade = false;
}

}  // namespace quendar
