#pragma once
// The four archers on a side's wall. They stay garrisoned wall units for the
// whole battle: one mans the wall for every three of the side's garrisoned
// units (the ceiling of a third, at most four) and shoots from it; the others
// wait 3 behind the wall. Owned by the side (Team::castleArchers), made by its
// constructor and stepped each fixed step, after a side has won as well.
#include <vector>

#include "battle/WallArchers.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace quendar {

class Archer;
class BattleLevel;
class Team;

class CastleArchers : public WallArchers {
public:
    static constexpr int NUM_CASTLE_ARCHERS = 4;
    // Garrisoned units per manned archer.
    static constexpr int UNITS_PER_ARCHER = 3;

    // Makes the side's four archers, dressed for the side, at their waiting places.
    explicit CastleArchers(Team& team);
    // Makes the sides' castle archers from now on (BattleRegistry::makeCastleArchers).
    static void Register(platform::Engine& engine);
    // How many archers man the wall with that many units garrisoned.
    static int NumberActive(int garrisoned);

    // Each fixed step: the archers' Ai, then each one's place: on the wall or waiting.
    void Update() override;

    std::vector<Archer*> archers;
    Team* team = nullptr;

private:
    // The height of archer i's row on the wall (archer 0 lowest).
    static float RowY(int i);
    platform::Vec2 WaitingPlace(int i, bool isEndlessUndeadEnemy) const;
    bool IsEndlessUndeadEnemy(BattleLevel* level) const;
    // The side's units inside the wall now.
    int CountGarrisoned() const;
};

}  // namespace quendar
