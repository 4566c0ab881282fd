#pragma once
// The barricades of one battle: made by the controller when it wakes, filled
// by InitBarricades at its start. barricades lists the living ones, in the
// order they were placed (units and AI walk it in that order).
#include <vector>

namespace quendar {

class Combatant;
class GameController;
class Team;

class Barricades {
public:
    explicit Barricades(GameController& gameController) : gameController(&gameController) {}

    // Places the level's barricades (mid-field, and in front of each base).
    void InitBarricades();
    // One barricade at positionX on the middle of the band, facing team's
    // direction (+1 without a team); it belongs to neither side.
    Combatant* InitBarricade(const Team* team, float positionX);
    // Called by a barricade's death.
    void Remove(Combatant* barricade);
    // A night left early by save-and-quit has not used the barricade bought for it: it is stored again.
    void KeepBoughtBarricadeForTheNight();

    std::vector<Combatant*> barricades;
    bool hasSpentBoughtBarricade = false;  // this battle took the Endless Undead barricade bought for it
    GameController* gameController;
};

}  // namespace quendar
