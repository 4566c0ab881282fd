/*
 * Turns draw, aim and release requests into a bow animation, a posed arm and one arrow per shot.
 * Attack starts a draw, later draw calls raise _drawPower, ReleaseAttack plays the rest of the
 * animation, and Hit spawns the arrow. Two flags carry the state: hasReleased and _hasShot are
 * both false during a draw, only the first is true between release and hit, and both are true at
 * rest. UpdateFrame looks after the body track, EndOfFrame then restores the hold and moves the
 * aim, and PoseBow lays the draw and aim over the resulting pose.
 */
#include "units/Archer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "store/SkinShopController.h"
#include "units/Arrow.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;
using Mixer = SoundManager::MIXER_GROUP;

namespace {
// The share of the remaining gap closed by one draw call: toward full power from 0, the draw goes
// 0.2, 0.36, 0.488.
constexpr float kPlayerDrawRate = 0.2f;
constexpr float kAiSlowDrawRate = 0.06f, kAiSlowDrawBelow = 0.5f;
constexpr float kAimedWithin = 3;
constexpr float kPushedApartFor = 1;
constexpr float kPushApartWithin = 0.25f;
constexpr float kReleaseFrom = 0.575f;   // track time of the attack animation where the release plays from
constexpr float kCancelFrom = 0.98f;     // where a cancelled draw plays out from
constexpr float kFullDrawTime = 0.46f;   // the attack animation's drawn pose
constexpr float kSettleAfterRelease = 0.5f, kSettleRate = 0.05f;
constexpr float kAimBoneOffset = 4;
constexpr float kHandRise = 0.05f;
constexpr float kRunCommandRecent = 0.5f;
constexpr float kFaceWhileRunningSpeed = 0.2f, kStandBelowSpeed = 0.1f, kStartRunningSpeed = 0.15f;
constexpr float kRunningDragFor = 0.1f, kStaticDragAfter = 1;
constexpr float kTournamentAvatarBonus = 1.4f;
// Only the quiver shows the arrow upgrade.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_QUIVER, "vuzedivo_arrow"}};

float Speed(const Unit& unit) {
    const platform::Rigidbody* body = unit.Body();
    return body ? body->velocity().Length() : 0.f;
}

// Plays a stand drawn from the list on the body track. The draw is made every time, so the
// dice roll as they always have; a one-name list already playing at the normal pace is what
// playing it again would keep, and the list's answer says so without comparing the names.
void PlayStand(Unit& unit, const AnimationList& stands) {
    const std::string& stand = unit.RandomAnimation(stands);
    const platform::TrackEntry* body = unit.BodyEntry();
    if (stands.size() == 1 && !stand.empty() && stands.PlaysAt(body, 1)) return;
    unit.PlayAnimation(stand, true, 1, Unit::kBodyTrack);
}

void PlaySound(Unit& unit, const char* key) {
    SoundManager::PlayRandomSound(unit.engine(), key, unit.transform().Position(), 1, true, 200, Mixer::DUCK2);
}

// The entry of a list in the archer's castle upgrades for a level (the last one past its end).
const std::string* UpgradeEntry(const std::vector<std::string>& list, int level) {
    if (list.empty()) return nullptr;
    // In a list of three, level 5 gives index 2 and a negative level gives index 0. The empty list
    // is turned away first, since the upper bound would then be -1, below the lower one.
    return &list[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

void Archer::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("walkPower", walkPower);
    s("isCastleArcherActivated", isCastleArcherActivated);
    s("castleArcherAttackDamage", castleArcherAttackDamage);
    s("castleArcherUpgradePercentagePerLevel", castleArcherUpgradePercentagePerLevel);
    s("archerDamageUpgradePercentagePerLevel", archerDamageUpgradePercentagePerLevel);
    s("range", range);
    s("castleArcherRange", castleArcherRange);
    s("castleArcherQuiverUpgrades", castleArcherQuiverUpgrades);
    s("castleArcherHelmentUpgrades", castleArcherHelmentUpgrades);
}

void Archer::Awake() {
    Unit::Awake();
    // The callback keeps this archer's address, so the archer must live as long as the skeleton
    // can still be posed through it.
    if (platform::SkeletonAnimation* skeleton = gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true))
        skeleton->onPoseOverlay = [this](platform::SkeletonAnimation& posed, platform::PoseOverlay& overlay) {
            PoseBow(posed, overlay);
        };
}

void Archer::Init(Team* newTeam) {
    Unit::Init(newTeam);
    ClearBowTrack();  // a pooled body carries no draw into its next life
    ai = MakeAi(AiKind::ARCHER);
    isCastleArcher = false;
    // Both flags true is the bow at rest: a stray hit event spawns nothing, and UnDrawBow has
    // nothing to cancel.
    hasReleased = true;
    _hasShot = true;
    _drawPower = 0;
    _currentAim = _targetAim = 0;
    numArrowsLaunchedWithoutDamagingATarget_ = 0;
    // Far enough in the past that a new archer does not count as just pushed aside, even at time
    // 0.
    _lastPushAwayTime = -1000;
}

// ---- The bow ----

void Archer::DrawTowards(float power, float rate) {
    // The call that starts the attack leaves the power at 0; it rises from the next call on. While
    // a release plays out the archer still counts as attacking, so a draw request then neither
    // restarts the bow nor changes the power of the arrow about to leave.
    if (!IsAttacking(false)) {
        Attack();
        return;
    }
    if (!hasReleased) _drawPower = platform::Lerp(_drawPower, power, rate);
}

void Archer::DrawBow(float power) { DrawTowards(power, kPlayerDrawRate); }

void Archer::DrawBowGradually(float power) {
    // Toward full power from 0, twelve calls at the slow rate reach about 0.52; the thirteenth
    // uses the player's rate and reaches about 0.62.
    DrawTowards(power, _drawPower < kAiSlowDrawBelow ? kAiSlowDrawRate : kPlayerDrawRate);
}

void Archer::ClearBowTrack() {
    if (platform::SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->state())
        skeleton->state()->ClearTrack(kOverlayTrack);
}

platform::TrackEntry* Archer::PlayBowAnimation(float trackTime, float timeScale, bool queueHold) {
    if (attackAnimations.empty()) return nullptr;
    platform::TrackEntry* entry = PlayAnimation(RandomAnimation(attackAnimations), false, 1, kOverlayTrack, false, true);
    // The animation is requested at speed 1, then moved to the wanted time and speed on its entry.
    // Callers may get null when there are no attack animations or none could be played.
    if (entry) {
        entry->timeScale = timeScale;
        entry->trackTime = trackTime;
    }
    if (queueHold) PlayAnimation(holdAnimation_, true, 1, kOverlayTrack, true);
    return entry;
}

void Archer::UnDrawBow() {
    // A shot already loosed is left to play out. One that is released but has not reached its hit
    // event can still be called off: setting _hasShot below makes Hit ignore that event.
    if (!IsAttacking(false) || (hasReleased && _hasShot)) return;
    PlayBowAnimation(kCancelFrom, 1, true);
    hasReleased = true;
    _hasShot = true;
    _drawPower = 0;
}

bool Archer::IsAimed() const { return std::fabs(_targetAim - _currentAim) < kAimedWithin; }

bool Archer::IsBeingPushedApart() const { return Now() - _lastPushAwayTime < kPushedApartFor; }

void Archer::Attack() {
    if (IsAttacking(false) || IsStunned() || IsDead()) return;
    PlaySound(*this, "DrawBow");
    hasReleased = false;
    _hasShot = false;
    _drawPower = 0;
    // Speed 0 keeps the track at its start, so no hit event comes up while the bow is being drawn.
    // The visible draw comes from PoseBow, which picks the pose by _drawPower.
    PlayBowAnimation(0, 0, false);
}

bool Archer::ReleaseAttack() {
    if (hasReleased) return false;
    // Too weak a draw is let down instead of shot, and false tells the caller that no arrow will
    // come.
    if (_drawPower < MIN_RELEASE_POWER) {
        UnDrawBow();
        return false;
    }
    PlaySound(*this, "ShootBow");
    ClearBowTrack();
    // This speed lasts until the next UpdateAim, which sets the full attack speed on the entry.
    // _drawPower is left as it is, because SpawnArrow needs it when the hit event arrives.
    PlayBowAnimation(kReleaseFrom, HasSpeedPerk() ? USER_CONTROLLED_ATTACK_SPEED : 1.f, true);
    _timeReleased = Now();
    hasReleased = true;
    // The facing is fixed here so that turning round before the hit event does not send the arrow
    // the other way. The angle is not stored; it is read from _currentAim at the hit.
    _directionToShootArrow = directionFacing;
    return true;
}

bool Archer::HasSpeedPerk() const {
    const Skin* skinNow = GetCurrentSkin();
    return IsUserControlled() && skinNow && skinNow->hasUserControlledSpeedAndAttackSpeed;
}

void Archer::Hit() {
    // Marking the shot before spawning limits a release to one arrow, even if the animation raises
    // more than one hit event.
    if (!hasReleased || _hasShot) return;
    _hasShot = true;
    SpawnArrow();
}

bool Archer::IsAttacking(bool) {
    // Judged by what the bow track plays, so drawing and the release both count, and the queued
    // hold ends the attack. The argument makes no difference for an archer.
    const platform::TrackEntry* entry = BowEntry();
    return entry && attackAnimations.Plays(entry);
}

bool Archer::CanRun() { return !IsStunned(); }

bool Archer::CanReceiveReflectDamage() { return !isCastleArcher; }

void Archer::DamagedATarget() {
    numArrowsLaunchedWithoutDamagingATarget_ = 0;
    Unit::DamagedATarget();
}

// ---- Where and how the arrow leaves ----

Vec2 Archer::ArrowSpawnPosition() const {
    const platform::SkeletonAnimation* skeleton = Skeleton();
    const Vec2 hand = skeleton && skeleton->skeleton() ? skeleton->skeleton()->BoneWorldPosition(HAND_BONE) : Position();
    // The rise follows the body's size, and the absolute value keeps it upward when the scale is
    // negative. Without a skeleton the archer's own position stands in for the hand.
    return hand + Vec2{0, kHandRise * std::fabs(transform().localScale().y)};
}

Vec2 Archer::ArrowLaunchDirection(bool isForShot) const {
    // An aim of 30 degrees gives about (0.87, 0.5) facing right and (-0.87, 0.5) facing left;
    // facing mirrors the x part alone.
    const float a = _currentAim * platform::kDeg2Rad;
    const float d = isForShot ? _directionToShootArrow : directionFacing;
    return {d * std::cos(a), std::sin(a)};
}

// Half a draw gives a speed of 7.5.
Vec2 Archer::ArrowLaunchVector() const { return ArrowLaunchDirection(false).Normalized() * _drawPower * FULL_DRAW_SPEED; }

int Archer::GetAttackDamage() {
    const bool castle = isCastleArcher;
    const float d = castle ? static_cast<float>(castleArcherAttackDamage) : attackDamage;
    // Upgrades belong to the friendly side's archers; others get their own damage rounded down.
    if (!IsOnFriendlyTeam() || type != Type::ARCHER) return static_cast<int>(std::floor(d));
    const float p = castle ? castleArcherUpgradePercentagePerLevel : archerDamageUpgradePercentagePerLevel;
    const float level = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel(castle ? "castle_archer" : "vuzedivo_arrow"));
    // Rounding down comes before the avatar's bonus. With damage 15, 0.3 per level and level 1,
    // 19.5 becomes 19; the bonus makes that 26.6, which is rounded to the nearest whole number,
    // 27.
    const float base = std::floor(d + d * p * level);
    const bool avatar = IsUserControlled() && CampaignData::Of(engine()).IsInTournamentMode() &&
                        TournamentData::Of(engine()).GetAvatarType() == TournamentData::AvatarType::VUZEDIVO;
    return static_cast<int>(std::nearbyint(avatar ? base * kTournamentAvatarBonus : base));
}

