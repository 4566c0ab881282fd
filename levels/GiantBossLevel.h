#pragma once
// The campaign battle whose enemy statue hides a giant. It plays as usual until
// the statue is almost destroyed; then the statue breaks, every enemy unit
// dies, the giant inside is revealed, the music changes, friendly units in
// front of the statue are thrown back, and the boss enters at the enemy wall.
// Once the boss is down a scripted end sequence runs: the camera holds on the
// stunned boss, a Zivizuvu in the player's gear runs up and is grabbed, the
// player keeps the slowed scene going by tapping, the camera zooms in, the
// screen fades and the battle is won. Losing the friendly statue still loses.
#include <string>

#include "levels/Level.h"
#include "platform/core/Object.h"

namespace quendar {

class GiantBossLevel : public Level {
public:
    using State = void (GiantBossLevel::*)();

    // How low the enemy statue's health falls, as a share of its maximum, before it breaks.
    static constexpr float kStatueBreakShare = 0.05f;
    // The knock-back at the reveal: reach around the statue and damage.
    static constexpr float kKnockBackReach = 5;
    static constexpr float kKnockBackDamage = 20;

    GiantBossLevel();
    void VisitSettings(platform::SettingsVisitor& s) override;

    // Once the end sequence has begun it keeps running after the win, in place of the end-of-battle camera.
    void EndOfGameCheeringAndStatueFall() override;
    // The base frame, then the enemy's gold held at 0 once the statue has broken.
    void UpdateFrame() override;
    // The base groups until the statue breaks; none after.
    void UpdateSpawnGroups() override;
    // The boss script, then the lose test.
    void UpdateWinCondition() override;

    // Timed calls after the break (by name, on the game clock).
    void ExplosionParticleEffect();
    void SwitchGiantWithSpineUnit();
    void HitUnits();
    void backgroundParticleChange();
    void SpawnGiant();
    void EnableGiantRenderer();
    void StartAudioEndSequence();

    // Steps of the end sequence, run through `state`.
    void EndSequenceBegin();
    void MoveCameraToFocusOnGiant();
    void SpawnZivizuvu();
    void RunZivizuvuTowardsGiant();
    void StopAndStartTheGrab();
    void WaitForAnimationToPlayOut();
    void FadeOut();
    void Finish();

    // Deals damage to, throws back and stuns every friendly unit close in front of the enemy statue.
    void FindTargetsToHit(float damage);
    void HitTarget(Unit* target, float damage);

    // Fields, in declaration order.
    bool hasSpawnedSuperGiant = false;
    bool isGiantAlive = false;
    platform::Weak<Unit> giant;
    platform::Weak<Unit> zivizuvu;
    bool hasStartedWinSequence = false;
    float timeOfStateChange = 0;
    bool isCameraLookingAtZivizuvu = false;
    std::string giantBossMusic;  // clip name
    State state = nullptr;
    int endSequenceAudio = 0;
    float lastScreenTapTime = 0;
    bool screenTapped = false;
    float totalTaps = 0;

protected:
    // The holds the boss battle changes: the friendly side stands still for the
    // boss's arrival and its win sequence, before anyone has won.
    bool Cheers(Combatant& unit) override;
    bool StandsStill(Combatant& unit) override;

private:
    void BreakStatue();
    // Every enemy unit but the statue dies, with the build queue emptied first.
    void KillEnemyArmy();
    Statue* EnemyStatue();
    // The camera a tenth of the way toward x within the field; the controlled unit let go.
    void FollowWithCamera(float x);
    void ReleaseControlledUnit();
    void ChangeState(State next);
    float Now();
    float TimeInState() { return Now() - timeOfStateChange; }
    bool ScreenHeld();
    // The camera closes a little on the Zivizuvu and zooms toward it.
    void ZoomOnZivizuvu();
    // The tap phase of WaitForAnimationToPlayOut: the scene runs on only while the player taps.
    void KeepSceneGoingOnTaps();
    void SetTapPromptShown(bool shown);
    void PlayLine(const std::string& sound, Unit* at, float volume, bool spatialize);
    void SetSceneryTrigger(platform::GameObject* layer, const std::string& trigger);
};

}  // namespace quendar
