#pragma once
// A unit's skeleton tracks: which animation plays, the guard window, the
// gating of attacks by the attack animation, hit reactions and animation
// events. A view on the unit, made where it is used; its virtual calls stay on Unit for the kinds.
#include "platform/animation/SkeletonAnimation.h"
#include "units/Unit.h"

namespace quendar {

class UnitAnimator {
public:
    explicit UnitAnimator(Unit& unit) : unit_(unit) {}

    // Set-up, at the first Init and Start: the arms-only run for guarding on the move,
    // the mixes out of knockdowns, and the first gap before an idle.
    void BuildRunWithOnlyArms();
    void SetMixDefaults();
    void ChooseNextIdleGap();

    // The Unit calls of the same names (the animation state machine and its queries).
    void SetToSetupPose();
    platform::TrackEntry* PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                        bool playAfter = false, bool forcePlay = false);
    const std::string& RandomAnimation(const std::vector<std::string>& list);
    std::optional<std::string> PickAnimationFromArray(const std::vector<std::string>& list);
    platform::TrackEntry* BodyEntry() const { return unit_.BodyEntry(); }
    bool BodyAnimationIn(const std::vector<std::string>& list) const;
    bool IsRunning() const;
    bool IsInStandAnimation() const;
    bool IsInUnitSelectAnimation() const;
    bool IsInIdle() const;
    bool IsAttacking(bool checkIfCloseToFinishing);
    bool IsAttackingWhileBlocking();
    bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
    bool CanChangeDirection();
    void FaceDirection(float direction);
    bool IsFacing(platform::Vec2 point) const;
    bool CanBlockAttack();
    bool IsInBlockAnimation() const;
    bool CanRun();
    bool CanCheer();
    bool StanceAllowsAttacking();
    bool CanAttack();
    float DetermineAttackSpeed();
    bool ShouldAttackWithBlockAttack();
    void Attack();
    void Block();
    void ApplyHitAnimation(float share, bool isFront, bool isHead);
    std::string SelectHitAnimation(float share, bool isFront, bool isHead);
    void OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event);

    // Per-frame work, in the order Unit::UpdateFrame calls it. now is the unit's clock and
    // speed the body's (BodySpeed), read once by the frame for the facing and the run choice.
    void UpdateHitAnimation();
    bool UpdateEndOfBattleAnimation();
    void UpdateBlock();
    void UpdateFacing(float now, float speed);
    void UpdateRunStandAndIdle(float now, float speed);
    void SetStandAnimationIfBodyTrackEmpty();
    // The length of the body's velocity; 0 without a body.
    float BodySpeed() const;

private:
    platform::TrackEntry* OverlayEntry() const { return unit_.EntryOn(Unit::kOverlayTrack); }
    bool IsInAttackAnimation(const platform::TrackEntry* body) const;
    // IsRunning, IsInUnitSelectAnimation and IsInIdle of an entry already fetched. The run and
    // idle tests are inline: the frame's run, stand and idle choice asks them of every unit.
    bool PlaysRun(const platform::TrackEntry* body) const {
        return unit_.runAnimations.Plays(body) || unit_.runWhileBlockingAnimations.Plays(body);
    }
    bool PlaysUnitSelect(const platform::TrackEntry* body) const;
    bool PlaysIdle(const platform::TrackEntry* body) const {
        return unit_.idleAnimations.Plays(body) &&
               (body->AnimationTime() < 0.95f * body->AnimationEnd() || body->loop);
    }
    void StartGuard(platform::SkeletonAnimation& skeleton);
    float HitAlpha(float trackTime) const;
    void RunHome();
    platform::TrackEntry* PlayRunAnimation();
    const std::string& ChooseFrom(const AnimationList& list);
    // The runs to choose from: the guarded ones while the guard is up and the kind has them.
    const AnimationList& RunList();
    // The stands to choose from: the guarded ones while the guard is up and the kind has them.
    // The list first: a kind without guarded stands need not ask about the guard. Inline, as
    // the next: a standing unit's frame asks it.
    const AnimationList& StandList() {
        return StandsWhile(!unit_.standWhileBlockingAnimations.empty() && unit_.IsBlocking());
    }
    // StandList with the guard already known.
    const AnimationList& StandsWhile(bool guardUp) const {
        return guardUp && !unit_.standWhileBlockingAnimations.empty() ? unit_.standWhileBlockingAnimations
                                                                      : unit_.standAnimations;
    }
    const std::string& ChooseStandAnimation();
    void StandFromRunning();
    bool IsTransitionToStandDue() const;
    Unit* EnemyMostForwardUnit() const;
    // now: the unit's clock, read once by the caller.
    bool IsIdleDue(float now);
    void PlayEventSound(const platform::EventData& event);

    Unit& unit_;
};

}  // namespace quendar