void Archer::UpdateAiArrowLaunchCount() {
    // Arrows are counted at launch and the count is cleared by DamagedATarget, so an arrow still
    // in flight counts as one without damage. Under the player's control the count stays at 0.
    if (IsUserControlled())
        numArrowsLaunchedWithoutDamagingATarget_ = 0;
    else
        ++numArrowsLaunchedWithoutDamagingATarget_;
}

void Archer::SpawnArrow() {
    if (ai)
        if (Unit* foe = AsUnit(ai->target.Get())) foe->ProjectileJustShotAtMe();
    platform::GameObject* object = Pools::GetEffect(engine(), "Arrow");
    Arrow* arrow = object ? object->GetComponent<Arrow>() : nullptr;
    if (!arrow) return;
    arrow->damage = static_cast<float>(GetAttackDamage());
    arrow->team = team;
    arrow->launchY = Position().y;
    UpdateAiArrowLaunchCount();
    if (isCastleArcher) arrow->Light();
    const Vec2 from = ArrowSpawnPosition();
    // The arrow is moved to the hand in x and y but keeps its own depth.
    object->transform().SetPosition(Vec3{from, object->transform().Position().z});
    // The direction uses the facing stored at the release, and the power is still the one the bow
    // was released with.
    arrow->Init(ArrowLaunchDirection(true), _drawPower, this);
    if (UserInterface* input = UserInterface::Instance(engine()); input && IsUserControlled())
        input->launchedProjectile = object;
    if (team) team->lastProjectileLaunchTime = Now();
}

