#pragma once
// What the battle core knows of a combatant on the field: its kind, formation
// group, population, side, health, Ai and garrison state, the skins it wears
// and the calls a side makes when it builds, dresses and selects one. Unit
// (units/) is the one derived class; the core holds combatants through this
// base (a side's units, statue and selection, the barricades, a mine's miners)
// and never names a unit kind. units/UnitList.h hands the Unit back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Formation.h"
#include "battle/UnitAi.h"
#include "platform/core/Component.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class SkeletonAnimation;
}

namespace quendar {

class Skin;
class Team;
struct UnitOverrides;

class Combatant : public platform::Component {
public:
    using Type = UnitType;
    static constexpr int kTypeCount = 31;

    // Value names, as records and templates store them ("MINER").
    static platform::EnumNames<Type> TypeNames();
    static std::string_view TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);

    // Formation rank of the kinds (first = front) and the computer team's buying order.
    static const std::vector<Type> formationOrder;
    static const std::vector<Type> buyOrder;
    // Index in formationOrder; -1 for a kind not listed.
    static int FormationRank(Type type);

    Combatant();
    ~Combatant() override;

    // Readies a pooled combatant for the team: template stats back, skin and slots, full health, a new Ai.
    virtual void Init(Team* team) = 0;
    // Where it stands.
    virtual platform::Vec2 Position() const = 0;
    // True for a kind that fights (neither a miner nor a statue).
    virtual bool IsMilitaryUnit() const = 0;
    // Out of health.
    bool IsDead() const { return health <= 0; }
    // +1 or -1: the way its team advances (+1 without a team).
    // Defined inline in battle/Team.h, which needs this class first: it is read
    // several times per unit per step, and a call costs more than the read.
    float TeamDirection() const;
    // Wears the skin at a level (-1: the difficulty's) and its slots.
    virtual void SetSkin(const Skin* skinToSet, int overrideLevel) = 0;
    // The selection star over it, in its side's colour.
    virtual void SetStar(bool isSelected) = 0;
    // Whether a tap may take it under the player's control (a scripted lesson can lock it).
    virtual bool IsSelectable() const = 0;
    // A side's statue: never taken under control, spared by the developer's kill keys.
    virtual bool IsStatue() const { return false; }
    // An archer standing on its side's wall (its formation rows slant less).
    virtual bool IsCastleArcher() const { return false; }
    // The player just took control of it: its sound, select effect and select animation.
    virtual void SelectedUnit() = 0;
    // Dies at once from no one's blow (the developer's kill keys).
    virtual void KillWithoutInflictor() = 0;
    // Where its health bar hangs, when it has one; the selection marker sits above it.
    virtual std::optional<platform::Vec3> HealthBarPosition() const { return std::nullopt; }
    // The skeleton's scale for its depth on the battlefield.
    virtual void UpdateBattleFieldScale() = 0;
    // Overrides from levels and spawn groups; a 0 keeps the value.
    virtual void SetRunOverrideModifier(float m) = 0;
    virtual void SetCustomAttackSpeedModifier(float v) = 0;
    virtual void SetScaleModifier(float scaleToSet) = 0;
    // Scales health and damage (0 keeps 1) and fills health.
    virtual void SetMultipliers(float healthMultiplier, float damageMultiplierToSet) = 0;
    // The override's named attachments on the arrow, helm, weapon, bag and quiver slots.
    virtual void SetCustomSlots(const UnitOverrides& overrides) = 0;
    // A dead kind built from a spawn entry with shouldRise comes out of the ground; nothing for the other kinds.
    virtual void MakeRiser() {}
    // A miner's bag and rate factors; nothing for the other kinds.
    virtual void SetMiningOverrides(float bagFactor, float rateFactor);
    // The main statue's sash skin; nothing for the other kinds.
    virtual void SetSash(const std::string& skinName);
    // A statue's health from the level, its upgrade applied; nothing for the other kinds.
    virtual void SetHealth(float newHealth);
    // Swinging or shooting now; with the flag, only when close to finishing the blow.
    virtual bool IsAttacking(bool checkIfCloseToFinishing) = 0;
    // A boss is not frozen and may decide the battle.
    void SetIsBoss(bool value) { _isBoss = value; }
    bool IsBoss() const { return _isBoss; }
    // Whether the team loses when this one dies.
    bool ShouldTeamLoseIfThisUnitDies() const { return shouldTeamLoseIfThisUnitDies_; }
    void ShouldTeamLoseIfThisUnitDies(bool value) { shouldTeamLoseIfThisUnitDies_ = value; }
    // Sent into the wall and taken out again.
    void Garrison() { isGarrisoned = true; }
    void UnGarrison() { isGarrisoned = false; }
    // The skeleton and the Ai; null before the first Init.
    platform::SkeletonAnimation* Skeleton() const { return skeletonAnimation.Get(); }
    UnitAi* GetAi() const { return ai.get(); }

    // What the core reads and the side writes.
    int id = -1;
    Type type = Type::MINION;
    Formation::Group formationGroup = Formation::Group::GIANTS;
    int population = 1;
    bool isAbleToUseAbilities = true;
    bool _isBoss = false;
    Team* team = nullptr;
    std::unique_ptr<UnitAi> ai;
    float health = 100;
    float customAttackSpeedModifier = 1;
    float runOverrideModifier = 1;
    bool isGarrisoned = false;
    platform::AnyLife<platform::SkeletonAnimation> skeletonAnimation;  // its own skeleton, in every life
    std::string skin;
    std::string enemySkin;
    bool doesAlwaysAttack = false;
    bool doesAlwaysAttackStatue = false;
    // Which way it faces (1 right, -1 left); a blow from behind counts double.
    float directionFacing = 1;

protected:
    bool shouldTeamLoseIfThisUnitDies_ = false;
};

}  // namespace quendar

// The inline TeamDirection needs the side complete; Team.h includes this header first.
#include "battle/Team.h"
