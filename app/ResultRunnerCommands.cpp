#include "app/ResultRunnerCommands.h"

#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "battle/GameController.h"

namespace quendar {

void ResultRunnerCommands::Register() {
    RunnerScript::RegisterCommand(
        "continue",
        [](const nlohmann::ordered_json&, platform::Engine& engine) {
            GameController& controller = *GameController::Instance(engine);
            if (controller.WinningTeam() == controller.FriendlyTeam())
                controller.ShowUnlockOrQuit();
            else
                controller.Quit();
        },
        {}, RunnerWaits::ForResultScreen);
}

}  // namespace quendar
