#pragma once
// The base component of every combatant on the battlefield: unit kinds,
// statues, barricades, the King and the dead. A unit lives on a pooled object
// made from its template: a rigid body, a root collider, a box collider, body
// colliders on the skeleton's bones, a skeleton animation and a health bar.
// Units are never destroyed during a battle: Team::BuildUnit takes an inactive
// one from its pool and calls Init; death deactivates it again.
//
// The skeleton's tracks: 0 the body (run, stand, idle, attack, fall, death,
// cheering, special moves), 1 the guard overlay, 3 the hit reactions.
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleRegistry.h"
#include "battle/Combatant.h"
#include "battle/Formation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "progress/TournamentData.h"
#include "store/Item.h"
#include "store/Skin.h"
#include "store/UnitType.h"
#include "units/AnimationList.h"
#include "units/UnitPart.h"
#include "battle/UnitAi.h"
#include "battle/UserInterface.h"

namespace platform {
class Animation;
class BoneFollower;
class BoxCollider;
class Collider;
class Rigidbody;
struct EventData;
struct Slot;
}  // namespace platform

namespace quendar {

class HealthBar;
class Team;
class UnitAnimator;
class UnitColliders;
class UnitCombat;
class UnitDeath;
class UnitDescription;
class UnitHealthBar;
class UnitMovement;
class UnitStatusEffects;

class Unit : public Combatant {
public:

    enum class DAMAGE_TYPE { NORMAL = 0, FIRE = 1, CRIT = 2, POISON = 3 };

    // One damage event, handed down the damage pipeline (which may change it).
    struct DamageParameters {
        bool isCrit = false;
        bool isBlockable = false;
        bool isHeadshot = false;
        bool canApplyDamageToBack = true;
        std::optional<platform::Vec2> arrowHitLocation;
        float direction = 0;
        DAMAGE_TYPE damageType = DAMAGE_TYPE::NORMAL;
    };

    static constexpr float BLOCK_COOLDOWN = 0.5f;
    static constexpr const char* SLOT_ARROW = Skin::SLOT_ARROW;
    static constexpr const char* SLOT_QUIVER = Skin::SLOT_QUIVER;
    static constexpr const char* SLOT_BAG = Skin::SLOT_BAG;
    static constexpr const char* SLOT_WEAPON = Skin::SLOT_WEAPON;
    static constexpr const char* SLOT_HELMET = Skin::SLOT_HELMET;
    static constexpr const char* SLOT_GIANT_HELMET = "giant-helm";

    // A slot a kind dresses from its skin, and the upgrade whose level picks the attachment.
    struct UpgradeSlot {
        const char* slot;        // the skin's slot the attachment is asked for
        const char* upgradeKey;  // the campaign upgrade whose level picks it
        const char* wornOn = nullptr;  // the skeleton's slot it goes on, when not the same
    };

    // Regeneration of a team's controlled unit; one stamp shared by every unit of both teams.
    static constexpr float healthRegenPerSecondWhenUserControlled = 2;
    static constexpr float healthRegenTimePeriod = 5;

    static constexpr float SKIN_STUN_REDUCTION = 0.2f;
    static constexpr float USER_CONTROLLED_ATTACK_SPEED = 1.3f;
    static constexpr float BONUS_TO_ZOMBIE_RATIO = 1.3f;
    static constexpr float LIFESTEAL_RATIO = 0.2f;
    static constexpr int USER_CONTROLLED_SPLASH_HIT_LIMIT = 4;
    static constexpr float USER_CONTROLLED_SPLASH_RANGE = 1;
    static constexpr float USER_CONTROLLED_SPLASH_MODIFIER = 0.2f;
    static constexpr float SKIN_DAMAGE_REFLECT = 0.2f;
    static constexpr float BURN_PERIOD = 13;
    static constexpr float BURN_AMOUNT_PER_SECOND = 8;
    static constexpr float BURN_TIMES_PER_SECOND = 0.25f;
    static constexpr float SLOW_TIME_PERIOD = 1;
    static constexpr float SLOW_TIMESCALE = 0.5f;
    static constexpr float FREEZE_TIME_PERIOD = 1.3f;
    static constexpr float FREEZE_TIMESCALE = 0;
    // In double, so that a price of 67.5 is exactly a half and rounds to the even 68.
    static constexpr double LEAF_BUILD_COST_DESCREASE = 0.9;
    static constexpr float WALL_THICKNESS = 0.6f;

