/*
 * Runs a spell from template to removal. Cast makes the object and Init enters it in the side's
 * table; Begin stamps the time, UpdateFrame destroys the object when the cooldown has run out, and
 * End clears the table entry. ReadTemplate takes a separate path that builds a spell without
 * object or side, just to be questioned.
 */
#include "ai/Spell.h"

#include <algorithm>
#include <cmath>

#include "battle/AssetCache.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::json;
using platform::Log;

namespace {
// The template of the item's spell; empty (logged) when the asset list has none.
std::string SpellTemplateOf(platform::Engine& engine, Item item) {
    std::string path = AssetCache::GetSpellPrefab(engine, item);
    if (path.empty()) Log::Warning("Spell: no spell template casts " + std::string(ItemName(item)));
    return path;
}

// The unit kind a boost needs on its side to be cast; none for the other items.
std::optional<UnitType> BoostedKind(Item item) {
    switch (item) {
        case Item::MINER_GOLD_RUSH: return UnitType::MINER;
        case Item::RIZUVUREVA_RAGE: return UnitType::RIZUVUREVA;
        case Item::ZIVIZUVU_MADNESS: return UnitType::ZIVIZUVU;
        default: return std::nullopt;
    }
}
}  // namespace

void Spell::VisitSettings(platform::SettingsVisitor& s) {
    s("cooldown", cooldown);
    platform::VisitEnumSetting(s, "item", item, ItemNames());
}

// An empty string means accepted. The cooldown is a divisor in GetCooldownRatioRemaining, so 0,
// infinity and NaN are all refused, and so is a template that leaves out the setting, as the
// default is 0.
std::string Spell::CheckSettings() const {
    if (std::isfinite(cooldown) && cooldown > 0) return {};
    return "cooldown must be above 0 seconds (it is " + std::to_string(cooldown) + ")";
}

Spell* Spell::Cast(platform::Engine& engine, Item item, Team& team) {
    const std::string path = SpellTemplateOf(engine, item);
    if (path.empty()) return nullptr;
    platform::GameObject* object = engine.Instantiate(path);
    if (!object) return nullptr;
    Spell* spell = object->GetComponent<Spell>();
    if (!spell) {
        Log::Error("Spell: template \"" + path + "\" holds no spell");
        // The object is already made by now, so it must be destroyed or it would stay behind
        // without a spell.
        engine.Destroy(object);
        return nullptr;
    }
    // A mismatch is only logged: Init files the spell under its own item, not the one asked for.
    if (spell->item != item)
        Log::Warning("Spell: template \"" + path + "\" serves " + std::string(ItemName(spell->item)) + ", cast as " +
                     std::string(ItemName(item)));
    // The side has to be bound before Begin runs, since kinds such as RaiseGold ask for CasterTeam
    // there.
    spell->Init(team);
    return spell;
}

std::unique_ptr<Spell> Spell::ReadTemplate(platform::Engine& engine, Item item) {
    const std::string path = SpellTemplateOf(engine, item);
    if (path.empty()) return nullptr;
    const json* node = engine.templates().Get(path);
    if (!node || !node->contains("components") || !(*node)["components"].is_array()) return nullptr;
    for (const json& entry : (*node)["components"]) {
        if (!entry.is_object()) continue;
        auto component = platform::ComponentRegistry::Instance().Create(entry.value("type", std::string()));
        auto* spell = dynamic_cast<Spell*>(component.get());
        if (!spell) continue;
        auto settings = platform::SettingsVisitor::Reader(entry, "template \"" + path + "\" spell");
        spell->VisitSettings(settings);
        // The first spell found decides: if its settings are refused, later components are not
        // tried.
        if (auto why = spell->CheckSettings(); !why.empty()) {
            Log::Error("Spell: template \"" + path + "\" refused: " + why);
            return nullptr;
        }
        // Both pointers mean the same object; ownership moves to the returned one, and without the
        // release it would be deleted twice.
        component.release();
        return std::unique_ptr<Spell>(spell);
    }
    Log::Error("Spell: template \"" + path + "\" holds no spell");
    return nullptr;
}

bool Spell::MayCast(Item item, const Team& team) {
    if (team.GetSpell(item)) return false;
    if (auto kind = BoostedKind(item)) return team.NumberOfUnitsOfType(*kind) > 0;
    if (item == Item::STATUE_TURRET) return team.statue != nullptr;
    return true;
}

// A spell replaced in the table is not destroyed here; it runs on until its own life ends.
void Spell::Init(Team& team) {
    team_ = &team;
    team.spells[item] = this;
}

void Spell::Begin() { _castTime = Now(); }

void Spell::End() {
    Team* team = CasterTeam();
    if (!team) return;
    // A later cast of the same item may have replaced this one in the table; that one stays.
    auto it = team->spells.find(item);
    if (it != team->spells.end() && it->second == this) team->spells.erase(it);
}

void Spell::UpdateFrame() {
    if (IsFinishedCasting()) engine().Destroy(&gameObject());
}

bool Spell::IsFinishedCasting() const { return GetCooldownRatioRemaining() <= 0; }

bool Spell::AiShouldCast(const Team&) const { return true; }

float Spell::GetCooldownRatioRemaining() const {
    // With a cooldown of 20 and a cast at 100, the ratio is 0.75 at 105 and 0 from 120 on. The
    // clamp holds it at 0 however late it is asked.
    return std::clamp(1 - (Now() - _castTime) / cooldown, 0.0f, 1.0f);
}

Team* Spell::CasterTeam() const {
    if (!team_) return nullptr;
    // The sides belong to the controller; a spell outliving its battle keeps no side.
    const GameController* controller = GameController::Instance(engine());
    // Only the pointer's value is compared, so a side that has gone is never read through team_.
    if (!controller || (controller->FriendlyTeam() != team_ && controller->EnemyTeam() != team_)) return nullptr;
    return team_;
}

float Spell::Now() const { return static_cast<float>(engine().clock().Time()); }

}  // namespace quendar
