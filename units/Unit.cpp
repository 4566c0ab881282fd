/*
 * Runs a battle unit from pooled template to death: Init prepares it for a side, the fixed step
 * applies status effects and position limits, and the frame step drives animation, facing and
 * drawing. Much of the detailed work is forwarded to helpers that act on the unit's own fields;
 * movement, animation, status and collider helpers are created per call, while combat, death and
 * health bar helpers live as long as the unit. Init has to come before the unit fights, because it
 * sets the team, skin, health and AI that the update steps read.
 */
#include "units/Unit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleRegistry.h"
#include "units/Arrow.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "units/HealthBar.h"
#include "battle/BattleLevel.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/SpellBoost.h"
#include "battle/Team.h"
#include "battle/TeamRecords.h"
#include "battle/UserInterface.h"
#include "units/UnitAiMakers.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"
#include "units/UnitAnimator.h"
#include "units/UnitColliders.h"
#include "units/UnitCombat.h"
#include "units/UnitDeath.h"
#include "units/UnitDescription.h"
#include "units/UnitDescriptions.h"
#include "units/UnitHealthBar.h"
#include "units/UnitMovement.h"
#include "units/UnitStatusEffects.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
// How long a hit keeps a unit "being damaged", and how long it remembers who struck it.
constexpr float kBeingDamagedTime = 2;
constexpr float kLastAttackerMemory = 5;

void VisitTypeSetting(platform::SettingsVisitor& settings, const char* name, Unit::Type& field) {
    platform::VisitEnumSetting(settings, name, field, Unit::TypeNames());
}

void VisitGroupSetting(platform::SettingsVisitor& settings, const char* name, Formation::Group& field) {
    platform::VisitEnumSetting(settings, name, field, Formation::GroupNames());
}

}  // namespace

// The three owned helpers receive a reference to a unit that is still being constructed, so their
// constructors can keep that reference but must not rely on fields of the unit that are not yet
// initialised.
Unit::Unit()
    : healthBar_(std::make_unique<UnitHealthBar>(*this)),
      combat_(std::make_unique<UnitCombat>(*this)),
      death_(std::make_unique<UnitDeath>(*this)) {
    // These strings are the names the methods are reached by, separate from the C++ names, so
    // renaming a method leaves its string as it was. The lambdas capture this and are valid only
    // as long as the unit exists.
    RegisterMethod("Remove", [this] { Remove(); });
    RegisterMethod("RemoveTheSwoosh", [this] { death_->RemoveTheSwoosh(); });
}

// Defaulted here and not in the header because destroying the unique_ptr members needs the
// complete helper types, whose headers are included above.
Unit::~Unit() = default;

// A new helper is built around the unit on every call. Anything that has to last from one call to
// the next must therefore be stored in the unit, not in the helper.
UnitMovement Unit::Movement() { return UnitMovement(*this); }
UnitAnimator Unit::Animator() { return UnitAnimator(*this); }
// The helper's constructor takes a mutable unit, hence the const_cast. Returning the helper as
// const limits callers to its const queries, which keeps the const methods further down from
// changing the unit through it.
const UnitAnimator Unit::Animator() const { return UnitAnimator(const_cast<Unit&>(*this)); }
UnitStatusEffects Unit::Status() { return UnitStatusEffects(*this); }
UnitColliders Unit::Colliders() { return UnitColliders(*this); }

// ---------------------------------------------------------------- settings