    // Skeleton track indices.
    static constexpr int kBodyTrack = 0;
    static constexpr int kOverlayTrack = 1;
    static constexpr int kHitTrack = 3;

    Unit();
    ~Unit() override;

    // ---- engine callbacks
    // Reads and writes the template's settings.
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Why the template cannot make a unit (an empty run, stand or attack list); empty when it can.
    std::string CheckSettings() const override;
    // Finds the root collider and the colliders the template's paths name.
    void Awake() override;
    // Builds the arms-only run and the animation mixes.
    void Start() override;
    // UpdateStep, EndOfFrame and UpdateFrame, the kinds' hooks for each tick.
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // ---- identity and stats
    // Readies a pooled unit for the team: template stats back, skin and slots, full health, a new Ai.
    void Init(Team* team) override;
    // Health at the most: the template's, times the multiplier, the skin's extra and the enemy's difficulty.
    float MaxHealth() const;
    // Scales health and damage (0 keeps 1) and fills health.
    void SetMultipliers(float healthMultiplier, float damageMultiplierToSet) override;
    // The price to build the unit, with the user's skin and tournament discounts when it is the user's.
    int GetCost(bool isOwnedByUser) const;
    // What the unit's template says, shared by every unit made from it; nullptr before the first Init.
    const UnitDescription* Description() const { return description_; }
    // An activated pooled instance; nullptr when no pools exist.
    static platform::GameObject* CreateUnit(platform::Engine& engine, Type unitType);
    // True for a kind that fights (neither a miner nor a statue).
    bool IsMilitaryUnit() const override;
    // True for a kind big enough that an arrow's head-shot bonus is cut.
    virtual bool IsMassive();
    // Overrides from levels and spawn groups; a 0 keeps the value.
    void SetRunOverrideModifier(float m) override;
    void SetCustomAttackSpeedModifier(float v) override;
    void SetScaleModifier(float scaleToSet) override;
    // Marks a unit sent in as a reinforcement.
    void SetAsReinforcement() { isSpawnedAsReinforcement = true; }
    // The player's controlled unit. Inline: the run, the guard and the Ai ask it of every unit.
    bool IsUserControlled() const {
        const UserInterface* input = Registry().userInterface;
        return input && input->UnitSelected() == this;
    }
    // Its team's controlled unit (the player's or a tournament opponent's). Inline: the step asks it of every unit.
    bool IsTeamControlled() const { return team && team->UnitSelected() == this; }
    // The rigid body; null before the first Init.
    platform::Rigidbody* Body() const { return rigidbody2d.Get(); }
    // The engine's battle registry (the scene's controller, input, level...). Kept after the
    // first look-up: a unit's frame asks for it many times, and a unit never changes engine.
    BattleRegistry& Registry() const {
        if (!registry_) registry_ = &BattleRegistry::Of(engine());
        return *registry_;
    }

