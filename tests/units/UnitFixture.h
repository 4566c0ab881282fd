#pragma once
// Units in the real battle scene: the "Game" scene with its teams, walls and
// battle input loaded from the test level, and units made from their templates.
#include <string>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/animation/SkeletonAnimation.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"

namespace quendar::testing {

class UnitFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadBattle();
        controller().StartGame();
        RunFrames(1);
    }

    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }

    // A unit of the template at a place on the field, initialised for the team.
    Unit* Spawn(const std::string& prefab, Team* team, platform::Vec2 at = {0, -3.5f}) {
        platform::GameObject* object = engine->Instantiate(prefab, platform::Vec3{at, 0});
        Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
        if (!unit) return nullptr;
        unit->Init(team);
        unit->SetPosition(at);
        return unit;
    }

    float Now() { return static_cast<float>(engine->clock().Time()); }
    static platform::TrackEntry* Track(Unit& unit, int track) { return unit.Skeleton()->state()->GetCurrent(track); }
};

}  // namespace quendar::testing
