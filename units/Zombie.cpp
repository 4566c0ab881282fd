/*
 * Drives one dead unit from spawning to final death: it may rise from the ground, walks, and can
 * fall into a crawl with fresh health before it dies for good. Template settings decide whether it
 * also throws, pounces, summons, converts or slams. Attack only starts an animation on the body
 * track; when the strike comes, Hit reads that same track to find out which blow to deal. The
 * window tests at the end derive the current move from the track too, so replacing the body
 * animation changes what the unit counts as doing. Units are pooled, so Init must reset whatever
 * an earlier life changed.
 */
#include "units/Zombie.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleLevel.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadData.h"
#include "services/SoundManager.h"
#include "units/Arrow.h"
#include "units/BodyAnimationWindow.h"
#include "units/ConversionChannel.h"
#include "units/UnitAiMakers.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kCrawlPowerSpread = 0.25f;
constexpr float kKnockUpReach = 1.8f, kKnockUp2Reach = 2.2f, kStompReach = 0.7f, kStompDustScale = 0.2f;
constexpr const char* kThrowBone = "minerarm4";
// The guts' aim: the speed a throw is reckoned at, and the lift without a target in reach.
constexpr float kThrowSpeed = 12, kThrowLift = 45;
// The throw angle is multiplied by 0.9 plus up to 0.05, so a lift of 45 degrees becomes 40.5 to
// 42.75.
constexpr float kThrowSpreadLow = 0.9f, kThrowSpreadWidth = 0.05f;
constexpr int kWavesPerExtraRiser = 3;
}  // namespace

Zombie::Zombie() : blows_(*this) {
    // The name must match the string Init passes to Invoke, or the figure stays hidden after
    // spawning.
    RegisterMethod("EnableRenderer", [this] { EnableRenderer(); });
}

Zombie::~Zombie() = default;

// Each string is the key of a setting. The crawl attack and pounce lists go through Edit() because
// they are AnimationLists, not plain vectors of names.
void Zombie::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("transitionToCrawlModeAnimation", transitionToCrawlModeAnimation);
    s("crawlWalkAnimations", crawlWalkAnimations);
    s("crawlAttackAnimations", crawlAttackAnimations.Edit());
    s("crawlStandAnimations", crawlStandAnimations);
    s("crawlDeathAnimations", crawlDeathAnimations);
    s("normalWalkAnimations", normalWalkAnimations);
    s("normalAttackAnimations", normalAttackAnimations);
    s("normalStandAnimations", normalStandAnimations);
    s("normalDeathAnimations", normalDeathAnimations);
    s("crawlHitAnimations", crawlHitAnimations);
    s("canPounce", canPounce);
    s("pounceAttackDamage", pounceAttackDamage);
    s("pounceAttackAnimations", pounceAttackAnimations.Edit());
    s("POUNCE_ATTACK_COOLDOWN", POUNCE_ATTACK_COOLDOWN);
    s("pouncePower", pouncePower);
    s("isRiser", isRiser);
    s("isAlwaysCrawler", isAlwaysCrawler);
    s("riseAnimation", riseAnimation);
    s("crawlPower", crawlPower);
    s("baseWalkPower", baseWalkPower);
    s("walkPowerVariation", walkPowerVariation);
    s("runScalingFactor", runScalingFactor);
    s("crawlScalingFactor", crawlScalingFactor);
    s("isRangedZombie", isRangedZombie);
    s("zombieThrowAnimation", zombieThrowAnimation);
    s("isSummoner", isSummoner);
    s("isGiantKaiSummoner", isGiantKaiSummoner);
    s("giantKaiSummonAnimation", giantKaiSummonAnimation);
    s("summonCooldown", summonCooldown);
    s("summonMinCooldown", summonMinCooldown);
    s("numSummonsTillMinCooldown", numSummonsTillMinCooldown);
    s("isAbleToCrawl", isAbleToCrawl);
    s("isAbleToConvert", isAbleToConvert);
    s("convertCooldown", convertCooldown);
    s("isImmuneToHeadShots", isImmuneToHeadShots);
    s("hasGiantKnockUpAttack", hasGiantKnockUpAttack);
    s("knockUpAttackAnimation", knockUpAttackAnimation);
    s("knockUpAttackCooldown", knockUpAttackCooldown);
    s("hasEarthQuakeAbility", hasEarthQuakeAbility);
    s("earthQuakeAnimation", earthQuakeAnimation);
    s("earthQuakeCooldown", earthQuakeCooldown);
    s("numberOfUnitsHitAtOnce", numberOfUnitsHitAtOnce);
}

