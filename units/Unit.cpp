#include "units/Unit.h"

#include <array>
#include <cmath>
#include <map>

#include "ai/Ai.h"
#include "battle/BattleRegistry.h"
#include "battle/Arrow.h"
#include "battle/AssetCache.h"
#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/DirectionalBlood.h"
#include "battle/GameController.h"
#include "battle/InGameTips.h"
#include "battle/ParticleSystem.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/ScreenEdge.h"
#include "battle/StoneParticleSystem.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "levels/Level.h"
#include "platform/animation/BoneFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/animation/SkeletonAnimation.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"
#include "units/Barricade.h"
#include "units/HealthBar.h"
#include "units/HealthTick.h"
#include "units/Zivizuvu.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr std::array<std::string_view, Unit::kTypeCount> kTypeNames = {
    "MINION", "RIZUVUREVA", "ARCHER", "ZIVIZUVU", "DUROZOVO", "GIANT", "MINER", "STATUE",
    "RIZUVUREVA_GENERAL", "GIANT_BOSS", "GIANT_LEADER", "ZIVIZUVU_GOLD", "ZIVIZUVU_ELITE", "ARCHER_ELITE",
    "BARRICADE", "ZOMBIE", "ZOMBIE_RISER", "ZOMBIE_TANK", "ZOMBIE_THROWER", "ZOMBIE_RUNNER",
    "ZOMBIE_RISER_CRAWLER", "ZOMBIE_KAI", "VEDUV", "ZOMBIE_LEADER", "ZOMBIE_TANK_LEADER", "ZIVIZUVU_RODEVED",
    "RIZUVUREVA_ENDLESS_UNDEAD", "ZOMBIE_KAI_GIANT", "ZOMBIE_STONE_GIANT", "KING", "ARCHER_GOLDEN",
};

// Kinds that never cheer at the end of a battle.
constexpr std::array kNonCheeringKinds = {
    Unit::Type::GIANT,          Unit::Type::GIANT_BOSS,     Unit::Type::GIANT_LEADER,   Unit::Type::ZOMBIE,
    Unit::Type::ZOMBIE_RISER,   Unit::Type::ZOMBIE_TANK,    Unit::Type::ZOMBIE_THROWER, Unit::Type::ZOMBIE_KAI,
    Unit::Type::VEDUV,          Unit::Type::ZOMBIE_LEADER,  Unit::Type::ZOMBIE_TANK_LEADER,
    Unit::Type::ZOMBIE_KAI_GIANT,
};

// The physics layers of a unit's colliders.
constexpr int kBodyColliderLayer = 8;
constexpr int kBodySpaceColliderLayer = 9;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// An enumeration setting, read and written by its value name; an unknown name is logged and keeps the value.
template <class E, class ToName, class FromName>
void VisitNamedSetting(platform::SettingsVisitor& settings, const char* name, E& field, ToName toName,
                       FromName fromName, const char* kind) {
    std::string text(toName(field));
    settings(name, text);
    if (settings.mode() == platform::SettingsVisitor::Mode::Write) return;
    if (auto value = fromName(text))
        field = *value;
    else
        platform::Log::Error(std::string("Unit: setting \"") + name + "\" names no " + kind + ": \"" + text + "\"");
}

void VisitTypeSetting(platform::SettingsVisitor& settings, const char* name, Unit::Type& field) {
    VisitNamedSetting(settings, name, field, Unit::TypeName, Unit::TypeFromName, "unit type");
}

void VisitGroupSetting(platform::SettingsVisitor& settings, const char* name, Formation::Group& field) {
    VisitNamedSetting(settings, name, field, Formation::GroupName, Formation::GroupFromName, "formation group");
}

// The first component of a template tree that declares a "templateType", depth first.
const platform::json* FindUnitComponent(const platform::json& node) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const auto& component : *components)
            if (component.contains("templateType")) return &component;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (auto* found = FindUnitComponent(child)) return found;
    return nullptr;
}
}  // namespace

const std::vector<Unit::Type> Unit::formationOrder = {
    Type::RIZUVUREVA_GENERAL, Type::GIANT,        Type::MINION,         Type::ZIVIZUVU_RODEVED,
    Type::ZIVIZUVU,           Type::RIZUVUREVA,   Type::RIZUVUREVA_ENDLESS_UNDEAD, Type::ARCHER,
    Type::DUROZOVO,           Type::VEDUV,        Type::MINER,          Type::STATUE,
    Type::GIANT_BOSS,         Type::GIANT_LEADER, Type::ZIVIZUVU_GOLD,  Type::ZOMBIE,
    Type::ZOMBIE_RISER,       Type::ZOMBIE_TANK,  Type::ZOMBIE_THROWER, Type::ZOMBIE_RUNNER,
    Type::ZOMBIE_RISER_CRAWLER, Type::ZOMBIE_KAI, Type::ZOMBIE_LEADER,  Type::ZOMBIE_TANK_LEADER,
};

const std::vector<Unit::Type> Unit::buyOrder = {Type::GIANT,      Type::DUROZOVO, Type::ZIVIZUVU,
                                                Type::RIZUVUREVA, Type::ARCHER,   Type::MINER};


std::string_view Unit::TypeName(Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kTypeCount ? kTypeNames[index] : std::string_view("UNKNOWN");
}

std::optional<Unit::Type> Unit::TypeFromName(std::string_view name) {
    for (int i = 0; i < kTypeCount; ++i)
        if (kTypeNames[i] == name) return static_cast<Type>(i);
    return std::nullopt;
}

int Unit::FormationRank(Type type) {
    auto it = std::find(formationOrder.begin(), formationOrder.end(), type);
    return it == formationOrder.end() ? -1 : static_cast<int>(it - formationOrder.begin());
}

Unit::Unit() {
    RegisterMethod("Remove", [this] { Remove(); });
    RegisterMethod("RemoveTheSwoosh", [this] { RemoveTheSwoosh(); });
}

Unit::~Unit() = default;

// ---------------------------------------------------------------- settings

void Unit::VisitSettings(platform::SettingsVisitor& s) {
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
    s("runAnimations", runAnimations);
    s("runWhileBlockingAnimations", runWhileBlockingAnimations);
    s("standAnimations", standAnimations);
    s("transitionToStandAnimations", transitionToStandAnimations);
    s("standWhileBlockingAnimations", standWhileBlockingAnimations);
    s("attackAnimations", attackAnimations);
    s("attackAnimationsSecondLine", attackAnimationsSecondLine);
    s("attackWhileBlockingAnimations", attackWhileBlockingAnimations);
    s("deathAnimations", deathAnimations);
    s("cheeringAnimations", cheeringAnimations);
    s("headShotDeathAnimations", headShotDeathAnimations);
    s("headShotFrontDeathAnimation", headShotFrontDeathAnimation);
    s("headShotSpearDeathAnimations", headShotSpearDeathAnimations);
    s("headShotSpearFrontDeathAnimation", headShotSpearFrontDeathAnimation);
    s("blockAnimations", blockAnimations);
    s("idleAnimations", idleAnimations);
    s("fallAnimations", fallAnimations);
    s("fallLongAnimations", fallLongAnimations);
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

std::string Unit::CheckSettings() const {
    // The base frame routine picks from these lists without testing for an empty
    // one; statues and barricades run frame routines of their own.
    if (type == Type::STATUE || type == Type::BARRICADE) return {};
    const std::pair<const char*, const std::vector<std::string>*> indexed[] = {
        {"runAnimations", &runAnimations}, {"standAnimations", &standAnimations}, {"attackAnimations", &attackAnimations}};
    for (const auto& [name, list] : indexed)
        if (list->empty()) return std::string("\"") + name + "\" is empty; a unit needs at least one";
    return {};
}

// ---------------------------------------------------------------- engine callbacks

void Unit::Awake() {
    collider2d = gameObject().GetComponent<platform::Collider>();
    ResolveTemplateColliders();
}

void Unit::Start() {
    BuildRunWithOnlyArms();
    SetMixDefaults();
}

void Unit::FixedUpdate() { UpdateStep(); }
void Unit::Update() { UpdateFrame(); }
void Unit::LateUpdate() { EndOfFrame(); }

void Unit::ResolveTemplateColliders() {
    auto find = [this](const std::string& path) -> platform::GameObject* {
        return path.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), path);
    };
    if (auto* crit = find(critColliderPath)) critCollider2d = crit->GetComponent<platform::Collider>();
    if (auto* head = find(headShotColliderPath)) headShotCollider2d = head->GetComponent<platform::Collider>();
    if (auto* box = find(boxColliderPath)) boxCollider2d = box->GetComponent<platform::BoxCollider>();
}

void Unit::BuildRunWithOnlyArms() {
    auto* skeleton = Skeleton();
    if (!skeleton || !skeleton->skeleton() || runAnimations.empty()) return;
    const auto& data = skeleton->skeleton()->data();
    if (const auto* run = data.FindAnimation(runAnimations[0]))
        basicRunWithOnlyArms = data.BuildAnimationFromBones(*run, "arm", "RunWithOnlyArms");
}

void Unit::SetMixDefaults() {
    auto* skeleton = Skeleton();
    if (!skeleton || !skeleton->state()) return;
    for (const auto& from : knockdownAnimations) {
        for (const auto& to : standAnimations) skeleton->state()->SetMix(from, to, 0.05f);
        for (const auto& to : idleAnimations) skeleton->state()->SetMix(from, to, 0.05f);
    }
}

// ---------------------------------------------------------------- clocks and context

float Unit::Now() const { return static_cast<float>(engine().clock().Time()); }
float Unit::UnscaledNow() const { return static_cast<float>(engine().clock().UnscaledTime()); }
bool Unit::HasBattleInput() const { return UserInterface::Instance(engine()) != nullptr; }

bool Unit::IsUserControlled() const {
    return UserInterface::Instance(engine()) && UserInterface::Instance(engine())->UnitSelected() == this;
}

bool Unit::IsTeamControlled() const { return team && team->UnitSelected() == this; }

float Unit::TeamDirection() const { return team ? static_cast<float>(team->direction) : 1.f; }

Vec2 Unit::Position() const { return transform().Position().xy(); }

Vec3 Unit::SoundPosition() const { return transform().Position(); }

// ---------------------------------------------------------------- Init

