/*
 * Runs a boss battle as a script on top of Level: UpdateWinCondition picks the phase from
 * hasSpawnedSuperGiant, giant and hasStartedWinSequence. The break is a chain of timed calls by
 * name, from BreakStatue through SwitchGiantWithSpineUnit to SpawnGiant and EnableGiantRenderer.
 * The end is a state machine: `state` points to the step to run, and the steps before Finish
 * choose their successor. timeOfStateChange times the steps, while endSequenceAudio counts the
 * voice lines so that they play once and in order. giant and zivizuvu are weak references, so the
 * steps test them before use.
 */
#include "levels/GiantBossLevel.h"

#include <cmath>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/FadeOutIn.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/ParticleSystem.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiAnimator.h"
#include "services/SoundManager.h"
#include "units/Statue.h"
#include "units/UnitList.h"
#include "units/Zivizuvu.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Follow-ups of the break, in seconds after the call that schedules them.
constexpr float kExplosionDelay = 5.3f;
constexpr float kRevealDelay = 6.3f;
// This delay and the next two start at the reveal, not at the break: with the reveal 6.3 s after
// the break, the knock-back comes at 8.5 s, the scenery change at 12.8 s and the boss at 14.8 s.
constexpr float kKnockBackDelay = 2.2f;
constexpr float kSceneryChangeDelay = 6.5f;
constexpr float kBossEntryDelay = 8.5f;
constexpr float kBossStepInDelay = 0.1f;
constexpr float kFirstLineDelay = 1.5f;
// The boss enters this far behind the enemy wall and steps in to the nearer mark.
constexpr float kBossEntryOffset = 10;
constexpr float kBossStandOffset = 2;
// While waiting for the boss the camera looks this far before the statue.
constexpr float kStatueLookOffset = 4.5f;
// The Zivizuvu's run: speed, and where it stops before the boss.
constexpr float kRunSpeed = 2.5f;
constexpr float kGrabDistance = 2.9f;
constexpr float kArrivedWithin = 0.2f;
// A tap counts again only after this long (game clock) and a release.
constexpr float kTapInterval = 0.4f;
// Zoom at the end: the share of the way per frame and the size it heads for.
constexpr float kZoomShare = 0.005f;
constexpr float kZoomSize = 1;

constexpr auto kSound = SoundManager::MIXER_GROUP::DEFAULT;
constexpr int kSoundPriority = 1;

void PlayAt(platform::Engine& engine, const std::string& key, Vec3 at, float volume, bool spatialize) {
    SoundManager::PlayRandomSound(engine, key, at, volume, spatialize, kSoundPriority, kSound);
}

}  // namespace

GiantBossLevel::GiantBossLevel() {
    // The friendly side has to stand still while nobody has won yet, so the hold must not depend
    // on a winner.
    holdsUnitsOnlyOnceWon_ = false;
    // Invoke finds these calls by their text, so a name here and the string passed to Invoke must
    // change together.
    RegisterMethod("ExplosionParticleEffect", [this] { ExplosionParticleEffect(); });
    RegisterMethod("SwitchGiantWithSpineUnit", [this] { SwitchGiantWithSpineUnit(); });
    RegisterMethod("HitUnits", [this] { HitUnits(); });
    RegisterMethod("backgroundParticleChange", [this] { backgroundParticleChange(); });
    RegisterMethod("SpawnGiant", [this] { SpawnGiant(); });
    RegisterMethod("EnableGiantRenderer", [this] { EnableGiantRenderer(); });
    RegisterMethod("StartAudioEndSequence", [this] { StartAudioEndSequence(); });
}

void GiantBossLevel::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    s("giantBossMusic", giantBossMusic);
}

// ---- Hooks ----

bool GiantBossLevel::Cheers(Combatant& unit) {
    using T = Unit::Type;
    if (unit.type == T::GIANT || unit.type == T::GIANT_BOSS || unit.type == T::GIANT_LEADER) return false;
    GameController* controller = GameController::Instance(engine());
    return controller && controller->WinningTeam() && controller->WinningTeam() == unit.team;
}