// ---- Pushing apart ----

void Archer::PushApart() {
    if (!team || team->units.empty()) return;
    // One teammate is picked at random per call instead of checking them all, so a crowded pair
    // may take several calls to part. Picking itself, or a unit that does not qualify, ends the
    // call without a push.
    const int index = engine().random().Range(0, static_cast<int>(team->units.size()));
    Unit* other = AsUnit(team->units[static_cast<std::size_t>(index)]);
    if (!other || other == this || other->IsDead() || other->IsGarrisoned() || other->type != Type::ARCHER) return;
    if (!IsAttacking(false) || !other->IsAttacking(false)) return;
    const Vec2 apart = Position() - other->Position();
    if (apart.Length() >= kPushApartWithin) return;
    // Two archers on one point have no way apart: a side's own direction stands in.
    const Vec2 way = apart.SqrLength() > 0 ? apart.Normalized() : Vec2{-TeamDirection(), 0};
    // This archer alone is moved; the other one moves when its own call happens to pick this one.
    if (platform::Rigidbody* body = Body()) body->AddForce(way * pushAwayFactor);
    _lastPushAwayTime = Now();
}

// ---- The frame ----

void Archer::Run(float x, float y, bool shouldFaceDirection) {
    if (IsDrawingBowBack()) {
        // The axes are limited separately: with a walkPower of 64, a request of (100, -20) becomes
        // (64, -20). walkPower must not be negative, or the bounds would cross.
        x = std::clamp(x, -walkPower, walkPower);
        y = std::clamp(y, -walkPower, walkPower);
    }
    Unit::Run(x, y, shouldFaceDirection);
}

