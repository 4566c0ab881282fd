/*
 * Copies the difficulty, avatar and crown total from the tournament data into three texts whenever
 * the component is enabled; later changes to the data show up only at the next enable.
 */
#include "menus/TournamentWinInfo.h"

#include "menus/MenuLinks.h"
#include "progress/TournamentData.h"

namespace quendar {

void TournamentWinInfo::VisitSettings(platform::SettingsVisitor& s) {
    s("difficulty", difficulty);
    s("avatar", avatar);
    s("crownsTotal", crownsTotal);
}

void TournamentWinInfo::OnEnable() {
    const TournamentData& tournament = TournamentData::Of(engine());
    MenuLinks::SetText(gameObject(), difficulty, CampaignData::DifficultyToString(tournament.difficulty));
    MenuLinks::SetText(gameObject(), avatar, tournament.avatar);
    MenuLinks::SetText(gameObject(), crownsTotal, std::to_string(tournament.TotalCrowns()));
}

}  // namespace quendar