// Returns the first complaint, the base class's before this one's, and an empty string when there
// is none. The six lists checked are those for walking, attacking and standing in both modes; an
// empty crawlHitAnimations is allowed, as SelectHitAnimation copes with it.
std::string Zombie::CheckSettings() const {
    if (std::string base = Unit::CheckSettings(); !base.empty()) return base;
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"normalWalkAnimations", &normalWalkAnimations},   {"normalAttackAnimations", &normalAttackAnimations},
        {"normalStandAnimations", &normalStandAnimations}, {"crawlWalkAnimations", &crawlWalkAnimations},
        {"crawlAttackAnimations", &crawlAttackAnimations.names()}, {"crawlStandAnimations", &crawlStandAnimations}};
    for (const auto& [name, list] : lists)
        if (list->empty()) return std::string("\"") + name + "\" is empty; a dead unit needs at least one";
    return {};
}

// ---------------------------------------------------------------- spawning and rising

void Zombie::Init(Team* newTeam) {
    // The template's own isRiser is kept on the first life only, because each Init overwrites
    // isRiser. Otherwise one requested rise would make the pooled unit rise in all its later
    // lives.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        templateIsRiser_ = isRiser;
    }
    // A pooled unit's last life leaves nothing behind: no channel, no cracks, every move ready.
    FinishChannel();
    blows_.StopCracks();
    blows_.BeginBlow();
    // A requested rise holds for one life: the request is used up here, and the next Init falls
    // back to the template's value.
    isRiser = templateIsRiser_ || riseRequested_;
    riseRequested_ = false;
    Unit::Init(newTeam);
    // A unit that died crawling still holds the crawl lists, so the walking ones are put back.
    UseWalkingLists();
    isInCrawlMode = false;
    isZombie = true;
    if (auto* skeleton = Skeleton()) skeleton->timeScale = 1;
    hasBeenFrozen = hasBeenSlowed = false;
    freezeStartTime = slowStartTime = -std::numeric_limits<float>::infinity();
    // Summoning starts with a full wait, counted from the spawn, unlike the moves below, which are
    // ready at once.
    lastSummonTime = Now();
    // With minus infinity the time since the last use is infinite, so it exceeds any finite
    // cooldown and the first use needs no special case.
    lastPounceAttack = _lastKnockUpAttack = _lastEarthQuake = lastConvertEndTime =
        -std::numeric_limits<float>::infinity();
    // Damage ignores hits shortly after this time, so a stale value could shield a newly spawned
    // walker.
    timeStartedCrawling = -std::numeric_limits<float>::infinity();
    hasShot = hasPounceHit = false;
    // Spreads the pace so that a group does not walk in step: a base of 1 with a variation of 0.2
    // gives 0.8 to 1.2. The giant is left out because GetRunModifier does not use runPower for it.
    if (templateType != Type::ZOMBIE_KAI_GIANT)
        runPower = engine().random().Range(baseWalkPower - walkPowerVariation, baseWalkPower + walkPowerVariation);
    ai = MakeAi(AiKind::ZOMBIE);
    if (auto* skeleton = Skeleton()) {
        // Hidden until the timed EnableRenderer call. The tracks are cleared before Rise, since
        // clearing them later would wipe out the rise animation.
        skeleton->visible = false;
        // Nothing of the last life's body track (its death, its rise) carries over.
        if (skeleton->state()) skeleton->state()->ClearTracks();
    }
    Invoke("EnableRenderer", RENDERER_DELAY);
    Rise();
    waveNumber = 0;
    // Must follow Rise: SwitchToCrawl asks IsRising whether to play the fall, and an
    // always-crawler that is rising must not have its rise cut off.
    if (isAlwaysCrawler) {
        SwitchToCrawl();
        // Born crawling: no first fall to shrug off.
        timeStartedCrawling = -std::numeric_limits<float>::infinity();
    }
    numberOfSummons = 0;
}

