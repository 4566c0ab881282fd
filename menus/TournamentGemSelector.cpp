/*
 * On each enable, the tournament's difficulty becomes an index, and the three named objects are
 * switched so that the one at that index alone is active.
 */
#include "menus/TournamentGemSelector.h"

#include "menus/MenuLinks.h"
#include "progress/TournamentData.h"

namespace quendar {

void TournamentGemSelector::VisitSettings(platform::SettingsVisitor& s) {
    s("normalGem", normalGem);
    s("hardGem", hardGem);
    s("insaneGem", insaneGem);
}

void TournamentGemSelector::OnEnable() {
    const int difficulty = static_cast<int>(TournamentData::Of(engine()).difficulty);
    // The order must follow the numeric values of the difficulty enum: value 1 shows hardGem and
    // hides the other two.
    const std::string* gems[] = {&normalGem, &hardGem, &insaneGem};
    for (int i = 0; i < 3; ++i) MenuLinks::SetActive(gameObject(), *gems[i], i == difficulty);
}

}  // namespace quendar
