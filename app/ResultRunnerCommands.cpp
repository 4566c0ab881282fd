#include "app/ResultRunnerCommands.h"

#include "app/RunnerScript.h"
#include "battle/GameController.h"
#include "platform/core/Log.h"

namespace quendar {

void ResultRunnerCommands::Register() {
    RunnerScript::RegisterCommand("continue", [](const nlohmann::ordered_json&, platform::Engine& engine) {
        GameController* controller = GameController::Instance(engine);
        if (!controller || !controller->HasEnded()) {
            platform::Log::Warning("runner: \"continue\": the battle has no result to continue from");
            return;
        }
        if (controller->WinningTeam() == controller->FriendlyTeam())
            controller->ShowUnlockOrQuit();
        else
            controller->Quit();
    });
}

}  // namespace quendar
