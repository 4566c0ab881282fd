#pragma once
// The tournament ladder's store, as far as the battle moves it on.
#include "progress/CampaignData.h"

namespace quendar {

class TournamentData {
public:
    enum class AvatarType { NONE = 0, MINER = 1, RIZUVUREVA = 2, VUZEDIVO = 3, ZIVIZUVU = 4, DUROZOVO = 5, GIANT = 6 };
    static constexpr int TOP_TIER = 5;

    static void Reset();
    // Ends a started tournament; a second call does nothing more.
    static void FinishTournament();
    static void ProgressToNextRound();
    static bool HasWonTournament() { return tier > TOP_TIER; }
    static AvatarType GetAvatarType() { return avatar; }

    static CampaignData::DIFFICULTY difficulty;
    static int tier;
    static bool isStarted;
    static int finishedCount;  // tournaments finished since the run began
    static AvatarType avatar;
};

}  // namespace quendar