void Unit::VisitSettings(platform::SettingsVisitor& s) {
    // The first argument is the key the setting is stored under and need not match the field name;
    // attackAnimations does, critCollider2d does not. Changing a key cuts existing data off from
    // its field, while renaming a field is harmless.
    s("BARRICADE_WIDTH", BARRICADE_WIDTH);
    s("USER_CONTROLLED_SPEED", USER_CONTROLLED_SPEED);
    s("DEFAULT_USER_CONTROLLED_SPEED", DEFAULT_USER_CONTROLLED_SPEED);
    s("USER_CONTROLLED_EXTRA_SPEED", USER_CONTROLLED_EXTRA_SPEED);
    s("SKIN_HEALTH_EXTRA", SKIN_HEALTH_EXTRA);
    s("isZombie", isZombie);
    s("cost", cost);
    s("buildTime", buildTime);
    s("population", population);
    VisitGroupSetting(s, "formationGroup", formationGroup);
    s("userControlledDamageMultiplier", userControlledDamageMultiplier);
    s("hasUserControlSpeedBoost", hasUserControlSpeedBoost);
    s("attackSpeedModifier", attackSpeedModifier);
    // The three collider keys fill path strings and not the collider members themselves.
    s("critCollider2d", critColliderPath);
    s("headShotCollider2d", headShotColliderPath);
    s("boxCollider2d", boxColliderPath);
    s("attackRange", attackRange);
    s("attackRangeSecondLine", attackRangeSecondLine);
    s("health", health);
    s("bloodColor", bloodColor);
    s("enemyBloodColor", enemyBloodColor);
    s("poisonDamageColor", poisonDamageColor);
    s("enemySkin", enemySkin);
    s("skin", skin);
    s("attackPushPower", attackPushPower);
    s("attackDamage", attackDamage);
    s("maxHealth", maxHealth);
    s("runModifier", runModifier);
    s("runAnimations", runAnimations.Edit());
    s("runWhileBlockingAnimations", runWhileBlockingAnimations.Edit());
    s("standAnimations", standAnimations.Edit());
    s("transitionToStandAnimations", transitionToStandAnimations.Edit());
    s("standWhileBlockingAnimations", standWhileBlockingAnimations.Edit());
    s("attackAnimations", attackAnimations.Edit());
    s("attackAnimationsSecondLine", attackAnimationsSecondLine.Edit());
    s("attackWhileBlockingAnimations", attackWhileBlockingAnimations.Edit());
    s("deathAnimations", deathAnimations);
    s("cheeringAnimations", cheeringAnimations.Edit());
    s("headShotDeathAnimations", headShotDeathAnimations);
    s("headShotFrontDeathAnimation", headShotFrontDeathAnimation);
    s("headShotSpearDeathAnimations", headShotSpearDeathAnimations);
    s("headShotSpearFrontDeathAnimation", headShotSpearFrontDeathAnimation);
    s("blockAnimations", blockAnimations.Edit());
    s("idleAnimations", idleAnimations.Edit());
    s("fallAnimations", fallAnimations.Edit());
    s("fallLongAnimations", fallLongAnimations.Edit());
    s("knockdownAnimations", knockdownAnimations);
    s("stoppingDrag", stoppingDrag);
    s("runningDrag", runningDrag);
    s("blockingDrag", blockingDrag);
    s("staticDrag", staticDrag);
    s("idleAnimationChance", idleAnimationChance);
    s("idleAnimationGapTime", idleAnimationGapTime);
    s("timeAfterStandingThatCanIdle", timeAfterStandingThatCanIdle);
    s("unitSelectedAnimation", unitSelectedAnimation);
    s("hitAnimationAlpha", hitAnimationAlpha);
    s("hitFrontHeadSmall", hitFrontHeadSmall);
    s("hitFrontHeadBig", hitFrontHeadBig);
    s("hitBackHeadSmall", hitBackHeadSmall);
    s("hitBackHeadBig", hitBackHeadBig);
    s("hitFrontMidSmall", hitFrontMidSmall);
    s("hitFrontMidBig", hitFrontMidBig);
    s("hitBackMidSmall", hitBackMidSmall);
    s("hitBackMidBig", hitBackMidBig);
    // The two types are set separately. The code branches on type for behaviour and price, while
    // templateType is what the player's current skin is looked up by, so a variant can behave as
    // one type and wear the skin of another.
    VisitTypeSetting(s, "unitType", type);
    VisitTypeSetting(s, "templateType", templateType);
    s("runPower", runPower);
    s("hitAppliesStun", hitAppliesStun);
    VisitTypeSetting(s, "deadToSpawn", deadToSpawn);
    s("deadHealthModifier", deadHealthModifier);
    s("deadDamageMultiplier", deadDamageMultiplier);
    s("deadScaleModifier", deadScaleModifier);
    s("healthBarHeadOffset", healthBarHeadOffset);
    s("healthBarScalingRatio", healthBarScalingRatio);
    s("headShotBonusDamage", headShotBonusDamage);
    s("spawnSound", spawnSound);
    s("deathSound", deathSound);
    s("headShotDeathSound", headShotDeathSound);
    s("painSound", painSound);
    s("impactSound", impactSound);
    s("strikeSound", strikeSound);
    s("blockSound", blockSound);
    s("slot_helm", slot_helm);
    s("slot_weapon", slot_weapon);
    s("slot_arrow1", slot_arrow1);
    s("slot_bag", slot_bag);
    s("slot_quiver", slot_quiver);
    s("neutralAnimationAfterBlocking", neutralAnimationAfterBlocking);
    s("garrisonHealRatePerSecond", garrisonHealRatePerSecond);
    s("garrisonTimePeriod", garrisonTimePeriod);
    s("critBonusDamageInflictedToSelf", critBonusDamageInflictedToSelf);
    s("healthPercentageToSkirmishUntil", healthPercentageToSkirmishUntil);
    s("healthBarShowTimeAfterChange", healthBarShowTimeAfterChange);
    s("poisonTimePeriod", poisonTimePeriod);
    s("pushAwayFactor", pushAwayFactor);
    s("isSelectable", isSelectable);
    s("healthBarCanvas", healthBarCanvas);
    s("blockedDamageShare", blockedDamageShare);
    s("backHitDamageFactor", backHitDamageFactor);
    s("corpseLifetime", corpseLifetime);
    s("deadRiseDelay", deadRiseDelay);
}

// Returns an empty string when the settings are usable, otherwise a message for the first problem
// found.
std::string Unit::CheckSettings() const {
    // The base frame routine picks from these lists without testing for an empty
    // one; statues and barricades run frame routines of their own.
    if (type == Type::STATUE || type == Type::BARRICADE) return {};
    // Holds pointers to the lists, so nothing is copied. A further list that the frame routine
    // indexes without testing belongs in this table too.
    const std::pair<const char*, const std::vector<std::string>*> indexed[] = {
        {"runAnimations", &runAnimations.names()},
        {"standAnimations", &standAnimations.names()},
        {"attackAnimations", &attackAnimations.names()}};
    // Stops at the first empty list: if both runAnimations and attackAnimations are empty, only
    // runAnimations is reported, and the other shows up on the next check.
    for (const auto& [name, list] : indexed)
        if (list->empty()) return std::string("\"") + name + "\" is empty; a unit needs at least one";
    return {};
}

// ---------------------------------------------------------------- engine callbacks

void Unit::Awake() {
    // May be null when the object has no collider of its own, which is why Init and RendererBounds
    // test it before use.
    collider2d = gameObject().GetComponent<platform::Collider>();
    Colliders().ResolveTemplateColliders();
}

void Unit::Start() {
    Animator().BuildRunWithOnlyArms();
    Animator().SetMixDefaults();
}

// Status effects and position limits belong to the fixed step; animation, facing and draw order
// belong to the frame. Both stop early while HasBattleInput() is false, though burn, slow and
// freeze are updated before that test.
void Unit::FixedUpdate() { UpdateStep(); }
void Unit::Update() { UpdateFrame(); }
void Unit::LateUpdate() { EndOfFrame(); }