void Unit::Init(Team* teamToJoin) {
    if (!hasInited) FirstInit();
    PrepareForReuse();
    SetToSetupPose();
    if (GameController::Instance(engine()) && teamToJoin == GameController::Instance(engine())->FriendlyTeam())
        currentSkin = SkinShopController::Of(engine()).GetCurrentSkin(templateType);
    SetSlots(Skeleton());
    if (GameController::Instance(engine()) && teamToJoin == GameController::Instance(engine())->FriendlyTeam())
        SetSlotsFromCampaignData(Skeleton(), true);
    if (auto* skeleton = Skeleton(); skeleton && skeleton->skeleton())
        swooshSlot = skeleton->skeleton()->FindSlot("Swoosh");
    team = teamToJoin;
    health = MaxHealth();
    lastRunCommand = Now();
    ai = std::make_unique<Ai>(*this);
    hasInited = true;
    SetEnabled(true);
    if (collider2d) collider2d->SetEnabled(true);
    poisonPerPeriod = 0;
    hasBeenSlowed = false;
    SoundManager::Of(engine()).PlayRandomSound(spawnSound, SoundPosition(), 1.5f, false, 40, SoundManager::MIXER_GROUP::DEFAULT);
    if (auto* bar = healthBar.Get()) {
        bar->bar.color = platform::Color::White();
        bar->bar.sprite = TeamDirection() > 0 ? bar->goodBar : bar->badBar;
    }
    SetStar(false);
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    UpdateBattleFieldScale();
}

void Unit::FirstInit() {
    skeletonAnimation = gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    auto* skeleton = Skeleton();
    if (skeleton && skeleton->skeleton()) starSlot = skeleton->skeleton()->FindSlot("root");
    if (skeleton) skeleton->sortingLayer = "Stage";
    rigidbody2d = gameObject().GetComponent<platform::Rigidbody>();
    if (!boxCollider2d) boxCollider2d = gameObject().GetComponentInChildren<platform::BoxCollider>(true);
    MoveCollidersToBodyLayers();
    if (skeleton && skeleton->state()) {
        platform::AnimationListener listener;
        listener.onEvent = [this](platform::TrackEntry& entry, const platform::EventData& event) {
            OnAnimationEvent(entry, event);
        };
        animationListenerId_ = skeleton->state()->AddListener(std::move(listener));
    }
    ChooseNextIdleGap();
    _lastIdleAnimationPlayTime = Now();
    if (skeleton) originalScale = skeleton->transform().localScale;
    SaveTemplateStats();
    CreateHealthBar();
    if (skeleton) skeleton->timeScale = 1;
    hasBeenFrozen = false;
    hasBeenSlowed = false;
    lastHealthChange = Now();
}

void Unit::MoveCollidersToBodyLayers() {
    std::vector<platform::Collider*> colliders;
    for (auto* child : gameObject().children()) child->GetComponentsInChildren(colliders, true);
    for (auto* collider : colliders) collider->gameObject().SetLayer(kBodyColliderLayer);
    if (auto* box = boxCollider2d.Get()) box->gameObject().SetLayer(kBodyColliderLayer);
    gameObject().SetLayer(kBodySpaceColliderLayer);
}

// A reused unit starts from its template values: what the last life's
// overrides, upgrades and status effects changed is put back first.
void Unit::PrepareForReuse() {
    RestoreTemplateStats();
    std::vector<Arrow*> stuck;
    gameObject().GetComponentsInChildren(stuck, true);
    for (Arrow* arrow : stuck) arrow->SetInActive();
    arrowWasStuckIn = false;
    IsBeingReaped(false);
    SetToSimpleColliderMode(false);
    SetBoneFollowersEnabled(false);
    doesAlwaysAttack = false;
    doesAlwaysAttackStatue = false;
    isSpawnedAsReinforcement = false;
    burnStartTime = burnLastBurn = -std::numeric_limits<float>::infinity();
    lifeStealed = 0;
    timeStunnedTill = 0;
    hasBeenFrozen = false;
    if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
}

void Unit::SaveTemplateStats() {
    templateStats_ = {maxHealth, attackDamage, runPower, runningDrag, stoppingDrag, blockingDrag,
                      attackRange, attackRangeSecondLine, attackSpeedModifier};
}

void Unit::RestoreTemplateStats() {
    maxHealth = templateStats_.maxHealth;
    attackDamage = templateStats_.attackDamage;
    runPower = templateStats_.runPower;
    runningDrag = templateStats_.runningDrag;
    stoppingDrag = templateStats_.stoppingDrag;
    blockingDrag = templateStats_.blockingDrag;
    attackRange = templateStats_.attackRange;
    attackRangeSecondLine = templateStats_.attackRangeSecondLine;
    attackSpeedModifier = templateStats_.attackSpeedModifier;
    healthMutliplier = 1;
    damageMultiplier = 1;
    runOverrideModifier = 1;
    customAttackSpeedModifier = 1;
    attackRangeMultiplier = 1;
    _isBoss = false;
    shouldTeamLoseIfThisUnitDies_ = false;
    SetScaleModifier(1);
}

void Unit::ChooseNextIdleGap() {
    const float g = idleAnimationGapTime;
    _nextIdleAnimationGapTime = g / 2 + engine().random().Range(g / 2, g);
}

void Unit::SetToSetupPose() {
    auto* skeleton = Skeleton();
    if (standAnimations.empty() || !skeleton || !skeleton->state() || !skeleton->skeleton()) return;
    if (auto* entry = skeleton->state()->SetAnimation(kBodyTrack, standAnimations[0], false)) entry->mixDuration = 0;
    skeleton->state()->Update(0.1f);
    skeleton->state()->Apply(*skeleton->skeleton());
    skeleton->UpdateWorldTransform();
}

// ---------------------------------------------------------------- health bar

void Unit::CreateHealthBar() {
    platform::PhysicsWorld::Of(engine()).SyncTransforms();
    auto* object = engine().Instantiate(healthBarCanvas, &gameObject());
    if (!object) {
        platform::Log::Error("Unit " + gameObject().name() + ": no health bar (\"" + healthBarCanvas + "\" is missing)");
        return;
    }
    object->transform().localScale = object->transform().localScale * (0.37f * healthBarScalingRatio);
    originalHealthBarScale = object->transform().localScale;
    healthBar = object->GetComponent<HealthBar>();
    SetHealthBarPosition(true);
    object->SetActive(false);
}

void Unit::SetHealthBarPosition(bool isFirst) {
    auto* bar = healthBar.Get();
    auto* box = boxCollider2d.Get();
    if (!bar || !box) return;
    const bool wasEnabled = box->enabled();
    box->SetEnabled(true);
    if (isFirst) platform::PhysicsWorld::Of(engine()).SyncTransforms();
    const float s = BattlefieldPresenter::BattlefieldScale(Position().y);
    auto& barTransform = bar->gameObject().transform();
    barTransform.localScale = originalHealthBarScale * s;
    const platform::Rect bounds = box->WorldBounds();
    const float boxHeight = bounds.h;
    const float x = isFirst ? bounds.Center().x : barTransform.Position().x;
    const float base = isFirst ? bounds.y : Position().y;
    barTransform.SetPosition(Vec3{x, base + (boxHeight + healthBarHeadOffset + 0.25f) * s, -0.01f});
    height = boxHeight * 0.9f;
    RenderLayer::SetRenderLayer(bar->gameObject(), &gameObject(), -0.01f);
    box->SetEnabled(wasEnabled);
}

void Unit::UpdateHealthBar() {
    auto* bar = healthBar.Get();
    if (!HasBattleInput() || !bar) return;
    bar->UpdateStatus(*this);
    const bool show = std::abs(health - MaxHealth()) >= 1 && Now() - lastHealthChange < healthBarShowTimeAfterChange;
    auto& barObject = bar->gameObject();
    if (show != barObject.activeSelf()) {
        barObject.SetActive(show);
        if (show) bar->SetBarAmount(health / MaxHealth(), 1);
    }
    if (show) bar->SetBarAmount(health / MaxHealth(), 0.1f);
    SetHealthBarPosition(false);
}

// ---------------------------------------------------------------- template data and prices

int Unit::GetCost(platform::Engine& engine, bool isOwnedByUser) const {
    double price = cost;
    if (isOwnedByUser) {
        if (const Skin* skinNow = GetCurrentSkin(engine); skinNow && skinNow->hasBuildCostDecrease)
            price *= LEAF_BUILD_COST_DESCREASE;
        if (CampaignData::Of(engine).IsInTournamentMode() && TournamentData::Of(engine).GetAvatarType() == TournamentData::AvatarType::GIANT &&
            type == Type::GIANT)
            price *= 0.75;
    }
    return static_cast<int>(std::nearbyint(price));
}

const Unit* Unit::GetUnitData(platform::Engine& engine, Type unitType) {
    if (!AssetCache::Instance(engine)) return nullptr;
    const std::string prefab = AssetCache::GetUnitPrefab(engine, unitType);
    if (prefab.empty()) return nullptr;
    auto& templates = engine.templates();
    static std::map<std::string, std::unique_ptr<Unit>> cache;
    const std::string key = templates.contentRoot() + "|" + prefab;
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    const platform::json* tree = templates.Get(prefab);
    const platform::json* entry = tree ? FindUnitComponent(*tree) : nullptr;
    if (!entry) return nullptr;
    auto component = platform::ComponentRegistry::Instance().Create(entry->value("type", std::string()));
    auto* unit = dynamic_cast<Unit*>(component.get());
    if (!unit) {
        platform::Log::Error("Unit: template \"" + prefab + "\" has no unit component");
        return nullptr;
    }
    auto reader = platform::SettingsVisitor::Reader(*entry, "template \"" + prefab + "\"");
    unit->VisitSettings(reader);
    component.release();
    return (cache[key] = std::unique_ptr<Unit>(unit)).get();
}

platform::GameObject* Unit::CreateUnit(platform::Engine& engine, Type unitType) { return Pools::GetUnit(engine, unitType); }

float Unit::MaxHealth() const {
    float result = maxHealth * healthMutliplier;
    if (const Skin* skinNow = GetCurrentSkin(); skinNow && skinNow->hasExtraHealth) result *= SKIN_HEALTH_EXTRA;
    if (team && GameController::Instance(engine()) && team == GameController::Instance(engine())->EnemyTeam() && Level::Instance(engine()))
        result *= Level::Instance(engine())->difficultyModifiers.health;
    return result;
}

void Unit::SetMultipliers(float healthMultiplierToSet, float damageMultiplierToSet) {
    healthMutliplier = healthMultiplierToSet == 0 ? 1 : healthMultiplierToSet;
    damageMultiplier = damageMultiplierToSet == 0 ? 1 : damageMultiplierToSet;
    health = MaxHealth();
}