// The four active lists change as a set, here and in SwitchToCrawl. Attack and IsAttacking read
// attackAnimations, so they follow the mode without testing it.
void Zombie::UseWalkingLists() {
    runAnimations = normalWalkAnimations;
    attackAnimations = normalAttackAnimations;
    standAnimations = normalStandAnimations;
    deathAnimations = normalDeathAnimations;
}

void Zombie::EnableRenderer() {
    if (auto* skeleton = Skeleton()) skeleton->visible = true;
}

// Relies on Init having settled isRiser and the side beforehand. Nothing is stored about the rise;
// IsRising finds it on the body track.
void Zombie::Rise() {
    // A figure shown outside a battle (no side) stands; only a unit on the field comes out of the ground.
    if (!isRiser || !team) return;
    platform::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !skeleton->state()) return;
    if (platform::TrackEntry* entry = PlayAnimation(riseAnimation, false, 1, kBodyTrack, false, true))
        entry->mixDuration = 0;
    // The first pose shown is the start of the rise, not the last life's.
    skeleton->Advance(static_cast<float>(engine().clock().DeltaTime()));
}

// Reached from Init for always-crawlers and from Kill for a first, non-final death. It leaves
// health alone; Kill refills that itself.
void Zombie::SwitchToCrawl() {
    runAnimations = crawlWalkAnimations;
    attackAnimations = crawlAttackAnimations;
    standAnimations = crawlStandAnimations;
    deathAnimations = crawlDeathAnimations;
    isInCrawlMode = true;
    // Starts the grace period in which Damage drops every hit, so the blow that felled the unit is
    // not followed at once by one that finishes it.
    timeStartedCrawling = Now();
    const float u = engine().random().Value();
    // Takes between a quarter and three quarters of the variation off crawlPower. With a variation
    // of 0.4, u = 0 takes off 0.25 * 0.4 = 0.1 and u = 1 takes off 0.25 * 1.2 = 0.3.
    runPower = crawlPower - kCrawlPowerSpread * (walkPowerVariation + 2 * u * walkPowerVariation);
    // A hit reaction begun while walking would otherwise play on over the crawl.
    if (platform::SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->state())
        skeleton->state()->ClearTrack(kHitTrack);
    currentHitAnimation.reset();
    // An always-crawler still coming out of the ground keeps rising; it crawls off afterwards.
    if (!IsRising()) PlayAnimation(transitionToCrawlModeAnimation, false, 1, kBodyTrack, false, true);
}

