// Battles run headless on the shipped templates and levels, watching for the
// rules that only show in play: shields that block, miners' trips that pay a
// full bag, and barricades that fall in a cloud of smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/Barricades.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/SetInActiveAfterTime.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"
#include "units/Miner.h"
#include "units/Zivizuvu.h"

namespace quendar::testing {
namespace {

class ShippedRulesTest : public BattleFixture {
protected:
    GameController* Controller() { return GameController::Instance(*engine); }

    // The instances of a pooled effect that are out in the battle now (each
    // such effect puts itself away after a while, so the timer finds them).
    std::set<platform::GameObject*> ActiveEffects(const std::string& name) {
        std::set<platform::GameObject*> active;
        for (SetInActiveAfterTime* timer : engine->FindObjectsOfType<SetInActiveAfterTime>())
            if (timer->gameObject().name() == name) active.insert(&timer->gameObject());
        return active;
    }
};

struct ShieldTally {
    int blocks = 0;
    int blowsLanded = 0;
};

// Three spear fighters a side march at each other. A block shows a fresh block
// mark at the blocker; a blow that lands lowers its health. Each side's
// shields must turn some blows aside, and not all.
TEST_F(ShippedRulesTest, SpearFightersOnBothSidesBlockSomeOfTheBlowsTheyTake) {
    const std::string script = "{\"at\": 0.5, \"do\": \"start\"}\n"
                               "{\"at\": 1, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"ATTACK\"}\n"
                               "{\"at\": 1, \"do\": \"stance\", \"team\": \"enemy\", \"stance\": \"ATTACK\"}\n";
    std::map<const Team*, ShieldTally> tally;
    std::map<const Zivizuvu*, float> healthBefore;
    std::set<platform::GameObject*> marksBefore;
    RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/Shields", 90), script, [&] {
        const auto fighters = engine->FindObjectsOfType<Zivizuvu>();
        const auto marks = ActiveEffects("BlockTick");
        for (platform::GameObject* mark : marks) {
            if (marksBefore.count(mark)) continue;
            const Zivizuvu* blocker = nullptr;
            float nearest = 0.5f;
            for (const Zivizuvu* fighter : fighters) {
                const float distance = std::hypot(fighter->UnitCenter().x - mark->transform().Position().x,
                                                  fighter->UnitCenter().y - mark->transform().Position().y);
                if (distance < nearest) nearest = distance, blocker = fighter;
            }
            if (blocker) ++tally[blocker->team].blocks;
        }
        for (const Zivizuvu* fighter : fighters) {
            auto [entry, fresh] = healthBefore.try_emplace(fighter, fighter->health);
            if (!fresh && fighter->health < entry->second) ++tally[fighter->team].blowsLanded;
            entry->second = fighter->health;
        }
        marksBefore = marks;
    });
    for (const Team* team : {Controller()->FriendlyTeam(), Controller()->EnemyTeam()}) {
        const ShieldTally& side = tally[team];
        const double share = static_cast<double>(side.blocks) / std::max(1, side.blocks + side.blowsLanded);
        EXPECT_GE(side.blocks, 3) << "direction " << team->direction << ": " << side.blowsLanded << " landed";
        EXPECT_GT(side.blowsLanded, side.blocks) << "direction " << team->direction << ": the plain shield blocks under half";
        std::printf("[ shields  ] side %+d: %d blocked, %d landed (%.0f%% blocked)\n", team->direction, side.blocks,
                    side.blowsLanded, 100 * share);
    }
}

