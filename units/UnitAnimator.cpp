/*
 * Chooses and starts the animations on a unit's body, overlay and hit tracks, working from state
 * kept on the unit itself. Most requests go through PlayAnimation, which leaves an animation alone
 * when it already plays as asked, so the per-frame updates can repeat them freely. Block opens a
 * guard that UpdateBlock then holds or eases out on the overlay, while ApplyHitAnimation starts a
 * reaction that UpdateHitAnimation fades. Animation events come back through OnAnimationEvent,
 * which lands the hit or plays a sound. Choices between running, standing and idling compare the
 * unit's clock with times stamped by earlier calls.
 */
#include "units/UnitAnimator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleLevel.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "units/UnitMovement.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
// Kinds that never cheer at the end of a battle.
constexpr std::array kNonCheeringKinds = {
    Unit::Type::GIANT,          Unit::Type::GIANT_BOSS,     Unit::Type::GIANT_LEADER,   Unit::Type::ZOMBIE,
    Unit::Type::ZOMBIE_RISER,   Unit::Type::ZOMBIE_TANK,    Unit::Type::ZOMBIE_THROWER, Unit::Type::ZOMBIE_KAI,
    Unit::Type::VEDUV,          Unit::Type::ZOMBIE_LEADER,  Unit::Type::ZOMBIE_TANK_LEADER,
    Unit::Type::ZOMBIE_KAI_GIANT,
};

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The run and stand choices hand back the playing animation's own name while it
// stays chosen, so the same string is recognised before its letters are compared.
bool PlaysNamed(const platform::TrackEntry& entry, const std::string& name) {
    const std::string& playing = entry.animation().name();
    return &playing == &name || playing == name;
}
}  // namespace

// Built from the first run animation. If the skeleton or that animation is missing,
// basicRunWithOnlyArms stays as it was, and StartGuard tests it before use.
void UnitAnimator::BuildRunWithOnlyArms() {
    auto* skeleton = unit_.Skeleton();
    if (!skeleton || !skeleton->skeleton() || unit_.runAnimations.empty()) return;
    const auto& data = skeleton->skeleton()->data();
    if (const auto* run = data.FindAnimation(unit_.runAnimations[0]))
        unit_.basicRunWithOnlyArms = data.BuildAnimationFromBones(*run, "arm", "RunWithOnlyArms");
}

// Sets the short mix for each pair of a knockdown with a stand or an idle, so a unit getting up
// does not blend slowly out of lying down.
void UnitAnimator::SetMixDefaults() {
    auto* skeleton = unit_.Skeleton();
    if (!skeleton || !skeleton->state()) return;
    for (const auto& from : unit_.knockdownAnimations) {
        for (const auto& to : unit_.standAnimations) skeleton->state()->SetMix(from, to, 0.05f);
        for (const auto& to : unit_.idleAnimations) skeleton->state()->SetMix(from, to, 0.05f);
    }
}

void UnitAnimator::ChooseNextIdleGap() {
    const float g = unit_.idleAnimationGapTime;
    // The gap lies between g and 1.5 g: with g = 10 it is 5 plus a draw from 5 to 10, so 10 to 15.
    // A g of 0 gives no gap.
    unit_._nextIdleAnimationGapTime = g / 2 + unit_.engine().random().Range(g / 2, g);
}

void UnitAnimator::SetToSetupPose() {
    auto* skeleton = unit_.Skeleton();
    if (unit_.standAnimations.empty() || !skeleton || !skeleton->state() || !skeleton->skeleton()) return;
    // With no mix the stand shows in full at once. The update, apply and transform below bring the
    // bones into that pose now instead of at the next frame.
    if (auto* entry = skeleton->state()->SetAnimation(Unit::kBodyTrack, unit_.standAnimations[0], false))
        entry->mixDuration = 0;
    skeleton->state()->Update(0.1f);
    skeleton->state()->Apply(*skeleton->skeleton());
    skeleton->UpdateWorldTransform();
}