// Gives two separate reasons to hold a unit: the script holds the friendly side before any result,
// and a decided battle holds the winners, whichever side they are on.
bool GiantBossLevel::StandsStill(Combatant& unit) {
    GameController* controller = GameController::Instance(engine());
    if (!controller) return false;
    // The flag turns true when the statue breaks, long before the boss exists; giant is filled
    // only by SpawnGiant, so the pair marks the gap between the two.
    const bool waitingForBoss = hasSpawnedSuperGiant && !giant;
    if (unit.team == controller->FriendlyTeam() && (hasStartedWinSequence || waitingForBoss)) return true;
    return controller->WinningTeam() && controller->WinningTeam() == unit.team;
}

void GiantBossLevel::EndOfGameCheeringAndStatueFall() {
    if (!hasStartedWinSequence) {
        Level::EndOfGameCheeringAndStatueFall();
        return;
    }
    // The win came from the sequence's own end: the picture stays where the sequence left it.
    if (state) (this->*state)();
}

void GiantBossLevel::UpdateFrame() {
    Level::UpdateFrame();
    GameController* controller = GameController::Instance(engine());
    // Runs after the base frame, so gold the enemy gained during that frame is cleared as well and
    // cannot pay for new units.
    if (hasSpawnedSuperGiant && controller && controller->EnemyTeam()) controller->EnemyTeam()->SetGold(0);
}

void GiantBossLevel::UpdateSpawnGroups() {
    if (!hasSpawnedSuperGiant) Level::UpdateSpawnGroups();
}

// The branches go from the latest phase to the earliest, because hasSpawnedSuperGiant stays true
// through the end sequence and would otherwise hide it.
void GiantBossLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    if (hasStartedWinSequence) {
        (this->*state)();
        if (!isCameraLookingAtZivizuvu && giant) FollowWithCamera(giant->transform().Position().x);
    } else if (hasSpawnedSuperGiant) {
        // isGiantAlive tells a boss that has come and gone from one that has not arrived: in both
        // cases giant can be null, but only the first may start the end sequence.
        if (isGiantAlive && (!giant || giant->IsDead())) {
            state = &GiantBossLevel::EndSequenceBegin;
            (this->*state)();
        } else if (!giant) {
            if (Statue* statue = EnemyStatue()) FollowWithCamera(statue->transform().Position().x - kStatueLookOffset);
        }
    } else if (Statue* statue = EnemyStatue(); statue && statue->health < kStatueBreakShare * statue->MaxHealth()) {
        BreakStatue();
    }
    if (controller->FriendlyTeam()->HasLost()) controller->Lose();
}

// ---- The break and what follows it ----

void GiantBossLevel::BreakStatue() {
    // The caller has already found the statue, so it is used here without a test.
    // hasSpawnedSuperGiant, set below, keeps this from running twice.
    Statue& statue = *EnemyStatue();
    if (auto* animator = statue.gameObject().GetComponentInChildren<platform::UiAnimator>(true)) {
        animator->gameObject().SetActive(true);
        animator->SetTrigger("BreakApart");
    }
    PlayAt(engine(), "GiantStatueBreak", statue.transform().Position(), 0.7f, false);
    if (ShapeRenderer* mesh = statue.renderer.Get()) mesh->gameObject().SetActive(false);
    hasSpawnedSuperGiant = true;
    statue.HideHealthBarForGood();
    KillEnemyArmy();
    Invoke("ExplosionParticleEffect", kExplosionDelay);
    Invoke("SwitchGiantWithSpineUnit", kRevealDelay);
}

void GiantBossLevel::KillEnemyArmy() {
    Team& enemy = *GameController::Instance(engine())->EnemyTeam();
    // The army is gathered in a list of its own first, so the killing loop does not depend on the
    // team's list staying unchanged while units die.
    std::vector<Unit*> army;
    for (Unit* unit : Units(enemy.units))
        if (unit && unit->type != Unit::Type::STATUE) army.push_back(unit);
    enemy.EmptyBuildQueue();
    for (Unit* unit : army) unit->Kill(false, 1, false, nullptr);
}