// ---------------------------------------------------------------- skins and slots

const Skin* Unit::GetCurrentSkin() const { return GetCurrentSkin(engine()); }

const Skin* Unit::GetCurrentSkin(platform::Engine& engine) const {
    if (currentSkin) return currentSkin;
    if (team && GameController::Instance(engine) && team == GameController::Instance(engine)->EnemyTeam())
        return &SkinShopController::None();
    return SkinShopController::Of(engine).GetCurrentSkin(templateType);
}

void Unit::SetSkin(const Skin* skinToSet, int overrideLevel) {
    currentSkin = skinToSet;
    skinLevelOverride = overrideLevel;
    if (skinToSet != &SkinShopController::None())
        SetSlotsFromCampaignData(Skeleton(), GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam());
}

int Unit::GetEnemyTeamUpgradeLevel() const {
    return skinLevelOverride == -1 ? static_cast<int>(CampaignData::Of(engine()).difficulty) + 1 : skinLevelOverride;
}

void Unit::SetSlots(platform::SkeletonAnimation* skeleton) {
    SetSlot(skeleton, SLOT_ARROW, slot_arrow1);
    SetSlot(skeleton, SLOT_HELMET, slot_helm);
    SetSlot(skeleton, SLOT_WEAPON, slot_weapon);
    SetSlot(skeleton, SLOT_BAG, slot_bag);
    SetSlot(skeleton, SLOT_QUIVER, slot_quiver);
}

void Unit::SetSlot(platform::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment) {
    if (attachment.empty()) return;
    if (!skeleton || !skeleton->skeleton()) {
        platform::Log::Info("Can't find skin: no skeleton for slot " + slot);
        return;
    }
    if (!skeleton->skeleton()->SetAttachment(slot, attachment))
        platform::Log::Info("Can't find skin: no attachment \"" + attachment + "\" for slot \"" + slot + "\"");
}

void Unit::SetSlot(platform::Skeleton& menuSkeleton, const std::string& slot, const std::string& attachment) {
    if (attachment.empty()) return;
    menuSkeleton.SetAttachment(slot, attachment);
}

void Unit::SetCustomSlots(platform::SkeletonAnimation* skeleton, const std::string& slotArrow,
                          const std::string& slotHelm, const std::string& slotWeapon, const std::string& slotBag,
                          const std::string& slotQuiver) {
    SetSlot(skeleton, SLOT_ARROW, slotArrow);
    SetSlot(skeleton, SLOT_HELMET, slotHelm);
    SetSlot(skeleton, SLOT_WEAPON, slotWeapon);
    SetSlot(skeleton, SLOT_BAG, slotBag);
    SetSlot(skeleton, SLOT_QUIVER, slotQuiver);
}

void Unit::SetSlotsFromCampaignData(platform::SkeletonAnimation*, bool) {}
void Unit::SetSlotsForSkinSelect(platform::Skeleton&, const Skin*, int) {}

// ---------------------------------------------------------------- overrides

void Unit::SetRunOverrideModifier(float m) {
    if (m != 0) runOverrideModifier = m;
}

void Unit::SetCustomAttackSpeedModifier(float v) {
    if (v != 0) customAttackSpeedModifier = v;
}

void Unit::SetScaleModifier(float scaleToSet) {
    if (scaleToSet == 0 || std::abs(scaleToSet - scaleModifier) <= std::numeric_limits<float>::denorm_min()) return;
    auto& scale = transform().localScale;
    scale = Vec2{scaleToSet * platform::Sign(scale.x), scaleToSet};
    scaleModifier = scaleToSet;
}

// ---------------------------------------------------------------- place queries

bool Unit::IsMilitaryUnit() const { return type != Type::MINER && type != Type::STATUE; }

float Unit::WallBoundary() const { return WallX() + TeamDirection() * WALL_THICKNESS; }

float Unit::WallX() const { return team && team->wall ? team->wall->transform().Position().x : 0.f; }

bool Unit::IsXBehindWall(float x) const {
    if (!team || !team->wall) return false;
    return x * TeamDirection() < WallBoundary() * TeamDirection();
}

bool Unit::IsBehindWall() const { return IsXBehindWall(Position().x); }

bool Unit::IsGarrisoned() const {
    if (IsUserControlled() || !isGarrisoned || !team || !team->wall) return false;
    return Position().x * TeamDirection() < WallX() * TeamDirection();
}

float Unit::GetHeight() const {
    if (auto* head = headShotCollider2d.Get(); head && head->enabled())
        return (head->transform().Position().y - Position().y) * 0.9f;
    return height;
}

Vec2 Unit::UnitCenter() const { return Position() + Vec2{0, GetHeight() / 2}; }

void Unit::SetPosition(Vec2 point) {
    transform().SetPosition(point);
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    UpdateBattleFieldScale();
}

void Unit::UpdateBattleFieldScale() {
    if (auto* skeleton = Skeleton())
        skeleton->transform().localScale = originalScale * BattlefieldPresenter::BattlefieldScale(Position().y);
}

// ---------------------------------------------------------------- selection and projectiles

void Unit::SelectedUnit() {
    SoundManager::Of(engine()).PlaySoundUserInterface("UnitSelected", 1);
    const bool large = type == Type::GIANT_BOSS || type == Type::GIANT_LEADER;
    if (auto* effect = Pools::GetEffect(engine(), large ? "UnitSelectLarge" : "UnitSelect")) {
        effect->transform().SetPosition(transform().Position());
        effect->SetParent(&gameObject(), true);
    }
    if (IsInStandAnimation()) PlayAnimation(unitSelectedAnimation, false, 1, kBodyTrack);
}

void Unit::SetStar(bool isSelected) {
    auto* skeleton = Skeleton();
    if (!starSlot || !skeleton || !skeleton->skeleton()) return;
    const bool friendly = GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam();
    starSlot->attachment =
        isSelected ? skeleton->skeleton()->GetAttachment("root", friendly ? "Starwdropshadow" : "StarEnemy") : nullptr;
}

void Unit::SetArrowWasStuckIn() {
    arrowWasStuckIn = true;
    SetBoneFollowersEnabled(true);
}

void Unit::ProjectileJustShotAtMe() { lastProjectileShotAtMe = UnscaledNow(); }

// ---------------------------------------------------------------- colliders

bool Unit::ShouldUseSimpleColliderMode() {
    if (type == Type::STATUE) return true;
    if (arrowWasStuckIn) return false;
    const bool front = ai && ai->isAtFrontOfFormation;
    return UnscaledNow() - lastProjectileShotAtMe >= 3 && scaleModifier == 1 && !front;
}

void Unit::SetToSimpleColliderMode(bool mode) {
    if (mode == isInSimpleColliderMode) return;
    if (!hasCollectedColliders_) CollectBodyColliders();
    isInSimpleColliderMode = mode;
    if (!Skeleton()) return;
    for (auto& collider : allBodyColliders)
        if (collider) collider->SetEnabled(!mode);
    if (auto* box = boxCollider2d.Get()) box->SetEnabled(mode);
}

void Unit::CollectBodyColliders() {
    hasCollectedColliders_ = true;
    auto* skeleton = Skeleton();
    if (!skeleton) return;
    std::vector<platform::Collider*> colliders;
    skeleton->gameObject().GetComponentsInChildren(colliders, true);
    for (auto* collider : colliders) {
        if (collider == boxCollider2d.Get()) continue;
        allBodyColliders.emplace_back(collider);
        if (auto* follower = collider->gameObject().GetComponent<platform::BoneFollower>()) {
            follower->SetEnabled(false);
            allBoneFollowers.emplace_back(follower);
        }
    }
}

void Unit::SetBoneFollowersEnabled(bool on) {
    for (auto& follower : allBoneFollowers)
        if (follower) follower->SetEnabled(on);
}

// ---------------------------------------------------------------- fixed step

void Unit::UpdateStep() {
    if (!team) return;
    UpdateBurn();
    UpdateSlow();
    UpdateFreeze();
    if (MustRunAtFullTimeScale())
        if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
    if (hasBeenFrozen) return;
    if (isBeingReaped && GameController::Instance(engine()) && !GameController::Instance(engine())->WinningTeam())
        BaseRun(TeamDirection() * 1000, 0, true);
    if (!HasBattleInput()) return;
    PushOutOfOwnBase();
    LimitToEnemyWall();
    LimitToBarricades();
    UpdateRegeneration();
    UpdateGarrisonHealing();
    UpdatePoison();
    PushOffStatues();
    PushApart();
}

// A unit sent to garrison is left alone from the moment it is sent: tested by
// position, it would be pushed back out of the strip between the wall's
// boundary and the wall with the force it walks in with, and never get inside.
void Unit::PushOutOfOwnBase() {
    if ((isGarrisoned && !IsUserControlled()) || !IsBehindWall()) return;
    const float vx = Body() ? Body()->velocity().x : 0.f;
    if (platform::Sign(vx) == TeamDirection() && !IsUserControlled()) return;
    Run(runPower * TeamDirection(), 0, true);
}

void Unit::LimitToEnemyWall() {
    Team* enemy = team ? team->enemyTeam : nullptr;
    if (!enemy || !enemy->wall) return;
    const float e = enemy->wall->transform().Position().x + enemy->direction * 1.2f;
    if (Position().x * TeamDirection() > e * TeamDirection()) StopAt(e);
}

void Unit::LimitToBarricades() {
    if (!GameController::Instance(engine()) || !GameController::Instance(engine())->GetBarricades()) return;
    for (Barricade* barricade : GameController::Instance(engine())->GetBarricades()->barricades) {
        if (!barricade) continue;
        const float bx = barricade->transform().Position().x;
        const float x = Position().x;
        if (x > bx - BARRICADE_WIDTH && x < bx + BARRICADE_WIDTH) StopAt(x < bx ? bx - BARRICADE_WIDTH : bx + BARRICADE_WIDTH);
    }
}

void Unit::StopAt(float x) {
    Vec3 position = transform().Position();
    position.x = x;
    transform().SetPosition(position);
    if (auto* body = Body()) {
        body->SetPosition(position.xy());
        body->SetVelocity({});
    }
}

void Unit::PushOffStatues() {}
void Unit::PushApart() {}

bool Unit::MustRunAtFullTimeScale() { return IsDead() || IsFalling(); }

