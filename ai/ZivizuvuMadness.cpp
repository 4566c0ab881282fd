/*
 * Casts the madness in two parts. Begin acts once, giving each living zivizuvu a roar and a spear
 * throw, while Boost is answered on request from the two settings, so no unit's own figures are
 * changed here.
 */
#include "ai/ZivizuvuMadness.h"

#include "ai/ZivizuvuAi.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"
#include "units/Unit.h"

namespace quendar {

namespace {
constexpr float kRageVolume = 0.5f;
}  // namespace

void ZivizuvuMadness::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("zivizuvuDamageIncrease", zivizuvuDamageIncrease);
    s("zivizuvuAttackSpeedIncrease", zivizuvuAttackSpeedIncrease);
}

void ZivizuvuMadness::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "ZivizuvuMadness", 1);
    // The throw is a flag, not a count: a second cast before the spear has flown still leaves one
    // throw.
    ForEachOwnUnit({UnitType::ZIVIZUVU}, [](Unit& unit) {
        PlayRageAt(unit, kRageVolume);
        // The player's zivizuvu, or one steered otherwise, may carry another Ai or none.
        if (auto* ai = dynamic_cast<ZivizuvuAi*>(unit.GetAi())) ai->EnableASingleSpearThrow();
    });
}

bool ZivizuvuMadness::AiShouldCast(const Team& team) const { return FightersAreEngaged(team, UnitType::ZIVIZUVU); }

SpellBoost ZivizuvuMadness::Boost() const {
    // What is not set below keeps the defaults of SpellBoost.
    SpellBoost boost;
    boost.damageFactor = zivizuvuDamageIncrease;
    boost.attackSpeed = zivizuvuAttackSpeedIncrease;
    return boost;
}

}  // namespace quendar
