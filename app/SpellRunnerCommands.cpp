/*
 * Adds "cast" to the script registry. CheckCast vets the line's side and item when the script is
 * parsed, ForBattle holds the step until both teams exist, and Cast then asks Refusal about the
 * state of the battle before it casts the spell.
 */
#include "app/SpellRunnerCommands.h"

#include <string>

#include "ai/Spell.h"
#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Log.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

// A missing field and one of another type both come back as an empty string, so a check can refuse
// them with one message.
std::string StringField(const json& line, const char* name) {
    auto field = line.find(name);
    return field != line.end() && field->is_string() ? field->get<std::string>() : std::string();
}

std::string CheckCast(const json& line) {
    const std::string team = StringField(line, "team");
    if (team != "friendly" && team != "enemy") return "\"team\" must be \"friendly\" or \"enemy\"";
    return ItemFromName(StringField(line, "item")) ? "" : "\"item\" must name a battle item (\"HEAL\")";
}

// Why the side may not cast the item now; empty when it may.
std::string Refusal(const GameController& controller, Item item, const Team& team) {
    const bool friendly = &team == controller.FriendlyTeam();
    if (controller.WinningTeam()) return "the battle is decided";
    if (team.IsSpellActive(item)) return "a spell of it is still active";
    // Only the friendly side is asked this; the enemy side is held back by the two tests above
    // alone.
    if (friendly && !Spell::MayCast(item, team)) return "the side has nothing the spell works on";
    return {};
}

void Cast(const json& line, platform::Engine& engine) {
    GameController& controller = *GameController::Instance(engine);
    const std::string side = StringField(line, "team");
    Team& team = side == "friendly" ? *controller.FriendlyTeam() : *controller.EnemyTeam();
    // The optional is opened untested because CheckCast has already resolved the same name.
    const Item item = *ItemFromName(StringField(line, "item"));
    if (std::string why = Refusal(controller, item, team); !why.empty()) {
        // A refusal is final: RunDue has already moved past the step, so it is not tried again
        // later.
        platform::Log::Warning("runner: no " + std::string(ItemName(item)) + " for the " + side + " team: " + why);
        return;
    }
    Spell::Cast(engine, item, team);
}

}  // namespace

void SpellRunnerCommands::Register() { RunnerScript::RegisterCommand("cast", Cast, CheckCast, RunnerWaits::ForBattle); }

}  // namespace quendar