// Returns the entry it started or queued, and nullptr when nothing new was started, so callers can
// adjust a fresh entry without disturbing one that was kept. An animation already playing is kept
// when name and timeScale match; a different loop flag alone does not restart it.
platform::TrackEntry* UnitAnimator::PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                                  bool playAfter, bool forcePlay) {
    auto* skeleton = unit_.Skeleton();
    auto* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return nullptr;
    platform::TrackEntry* current = state->GetCurrent(track);
    if (playAfter) {
        // Only the entry queued right after the current one is compared, so asking for the same
        // follow-up each frame does not pile up copies.
        if (forcePlay || !current || !current->Next() || !PlaysNamed(*current->Next(), animation)) {
            platform::TrackEntry* queued = state->AddAnimation(track, animation, loop, 0);
            if (queued) queued->timeScale = timeScale;
            return queued;
        }
        return nullptr;
    }
    // An empty name is the way to stop a track: it clears the track at once, with no easing out.
    // Attack and RunHome use it to drop the overlay.
    if (animation.empty()) {
        state->ClearTrack(track);
        return nullptr;
    }
    // The pace is compared exactly, so a changed timeScale by itself starts the animation anew.
    if (!current || forcePlay || !PlaysNamed(*current, animation) || current->timeScale != timeScale) {
        platform::TrackEntry* entry = state->SetAnimation(track, animation, loop);
        if (entry) entry->timeScale = timeScale;
        return entry;
    }
    return nullptr;
}

// The list must not be empty, as it is indexed directly; PickAnimationFromArray is the variant
// that accepts an empty one. The result refers into the list and lives no longer than it.
const std::string& UnitAnimator::RandomAnimation(const std::vector<std::string>& list) {
    return list[unit_.engine().random().Range(0, static_cast<int>(list.size()))];
}

std::optional<std::string> UnitAnimator::PickAnimationFromArray(const std::vector<std::string>& list) {
    if (list.empty()) return std::nullopt;
    return RandomAnimation(list);
}

bool UnitAnimator::BodyAnimationIn(const std::vector<std::string>& list) const {
    const auto* body = BodyEntry();
    return body && Contains(list, body->animation().name());
}

bool UnitAnimator::IsRunning() const { return PlaysRun(BodyEntry()); }

// The transition into standing counts as standing too.
bool UnitAnimator::IsInStandAnimation() const {
    const auto* body = BodyEntry();
    return unit_.standAnimations.Plays(body) || unit_.transitionToStandAnimations.Plays(body);
}

bool UnitAnimator::IsInUnitSelectAnimation() const { return PlaysUnitSelect(BodyEntry()); }

// Counts as over at 90% of its length, after which UpdateRunStandAndIdle may move on to an idle or
// a stand.
bool UnitAnimator::PlaysUnitSelect(const platform::TrackEntry* body) const {
    return body && body->animation().name() == unit_.unitSelectedAnimation &&
           body->AnimationTime() < 0.9f * body->AnimationEnd();
}

bool UnitAnimator::IsInIdle() const { return PlaysIdle(BodyEntry()); }

bool UnitAnimator::IsInAttackAnimation(const platform::TrackEntry* body) const {
    return unit_.attackAnimations.Plays(body) || unit_.attackAnimationsSecondLine.Plays(body) ||
           unit_.attackWhileBlockingAnimations.Plays(body);
}

// The two limits serve different callers. For an attack of length 1, CanAttack passes true and
// allows the next swing from 0.85, while CanRun passes false and holds the unit until 0.999.
bool UnitAnimator::IsAttacking(bool checkIfCloseToFinishing) {
    const auto* body = BodyEntry();
    // Past this test body is taken as non-null: the lists' Plays has to answer false for a null
    // entry.
    if (!IsInAttackAnimation(body)) return false;
    const float f = checkIfCloseToFinishing ? 0.85f : 0.999f;
    return body->AnimationTime() < f * body->AnimationEnd();
}

bool UnitAnimator::IsAttackingWhileBlocking() {
    const auto* body = BodyEntry();
    return unit_.attackWhileBlockingAnimations.Plays(body) && body->AnimationTime() < body->AnimationEnd();
}

bool UnitAnimator::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    const auto* body = BodyEntry();
    if (!IsInAttackAnimation(body)) return false;
    const float t = body->AnimationTime(), end = body->AnimationEnd();
    // Turning is barred in the middle stretch only. For an attack of length 1 that is between 0.4
    // and 0.8; before and after it the unit may turn.
    return 0.4f * end < t && t < 0.8f * end;
}

