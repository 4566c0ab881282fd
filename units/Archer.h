#pragma once
// The bow unit, and with isCastleArcher set the archer on its side's wall. The
// body plays run, walk and stand on track 0; the bow lives on track 1, where
// the draw pose is set by hand from a draw power in 0..1 and the arm (bone
// "bone3") is turned by an aim angle. The arrow leaves at the hit event of
// the release; ArcherAi and the player's controls drive the bow through
// DrawBowGradually/DrawBow, Aim and ReleaseAttack.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "units/Unit.h"

namespace platform {
struct PoseOverlay;
class SkeletonData;
}  // namespace platform

namespace quendar {

class Arrow;

class Archer : public Unit {
public:
    static constexpr float AIM_RATE = 0.1f;
    static constexpr float CASTLE_ARCHER_AIM_RATE = 0.2f;
    // A release below this draw cancels the shot.
    static constexpr float MIN_RELEASE_POWER = 0.3f;
    // The arrow speed of a full draw (the arrow's projectileSpeed of the "Arrow" template).
    static constexpr float FULL_DRAW_SPEED = 15;
    static constexpr const char* HOLD_ANIMATION = "Vuzedivo-Hold";
    static constexpr const char* RUN_ANIMATION = "Vuzedivo-Run";
    static constexpr const char* WALK_ANIMATION = "Vuzedivo-Walk";
    static constexpr const char* WALK_BACK_ANIMATION = "Vuzedivo-Walk2";
    static constexpr const char* AIM_BONE = "bone3";
    static constexpr const char* HAND_BONE = "minerarm4";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;

    // The bow, for the Ai and the player's controls.
    // Asks the arm to turn to angle degrees above the horizontal (mirrored by the facing).
    void Aim(float angle) { _targetAim = angle; }
    // The player's draw: eases the draw power toward power, starting a draw when not attacking.
    void DrawBow(float power);
    // The Ai's draw: as DrawBow, slower below half a draw.
    void DrawBowGradually(float power);
    // Lets the bow down without shooting; nothing when not drawing.
    void UnDrawBow();
    bool IsDrawingBowBack() { return !hasReleased && IsAttacking(false); }
    bool IsAiming() { return IsDrawingBowBack(); }
    bool IsReloading() { return hasReleased && IsAttacking(false); }
    bool IsBowDrawn() const { return _drawPower > 0.99f; }
    bool IsAimed() const;
    // Less than a second since another archer pushed this one aside.
    bool IsBeingPushedApart() const;
    float CurrentDrawPower() const { return _drawPower; }
    float CurrentAim() const { return _currentAim; }
    float TargetAim() const { return _targetAim; }
    float GetAimRate() const { return isCastleArcher ? CASTLE_ARCHER_AIM_RATE : AIM_RATE; }
    // The world point the arrow leaves from: the bow hand.
    platform::Vec2 ArrowSpawnPosition() const;
    // The unit direction of the current aim; for a shot along the facing captured at the release.
    platform::Vec2 ArrowLaunchDirection(bool isForShot) const;
    // The launch velocity of an arrow loosed now (direction × draw × FULL_DRAW_SPEED).
    platform::Vec2 ArrowLaunchVector() const;
    // The arrow's damage, with the friendly side's upgrades and the tournament avatar's bonus.
    int GetAttackDamage();
    // The shooting range: castleArcherRange on the wall, else range.
    float GetRange() const { return isCastleArcher ? castleArcherRange : range; }
    int NumArrowsLaunchedWithoutDamagingATarget() const { return numArrowsLaunchedWithoutDamagingATarget_; }
    bool IsCastleArcher() const override { return isCastleArcher; }

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void PushApart() override;
    void UpdateFrame() override;
    void EndOfFrame() override;
    void Run(float x, float y, bool shouldFaceDirection) override;
    void Attack() override;
    bool ReleaseAttack() override;
    void Hit() override;
    bool CanReceiveReflectDamage() override;
    void DamagedATarget() override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    bool CanRun() override;
    void UpdateDrag() override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;

    // Fields, in declaration order.
    float _currentAim = 0;
    float _targetAim = 0;
    bool hasReleased = true;
    bool _hasShot = true;
    float _drawPower = 0;
    float _timeReleased = 0;
    float walkPower = 64;
    bool isCastleArcher = false;
    bool isCastleArcherActivated = false;
    int castleArcherAttackDamage = 0;
    float castleArcherUpgradePercentagePerLevel = 0.3f;
    float archerDamageUpgradePercentagePerLevel = 0.3f;
    float range = 15;
    float castleArcherRange = 20;
    float _directionToShootArrow = 0;
    std::vector<std::string> castleArcherQuiverUpgrades;
    std::vector<std::string> castleArcherHelmentUpgrades;
    float _lastPushAwayTime = -1000;

private:
    void DrawTowards(float power, float rate);
    // Track 1 empty: the bow neither held nor drawn (stun, death, the end of the battle).
    void ClearBowTrack();
    platform::TrackEntry* BowEntry() const { return EntryOn(kOverlayTrack); }
    // Whether the bow track holds, at the normal pace: what playing the hold again would keep.
    bool HoldsAtNormalPace(const platform::TrackEntry* bow) const {
        return holdList_.Plays(bow) && bow->timeScale == 1;
    }
    // Plays one of the attack animations on track 1 from trackTime at timeScale, with the hold queued after.
    platform::TrackEntry* PlayBowAnimation(float trackTime, float timeScale, bool queueHold);
    void UpdateFacingWhileRunning();
    void UpdateRunAnimations();
    void PlayWalk();
    void UpdateAim();
    // Track 1's speed for an attack animation: the attack speed, with the controlled unit's perk
    // (the hold plays at 1, which the caller knows from its own look at the entry).
    float GetDrawAnimationSpeed();
    // Lays the drawn pose and the aim over the state's pose, each time the skeleton is posed.
    void PoseBow(const platform::SkeletonAnimation& skeleton, platform::PoseOverlay& overlay);
    // The aiming arm's bone in this rig; -1 when it has none.
    int AimBoneIndex(const platform::SkeletonData& data);
    void SpawnArrow();
    void UpdateAiArrowLaunchCount();
    bool HasSpeedPerk() const;

    int numArrowsLaunchedWithoutDamagingATarget_ = 0;
    // The aiming arm's index, looked up once per rig rather than by name at every pose.
    const platform::SkeletonData* aimBoneOf_ = nullptr;
    int aimBone_ = -1;
    // The hold's name as a string, made once, and as a list: every frame plays it, and asks
    // whether the bow track already does by the animation's identity rather than its name.
    const std::string holdAnimation_ = HOLD_ANIMATION;
    const AnimationList holdList_{HOLD_ANIMATION};
};

}  // namespace quendar