void Archer::UpdateFrame() {
    UpdateHitReactionAndColliders();
    if (!HasBattleInput()) return;
    if (UpdateEndOfBattleAnimation()) {
        ClearBowTrack();
        return;
    }
    // A stunned archer loses its bow pose but goes on through the frame, unlike a dead one.
    if (IsDead() || IsStunned()) ClearBowTrack();
    // A dead archer's body belongs to its death animation.
    if (IsDead()) return;
    // With time stopped, the body still gets its drag and bounds, but facing and animations stay
    // as they are.
    if (engine().clock().TimeScale() == 0) {
        PhysicsDragAndBounds();
        return;
    }
    UpdateHealthBar();
    // A frozen archer keeps its health bar and drag up to date and skips turning, running and
    // standing.
    if (IsFrozen()) {
        UpdateDrag();
        return;
    }
    // Facing is settled before the skeleton is flipped, so a turn shows in the same frame.
    UpdateFacingWhileRunning();
    if (platform::SkeletonAnimation* skeleton = Skeleton()) skeleton->flipX = directionFacing == -1;
    UpdateBattleFieldScale();
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
    if (CanRun()) UpdateRunAnimations();
    // Fills a body track left empty, for example that of a stunned archer, who skips the run
    // animations above.
    if (const platform::TrackEntry* body = BodyEntry(); (!body || body->IsEmptyAnimation()) && !standAnimations.empty())
        PlayStand(*this, standAnimations);
    // Archers pass through units; PushApart keeps them from standing in one another.
    if (platform::Collider* own = collider2d.Get()) own->SetEnabled(false);
    PhysicsDragAndBounds();
    ApplyLifeSteal();
}