// Strikes at most one enemy: the first living one in list order within reach, not the nearest. The
// direction passed to Damage points from this unit towards the other, that is, away from the rise.
void Zombie::KnockBackAroundRise() {
    const Team* enemy = team ? team->enemyTeam : nullptr;
    if (!enemy) return;
    for (Unit* other : Units(enemy->units)) {
        if (other->IsDead() || Vec2::Distance(other->Position(), Position()) >= RISE_KNOCK_BACK_REACH) continue;
        other->Damage(attackDamage, platform::Sign(other->Position().x - Position().x), this, false, true,
                      DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
        if (other->CanBeKnockedAbout()) other->Stun(RISE_KNOCK_BACK_STUN, true);
        return;
    }
}

// ---------------------------------------------------------------- moving

float Zombie::GetRunModifier() {
    // The giant scales by runModifier instead of the random runPower, and ignores both scaling
    // factors.
    if (templateType == Type::ZOMBIE_KAI_GIANT) return runModifier * runOverrideModifier;
    // A crawlScalingFactor of 0 counts as not set, and the crawl then uses the running factor.
    const float f = isInCrawlMode && crawlScalingFactor != 0 ? crawlScalingFactor : runScalingFactor;
    return runPower * f * runOverrideModifier;
}

bool Zombie::MustRunAtFullTimeScale() { return health <= 0 || IsFalling() || IsInPounceAttack(); }

void Zombie::UpdateStep() {
    // The push is repeated in each step while the pounce window is open. The drag is held at
    // runningDrag only until Hit sets hasPounceHit; the force goes on after that.
    if (IsInPounceAttack()) {
        platform::Rigidbody* body = Body();
        if (body && !hasPounceHit) body->SetLinearDrag(runningDrag);
        if (body) body->AddForce({pouncePower * directionFacing, 0});
    }
    PlayShufflingNoise();
    Unit::UpdateStep();
}

// One clock for every dead unit of the battle, so the shuffling is heard now and then, not per unit.
void Zombie::PlayShufflingNoise() {
    GameController* controller = Registry().gameController;
    if (!controller || !team) return;
    const float now = Now();
    if (!(now > controller->nextDeadWalkingNoiseTime)) return;
    // A time of 0 means the clock has not been started: the first call makes no sound and only
    // sets the time of the first noise.
    if (controller->nextDeadWalkingNoiseTime != 0)
        SoundManager::PlayRandomSound(engine(), "DeadsWalking", transform().Position(), 1, false, 60,
                                      SoundManager::MIXER_GROUP::DUCK2);
    controller->nextDeadWalkingNoiseTime = now + WALKING_NOISE_GAP * engine().random().Value();
}

void Zombie::UpdateFrame() {
    // A channel that ended by itself is dropped here, and the conversion cooldown restarts from
    // this moment. Until the handle is cleared, CanAttack keeps refusing.
    if (currentConversionChannel && !currentConversionChannel->IsChanneling()) {
        currentConversionChannel.Reset();
        lastConvertEndTime = Now();
    }
    Unit::UpdateFrame();
    // A summoning giant shows its weak spot only while it summons; after the base frame, whose
    // change of collider mode would switch it on with the other body colliders.
    if (platform::Collider* crit = critCollider2d.Get(); crit && isGiantKaiSummoner)
        crit->SetEnabled(IsInGiantSummonAnimation());
}

// ---------------------------------------------------------------- attacking

float Zombie::SummonCooldown() const {
    // Slides from summonCooldown to summonMinCooldown as summons add up. With 10, 4 and 6 summons
    // to the minimum, three summons give a share of 0.5 and a wait of 10 + 0.5 * (4 - 10) = 7. A
    // count of zero or less gives the minimum from the start.
    const float share =
        numSummonsTillMinCooldown > 0 ? platform::Clamp01(static_cast<float>(numberOfSummons) / numSummonsTillMinCooldown) : 1.f;
    return summonCooldown + share * (summonMinCooldown - summonCooldown);
}

// A summoner needs only its cooldown and no open channel, and skips the base test, so it can act
// with no target. A converter needs a ready conversion and a fitting target; the others use the
// base rule.
bool Zombie::CanAttack() {
    if (isSummoner && Now() - lastSummonTime < SummonCooldown()) return false;
    if (IsChannelingConversion()) return false;
    if (isSummoner) return true;
    if (!isAbleToConvert) return Unit::CanAttack();
    return CanConvert() && HasConversionTarget();
}

void Zombie::FaceTarget() {
    const Combatant* target = ai ? ai->target.Get() : nullptr;
    // Under a user's control the facing is left as the user set it.
    if (target && !IsUserControlled()) directionFacing = platform::Sign(target->Position().x - Position().x);
}

void Zombie::PlaySpecialMove(const std::string& animation, float speed) {
    PlayAnimation(animation, false, speed, kBodyTrack, false, true);
    FaceTarget();
}

// Chooses by priority: earthquake, knock-up, throw, then an ordinary attack. Damage and
// projectiles wait for Hit. A ranged unit that crawls no longer throws and takes the last branch.
void Zombie::Attack() {
    // A move under way is not started again.
    if (!CanAttack() || IsAttacking(false)) return;
    const float now = Now();
    if (CanDoEarthQuakeAttack()) {
        PlaySpecialMove(earthQuakeAnimation, 1);
        // The quake also restarts the knock-up's clock, so the two heavy blows do not follow
        // straight on each other.
        _lastEarthQuake = _lastKnockUpAttack = now;
    } else if (CanDoKnockUpAttack()) {
        PlaySpecialMove(knockUpAttackAnimation, 1);
        _lastKnockUpAttack = now;
    } else if (isRangedZombie && !isInCrawlMode) {
        // Loads one shot; Hit fires it and sets the flag again.
        hasShot = false;
        PlaySpecialMove(zombieThrowAnimation, 1);
    } else {
        PlaySpecialMove(RandomAnimation(attackAnimations), attackSpeedModifier);
    }
}

void Zombie::PounceAttack() {
    if (!CanAttack() || !(Now() - lastPounceAttack > POUNCE_ATTACK_COOLDOWN) || pounceAttackAnimations.empty()) return;
    // Makes UpdateStep hold the running drag again until this pounce strikes.
    hasPounceHit = false;
    PlayAnimation(RandomAnimation(pounceAttackAnimations), false, 1, kBodyTrack, false, true);
    lastPounceAttack = Now();
}

// Uses the fixed summonCooldown, not the shrinking one from SummonCooldown. GiantKaiSummon
// restarts the time when the animation begins, not when the risers appear.
bool Zombie::CanGiantKaiSummon() {
    return isGiantKaiSummoner && !giantKaiSummonAnimation.empty() && !IsAttacking(false) &&
           Now() - lastSummonTime > summonCooldown;
}

void Zombie::GiantKaiSummon() {
    PlayAnimation(giantKaiSummonAnimation, false, 1, kBodyTrack, false, true);
    lastSummonTime = Now();
}

// The order of the tests matters: the giant's special moves are recognised by their animation
// first, and what remains is split into melee and ranged strikes.
void Zombie::Hit() {
    if (IsInGiantSummonAnimation()) {
        waveNumber += 1;
        // Integer division adds a riser every third wave: waves 1 and 2 bring the fewest, waves 3
        // to 5 one more, until the upper bound stops the growth.
        const int risers = std::clamp(waveNumber / kWavesPerExtraRiser + FEWEST_RISERS_PER_WAVE, FEWEST_RISERS_PER_WAVE,
                                      MOST_RISERS_PER_WAVE);
        for (int i = 0; i < risers; ++i) SpawnRiser();
    } else if (IsEarthQuakeAttack()) {
        CastEarthQuake(attackDamage, Position());
    } else if (IsKnockUpAttack()) {
        GiantHitWithDamage(attackDamage * damageMultiplier);
    } else if (!isRangedZombie || isInCrawlMode) {
        hasPounceHit = true;
        // The strike of a pounce animation is the pounce's, wherever in it the strike falls.
        if (pounceAttackAnimations.Plays(BodyEntry())) {
            Unit* struck = HitWithDamage(pounceAttackDamage);
            if (struck && struck->CanBeKnockedAbout()) struck->Stun(POUNCE_STUN, true);
        } else {
            HitWithDamage(attackDamage);
        }
    } else if (!hasShot) {
        // Set before anything is spawned, so further hit events in the same throw do nothing.
        hasShot = true;
        // The conditions are asked again because the target may have moved or changed since Attack
        // began the animation.
        if (isAbleToConvert && CanConvert() && HasConversionTarget())
            Convert();
        else if (isSummoner)
            SpawnRiser();
        else
            SpawnArrow();
    }
}

// The count and the restarted time are for isSummoner units alone; a summoning giant's risers
// leave them untouched.
void Zombie::SpawnRiser() {
    BattleLevel* level = Registry().level;
    if (!level || !team) return;
    level->RiserSpawn(*team, false, this);
    if (isSummoner) {
        numberOfSummons += 1;
        lastSummonTime = Now();
    }
}

Vec2 Zombie::ThrowStart() const {
    const platform::SkeletonAnimation* skeleton = Skeleton();
    return skeleton && skeleton->skeleton() ? skeleton->skeleton()->BoneWorldPosition(kThrowBone) : Position();
}

// The projectile's damage, side and position are set before its Init launches it. If the pool
// yields none, the throw passes without a shot.
void Zombie::SpawnArrow() {
    platform::GameObject* object = Pools::GetEffect(engine(), "Guts");
    Arrow* guts = object ? object->GetComponent<Arrow>() : nullptr;
    if (!guts) return;
    guts->damage = attackDamage;
    guts->team = team;
    guts->launchY = Position().y;
    const Vec2 from = ThrowStart();
    object->transform().SetPosition(Vec3{from, object->transform().Position().z});
    // Up at 45 degrees without a target, or when the target is out of a throw's reach.
    float angle = kThrowLift;
    if (const Combatant* target = ai ? ai->target.Get() : nullptr) {
        bool reachable = true;
        // Aims as if the target stood level with the throwing hand: only the horizontal distance
        // goes in, with a height of 0. The result is negated because a positive angle points up
        // here.
        const float aim = Arrow::LaunchAngle(engine(), std::fabs(target->Position().x - from.x), 0, kThrowSpeed, reachable);
        if (reachable) angle = -aim;
    }
    angle *= kThrowSpreadLow + kThrowSpreadWidth * engine().random().Value();
    const float a = angle * platform::kDeg2Rad;
    // The facing mirrors only the horizontal part. At 42 degrees, facing -1, the direction is
    // about (-0.74, 0.67).
    guts->Init({directionFacing * std::cos(a), std::sin(a)}, 1, this);
    if (UserInterface* input = UserInterface::Instance(engine()); input && IsUserControlled())
        input->launchedProjectile = object;
    if (team) team->lastProjectileLaunchTime = Now();
}

// ---------------------------------------------------------------- conversion

bool Zombie::HasConversionTarget() const {
    const Unit* target = ai ? AsUnit(ai->target.Get()) : nullptr;
    // Only a living unit on a side can be reaped: no statue, no barricade, nobody behind their wall.
    if (!target || !target->team || target->type == Type::STATUE || target->type == Type::BARRICADE) return false;
    // Multiplying both sides by the team's direction lets one comparison serve both sides. With
    // direction -1 and a wall at 10, a target at 8 gives -8 >= -10 and qualifies, while one at 12
    // gives -12 and does not.
    const float d = target->TeamDirection();
    return target->Position().x * d >= target->team->WallX() * d;
}

void Zombie::Convert() {
    Unit* target = ai ? AsUnit(ai->target.Get()) : nullptr;
    if (!target || !HasConversionTarget()) return;
    platform::GameObject* object = Pools::GetEffect(engine(), "ConversionChannel");
    ConversionChannel* channel = object ? object->GetComponent<ConversionChannel>() : nullptr;
    if (!channel) return;
    channel->ChannelStart(*this, *target);
    currentConversionChannel = channel;
    // The cooldown is stamped at the start as well, and UpdateFrame stamps it again when the
    // channel ends by itself. Without a target or a channel object no cooldown begins.
    lastConvertEndTime = Now();
}

// Used when a life begins and when the unit falls or dies. With no channel open it merely clears
// the handle.
void Zombie::FinishChannel() {
    if (ConversionChannel* channel = Channel()) channel->ChannelFinish();
    currentConversionChannel.Reset();
}

ConversionChannel* Zombie::Channel() const { return currentConversionChannel.Get(); }

// ---------------------------------------------------------------- the dead giant's blows

void Zombie::GiantHitWithDamage(float damage) {
    const platform::TrackEntry* current = BodyEntry();
    const std::string name = current ? current->animation().name() : std::string();
    // This point only places the visible slam; targets are searched from the unit's own position.
    // At x = 10, facing 1 with a range of 2, Giant-Attack shows its dust at 10 + 2 + 1.8 = 13.8.
    Vec2 p = Position() + Vec2{directionFacing * attackRange, 0};
    float dustScale = 1;
    if (name == "Giant-Attack") p.x += directionFacing * kKnockUpReach;
    if (name == "Giant-Attack2") p.x += directionFacing * kKnockUp2Reach;
    if (name == "Giant-Stomp") {
        p.x += directionFacing * kStompReach;
        dustScale = kStompDustScale;
    }
    blows_.ShowSlam(p, dustScale);
    blows_.BeginBlow();
    blows_.FindTargetsToHit(Position(), damage, attackRange, numberOfUnitsHitAtOnce, true, 1);
}

void Zombie::CastEarthQuake(float damage, Vec2 startPosition) {
    blows_.Earthquake(startPosition, damage, numberOfUnitsHitAtOnce);
}

// ---------------------------------------------------------------- damage and death

void Zombie::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                    DAMAGE_TYPE damageType, bool, std::optional<Vec2>, bool) {
    // While rising, a hit larger than the remaining health is dropped whole, not reduced. With 50
    // health, 60 does nothing, while 20 is passed on.
    if (IsRising() && amount > health) return;
    if (Now() - timeStartedCrawling < CRAWL_START_GRACE) return;
    // A head shot on a crawler or an immune unit still does damage, but as an ordinary hit, so it
    // does not force a final death in Kill.
    const bool headShot = isHeadShot && !isInCrawlMode && !isImmuneToHeadShots;
    Unit::Damage(amount, direction, inflictor, headShot, isBlockable, damageType, false, std::nullopt, true);
    // Read after the base has applied the damage. Kill refills health on a fall into the crawl, so
    // a unit that has merely fallen does not pass this test.
    if (health <= 0 && type == Type::ZOMBIE_KAI && IsOnEnemyTeam() && inflictor && inflictor->IsUserControlled())
        AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::ENDLESS_UNDEAD_KILL_KAI_WITH_USER);
}