void GiantBossLevel::ExplosionParticleEffect() {
    Statue* statue = EnemyStatue();
    if (!statue) return;
    if (auto* particles = statue->gameObject().GetComponentInChildren<ParticleSystem>(true))
        particles->gameObject().SetActive(true);
    PlayAt(engine(), "GiantStatueBreak2", statue->transform().Position(), 0.7f, false);
}

void GiantBossLevel::SwitchGiantWithSpineUnit() {
    if (Statue* statue = EnemyStatue()) {
        // The revealed figure takes the depth of the breaking statue's animation, read before that
        // object is hidden; the statue's own depth serves when there is no such object.
        float z = statue->transform().Position().z;
        if (auto* animator = statue->gameObject().GetComponentInChildren<platform::UiAnimator>(true)) {
            z = animator->transform().Position().z;
            animator->gameObject().SetActive(false);
        }
        std::vector<Unit*> figures;
        statue->gameObject().GetComponentsInChildren<Unit>(figures, true);
        for (Unit* figure : figures) {
            // This figure is only the one inside the statue. It is not stored in giant, so the
            // camera and the friendly units go on waiting until SpawnGiant.
            if (figure->type != Unit::Type::GIANT) continue;
            figure->gameObject().SetActive(true);
            Vec3 p = figure->transform().Position();
            p.z = z;
            figure->transform().SetPosition(p);
        }
    }
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music) controller->music->PlayAudioClip(giantBossMusic);
    Invoke("HitUnits", kKnockBackDelay);
    Invoke("backgroundParticleChange", kSceneryChangeDelay);
    Invoke("SpawnGiant", kBossEntryDelay);
}

void GiantBossLevel::HitUnits() { FindTargetsToHit(kKnockBackDamage); }

void GiantBossLevel::backgroundParticleChange() {
    SetSceneryTrigger(middlegroundObject.Get(), "EndBossParticles");
    SetSceneryTrigger(backgroundObject.Get(), "EndBossParticles2");
    GameController* controller = GameController::Instance(engine());
    const GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    PlayAt(engine(), "EndExplosion", camera ? camera->transform().Position() : transform().Position(), 6, true);
}

void GiantBossLevel::SetSceneryTrigger(GameObject* layer, const std::string& trigger) {
    if (!layer) return;
    if (auto* animator = layer->GetComponent<platform::UiAnimator>()) animator->SetTrigger(trigger);
}

void GiantBossLevel::SpawnGiant() {
    GameController* controller = GameController::Instance(engine());
    // The battle may have been lost during the 8.5 s since the reveal; then no boss enters.
    if (!controller || controller->HasEnded() || !controller->EnemyTeam()) return;
    Team& enemy = *controller->EnemyTeam();
    Unit* boss = AsUnit(enemy.BuildUnit(Unit::Type::GIANT_BOSS, false, nullptr, nullptr));
    if (!boss) return;
    giant = boss;
    boss->FaceDirection(-1);
    boss->directionFacing = -1;
    if (auto* skeleton = boss->Skeleton()) skeleton->flipX = true;
    boss->Attack();
    boss->PlayAnimation("Giant-Attack2", false, 1, Unit::kBodyTrack);
    Vec3 at = boss->transform().Position();
    // The boss first stands out at the far mark and EnableGiantRenderer moves it 0.1 s later: with
    // the wall at x 40 it goes from 50 to 42.
    at.x = enemy.wall->transform().Position().x + kBossEntryOffset;
    boss->transform().SetPosition(at);
    // Set only once giant holds the boss. The other way round, UpdateWinCondition could take the
    // empty reference for a dead boss and begin the end sequence.
    isGiantAlive = true;
    Invoke("EnableGiantRenderer", kBossStepInDelay);
}