// Asks through the unit, so that a kind's overrides of these calls take part.
bool UnitAnimator::CanChangeDirection() {
    return !unit_.IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() && !unit_.IsStunned();
}

void UnitAnimator::FaceDirection(float direction) {
    if (!CanChangeDirection()) return;
    // Both values are set together. With the facing alone, UpdateFacing could turn the unit back
    // to its older run direction while the last run command is still recent.
    unit_.directionFacing = direction;
    unit_.intendedRunDirection = direction;
}

bool UnitAnimator::IsFacing(Vec2 point) const {
    // Both sides are rounded, so a facing that is not exactly a whole number still compares equal.
    return std::nearbyint(unit_.directionFacing) == std::nearbyint(platform::Sign(point.x - unit_.Position().x));
}

// True for as long as a block animation is on the overlay, however far it has played;
// IsInBlockAnimation stops at 90%.
bool UnitAnimator::CanBlockAttack() { return unit_.blockAnimations.Plays(OverlayEntry()); }

bool UnitAnimator::IsInBlockAnimation() const {
    const auto* overlay = OverlayEntry();
    return unit_.blockAnimations.Plays(overlay) && overlay->AnimationTime() < 0.9f * overlay->AnimationEnd();
}

// The flags before the clock: they are plain reads.
bool UnitAnimator::CanRun() {
    if (unit_.hasBeenFrozen || unit_.IsDead() || unit_.IsStunned()) return false;
    // With nothing on the body track there is no attack to wait for.
    if (!BodyEntry()) return true;
    return !unit_.IsAttacking(false);
}

bool UnitAnimator::CanCheer() {
    if (std::find(kNonCheeringKinds.begin(), kNonCheeringKinds.end(), unit_.type) != kNonCheeringKinds.end())
        return false;
    return !unit_.cheeringAnimations.empty();
}

bool UnitAnimator::StanceAllowsAttacking() { return !unit_.team || unit_.team->stance != Team::Stance::GARRISON; }

bool UnitAnimator::CanAttack() {
    // A garrisoned unit holds back unless the user controls it, it belongs to the giants' group or
    // it is being reaped. A unit without a team is never held back by stance.
    if (!unit_.IsUserControlled() && !unit_.StanceAllowsAttacking() &&
        unit_.formationGroup != Formation::Group::GIANTS && !unit_.IsBeingReaped())
        return false;
    if (unit_.IsAttacking(true)) return false;
    return !unit_.IsStunned();
}

float UnitAnimator::DetermineAttackSpeed() {
    const Skin* skinNow = unit_.GetCurrentSkin();
    // A fixed speed replaces all modifiers here. Otherwise they multiply: 1.2 * 0.5 * 1 gives 0.6.
    if (unit_.IsUserControlled() && skinNow && skinNow->hasUserControlledSpeedAndAttackSpeed)
        return Unit::USER_CONTROLLED_ATTACK_SPEED;
    return unit_.attackSpeedModifier * unit_.runOverrideModifier * unit_.customAttackSpeedModifier;
}

bool UnitAnimator::ShouldAttackWithBlockAttack() {
    // The second test keeps the choice steady during a guarded attack, since an attack ends
    // IsBlocking.
    return !unit_.attackWhileBlockingAnimations.empty() && (unit_.IsBlocking() || unit_.IsAttackingWhileBlocking());
}

// Does nothing unless CanAttack agrees, so callers may ask every frame. The animation comes from
// the second line's list, the guarded list or the plain list, in that order of preference.
void UnitAnimator::Attack() {
    if (!unit_.CanAttack()) return;
    unit_.hasHit = false;
    const float speed = DetermineAttackSpeed();
    std::string animation = RandomAnimation(unit_.attackAnimations);
    // A unit without an Ai counts as not being at the front.
    const bool atFront = unit_.ai && unit_.ai->isAtFrontOfFormation;
    if (!unit_.doesAlwaysAttack && !atFront && !unit_.attackAnimationsSecondLine.empty() && !unit_.IsUserControlled()) {
        animation = RandomAnimation(unit_.attackAnimationsSecondLine);
    } else if (ShouldAttackWithBlockAttack()) {
        animation = RandomAnimation(unit_.attackWhileBlockingAnimations);
        // The guard's overlay goes first, or it would keep covering the arms of the guarded attack
        // on the body track.
        PlayAnimation("", false, 1, Unit::kOverlayTrack);
    }
    // Forced, because CanAttack already lets a new swing in at 85% of the old one. If the same
    // animation were drawn at the same speed, PlayAnimation would otherwise keep the old entry and
    // no new swing would start.
    PlayAnimation(animation, false, speed, Unit::kBodyTrack, false, true);
    if (unit_.ai && unit_.ai->target && !unit_.IsUserControlled())
        unit_.directionFacing = platform::Sign(unit_.ai->target->Position().x - unit_.Position().x);
}

