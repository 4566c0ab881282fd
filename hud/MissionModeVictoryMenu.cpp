/*
 * Picks one of three crowns each time the part is enabled, by the mission difficulty current at
 * that moment. OnEnable first makes sure a saga level is running; with no controller, no level or
 * another game type it switches its own object off and leaves the crowns as they are.
 */
#include "hud/MissionModeVictoryMenu.h"

#include "battle/BattleLevel.h"
#include "battle/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/MissionsController.h"

namespace quendar {

void MissionModeVictoryMenu::OnEnable() {
    GameController* controller = GameController::Instance(engine());
    BattleLevel* level = controller ? controller->GetLevel() : nullptr;
    if (!level || level->GetGameType() != BattleLevel::GAME_TYPE::SAGA) {
        gameObject().SetActive(false);
        return;
    }
    using DIFFICULTY = CampaignData::DIFFICULTY;
    const DIFFICULTY difficulty = MissionsController::Of(engine()).GetCurrentDifficulty();
    const std::pair<platform::Weak<platform::GameObject>*, DIFFICULTY> crowns[] = {
        {&normalCrown, DIFFICULTY::NORMAL}, {&hardCrown, DIFFICULTY::HARD}, {&insaneCrown, DIFFICULTY::INSANE}};
    // Each crown is set on or off, so one left on by an earlier showing goes out: at HARD only
    // hardCrown stays on.
    for (const auto& [crown, shownFor] : crowns)
        if (platform::GameObject* c = crown->Get()) c->SetActive(difficulty == shownFor);
}

}  // namespace quendar