    // ---- place and movement
    // Runs with force (x, y) unless reaped; the kinds add their own limits.
    virtual void Run(float x, float y, bool shouldFaceDirection);
    // The running force itself, within the unit's power and the field band.
    void BaseRun(float x, float y, bool shouldFaceDirection);
    // The speed factor of running animations and force.
    virtual float GetRunModifier();
    // The drag of the unit's state (falling, stunned, stopping, standing, running).
    virtual void UpdateDrag();
    // Back into the field band, then the drag of the state.
    void PhysicsDragAndBounds();
    // Per-step pushes the kinds add: off the statues, apart from each other.
    virtual void PushOffStatues();
    virtual void PushApart();
    // Whether a blow pushes the unit back.
    virtual bool CanBePushed();
    // Whether a blow may push and stun it: a unit that can be pushed, never a statue or a barricade.
    bool CanBeKnockedAbout();
    // Where the unit stands, and moves it there (layer and battlefield scale follow).
    // Inline: asked many times a frame for every unit.
    platform::Vec2 Position() const final { return transform().Position().xy(); }
    void SetPosition(platform::Vec2 point);
    // The skeleton's scale for the unit's depth on the battlefield.
    void UpdateBattleFieldScale() override;
    // The x a unit of this team may not retreat past, and whether a place or the unit is behind it.
    // The tests are inline: the step and the Ai ask them of every unit several times.
    float WallBoundary() const { return BoundaryFrom(OwnWall(), TeamDirection()); }
    bool IsXBehindWall(float x) const {
        const platform::GameObject* wall = OwnWall();
        if (!wall) return false;
        // The side's direction straight from the side, which a wall implies (TeamDirection without its test for none).
        const float d = static_cast<float>(team->direction);
        return x * d < BoundaryFrom(wall, d) * d;
    }
    bool IsBehindWall() const { return IsXBehindWall(Position().x); }
    // Whether it is inside the wall now (never the controlled unit).
    bool IsGarrisoned() const;
    // The head's height over the feet, and the point halfway up.
    float GetHeight() const;
    platform::Vec2 UnitCenter() const;

    // ---- colliders
    // True while the box alone will do for hits: nothing shot lately, no stuck arrow, normal size, not in front.
    virtual bool ShouldUseSimpleColliderMode();
    // The box alone (true) or the body colliders on the bones (false). Inline: the frame asks it
    // of every unit, which mostly keeps its mode, and that needs no call.
    void SetToSimpleColliderMode(bool mode) {
        if (mode != isInSimpleColliderMode) SwitchColliderMode(mode);
    }
    // An arrow stuck in the unit: the body colliders follow the bones from now on.
    void SetArrowWasStuckIn();
    // Notes that a projectile was just shot at the unit, so its body colliders come on.
    void ProjectileJustShotAtMe();