void Archer::UpdateFacingWhileRunning() {
    // A recent run command is required so that a shove does not turn the archer. During a draw the
    // facing stays on the aim, which is what lets the archer walk backwards.
    if (Speed(*this) > kFaceWhileRunningSpeed && Now() - lastRunCommand < kRunCommandRecent && !IsDrawingBowBack())
        directionFacing = intendedRunDirection;
}

void Archer::UpdateRunAnimations() {
    const float speed = Speed(*this);
    const bool drawing = IsDrawingBowBack();
    if (IsRunning()) {
        // Starting needs a speed above 0.15 but stopping needs one below 0.1, so at 0.12 a running
        // archer keeps running and a standing one keeps standing. The gap stops the animation from
        // flickering between the two.
        if (speed < kStandBelowSpeed)
            PlayStand(*this, standAnimations);
        else if (!drawing)
            PlayAnimation(RUN_ANIMATION, true, GetRunModifier(), kBodyTrack);
        else
            PlayWalk();
        return;
    }
    if (speed > kStartRunningSpeed && Now() - lastRunCommand < kRunCommandRecent) {
        if (drawing) {
            PlayWalk();
        } else if (platform::TrackEntry* run = PlayAnimation(RUN_ANIMATION, true, GetRunModifier(), kBodyTrack)) {
            // A random starting time keeps archers that set off together from running in step.
            run->trackTime = engine().random().Value();
        }
    } else if (!IsInUnitSelectAnimation()) {
        const bool guard = IsBlocking() && !standWhileBlockingAnimations.empty();
        PlayStand(*this, guard ? standWhileBlockingAnimations : standAnimations);
    }
}

void Archer::PlayWalk() {
    const platform::Rigidbody* body = Body();
    const float vx = body ? body->velocity().x : 0.f;
    // Facing right with a negative x speed plays the backward walk.
    const bool forward = directionFacing == platform::Sign(vx);
    PlayAnimation(forward ? WALK_ANIMATION : WALK_BACK_ANIMATION, true, GetRunModifier(), kBodyTrack);
}

void Archer::UpdateDrag() {
    platform::Rigidbody* body = Body();
    if (!body) return;
    const float sinceRun = Now() - lastRunCommand;
    // With the times set above, 0.05 seconds after a run command gives runningDrag, 0.5 seconds
    // gives stoppingDrag and 1.2 seconds gives staticDrag.
    body->SetLinearDrag(sinceRun < kRunningDragFor ? runningDrag : sinceRun > kStaticDragAfter ? staticDrag : stoppingDrag);
}

void Archer::EndOfFrame() {
    if (!Skeleton() || !Skeleton()->state() || !HasBattleInput() || IsDead()) return;
    // Brings the hold back after the track was cleared or left at another pace. It comes before
    // UpdateAim so that the aim finds the hold on the track in the same frame.
    if (!IsAttacking(false) && !HoldsAtNormalPace(BowEntry())) PlayAnimation(holdAnimation_, true, 1, kOverlayTrack);
    // A frozen archer's bow stays as it is.
    if (!IsFrozen()) UpdateAim();
}

