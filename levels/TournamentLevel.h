#pragma once
// A tournament battle: the rival chosen on the ladder joins the enemy side.
#include "levels/Level.h"

namespace quendar {

class TournamentLevel : public Level {
public:
    TeamBuildings LoadLevel() override;
    GAME_TYPE GetGameType() override;

protected:
    // The rival handed over by the ladder, else the one in the template, else none.
    void LoadRival() override;
};

}  // namespace quendar