// ---------------------------------------------------------------- clocks and context

std::unique_ptr<UnitAi> Unit::MakeAi(AiKind kind) { return UnitAiMakers::Of(engine()).Make(kind, *this); }

Vec3 Unit::SoundPosition() const { return transform().Position(); }

// ---------------------------------------------------------------- Init

void Unit::Init(Team* teamToJoin) {
    // Lookups that last for the object's whole existence happen once. They have to precede
    // PrepareForReuse, which dereferences the description_ pointer that FirstInit sets.
    if (!hasInited) FirstInit();
    PrepareForReuse();
    SetToSetupPose();
    // The side is judged by teamToJoin because the team field is not assigned until further down
    // and may still hold the side of the previous life. With currentSkin set here, GetCurrentSkin
    // answers without looking at that old team.
    if (GameController::Instance(engine()) && teamToJoin == GameController::Instance(engine())->FriendlyTeam())
        currentSkin = SkinShopController::Of(engine()).GetCurrentSkin(templateType);
    // The template's attachments go on first so that campaign data, applied next for the friendly
    // side, can replace them.
    SetSlots(Skeleton());
    if (GameController::Instance(engine()) && teamToJoin == GameController::Instance(engine())->FriendlyTeam())
        SetSlotsFromCampaignData(Skeleton(), true);
    if (auto* skeleton = Skeleton(); skeleton && skeleton->skeleton())
        swooshSlot = skeleton->skeleton()->FindSlot("Swoosh");
    team = teamToJoin;
    // Must follow the team assignment and the reset in PrepareForReuse: MaxHealth reads the team
    // for the difficulty factor, and the multiplier and skin for the rest.
    health = MaxHealth();
    lastRunCommand = Now();
    ai = MakeAi(AiKind::PLAIN);
    hasInited = true;
    SetEnabled(true);
    if (collider2d) collider2d->SetEnabled(true);
    poisonPerPeriod = 0;
    hasBeenSlowed = false;
    SoundManager::PlayRandomSound(engine(), spawnSound, SoundPosition(), 1.5f, false, 40, SoundManager::MIXER_GROUP::DEFAULT);
    // The bar outlives a single life, so its colour and side are set again on every Init. A
    // positive team direction picks goodBar, anything else badBar.
    if (auto* bar = healthBar.Get()) {
        bar->bar.color = platform::Color::White();
        bar->bar.sprite = TeamDirection() > 0 ? bar->goodBar : bar->badBar;
    }
    SetStar(false);
    // Draw order and scale are refreshed for the position the unit has now; SetPosition repeats
    // both when the unit is moved afterwards.
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    UpdateBattleFieldScale();
}

// Collects what stays the same through every later life of the object. Skeleton and health bar may
// be missing, so the skeleton is tested at each use.
void Unit::FirstInit() {
    skeletonAnimation = gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    auto* skeleton = Skeleton();
    if (skeleton && skeleton->skeleton()) starSlot = skeleton->skeleton()->FindSlot("root");
    if (skeleton) skeleton->sortingLayer = "Stage";
    rigidbody2d = gameObject().GetComponent<platform::Rigidbody>();
    // A box collider that is already set is kept; the search among the children is only the
    // fallback.
    if (!boxCollider2d) boxCollider2d = gameObject().GetComponentInChildren<platform::BoxCollider>(true);
    Colliders().MoveCollidersToBodyLayers();
    // Added once per object. Registering in Init instead would add another listener with each
    // reuse, and a single animation event would then be handled several times.
    if (skeleton && skeleton->state()) {
        platform::AnimationListener listener;
        listener.onEvent = [this](platform::TrackEntry& entry, const platform::EventData& event) {
            OnAnimationEvent(entry, event);
        };
        animationListenerId_ = skeleton->state()->AddListener(std::move(listener));
    }
    Animator().ChooseNextIdleGap();
    _lastIdleAnimationPlayTime = Now();
    // Has to be read before the first UpdateBattleFieldScale, which writes a scaled value into
    // this same transform; read later, the battlefield factor would be counted twice.
    if (skeleton) originalScale = skeleton->transform().localScale();
    description_ = &UnitDescriptions::Of(engine()).ForUnit(*this);
    CreateHealthBar();
    if (skeleton) skeleton->timeScale = 1;
    hasBeenFrozen = false;
    hasBeenSlowed = false;
    lastHealthChange = Now();
}

// A reused unit starts from its template values: what the last life's
// overrides, upgrades and status effects changed is put back first.
void Unit::PrepareForReuse() {
    // Restoring the template stats comes first, so that MaxHealth, called later in Init, does not
    // build on values left over from the last life.
    description_->RestoreStats(*this);
    ResetOverrides();
    std::vector<Arrow*> stuck;
    // Arrows that hit the unit in its last life may still hang below it as children. They are
    // deactivated here so the new unit does not appear with them.
    gameObject().GetComponentsInChildren(stuck, true);
    for (Arrow* arrow : stuck) arrow->SetInActive();
    // Without this reset ShouldUseSimpleColliderMode would go on refusing the simple mode for a
    // unit that is no longer carrying arrows.
    arrowWasStuckIn = false;
    IsBeingReaped(false);
    SetToSimpleColliderMode(false);
    Colliders().SetBoneFollowersEnabled(false);
    doesAlwaysAttack = false;
    doesAlwaysAttackStatue = false;
    isSpawnedAsReinforcement = false;
    burnStartTime = burnLastBurn = -std::numeric_limits<float>::infinity();
    lifeStealed = 0;
    timeStunnedTill = 0;
    hasBeenFrozen = false;
    if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
    IsAiDisabled(false);
    directionFacing = 1;
    // Minus infinity stands for not yet damaged. The time since the last hit then comes out as
    // plus infinity, which is above both time limits, so even at clock time 0 a fresh unit does
    // not count as being damaged.
    lastDamagedTime = -std::numeric_limits<float>::infinity();
    lastInflictor.Reset();
}