// ---------------------------------------------------------------- frame

void Unit::UpdateFrame() {
    UpdateHitAnimation();
    SetToSimpleColliderMode(ShouldUseSimpleColliderMode());
    if (!HasBattleInput() || UpdateEndOfBattleAnimation() || health <= 0) return;
    if (engine().clock().TimeScale() == 0) {
        PhysicsDragAndBounds();
        return;
    }
    UpdateHealthBar();
    if (hasBeenFrozen) {
        UpdateDrag();
        return;
    }
    UpdateBlock();
    UpdateFacing();
    UpdateBattleFieldScale();
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    if (CanRun()) UpdateRunStandAndIdle();
    SetStandAnimationIfBodyTrackEmpty();
    PhysicsDragAndBounds();
    if (lifeStealed > 0) {
        Heal(static_cast<float>(lifeStealed), false);
        lifeStealed = 0;
    }
}

void Unit::EndOfFrame() {}

bool Unit::UpdatePlayerInterface() { return false; }

// ---------------------------------------------------------------- movement

void Unit::Run(float x, float y, bool shouldFaceDirection) {
    if (isBeingReaped) return;
    BaseRun(x, y, shouldFaceDirection);
}

void Unit::BaseRun(float x, float y, bool shouldFaceDirection) {
    if (!CanRun() || (x == 0 && y == 0)) return;
    float v = y;
    const float bodyY = Body() ? Body()->position().y : Position().y;
    if ((y > 0 && bodyY > BattlefieldPresenter::BattlefieldTop - 0.05f) ||
        (y < 0 && Position().y < BattlefieldPresenter::BattlefieldBottom + 0.05f))
        v = 0;
    float c = runPower;
    const Skin* skinNow = GetCurrentSkin();
    if (IsUserControlled() && skinNow && skinNow->hasUserControlledExtraSpeed)
        c *= USER_CONTROLLED_EXTRA_SPEED;
    else if (IsUserControlled() && skinNow && skinNow->hasUserControlledSpeedAndAttackSpeed)
        c *= USER_CONTROLLED_SPEED;
    else if (hasUserControlSpeedBoost)
        c *= DEFAULT_USER_CONTROLLED_SPEED;
    x = platform::Clamp(x, -c, c);
    v = platform::Clamp(v, -c, c);
    if (shouldFaceDirection) intendedRunDirection = platform::Sign(x);
    if (auto* body = Body()) body->AddForce({x, v / 1.5f});
    lastRunCommand = Now();
}

void Unit::UpdateDrag() {
    if (IsFalling()) {
        if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
        const auto* body = BodyEntry();
        SetDrag(body && body->AnimationTime() < 0.8f ? 0.f : 4.f);
        return;
    }
    float drag;
    const float sinceRun = Now() - lastRunCommand;
    if (IsStunned())
        drag = runningDrag;
    else if (sinceRun >= 0.1f)
        drag = sinceRun > 1 ? staticDrag : stoppingDrag;
    else
        drag = IsBlocking() && blockingDrag != 0 ? blockingDrag : runningDrag;
    SetDrag(drag);
}

void Unit::SetDrag(float drag) {
    if (hasBeenSlowed) drag *= 1.6f;
    if (auto* body = Body()) body->SetLinearDrag(drag);
}

void Unit::PhysicsDragAndBounds() {
    ClampToBand();
    if (collider2d) collider2d->SetEnabled(false);
    UpdateDrag();
}

void Unit::ClampToBand() {
    auto* body = Body();
    if (!body) return;
    const Vec2 position = body->position();
    float edge;
    if (position.y > BattlefieldPresenter::BattlefieldTop + 0.0001f)
        edge = BattlefieldPresenter::BattlefieldTop;
    else if (Position().y < BattlefieldPresenter::BattlefieldBottom - 0.0001f)
        edge = BattlefieldPresenter::BattlefieldBottom;
    else
        return;
    const Vec2 velocity = body->velocity();
    body->SetPosition({position.x, edge});
    body->SetVelocity({velocity.Length() * platform::Sign(velocity.x), 0});
}

float Unit::GetRunModifier() { return runModifier * runOverrideModifier; }

bool Unit::IsMassive() { return false; }

bool Unit::IsBeingReaped() const { return isBeingReaped; }
void Unit::IsBeingReaped(bool value) { isBeingReaped = value; }

void Unit::Mine() {}

// ---------------------------------------------------------------- animation: playing

platform::TrackEntry* Unit::PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                          bool playAfter, bool forcePlay) {
    auto* skeleton = Skeleton();
    auto* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return nullptr;
    platform::TrackEntry* current = state->GetCurrent(track);
    if (playAfter) {
        if (forcePlay || !current || !current->Next() || current->Next()->animation().name() != animation) {
            platform::TrackEntry* queued = state->AddAnimation(track, animation, loop, 0);
            if (queued) queued->timeScale = timeScale;
            return queued;
        }
        return nullptr;
    }
    if (animation.empty()) {
        state->ClearTrack(track);
        return nullptr;
    }
    if (!current || forcePlay || current->animation().name() != animation || current->timeScale != timeScale) {
        platform::TrackEntry* entry = state->SetAnimation(track, animation, loop);
        if (entry) entry->timeScale = timeScale;
        return entry;
    }
    return nullptr;
}

const std::string& Unit::RandomAnimation(const std::vector<std::string>& list) {
    return list[engine().random().Range(0, static_cast<int>(list.size()))];
}

std::optional<std::string> Unit::PickAnimationFromArray(const std::vector<std::string>& list) {
    if (list.empty()) return std::nullopt;
    return RandomAnimation(list);
}

platform::TrackEntry* Unit::BodyEntry() const {
    auto* skeleton = Skeleton();
    return skeleton && skeleton->state() ? skeleton->state()->GetCurrent(kBodyTrack) : nullptr;
}

platform::TrackEntry* Unit::OverlayEntry() const {
    auto* skeleton = Skeleton();
    return skeleton && skeleton->state() ? skeleton->state()->GetCurrent(kOverlayTrack) : nullptr;
}

bool Unit::BodyAnimationIn(const std::vector<std::string>& list) const {
    const auto* body = BodyEntry();
    return body && Contains(list, body->animation().name());
}

// ---------------------------------------------------------------- animation: queries

bool Unit::IsRunning() const { return BodyAnimationIn(runAnimations) || BodyAnimationIn(runWhileBlockingAnimations); }

bool Unit::IsInStandAnimation() const {
    return BodyAnimationIn(standAnimations) || BodyAnimationIn(transitionToStandAnimations);
}

bool Unit::IsInUnitSelectAnimation() const {
    const auto* body = BodyEntry();
    return body && body->animation().name() == unitSelectedAnimation && body->AnimationTime() < 0.9f * body->AnimationEnd();
}

bool Unit::IsInIdle() const {
    const auto* body = BodyEntry();
    return BodyAnimationIn(idleAnimations) && (body->AnimationTime() < 0.95f * body->AnimationEnd() || body->loop);
}

bool Unit::IsFalling() const {
    const auto* body = BodyEntry();
    return (BodyAnimationIn(fallAnimations) || BodyAnimationIn(fallLongAnimations)) &&
           body->AnimationTime() < 0.9f * body->AnimationEnd();
}

bool Unit::IsInAttackAnimation() const {
    return BodyAnimationIn(attackAnimations) || BodyAnimationIn(attackAnimationsSecondLine) ||
           BodyAnimationIn(attackWhileBlockingAnimations);
}

bool Unit::IsAttacking(bool checkIfCloseToFinishing) {
    if (!IsInAttackAnimation()) return false;
    const auto* body = BodyEntry();
    const float f = checkIfCloseToFinishing ? 0.85f : 0.999f;
    return body->AnimationTime() < f * body->AnimationEnd();
}

bool Unit::IsAttackingWhileBlocking() {
    const auto* body = BodyEntry();
    return BodyAnimationIn(attackWhileBlockingAnimations) && body->AnimationTime() < body->AnimationEnd();
}

bool Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    if (!IsInAttackAnimation()) return false;
    const auto* body = BodyEntry();
    const float t = body->AnimationTime(), end = body->AnimationEnd();
    return 0.4f * end < t && t < 0.8f * end;
}

bool Unit::CanChangeDirection() { return !IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() && !IsStunned(); }

void Unit::FaceDirection(float direction) {
    if (!CanChangeDirection()) return;
    directionFacing = direction;
    intendedRunDirection = direction;
}

bool Unit::IsFacing(Vec2 point) const {
    return std::nearbyint(directionFacing) == std::nearbyint(platform::Sign(point.x - Position().x));
}

bool Unit::IsBlocking() { return !IsAttacking(false) && Now() - blockTime < BLOCK_COOLDOWN; }

bool Unit::CanBlockAttack() {
    const auto* overlay = OverlayEntry();
    return overlay && Contains(blockAnimations, overlay->animation().name());
}

bool Unit::IsInBlockAnimation() const {
    const auto* overlay = OverlayEntry();
    return overlay && Contains(blockAnimations, overlay->animation().name()) &&
           overlay->AnimationTime() < 0.9f * overlay->AnimationEnd();
}

bool Unit::CanRun() {
    if (IsStunned() || hasBeenFrozen || IsDead()) return false;
    if (!BodyEntry()) return true;
    return !IsAttacking(false);
}

bool Unit::CanCheer() {
    if (std::find(kNonCheeringKinds.begin(), kNonCheeringKinds.end(), type) != kNonCheeringKinds.end()) return false;
    return !cheeringAnimations.empty();
}

// ---------------------------------------------------------------- animation: attack and guard

bool Unit::StanceAllowsAttacking() { return !team || team->stance != Team::Stance::GARRISON; }

bool Unit::CanAttack() {
    if (!IsUserControlled() && !StanceAllowsAttacking() && formationGroup != Formation::Group::GIANTS &&
        !IsBeingReaped())
        return false;
    if (IsAttacking(true)) return false;
    return !IsStunned();
}

float Unit::DetermineAttackSpeed() {
    const Skin* skinNow = GetCurrentSkin();
    if (IsUserControlled() && skinNow && skinNow->hasUserControlledSpeedAndAttackSpeed)
        return USER_CONTROLLED_ATTACK_SPEED;
    return attackSpeedModifier * runOverrideModifier * customAttackSpeedModifier;
}

bool Unit::ShouldAttackWithBlockAttack() {
    return !attackWhileBlockingAnimations.empty() && (IsBlocking() || IsAttackingWhileBlocking());
}

