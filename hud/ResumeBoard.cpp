#include "hud/ResumeBoard.h"

#include "battle/HudText.h"
#include "platform/core/Engine.h"
#include "progress/TournamentData.h"

namespace quendar {

void ResumeBoard::OnEnable() {
    const TournamentData& tournament = TournamentData::Of(engine());
    HudText::Set(round.Get(), tournament.GetTournamentRound());
    HudText::Set(difficulty.Get(), CampaignData::DifficultyToString(tournament.difficulty));
}

}  // namespace quendar