// A factor of 1 is neutral in every product these fields enter. Clearing the boss flag also makes
// the unit freezable again through CanBeFrozen.
void Unit::ResetOverrides() {
    healthMutliplier = 1;
    damageMultiplier = 1;
    runOverrideModifier = 1;
    customAttackSpeedModifier = 1;
    attackRangeMultiplier = 1;
    _isBoss = false;
    shouldTeamLoseIfThisUnitDies_ = false;
    // Goes through the setter so the transform is reset together with the field: a unit left at
    // scale 1.5 returns to 1, keeping the side it is mirrored to. If the field is already 1,
    // nothing is touched.
    SetScaleModifier(1);
}

// ---------------------------------------------------------------- template data and prices

int Unit::GetCost(bool isOwnedByUser) const {
    // The skin is passed on only for the user's own units; for others the price is worked out with
    // a null skin.
    return UnitDescription::Price(engine(), cost, type, isOwnedByUser ? GetCurrentSkin() : nullptr, isOwnedByUser);
}

// The object comes from the pool and may have lived before, so it needs Init before it is used in
// battle.
platform::GameObject* Unit::CreateUnit(platform::Engine& engine, Type unitType) { return Pools::GetUnit(engine, unitType); }

// Multiplies the template value by the override, then the skin, then the level's difficulty. With
// maxHealth 100, a multiplier of 1.5, no skin bonus and a difficulty factor of 1.2 on the enemy
// side, the result is 100 * 1.5 * 1.2 = 180.
float Unit::MaxHealth() const {
    float result = maxHealth * healthMutliplier;
    // SKIN_HEALTH_EXTRA is a factor and not an amount to add: 1.1 means ten percent more, and 0
    // would leave the unit without health.
    if (const Skin* skinNow = GetCurrentSkin(); skinNow && skinNow->hasExtraHealth) result *= SKIN_HEALTH_EXTRA;
    if (!team) return result;
    const BattleRegistry& registry = Registry();
    const GameController* controller = registry.gameController;
    // The level stays null for the friendly side, and when there is no controller, so the
    // difficulty factor touches enemy units only.
    const BattleLevel* level = controller && team == controller->EnemyTeam() ? registry.level : nullptr;
    if (level) result *= level->difficultyModifiers.health;
    return result;
}

void Unit::SetMultipliers(float healthMultiplierToSet, float damageMultiplierToSet) {
    // Zero stands for "not set" and becomes the neutral 1, so SetMultipliers(0, 2) doubles the
    // damage and leaves the health factor at 1. Health is then refilled to the new maximum, so a
    // call in mid-fight also heals the unit completely.
    healthMutliplier = healthMultiplierToSet == 0 ? 1 : healthMultiplierToSet;
    damageMultiplier = damageMultiplierToSet == 0 ? 1 : damageMultiplierToSet;
    health = MaxHealth();
}

// ---------------------------------------------------------------- skins and slots

const Skin* Unit::GetCurrentSkin() const {
    // An explicitly set skin wins on either side. Without one, an enemy unit gets the shared None
    // skin, and any other unit, including one with no team yet, gets the player's choice for its
    // template type.
    if (currentSkin) return currentSkin;
    if (IsOnEnemyTeam()) return &SkinShopController::None();
    return SkinShopController::Of(engine()).GetCurrentSkin(templateType);
}

void Unit::SetSkin(const Skin* skinToSet, int overrideLevel) {
    currentSkin = skinToSet;
    skinLevelOverride = overrideLevel;
    // None is a single shared object recognised by its address, so a copy of it would not be
    // treated as "no skin". For None the slots are left as they are.
    if (skinToSet != &SkinShopController::None())
        SetSlotsFromCampaignData(Skeleton(),
                                 GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam());
}

int Unit::GetEnemyTeamUpgradeLevel() const {
    // An override of -1 means none was given. The level then follows the campaign difficulty,
    // shifted by one so that the difficulty with value 0 gives level 1.
    return skinLevelOverride == -1 ? static_cast<int>(CampaignData::Of(engine()).difficulty) + 1 : skinLevelOverride;
}

void Unit::SetSlots(platform::SkeletonAnimation* skeleton) {
    SetSlot(skeleton, SLOT_ARROW, slot_arrow1);
    SetSlot(skeleton, SLOT_HELMET, slot_helm);
    SetSlot(skeleton, SLOT_WEAPON, slot_weapon);
    SetSlot(skeleton, SLOT_BAG, slot_bag);
    SetSlot(skeleton, SLOT_QUIVER, slot_quiver);
}

void Unit::SetSlot(platform::SkeletonAnimation* skeleton, const std::string& slot,
                   const std::optional<std::string>& attachment) {
    // There are three cases: a name puts that attachment on, an empty string leaves the slot as it
    // is, and no value at all clears the slot. Only the empty string returns here; a missing value
    // goes on and is passed to the skeleton as an empty name.
    if (attachment && attachment->empty()) return;
    if (!skeleton || !skeleton->skeleton()) {
        platform::Log::Info("Can't find skin: no skeleton for slot " + slot);
        return;
    }
    const std::string name = attachment.value_or("");  // the skeleton empties a slot for ""
    if (!skeleton->skeleton()->SetAttachment(slot, name))
        platform::Log::Info("Can't find skin: no attachment \"" + name + "\" for slot \"" + slot + "\"");
}