// A crawler has no second fall, and head shots or units unable to crawl skip the crawl altogether.
bool Zombie::IsFinalDeath(bool isHeadShot, bool isSpearHeadShot) const {
    return isInCrawlMode || isHeadShot || isSpearHeadShot || !isAbleToCrawl;
}

// Any channel ends even if the unit only falls. On a first fall health is refilled and the base
// Kill is not called, so a unit is counted as killed only on its final death.
void Zombie::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    FinishChannel();
    if (!IsFinalDeath(isHeadShot, isSpearHeadShot)) {
        health = MaxHealth();
        SwitchToCrawl();
        return;
    }
    blows_.StopCracks();
    if (IsOnEnemyTeam()) EndlessUndeadData::CountKill(engine());
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
}

bool Zombie::IsStunImmune() const {
    return type == Type::ZOMBIE_LEADER || type == Type::ZOMBIE_TANK_LEADER || type == Type::ZOMBIE_KAI_GIANT ||
           type == Type::ZOMBIE_STONE_GIANT;
}

void Zombie::Stun(float t, bool shouldFall) {
    // A stun during the rise could replace the rise animation with a fall, so it is refused.
    if (IsStunImmune() || IsRising()) return;
    Unit::Stun(t, shouldFall);
}

void Zombie::Freeze() {
    // Narrower than the stun immunity: the leaders and the stone giant can still be frozen, and
    // Slow follows the same rule.
    if (type != Type::ZOMBIE_KAI_GIANT) Unit::Freeze();
}

