/*
 * Passes orders and questions on to the one unit it was built with. Common moves go straight to
 * Unit; a kind's own move first casts the unit to the class that has it, and a failed cast drops
 * the order or gives a fixed answer. Only a reference is kept, so the unit must outlive this
 * object.
 */
#include "hud/UnitCommands.h"

#include "ai/MinerAi.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "units/Durozovo.h"
#include "units/Giant.h"
#include "units/Miner.h"
#include "units/Rizuvureva.h"
#include "units/Unit.h"
#include "units/Zivizuvu.h"

namespace quendar {

UnitType UnitCommands::Kind() const { return unit_.type; }

void UnitCommands::Attack() { unit_.Attack(); }

void UnitCommands::Block() { unit_.Block(); }

void UnitCommands::Run(platform::Vec2 force) {
    if (force.x == 0 && force.y == 0) return;
    unit_.Run(force.x, force.y, true);
}

float UnitCommands::RunPower() const { return unit_.runPower; }

bool UnitCommands::IsBehindWall() const { return unit_.IsBehindWall(); }

bool UnitCommands::IsHeldByWall() const {
    if (unit_.IsBehindWall()) return true;
    const Team* team = unit_.team;
    const platform::GameObject* wall = team ? team->wall.Get() : nullptr;
    if (!wall) return false;
    // Multiplying both places by the direction lets one comparison serve both sides. With
    // direction 1, a unit at 3 is held by a wall at 5; with direction -1, a unit at 8 is held, as
    // -8 < -5. A unit level with the wall is not held.
    const float direction = static_cast<float>(team->direction);
    return unit_.Position().x * direction < wall->transform().Position().x * direction;
}

void UnitCommands::JumpAttack() {
    // The cast goes by class, not by Kind, so a class derived from Rizuvureva would jump as well.
    if (auto* sword = dynamic_cast<Rizuvureva*>(&unit_)) sword->JumpAttack();
}

void UnitCommands::HeadButt() {
    if (auto* spear = dynamic_cast<Zivizuvu*>(&unit_)) spear->HeadButt();
}

void UnitCommands::ThrowSpear() {
    if (auto* spear = dynamic_cast<Zivizuvu*>(&unit_)) spear->ThrowSpear();
}

void UnitCommands::CastStun() {
    if (auto* giant = dynamic_cast<Giant*>(&unit_)) giant->CastStun();
}

void UnitCommands::CastSummon() {
    if (auto* mage = dynamic_cast<Durozovo*>(&unit_)) mage->CastSummon();
}

// False for a Durozovo, although StunCooldown does answer for one.
bool UnitCommands::CanCastStun() const {
    const auto* giant = dynamic_cast<const Giant*>(&unit_);
    return giant && giant->CanCastStun();
}

float UnitCommands::StunCooldown() const {
    if (const auto* giant = dynamic_cast<const Giant*>(&unit_)) return giant->StunCooldown();
    if (const auto* mage = dynamic_cast<const Durozovo*>(&unit_)) return mage->StunCooldown();
    return 1;
}

float UnitCommands::SummonCooldown() const {
    const auto* mage = dynamic_cast<const Durozovo*>(&unit_);
    return mage ? mage->SummonCooldown() : 1;
}

bool UnitCommands::IsAtMaxMinions() const {
    const auto* mage = dynamic_cast<const Durozovo*>(&unit_);
    return mage && mage->IsAtMaxMinions();
}

Mine* UnitCommands::CurrentMine() const {
    const auto* ai = dynamic_cast<const MinerAi*>(unit_.GetAi());
    // Both the Ai and the unit must be a miner's. A unit without an Ai ends up here as nullptr
    // too, since casting a null pointer gives null.
    return ai && dynamic_cast<const Miner*>(&unit_) ? ai->currentMine.Get() : nullptr;
}

bool UnitCommands::IsBagFull() const {
    const auto* miner = dynamic_cast<const Miner*>(&unit_);
    return miner && miner->IsBagFull();
}

void UnitCommands::MineGold(Mine& mine) {
    if (auto* miner = dynamic_cast<Miner*>(&unit_)) miner->MineGold(&mine);
}

}  // namespace quendar