void Unit::SetSlot(platform::Skeleton& menuSkeleton, const std::string& slot,
                   const std::optional<std::string>& attachment) {
    // Follows the same three cases as the overload above, but a failed attachment is not logged.
    if (attachment && attachment->empty()) return;
    menuSkeleton.SetAttachment(slot, attachment.value_or(""));
}

void Unit::SetCustomSlots(const UnitOverrides& overrides) { SetCustomSlots(Skeleton(), overrides); }

// Plain strings cannot express the missing value, so this call can replace attachments or leave
// them alone, but it cannot clear a slot.
void Unit::SetCustomSlots(platform::SkeletonAnimation* skeleton, const std::string& slotArrow,
                          const std::string& slotHelm, const std::string& slotWeapon, const std::string& slotBag,
                          const std::string& slotQuiver) {
    SetSlot(skeleton, SLOT_ARROW, slotArrow);
    SetSlot(skeleton, SLOT_HELMET, slotHelm);
    SetSlot(skeleton, SLOT_WEAPON, slotWeapon);
    SetSlot(skeleton, SLOT_BAG, slotBag);
    SetSlot(skeleton, SLOT_QUIVER, slotQuiver);
}

// The base unit adds nothing to its template slots. Init and SetSkin call SetSlotsFromCampaignData
// after currentSkin is set, so code that fills it in can rely on GetCurrentSkin.
void Unit::SetSlotsFromCampaignData(platform::SkeletonAnimation*, bool) {}
void Unit::SetSlotsForSkinSelect(platform::Skeleton&, const Skin*, int) {}

void Unit::SetUpgradeSlots(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel,
                           Skin::SkinableUnit kind, std::span<const UpgradeSlot> slots) {
    const Skin* skinNow = GetCurrentSkin();
    // A unit in its first life has no skeleton yet; Init dresses it once it has.
    if (!skinNow || skinNow == &SkinShopController::None() || !skeleton || !skeleton->skeleton()) return;
    const SkinShopController& store = SkinShopController::Of(engine());
    for (const UpgradeSlot& upgrade : slots) {
        // The player's level is looked up per upgrade key, so two slots can show different levels;
        // the other branch gives the same level to every slot.
        const int level = shouldUseCampaignUpgradeLevel ? CampaignData::Of(engine()).GetUpgradeLevel(upgrade.upgradeKey)
                                                        : GetEnemyTeamUpgradeLevel();
        // The attachment is looked up under upgrade.slot but placed on wornOn when that is given,
        // for pieces whose store entry and skeleton slot have different names.
        SetSlot(skeleton, upgrade.wornOn ? upgrade.wornOn : upgrade.slot,
                store.GetAttachment(kind, skinNow->name, upgrade.slot, level));
    }
}

// Dresses a menu skeleton that belongs to no battle unit, so the skin and a single level for all
// slots come from the caller, not from the team or the campaign.
void Unit::SetSkinSelectSlots(platform::Skeleton& menuSkeleton, const Skin* skin, int level, Skin::SkinableUnit kind,
                              std::span<const UpgradeSlot> slots) {
    if (!skin) return;
    const SkinShopController& store = SkinShopController::Of(engine());
    for (const UpgradeSlot& upgrade : slots)
        SetSlot(menuSkeleton, upgrade.wornOn ? upgrade.wornOn : upgrade.slot,
                store.GetAttachment(kind, skin->name, upgrade.slot, level));
}

// ---------------------------------------------------------------- overrides

void Unit::SetRunOverrideModifier(float m) {
    // Zero keeps the current modifier. This differs from SetMultipliers, where zero puts the
    // factor back to 1.
    if (m != 0) runOverrideModifier = m;
}

void Unit::SetCustomAttackSpeedModifier(float v) {
    if (v != 0) customAttackSpeedModifier = v;
}

void Unit::SetScaleModifier(float scaleToSet) {
    // Zero is ignored, as it would collapse the unit. The tolerance is the smallest positive
    // float, so this is in effect a test for equality that skips writing the same scale again.
    if (scaleToSet == 0 || std::abs(scaleToSet - scaleModifier) <= std::numeric_limits<float>::denorm_min()) return;
    // The sign of x carries the mirroring, so it is kept: a unit at x scale -1 that is set to 1.5
    // becomes (-1.5, 1.5) and does not flip round.
    const float side = platform::Sign(transform().localScale().x);
    transform().SetLocalScale(Vec2{scaleToSet * side, scaleToSet});
    scaleModifier = scaleToSet;
}

// ---------------------------------------------------------------- place queries

bool Unit::IsMilitaryUnit() const { return type != Type::MINER && type != Type::STATUE; }

bool Unit::IsGarrisoned() const {
    // The unit's own flag first: most units are not in the wall, and need no further look.
    if (!isGarrisoned || IsUserControlled()) return false;
    const platform::GameObject* wall = OwnWall();
    if (!wall) return false;
    const float d = static_cast<float>(team->direction);  // a wall implies a side
    // Multiplying by the direction lets one comparison serve both sides. With direction -1, a wall
    // at x 50 and a unit at x 60, it tests -60 < -50, so the unit is behind its wall; at x 40 it
    // tests -40 < -50 and is not.
    return Position().x * d < wall->transform().Position().x * d;
}

float Unit::GetHeight() const {
    // Height is measured to the head collider only while that collider is enabled. A head 2 units
    // above the position gives 2 * 0.9 = 1.8; otherwise the height field is used, so the result
    // can change with the collider mode.
    if (auto* head = headShotCollider2d.Get(); head && head->enabled())
        return (head->transform().Position().y - Position().y) * 0.9f;
    return height;
}

// Position is taken as the foot of the unit, so a height of 1.8 puts the centre 0.9 above it.
Vec2 Unit::UnitCenter() const { return Position() + Vec2{0, GetHeight() / 2}; }