    // ---- animation
    // The stand pose at once, with no mix.
    virtual void SetToSetupPose();
    // Plays an animation on a track unless it already plays there (forcePlay replays); null if it cannot.
    platform::TrackEntry* PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                        bool playAfter = false, bool forcePlay = false);
    // One of the list at random, and one of it or nothing for an empty list.
    const std::string& RandomAnimation(const std::vector<std::string>& list);
    std::optional<std::string> PickAnimationFromArray(const std::vector<std::string>& list);
    // A track's current entry; nullptr without a skeleton or an entry. Inline, as the body
    // track's below: every question about an animation starts here, many times a frame.
    platform::TrackEntry* EntryOn(int track) const {
        const platform::SkeletonAnimation* skeleton = Skeleton();
        return skeleton && skeleton->state() ? skeleton->state()->GetCurrent(track) : nullptr;
    }
    // What the body track plays, and whether it is one of the list.
    platform::TrackEntry* BodyEntry() const { return EntryOn(kBodyTrack); }
    bool BodyAnimationIn(const std::vector<std::string>& list) const;
    // What the body track shows.
    bool IsRunning() const;
    bool IsInStandAnimation() const;
    bool IsInUnitSelectAnimation() const;
    bool IsInIdle() const;
    // Early in a fall. Inline: the drag asks it every frame and the step for every slowed unit.
    bool IsFalling() const {
        const platform::TrackEntry* body = BodyEntry();
        return (fallAnimations.Plays(body) || fallLongAnimations.Plays(body)) &&
               body->AnimationTime() < 0.9f * body->AnimationEnd();
    }
    // Turns to face the sign of direction, when the unit may turn.
    virtual void FaceDirection(float direction);
    // Whether the unit may turn now (not late in a blow, not stunned), and whether it faces the point.
    bool CanChangeDirection();
    bool IsFacing(platform::Vec2 point) const;
    // Dead or falling units animate at full speed whatever slows them.
    virtual bool MustRunAtFullTimeScale();
    // Whether the unit may run now, and whether it may cheer at the end of a battle.
    virtual bool CanRun();
    virtual bool CanCheer();
    // The animation events: hits, casts, mining and sounds.
    void OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event);
    // Eases a 0..1 fraction out (the hit reaction's fade).
    static float EaseOutCubic(float x);
    // The lists the kinds and the Ai choose from.
    const std::vector<std::string>& StandAnimations() const { return standAnimations; }
    std::vector<std::string>& DeathAnimations() { return deathAnimations; }

    // ---- combat
    // Whether the unit may start an attack now, and whether its team's stance lets it.
    virtual bool CanAttack();
    virtual bool StanceAllowsAttacking();
    // Starts an attack animation at the unit's attack speed.
    virtual void Attack();
    // Lets go of the attack the Ai just started; the kinds that hold one override.
    virtual bool ReleaseAttack();
    // Whether the unit is in an attack (checkIfCloseToFinishing: and not near its end), with the guard up,
    // or late enough in one that it may not turn.
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    virtual bool IsAttackingWhileBlocking();
    virtual bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
    // The attack animations' speed, and whether to strike from behind the guard.
    float DetermineAttackSpeed();
    bool ShouldAttackWithBlockAttack();
    // Raises the guard, whether it is up, and whether the guard can take the next blow.
    void Block();
    // Inline, with the clock first: asked several times a frame, and most units have not raised
    // a guard lately, so the attack test that costs more mostly waits.
    bool IsBlocking() { return IsGuardRecent() && !IsAttacking(false); }
    // The guard was raised within the block cooldown (IsBlocking without the attack test).
    bool IsGuardRecent() const { return Now() - blockTime < BLOCK_COOLDOWN; }
    bool IsInBlockAnimation() const;
    virtual bool CanBlockAttack();
    // The blow of an attack animation's "Hit" event: the unit's damage to what it reaches.
    virtual void Hit();
    // Strikes the nearest enemy in reach for damage; the one struck, or null.
    virtual Unit* HitWithDamage(float damage);
    // The controlled unit's splash: damage to enemies and barricades near point besides targetHit.
    virtual void SplashDamage(platform::Vec3 point, float amount, Unit* targetHit);
    // Takes a blow: guard, factors, numbers, blood, reflection and perks; death when health runs out.
    virtual void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                        DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                        bool canApplyDamageToback);
    // Whether a skin's reflected damage may strike the unit.
    virtual bool CanReceiveReflectDamage();
    // Notes that the unit's blow struck, for the stand transition.
    virtual void DamagedATarget();
    // Whether a blow shows a hit reaction, which one for its share of health and side, and playing it.
    virtual bool CanApplyHitAnimation();
    virtual std::string SelectHitAnimation(float share, bool isFront, bool isHead);
    virtual void ApplyHitAnimation(float share, bool isFront, bool isHead);
    // Struck in the last moments, and who struck it lately (null when no one).
    bool IsBeingDamaged() const;
    Unit* LastAttacker() const;

    // ---- status effects
    // Start an effect: burning, poison per period, slowing, freezing (unless it cannot be), stunning.
    virtual void Burn(float amount);
    virtual void Poison(int amount);
    virtual void Slow();
    virtual void Freeze();
    virtual bool CanBeFrozen();
    virtual void Stun(float t, bool shouldFall);
    // Ends slowing once its time is up, and the time scale of a slowed unit.
    virtual void UpdateSlow();
    virtual float GetSlowTimeScale();
    // What holds the unit now. Inline, as the clocks below: asked many times a step for every unit.
    bool IsStunned() const { return Now() < timeStunnedTill; }
    bool IsBurnt() const { return Now() - burnStartTime < BURN_PERIOD; }
    bool IsPoisoned() const { return poisonPerPeriod > 0; }
    bool IsFrozen() const { return hasBeenFrozen; }
    bool IsSlowed() const { return hasBeenSlowed; }
    bool IsZombie() const { return isZombie; }
    // Health up to the most, a number shown; canCure ends poisoning.
    void Heal(float amount, bool canCure, bool isLifeSteal = false);
    // Heals what the unit's blows have stolen.
    void ApplyLifeSteal();

    // ---- death
    // Dies: off its side, the death animation, a corpse, or rising for a side with a raising skin.
    virtual void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor);
    // Whether a death now, by such a blow, is the unit's last (a dead unit may come back as a crawler).
    virtual bool IsFinalDeath(bool isHeadShot, bool isSpearHeadShot) const;
    // Leaves the field at once, without a death.
    void RemoveWithoutKilling();
    // Deactivates the unit's object, back into its pool.
    void Remove();
    // Whether the unit is being reaped: it runs on toward the enemy and takes no orders.
    virtual bool IsBeingReaped() const;
    virtual void IsBeingReaped(bool value);

    // ---- health bar
    // Makes the bar from the template's canvas, hidden, over the box.
    virtual void CreateHealthBar();
    // Over the box at the battlefield's scale; isFirst also centres it.
    virtual void SetHealthBarPosition(bool isFirst);
    // Shows the bar while health is off the most and changed lately.
    virtual void UpdateHealthBar();

    // ---- skins and slots
    // The unit's skin: its own, none for the enemy, else the shop's for its kind.
    const Skin* GetCurrentSkin() const;
    // Wears the skin at a level (-1: the difficulty's) and its slots.
    void SetSkin(const Skin* skinToSet, int overrideLevel) override;
    // The level of the enemy's upgrades: the override, else the difficulty's.
    int GetEnemyTeamUpgradeLevel() const;
    // The template's attachments on the arrow, helm, weapon, bag and quiver slots.
    virtual void SetSlots(platform::SkeletonAnimation* skeleton);
    // One attachment on a slot of the battle or menu skeleton: "" leaves the slot, none empties it.
    // A failure on the battle skeleton is logged "Can't find skin: ..." and changes nothing.
    virtual void SetSlot(platform::SkeletonAnimation* skeleton, const std::string& slot,
                         const std::optional<std::string>& attachment);
    virtual void SetSlot(platform::Skeleton& menuSkeleton, const std::string& slot,
                         const std::optional<std::string>& attachment);
    // The skin's attachments at the upgrade levels: the campaign's when asked, else the
    // enemy's; the base and the none skin change nothing (the kinds with upgrades override).
    virtual void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel);
    // The skin's attachments at one level on a preview skeleton; the base does nothing.
    virtual void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level);
    // With a level's unit overrides (Level::UnitOverrides: slot_arrow, slot_helm, slot_weapon, slot_bag, slot_quiver).
    template <class Overrides>
    void SetCustomSlots(platform::SkeletonAnimation* skeleton, const Overrides& overrides) {
        SetCustomSlots(skeleton, overrides.slot_arrow, overrides.slot_helm, overrides.slot_weapon, overrides.slot_bag,
                       overrides.slot_quiver);
    }
    // The override's slots on its own skeleton.
    void SetCustomSlots(const UnitOverrides& overrides) override;
    // The named attachments on the arrow, helm, weapon, bag and quiver slots; empty ones leave the slot.
    void SetCustomSlots(platform::SkeletonAnimation* skeleton, const std::string& slotArrow,
                        const std::string& slotHelm, const std::string& slotWeapon, const std::string& slotBag,
                        const std::string& slotQuiver);
    // The selection star over the unit, in its side's colour.
    void SetStar(bool isSelected) override;
    bool IsSelectable() const override { return isSelectable; }
    // Dies from a blow struck from direction 1, no head shot, no inflictor.
    void KillWithoutInflictor() override { Kill(false, 1, false, nullptr); }
    std::optional<platform::Vec3> HealthBarPosition() const override;

    // ---- AI hooks and the kinds' own steps
    // The fixed step: effects, limits, healing and pushes, in that order.
    virtual void UpdateStep();
    // The frame: hit reaction, colliders, health bar, guard, facing, run, stand or idle, drag.
    virtual void UpdateFrame();
    // After every frame; the kinds override.
    virtual void EndOfFrame();
    // The controlled unit's own buttons; true when the kind handled them.
    virtual bool UpdatePlayerInterface();
    // A miner's work at its mine; nothing for the other kinds.
    virtual void Mine();
    // The player just took control: a sound, the select effect and the select animation.
    void SelectedUnit() override;
    // Whether the Ai leaves the unit alone.
    bool IsAiDisabled() const { return isAiDisabled_; }
    void IsAiDisabled(bool value) { isAiDisabled_ = value; }

    // Instance fields. First those a unit's frame and step read every time, packed into a few
    // cache lines: with them spread among the names and sounds, a frame touched some twenty
    // lines of each unit. The rest follow by what uses them.
    // ---- read every frame and step: the parts, the clocks, the drags and the placement