void GiantBossLevel::EnableGiantRenderer() {
    GameController* controller = GameController::Instance(engine());
    Unit* boss = giant.Get();
    if (!boss || !controller || !controller->EnemyTeam()) return;
    Vec3 at = boss->transform().Position();
    at.x = controller->EnemyTeam()->wall->transform().Position().x + kBossStandOffset;
    boss->transform().SetPosition(at);
}

void GiantBossLevel::FindTargetsToHit(float damage) {
    GameController* controller = GameController::Instance(engine());
    Statue* statue = EnemyStatue();
    if (!controller || !controller->FriendlyTeam() || !statue) return;
    const Vec3 s = statue->transform().Position();
    std::vector<Unit*> targets;
    for (Unit* unit : Units(controller->FriendlyTeam()->units)) {
        if (!unit || unit->type == Unit::Type::STATUE) continue;
        const Vec3 p = unit->transform().Position();
        // The reach is a square, not a circle, and only the side with smaller x counts: with the
        // statue at x 40, a unit at 37 is hit, one at 43 or at 35 is not.
        if (std::abs(p.x - s.x) < kKnockBackReach && std::abs(p.y - s.y) < kKnockBackReach && platform::Sign(p.x - s.x) == -1)
            targets.push_back(unit);
    }
    for (Unit* unit : targets) HitTarget(unit, damage);
}

