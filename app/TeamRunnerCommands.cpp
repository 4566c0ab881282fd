#include "app/TeamRunnerCommands.h"

#include <optional>
#include <string>

#include "app/RunnerScript.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Log.h"
#include "units/Statue.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

std::string StringField(const json& line, const char* name) {
    auto field = line.find(name);
    return field != line.end() && field->is_string() ? field->get<std::string>() : std::string();
}

std::string CheckTeam(const json& line) {
    const std::string team = StringField(line, "team");
    return team == "friendly" || team == "enemy" ? "" : "\"team\" must be \"friendly\" or \"enemy\"";
}

std::string CheckTeamAndUnit(const json& line) {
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
    return amount != line.end() && amount->is_number() ? "" : "\"amount\" must be a number";
}

// The side a line names, or nullptr (logged) outside a battle.
Team* TeamOf(platform::Engine& engine, const std::string& side) {
    GameController* controller = GameController::Instance(engine);
    Team* team = !controller ? nullptr : side == "friendly" ? controller->FriendlyTeam() : controller->EnemyTeam();
    if (!team) platform::Log::Warning("Runner: no " + side + " team to command");
    return team;
}

void Queue(const json& line, platform::Engine& engine) {
    if (Team* team = TeamOf(engine, StringField(line, "team"))) team->QueueUnit(*Unit::TypeFromName(StringField(line, "unit")));
}

void Dequeue(const json& line, platform::Engine& engine) {
    if (Team* team = TeamOf(engine, StringField(line, "team")))
        team->DeQueueUnit(*Unit::TypeFromName(StringField(line, "unit")));
}

void ChangeStance(const json& line, platform::Engine& engine) {
    Team* team = TeamOf(engine, StringField(line, "team"));
    if (!team) return;
    switch (*Team::StanceFromName(StringField(line, "stance"))) {
        case Team::Stance::GARRISON: team->Garrison(); break;
        case Team::Stance::DEFEND: team->Defend(); break;
        case Team::Stance::ATTACK: team->Attack(); break;
    }
}

void DamageStatue(const json& line, platform::Engine& engine) {
    const std::string target = StringField(line, "target");
    Team* team = TeamOf(engine, target == "friendlyStatue" ? "friendly" : "enemy");
    Statue* statue = team ? team->statue : nullptr;
    if (!statue) {
        platform::Log::Warning("Runner: the " + target + " does not exist");
        return;
    }
    statue->Damage(line["amount"].get<float>(), 0, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false,
                   std::nullopt, true);
}

}  // namespace

void TeamRunnerCommands::Register() {
    RunnerScript::RegisterCommand("queue", Queue, CheckTeamAndUnit);
    RunnerScript::RegisterCommand("dequeue", Dequeue, CheckTeamAndUnit);
    RunnerScript::RegisterCommand("stance", ChangeStance, CheckStance);
    RunnerScript::RegisterCommand("damage", DamageStatue, CheckDamage);
}

}  // namespace quendar