private:
    std::unique_ptr<UnitHealthBar> healthBar_;
    mutable BattleRegistry* registry_ = nullptr;
    bool isAiDisabled_ = false;

public:
    UnitPart<platform::Rigidbody> rigidbody2d;
    UnitPart<platform::Collider> collider2d;
    UnitPart<platform::BoxCollider> boxCollider2d;
    UnitPart<HealthBar> healthBar;
    const Skin* currentSkin = nullptr;
    std::weak_ptr<platform::TrackEntry> currentHitAnimation;
    float intendedRunDirection = 1;
    float lastRunCommand = 0;
    float stoppingDrag = 0, runningDrag = 0, blockingDrag = 0;
    float staticDrag = 10;
    float runPower = 50;
    float runModifier = 1.7f;
    float scaleModifier = 1;
    float lastProjectileShotAtMe = -std::numeric_limits<float>::infinity();
    float blockTime = -std::numeric_limits<float>::infinity();  // never, so a new unit is not on guard
    float timeStunnedTill = 0;
    float burnStartTime = -std::numeric_limits<float>::infinity();
    // Never, rather than the clock's zero: a new unit is not "damaged a moment ago" early in a run.
    float lastDamagedTime = -std::numeric_limits<float>::infinity();
    float lastHealthChange = 0;
    float healthBarShowTimeAfterChange = 5;
    float healthBarHeadOffset = 0.08f;
    float height = 0;
    float maxHealth = 100;
    float healthMutliplier = 1;
    platform::Vec2 originalScale{1, 1};
    platform::Vec2 originalHealthBarScale{1, 1};
    float _timeTransitionedToStanding = 0;
    float timeAfterStandingThatCanIdle = 5;
    float _lastIdleAnimationPlayTime = 0, _nextIdleAnimationGapTime = 0;
    float attackRange = 1.5f;
    float attackRangeSecondLine = 1.5f;
    float attackRangeMultiplier = 1;
    int lifeStealed = 0;
    int poisonPerPeriod = 0;
    bool isBeingReaped = false;
    bool isInSimpleColliderMode = false;
    bool arrowWasStuckIn = false;
    bool hasBeenSlowed = false;
    bool hasBeenFrozen = false;
    bool hasUserControlSpeedBoost = false;
    bool hasInited = false;
    // The lists a frame asks "does a track play one of these?" keep their last answer (AnimationList).
    // Those asked every frame come first.
    AnimationList runAnimations, runWhileBlockingAnimations, standAnimations, standWhileBlockingAnimations,
        attackAnimations, attackAnimationsSecondLine, attackWhileBlockingAnimations, idleAnimations, fallAnimations,
        fallLongAnimations, blockAnimations, transitionToStandAnimations;
    // ---- identity and stats
    Type templateType = Type::MINION;
    int cost = 0;
    int buildTime = 0;
    bool isZombie = false;
    bool isSelectable = true;
    bool isSpawnedAsReinforcement = false;
    bool isSpawnedFromUndeadSkin = false;
    float damageMultiplier = 1;
    float SKIN_HEALTH_EXTRA = 1.2f;
    // ---- movement
    float USER_CONTROLLED_SPEED = 1.3f;
    float DEFAULT_USER_CONTROLLED_SPEED = 1.15f;
    float USER_CONTROLLED_EXTRA_SPEED = 1.3f;
    float BARRICADE_WIDTH = 1.25f;
    float pushAwayFactor = 1;
    // ---- colliders
    UnitPart<platform::Collider> critCollider2d;
    UnitPart<platform::Collider> headShotCollider2d;
    // Where the template's crit, head-shot and box colliders are found.
    std::string critColliderPath, headShotColliderPath, boxColliderPath;
    bool hasSetBoxColliderScale = false;
    bool hasCollectedBodyColliders = false;
    std::vector<UnitPart<platform::Collider>> allBodyColliders;
    std::vector<UnitPart<platform::BoneFollower>> allBoneFollowers;
    // ---- animation
    std::vector<std::string> deathAnimations;
    AnimationList cheeringAnimations{"Cheering"};
    std::vector<std::string> headShotDeathAnimations{"Death-Headshot"};
    std::string headShotFrontDeathAnimation = "Death-Headshot-Forward";
    std::vector<std::string> headShotSpearDeathAnimations{"Death-Headshot-Zivizuvu-Spear", "Death-Headshot-Spear"};
    std::string headShotSpearFrontDeathAnimation = "Death-Headshot-Forward-Spear";
    std::vector<std::string> knockdownAnimations;
    float idleAnimationChance = 0.0001f;
    float idleAnimationGapTime = 8;
    std::string unitSelectedAnimation = "Control-Unit1";
    float hitAnimationAlpha = 1;
    std::vector<std::string> hitFrontHeadSmall, hitFrontHeadBig, hitBackHeadSmall, hitBackHeadBig, hitFrontMidSmall,
        hitFrontMidBig, hitBackMidSmall, hitBackMidBig;
    std::string neutralAnimationAfterBlocking;
    std::shared_ptr<platform::Animation> basicRunWithOnlyArms;
    bool hasHit = true;
    platform::Slot* swooshSlot = nullptr;
    // ---- combat
    float attackDamage = 50;
    float attackPushPower = 5000;
    float attackSpeedModifier = 1;
    float userControlledDamageMultiplier = 2;
    float headShotBonusDamage = 30;
    int critBonusDamageInflictedToSelf = 0;
    bool hitAppliesStun = false;
    std::vector<Unit*> targetsToHitWithSplash;
    platform::Weak<Unit> lastInflictor;
    float _lastTimeDamagedATarget = -std::numeric_limits<float>::infinity();
    float _lastTimePainSound = 0;
    platform::Color bloodColor = platform::Color(1, 0, 0, 1);
    platform::Color enemyBloodColor = platform::Color(0, 0, 0, 1);
    platform::Color poisonDamageColor = platform::Color(0, 0, 0, 1);
    std::string painSound = "Pain";
    std::string impactSound = "ImpactGeneric";
    std::string strikeSound = "StrikeGeneric";
    std::string blockSound = "BlockGeneric";
    std::string spawnSound = "Spawn";
    // The share of a blow a guard lets through, and the factor of a blow in the back.
    float blockedDamageShare = 0.3f;
    float backHitDamageFactor = 2;
    // ---- status effects
    float burnLastBurn = -std::numeric_limits<float>::infinity();
    float _currentBurnDamagePerSecond = 8;
    float slowStartTime = -std::numeric_limits<float>::infinity();
    float freezeStartTime = -std::numeric_limits<float>::infinity();
    float _freezeTimeScale = 0;
    float poisonTimePeriod = 2;
    float lastPoisonTime = 0;
    float lastGarrisonHealthTime = 0;
    float garrisonHealRatePerSecond = 4;
    float garrisonTimePeriod = 2;
    float healthPercentageToSkirmishUntil = 0.8f;
    // ---- death
    std::string deathSound = "Death";
    std::string headShotDeathSound;
    Type deadToSpawn = Type::ZOMBIE;
    float deadHealthModifier = 0.5f, deadDamageMultiplier = 0.5f;
    float deadScaleModifier = 1;
    // How long a corpse lies, and when a raised dead rises.
    float corpseLifetime = 25;
    float deadRiseDelay = 2;
    // ---- health bar
    float healthBarScalingRatio = 1;
    std::string healthBarCanvas = "HealthBarCanvas";
    // ---- skins and slots
    int skinLevelOverride = -1;
    std::string slot_helm, slot_weapon, slot_arrow1, slot_bag, slot_quiver;
    platform::Slot* starSlot = nullptr;