void GiantBossLevel::HitTarget(Unit* target, float damage) {
    if (!target) return;
    target->Damage(damage, -1, nullptr, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    platform::Rigidbody* body = target->Body();
    if (!body) return;
    // A unit already falling gets no push, and no random number is drawn for it; it is still
    // damaged and stunned.
    if (!target->IsFalling()) {
        Statue* statue = EnemyStatue();
        const float away = statue ? platform::Sign(target->transform().Position().x - statue->transform().Position().x) : -1;
        const float r = engine().random().Value();
        // The push grows with the draw: r = 0 gives 2 * 160 = 320 and r = 1 gives 4.5 * 160 = 720,
        // directed away from the statue.
        body->AddForce(Vec2{(r * 2.5f + 2) * 160 * away, 0});
    }
    target->Stun(2, true);
}

// ---- The end sequence ----

void GiantBossLevel::EndSequenceBegin() {
    // From here on UpdateWinCondition runs `state` instead of testing the boss, so this step
    // happens once.
    hasStartedWinSequence = true;
    if (BattleScreen* hud = BattleScreen::Instance(engine())) hud->disablePauseMenu = true;
    timeOfStateChange = Now();
    if (Unit* boss = giant.Get()) {
        if (auto* skeleton = boss->Skeleton()) skeleton->timeScale = 1;
        boss->PlayAnimation("Giant-Stunned", true, 1, Unit::kBodyTrack, false, true);
    }
    // The next step is set before the kills: a death the kills set off sees the sequence already moving.
    state = &GiantBossLevel::MoveCameraToFocusOnGiant;
    GameController::Instance(engine())->EnemyTeam()->SetGold(0);
    KillEnemyArmy();
}

void GiantBossLevel::MoveCameraToFocusOnGiant() {
    // The 2 s count from EndSequenceBegin. The camera movement itself comes from
    // UpdateWinCondition, which follows the boss while this step waits.
    if (TimeInState() > 2) state = &GiantBossLevel::SpawnZivizuvu;
}

// Sets the stage for the run in one call: the Zivizuvu is created, dressed and placed one screen
// width left of the boss, the boss is taken out of play but left standing, and the player's
// control is cut off.
void GiantBossLevel::SpawnZivizuvu() {
    GameController* controller = GameController::Instance(engine());
    Statue* statue = EnemyStatue();
    Unit* boss = giant.Get();
    GameObject* object = Unit::CreateUnit(engine(), Unit::Type::ZIVIZUVU);
    Unit* runner = object ? object->GetComponent<Unit>() : nullptr;
    if (!controller || !runner || !boss) {
        state = &GiantBossLevel::Finish;
        return;
    }
    const platform::SkeletonAnimation* statueSkeleton =
        statue ? statue->gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true) : nullptr;
    const float z = statueSkeleton ? statueSkeleton->transform().Position().z : 0;
    zivizuvu = runner;
    // The unit's own behaviour is switched off, since RunZivizuvuTowardsGiant moves it by setting
    // its position.
    runner->SetEnabled(false);
    const GameCamera* camera = controller->gameCamera.Get();
    const float width = camera ? camera->ScreenWidth() : 0;
    Vec3 at = runner->transform().Position();
    runner->transform().SetPosition(Vec3{boss->transform().Position().x - width, at.y, 0});
    runner->team = controller->FriendlyTeam();
    if (platform::SkeletonAnimation* skeleton = runner->Skeleton()) {
        skeleton->flipX = false;
        if (skeleton->skeleton()) {
            // The setup pose resets the skeleton's slots, so it has to come before the skin and
            // the campaign gear; later it would wipe the gear off again.
            skeleton->skeleton()->SetToSetupPose();
            skeleton->skeleton()->SetSkin("Zivizuvu");
        }
        runner->SetSkin(nullptr, -1);
        runner->SetSlotsFromCampaignData(skeleton, true);
        Vec3 s = skeleton->transform().Position();
        skeleton->transform().SetPosition(Vec3{s.x, s.y, z});
        skeleton->sortingLayer = "Stage";
        RenderLayer::SetRenderLayer(skeleton->gameObject(), &runner->gameObject(), 0);
    }
    if (auto* spearman = dynamic_cast<Zivizuvu*>(runner); spearman && spearman->madnessEffect)
        spearman->madnessEffect->SetActive(false);
    runner->SetScaleModifier(1);

    state = &GiantBossLevel::RunZivizuvuTowardsGiant;
    // The boss leaves the team and stops acting, but its object stays: the run, the camera and the
    // grab all still take its position.
    controller->EnemyTeam()->RemoveUnit(boss);
    boss->SetEnabled(false);
    runner->PlayAnimation("Zivizuvu-Run", true, 1, Unit::kBodyTrack, false, true);
    if (platform::Rigidbody* body = boss->Body()) {
        body->SetVelocity({0, 0});
        // A kinematic body ignores gravity and forces, so the boss stays where it is for the rest
        // of the scene.
        body->SetBodyType(platform::BodyType::Kinematic);
    }
    DisableAllInteractions();
    if (UserInterface* input = UserInterface::Instance(engine())) {
        input->isUnitSelectionEnabled = false;
        input->isCameraMovementEnabled = false;
    }
    ReleaseControlledUnit();
}

// Moves the runner a step per call until it stands 2.9 before the boss. The direction is worked
// out anew each time, so a runner that overshoots turns back.
void GiantBossLevel::RunZivizuvuTowardsGiant() {
    // Scheduled again on every call of this step; the test at the top of StartAudioEndSequence
    // lets only the first one play the line.
    Invoke("StartAudioEndSequence", kFirstLineDelay);
    ReleaseControlledUnit();
    Unit* runner = zivizuvu.Get();
    Unit* boss = giant.Get();
    if (!runner || !boss) return;
    const float goal = boss->transform().Position().x - kGrabDistance;
    Vec3 p = runner->transform().Position();
    const float toward = platform::Sign(goal - p.x);
    p.x += static_cast<float>(engine().clock().DeltaTime()) * kRunSpeed * toward;
    runner->transform().SetPosition(p);
    if (platform::Rigidbody* body = runner->Body()) body->SetBodyType(platform::BodyType::Kinematic);
    // The two face each other.
    const bool runnerIsRight = p.x > boss->transform().Position().x;
    if (runner->Skeleton()) runner->Skeleton()->flipX = runnerIsRight;
    if (boss->Skeleton()) boss->Skeleton()->flipX = !runnerIsRight;
    // The window is 0.4 wide in all, and at speed 2.5 only a frame longer than 0.16 s could jump
    // across it. The exact goal is then set, so the grab animations meet at a fixed distance.
    if (std::abs(p.x - goal) < kArrivedWithin) {
        p.x = goal;
        runner->transform().SetPosition(p);
        state = &GiantBossLevel::StopAndStartTheGrab;
    }
}