// Scale depends on y, and the render layer is refreshed with every move, so moving the transform
// directly would leave both out of date until the next frame that refreshes them.
void Unit::SetPosition(Vec2 point) {
    transform().SetPosition(point);
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    UpdateBattleFieldScale();
}

void Unit::UpdateBattleFieldScale() {
    // Starts from originalScale each time and not from the current scale, so calling it every
    // frame does not make the factor pile up.
    if (auto* skeleton = Skeleton())
        skeleton->transform().SetLocalScale(originalScale * BattlefieldPresenter::BattlefieldScale(Position().y));
}

// ---------------------------------------------------------------- selection and projectiles

void Unit::SelectedUnit() {
    SoundManager::PlaySoundUserInterface(engine(), "UnitSelected", 1);
    const bool large = type == Type::GIANT_BOSS || type == Type::GIANT_LEADER;
    if (auto* effect = Pools::GetEffect(engine(), large ? "UnitSelectLarge" : "UnitSelect")) {
        effect->transform().SetPosition(transform().Position());
        effect->SetParent(&gameObject(), true);
    }
    // Played only from a stand animation, so that selecting a unit does not break off its run or
    // attack.
    if (IsInStandAnimation()) PlayAnimation(unitSelectedAnimation, false, 1, kBodyTrack);
}

void Unit::SetStar(bool isSelected) {
    auto* skeleton = Skeleton();
    if (!starSlot || !skeleton || !skeleton->skeleton()) return;
    const bool friendly = GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam();
    // The star is an attachment on the slot named root. A null attachment hides it, and the side
    // decides which of the two star images is shown.
    starSlot->attachment =
        isSelected ? skeleton->skeleton()->GetAttachment("root", friendly ? "Starwdropshadow" : "StarEnemy") : nullptr;
}

std::optional<Vec3> Unit::HealthBarPosition() const {
    const HealthBar* bar = healthBar.Get();
    if (!bar) return std::nullopt;
    return bar->transform().Position();
}

void Unit::SetArrowWasStuckIn() {
    // From here until the next PrepareForReuse the unit, unless it is a statue, keeps its detailed
    // colliders.
    arrowWasStuckIn = true;
    Colliders().SetBoneFollowersEnabled(true);
}

// Uses unscaled time because ShouldUseSimpleColliderMode subtracts it from the same clock; mixing
// in the battle clock would distort the three seconds when the game speed changes.
void Unit::ProjectileJustShotAtMe() { lastProjectileShotAtMe = UnscaledNow(); }

// ---------------------------------------------------------------- colliders

bool Unit::ShouldUseSimpleColliderMode() {
    // The order matters: a statue stays simple even with an arrow in it, while for other units a
    // stuck arrow rules the simple mode out.
    if (type == Type::STATUE) return true;
    if (arrowWasStuckIn) return false;
    const bool front = ai && ai->isAtFrontOfFormation;
    // Simple colliders need three quiet seconds, normal scale and a place away from the front. A
    // unit shot at when the clock read 10 still has detailed colliders at 12.5 and may go back to
    // simple ones at 13.
    return UnscaledNow() - lastProjectileShotAtMe >= 3 && scaleModifier == 1 && !front;
}

void Unit::SwitchColliderMode(bool mode) { Colliders().SetToSimpleColliderMode(mode); }

// ---------------------------------------------------------------- fixed step

void Unit::UpdateStep() {
    if (!team) return;
    // These updates come before the return for frozen units, so that effects go on running, and
    // the freeze itself is still looked after, while the unit cannot act.
    Status().UpdateBurn();
    UpdateSlow();
    Status().UpdateFreeze();
    // Only a slowed or frozen skeleton runs off full speed, so the animation questions wait for one.
    if (auto* skeleton = Skeleton(); skeleton && skeleton->timeScale != 1 && MustRunAtFullTimeScale())
        skeleton->timeScale = 1;
    if (hasBeenFrozen) return;
    if (isBeingReaped)  // rare: the unit's own flag before the controller
        if (const GameController* controller = Registry().gameController; controller && !controller->WinningTeam())
            BaseRun(TeamDirection() * 1000, 0, true);
    if (!HasBattleInput()) return;
    Movement().PushOutOfOwnBase();
    Movement().LimitToEnemyWall();
    Movement().LimitToBarricades();
    Status().UpdateRegeneration();
    Status().UpdateGarrisonHealing();
    Status().UpdatePoison();
    PushOffStatues();
    PushApart();
}

// Both are called at the end of the fixed step, after the base, wall and barricade limits, so
// whatever they move is not checked against those limits until the next step.
void Unit::PushOffStatues() {}
void Unit::PushApart() {}

// Lets a unit that dies or falls while slowed or frozen finish that animation at normal speed.
bool Unit::MustRunAtFullTimeScale() { return IsDead() || IsFalling(); }

// ---------------------------------------------------------------- frame

// Most units show no hit reaction: that is told by a field of the unit's own, before any call.
void Unit::UpdateHitReactionAndColliders() {
    if (!currentHitAnimation.expired()) Animator().UpdateHitAnimation();
    // Decided anew each frame, ahead of the early returns in UpdateFrame, so dead units and units
    // without battle input are covered as well.
    SetToSimpleColliderMode(ShouldUseSimpleColliderMode());
}

bool Unit::UpdateEndOfBattleAnimation() { return Animator().UpdateEndOfBattleAnimation(); }

