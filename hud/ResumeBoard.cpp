#include "hud/ResumeBoard.h"

#include <string>

#include "battle/HudText.h"
#include "platform/core/Engine.h"
#include "progress/TournamentData.h"
#include "services/Localization.h"

namespace quendar {

void ResumeBoard::OnEnable() {
    const TournamentData& tournament = TournamentData::Of(engine());
    // The ladder keeps its rounds by tier; its rounds have no names of their own yet.
    HudText::Set(round.Get(), Localization::Localize(engine(), "Round") + " " + std::to_string(tournament.tier));
    HudText::Set(difficulty.Get(), CampaignData::DifficultyToString(tournament.difficulty));
}

}  // namespace quendar
