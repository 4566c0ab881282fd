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
#include <string>
#include <string_view>
#include <vector>

#include "battle/Formation.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class Animation;
class BoneFollower;
class BoxCollider;
class Collider;
class Rigidbody;
class Skeleton;
class SkeletonAnimation;
class TrackEntry;
struct EventData;
struct Slot;
}  // namespace platform

namespace quendar {

class Ai;
class HealthBar;
class Skin;
class Team;

class Unit : public platform::Component {
public:
    using Type = UnitType;
    static constexpr int kTypeCount = 31;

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

    // Value names, as records and templates store them ("MINER").
    static std::string_view TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);

    // Formation rank of the kinds (first = front) and the computer team's buying order.
    static const std::vector<Type> formationOrder;
    static const std::vector<Type> buyOrder;
    // Index in formationOrder; -1 for a kind not listed.
    static int FormationRank(Type type);

    static constexpr float BLOCK_COOLDOWN = 0.5f;
    static constexpr const char* SLOT_ARROW = "Arrow1";
    static constexpr const char* SLOT_QUIVER = "Quiver1";
    static constexpr const char* SLOT_BAG = "bag";
    static constexpr const char* SLOT_WEAPON = "weapon";
    static constexpr const char* SLOT_HELMET = "helm";
    static constexpr const char* SLOT_GIANT_HELMET = "giant-helm";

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