void Unit::UpdateFrame() {
    UpdateHitReactionAndColliders();
    // Health is tested last, so the end-of-battle animation is also offered to a unit with no
    // health left. When that animation reports true, it has taken over the frame and normal
    // animation is skipped.
    if (!HasBattleInput() || Animator().UpdateEndOfBattleAnimation() || health <= 0) return;
    // A time scale of 0 means the game is paused: drag and bounds are still applied, but no
    // animation is chosen.
    if (engine().clock().TimeScale() == 0) {
        PhysicsDragAndBounds();
        return;
    }
    UpdateHealthBar();
    // A frozen unit still has its health bar updated above and its drag applied, but it neither
    // blocks, turns nor starts an animation.
    if (hasBeenFrozen) {
        UpdateDrag();
        return;
    }
    UnitAnimator animator = Animator();
    animator.UpdateBlock();
    // The clock and the body's speed, read once for the facing and the run choice: nothing
    // between the two moves either.
    const float now = Now();
    const float speed = animator.BodySpeed();
    animator.UpdateFacing(now, speed);
    UpdateBattleFieldScale();
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    if (CanRun()) animator.UpdateRunStandAndIdle(now, speed);
    // Catches the case where neither the block, the facing nor the run choice left anything on the
    // body track, so the unit is not left without an animation.
    animator.SetStandAnimationIfBodyTrackEmpty();
    PhysicsDragAndBounds();
    // Stolen life gathers in lifeStealed and is paid out in one heal, then cleared so it is not
    // paid twice. While the unit is paused or frozen the amount waits, because those cases return
    // earlier.
    if (lifeStealed > 0) {
        Heal(static_cast<float>(lifeStealed), false);
        lifeStealed = 0;
    }
}

void Unit::EndOfFrame() {}

bool Unit::UpdatePlayerInterface() { return false; }

// ---------------------------------------------------------------- defaults the kinds override

void Unit::Run(float x, float y, bool shouldFaceDirection) {
    // Ordinary run orders are dropped during reaping so they cannot compete with the forced run in
    // UpdateStep.
    if (isBeingReaped) return;
    BaseRun(x, y, shouldFaceDirection);
}

float Unit::GetRunModifier() { return runModifier * runOverrideModifier; }

bool Unit::IsMassive() { return false; }

bool Unit::IsBeingReaped() const { return isBeingReaped; }
void Unit::IsBeingReaped(bool value) { isBeingReaped = value; }

void Unit::Mine() {}

bool Unit::ReleaseAttack() { return true; }

// The power used is five, which makes the start steep and the end flat: 0 gives 0, 0.5 gives 1 -
// 0.03125 = 0.96875, and 1 gives 1.
float Unit::EaseOutCubic(float x) { return 1 - std::pow(1 - x, 5.f); }

bool Unit::CanApplyHitAnimation() { return true; }

bool Unit::CanBePushed() { return true; }
// Statues and barricades are ruled out by type before CanBePushed is asked, so overriding that
// answer cannot make them movable.
bool Unit::CanBeKnockedAbout() { return type != Type::STATUE && type != Type::BARRICADE && CanBePushed(); }
bool Unit::IsFinalDeath(bool, bool) const { return true; }
bool Unit::CanReceiveReflectDamage() { return true; }
void Unit::DamagedATarget() { _lastTimeDamagedATarget = Now(); }

float Unit::GetSlowTimeScale() { return SLOW_TIMESCALE; }

bool Unit::CanBeFrozen() { return !_isBoss; }

// ---------------------------------------------------------------- sides, bounds and status queries

bool Unit::IsOnFriendlyTeam() const {
    const GameController* controller = Registry().gameController;
    return team && controller && team == controller->FriendlyTeam();
}

float Unit::BoostedDamageFactor(Item item) const {
    // Boosts count for the friendly side only; 1 is the neutral factor for other units and for an
    // item with no active boost.
    if (!IsOnFriendlyTeam()) return 1;
    const std::optional<SpellBoost> boost = ActiveSpellBoost(team, item);
    return boost ? boost->damageFactor : 1.f;
}

void Unit::ApplyBoostedAttackSpeed(Item item) {
    const std::optional<SpellBoost> boost = ActiveSpellBoost(team, item);
    platform::TrackEntry* current = BodyEntry();
    // Replaces the speed of the entry now on the body track and does not multiply it. The attack
    // animation must already be playing, since an entry started later will not have this speed.
    if (boost && boost->attackSpeed > 0 && current) current->timeScale = boost->attackSpeed;
}

// Tournament data is consulted only once the unit is known to be friendly and the campaign is in
// tournament mode.
bool Unit::IsFriendlyTournamentAvatar(TournamentData::AvatarType avatar) const {
    return IsOnFriendlyTeam() && CampaignData::Of(engine()).IsInTournamentMode() &&
           TournamentData::Of(engine()).GetAvatarType() == avatar;
}

// Without a team or a controller this is false, and so is IsOnFriendlyTeam. One must not be read
// as the opposite of the other.
bool Unit::IsOnEnemyTeam() const {
    const GameController* controller = Registry().gameController;
    return team && controller && team == controller->EnemyTeam();
}

// Prefers the box collider, then the root collider. With neither, the result is a strip of zero
// width, so callers must not divide by the width.
platform::Rect Unit::RendererBounds() const {
    if (const platform::Collider* box = boxCollider2d.Get()) return box->WorldBounds();
    if (const platform::Collider* root = collider2d.Get()) return root->WorldBounds();
    const Vec2 at = Position();
    return {at.x, at.y, 0, GetHeight()};
}

// A unit hit at time 10 counts as being damaged at 11.9 but no longer at 12, since the comparison
// is strict.
bool Unit::IsBeingDamaged() const { return Now() - lastDamagedTime < kBeingDamagedTime; }

Unit* Unit::LastAttacker() const {
    // The attacker is remembered longer than the damaged state lasts: three seconds after a hit
    // IsBeingDamaged is already false, yet the attacker is still returned. The result is null
    // after five seconds and can be null before that, so callers must test it.
    return Now() - lastDamagedTime < kLastAttackerMemory ? lastInflictor.Get() : nullptr;
}