void GiantBossLevel::StartAudioEndSequence() {
    // endSequenceAudio holds the number of the last line played. Each later line requires the
    // value before it, so lines neither repeat nor overtake one another.
    if (endSequenceAudio != 0) return;
    endSequenceAudio = 1;
    PlayLine("EndSequence1", zivizuvu.Get(), 1, false);
}

void GiantBossLevel::StopAndStartTheGrab() {
    ReleaseControlledUnit();
    if (Unit* runner = zivizuvu.Get()) runner->PlayAnimation("Zivizuvu-Lifted", false, 1, Unit::kBodyTrack, false, true);
    if (Unit* boss = giant.Get()) {
        if (boss->Skeleton()) boss->Skeleton()->timeScale = 1;
        boss->PlayAnimation("Giant-Grabbng-Zivizuvu", false, 1, Unit::kBodyTrack, false, true);
    }
    if (endSequenceAudio == 1) {
        endSequenceAudio = 2;
        PlayLine("GiantBossLaugh", giant.Get(), 4, true);
    }
    // `state` is set directly below, so the clock for the timed step has to be restarted by hand.
    timeOfStateChange = Now();
    // Stops UpdateWinCondition from following the boss; the camera then rests until ZoomOnZivizuvu
    // takes it over after 8 s, and the two never pull against each other.
    isCameraLookingAtZivizuvu = true;
    state = &GiantBossLevel::WaitForAnimationToPlayOut;
}

// Plays the grab by time in the step: up to 2.5 s it runs freely, up to 4.5 s it needs taps, then
// it runs at full speed, zooms after 8 s and fades after 11 s. The latest times are tested first,
// since each test has only a lower bound.
void GiantBossLevel::WaitForAnimationToPlayOut() {
    ReleaseControlledUnit();
    const float t = TimeInState();
    // Does not return, unlike the later tests, as the scene goes on in the same frame. The value 5
    // is reached only if the taps brought out the lines before it.
    if (t > 5 && endSequenceAudio == 5) {
        endSequenceAudio = 6;
        PlayLine("GiantBossDeath", giant.Get(), 3, true);
    }
    if (t > 11) {
        engine().Instantiate("FadeOutIn");
        ChangeState(&GiantBossLevel::FadeOut);
        return;
    }
    if (t > 8) {
        ZoomOnZivizuvu();
        return;
    }
    if (t > 4.5f) {
        // The tap phase can end with the clock slowed, which would stretch all the times that
        // follow.
        engine().clock().SetTimeScale(1);
        SetTapPromptShown(false);
        if (endSequenceAudio == 4) {
            endSequenceAudio = 5;
            PlayLine("EndSequence4", zivizuvu.Get(), 1, true);
        }
        return;
    }
    if (t > 2.5f) KeepSceneGoingOnTaps();
}

void GiantBossLevel::ZoomOnZivizuvu() {
    GameController* controller = GameController::Instance(engine());
    GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    const Unit* runner = zivizuvu.Get();
    if (!camera || !runner) return;
    platform::Camera& view = camera->camera();
    // A fixed share of the remaining way is taken per frame, so the zoom slows as it nears its
    // aim: after 180 frames about 0.41 of the distance is left. The camera's z is kept below.
    view.SetOrthographicSize(platform::Lerp(view.OrthographicSize(), kZoomSize, kZoomShare));
    const Vec3 c = camera->transform().Position();
    const Vec3 r = runner->transform().Position();
    camera->transform().SetPosition(Vec3{platform::Lerp(c.x, r.x, kZoomShare), platform::Lerp(c.y, r.y, kZoomShare), c.z});
}

