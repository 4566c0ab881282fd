/*
 * Adds the script commands that queue and dequeue units, change a side's stance and damage a
 * statue. Each pairs a check, run while the script is parsed, with a handler that runs once
 * ForBattle reports a built battle. The handlers read the same fields again and open optionals and
 * pointers without testing them, so a check must stay at least as strict as its handler needs.
 */
#include "app/TeamRunnerCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Log.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

// More than any statue's health; a larger blow is a typing slip.
constexpr double kMaxDamage = 1e6;

// Gives an empty string for a missing field or one that is not a string, so the checks need no
// separate test for either.
std::string StringField(const json& line, const char* name) {
    auto field = line.find(name);
    return field != line.end() && field->is_string() ? field->get<std::string>() : std::string();
}

std::string CheckTeam(const json& line) {
    const std::string team = StringField(line, "team");
    return team == "friendly" || team == "enemy" ? "" : "\"team\" must be \"friendly\" or \"enemy\"";
}

std::string CheckTeamAndUnit(const json& line) {
    // The side is checked first, so a line with two mistakes reports the team and not the unit.
    if (std::string why = CheckTeam(line); !why.empty()) return why;
    return Unit::TypeFromName(StringField(line, "unit")) ? "" : "\"unit\" must name a unit kind (\"MINER\")";
}

std::string CheckStance(const json& line) {
    if (std::string why = CheckTeam(line); !why.empty()) return why;
    return Team::StanceFromName(StringField(line, "stance")) ? "" : "\"stance\" must be GARRISON, DEFEND or ATTACK";
}

std::string CheckDamage(const json& line) {
    const std::string target = StringField(line, "target");
    if (target != "friendlyStatue" && target != "enemyStatue")
        return "\"target\" must be \"friendlyStatue\" or \"enemyStatue\"";
    auto amount = line.find("amount");
    // The order matters: the field must exist and be a number before get<double> is called, which
    // throws on a string. So 0 and 1000000 pass, while -1, 1000000.5 and a quoted "50" are
    // refused.
    const bool inRange = amount != line.end() && amount->is_number() && std::isfinite(amount->get<double>()) &&
                         amount->get<double>() >= 0 && amount->get<double>() <= kMaxDamage;
    return inRange ? "" : "\"amount\" must be a number from 0 to 1000000";
}

// The side a line names; the commands wait until the battle is built.
Team& TeamOf(platform::Engine& engine, const std::string& side) {
    GameController& controller = *GameController::Instance(engine);
    // Any text but "friendly" selects the enemy side, so callers must pass a side that a check has
    // accepted.
    return side == "friendly" ? *controller.FriendlyTeam() : *controller.EnemyTeam();
}

void Queue(const json& line, platform::Engine& engine) {
    // Both names were resolved by CheckTeamAndUnit at parse time, so the unit's optional holds a
    // value here.
    TeamOf(engine, StringField(line, "team")).QueueUnit(*Unit::TypeFromName(StringField(line, "unit")));
}

void Dequeue(const json& line, platform::Engine& engine) {
    TeamOf(engine, StringField(line, "team")).DeQueueUnit(*Unit::TypeFromName(StringField(line, "unit")));
}

void ChangeStance(const json& line, platform::Engine& engine) {
    Team& team = TeamOf(engine, StringField(line, "team"));
    // CheckStance has already accepted this name, which makes opening the optional valid.
    switch (*Team::StanceFromName(StringField(line, "stance"))) {
        case Team::Stance::GARRISON: team.Garrison(); break;
        case Team::Stance::DEFEND: team.Defend(); break;
        case Team::Stance::ATTACK: team.Attack(); break;
    }
}

void DamageStatue(const json& line, platform::Engine& engine) {
    const std::string target = StringField(line, "target");
    // The target is turned into a side name for TeamOf: "friendlyStatue" becomes "friendly", and
    // the one other target CheckDamage lets through becomes "enemy".
    Statue* statue = AsUnit<Statue>(TeamOf(engine, target == "friendlyStatue" ? "friendly" : "enemy").statue);
    // ForBattle looks at the teams but not at their statues, so a statue may be absent here; the
    // step then ends with a warning and is not retried.
    if (!statue) {
        platform::Log::Warning("runner: the " + target + " does not exist");
        return;
    }
    statue->Damage(line["amount"].get<float>(), 0, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false,
                   std::nullopt, true);
}

}  // namespace

void TeamRunnerCommands::Register() {
    // Queue and dequeue share a check because their lines have the same fields.
    RunnerScript::RegisterCommand("queue", Queue, CheckTeamAndUnit, RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand("dequeue", Dequeue, CheckTeamAndUnit, RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand("stance", ChangeStance, CheckStance, RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand("damage", DamageStatue, CheckDamage, RunnerWaits::ForBattle);
}

}  // namespace quendar
