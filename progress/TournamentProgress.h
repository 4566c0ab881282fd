#pragma once
// What the tournament record "tournament" keeps (progress/TournamentRecord.h
// writes and reads it; docs/progress.md has the format). TournamentData holds
// the engine's copy.
#include <cstdint>
#include <string>
#include <vector>

#include "progress/CampaignProgress.h"

namespace quendar {

struct TournamentProgress {
    // Lists in a ladder, and round levels drawn: tiers 0 (the champion) to 4 (the first round).
    static constexpr int NUM_ROUNDS = 5;
    static constexpr int FIRST_ROUND_TIER = NUM_ROUNDS - 1;
    // An entrant is kept by its opponent kind's value name; the player's own entry is this one.
    static constexpr const char* PLAYER = "PLAYER";

    using Ladder = std::vector<std::vector<std::string>>;

    int tier = NUM_ROUNDS;  // round played: 4 first round ... 1 final; 0 or below the final is won; never below -1
    int crownsNormal = 0, crownsHard = 0, crownsInsane = 0;
    std::string avatar = "Miner";
    CampaignProgress::DIFFICULTY difficulty = CampaignProgress::DIFFICULTY::NORMAL;
    bool hasStarted = false;
    bool shouldShowWinLoss = false;           // a finished tournament's result waits to be shown
    std::int64_t lastTournamentFinishTime = 0;  // Unix seconds (UTC) of the last finish
    Ladder tournamentTree;                    // index = tier; pairs at 0-1, 2-3, ...
    std::vector<std::string> roundLevels;     // level name by tier
};

}  // namespace quendar