// Meant to be called repeatedly while guarding: each call renews blockTime, but StartGuard runs
// only when no block animation is under way and no attack is playing.
void UnitAnimator::Block() {
    if (unit_.IsStunned() || unit_.IsBeingReaped() || unit_.blockAnimations.empty()) return;
    auto* skeleton = unit_.Skeleton();
    if (!IsInBlockAnimation() && !unit_.IsAttacking(false) && skeleton && skeleton->state()) StartGuard(*skeleton);
    unit_.blockTime = unit_.Now();
    // Only a nearly still unit turns, towards its target or else the way its team faces. A moving
    // one keeps its run direction, and a user's unit is not turned.
    if (BodySpeed() < 0.5f && !unit_.IsUserControlled()) {
        if (unit_.ai && unit_.ai->target)
            unit_.FaceDirection(platform::Sign(unit_.ai->target->Position().x - unit_.Position().x));
        else
            unit_.FaceDirection(unit_.TeamDirection());
    }
}

// Lays a copy of the current pose over the body track before the body switches to its guarded run
// or stand. UpdateBlock then finds an overlay entry and replaces it with the block animation.
void UnitAnimator::StartGuard(platform::SkeletonAnimation& skeleton) {
    auto& state = *skeleton.state();
    platform::TrackEntry* body = BodyEntry();
    if (body && !OverlayEntry()) {
        if (body->animation().name().find("Stand") != std::string::npos)
            SoundManager::PlayRandomSound(unit_.engine(), unit_.blockSound, unit_.SoundPosition(), 0.3f, true, 255,
                                          SoundManager::MIXER_GROUP::DUCK3);
        // On the move the copy holds just the arms, so the legs are left to the body track.
        const bool useArmsOnly = IsRunning() && unit_.basicRunWithOnlyArms;
        platform::TrackEntry* overlay =
            useArmsOnly ? state.SetAnimation(Unit::kOverlayTrack, *unit_.basicRunWithOnlyArms, false)
                        : state.SetAnimation(Unit::kOverlayTrack, body->animation(), false);
        // Starts the copy at the body's own moment, so the pose does not jump when the overlay
        // appears.
        overlay->trackTime = body->AnimationTime();
        if (skeleton.skeleton()) state.Apply(*skeleton.skeleton());
    }
    // Looks at the body track, which the steps above left alone, so a running unit gets the
    // guarded run and any other the guarded stand. A kind without guarded runs falls through to
    // the stand even when running.
    if (IsRunning() && !unit_.runWhileBlockingAnimations.empty())
        PlayAnimation(RandomAnimation(unit_.runWhileBlockingAnimations), true, unit_.GetRunModifier(),
                      Unit::kBodyTrack);
    else if (!unit_.standWhileBlockingAnimations.empty())
        PlayAnimation(RandomAnimation(unit_.standWhileBlockingAnimations), false, 1, Unit::kBodyTrack);
}

float UnitAnimator::BodySpeed() const { return unit_.Body() ? unit_.Body()->velocity().Length() : 0.f; }

void UnitAnimator::UpdateHitAnimation() {
    // The unit holds the entry weakly, so one the track has already dropped simply ends the work
    // here.
    auto entry = unit_.currentHitAnimation.lock();
    if (!entry) return;
    entry->alpha = HitAlpha(entry->trackTime);
    // A dead unit drops its reaction at once, without waiting for the animation to finish.
    if (entry->IsComplete() || unit_.health <= 0) {
        if (auto* skeleton = unit_.Skeleton(); skeleton && skeleton->state())
            skeleton->state()->SetEmptyAnimation(Unit::kHitTrack, 0);
        unit_.currentHitAnimation.reset();
    }
}