void Zombie::Slow() {
    if (type != Type::ZOMBIE_KAI_GIANT) Unit::Slow();
}

std::string Zombie::SelectHitAnimation(float share, bool isFront, bool isHead) {
    // With no crawl reaction configured the answer is an empty name; RandomAnimation is never
    // asked to pick from an empty list.
    if (isInCrawlMode) return crawlHitAnimations.empty() ? std::string() : RandomAnimation(crawlHitAnimations);
    return Unit::SelectHitAnimation(share, isFront, isHead);
}

// ---------------------------------------------------------------- body-track windows

bool Zombie::IsRising() const { return BodyAnimationWindow::Before(BodyEntry(), riseAnimation, RISE_SHARE); }

bool Zombie::IsInPounceAttack() const {
    return BodyAnimationWindow::Before(BodyEntry(), pounceAttackAnimations, POUNCE_SHARE);
}

bool Zombie::IsInGiantSummonAnimation() const {
    return !giantKaiSummonAnimation.empty() &&
           BodyAnimationWindow::Before(BodyEntry(), giantKaiSummonAnimation, SUMMON_SHARE);
}

// Unlike the share-based windows, this holds for as long as the animation is current, so a strike
// late in it is still dealt as a quake. IsKnockUpAttack works the same way.
bool Zombie::IsEarthQuakeAttack() const {
    const platform::TrackEntry* current = BodyEntry();
    return current && !earthQuakeAnimation.empty() && current->animation().name() == earthQuakeAnimation;
}

