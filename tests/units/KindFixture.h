#pragma once
// The unit kinds in the real battle scene. Before the scene loads, the
// fixture makes sure the kind templates carry their kind's component (a test
// may put a probe kind in its place) and that the effects the kinds use are
// pooled, so that the tests do not hang on how the content lists are filled.
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"

namespace quendar::testing {

class KindFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseKind("Units/Miner", "Miner");
        UseKind("Units/Rizuvureva", "Rizuvureva");
        UseKind("Units/Zivizuvu", "Zivizuvu");
        UseKind("Units/ZivizuvuGold", "Zivizuvu");
        UseKind("Units/Minion", "Minion");
        PoolEffects({"Effects/Spear", "Effects/MineSpark", "Effects/GoldDropOff", "Effects/GoldIncome",
                     "Effects/BlockTick", "Effects/DirectionalBlood", "Effects/StatueDeath", "Effects/GroundCrack"});
    }

    // The unit component of the template (the one naming a unitType) becomes kind.
    void UseKind(const std::string& prefab, const std::string& kind) {
        auto* node = const_cast<platform::json*>(engine->templates().Get(prefab));
        ASSERT_NE(node, nullptr) << prefab;
        for (auto& component : (*node)["components"])
            if (component.contains("unitType")) component["type"] = kind;
    }

    void PoolEffects(const std::vector<std::string>& effects) {
        auto* cache = const_cast<platform::json*>(engine->templates().Get("AssetCache"));
        ASSERT_NE(cache, nullptr);
        auto& list = (*cache)["components"][0]["effectPrefabs"];
        for (const std::string& effect : effects)
            if (std::find(list.begin(), list.end(), effect) == list.end()) list.push_back(effect);
    }

    // Loads the test level and starts the battle (time scale 1) with no
    // starting units, so that only the test's own units are on the field.
    Level& StartBattle() {
        Level* level = LoadSceneWithLevel<Level>();
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        controller().StartGame();
        return *level;
    }

    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }

    // A unit of the template at a place on the field, initialised for the team.
    template <class T = Unit>
    T* Spawn(const std::string& prefab, Team* team, platform::Vec2 at = {0, -3.5f}) {
        platform::GameObject* object = engine->Instantiate(prefab, platform::Vec3{at, 0});
        T* unit = object ? object->GetComponent<T>() : nullptr;
        if (!unit) return nullptr;
        unit->Init(team);
        unit->SetPosition(at);
        return unit;
    }

    float Now() { return static_cast<float>(engine->clock().Time()); }
    float WallX(Team& team) { return team.wall->transform().Position().x; }
};

}  // namespace quendar::testing
