/*
 * Plays two scripted battles in-process and reads the printed JSON records to see whether archers
 * hurt sword fighters. Both tests go through the fixture's Run, which hands level, script and
 * length to RunnerHarness and switches off the enemy's own strategy after each frame. The records
 * come back as one list in time order, and UnitsOf picks the units of one type out of a side's
 * record. Each test then remembers the health it first saw and looks for a later loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;

std::vector<json> UnitsOf(const json& team, const std::string& type) {
    std::vector<json> found;
    for (const json& unit : team["units"])
        if (unit["type"] == type) found.push_back(unit);
    return found;
}

class RunnerArcherTest : public BattleFixture {
protected:
    // The script alone plays the enemy: its own strategy stays off.
    std::vector<json> Run(const std::string& level, const std::string& script, double seconds) {
        // The callback runs after each frame, and the null checks skip frames where the controller
        // or enemy team does not exist yet.
        return RunnerHarness::Run(*engine, RunnerHarness::Options(level, seconds, 0.25), script, [this] {
            if (GameController* controller = GameController::Instance(*engine); controller && controller->EnemyTeam())
                controller->EnemyTeam()->IsAiDisabled = true;
        });
    }
};

// Six archers in DEFEND against one attacking sword fighter: its health falls while it is
// still further from every archer than a sword reaches.
TEST_F(RunnerArcherTest, ArchersInDefendWearAnAttackerDownBeforeItReachesThem) {
    const auto lines = Run("Levels/Tests/Archers",
                           "{\"at\": 0.5, \"do\": \"start\"}\n"
                           "{\"at\": 1, \"do\": \"stance\", \"team\": \"enemy\", \"stance\": \"ATTACK\"}\n",
                           40);
    // A report each 0.25 s over 40 s gives about 160 records, so a run that stops early fails
    // here.
    ASSERT_GE(lines.size(), 100u);
    double fullHealth = -1;
    bool hurtOutOfReach = false;
    for (const json& line : lines) {
        ASSERT_EQ(line["friendly"]["stance"], "DEFEND");
        const auto foes = UnitsOf(line["enemy"], "RIZUVUREVA");
        const auto archers = UnitsOf(line["friendly"], "ARCHER");
        if (foes.empty() || archers.empty()) continue;
        const double health = foes.front()["health"].get<double>(), x = foes.front()["x"].get<double>();
        // -1 marks that no health has been read; the first record showing both sides' fighters
        // sets the reference.
        if (fullHealth < 0) fullHealth = health;
        double nearest = 1e9;
        for (const json& archer : archers) nearest = std::min(nearest, std::fabs(archer["x"].get<double>() - x));
        // Both conditions must hold in one record: archers at 0 and 2 with the fighter at 6 give a
        // nearest distance of 4, which counts once its health has dropped.
        if (health < fullHealth && nearest > 3) hurtOutOfReach = true;
    }
    EXPECT_GT(fullHealth, 0);
    EXPECT_TRUE(hurtOutOfReach) << "the sword fighter lost health while more than 3 from every archer";
}

// A side in GARRISON fights only with its castle archers: the attackers at its wall lose health.
TEST_F(RunnerArcherTest, AGarrisonedSidesCastleArchersHitAttackersAtTheWall) {
    const auto lines = Run("Levels/Tests/WallArchers",
                           "{\"at\": 0.5, \"do\": \"start\"}\n"
                           "{\"at\": 1, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"GARRISON\"}\n"
                           "{\"at\": 1, \"do\": \"stance\", \"team\": \"enemy\", \"stance\": \"ATTACK\"}\n",
                           60);
    ASSERT_GE(lines.size(), 200u);
    std::size_t startCount = 0;
    double startHealth = 0;
    bool hurt = false;
    for (const json& line : lines) {
        const auto foes = UnitsOf(line["enemy"], "RIZUVUREVA");
        double sum = 0;
        for (const json& foe : foes) sum += foe["health"].get<double>();
        // Records without attackers leave startCount at 0, so the baseline waits for the first
        // record that has some.
        if (startCount == 0) {
            startCount = foes.size();
            startHealth = sum;
        } else if (foes.size() < startCount || sum < startHealth) {
            hurt = true;
        }
        // The stance line runs at 1 s, so the check leaves the earlier records out.
        if (line["level"]["time"].get<double>() > 5) {
            EXPECT_EQ(line["friendly"]["stance"], "GARRISON");
        }
    }
    EXPECT_EQ(startCount, 3u);
    EXPECT_TRUE(hurt) << "the wall's archers hit the attackers";
}

}  // namespace
}  // namespace quendar::testing
