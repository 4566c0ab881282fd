#pragma once
// A neutral destructible obstacle placed by the level. It is a Unit so that
// units can target and damage it, but it belongs to neither side, ignores
// status effects and does no fixed-step work; a dead barricade leaves no corpse.
#include <string>

#include "platform/core/Object.h"
#include "units/Unit.h"

namespace quendar {

class ShapeRenderer;
class Team;

class Barricade : public Unit {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // A barricade has no skeleton, so none of a unit's animation lists.
    std::string CheckSettings() const override { return {}; }

    void Init(Team* team) override;
    void CreateHealthBar() override;
    void UpdateStep() override;
    void Poison(int amount) override;
    void UpdateFrame() override;
    void Freeze() override;
    void Slow() override;
    void Burn(float burnAmount) override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;

    platform::Weak<ShapeRenderer> renderer;

    // Bursts of stone chips thrown when it falls.
    static constexpr int kDestroyStoneBursts = 50;

private:
    void HideHealthBar();
    // Stone chips from the shared emitter along the fallen barricade.
    void ThrowStones();
    // The child object holding its picture (its first shape when empty).
    std::string rendererObject;
};

}  // namespace quendar
