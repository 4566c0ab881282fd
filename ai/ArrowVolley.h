#pragma once
// The arrow rain (VUZEDIVO_RAIN): for most of its life, arrows fall at random
// along the whole field from the sky on the caster's side, some of them
// burning; they hurt the caster's foes like any arrow of the side.
#include "ai/Spell.h"

namespace quendar {

class ArrowVolley : public Spell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;

    // Stamps the cast and sounds the volley.
    void Begin() override;
    // While the enemy attacks and its army is within 30 of team's statue.
    bool AiShouldCast(const Team& team) const override;
    // Each fixed step, after the first 12% of the life: an arrow now and then.
    void FixedUpdate() override;

    // Launches one arrow of the rain.
    void SpawnArrow();

    float arrowSpawnChancePerFixedUpdate = 0.1f;
    float arrowEffectChance = 0.33f;
    float damage = 10;
};

}  // namespace quendar
