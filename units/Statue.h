#pragma once
// A side's statue by its castle: a Unit so that units can target and damage
// it through the one damage entry point, but it pays its team passive gold,
// resists swarms of small hits, can be shielded and takes no status effects.
// Destroying it normally wins the battle (Team::HasLost).
#include <list>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "units/Unit.h"

namespace quendar {

class ShapeRenderer;
class StatueTower;
class Team;

class Statue : public Unit {
public:
    // One hit that reached the statue.
    struct RecentAttack {
        Unit* unit = nullptr;  // the attacker
        float time = 0;        // game clock of the hit
    };

    void VisitSettings(platform::SettingsVisitor& s) override;
    // A statue has no skeleton, so none of a unit's animation lists.
    std::string CheckSettings() const override { return {}; }
    // Replaces the unit's wake step: the collider and the shield stamp.
    void Awake() override;

    // Unit slots replaced here.
    void Init(Team* team) override;
    void CreateHealthBar() override;
    void SetHealthBarPosition(bool isFirst) override;
    void UpdateStep() override;
    void PushOffStatues() override;
    void Poison(int amount) override;
    void UpdateFrame() override;
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                bool canApplyDamageToback) override;
    void Freeze() override;
    void Slow() override;
    void Burn(float burnAmount) override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool IsStatue() const override { return true; }

    // The level's statue health, with the player's upgrade on the friendly side.
    void SetHealth(float newHealth) override;
    // Starts the shield now.
    void ActivateShield();
    // Hides the health bar's object (a destroyed or broken statue shows none).
    void HideHealthBar();
    // Hides the bar for the rest of this life, whatever damage comes after (a broken statue).
    void HideHealthBarForGood();
    // While the side's statue turret is active, or less than SHIELD_TIME since the stamp.
    bool IsShieldActivated() const;

    // The swarm guard: a hit of 20 or less is cut to nothing while more than
    // seven other recent hits (the last 4 s) reached the statue.
    bool ShouldReduceDamageBecauseTooManyAttacksHappening(Unit* inflictor, float amount);
    void AddAttack(Unit* inflictor);
    void PruneRecentAttacksList(Unit* inflictor);

    // Fields, in declaration order; the template may override the defaults.
    platform::Weak<ShapeRenderer> renderer;
    // The statue-turret spell's tower; none for a statue without one.
    platform::Weak<StatueTower> towerPowerAnimator;
    float passiveIncomePerSecond = 1;
    float passiveIncomeUpgradePerLevel = 1;
    int passiveIncomeAwardPeriod = 5;
    float lastPassiveIncomeTime = 0;
    bool isHealthBarHiddenForGood = false;
    float statueHealthUpgradePercentagePerLevel = 1;
    bool isPassiveIncomeEnabled = true;
    float statueShieldTimeActivated = 0;
    float SHIELD_TIME = 8;
    std::list<RecentAttack> recentAttacks;

    // Longest a hit stays in recentAttacks, largest hit the guard limits, and
    // how many other recent hits it allows.
    static constexpr float kRecentAttackWindow = 4;
    static constexpr float kSwarmGuardLargestHit = 20;
    static constexpr int kSwarmGuardHits = 7;

protected:
    float Now() const;
    bool IsFriendly() const;
    // Where floating gold appears: top centre of the collider, 0.3 right, raised by lift.
    void ShowGoldIncome(const char* effect, int amount, float lift);

private:
    void PayPassiveIncome();
    // Removes the hits older than kRecentAttackWindow from the front.
    void DropOldAttacks();
    float StatueHealthUpgradeFactor() const;
    int IncomeUpgradeLevel() const;

    // The child object holding the statue's picture (its first shape when empty).
    std::string rendererObject;
    // The child object holding the tower (none when empty).
    std::string towerObject;
};

}  // namespace quendar