void Archer::UpdateAim() {
    // EndOfFrame may have just put the hold back, so the track is emptied again for as long as the
    // stun lasts.
    if (IsStunned()) {
        ClearBowTrack();
        return;
    }
    platform::TrackEntry* entry = BowEntry();
    const bool holding = holdList_.Plays(entry);
    // The arm follows its target while drawing or holding but stays still during the release, so
    // the arrow leaves at the angle it was aimed at. At the wall archer's rate of 0.2, a gap of 10
    // degrees shrinks to 8 in one call.
    if (!hasReleased || holding) _currentAim = platform::Lerp(_currentAim, _targetAim, GetAimRate());
    // A draw waits at its pose until released; the speed only runs the release.
    if (entry && (hasReleased || holding)) entry->timeScale = holding ? 1 : GetDrawAnimationSpeed();
    // Half a second after a release the arm eases on even if the release is still playing. While
    // holding or drawing, this adds to the step above: at the ordinary rate, a gap of 10 goes to 9
    // and then to 8.55.
    if (Now() - _timeReleased > kSettleAfterRelease) _currentAim = platform::Lerp(_currentAim, _targetAim, kSettleRate);
}

float Archer::GetDrawAnimationSpeed() {
    const float perk = HasSpeedPerk() ? USER_CONTROLLED_ATTACK_SPEED : 1.f;
    // Worked out afresh whenever the aim is updated, so a changed attack speed also affects a
    // release already under way.
    return customAttackSpeedModifier * attackSpeedModifier * perk;
}

void Archer::PoseBow(const platform::SkeletonAnimation& posed, platform::PoseOverlay& overlay) {
    const platform::Skeleton* skeleton = posed.skeleton();
    // The skeleton can be posed before Init has run, when there is no bow state to show.
    if (!skeleton || !hasInited) return;
    if (const platform::TrackEntry* entry = BowEntry(); entry && !hasReleased && attackAnimations.Plays(entry)) {
        const platform::Animation& draw = entry->animation();
        // Half a draw shows the pose at 0.23 seconds and a full one at 0.46, short of the 0.575
        // where the release takes over.
        overlay.layers.push_back({&draw, draw.LocalTime(_drawPower * kFullDrawTime, false)});
    }
    // A rig without the aiming bone still shows the draw, just without the turn. With the bone, an
    // aim of 30 degrees becomes a rotation of 26.
    if (const int aim = AimBoneIndex(skeleton->data()); aim >= 0)
        overlay.rotations.push_back({aim, _currentAim - kAimBoneOffset});
}

int Archer::AimBoneIndex(const platform::SkeletonData& data) {
    // The rig's address is the key, so a changed skeleton is looked up again. A failed lookup is
    // kept as well and not repeated for the same rig.
    if (&data != aimBoneOf_) {
        aimBoneOf_ = &data;
        aimBone_ = data.FindBoneIndex(AIM_BONE);
    }
    return aimBone_;
}

// ---- Slots ----

void Archer::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    if (!isCastleArcher) {
        SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::ARCHER, kUpgradeSlots);
        return;
    }
    // The wall archer dresses from its own two lists, by the castle archer's level. When the
    // campaign level is not wanted, its slots are left untouched.
    if (!shouldUseCampaignUpgradeLevel) return;
    const int level = CampaignData::Of(engine()).GetUpgradeLevel("castle_archer");
    // An empty list gives no entry, and the slot then keeps what it shows.
    if (const std::string* helm = UpgradeEntry(castleArcherHelmentUpgrades, level)) SetSlot(skeleton, SLOT_HELMET, *helm);
    if (const std::string* quiver = UpgradeEntry(castleArcherQuiverUpgrades, level)) SetSlot(skeleton, SLOT_QUIVER, *quiver);
}

void Archer::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::ARCHER, kUpgradeSlots);
}

}  // namespace quendar