void Unit::Attack() {
    if (!CanAttack()) return;
    hasHit = false;
    const float speed = DetermineAttackSpeed();
    std::string animation = RandomAnimation(attackAnimations);
    const bool atFront = ai && ai->isAtFrontOfFormation;
    if (!doesAlwaysAttack && !atFront && !attackAnimationsSecondLine.empty() && !IsUserControlled()) {
        animation = RandomAnimation(attackAnimationsSecondLine);
    } else if (ShouldAttackWithBlockAttack()) {
        animation = RandomAnimation(attackWhileBlockingAnimations);
        PlayAnimation("", false, 1, kOverlayTrack);
    }
    PlayAnimation(animation, false, speed, kBodyTrack, false, true);
    if (ai && ai->target && !IsUserControlled())
        directionFacing = platform::Sign(ai->target->Position().x - Position().x);
}

bool Unit::ReleaseAttack() { return true; }

void Unit::Block() {
    if (IsStunned() || IsBeingReaped() || blockAnimations.empty()) return;
    auto* skeleton = Skeleton();
    if (!IsInBlockAnimation() && !IsAttacking(false) && skeleton && skeleton->state()) StartGuard(*skeleton);
    blockTime = Now();
    if (BodySpeed() < 0.5f && !IsUserControlled()) {
        if (ai && ai->target)
            FaceDirection(platform::Sign(ai->target->Position().x - Position().x));
        else
            FaceDirection(TeamDirection());
    }
}

void Unit::StartGuard(platform::SkeletonAnimation& skeleton) {
    auto& state = *skeleton.state();
    platform::TrackEntry* body = BodyEntry();
    if (body && !OverlayEntry()) {
        if (body->animation().name().find("Stand") != std::string::npos)
            SoundManager::Of(engine()).PlayRandomSound(blockSound, SoundPosition(), 0.3f, true, 255, SoundManager::MIXER_GROUP::DUCK3);
        const bool useArmsOnly = IsRunning() && basicRunWithOnlyArms;
        platform::TrackEntry* overlay = useArmsOnly ? state.SetAnimation(kOverlayTrack, *basicRunWithOnlyArms, false)
                                                    : state.SetAnimation(kOverlayTrack, body->animation(), false);
        overlay->trackTime = body->AnimationTime();
        if (skeleton.skeleton()) state.Apply(*skeleton.skeleton());
    }
    if (IsRunning() && !runWhileBlockingAnimations.empty())
        PlayAnimation(RandomAnimation(runWhileBlockingAnimations), true, GetRunModifier(), kBodyTrack);
    else if (!standWhileBlockingAnimations.empty())
        PlayAnimation(RandomAnimation(standWhileBlockingAnimations), false, 1, kBodyTrack);
}

float Unit::BodySpeed() const { return Body() ? Body()->velocity().Length() : 0.f; }

// ---------------------------------------------------------------- animation: per frame

void Unit::UpdateHitAnimation() {
    auto entry = currentHitAnimation.lock();
    if (!entry) return;
    entry->alpha = HitAlpha(entry->trackTime);
    if (entry->IsComplete() || health <= 0) {
        if (auto* skeleton = Skeleton(); skeleton && skeleton->state()) skeleton->state()->SetEmptyAnimation(kHitTrack, 0);
        currentHitAnimation.reset();
    }
}

float Unit::HitAlpha(float trackTime) const {
    return hitAnimationAlpha * 0.9f * (1 - EaseOutCubic(platform::Clamp01(trackTime)));
}

float Unit::EaseOutCubic(float x) { return 1 - std::pow(1 - x, 5.f); }

bool Unit::UpdateEndOfBattleAnimation() {
    if (IsStunned()) {
        PhysicsDragAndBounds();
        return false;
    }
    Level* level = Level::Instance(engine());
    if (!level) return false;
    if (level->ShouldRunHome(*this)) {
        RunHome();
        return true;
    }
    if (level->ShouldUnitCheer(*this)) {
        const auto* body = BodyEntry();
        if ((!body || !Contains(cheeringAnimations, body->animation().name())) && !cheeringAnimations.empty()) {
            if (auto* entry = PlayAnimation(RandomAnimation(cheeringAnimations), true, 1, kBodyTrack)) {
                entry->mixDuration = 0.4f;
                entry->trackTime = engine().random().Range(0.f, 1.f);
            }
        }
        SetDrag(staticDrag);
        return true;
    }
    if (level->ShouldUnitStandStill(*this)) {
        if (!standAnimations.empty()) PlayAnimation(standAnimations[0], true, 1, kBodyTrack);
        SetDrag(staticDrag);
        return true;
    }
    return false;
}

void Unit::RunHome() {
    SetDrag(runningDrag);
    if (auto* body = Body()) body->AddForce({runPower * TeamDirection() * -1, 0});
    auto* skeleton = Skeleton();
    if (skeleton) skeleton->flipX = TeamDirection() == 1;
    if (runAnimations.empty() || BodyAnimationIn({runAnimations[0]})) return;
    PlayAnimation("", false, 1, kOverlayTrack);
    if (auto* entry = PlayAnimation(runAnimations[0], true, 1, kBodyTrack))
        entry->trackTime = engine().random().Range(0.f, 1.f);
}

void Unit::UpdateBlock() {
    auto* skeleton = Skeleton();
    if (!skeleton || !skeleton->state()) return;
    auto& state = *skeleton->state();
    const bool attacking = IsAttacking(false);
    if (IsBlocking() && !IsStunned()) {
        if (!attacking && !blockAnimations.empty()) {
            const int last = static_cast<int>(blockAnimations.size()) - 1;
            const int index = IsUserControlled() || !ai ? 0 : std::min(last, ai->colInFormation);
            if (OverlayEntry())
                PlayAnimation(blockAnimations[index], true, 1, kOverlayTrack);
            else
                PlayAnimation(neutralAnimationAfterBlocking, false, 1, kOverlayTrack);
        } else if (attacking) {
            state.SetEmptyAnimation(kOverlayTrack, 0.4f);
        } else {
            PlayAnimation(neutralAnimationAfterBlocking, false, 1, kOverlayTrack);
        }
        return;
    }
    const auto* overlay = OverlayEntry();
    if (IsInBlockAnimation() && !attacking)
        state.SetEmptyAnimation(kOverlayTrack, 0.4f);
    else if (overlay && overlay->trackTime > 0.98f && !neutralAnimationAfterBlocking.empty() &&
             overlay->animation().name() == neutralAnimationAfterBlocking)
        state.SetEmptyAnimation(kOverlayTrack, 0.4f);
    else if (attacking)
        state.ClearTrack(kOverlayTrack);
}

void Unit::UpdateFacing() {
    if (!IsAttacking(false) && BodySpeed() > 0.2f && Now() - lastRunCommand < 0.5f)
        directionFacing = intendedRunDirection;
    if (auto* skeleton = Skeleton()) skeleton->flipX = directionFacing == -1;
}

void Unit::UpdateRunStandAndIdle() {
    const float speed = BodySpeed();
    const float sinceRun = Now() - lastRunCommand;
    if (IsRunning()) {
        if (speed < 0.1f || (sinceRun > 0.6f && speed < 0.3f))
            StandFromRunning();
        else
            PlayRunAnimation();
        return;
    }
    if (speed > 0.15f && sinceRun < 0.5f) {
        if (auto* entry = PlayRunAnimation()) entry->trackTime = engine().random().Range(0.f, 1.f);
        return;
    }
    if (IsInUnitSelectAnimation()) return;
    if (!idleAnimations.empty() && EnemyMostForwardUnit() && IsIdleDue()) {
        PlayAnimation(RandomAnimation(idleAnimations), idleAnimationGapTime == 0, 1, kBodyTrack);
        ChooseNextIdleGap();
        _lastIdleAnimationPlayTime = Now();
    }
    if (IsInIdle() && !IsBlocking()) return;
    const auto* body = BodyEntry();
    if (body && !body->Next()) PlayAnimation(ChooseStandAnimation(), true, 1, kBodyTrack);
}

platform::TrackEntry* Unit::PlayRunAnimation() { return PlayAnimation(ChooseRunAnimation(), true, GetRunModifier(), kBodyTrack); }

// A unit keeps the run or stand animation it shows while it stays in that
// state; a new one is drawn only when the state changes.
const std::string& Unit::ChooseFrom(const std::vector<std::string>& list) {
    if (const auto* body = BodyEntry())
        for (const auto& name : list)
            if (name == body->animation().name()) return name;
    return RandomAnimation(list);
}

const std::string& Unit::ChooseRunAnimation() {
    const bool guarded = IsBlocking() && !runWhileBlockingAnimations.empty();
    return ChooseFrom(guarded ? runWhileBlockingAnimations : runAnimations);
}

const std::string& Unit::ChooseStandAnimation() {
    const bool guarded = IsBlocking() && !standWhileBlockingAnimations.empty();
    return ChooseFrom(guarded ? standWhileBlockingAnimations : standAnimations);
}

void Unit::StandFromRunning() {
    _timeTransitionedToStanding = Now();
    const std::string stand = ChooseStandAnimation();
    if (!transitionToStandAnimations.empty() && IsTransitionToStandDue()) {
        PlayAnimation(RandomAnimation(transitionToStandAnimations), false, 1, kBodyTrack);
        PlayAnimation(stand, true, 1, kBodyTrack, true);
    } else {
        PlayAnimation(stand, true, 1, kBodyTrack);
    }
}

bool Unit::IsTransitionToStandDue() const {
    if (!team || team->stance != Team::Stance::DEFEND) return false;
    const float now = Now();
    return now - lastDamagedTime >= 3 && now - _lastTimeDamagedATarget >= 3 && directionFacing == TeamDirection();
}

Unit* Unit::EnemyMostForwardUnit() const {
    Team* enemy = team ? team->enemyTeam : nullptr;
    return enemy ? enemy->mostForwardUnit : nullptr;
}

bool Unit::IsIdleDue() {
    const float now = Now();
    if (now - _timeTransitionedToStanding <= timeAfterStandingThatCanIdle + _nextIdleAnimationGapTime) return false;
    if (now - _lastIdleAnimationPlayTime <= _nextIdleAnimationGapTime) return false;
    if (engine().random().Value() >= idleAnimationChance) return false;
    Unit* enemy = EnemyMostForwardUnit();
    return enemy && std::abs(enemy->Position().x - Position().x) > 12;
}

