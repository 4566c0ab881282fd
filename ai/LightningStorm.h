#pragma once
// The lightning storm (LIGHTNING_STORM): every foe of the caster that is out
// on the field when it is cast is struck once, one after another, the gaps
// shrinking from about 0.8 s to 0.2 s over the first twenty. A strike takes
// the unit down to half its health plus what its burn will take, then sets it
// burning. The storm lives until its last strike has landed.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ai/Spell.h"

namespace quendar {

class Unit;

class LightningStorm : public Spell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // A storm made without a caster strikes for the player's side until Init says otherwise.
    void Awake() override;

    // Stamps the cast, schedules one strike per foe on the field, and thunders.
    void Begin() override;
    // Not before every scheduled strike has landed; then by the cooldown.
    bool IsFinishedCasting() const override;
    // While the enemy attacks and its army is within 30 of team's statue.
    bool AiShouldCast(const Team& team) const override;

    // The gap before the n-th strike (from 0): lerp(0.8, 0.2, n / 20) ± 0.1 seconds.
    float GapBefore(int n);
    // What a strike takes off the unit before the damage pipeline's own factors.
    float StrikeDamageFor(const Unit& unit) const;

    float percentHealthToReduceToOnStrike = 0.5f;
    float burnDamagePerSecond = 2;
    std::string lightningPrefab = "Effects/StormBolt";
    // Game-clock time at which the last strike's wait ends.
    float _timeOfLastLightning = 0;

private:
    platform::Routine Strike(platform::Weak<Unit> unitToHit, float delay);
    void SpawnLightning(const Unit& unit);
    void Damage(Unit& unit);

    // Strikes scheduled and not yet landed or skipped.
    int strikesUnderWay_ = 0;
};

}  // namespace quendar
