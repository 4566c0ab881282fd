/*
 * Adds "kill" to the script registry. CheckKill vets the form of the line at parse time, but
 * whether the index names a unit depends on the side's list at the moment the step runs, so Kill
 * tests that itself.
 */
#include "app/UnitRunnerCommands.h"

#include <string>

#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Log.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

std::string CheckKill(const json& line) {
    auto team = line.find("team");
    // The type is tested before the comparison, so a number or a missing team is refused with the
    // same message.
    if (team == line.end() || !team->is_string() || (*team != "friendly" && *team != "enemy"))
        return "\"team\" must be \"friendly\" or \"enemy\"";
    auto index = line.find("index");
    // 0 and 3 pass; -1, 1.5 and 1.0 do not, as a number written with a fraction is not an integer
    // to the JSON library. Refusing negatives here keeps the conversion to size_t in Kill from
    // wrapping to a huge index.
    if (index == line.end() || !index->is_number_integer() || index->get<long long>() < 0)
        return "\"index\" must be a whole number from 0";
    return {};
}

void Kill(const json& line, platform::Engine& engine) {
    const std::string side = line["team"].get<std::string>();
    const auto index = line["index"].get<std::size_t>();
    const GameController& controller = *GameController::Instance(engine);
    Team* team = side == "friendly" ? controller.FriendlyTeam() : controller.EnemyTeam();
    // With three units, 0 to 2 are valid and 3 only logs a warning; the step still counts as run.
    if (index >= team->units.size()) {
        platform::Log::Warning("runner: \"kill\": the " + side + " side has no unit " + std::to_string(index) +
                               " (it has " + std::to_string(team->units.size()) + ")");
        return;
    }
    Unit* unit = AsUnit(team->units[index]);
    // A blow from the front: what the unit faces.
    unit->Kill(false, -static_cast<int>(unit->directionFacing), false, nullptr);
}

}  // namespace

void UnitRunnerCommands::Register() { RunnerScript::RegisterCommand("kill", Kill, CheckKill, RunnerWaits::ForBattle); }

}  // namespace quendar
