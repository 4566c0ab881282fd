/*
 * Answers, from the live controller and HUD, whether a script step can apply yet. The two screen
 * waits ask ForBattle first and pass its reason on, so a missing battle is reported as such and
 * not as a missing screen. RunDue repeats the question while a step is held back.
 */
#include "app/RunnerWaits.h"

#include "battle/GameController.h"
#include "hud/Hud.h"
#include "hud/StartOfGameScroll.h"
#include "platform/core/GameObject.h"

namespace quendar {

namespace {
// Null counts as not showing, so callers can pass an unset reference's pointer.
bool Shows(const platform::GameObject* object) { return object && object->activeInHierarchy(); }
}  // namespace

std::string RunnerWaits::ForBattle(platform::Engine& engine) {
    const GameController* controller = GameController::Instance(engine);
    const bool built = controller && controller->GetLevel() && controller->FriendlyTeam() && controller->EnemyTeam();
    return built ? "" : "no battle was built";
}

std::string RunnerWaits::ForStartScroll(platform::Engine& engine) {
    if (std::string why = ForBattle(engine); !why.empty()) return why;
    const Hud* hud = Hud::Instance(engine);
    const StartOfGameScroll* scroll = hud ? hud->startOfGameScroll.Get() : nullptr;
    return scroll && Shows(&scroll->gameObject()) ? "" : "no start-of-game scroll showed";
}

std::string RunnerWaits::ForResultScreen(platform::Engine& engine) {
    if (std::string why = ForBattle(engine); !why.empty()) return why;
    const Hud* hud = Hud::Instance(engine);
    // Either screen will do; the "continue" handler finds out for itself which side won.
    return hud && (Shows(hud->winScreen.Get()) || Shows(hud->defeatScreen.Get())) ? "" : "no result screen showed";
}

}  // namespace quendar