void Unit::SetStandAnimationIfBodyTrackEmpty() {
    if (!BodyEntry() && !standAnimations.empty()) PlayAnimation(ChooseStandAnimation(), true, 1, kBodyTrack);
}

// ---------------------------------------------------------------- hit reactions

bool Unit::CanApplyHitAnimation() { return true; }

void Unit::ApplyHitAnimation(float share, bool isFront, bool isHead) {
    if (!CanApplyHitAnimation()) return;
    const std::string chosen = SelectHitAnimation(share, isFront, isHead);
    auto* skeleton = Skeleton();
    if (chosen.empty() || !skeleton || !skeleton->state()) return;
    if (auto running = currentHitAnimation.lock(); running && running->trackTime <= 0.3f) return;
    auto& state = *skeleton->state();
    state.SetEmptyAnimation(kHitTrack, 0);
    platform::TrackEntry* entry = state.SetAnimation(kHitTrack, chosen, false);
    if (!entry) return;
    entry->mixDuration = 0.05f;
    entry->alpha = HitAlpha(0);
    currentHitAnimation = entry->weak_from_this();
    state.AddEmptyAnimation(kHitTrack, 0.1f, 0);
}

std::string Unit::SelectHitAnimation(float share, bool isFront, bool isHead) {
    const bool big = share > 0.5f;
    const std::vector<std::string>* list;
    if (isHead)
        list = isFront ? (big ? &hitFrontHeadBig : &hitFrontHeadSmall) : (big ? &hitBackHeadBig : &hitBackHeadSmall);
    else
        list = isFront ? (big ? &hitFrontMidBig : &hitFrontMidSmall) : (big ? &hitBackMidBig : &hitBackMidSmall);
    return PickAnimationFromArray(*list).value_or("");
}

// ---------------------------------------------------------------- animation events

void Unit::OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event) {
    if (!blockAnimations.empty() && entry.trackIndex() != kBodyTrack) return;
    const std::string& name = event.name;
    if (name == "Hit" || name == "hit" || name == "Cast") {
        Hit();
    } else if (name == "Mine") {
        Mine();
    } else if (name == "Sound") {
        PlayEventSound(event);
    }
}

void Unit::PlayEventSound(const platform::EventData& event) {
    if (event.stringValue.empty()) return;
    std::string sound;
    for (char c : event.stringValue)
        if (c != '\n' && c != '\r') sound += c;
    const float volume = event.floatValue == 0 ? 1.f : event.floatValue;
    if (sound == "Step" || sound == "FootstepGrass") {
        if (type == Type::GIANT)
            SoundManager::Of(engine()).PlayRandomSound("FootstepGiant", SoundPosition(), volume, true, 255,
                                          SoundManager::MIXER_GROUP::DUCK3);
        else if (type == Type::GIANT_BOSS || type == Type::GIANT_LEADER)
            SoundManager::Of(engine()).PlayRandomSound("FootstepBossGiant", SoundPosition(), volume, true, 255,
                                          SoundManager::MIXER_GROUP::DUCK2);
        return;
    }
    const float factor = sound.find("Swoosh") != std::string::npos ? 0.75f : 1.f;
    SoundManager::Of(engine()).PlayRandomSound(sound, SoundPosition(), volume * factor, true, 80, SoundManager::MIXER_GROUP::DEFAULT);
}

namespace {

// Melee reach and push.
constexpr float kHitReachFactor = 1.5f;
constexpr float kHitDepth = 3, kControlledHitDepth = 0.5f;
constexpr float kBarricadeHitShare = 0.4f;
constexpr float kPushForceScale = 10;
constexpr float kHitStunTime = 2;
constexpr float kSplashBarricadeReach = 2;
// The pipeline's sounds, numbers and particles.
constexpr float kPainSoundGap = 2;
constexpr const char* kShieldStrikeAnimation = "Zivizuvu-Block-Attack2";
constexpr float kDamageNumberRaise = 1.8f;
constexpr float kNumberInFront = 0.2f;
constexpr float kHealGlowInFront = 0.01f;
constexpr float kHealNumberShare = 0.25f;
constexpr float kNumberOffScreenEdge = 0.4f;
constexpr float kBigHitShare = 0.5f;
constexpr float kStatueStoneSpread = 2, kArrowStoneSpread = 0.4f;
// Status effects.
constexpr float kSnowFlakeHeight = 1;
constexpr float kFrozenStill = 0.1f;
constexpr float kFreezeEasing = 4;
constexpr float kKnockDownStun = 1;
constexpr float kKnockDownMix = 0.05f;
constexpr float kBeingDamagedTime = 2;
constexpr float kLastAttackerMemory = 5;
// Death.
constexpr float kSwooshRemovalDelay = 0.5f;
constexpr float kDirtRiseHeight = 0.1f;

HealthTick::DisplayType DisplayTypeOf(Unit::DAMAGE_TYPE damageType) {
    switch (damageType) {
        case Unit::DAMAGE_TYPE::FIRE: return HealthTick::DisplayType::FIRE;
        case Unit::DAMAGE_TYPE::CRIT: return HealthTick::DisplayType::CRIT;
        case Unit::DAMAGE_TYPE::POISON: return HealthTick::DisplayType::POISON;
        case Unit::DAMAGE_TYPE::NORMAL: break;
    }
    return HealthTick::DisplayType::NORMAL;
}

void ShowHealthTick(platform::Engine& engine, int direction, Vec3 at, float amount, HealthTick::DisplayType displayType, bool isCrit,
                    float share) {
    platform::GameObject* object = Pools::GetEffect(engine, "HealthTick");
    if (HealthTick* tick = object ? object->GetComponent<HealthTick>() : nullptr)
        tick->init(direction, at, static_cast<int>(amount), displayType, isCrit, share);
}

void StealLife(float a, Unit& inflictor) {
    const Skin* perks = inflictor.GetCurrentSkin();
    if (perks && perks->hasLifeSteal && inflictor.health < inflictor.MaxHealth())
        inflictor.lifeStealed += static_cast<int>(a * Unit::LIFESTEAL_RATIO);
}

void UnlockFirstKill(const Unit& inflictor) {
    using Achievement = AchievementsData::AchievementType;
    switch (inflictor.type) {
        case Unit::Type::RIZUVUREVA:
            if (CampaignData::Of(inflictor.engine()).GetUpgradeLevel("rizuvureva_sword") > 0)
                AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_RIZUVUREVA);
            break;
        case Unit::Type::ARCHER: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_ARCHER); break;
        case Unit::Type::ZIVIZUVU: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_ZIVIZUVU); break;
        case Unit::Type::DUROZOVO: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_DUROZOVO); break;
        case Unit::Type::GIANT: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_GIANT); break;
        default: break;
    }
}

// Keeps a healing number off the ends of the field, which the view never shows.
float ClampToScreenEdges(platform::Engine& engine, float x) {
    GameController* controller = GameController::Instance(engine);
    if (!controller) return x;
    const platform::GameObject* left = controller->screenEdgeLeft.Get();
    const platform::GameObject* right = controller->screenEdgeRight.Get();
    const ScreenEdge* leftEdge = left ? left->GetComponent<ScreenEdge>() : nullptr;
    const ScreenEdge* rightEdge = right ? right->GetComponent<ScreenEdge>() : nullptr;
    if (leftEdge) x = std::max(x, leftEdge->WorldBounds().Max().x + kNumberOffScreenEdge);
    if (rightEdge) x = std::min(x, rightEdge->WorldBounds().Min().x);
    return x;
}