float UnitAnimator::HitAlpha(float trackTime) const {
    // Fades from 90% of the unit's hit alpha, reaching its end at track time 1 however long the
    // animation is. With the usual ease-out cubic, 1 - (1 - t)^3, and a hit alpha of 1, it is 0.9
    // at the start and 0.9 * 0.125 = 0.1125 at 0.5.
    return unit_.hitAnimationAlpha * 0.9f * (1 - unit_.EaseOutCubic(platform::Clamp01(trackTime)));
}

// Returns true when an end-of-battle behaviour has claimed the unit. Running home comes before
// cheering, and cheering before standing still. A stunned unit gets its physics upkeep and false.
bool UnitAnimator::UpdateEndOfBattleAnimation() {
    if (unit_.IsStunned()) {
        unit_.PhysicsDragAndBounds();
        return false;
    }
    BattleLevel* level = unit_.Registry().level;
    if (!level) return false;
    if (level->ShouldRunHome(*&unit_)) {
        RunHome();
        return true;
    }
    if (level->ShouldUnitCheer(*&unit_)) {
        if (!unit_.cheeringAnimations.Plays(BodyEntry()) && !unit_.cheeringAnimations.empty()) {
            if (auto* entry = PlayAnimation(RandomAnimation(unit_.cheeringAnimations), true, 1, Unit::kBodyTrack)) {
                entry->mixDuration = 0.4f;
                // A random starting point keeps units that begin together from cheering in step.
                // The test above stops this from being redone while the cheer plays.
                entry->trackTime = unit_.engine().random().Range(0.f, 1.f);
            }
        }
        // Reached even by a unit without cheering animations, which then stops and keeps what it
        // was playing.
        UnitMovement(unit_).SetDrag(unit_.staticDrag);
        return true;
    }
    if (level->ShouldUnitStandStill(*&unit_)) {
        if (!unit_.standAnimations.empty()) PlayAnimation(unit_.standAnimations[0], true, 1, Unit::kBodyTrack);
        UnitMovement(unit_).SetDrag(unit_.staticDrag);
        return true;
    }
    return false;
}

// The push is given on each call, but the animation is started only once, as the check for the
// first run returns early afterwards.
void UnitAnimator::RunHome() {
    UnitMovement(unit_).SetDrag(unit_.runningDrag);
    if (auto* body = unit_.Body()) body->AddForce({unit_.runPower * unit_.TeamDirection() * -1, 0});
    auto* skeleton = unit_.Skeleton();
    // Mirrors against the team's direction: a team facing 1 runs home towards -1, which
    // UpdateFacing also shows flipped. directionFacing itself is left alone.
    if (skeleton) skeleton->flipX = unit_.TeamDirection() == 1;
    if (unit_.runAnimations.empty() || BodyAnimationIn({unit_.runAnimations[0]})) return;
    PlayAnimation("", false, 1, Unit::kOverlayTrack);
    if (auto* entry = PlayAnimation(unit_.runAnimations[0], true, 1, Unit::kBodyTrack))
        entry->trackTime = unit_.engine().random().Range(0.f, 1.f);
}

