#include "progress/TournamentData.h"

namespace quendar {

CampaignData::DIFFICULTY TournamentData::difficulty = CampaignData::DIFFICULTY::NORMAL;
int TournamentData::tier = 1;
bool TournamentData::isStarted = false;
int TournamentData::finishedCount = 0;
TournamentData::AvatarType TournamentData::avatar = TournamentData::AvatarType::NONE;

void TournamentData::Reset() {
    difficulty = CampaignData::DIFFICULTY::NORMAL;
    tier = 1;
    isStarted = false;
    finishedCount = 0;
    avatar = AvatarType::NONE;
}

void TournamentData::FinishTournament() {
    if (!isStarted) return;
    isStarted = false;
    ++finishedCount;
}

void TournamentData::ProgressToNextRound() { ++tier; }

}  // namespace quendar