protected:
    float Now() const { return static_cast<float>(engine().clock().Time()); }
    float UnscaledNow() const { return static_cast<float>(engine().clock().UnscaledTime()); }
    // A new Ai of that kind for the unit, from the engine's makers (UnitAiMakers).
    std::unique_ptr<UnitAi> MakeAi(AiKind kind);
    bool HasBattleInput() const { return Registry().userInterface != nullptr; }
    // The frame's first steps every kind keeps: the hit reaction's fade and the collider mode.
    void UpdateHitReactionAndColliders();
    // True when the end of the battle (cheering, running home) has taken the unit's animation over.
    bool UpdateEndOfBattleAnimation();
    bool IsOnFriendlyTeam() const;
    // The damage factor of the side's active boost spell of that item; 1 when
    // none is active or the unit is not on the player's side (the computer's
    // fighters get the speed of a boost but not its damage).
    float BoostedDamageFactor(Item item) const;
    // While the side's boost spell of that item is active, the current body
    // animation (the attack just started) runs at the spell's attack speed.
    void ApplyBoostedAttackSpeed(Item item);
    // On the player's side in a tournament whose avatar is this kind.
    bool IsFriendlyTournamentAvatar(TournamentData::AvatarType avatar) const;
    bool IsOnEnemyTeam() const;
    // The centre and size of what is drawn of the unit: its box, else its root collider.
    platform::Rect RendererBounds() const;
    // A kind's SetSlotsFromCampaignData: each slot from the unit's skin of that kind at
    // its upgrade's level; nothing in the none skin or before the skeleton is found.
    void SetUpgradeSlots(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel,
                         Skin::SkinableUnit kind, std::span<const UpgradeSlot> slots);
    // A kind's SetSlotsForSkinSelect: each slot from the skin of that kind at the level.
    void SetSkinSelectSlots(platform::Skeleton& menuSkeleton, const Skin* skin, int level, Skin::SkinableUnit kind,
                            std::span<const UpgradeSlot> slots);