    // Engine callbacks.
    void VisitSettings(platform::SettingsVisitor& settings) override;
    std::string CheckSettings() const override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // Virtual operations, in their slot order.
    virtual bool ShouldUseSimpleColliderMode();
    virtual bool IsBeingReaped() const;
    virtual void IsBeingReaped(bool value);
    virtual void Mine();
    virtual void Init(Team* team);
    virtual void SetToSetupPose();
    virtual void CreateHealthBar();
    virtual void SetHealthBarPosition(bool isFirst);
    virtual void SetSlots(platform::SkeletonAnimation* skeleton);
    virtual void SetSlot(platform::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment);
    virtual void SetSlot(platform::Skeleton& menuSkeleton, const std::string& slot, const std::string& attachment);
    virtual bool MustRunAtFullTimeScale();
    virtual void EndOfFrame();
    virtual void UpdateStep();
    virtual void PushOffStatues();
    virtual void PushApart();
    virtual void Poison(int amount);
    virtual void FaceDirection(float direction);
    virtual void UpdateHealthBar();
    virtual float GetRunModifier();
    virtual void UpdateFrame();
    virtual void UpdateDrag();
    virtual void Run(float x, float y, bool shouldFaceDirection);
    virtual bool CanAttack();
    virtual bool StanceAllowsAttacking();
    virtual void Attack();
    virtual bool ReleaseAttack();
    virtual bool CanBlockAttack();
    virtual void Hit();
    virtual Unit* HitWithDamage(float damage);
    virtual void SplashDamage(platform::Vec3 point, float amount, Unit* targetHit);
    virtual bool CanBePushed();
    virtual bool CanReceiveReflectDamage();
    virtual void DamagedATarget();
    virtual void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                        DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                        bool canApplyDamageToback);
    virtual bool CanApplyHitAnimation();
    virtual void ApplyHitAnimation(float share, bool isFront, bool isHead);
    virtual std::string SelectHitAnimation(float share, bool isFront, bool isHead);
    virtual void Freeze();
    virtual bool CanBeFrozen();
    virtual void Slow();
    virtual void UpdateSlow();
    virtual float GetSlowTimeScale();
    virtual void Burn(float amount);
    virtual void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor);
    virtual bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
    virtual bool IsAttacking(bool checkIfCloseToFinishing);
    virtual bool IsAttackingWhileBlocking();
    virtual bool CanRun();
    virtual bool UpdatePlayerInterface();
    virtual void Stun(float t, bool shouldFall);
    virtual void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel);
    virtual void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level);
    virtual bool IsMassive();
    virtual bool CanCheer();

    // Template data and prices.
    int GetCost(platform::Engine& engine, bool isOwnedByUser) const;
    // The template values of the kind pooled under that type, read once from
    // its template (AssetCache); nullptr without a template.
    static const Unit* GetUnitData(platform::Engine& engine, Type unitType);
    // An activated pooled instance; nullptr when no pools exist.
    static platform::GameObject* CreateUnit(platform::Engine& engine, Type unitType);
    float MaxHealth() const;
    void SetMultipliers(float healthMultiplier, float damageMultiplierToSet);

    // Skins and slots.
    const Skin* GetCurrentSkin() const;
    // The same for a unit of that engine's battle (template data has no object to reach it).
    const Skin* GetCurrentSkin(platform::Engine& engine) const;
    void SetSkin(const Skin* skinToSet, int overrideLevel);
    int GetEnemyTeamUpgradeLevel() const;
    // With a level's unit overrides (Level::UnitOverrides: slot_arrow, slot_helm, slot_weapon, slot_bag, slot_quiver).
    template <class Overrides>
    void SetCustomSlots(platform::SkeletonAnimation* skeleton, const Overrides& overrides) {
        SetCustomSlots(skeleton, overrides.slot_arrow, overrides.slot_helm, overrides.slot_weapon, overrides.slot_bag,
                       overrides.slot_quiver);
    }
    void SetCustomSlots(platform::SkeletonAnimation* skeleton, const std::string& slotArrow,
                        const std::string& slotHelm, const std::string& slotWeapon, const std::string& slotBag,
                        const std::string& slotQuiver);

    // Overrides from levels and spawn groups.
    void SetRunOverrideModifier(float m);
    void SetCustomAttackSpeedModifier(float v);
    void SetScaleModifier(float scaleToSet);
    void SetIsBoss(bool value) { _isBoss = value; }
    bool IsBoss() const { return _isBoss; }
    void SetAsReinforcement() { isSpawnedAsReinforcement = true; }
    void Garrison() { isGarrisoned = true; }
    void UnGarrison() { isGarrisoned = false; }
    bool ShouldTeamLoseIfThisUnitDies() const { return shouldTeamLoseIfThisUnitDies_; }
    void ShouldTeamLoseIfThisUnitDies(bool value) { shouldTeamLoseIfThisUnitDies_ = value; }
    bool IsAiDisabled() const { return isAiDisabled_; }
    void IsAiDisabled(bool value) { isAiDisabled_ = value; }

    // Queries about place and state.
    bool IsMilitaryUnit() const;
    bool IsDead() const { return health <= 0; }
    float WallBoundary() const;
    bool IsXBehindWall(float x) const;
    bool IsBehindWall() const;
    bool IsGarrisoned() const;
    float GetHeight() const;
    platform::Vec2 UnitCenter() const;
    platform::Vec2 Position() const;
    void SetPosition(platform::Vec2 point);
    void UpdateBattleFieldScale();
    bool IsUserControlled() const;  // the player's controlled unit
    bool IsTeamControlled() const;  // its team's controlled unit (the player's or a tournament opponent's)
    float TeamDirection() const;

    // Status queries (the damage pipeline fills the states).
    bool IsStunned() const;
    bool IsBurnt() const;
    bool IsPoisoned() const { return poisonPerPeriod > 0; }
    bool IsFrozen() const { return hasBeenFrozen; }
    bool IsSlowed() const { return hasBeenSlowed; }
    bool IsZombie() const { return isZombie; }
    bool IsBeingDamaged() const;
    Unit* LastAttacker() const;
    void Heal(float amount, bool canCure, bool isLifeSteal = false);
    void ApplyLifeSteal();
    void RemoveWithoutKilling();
    void Remove();

    // Selection and projectiles.
    void SelectedUnit();
    void SetStar(bool isSelected);
    void SetArrowWasStuckIn();
    void ProjectileJustShotAtMe();
    const std::vector<std::string>& StandAnimations() const { return standAnimations; }
    std::vector<std::string>& DeathAnimations() { return deathAnimations; }

    // Movement.
    void BaseRun(float x, float y, bool shouldFaceDirection);
    void PhysicsDragAndBounds();
    void SetToSimpleColliderMode(bool mode);

    // Animation state machine.
    platform::TrackEntry* PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                        bool playAfter = false, bool forcePlay = false);
    const std::string& RandomAnimation(const std::vector<std::string>& list);
    std::optional<std::string> PickAnimationFromArray(const std::vector<std::string>& list);
    platform::TrackEntry* BodyEntry() const;
    bool BodyAnimationIn(const std::vector<std::string>& list) const;
    bool IsRunning() const;
    bool IsInStandAnimation() const;
    bool IsInUnitSelectAnimation() const;
    bool IsInIdle() const;
    bool IsFalling() const;
    bool CanChangeDirection();
    bool IsFacing(platform::Vec2 point) const;
    bool IsBlocking();
    bool IsInBlockAnimation() const;
    float DetermineAttackSpeed();
    bool ShouldAttackWithBlockAttack();
    void Block();
    static float EaseOutCubic(float x);
    void OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event);

    platform::SkeletonAnimation* Skeleton() const { return skeletonAnimation.Get(); }
    platform::Rigidbody* Body() const { return rigidbody2d.Get(); }
    Ai* GetAi() const { return ai.get(); }

    // Instance fields, in declaration order.
    float scaleModifier = 1;
    float BARRICADE_WIDTH = 1.25f;
    std::vector<Unit*> targetsToHitWithSplash;
    float USER_CONTROLLED_SPEED = 1.3f;
    float DEFAULT_USER_CONTROLLED_SPEED = 1.15f;
    float USER_CONTROLLED_EXTRA_SPEED = 1.3f;
    float SKIN_HEALTH_EXTRA = 1.2f;
    float burnStartTime = -std::numeric_limits<float>::infinity();
    float burnLastBurn = -std::numeric_limits<float>::infinity();
    float slowStartTime = -std::numeric_limits<float>::infinity();
    bool hasBeenSlowed = false;
    float freezeStartTime = -std::numeric_limits<float>::infinity();
    bool hasBeenFrozen = false;
    float _currentBurnDamagePerSecond = 8;
    bool isZombie = false;
    bool isAbleToUseAbilities = true;
    float height = 0;
    int cost = 0;
    int buildTime = 0;
    int population = 1;
    Formation::Group formationGroup = Formation::Group::GIANTS;
    float userControlledDamageMultiplier = 2;
    bool hasUserControlSpeedBoost = false;
    platform::Weak<platform::SkeletonAnimation> skeletonAnimation;
    float attackSpeedModifier = 1;
    float customAttackSpeedModifier = 1;
    float directionFacing = 1;
    float intendedRunDirection = 1;
    platform::Weak<platform::Rigidbody> rigidbody2d;
    platform::Weak<platform::Collider> collider2d;
    platform::Weak<platform::Collider> critCollider2d;
    platform::Weak<platform::Collider> headShotCollider2d;
    platform::Weak<platform::BoxCollider> boxCollider2d;
    float attackRange = 1.5f;
    float attackRangeSecondLine = 1.5f;
    // Never, rather than the clock's zero: a new unit is not "damaged a moment ago" early in a run.
    float lastDamagedTime = -std::numeric_limits<float>::infinity();
    platform::Weak<Unit> lastInflictor;
    float health = 100;
    platform::Color bloodColor = platform::Color(1, 0, 0, 1);
    platform::Color enemyBloodColor = platform::Color(0, 0, 0, 1);
    platform::Color poisonDamageColor = platform::Color(0, 0, 0, 1);
    bool _isBoss = false;
    std::string enemySkin;
    std::string skin;
    platform::Vec2 originalHealthBarScale{1, 1};
    float attackPushPower = 5000;
    float attackDamage = 50;
    float maxHealth = 100;
    float runModifier = 1.7f;
    float runOverrideModifier = 1;
    std::vector<std::string> runAnimations, runWhileBlockingAnimations, standAnimations,
        transitionToStandAnimations, standWhileBlockingAnimations, attackAnimations, attackAnimationsSecondLine,
        attackWhileBlockingAnimations, deathAnimations;
    std::vector<std::string> cheeringAnimations{"Cheering"};
    std::vector<std::string> headShotDeathAnimations{"Death-Headshot"};
    std::string headShotFrontDeathAnimation = "Death-Headshot-Forward";
    std::vector<std::string> headShotSpearDeathAnimations{"Death-Headshot-Zivizuvu-Spear", "Death-Headshot-Spear"};
    std::string headShotSpearFrontDeathAnimation = "Death-Headshot-Forward-Spear";
    std::vector<std::string> blockAnimations, idleAnimations, fallAnimations, fallLongAnimations,
        knockdownAnimations;
    float stoppingDrag = 0, runningDrag = 0, blockingDrag = 0;
    float staticDrag = 10;
    float _lastIdleAnimationPlayTime = 0, _nextIdleAnimationGapTime = 0;
    float idleAnimationChance = 0.0001f;
    float idleAnimationGapTime = 8;
    float timeAfterStandingThatCanIdle = 5;
    std::string unitSelectedAnimation = "Control-Unit1";
    float hitAnimationAlpha = 1;
    std::vector<std::string> hitFrontHeadSmall, hitFrontHeadBig, hitBackHeadSmall, hitBackHeadBig, hitFrontMidSmall,
        hitFrontMidBig, hitBackMidSmall, hitBackMidBig;
    bool doesAlwaysAttack = false;
    bool doesAlwaysAttackStatue = false;
    bool isSpawnedAsReinforcement = false;
    int id = -1;
    Type type = Type::MINION;
    Type templateType = Type::MINION;
    float runPower = 50;
    bool arrowWasStuckIn = false;
    float lastRunCommand = 0;
    bool isGarrisoned = false;
    std::unique_ptr<Ai> ai;
    Team* team = nullptr;
    float timeStunnedTill = 0;
    platform::Slot* starSlot = nullptr;
    float blockTime = -std::numeric_limits<float>::infinity();  // never, so a new unit is not on guard
    bool hasHit = true;
    bool hasInited = false;
    std::string slot_helm, slot_weapon, slot_arrow1, slot_bag, slot_quiver;
    platform::Vec2 originalScale{1, 1};
    bool hasSetBoxColliderScale = false;
    float lastProjectileShotAtMe = -std::numeric_limits<float>::infinity();
    bool hitAppliesStun = false;
    Type deadToSpawn = Type::ZOMBIE;
    float deadHealthModifier = 0.5f, deadDamageMultiplier = 0.5f;
    float deadScaleModifier = 1;
    platform::Weak<HealthBar> healthBar;
    float healthBarHeadOffset = 0.08f;
    float healthBarScalingRatio = 1;
    float headShotBonusDamage = 30;
    float healthMutliplier = 1;
    float damageMultiplier = 1;
    std::string spawnSound = "Spawn";
    std::string deathSound = "Death";
    std::string headShotDeathSound;
    std::string painSound = "Pain";
    std::string impactSound = "ImpactGeneric";
    std::string strikeSound = "StrikeGeneric";
    std::string blockSound = "BlockGeneric";
    std::string neutralAnimationAfterBlocking;
    std::shared_ptr<platform::Animation> basicRunWithOnlyArms;
    float lastGarrisonHealthTime = 0;
    float garrisonHealRatePerSecond = 4;
    float garrisonTimePeriod = 2;
    int critBonusDamageInflictedToSelf = 0;
    int lifeStealed = 0;
    float healthPercentageToSkirmishUntil = 0.8f;
    float lastHealthChange = 0;
    float healthBarShowTimeAfterChange = 5;
    float attackRangeMultiplier = 1;
    platform::Slot* swooshSlot = nullptr;
    int poisonPerPeriod = 0;
    float poisonTimePeriod = 2;
    float lastPoisonTime = 0;
    bool isBeingReaped = false;
    float pushAwayFactor = 1;
    bool isInSimpleColliderMode = false;
    std::vector<platform::Weak<platform::Collider>> allBodyColliders;
    std::vector<platform::Weak<platform::BoneFollower>> allBoneFollowers;
    bool isSelectable = true;
    const Skin* currentSkin = nullptr;
    int skinLevelOverride = -1;
    std::weak_ptr<platform::TrackEntry> currentHitAnimation;
    float _freezeTimeScale = 0;
    float _lastTimePainSound = 0;
    float _lastTimeDamagedATarget = -std::numeric_limits<float>::infinity();
    float _timeTransitionedToStanding = 0;
    bool isSpawnedFromUndeadSkin = false;

    // Template settings not in the table: where the template's colliders and the
    // health-bar resource are found, and the rigid body's mass.
    std::string critColliderPath, headShotColliderPath, boxColliderPath;
    std::string healthBarCanvas = "HealthBarCanvas";
    // The damage pipeline's tunable numbers: the share a guard lets through, the
    // factor of a hit in the back, how long a corpse lies, and when a raised dead rises.
    float blockedDamageShare = 0.3f;
    float backHitDamageFactor = 2;
    float corpseLifetime = 25;
    float deadRiseDelay = 2;