// The step's time is game time, which this method slows, so without taps the 2 s of this phase
// stretch out in real time.
void GiantBossLevel::KeepSceneGoingOnTaps() {
    const float now = Now();
    const float wanted = now - lastScreenTapTime < kTapInterval ? 1.f : 0.f;
    // Eases the clock instead of switching it: without a tap the scale goes 1, 0.6, 0.36, 0.216
    // over successive frames, and a tap brings it back up the same way.
    engine().clock().SetTimeScale(platform::Lerp(static_cast<float>(engine().clock().TimeScale()), wanted, 0.4f));
    const bool held = ScreenHeld();
    if (held && now - lastScreenTapTime > kTapInterval) {
        // Renewed while the screen is held too, so holding keeps the scene moving; only the count
        // below needs a release between taps.
        lastScreenTapTime = now;
        if (!screenTapped) {
            screenTapped = true;
            totalTaps += 1;
            // The second tap brings EndSequence2 and the fourth EndSequence3. Testing the later
            // line first lets one tap advance by one line at most.
            if (endSequenceAudio == 3 && totalTaps > 3) {
                endSequenceAudio = 4;
                PlayLine("EndSequence3", zivizuvu.Get(), 1, true);
            } else if (endSequenceAudio == 2 && totalTaps > 1) {
                endSequenceAudio = 3;
                PlayLine("EndSequence2", zivizuvu.Get(), 1, true);
            }
        }
    } else if (!held && screenTapped) {
        screenTapped = false;
    }
    SetTapPromptShown(true);
}

void GiantBossLevel::FadeOut() {
    ReleaseControlledUnit();
    const float t = TimeInState();
    if (t > 3)
        if (GameObject* fade = engine().FindWithTag("Fade"))
            if (auto* overlay = fade->GetComponent<FadeOutIn>()) overlay->FadeIn();
    if (t > 5) {
        // The step changes before Win is called, so no further call can reach the win again.
        state = &GiantBossLevel::Finish;
        // The result is decided here, once, and the controller's delayed win gives the rewards after it.
        GameController::Instance(engine())->Win();
    }
}

// The resting step: it never moves on, and only keeps the player from holding a unit.
void GiantBossLevel::Finish() { ReleaseControlledUnit(); }

// ---- Helpers ----

Statue* GiantBossLevel::EnemyStatue() {
    GameController* controller = GameController::Instance(engine());
    return controller && controller->EnemyTeam() ? AsUnit<Statue>(controller->EnemyTeam()->statue) : nullptr;
}

void GiantBossLevel::FollowWithCamera(float x) {
    TweenCameraWithinField(x);
    ReleaseControlledUnit();
}

// Repeated throughout the sequence, so a unit the player picks up in between is let go again.
void GiantBossLevel::ReleaseControlledUnit() {
    if (UserInterface* input = UserInterface::Instance(engine())) input->DeselectUnit();
}

// Restarts the step's clock. Setting `state` alone lets TimeInState run on from the earlier start.
void GiantBossLevel::ChangeState(State next) {
    state = next;
    timeOfStateChange = Now();
}

// Game time follows the time scale, so TimeInState and the tap interval slow down together with
// the scene.
float GiantBossLevel::Now() { return static_cast<float>(engine().clock().Time()); }

bool GiantBossLevel::ScreenHeld() {
    const platform::Input& input = engine().input();
    return input.TouchCount() > 0 || input.GetMouseButton(platform::MouseButton::Left);
}

void GiantBossLevel::SetTapPromptShown(bool shown) {
    BattleScreen* hud = BattleScreen::Instance(engine());
    if (hud && hud->tapPrompt) hud->tapPrompt->SetActive(shown);
}

// Without a speaker the line is played at the level's own position, so it is not lost when the
// unit is gone.
void GiantBossLevel::PlayLine(const std::string& sound, Unit* at, float volume, bool spatialize) {
    PlayAt(engine(), sound, at ? at->transform().Position() : transform().Position(), volume, spatialize);
}

}  // namespace quendar
