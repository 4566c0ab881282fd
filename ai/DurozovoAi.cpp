/*
 * Steps a summoner that fights from a distance measured along x alone. AttackFromRange gives a
 * shorter distance than CanAttack allows, which leaves some slack before a foe is out of reach.
 */
#include "ai/DurozovoAi.h"

#include <cmath>

#include "battle/Team.h"
#include "units/Durozovo.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
constexpr float kRangeShare = 0.7f;
constexpr float kReachShare = 0.8f;
constexpr float kStatueShare = 0.5f;  // a statue is struck from half the reach
}  // namespace

DurozovoAi::DurozovoAi(Durozovo& durozovo) : Ai(durozovo), durozovo_(durozovo) {}

void DurozovoAi::Update() {
    if (IsStepHeld()) return;
    Decide();
    // Comes after Decide, so the summon is judged by the state this step's decision has left.
    if (durozovo_.CanSummon() && ShouldCastSummon()) durozovo_.CastSummon();
}

bool DurozovoAi::ShouldCastSummon() {
    const Team* own = OwnTeam();
    return !RunsAway() && !(own && own->stance == Team::Stance::GARRISON);
}

float DurozovoAi::AttackFromRange() {
    const Unit* foe = AsUnit(target.Get());
    // With an attack range of 10 and a multiplier of 1 this is 7, or 3.5 against a statue;
    // CanAttack then reaches 8 and 4 in the first line.
    const float range = unit->attackRange * kRangeShare * unit->attackRangeMultiplier;
    return foe && foe->IsStatue() ? range * kStatueShare : range;
}

bool DurozovoAi::InAgroRange(Unit* foe, Unit& who) {
    if (!foe || RunsAway()) return false;
    return std::fabs(foe->Position().x - who.Position().x) < who.attackRange;
}

bool DurozovoAi::CanAttack(Unit* foe, Unit& who) {
    if (!foe || RunsAway() || who.IsBehindWall() || foe->IsBehindWall()) return false;
    float reach = colInFormation == 1 ? who.attackRangeSecondLine : who.attackRange;
    if (foe->IsStatue()) reach *= kStatueShare;
    return std::fabs(foe->Position().x - who.Position().x) < reach * kReachShare;
}

}  // namespace quendar
