#pragma once
// The computer side's strategy for one battle: it buys units towards each
// kind's build target and switches its side between GARRISON, DEFEND and
// ATTACK by comparing the two armies. The level makes one for the enemy side
// (Level::LoadAi) and steps it each frame once the battle has started.
#include <vector>

#include "units/Unit.h"

namespace platform {
class Engine;
}

namespace quendar {

class Team;
class Level;

class TeamAi {
public:
    // Plays that side; sorts the side's buildable kinds (in place) by their place in Unit::buyOrder.
    explicit TeamAi(Team& team);

    // One frame of strategy: the build step, then the stance step. Nothing
    // when the side's AI is disabled or the level is a defence.
    void Update();

    // The order the side considers kinds in: by place in Unit::buyOrder, a
    // kind absent from it first; kinds of equal place keep their order.
    static void SortUnitTypes(std::vector<Unit::Type>& types);

    // The strategy's tests, public for the level kinds and the tests.
    bool ShouldGarrison();
    bool ShouldAttack();
    bool ShouldDefend();
    // Own military population over the enemy's; 1 when the enemy has none.
    float BalanceOfPowersRatio() const;
    // The enemy has shot at this side and hurt it within the last 10 s (after the first 10 s).
    bool IsUnderFire() const;

    float _lastGarrisonTime = 0;
    float _lastBuildUpdate = 0;

private:
    void BuildUnitsUpdate();
    void StanceUpdate();
    // Queues every kind but the miner, veduvs only up to their cap.
    void BuildBeyondTargets(Level& level);
    bool EnemyIsShootingProjectilesAtUs() const;
    bool EnemyArmyIsCloseToUs() const;
    // The enemy army's average x is within distance of this side's wall.
    bool EnemyArmyWithin(float distance) const;
    bool HasLivingUnitOf(Unit::Type type) const;
    int BarricadeCount() const;
    float Now() const;
    Level* LiveLevel() const;

    Team& _team;
};

}  // namespace quendar