bool Zombie::IsKnockUpAttack() const {
    const platform::TrackEntry* current = BodyEntry();
    return current && !knockUpAttackAnimation.empty() && current->animation().name() == knockUpAttackAnimation;
}

bool Zombie::IsChannelingConversion() const { return Channel() != nullptr; }

bool Zombie::CanDoEarthQuakeAttack() const {
    return hasEarthQuakeAbility && Now() - _lastEarthQuake > earthQuakeCooldown;
}

bool Zombie::CanDoKnockUpAttack() const {
    return hasGiantKnockUpAttack && Now() - _lastKnockUpAttack > knockUpAttackCooldown;
}

bool Zombie::CanConvert() const { return isAbleToConvert && Now() - lastConvertEndTime > convertCooldown; }

// The flag is ignored. Rising, summoning and falling into the crawl count as attacks too, which
// keeps Attack from cutting them short.
bool Zombie::IsAttacking(bool) {
    const platform::TrackEntry* current = BodyEntry();
    if (!current) return false;
    if (BodyAnimationWindow::Before(current, attackAnimations, ATTACK_SHARE)) return true;
    // A throw is an attack too, whatever the template's attack list holds.
    if (isRangedZombie && BodyAnimationWindow::Before(current, zombieThrowAnimation, ATTACK_SHARE)) return true;
    // While crawling, these are also the active attack list, so the move lasts until the later of
    // the two shares has passed.
    if (BodyAnimationWindow::Before(current, crawlAttackAnimations, SPECIAL_MOVE_SHARE)) return true;
    for (const std::string* move : {&giantKaiSummonAnimation, &transitionToCrawlModeAnimation, &riseAnimation,
                                    &knockUpAttackAnimation, &earthQuakeAnimation})
        if (!move->empty() && BodyAnimationWindow::Before(current, *move, SPECIAL_MOVE_SHARE)) return true;
    return BodyAnimationWindow::Before(current, pounceAttackAnimations, POUNCE_SHARE);
}

bool Zombie::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    if (!BodyEntry()) return false;
    // The pounce's force follows directionFacing, so a turn in mid-leap would push the unit back
    // the other way.
    if (IsInPounceAttack()) return true;
    return Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}

}  // namespace quendar