Barricades* BattleBarricades(platform::Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    return controller ? controller->GetBarricades() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- melee hits and splash

void Unit::Hit() {
    if (hasHit) return;
    HitWithDamage(attackDamage);
    hasHit = true;
}

Unit* Unit::HitWithDamage(float damage) {
    const bool secondLine = ai && ai->colInFormation == 1;
    const float reach = (secondLine ? attackRangeSecondLine : attackRange) * attackRangeMultiplier * scaleModifier;
    Unit* hit = FindMeleeTarget(reach);
    if (!hit) return nullptr;
    hit->Damage(damage, directionFacing, this, false, true, DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    if (platform::Rigidbody* body = hit->Body(); body && CanBePushed())
        body->AddForce({attackPushPower * kPushForceScale * platform::Sign(hit->Position().x - Position().x), 0});
    if (hitAppliesStun) hit->Stun(kHitStunTime, false);
    if (const Skin* perks = GetCurrentSkin(); perks && perks->hasUserControlledSplash && IsUserControlled())
        SplashDamage(hit->transform().Position(), damage * USER_CONTROLLED_SPLASH_MODIFIER, hit);
    return hit;
}

// The enemy in front within reach: the AI's target when it qualifies, else the
// nearest along x; a barricade in front may stand in for it.
Unit* Unit::FindMeleeTarget(float reach) const {
    const Unit* aiTarget = ai ? ai->target.Get() : nullptr;
    const Vec2 at = Position();
    const float depthReach = IsUserControlled() ? kControlledHitDepth : kHitDepth;
    const auto inFront = [this, at](const Unit& other) {
        return platform::Sign(other.Position().x - at.x) == directionFacing;
    };
    Unit* best = nullptr;
    float bestDx = std::numeric_limits<float>::infinity();
    if (const Team* enemy = team ? team->enemyTeam : nullptr)
        for (Unit* other : enemy->units) {
            const Vec2 gap = other->Position() - at;
            if (std::fabs(gap.x) >= kHitReachFactor * reach || !inFront(*other) || std::fabs(gap.y) >= depthReach)
                continue;
            if (other == aiTarget) return other;
            if (std::fabs(gap.x) < bestDx) {
                best = other;
                bestDx = std::fabs(gap.x);
            }
        }
    const Barricades* barricades = BattleBarricades(engine());
    if (!barricades) return best;
    for (Barricade* barricade : barricades->barricades) {
        const float dx = std::fabs(barricade->Position().x - at.x);
        if (dx - kBarricadeHitShare * BARRICADE_WIDTH >= reach || !inFront(*barricade)) continue;
        if (barricade == aiTarget) return barricade;
        if (dx < bestDx) {
            best = barricade;
            bestDx = dx;
        }
    }
    return best;
}

void Unit::SplashDamage(Vec3 point, float amount, Unit* targetHit) {
    if (const Team* enemy = team ? team->enemyTeam : nullptr)
        for (Unit* other : enemy->units)
            if (other != targetHit && Vec2::Distance(other->Position(), point.xy()) < USER_CONTROLLED_SPLASH_RANGE)
                targetsToHitWithSplash.push_back(other);
    if (const Barricades* barricades = BattleBarricades(engine()))
        for (Barricade* barricade : barricades->barricades)
            if (std::fabs(barricade->Position().x - Position().x) < kSplashBarricadeReach)
                targetsToHitWithSplash.push_back(barricade);
    const std::size_t hits = std::min<std::size_t>(targetsToHitWithSplash.size(), USER_CONTROLLED_SPLASH_HIT_LIMIT);
    for (std::size_t i = 0; i < hits; ++i)
        targetsToHitWithSplash[i]->Damage(amount, TeamDirection(), this, false, true, DAMAGE_TYPE::NORMAL, false,
                                          std::nullopt, true);
    targetsToHitWithSplash.clear();
}

bool Unit::CanBePushed() { return true; }
bool Unit::CanReceiveReflectDamage() { return true; }
void Unit::DamagedATarget() { _lastTimeDamagedATarget = Now(); }

// ---------------------------------------------------------------- the damage pipeline

void Unit::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                  DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2> arrowHitLocation,
                  bool canApplyDamageToback) {
    DamageParameters p{isCrit, isBlockable, isHeadShot, canApplyDamageToback, arrowHitLocation, direction, damageType};
    ApplyDamage(amount, inflictor, p);
}

void Unit::ApplyDamage(float amount, Unit* inflictor, DamageParameters& p) {
    if (health <= 0) return;
    if (p.damageType != DAMAGE_TYPE::FIRE) PlayDamageSounds(inflictor);
    const bool fromBehind = p.canApplyDamageToBack && inflictor && directionFacing == p.direction &&
                            type != Type::STATUE && !p.isHeadshot;
    const float a = ModifiedDamage(amount, inflictor, fromBehind, p);
    ShowDamageNumber(a, p, inflictor);
    if (type != Type::STATUE && type != Type::BARRICADE)
        SpawnBlood(a, p, inflictor);
    else
        EmitStones(p, inflictor);
    ReflectDamage(a, p, inflictor);
    ApplyHitAnimation(a / MaxHealth(), fromBehind, p.isHeadshot);
    if (inflictor) ApplyInflictorPerks(*inflictor);
    LoseHealth(a);
    if (inflictor) StealLife(a, *inflictor);
    if (health <= 0) {
        if (inflictor && inflictor->IsUserControlled()) UnlockFirstKill(*inflictor);
        const bool spear = p.isHeadshot && inflictor && dynamic_cast<const Zivizuvu*>(inflictor);
        Kill(p.isHeadshot, static_cast<int>(p.direction), spear, inflictor);
    }
    if (inflictor) inflictor->DamagedATarget();
}

void Unit::PlayDamageSounds(const Unit* inflictor) {
    const Vec3 at = SoundPosition();
    if (Now() - _lastTimePainSound > kPainSoundGap) {
        SoundManager::Of(engine()).PlayRandomSound(painSound, at, 1.5f, true, 200, SoundManager::MIXER_GROUP::DUCK2);
        _lastTimePainSound = Now();
    }
    if (type == Type::STATUE || type == Type::BARRICADE)
        impactSound = "ImpactStone";
    else
        SoundManager::Of(engine()).PlayRandomSound("ImpactFlesh", at, 0.3f, true, 255, SoundManager::MIXER_GROUP::DUCK2);
    if (inflictor) {
        const platform::TrackEntry* body = inflictor->BodyEntry();
        const bool shieldStrike = (inflictor->type == Type::ZIVIZUVU || inflictor->type == Type::ZIVIZUVU_GOLD ||
                                   inflictor->type == Type::ZIVIZUVU_ELITE) &&
                                  body && body->animation().name() == kShieldStrikeAnimation;
        SoundManager::Of(engine()).PlayRandomSound(shieldStrike ? "StrikeShield" : inflictor->strikeSound, at, 0.3f, true, 254,
                                      SoundManager::MIXER_GROUP::DUCK2);
    }
    SoundManager::Of(engine()).PlayRandomSound(impactSound, at, 0.4f, true, 253, SoundManager::MIXER_GROUP::DUCK2);
}

// The factors in their fixed order: difficulty, inflictor, block, back, control, the dead bonus.
float Unit::ModifiedDamage(float amount, Unit* inflictor, bool fromBehind, DamageParameters& p) {
    float a = amount;
    if (IsOnFriendlyTeam() && Level::Instance(engine())) a *= Level::Instance(engine())->difficultyModifiers.damage;
    if (inflictor) a *= inflictor->damageMultiplier;
    if (CanBlockAttack()) a *= blockedDamageShare;
    if (fromBehind) {
        p.isCrit = true;
        a *= backHitDamageFactor;
        if (inflictor->IsUserControlled())
            AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::DAMAGE_FROM_BEHIND);
    }
    if (type != Type::BARRICADE && inflictor && inflictor->IsTeamControlled())
        a *= inflictor->userControlledDamageMultiplier;
    lastDamagedTime = Now();
    lastInflictor = inflictor;
    const Skin* perks = inflictor ? inflictor->GetCurrentSkin() : nullptr;
    if (perks && p.damageType == DAMAGE_TYPE::NORMAL && perks->hasBonusToZombie && isZombie) {
        p.damageType = DAMAGE_TYPE::CRIT;
        a *= BONUS_TO_ZOMBIE_RATIO;
    }
    return a;
}

void Unit::ShowDamageNumber(float a, const DamageParameters& p, const Unit* inflictor) {
    const platform::Rect bounds = RendererBounds();
    Vec3 at{bounds.Center().x, bounds.Center().y + bounds.h / 2 / kDamageNumberRaise, transform().Position().z};
    if (type == Type::BARRICADE && inflictor) {
        const Vec3 by = inflictor->transform().Position();
        at = {bounds.Center().x, by.y, by.z - kNumberInFront};
    }
    ShowHealthTick(engine(), static_cast<int>(p.direction), at, a, DisplayTypeOf(p.damageType), p.isCrit, a / MaxHealth());
}

void Unit::SpawnBlood(float a, const DamageParameters& p, const Unit* inflictor) {
    platform::GameObject* object = Pools::GetEffect(engine(), "DirectionalBlood");
    DirectionalBlood* blood = object ? object->GetComponent<DirectionalBlood>() : nullptr;
    if (!blood) return;
    object->transform().SetPosition(transform().Position());
    const platform::Color colour = p.damageType == DAMAGE_TYPE::POISON ? poisonDamageColor
                                   : IsOnEnemyTeam()                     ? enemyBloodColor
                                                                         : bloodColor;
    const float hitHeight = p.arrowHitLocation ? p.arrowHitLocation->y - Position().y : 0.f;
    const bool crit = p.isCrit || health - a < 0 || a / MaxHealth() > kBigHitShare;
    blood->Setup(crit, colour, hitHeight, static_cast<int>(p.direction));
    const float side = inflictor ? -platform::Sign(inflictor->Position().x - Position().x) : -TeamDirection();
    object->transform().localScale = {side, 1};
}

void Unit::EmitStones(const DamageParameters& p, const Unit* inflictor) {
    StoneParticleSystem* stones = StoneParticleSystem::Instance(engine());
    ParticleSystem* emitter = stones ? stones->particleSystem.Get() : nullptr;
    if (!emitter || !inflictor) return;
    const Vec3 at = transform().Position();
    auto& random = engine().random();
    if (type == Type::STATUE) {
        emitter->shapeLength = p.arrowHitLocation ? kArrowStoneSpread : kStatueStoneSpread;
        const Vec2 from = p.arrowHitLocation.value_or(at.xy());
        emitter->transform().SetPosition(Vec3{from, at.z});
        emitter->Emit(random.Range(2, 5));
    } else {
        emitter->transform().SetPosition(at);
        emitter->Emit(random.Range(1, 3));
    }
}

void Unit::ReflectDamage(float a, const DamageParameters& p, Unit* inflictor) {
    if (!currentSkin || !currentSkin->hasDamageReflect || !inflictor || !inflictor->CanReceiveReflectDamage()) return;
    inflictor->Damage(std::ceil(a * SKIN_DAMAGE_REFLECT), p.direction, nullptr, false, false, DAMAGE_TYPE::FIRE, false,
                      std::nullopt, true);
}

void Unit::ApplyInflictorPerks(const Unit& inflictor) {
    const Skin* perks = inflictor.currentSkin;
    if (!perks) return;
    if (perks->hasUserControlledBurn && inflictor.IsTeamControlled()) Burn(BURN_AMOUNT_PER_SECOND);
    if (perks->hasSlowWhenDamageEnemy) Slow();
    if (perks->hasUserControlledFreeze && inflictor.IsUserControlled()) Freeze();
}

void Unit::LoseHealth(float a) {
    health -= a;
    lastHealthChange = Now();
    if (!team) return;
    team->lastTeamDamagedTime = Now();
    if (!doesAlwaysAttack) team->lastTeamAgroedTime = Now();
}

bool Unit::IsOnFriendlyTeam() const {
    return team && GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam();
}

bool Unit::IsOnEnemyTeam() const {
    return team && GameController::Instance(engine()) && team == GameController::Instance(engine())->EnemyTeam();
}

platform::Rect Unit::RendererBounds() const {
    if (const platform::Collider* box = boxCollider2d.Get()) return box->WorldBounds();
    if (const platform::Collider* root = collider2d.Get()) return root->WorldBounds();
    const Vec2 at = Position();
    return {at.x, at.y, 0, GetHeight()};
}

// ---------------------------------------------------------------- status effects

void Unit::Burn(float burnAmount) {
    _currentBurnDamagePerSecond = burnAmount;
    burnStartTime = Now();
}

void Unit::UpdateBurn() {
    if (!IsBurnt() || Now() - burnLastBurn <= 1 / BURN_TIMES_PER_SECOND) return;
    Damage(_currentBurnDamagePerSecond / BURN_TIMES_PER_SECOND, -TeamDirection(), nullptr, false, false,
           DAMAGE_TYPE::FIRE, false, std::nullopt, true);
    burnLastBurn = Now();
}

void Unit::Poison(int amount) {
    if (const Skin* perks = GetCurrentSkin(); perks && perks->isResistantToPoison) return;
    InGameTips::ShowTipOnce(engine(), "tip_poison");
    poisonPerPeriod = amount;
}