private:
    // The parts work on the unit's state as its own code would.
    friend class UnitAnimator;
    friend class UnitColliders;
    friend class UnitCombat;
    friend class UnitDeath;
    friend class UnitHealthBar;
    friend class UnitMovement;
    friend class UnitStatusEffects;

    // The parts that keep nothing of their own are views on the unit, made where they are
    // used: held apart, each would cost a cache line of its own every frame.
    UnitMovement Movement();
    UnitAnimator Animator();
    // For the unit's const questions: the view itself is const, so only the animator's
    // const questions can be asked through it and nothing changes the unit.
    const UnitAnimator Animator() const;
    UnitStatusEffects Status();
    UnitColliders Colliders();
    // SetToSimpleColliderMode's switch, for a unit not in that mode already.
    void SwitchColliderMode(bool mode);
    void FirstInit();
    void PrepareForReuse();
    void ResetOverrides();
    // The side's wall (none without a side or a wall).
    const platform::GameObject* OwnWall() const { return team ? team->wall.Get() : nullptr; }
    // The x a side's units keep ahead of, for a side that faces direction; a missing wall stands at 0.
    static float BoundaryFrom(const platform::GameObject* wall, float direction) {
        const float wallX = wall ? wall->transform().Position().x : 0.f;
        return wallX + direction * WALL_THICKNESS;
    }
    platform::Vec3 SoundPosition() const;

    const UnitDescription* description_ = nullptr;
    std::unique_ptr<UnitCombat> combat_;
    std::unique_ptr<UnitDeath> death_;
    std::string settingsError_;
    int animationListenerId_ = 0;
};

}  // namespace quendar
