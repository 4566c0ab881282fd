/*
 * Fills the runner's command registry, one group after another. Parsing a script looks its
 * commands up there, so this has to run first.
 */
#include "app/RunnerCommands.h"

#include "app/BattleRunner.h"
#include "app/InputRunnerCommands.h"
#include "app/ResultRunnerCommands.h"
#include "app/SpellRunnerCommands.h"
#include "app/TeamRunnerCommands.h"
#include "app/UnitRunnerCommands.h"

namespace quendar {

void RunnerCommands::Register() {
    BattleRunner::RegisterCommands();
    TeamRunnerCommands::Register();
    UnitRunnerCommands::Register();
    ResultRunnerCommands::Register();
    InputRunnerCommands::Register();
    SpellRunnerCommands::Register();
}

}  // namespace quendar
