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

    std::vector<Combatant*> barricades;
    GameController* gameController;
};

}  // namespace quendar