void Unit::UpdatePoison() {
    if (poisonPerPeriod <= 0 || Now() - lastPoisonTime <= poisonTimePeriod) return;
    Damage(static_cast<float>(poisonPerPeriod), 0, nullptr, false, false, DAMAGE_TYPE::POISON, false, std::nullopt,
           true);
    lastPoisonTime = Now();
}

void Unit::Slow() {
    slowStartTime = Now();
    hasBeenSlowed = true;
    if (platform::GameObject* flake = Pools::GetEffect(engine(), "SnowFlake"))
        flake->transform().SetPosition(transform().Position() + Vec3{0, kSnowFlakeHeight, 0});
}

void Unit::UpdateSlow() {
    if (!hasBeenSlowed) return;
    platform::SkeletonAnimation* skeleton = Skeleton();
    if (Now() - slowStartTime > SLOW_TIME_PERIOD) {
        if (skeleton) skeleton->timeScale = 1;
        hasBeenSlowed = false;
    } else if (skeleton && !IsFalling()) {
        skeleton->timeScale = GetSlowTimeScale();
    }
}

float Unit::GetSlowTimeScale() { return SLOW_TIMESCALE; }

void Unit::Freeze() {
    if (!CanBeFrozen()) return;
    freezeStartTime = Now();
    hasBeenFrozen = true;
    _freezeTimeScale = 1;
}

bool Unit::CanBeFrozen() { return !_isBoss; }

void Unit::UpdateFreeze() {
    if (!hasBeenFrozen) return;
    platform::SkeletonAnimation* skeleton = Skeleton();
    if (Now() - freezeStartTime > FREEZE_TIME_PERIOD) {
        if (skeleton) skeleton->timeScale = 1;
        hasBeenFrozen = false;
        return;
    }
    if (!skeleton || IsFalling()) return;
    if (skeleton->timeScale < kFrozenStill) {
        if (platform::Rigidbody* body = Body()) body->SetVelocity({});
        skeleton->timeScale = FREEZE_TIMESCALE;
    } else {
        const float step = static_cast<float>(engine().clock().DeltaTime());
        _freezeTimeScale = platform::Lerp(_freezeTimeScale, FREEZE_TIMESCALE, kFreezeEasing * step);
        skeleton->timeScale = _freezeTimeScale;
    }
}

void Unit::Stun(float t, bool shouldFall) {
    if (IsStunned()) return;
    if (const Skin* perks = GetCurrentSkin(); perks && perks->hasStunReduction) t *= SKIN_STUN_REDUCTION;
    timeStunnedTill = Now() + t;
    if (Body()) SetDrag(runningDrag);
    if (IsDead() || _isBoss || fallAnimations.empty()) return;
    if (shouldFall) {
        if (!Skeleton()) return;
        PlayAnimation("", false, 1, kOverlayTrack);
        PlayAnimation(RandomAnimation(fallAnimations), false, 1, kBodyTrack, false, true);
    } else if (t >= kKnockDownStun && !knockdownAnimations.empty()) {
        PlayAnimation("", false, 1, kOverlayTrack);
        const std::string& knockdown = RandomAnimation(knockdownAnimations);
        if (platform::TrackEntry* entry = PlayAnimation(knockdown, false, 1, kBodyTrack, false, true))
            entry->mixDuration = kKnockDownMix;
    }
}

bool Unit::IsStunned() const { return Now() < timeStunnedTill; }
bool Unit::IsBurnt() const { return Now() - burnStartTime < BURN_PERIOD; }
bool Unit::IsBeingDamaged() const { return Now() - lastDamagedTime < kBeingDamagedTime; }

Unit* Unit::LastAttacker() const {
    return Now() - lastDamagedTime < kLastAttackerMemory ? lastInflictor.Get() : nullptr;
}

// ---------------------------------------------------------------- healing

void Unit::Heal(float amount, bool canCure, bool) {
    // The dead stay dead: a heal landing on a corpse would give it health without a life.
    if (amount == 0 || IsDead()) return;
    health = std::min(health + amount, MaxHealth());
    const platform::Rect bounds = RendererBounds();
    const Vec3 top{bounds.Center().x, bounds.Center().y + bounds.h / 2, transform().Position().z};
    if (platform::GameObject* glow = Pools::GetEffect(engine(), "Heal"))
        glow->transform().SetPosition(top - Vec3{0, 0, kHealGlowInFront});
    const int direction = IsGarrisoned() ? static_cast<int>(TeamDirection()) : -static_cast<int>(directionFacing);
    Vec3 at = top - Vec3{0, 0, kNumberInFront};
    at.x = ClampToScreenEdges(engine(), at.x);
    ShowHealthTick(engine(), direction, at, amount, HealthTick::DisplayType::HEALING, false, kHealNumberShare);
    lastHealthChange = Now();
    if (canCure) poisonPerPeriod = 0;
}

void Unit::ApplyLifeSteal() {
    if (lifeStealed <= 0) return;
    Heal(static_cast<float>(lifeStealed), false, true);
    lifeStealed = 0;
}

void Unit::UpdateRegeneration() {
    if (health >= MaxHealth() || !IsTeamControlled() || Now() - BattleRegistry::Of(engine()).lastHealthRegenTime <= healthRegenTimePeriod) return;
    Heal(healthRegenPerSecondWhenUserControlled * healthRegenTimePeriod, false);
    BattleRegistry::Of(engine()).lastHealthRegenTime = Now();
    lastHealthChange = Now();
}

void Unit::UpdateGarrisonHealing() {
    if (!IsOnFriendlyTeam() || health >= MaxHealth() || !IsGarrisoned()) return;
    if (Now() - lastGarrisonHealthTime <= garrisonTimePeriod) return;
    Heal(static_cast<float>(static_cast<int>(garrisonTimePeriod * garrisonHealRatePerSecond)), true);
    lastGarrisonHealthTime = Now();
}

// ---------------------------------------------------------------- death

void Unit::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    hasBeenSlowed = false;
    slowStartTime = -std::numeric_limits<float>::infinity();
    if (team) team->RemoveUnit(this);
    SetStar(false);
    SetEnabled(false);
    health = 0;
    if (auto* bar = healthBar.Get()) bar->gameObject().SetActive(false);
    if (collider2d) collider2d->SetEnabled(false);
    PlayAnimation("", false, 1, kOverlayTrack);
    if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
    hasBeenFrozen = false;
    if (Body()) SetDrag(staticDrag);
    const bool headShotSound = (isHeadShot || isSpearHeadShot) && !headShotDeathSound.empty();
    SoundManager::Of(engine()).PlayRandomSound(headShotSound ? headShotDeathSound : deathSound, SoundPosition(), 1.5f, true, 50,
                                  SoundManager::MIXER_GROUP::DUCK1);
    PlayDeathAnimation(isHeadShot, dir, isSpearHeadShot);
    Invoke("RemoveTheSwoosh", kSwooshRemovalDelay);
    if (Team* risingFor = TeamToRiseFor(inflictor))
        StartCoroutine(RiseAsDead(*risingFor));
    else
        Invoke("Remove", corpseLifetime);
    if (ShouldTeamLoseIfThisUnitDies() && team) {
        team->VipUnitHasDied = true;
        team->VipPositionAtDeath = transform().Position();
    }
}

void Unit::PlayDeathAnimation(bool isHeadShot, int dir, bool isSpearHeadShot) {
    const platform::SkeletonAnimation* skeleton = Skeleton();
    const bool mirrored = skeleton && skeleton->flipX;
    const bool struckFromBehind = (dir == 1 && !mirrored) || (dir != 1 && mirrored);
    const auto playAtOnce = [this](const std::string& animation) {
        if (platform::TrackEntry* entry = PlayAnimation(animation, false, 1, kBodyTrack, false, true))
            entry->mixDuration = 0;
    };
    if (isHeadShot && isSpearHeadShot && !headShotSpearDeathAnimations.empty())
        playAtOnce(struckFromBehind ? headShotSpearFrontDeathAnimation : RandomAnimation(headShotSpearDeathAnimations));
    else if (isHeadShot && !headShotDeathAnimations.empty())
        playAtOnce(struckFromBehind ? headShotFrontDeathAnimation : RandomAnimation(headShotDeathAnimations));
    else if (!deathAnimations.empty())
        PlayAnimation(RandomAnimation(deathAnimations), false, 1, kBodyTrack, false, true);
}

void Unit::RemoveTheSwoosh() {
    if (swooshSlot) swooshSlot->attachment = nullptr;
}

// The side a raising skin makes the corpse rise for: its own skin's side, else
// the side of the player's unit that dealt the killing blow with one; none
// when the corpse stays a corpse.
Team* Unit::TeamToRiseFor(const Unit* inflictor) const {
    if (const Skin* own = GetCurrentSkin(); own && own->hasSpawnDeadOnDeath) return team;
    if (!inflictor || !inflictor->IsUserControlled()) return nullptr;
    const Skin* theirs = inflictor->GetCurrentSkin();
    return theirs && theirs->hasSpawnDeadOnDeath ? inflictor->team : nullptr;
}

platform::Routine Unit::RiseAsDead(Team& risingFor) {
    co_await platform::WaitForSeconds{deadRiseDelay};
    Level::SpawnGroup group;
    group.doesAlwaysAttack = true;
    Level::UnitOverrides overrides;
    overrides.unit = deadToSpawn;
    overrides.healthMultiplier = deadHealthModifier;
    overrides.damageMultiplier = deadDamageMultiplier;
    overrides.scaleModifier = deadScaleModifier;
    overrides.shouldRise = true;
    if (Unit* risen = risingFor.BuildUnit(deadToSpawn, true, &group, &overrides)) {
        risen->isSpawnedFromUndeadSkin = true;
        risen->SetPosition(Position());
        if (platform::GameObject* dirt = Pools::GetEffect(engine(), "DirtRise")) {
            const Vec3 at = risen->transform().Position();
            dirt->transform().SetPosition(Vec3{at.x, at.y + kDirtRiseHeight, at.z + at.y - kDirtRiseHeight});
        }
    }
    Remove();
}

void Unit::RemoveWithoutKilling() {
    if (team) team->RemoveUnit(this);
    SetStar(false);
    SetEnabled(false);
    health = 0;
    if (auto* bar = healthBar.Get()) bar->gameObject().SetActive(false);
    if (collider2d) collider2d->SetEnabled(false);
    gameObject().SetActive(false);
}

void Unit::Remove() { gameObject().SetActive(false); }

}  // namespace quendar