// The level's two miners walk between mine and wall on their own. Every rise
// of the side's gold is either the statue's income or one miner's bag, and a
// miner paying at the wall pays exactly its bag size, full.
TEST_F(ShippedRulesTest, AMinersTripPaysExactlyItsFullBag) {
    std::vector<int> tripPayments;
    std::vector<int> otherRises;
    int handle = 0;
    int lastGold = 0;
    Team* subscribed = nullptr;
    const std::string script = "{\"at\": 0.5, \"do\": \"start\"}\n";
    RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", 60), script, [&] {
        Team* friendly = Controller() ? Controller()->FriendlyTeam() : nullptr;
        if (!friendly || subscribed == friendly) return;
        subscribed = friendly;
        lastGold = friendly->Gold();
        handle = friendly->GoldChanged.Subscribe([&, friendly](int gold) {
            const int rise = gold - lastGold;
            lastGold = gold;
            if (rise <= 0) return;
            for (Miner* miner : engine->FindObjectsOfType<Miner>())
                if (miner->team == friendly && miner->CanDropOffGold()) {
                    EXPECT_EQ(miner->goldInBag, miner->bagSize) << "a trip carries a full bag";
                    EXPECT_EQ(rise, miner->goldInBag);
                    tripPayments.push_back(rise);
                    return;
                }
            otherRises.push_back(rise);
        });
    });
    if (subscribed && Controller()) subscribed->GoldChanged.Unsubscribe(handle);
    ASSERT_GE(tripPayments.size(), 2u) << "both miners should have made a trip in a minute";
    for (int payment : tripPayments) EXPECT_EQ(payment, 100);
    for (int rise : otherRises) EXPECT_EQ(rise, 5) << "only the statue's income pays outside a trip";
}

// On the barricade level the player's army marches out and breaks the
// barricade before its own base: the barricade leaves the battle's list and
// its smoke comes out of the effect pool where it stood.
TEST_F(ShippedRulesTest, ABarricadeBrokenInBattleFallsInItsSmoke) {
    std::string script = "{\"at\": 0.5, \"do\": \"start\"}\n";
    for (int i = 0; i < 4; ++i) script += "{\"at\": 1, \"do\": \"queue\", \"team\": \"friendly\", \"unit\": \"RIZUVUREVA\"}\n";
    script += "{\"at\": 2, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"ATTACK\"}\n";
    std::size_t mostBarricades = 0, fewestBarricades = 99;
    std::size_t smokes = 0;
    RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/Barricades", 90), script, [&] {
        GameController* controller = Controller();
        if (!controller || !controller->GetBarricades() || !controller->HasStarted()) return;
        const std::size_t standing = controller->GetBarricades()->barricades.size();
        mostBarricades = std::max(mostBarricades, standing);
        fewestBarricades = std::min(fewestBarricades, standing);
        smokes = std::max(smokes, ActiveEffects("BarricadeDestroySmoke").size());
    });
    EXPECT_EQ(mostBarricades, 3u) << "one mid-field and one before each base";
    EXPECT_LT(fewestBarricades, 3u) << "the army broke none";
    EXPECT_GE(smokes, 1u) << "no smoke came out of the pool";
    const auto& pools = Pools::Instance(*engine)->EffectPools();
    ASSERT_TRUE(pools.count("BarricadeDestroySmoke"));
    EXPECT_GE(pools.at("BarricadeDestroySmoke").Size(), 1u);
}

// The benchmark's melee plays in the runner: both armies march, meet in the
// middle and thin each other out, and the statues outlast the fighting.
TEST_F(ShippedRulesTest, TheMeleeLevelsArmiesMeetAndFightWhileTheStatuesStand) {
    const std::string script = "{\"at\": 0, \"do\": \"start\"}\n"
                               "{\"at\": 0.1, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"ATTACK\"}\n"
                               "{\"at\": 0.1, \"do\": \"stance\", \"team\": \"enemy\", \"stance\": \"ATTACK\"}\n";
    const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/Melee", 24, 1), script);
    ASSERT_FALSE(lines.empty());
    const auto fighters = [](const nlohmann::ordered_json& team) {
        int count = 0;
        for (const auto& unit : team["units"]) count += unit["type"] != "STATUE";
        return count;
    };
    EXPECT_EQ(fighters(lines.front()["friendly"]), 45);
    EXPECT_EQ(fighters(lines.front()["enemy"]), 45);
    const auto& last = lines.back();
    EXPECT_LT(fighters(last["friendly"]), 45);
    EXPECT_LT(fighters(last["enemy"]), 45);
    EXPECT_TRUE(last["winner"].is_null()) << "the statues outlast the measurement";
}

}  // namespace
}  // namespace quendar::testing