protected:
    float Now() const;
    float UnscaledNow() const;
    bool HasBattleInput() const;
    // Per-frame animation work, in the order UpdateFrame calls it.
    void UpdateHitAnimation();
    bool UpdateEndOfBattleAnimation();
    void UpdateBlock();
    void UpdateFacing();
    void UpdateRunStandAndIdle();
    void SetStandAnimationIfBodyTrackEmpty();
    // Fixed-step limits.
    void PushOutOfOwnBase();
    void LimitToEnemyWall();
    void LimitToBarricades();
    void UpdateBurn();
    void UpdateFreeze();
    void UpdateRegeneration();
    void UpdateGarrisonHealing();
    void UpdatePoison();
    bool IsOnFriendlyTeam() const;
    bool IsOnEnemyTeam() const;
    // The centre and size of what is drawn of the unit: its box, else its root collider.
    platform::Rect RendererBounds() const;

private:
    // Template values that kinds, upgrades and overrides change, saved at the first Init.
    struct TemplateStats {
        float maxHealth = 100, attackDamage = 50, runPower = 50;
        float runningDrag = 0, stoppingDrag = 0, blockingDrag = 0;
        float attackRange = 1.5f, attackRangeSecondLine = 1.5f, attackSpeedModifier = 1;
    };

    void FirstInit();
    void PrepareForReuse();
    void SaveTemplateStats();
    void RestoreTemplateStats();
    void BuildRunWithOnlyArms();
    void SetMixDefaults();
    void ResolveTemplateColliders();
    void MoveCollidersToBodyLayers();
    void CollectBodyColliders();
    void SetBoneFollowersEnabled(bool on);
    void ChooseNextIdleGap();
    float WallX() const;
    float BodySpeed() const;
    platform::TrackEntry* OverlayEntry() const;
    bool IsInAttackAnimation() const;
    void StartGuard(platform::SkeletonAnimation& skeleton);
    float HitAlpha(float trackTime) const;
    void RunHome();
    const std::string& ChooseFrom(const std::vector<std::string>& list);
    const std::string& ChooseStandAnimation();
    const std::string& ChooseRunAnimation();
    platform::TrackEntry* PlayRunAnimation();
    void StandFromRunning();
    bool IsTransitionToStandDue() const;
    Unit* EnemyMostForwardUnit() const;
    bool IsIdleDue();
    void PlayEventSound(const platform::EventData& event);
    void SetDrag(float drag);
    void ClampToBand();
    void StopAt(float x);
    platform::Vec3 SoundPosition() const;
    // The damage pipeline, step by step (Damage makes the record and runs it).
    void ApplyDamage(float amount, Unit* inflictor, DamageParameters& p);
    void PlayDamageSounds(const Unit* inflictor);
    float ModifiedDamage(float amount, Unit* inflictor, bool fromBehind, DamageParameters& p);
    void ShowDamageNumber(float a, const DamageParameters& p, const Unit* inflictor);
    void SpawnBlood(float a, const DamageParameters& p, const Unit* inflictor);
    void EmitStones(const DamageParameters& p, const Unit* inflictor);
    void ReflectDamage(float a, const DamageParameters& p, Unit* inflictor);
    void ApplyInflictorPerks(const Unit& inflictor);
    void LoseHealth(float a);
    Unit* FindMeleeTarget(float reach) const;
    // Death.
    void PlayDeathAnimation(bool isHeadShot, int dir, bool isSpearHeadShot);
    void RemoveTheSwoosh();
    Team* TeamToRiseFor(const Unit* inflictor) const;
    platform::Routine RiseAsDead(Team& risingFor);

    TemplateStats templateStats_;
    bool hasCollectedColliders_ = false;
    bool shouldTeamLoseIfThisUnitDies_ = false;
    bool isAiDisabled_ = false;
    std::string settingsError_;
    int animationListenerId_ = 0;
};

}  // namespace quendar
