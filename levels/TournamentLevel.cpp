/*
 * Settles a tournament battle's rival: a personality already set is kept, then
 * Personality::LoadRival is tried, and last one among the level's own children is initialised and
 * used.
 */
#include "levels/TournamentLevel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

Level::TeamBuildings TournamentLevel::LoadLevel() {
    platform::Log::Info("Load level");
    return Level::LoadLevel();
}

Level::GAME_TYPE TournamentLevel::GetGameType() { return GAME_TYPE::TOURNAMENT; }

void TournamentLevel::LoadRival() {
    if (personality) return;
    personality = Personality::LoadRival(*this);
    if (personality) return;
    if (Personality* own = gameObject().GetComponentInChildren<Personality>(true)) {
        own->Init(*this);
        personality = own;
    }
}

}  // namespace quendar