// Deactivates the object and does not destroy it, so it can be reused with its listener and health
// bar in place.
void Unit::Remove() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- movement (UnitMovement)

void Unit::BaseRun(float x, float y, bool shouldFaceDirection) { Movement().BaseRun(x, y, shouldFaceDirection); }
void Unit::UpdateDrag() { Movement().UpdateDrag(); }
void Unit::PhysicsDragAndBounds() { Movement().PhysicsDragAndBounds(); }

// ---------------------------------------------------------------- animation (UnitAnimator)

void Unit::SetToSetupPose() { Animator().SetToSetupPose(); }
platform::TrackEntry* Unit::PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                          bool playAfter, bool forcePlay) {
    return Animator().PlayAnimation(animation, loop, timeScale, track, playAfter, forcePlay);
}
const std::string& Unit::RandomAnimation(const std::vector<std::string>& list) {
    return Animator().RandomAnimation(list);
}
std::optional<std::string> Unit::PickAnimationFromArray(const std::vector<std::string>& list) {
    return Animator().PickAnimationFromArray(list);
}
// The const queries from here on go through the const Animator() overload, which is why they can
// be asked of a const unit.
bool Unit::BodyAnimationIn(const std::vector<std::string>& list) const { return Animator().BodyAnimationIn(list); }
bool Unit::IsRunning() const { return Animator().IsRunning(); }
bool Unit::IsInStandAnimation() const { return Animator().IsInStandAnimation(); }
bool Unit::IsInUnitSelectAnimation() const { return Animator().IsInUnitSelectAnimation(); }
bool Unit::IsInIdle() const { return Animator().IsInIdle(); }
bool Unit::IsAttacking(bool checkIfCloseToFinishing) { return Animator().IsAttacking(checkIfCloseToFinishing); }
bool Unit::IsAttackingWhileBlocking() { return Animator().IsAttackingWhileBlocking(); }
bool Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    return Animator().IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}
bool Unit::CanChangeDirection() { return Animator().CanChangeDirection(); }
void Unit::FaceDirection(float direction) { Animator().FaceDirection(direction); }
bool Unit::IsFacing(Vec2 point) const { return Animator().IsFacing(point); }
bool Unit::CanBlockAttack() { return Animator().CanBlockAttack(); }
bool Unit::IsInBlockAnimation() const { return Animator().IsInBlockAnimation(); }
bool Unit::CanRun() { return Animator().CanRun(); }
bool Unit::CanCheer() { return Animator().CanCheer(); }
bool Unit::StanceAllowsAttacking() { return Animator().StanceAllowsAttacking(); }
bool Unit::CanAttack() { return Animator().CanAttack(); }
float Unit::DetermineAttackSpeed() { return Animator().DetermineAttackSpeed(); }
bool Unit::ShouldAttackWithBlockAttack() { return Animator().ShouldAttackWithBlockAttack(); }
void Unit::Attack() { Animator().Attack(); }
void Unit::Block() { Animator().Block(); }
void Unit::ApplyHitAnimation(float share, bool isFront, bool isHead) {
    Animator().ApplyHitAnimation(share, isFront, isHead);
}
std::string Unit::SelectHitAnimation(float share, bool isFront, bool isHead) {
    return Animator().SelectHitAnimation(share, isFront, isHead);
}
// Reached from the listener that FirstInit adds to the skeleton's animation state.
void Unit::OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event) {
    Animator().OnAnimationEvent(entry, event);
}

// ---------------------------------------------------------------- combat (UnitCombat)

void Unit::Hit() { combat_->Hit(); }
Unit* Unit::HitWithDamage(float damage) { return combat_->HitWithDamage(damage); }
void Unit::SplashDamage(Vec3 point, float amount, Unit* targetHit) { combat_->SplashDamage(point, amount, targetHit); }
void Unit::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                  DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2> arrowHitLocation,
                  bool canApplyDamageToback) {
    combat_->Damage(amount, direction, inflictor, isHeadShot, isBlockable, damageType, isCrit, arrowHitLocation,
                    canApplyDamageToback);
}

// ---------------------------------------------------------------- status effects (UnitStatusEffects)

void Unit::Burn(float burnAmount) { Status().Burn(burnAmount); }
void Unit::Poison(int amount) { Status().Poison(amount); }
void Unit::Slow() { Status().Slow(); }
// Runs in every fixed step of a unit that has a team, even when the battle takes no input, so a
// slow is followed up outside normal play too.
void Unit::UpdateSlow() { Status().UpdateSlow(); }
void Unit::Freeze() { Status().Freeze(); }
void Unit::Stun(float t, bool shouldFall) { Status().Stun(t, shouldFall); }
// UpdateFrame passes false for canCure when it pays out stolen life, which keeps that heal apart
// from one that may cure.
void Unit::Heal(float amount, bool canCure, bool isLifeSteal) { Status().Heal(amount, canCure, isLifeSteal); }
void Unit::ApplyLifeSteal() { Status().ApplyLifeSteal(); }

// ---------------------------------------------------------------- death (UnitDeath)

void Unit::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    death_->Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
}
void Unit::RemoveWithoutKilling() { death_->RemoveWithoutKilling(); }

// ---------------------------------------------------------------- health bar (UnitHealthBar)

void Unit::CreateHealthBar() { healthBar_->Create(); }
void Unit::SetHealthBarPosition(bool isFirst) { healthBar_->SetPosition(isFirst); }
// Called in UpdateFrame after the checks for death and pause but before the one for freezing, so
// the bar of a frozen unit still follows its health.
void Unit::UpdateHealthBar() { healthBar_->Update(); }

}  // namespace quendar