// While the guard is recent, holds the block animation on the overlay; afterwards it eases the
// overlay out, or clears it when an attack begins.
void UnitAnimator::UpdateBlock() {
    auto* skeleton = unit_.Skeleton();
    if (!skeleton || !skeleton->state()) return;
    auto& state = *skeleton->state();
    // On guard (IsBlocking: a recent guard and no attack).
    if (unit_.IsGuardRecent() && !unit_.IsAttacking(false) && !unit_.IsStunned()) {
        if (!unit_.blockAnimations.empty()) {
            const int last = static_cast<int>(unit_.blockAnimations.size()) - 1;
            // Units further back in a formation take later animations, held to the last one: with
            // three animations, column 5 gives min(2, 5) = 2. User-controlled units and those
            // without an Ai take the first.
            const int index = unit_.IsUserControlled() || !unit_.ai ? 0 : std::min(last, unit_.ai->colInFormation);
            if (OverlayEntry())
                PlayAnimation(unit_.blockAnimations[index], true, 1, Unit::kOverlayTrack);
            else
                PlayAnimation(unit_.neutralAnimationAfterBlocking, false, 1, Unit::kOverlayTrack);
        } else {
            PlayAnimation(unit_.neutralAnimationAfterBlocking, false, 1, Unit::kOverlayTrack);
        }
        return;
    }
    // Off guard, only an overlay entry has anything to ease out or clear; most units have none.
    const auto* overlay = state.GetCurrent(Unit::kOverlayTrack);
    if (!overlay) return;
    const bool attacking = unit_.IsAttacking(false);
    // The 0.4 mix lowers the arms smoothly. An attack needs them straight away, so the last branch
    // clears the track without a mix.
    if (IsInBlockAnimation() && !attacking)
        state.SetEmptyAnimation(Unit::kOverlayTrack, 0.4f);
    else if (overlay->trackTime > 0.98f && !unit_.neutralAnimationAfterBlocking.empty() &&
             overlay->animation().name() == unit_.neutralAnimationAfterBlocking)
        state.SetEmptyAnimation(Unit::kOverlayTrack, 0.4f);
    else if (attacking)
        state.ClearTrack(Unit::kOverlayTrack);
}

// The run direction is taken over only while a command is under 0.5 old and the body really moves,
// so a unit that is merely pushed does not turn. The flip is set on every call and so also picks
// up facings written directly, as Attack does.
void UnitAnimator::UpdateFacing(float now, float speed) {
    if (now - unit_.lastRunCommand < 0.5f && speed > 0.2f && !unit_.IsAttacking(false))
        unit_.directionFacing = unit_.intendedRunDirection;
    if (auto* skeleton = unit_.Skeleton()) skeleton->flipX = unit_.directionFacing == -1;
}

// Settles the body track for the frame: keep or leave a run, start a run, let a selection
// animation finish, begin an idle, or stand.
void UnitAnimator::UpdateRunStandAndIdle(float now, float speed) {
    const float sinceRun = now - unit_.lastRunCommand;
    // The body entry is fetched once for the questions; only a new idle changes it.
    const platform::TrackEntry* body = BodyEntry();
    if (PlaysRun(body)) {
        // Stopping and starting use different limits, so a unit near them does not flicker. At
        // speed 0.12 with a fresh command, a running unit runs on and a standing one stays
        // standing. At 0.2 a run ends once the last command is more than 0.6 old.
        if (speed < 0.1f || (sinceRun > 0.6f && speed < 0.3f))
            StandFromRunning();
        else
            PlayRunAnimation();
        return;
    }
    if (speed > 0.15f && sinceRun < 0.5f) {
        // PlayRunAnimation returns an entry only for a newly started run, so the random offset,
        // which keeps a group out of step, never makes a playing run jump.
        if (auto* entry = PlayRunAnimation()) entry->trackTime = unit_.engine().random().Range(0.f, 1.f);
        return;
    }
    if (PlaysUnitSelect(body)) return;
    if (!unit_.idleAnimations.empty() && IsIdleDue(now)) {
        // With a gap time of 0 the idle loops, and PlaysIdle then holds for it at any point of its
        // length.
        PlayAnimation(RandomAnimation(unit_.idleAnimations), unit_.idleAnimationGapTime == 0, 1, Unit::kBodyTrack);
        ChooseNextIdleGap();
        // Both this time and the gap drawn above feed the next IsIdleDue.
        unit_._lastIdleAnimationPlayTime = now;
        body = BodyEntry();
    }
    const bool idling = PlaysIdle(body);
    if (idling && !unit_.IsBlocking()) return;
    // A queued entry, such as the stand StandFromRunning puts behind a transition, must not be cut
    // off. An empty body track is left to SetStandAnimationIfBodyTrackEmpty.
    if (!body || body->Next()) return;
    // An idle gets here only with the guard up, which nothing since has lowered.
    // A stand of the chosen list already playing at the normal pace is what PlayAnimation would keep.
    const AnimationList& stands = idling ? StandsWhile(true) : StandList();
    if (stands.PlaysAt(body, 1)) return;
    PlayAnimation(ChooseFrom(stands), true, 1, Unit::kBodyTrack);
}

