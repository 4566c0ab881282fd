#pragma once
// @DOC@
#include "units/Unit.h"

namespace quendar {

class UnitAnimator {
public:
    explicit UnitAnimator(Unit& unit) : unit_(unit) {}

    void BuildRunWithOnlyArms();
    void SetMixDefaults();
    void ChooseNextIdleGap();
    void SetToSetupPose();
    platform::TrackEntry* PlayAnimation(const std::string& animation, bool loop, float timeScale, int track,
                                        bool playAfter = false, bool forcePlay = false);
    const std::string& RandomAnimation(const std::vector<std::string>& list);
    std::optional<std::string> PickAnimationFromArray(const std::vector<std::string>& list);
    platform::TrackEntry* BodyEntry() const;
    platform::TrackEntry* OverlayEntry() const;
    bool BodyAnimationIn(const std::vector<std::string>& list) const;
    bool IsRunning() const;
    bool IsInStandAnimation() const;
    bool IsInUnitSelectAnimation() const;
    bool IsInIdle() const;
    bool IsFalling() const;
    bool IsInAttackAnimation() const;
    bool IsAttacking(bool checkIfCloseToFinishing);
    bool IsAttackingWhileBlocking();
    bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
    bool CanChangeDirection();
    void FaceDirection(float direction);
    bool IsFacing(platform::Vec2 point) const;
    bool IsBlocking();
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
    void StartGuard(platform::SkeletonAnimation& skeleton);
    float BodySpeed() const;
    void UpdateHitAnimation();
    float HitAlpha(float trackTime) const;
    bool UpdateEndOfBattleAnimation();
    void RunHome();
    void UpdateBlock();
    void UpdateFacing();
    void UpdateRunStandAndIdle();
    platform::TrackEntry* PlayRunAnimation();
    const std::string& ChooseFrom(const std::vector<std::string>& list);
    const std::string& ChooseRunAnimation();
    const std::string& ChooseStandAnimation();
    void StandFromRunning();
    bool IsTransitionToStandDue() const;
    Unit* EnemyMostForwardUnit() const;
    bool IsIdleDue();
    void SetStandAnimationIfBodyTrackEmpty();
    void ApplyHitAnimation(float share, bool isFront, bool isHead);
    std::string SelectHitAnimation(float share, bool isFront, bool isHead);
    void OnAnimationEvent(platform::TrackEntry& entry, const platform::EventData& event);
    void PlayEventSound(const platform::EventData& event);

private:
    Unit& unit_;
};

}  // namespace quendar
