/*
 * Adds "continue" to the script registry. RunnerWaits::ForResultScreen holds the step back until a
 * result screen shows, then the handler branches on the winner: a win goes through
 * ShowUnlockOrQuit and the unlock pop-ups, anything else quits directly.
 */
#include "app/ResultRunnerCommands.h"

#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "battle/GameController.h"
#include "hud/Hud.h"
#include "hud/UnitUnlocked.h"
#include "platform/core/GameObject.h"

namespace quendar {

namespace {
// Closes the unit-unlocked pop-ups a campaign win brings, one by one; the last close leaves the battle.
void CloseUnitUnlocks(platform::Engine& engine) {
    Hud* hud = Hud::Instance(engine);
    platform::GameObject* menu = hud ? hud->unitUnlockedMenu.Get() : nullptr;
    auto* popup = menu ? menu->GetComponent<UnitUnlocked>() : nullptr;
    while (popup && menu->activeInHierarchy()) {
        // Asked before Close, because the last close leaves the battle; the return then keeps the
        // loop from touching the menu or popup again.
        const bool last = UnitUnlocked::UnitsToUnlock(engine).empty();
        popup->Close();
        if (last) return;
    }
}
}  // namespace

void ResultRunnerCommands::Register() {
    RunnerScript::RegisterCommand(
        "continue",
        [](const nlohmann::ordered_json&, platform::Engine& engine) {
            // Dereferenced without a test: the wait, run just before this handler, has found the
            // controller.
            GameController& controller = *GameController::Instance(engine);
            if (controller.WinningTeam() == controller.FriendlyTeam()) {
                controller.ShowUnlockOrQuit();
                CloseUnitUnlocks(engine);
            } else {
                controller.Quit();
            }
        },
        {}, RunnerWaits::ForResultScreen);
}

}  // namespace quendar