// Raising or lowering the guard changes the list, and a new run modifier changes the pace; either
// one makes this start another run.
platform::TrackEntry* UnitAnimator::PlayRunAnimation() {
    const AnimationList& runs = RunList();
    const float pace = unit_.GetRunModifier();
    // A run of the chosen list already playing at the pace is what PlayAnimation would keep:
    // a running unit's frame asks no more.
    if (const platform::TrackEntry* body = BodyEntry(); runs.PlaysAt(body, pace)) return nullptr;
    return PlayAnimation(ChooseFrom(runs), true, pace, Unit::kBodyTrack);
}

// A unit keeps the run or stand animation it shows while it stays in that
// state; a new one is drawn only when the state changes.
const std::string& UnitAnimator::ChooseFrom(const AnimationList& list) {
    // The result may refer to the playing animation's name rather than to an item of the list, so
    // a caller that changes the track and needs it later should copy it.
    if (const auto* body = BodyEntry(); list.Plays(body)) return body->animation().name();
    return RandomAnimation(list);
}

const AnimationList& UnitAnimator::RunList() {
    const bool guarded = unit_.IsBlocking() && !unit_.runWhileBlockingAnimations.empty();
    return guarded ? unit_.runWhileBlockingAnimations : unit_.runAnimations;
}

const std::string& UnitAnimator::ChooseStandAnimation() { return ChooseFrom(StandList()); }

void UnitAnimator::StandFromRunning() {
    // IsIdleDue measures the wait before the first idle from this moment.
    unit_._timeTransitionedToStanding = unit_.Now();
    // A copy, because the transition below replaces the body entry before the name is used again.
    const std::string stand = ChooseStandAnimation();
    if (!unit_.transitionToStandAnimations.empty() && IsTransitionToStandDue()) {
        PlayAnimation(RandomAnimation(unit_.transitionToStandAnimations), false, 1, Unit::kBodyTrack);
        // Queued behind the transition, which plays once and would otherwise have nothing to
        // follow it.
        PlayAnimation(stand, true, 1, Unit::kBodyTrack, true);
    } else {
        PlayAnimation(stand, true, 1, Unit::kBodyTrack);
    }
}

// Only for a defending unit that faces its team's way and has neither taken nor dealt damage for 3
// on its clock. In a fight the unit goes straight to its stand.
bool UnitAnimator::IsTransitionToStandDue() const {
    if (!unit_.team || unit_.team->stance != Team::Stance::DEFEND) return false;
    const float now = unit_.Now();
    return now - unit_.lastDamagedTime >= 3 && now - unit_._lastTimeDamagedATarget >= 3 &&
           unit_.directionFacing == unit_.TeamDirection();
}

Unit* UnitAnimator::EnemyMostForwardUnit() const {
    Team* enemy = unit_.team ? unit_.team->enemyTeam : nullptr;
    return enemy ? AsUnit(enemy->mostForwardUnit) : nullptr;
}

// Idling needs an enemy on the field; the clock is asked first, as it is cheaper
// and mostly says no. The dice are thrown only once both allow it.
bool UnitAnimator::IsIdleDue(float now) {
    // With a wait of 2 after standing and a gap of 12, the first idle is possible only after 14.
    // The next test separately keeps 12 between idles.
    if (now - unit_._timeTransitionedToStanding <= unit_.timeAfterStandingThatCanIdle + unit_._nextIdleAnimationGapTime)
        return false;
    if (now - unit_._lastIdleAnimationPlayTime <= unit_._nextIdleAnimationGapTime) return false;
    Unit* enemy = EnemyMostForwardUnit();
    // Once the waits are over, each call throws again, so a chance of 0.01 takes about 100 calls
    // on average. A chance of 0 never idles.
    if (!enemy || unit_.engine().random().Value() >= unit_.idleAnimationChance) return false;
    // An enemy within 12 along x keeps the unit from idling, even after a lucky throw.
    return std::abs(enemy->Position().x - unit_.Position().x) > 12;
}

void UnitAnimator::SetStandAnimationIfBodyTrackEmpty() {
    // Checking the plain stands is enough: StandList hands out the guarded ones only when there
    // are some.
    if (!BodyEntry() && !unit_.standAnimations.empty())
        PlayAnimation(ChooseStandAnimation(), true, 1, Unit::kBodyTrack);
}

