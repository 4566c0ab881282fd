#pragma once
// The battle's gold mines: places them from the level's gold distribution
// type when the battle starts, and makes the mine the gold spell raises.
// A plain object made by the controller when it wakes.
#include <vector>

#include "platform/core/Math.h"

namespace quendar {

class GameController;
class Mine;
class Team;

class Mines {
public:
    explicit Mines(GameController& controller) : gameController(&controller) {}

    // Places the battle's mines; once, from the controller's start, after the
    // statues' health is set (the teams must exist).
    void InitMines();
    void InitMinesForATeam(Team& team);
    void InitMinesForGoldRush();
    // Shifts x by the team's row slant at that height, then makes the mine.
    Mine* InitMine(platform::Vec3 position, Team& team);
    // An instance of the resource "Mine" at position, added to the list;
    // nullptr (logged) when the template cannot be made.
    Mine* CreateMine(platform::Vec3 position);

    // Every mine of the battle in creation order, empty ones included.
    std::vector<Mine*> mines;
    GameController* gameController;
};

}  // namespace quendar
