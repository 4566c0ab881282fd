#pragma once
// Damage, status effects, death and unit AI in the real battle scene: the test
// level loaded without starting units and started, and units built through
// their teams so that they stand in the teams' lists and formations like any
// unit of the battle.
#include <string>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "levels/Level.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar::testing {

class DamageFixture : public BattleFixture {
public:
    static constexpr float kMiddleY = -3.5f;

protected:
    // The test level (as a level of kind L) with no starting units, started (time scale 1).
    template <class L = Level>
    L& StartBattle() {
        L* level = LoadSceneWithLevel<L>();
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        controller().StartGame();
        RunFrames(1);
        return *level;
    }

    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }

    // A unit built by its team and moved to a place; its AI is off unless asked for.
    Unit* Build(Team& team, Unit::Type type, platform::Vec2 at, bool withAi = false) {
        Unit* unit = AsUnit(team.BuildUnit(type, true, nullptr, nullptr));
        if (!unit) return nullptr;
        unit->SetPosition(at);
        unit->IsAiDisabled(!withAi);
        return unit;
    }

    float Now() { return static_cast<float>(engine->clock().Time()); }
    // The name of the animation playing on a track of the unit's skeleton ("" for none).
    static std::string Track(const Unit& unit, int track) {
        const platform::TrackEntry* entry = unit.Skeleton()->state()->GetCurrent(track);
        return entry ? entry->animation().name() : std::string();
    }
    float WallX(Team& team) { return team.wall->transform().Position().x; }
    float CastleX(Team& team) { return team.castle->transform().Position().x; }
    // Runs frames until the game clock has passed the given time.
    void RunUntil(float time) {
        while (Now() < time) RunFrames(1);
    }
};

}  // namespace quendar::testing