// Starts a reaction on its own track, leaving body and overlay as they are, and hands it to
// UpdateHitAnimation to fade.
void UnitAnimator::ApplyHitAnimation(float share, bool isFront, bool isHead) {
    if (!unit_.CanApplyHitAnimation()) return;
    const std::string chosen = unit_.SelectHitAnimation(share, isFront, isHead);
    auto* skeleton = unit_.Skeleton();
    if (chosen.empty() || !skeleton || !skeleton->state()) return;
    // Hits in quick succession do not restart a reaction that is still within its first 0.3.
    if (auto running = unit_.currentHitAnimation.lock(); running && running->trackTime <= 0.3f) return;
    auto& state = *skeleton->state();
    // Emptying the track first lets the new reaction mix in from nothing instead of from the
    // previous one.
    state.SetEmptyAnimation(Unit::kHitTrack, 0);
    platform::TrackEntry* entry = state.SetAnimation(Unit::kHitTrack, chosen, false);
    if (!entry) return;
    entry->mixDuration = 0.05f;
    // Set here because the entry would otherwise show at its default strength until
    // UpdateHitAnimation next runs.
    entry->alpha = HitAlpha(0);
    unit_.currentHitAnimation = entry->weak_from_this();
    state.AddEmptyAnimation(Unit::kHitTrack, 0.1f, 0);
}

std::string UnitAnimator::SelectHitAnimation(float share, bool isFront, bool isHead) {
    // A share of exactly 0.5 still counts as small. An empty list yields an empty name, which
    // ApplyHitAnimation takes as no reaction.
    const bool big = share > 0.5f;
    const std::vector<std::string>* list;
    if (isHead)
        list = isFront ? (big ? &unit_.hitFrontHeadBig : &unit_.hitFrontHeadSmall)
                       : (big ? &unit_.hitBackHeadBig : &unit_.hitBackHeadSmall);
    else
        list = isFront ? (big ? &unit_.hitFrontMidBig : &unit_.hitFrontMidSmall)
                       : (big ? &unit_.hitBackMidBig : &unit_.hitBackMidSmall);
    return PickAnimationFromArray(*list).value_or("");
}

void UnitAnimator::OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event) {
    // The overlay can carry a copy of the body's animation, and its events would land the same hit
    // twice. Kinds without block animations get no such copy and accept events from any track.
    if (!unit_.blockAnimations.empty() && entry.trackIndex() != Unit::kBodyTrack) return;
    const std::string& name = event.name;
    if (name == "Hit" || name == "hit" || name == "Cast") {
        unit_.Hit();
    } else if (name == "Mine") {
        unit_.Mine();
    } else if (name == "Sound") {
        PlayEventSound(event);
    }
}

void UnitAnimator::PlayEventSound(const platform::EventData& event) {
    if (event.stringValue.empty()) return;
    std::string sound;
    // Line breaks are stripped so that the name matches the comparisons below and the sound's own
    // name.
    for (char c : event.stringValue)
        if (c != '\n' && c != '\r') sound += c;
    // A volume of 0 means none was given and plays at full.
    const float volume = event.floatValue == 0 ? 1.f : event.floatValue;
    // Steps are heard from giants alone; for other kinds the event ends here in silence.
    if (sound == "Step" || sound == "FootstepGrass") {
        if (unit_.type == Unit::Type::GIANT)
            SoundManager::PlayRandomSound(unit_.engine(), "FootstepGiant", unit_.SoundPosition(), volume, true, 255,
                                          SoundManager::MIXER_GROUP::DUCK3);
        else if (unit_.type == Unit::Type::GIANT_BOSS || unit_.type == Unit::Type::GIANT_LEADER)
            SoundManager::PlayRandomSound(unit_.engine(), "FootstepBossGiant", unit_.SoundPosition(), volume, true, 255,
                                          SoundManager::MIXER_GROUP::DUCK2);
        return;
    }
    // Swooshes are softened: an event volume of 0.8 plays at 0.6.
    const float factor = sound.find("Swoosh") != std::string::npos ? 0.75f : 1.f;
    SoundManager::PlayRandomSound(unit_.engine(), sound, unit_.SoundPosition(), volume * factor, true, 80,
                                  SoundManager::MIXER_GROUP::DEFAULT);
}

}  // namespace quendar
