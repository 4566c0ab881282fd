/*
 * Drives one battle from set-up to result. LoadLevel claims the level slot, loads the scenery and
 * places statues and walls; LoadAi needs both teams in place; UpdateFrame then runs each frame.
 * Until a side has won, a frame advances the spawn clock, the enemy AI, the win test, the spawn
 * groups and the stance tips in that order, and afterwards it steers the camera. The foreground's
 * measured width moves the screen edges, and those edges place statues, walls and camera limits,
 * so scenery has to load first. Delayed work goes through Invoke by method name.
 */
#include "levels/Level.h"

#include "battle/BattleRegistry.h"
#include "platform/store/Preferences.h"

#include <algorithm>

#include "ai/Spell.h"
#include "battle/AssetCache.h"
#include "battle/BattleScreen.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Cloud.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/InGameTips.h"
#include "battle/LoadingScreen.h"
#include "battle/ParticleSystem.h"
#include "battle/Pools.h"
#include "battle/ScreenEdge.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadData.h"
#include "progress/MissionsController.h"
#include "progress/TournamentData.h"
#include "services/Localization.h"
#include "services/SoundManager.h"
#include "units/Statue.h"
#include "units/Zombie.h"
#include "units/UnitList.h"

namespace quendar {

using platform::GameObject;
using platform::json;
using platform::Log;
using platform::Vec2;
using platform::Vec3;

// The cast is unchecked: whatever claims the BattleLevel slot has to be a Level. LoadLevel makes
// that claim and OnDestroy gives it up.
Level* Level::Instance(platform::Engine& engine) { return static_cast<Level*>(BattleLevel::Instance(engine)); }

void Level::RegisterMaker(platform::Engine& engine) {
    BattleRegistry::Of(engine).makeLevel = [](GameObject& object) -> BattleLevel* { return object.AddComponent<Level>(); };
}

namespace {

const platform::EnumNames<Level::LEVEL_TYPE> kLevelTypes = {
    {Level::LEVEL_TYPE::STANDARD, "STANDARD"}, {Level::LEVEL_TYPE::DEFENCE, "DEFENCE"},
    {Level::LEVEL_TYPE::ATTACK, "ATTACK"}, {Level::LEVEL_TYPE::ARENA, "ARENA"},
    {Level::LEVEL_TYPE::LAST_MAN_STANDING, "LAST_MAN_STANDING"}, {Level::LEVEL_TYPE::SANDBOX, "SANDBOX"},
};
const platform::EnumNames<Level::GOLD_DISTRIBUTION_TYPE> kGoldTypes = {
    {Level::GOLD_DISTRIBUTION_TYPE::STANDARD, "STANDARD"},
    {Level::GOLD_DISTRIBUTION_TYPE::NONE, "NONE"},
    {Level::GOLD_DISTRIBUTION_TYPE::GOLD_RUSH, "GOLD_RUSH"},
    {Level::GOLD_DISTRIBUTION_TYPE::LIMITED, "LIMITED"},
    {Level::GOLD_DISTRIBUTION_TYPE::BASE_BARRICADES, "BASE_BARRICADES"},
};

constexpr float kTipSeconds = 4;

GameCamera* BattleCamera(platform::Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    return controller ? controller->gameCamera.Get() : nullptr;
}

// The union of the world bounds of the tree's shapes that pass the test; the
// first shape starts it. False when no shape passes.
template <class Keep>
bool UnionOfShapes(GameObject& root, Keep keep, Bounds& out) {
    std::vector<ShapeRenderer*> shapes;
    root.GetComponentsInChildren<ShapeRenderer>(shapes, true);
    bool any = false;
    for (ShapeRenderer* shape : shapes) {
        if (!keep(*shape)) continue;
        // Assigning the first bounds throws away what the caller's variable held; encapsulating
        // from the start would stretch the result to old or default bounds. When nothing passes,
        // out keeps its former value.
        if (any)
            out.Encapsulate(shape->WorldBounds());
        else
            out = shape->WorldBounds();
        any = true;
    }
    return any;
}

void PutShapesOnStage(GameObject& root) {
    std::vector<ShapeRenderer*> shapes;
    root.GetComponentsInChildren<ShapeRenderer>(shapes, true);
    for (ShapeRenderer* shape : shapes) shape->sortingLayer = "Stage";
}

void DestroyPlaceholder(platform::Engine& engine, GameObject* placeholder, GameObject* instance) {
    if (placeholder && placeholder != instance) engine.Destroy(placeholder);
}

}  // namespace

const char* Level::LevelTypeName(LEVEL_TYPE type) { return platform::EnumName(type, kLevelTypes); }

Level::Level() {
    holdsUnitsOnlyOnceWon_ = true;
    // Invoke goes by string, so a name here has to match the one at the call, as with HideTips and
    // DelayedRiserSpawn.
    RegisterMethod("HideTips", [this] { HideTips(); });
    RegisterMethod("DelayedHideMessage", [this] { DelayedHideMessage(); });
    RegisterMethod("DelayedRiserSpawn", [this] { DelayedRiserSpawn(); });
}

// The strings are the keys of stored levels, so even an odd spelling such as goldDistrubtionType
// has to stay as it is for existing data to load.
void Level::VisitSettings(platform::SettingsVisitor& s) {
    s("title", title);
    platform::VisitEnumSetting(s, "levelType", levelType, kLevelTypes);
    platform::VisitEnumSetting(s, "goldDistrubtionType", goldDistrubtionType, kGoldTypes);
    s("description", description);
    s("toWin", toWin);
    s("tip", tip);
    s("winMessage", winMessage);
    s.Record("friendlyTeam", friendlyTeam);
    s.Record("enemyTeam", enemyTeam);
    s("backgroundMusic", backgroundMusic);
    s("backgroundPrefab", backgroundPrefab);
    s("middlegroundPrefab", middlegroundPrefab);
    s("foregroundPrefab", foregroundPrefab);
    s("isDebugLevel", isDebugLevel);
    s("hasInstantBuild", hasInstantBuild);
    s("hasReallyImmediateNoWaitBuildTime", hasReallyImmediateNoWaitBuildTime);
    s("pauseSpawnGroups", pauseSpawnGroups);
    s("spawnXOffset", spawnXOffset);
    s("castleHealthPercentageToSpawnDesperationSpawnGroup", castleHealthPercentageToSpawnDesperationSpawnGroup);
    s.Record("desperationSpawnGroup", desperationSpawnGroup);
    s.Record("userDesperationSpawnGroup", userDesperationSpawnGroup);
    s("useLazerOnDesperation", useLazerOnDesperation);
    s("clubManSprite", clubManSprite);
    s("hasBarricades", hasBarricades);
    s("hasBarricadesInFrontOfBases", hasBarricadesInFrontOfBases);
    s("barricadeInFrontOfBasesOffsetFromStatue", barricadeInFrontOfBasesOffsetFromStatue);
    s("rewards", rewards);
}

void Level::OnDestroy() {
    // A level replaced by a newer one leaves the newer one's reward list in place.
    if (BattleLevel::Instance(engine()) == this) CampaignData::Of(engine()).levelRewards = nullptr;
    // The slot is given up only after the test above: once released, Instance would no longer
    // return this level, and the reward callback would stay behind with a pointer to it.
    BattleRegistry::Release<BattleLevel>(BattleRegistry::Of(engine()).level, this);
    AchievementsData::Of(engine()).levelAllowsAchievements = nullptr;
}

void Level::Update() { UpdateFrame(); }

// Kept apart from UpdateFrame, which returns early once a side has won; the middleground thus goes
// on following the camera during the final scene.
void Level::LateUpdate() { UpdateBackgroundParallax(); }

// ---- Hooks ----

std::string Level::Objective() {
    switch (levelType) {
        case LEVEL_TYPE::STANDARD: return "Destroy The Enemy Statue";
        case LEVEL_TYPE::ATTACK: return "Destroy The Enemy Statue Before Sunset";
        case LEVEL_TYPE::DEFENCE: return "Survive until Sunset";
        default: return "";
    }
}

Level::GAME_TYPE Level::GetGameType() { return GAME_TYPE::CAMPAIGN; }

// True only for enemy units on a defence that the friendly side has won. The separate test of
// WinningTeam keeps a missing winner from equalling a missing friendly team.
bool Level::RunsHome(Combatant& unit) {
    // Once a side has won, asked of every unit every frame: the level's own type first, the controller only for a defence.
    if (levelType != LEVEL_TYPE::DEFENCE) return false;
    GameController* controller = GameController::Instance(engine());
    return controller && unit.team == controller->EnemyTeam() &&
           controller->WinningTeam() && controller->WinningTeam() == controller->FriendlyTeam();
}

bool Level::Cheers(Combatant& unit) {
    // Once a side has won, asked for every unit every frame: the unit's kept registry spares an engine look-up.
    GameController* controller = AsUnit(&unit)->Registry().gameController;
    if (!controller) return false;
    Team* winner = controller->WinningTeam();
    // Nobody cheers before a side has won, whatever the mode: the common case asks nothing more.
    if (!winner) return false;
    if (CampaignData::Of(engine()).IsInEndlessUndeadMode() && winner != controller->FriendlyTeam()) return false;
    return AsUnit(&unit)->CanCheer() && winner == unit.team;
}

bool Level::StandsStill(Combatant& unit) { return false; }

// Both multipliers are set back to 1 after the build, whatever BuildUnit gave the unit. RiserSpawn
// makes its units here, while BuildGroupUnit goes to the team directly.
Unit* Level::SpawnUnit(Team& team, Unit::Type type) {
    Unit* unit = AsUnit(team.BuildUnit(type, true, nullptr, nullptr));
    if (!unit) return nullptr;
    unit->healthMutliplier = 1;
    unit->damageMultiplier = 1;
    return unit;
}

float Level::FriendlyStatueOffset() { return 0; }

// Called before the enemy statue is chosen, so a personality set here also decides that statue.
void Level::LoadRival() {}

// The foreground sets the field's ends, and the alignment compares the bounds that both ground
// loaders measured, so it has to come after the two of them.
void Level::LoadBackground() {
    LoadBackgroundLayer();
    LoadForegroundLayer();
    LoadMiddlegroundLayer();
    AlignMiddlegroundWithForeground();
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music) controller->music->PlayAudioClip(backgroundMusic);
}

void Level::DestroyBackground() {
    for (const char* tag : {"Background", "Middleground", "Foreground"})
        for (GameObject* object : engine().FindAllWithTag(tag)) engine().Destroy(object);
}

void Level::LoadAi() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    Team& friendly = *controller->FriendlyTeam();
    Team& enemy = *controller->EnemyTeam();
    enemyAi = std::make_unique<TeamAi>(enemy);
    friendly.SetGold(friendlyTeam.startingGold);
    enemy.SetGold(enemyTeam.startingGold);
    // A defence keeps only the friendly statue, an attack only the enemy one and a sandbox
    // neither. A side without its statue sets off no desperation group, since
    // StatueBelowDesperationLine then answers false.
    if (levelType == LEVEL_TYPE::DEFENCE || levelType == LEVEL_TYPE::SANDBOX) RemoveStatue(enemy);
    if (levelType == LEVEL_TYPE::SANDBOX || levelType == LEVEL_TYPE::ATTACK) RemoveStatue(friendly);
    enemy.Attack();
}

// Runs every frame after the win, so each call moves the camera just part of the way. The loser's
// focus point is used while it has a statue, then the winner's, and x 0 when neither has one.
void Level::EndOfGameCheeringAndStatueFall() {
    GameController* controller = GameController::Instance(engine());
    GameCamera* camera = BattleCamera(engine());
    Team* winner = controller ? controller->WinningTeam() : nullptr;
    if (!winner || !camera) return;
    Team* losing = winner->enemyTeam;
    float focus = 0;
    if (losing && losing->statue)
        focus = losing->GameEndCameraFocusPosition();
    else if (winner->statue)
        focus = winner->GameEndCameraFocusPosition();
    TweenCameraWithinField(focus);
    if (!losing || !losing->VipUnitHasDied) return;
    // The frame time serves as the blend factor: at 0.02 seconds a frame, the zoom closes 2
    // percent of the gap to size 2. The view also drifts to one unit above the place where the VIP
    // died.
    const float blend = static_cast<float>(engine().clock().DeltaTime());
    platform::Camera& view = camera->camera();
    view.SetOrthographicSize(platform::Lerp(view.OrthographicSize(), 2, blend));
    Vec3 p = camera->transform().Position();
    p.x = platform::Lerp(p.x, losing->VipPositionAtDeath.x, blend);
    p.y = platform::Lerp(p.y, losing->VipPositionAtDeath.y + 1, blend);
    camera->transform().SetPosition(p);
}

void Level::UpdateFrame() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    if (controller->WinningTeam()) {
        EndOfGameCheeringAndStatueFall();
        return;
    }
    // The clock grows with scaled time only, so no group is released before the start.
    if (!pauseSpawnGroups) spawnGroupTimer += static_cast<float>(engine().clock().DeltaTime());
    if (controller->HasStarted() && enemyAi) enemyAi->Update();
    UpdateWinCondition();
    UpdateSpawnGroups();
    CheckForStanceTips();
}

void Level::UpdateSpawnGroups() {
    GameController* controller = GameController::Instance(engine());
    // The win test runs just before: a battle decided in this very frame releases nothing more.
    if (!controller || controller->HasEnded() || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    ReleaseFriendlySpawnGroups();
    // Rebuilt every frame: cleared here and set again by ReleaseEnemySpawnGroups when an enemy
    // group is still waiting. Friendly groups and the desperation groups do not count.
    hasMoreSpawnGroupsToSpawn = false;
    ReleaseEnemySpawnGroups();
    ReleaseEnemyDesperationGroup();
    ReleaseUserDesperationGroup();
}

void Level::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    Team& friendly = *controller->FriendlyTeam();
    Team& enemy = *controller->EnemyTeam();
    if (levelType == LEVEL_TYPE::LAST_MAN_STANDING) {
        // For the first second neither side is judged, since a population still at 0 during set-up
        // would end the battle at once.
        if (engine().clock().TimeSinceSceneLoad() <= 1) return;
        // The friendly side is tested first, here and in the HasLost pair below, so a draw counts
        // as a loss.
        if (friendly.GetPopulation() == 0)
            controller->Lose();
        else if (enemy.GetPopulation() == 0)
            controller->Win();
        return;
    }
    if (friendly.HasLost())
        controller->Lose();
    else if (enemy.HasLost())
        controller->Win();
}

bool Level::CanActivateAchievements() { return true; }

// True only at exactly normal speed. One call of LessonHud::SlowDown is enough to turn it off,
// since 1 becomes 0.9.
bool Level::IsUnitBuildHudEnabled() { return engine().clock().TimeScale() == 1; }

void Level::Restart() {
    // Campaign and saga reload the battle scene, a tournament is finished and its own scene
    // loaded, and endless undead does nothing here.
    switch (GetGameType()) {
        case GAME_TYPE::CAMPAIGN:
            if (!CampaignData::Of(engine()).isCampaignFinished) {
                // The time spent on this try is added and saved before the scene loads, because
                // the count since scene load begins again with the new scene. A finished campaign
                // adds nothing more.
                CampaignData::Of(engine()).totalTime += static_cast<float>(engine().clock().TimeSinceSceneLoad());
                CampaignData::Of(engine()).Save();
            }
            engine().LoadScene("Game");
            break;
        case GAME_TYPE::TOURNAMENT:
            TournamentData::Of(engine()).FinishTournament();
            StartCoroutine(LoadingScreen::LoadScene(engine(), "Tournament", false, 0.25));
            break;
        case GAME_TYPE::SAGA: engine().LoadScene("Game"); break;
        case GAME_TYPE::ENDLESS_UNDEAD: break;
    }
}

bool Level::ShouldEnemyAiBuildUnits() { return true; }

bool Level::EnemyAllowedToAttack() { return true; }

// ---- Set-up ----

Level::TeamBuildings Level::LoadLevel() {
    // A level going live replaces the one before it. Two orders below matter: the rival is known
    // before the enemy statue is chosen, and the scenery is loaded before the field's ends are
    // read.
    if (Level* live = Instance(engine()); live && live != this) engine().Destroy(&live->gameObject());
    if (CampaignData::Of(engine()).isCampaignFinished) {
        Log::Info("Loaded level name: " + gameObject().name());
        using T = Unit::Type;
        // A finished campaign replays with a fixed army picked by the object's name, in place of
        // the unit types from the settings: Level1 has two kinds, Level13 lacks only DUROZOVO, and
        // other levels have all six.
        if (gameObject().name() == "Level1")
            friendlyTeam.unitTypes = {T::MINER, T::RIZUVUREVA};
        else if (gameObject().name() == "Level13")
            friendlyTeam.unitTypes = {T::MINER, T::RIZUVUREVA, T::ARCHER, T::ZIVIZUVU, T::GIANT};
        else
            friendlyTeam.unitTypes = {T::MINER, T::RIZUVUREVA, T::ARCHER, T::ZIVIZUVU, T::DUROZOVO, T::GIANT};
    }
    AddToFriendlySpawnGroupBasedOnCampaignUpgrades();
    BattleRegistry::Claim<BattleLevel>(BattleRegistry::Of(engine()).level, this);
    // A level that goes live after the win holds its units as one live then would.
    if (const GameController* controller = GameController::Instance(engine()); controller && controller->WinningTeam())
        OnWinnerDecided();
    // Both callbacks hold a bare pointer to this level, so they must not outlive it; OnDestroy
    // clears them.
    AchievementsData::Of(engine()).levelAllowsAchievements = [this] { return CanActivateAchievements(); };
    CampaignData::Of(engine()).levelRewards = [this] { return rewards; };
    gameObject().SetActive(true);
    // Before the controller reads the enemy side's statue health and gold.
    LoadRival();
    LoadBackground();

    TeamBuildings buildings;
    GameObject* friendlyStatue = MakeStatue(friendlyTeam.statue);
    const Personality* rival = personality.Get();
    GameObject* enemyStatue = MakeStatue(rival && !rival->statue.empty() ? rival->statue : enemyTeam.statue);
    const float left = FieldLeft(), right = FieldRight(), middle = FieldMiddleY();
    if (friendlyStatue) {
        // With field ends at -30 and 30 and no offset, the statues stand at -23 and 23 and the
        // walls at -28.3 and 28.3, so each wall is further out than its statue.
        friendlyStatue->transform().SetPosition(Vec3{left + 7 + FriendlyStatueOffset(), middle, 0});
        buildings.FriendlyStatue = friendlyStatue->GetComponentInChildren<Statue>(true);
    }
    if (enemyStatue) {
        enemyStatue->transform().SetPosition(Vec3{right - 7, middle, 0});
        const Vec2 scale = enemyStatue->transform().localScale();
        enemyStatue->transform().SetLocalScale({-scale.x, scale.y});
        buildings.EnemyStatue = enemyStatue->GetComponentInChildren<Statue>(true);
    }
    buildings.FriendlyWall = MakeWall(left + 1.7f, false);
    buildings.EnemyWall = MakeWall(right - 1.7f, true);
    if (BattleScreen::Instance(engine())) BattleScreen::Instance(engine())->UpdateHudForLockedUnits();
    difficultyModifiers = CampaignData::Of(engine()).GetDifficultyModifier();
    return buildings;
}

GameObject* Level::MakeStatue(const std::string& prefab) {
    // An empty name is a valid choice of no statue and is not logged, unlike a prefab that cannot
    // be made. Either way the caller gets null and leaves that building out.
    if (prefab.empty()) return nullptr;
    GameObject* statue = engine().Instantiate(prefab);
    if (!statue) Log::Error("Level " + gameObject().name() + ": statue \"" + prefab + "\" could not be made");
    return statue;
}

GameObject* Level::MakeWall(float x, bool facesLeft) {
    GameObject* wall = engine().Instantiate("Wall");
    if (!wall) {
        Log::Error("Level: the resource \"Wall\" could not be made; an empty wall stands in");
        // A missing resource still yields an object, because the walls serve as positions too:
        // RiserSpawn reads both to limit where a riser comes up.
        wall = engine().CreateObject("Wall");
    }
    wall->transform().SetPosition(Vec3{x, FieldMiddleY(), -1});
    if (facesLeft) {
        const Vec2 scale = wall->transform().localScale();
        wall->transform().SetLocalScale({-scale.x, scale.y});
    }
    return wall;
}

void Level::RemoveStatue(Team& team) {
    Statue* statue = AsUnit<Statue>(team.statue);
    if (!statue) return;
    team.RemoveUnit(statue);
    engine().Destroy(&statue->gameObject());
    team.statue = nullptr;
}

// Turns upgrade levels into rescue units: statue_income at 2 and castle_archer at 1 add two
// ZIVIZUVU and one MINER. They are appended to what the settings gave, so a second call on the
// same level would add them again.
void Level::AddToFriendlySpawnGroupBasedOnCampaignUpgrades() {
    Log::Info("Setup spawn group units after upgrades: ");
    auto add = [this](Unit::Type type, int count) {
        for (int i = 0; i < count; ++i) userDesperationSpawnGroup.units.push_back(type);
    };
    add(Unit::Type::ZIVIZUVU, CampaignData::Of(engine()).GetUpgradeLevel("statue_income"));
    add(Unit::Type::RIZUVUREVA, CampaignData::Of(engine()).GetUpgradeLevel("statue_health"));
    add(Unit::Type::MINER, CampaignData::Of(engine()).GetUpgradeLevel("castle_archer"));
    for (Unit::Type type : userDesperationSpawnGroup.units) Log::Info("Add " + std::string(Unit::TypeName(type)));
}

// The field begins at the inner face of the left edge, its greatest x; FieldRight takes the least
// x of the right edge likewise. A missing edge gives 0.
float Level::FieldLeft() const {
    GameController* controller = GameController::Instance(engine());
    GameObject* edge = controller ? controller->screenEdgeLeft.Get() : nullptr;
    const ScreenEdge* box = edge ? edge->GetComponent<ScreenEdge>() : nullptr;
    return box ? box->WorldBounds().Max().x : 0;
}

float Level::FieldRight() const {
    GameController* controller = GameController::Instance(engine());
    GameObject* edge = controller ? controller->screenEdgeRight.Get() : nullptr;
    const ScreenEdge* box = edge ? edge->GetComponent<ScreenEdge>() : nullptr;
    return box ? box->WorldBounds().Min().x : 0;
}

float Level::FieldMiddleY() { return (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2; }

// ---- Spawn groups ----

const Level::UnitOverrides* Level::GetOverridesFromSpawnGroup(const SpawnGroup& group, Unit::Type type) {
    // The first matching entry wins, so a second one for the same kind has no effect. Null means
    // the unit is built without overrides.
    for (const UnitOverrides& entry : group.spawnGroupOverrides)
        if (entry.unit == type) return &entry;
    return nullptr;
}

void Level::BuildGroupUnit(Team& team, SpawnGroup& group, Unit::Type type) {
    team.BuildUnit(type, true, &group, GetOverridesFromSpawnGroup(group, type));
}

void Level::ShowTimedTip(const std::string& message) {
    ShowTutorialMessage(message, false);
    Invoke("HideTips", kTipSeconds);
}

void Level::ReleaseFriendlySpawnGroups() {
    Team& friendly = *GameController::Instance(engine())->FriendlyTeam();
    for (SpawnGroup& group : friendlyTeam.spawnGroups) {
        // The test is strict: a group set for 30 is held at exactly 30 and released on the first
        // frame after. hasSpawned then keeps it from coming twice.
        if (group.hasSpawned || !(group.time < spawnGroupTimer)) continue;
        for (Unit::Type type : group.units) BuildGroupUnit(friendly, group, type);
        ShowTimedTip(group.message.empty() ? "Here are some reinforcements! Good luck!" : group.message);
        if (!group.spawnSound.empty())
            SoundManager::PlaySoundUserInterface(engine(), platform::AudioMixer::Of(engine()).clips().Get(group.spawnSound), 1);
        group.hasSpawned = true;
    }
}

void Level::ReleaseEnemySpawnGroups() {
    Team& enemy = *GameController::Instance(engine())->EnemyTeam();
    for (SpawnGroup& group : enemyTeam.spawnGroups) {
        if (group.hasSpawned) continue;
        // A group at 60 with 10 warning seconds warns once the clock passes 50 and is released
        // after 60. hasGivenWarning keeps the warning from being shown anew in every frame
        // between.
        if (group.hasWarning && !group.hasGivenWarning && spawnGroupTimer > group.time - group.warningSeconds) {
            ShowTimedTip(group.warningMessage);
            group.hasGivenWarning = true;
        }
        if (!(spawnGroupTimer > group.time)) {
            hasMoreSpawnGroupsToSpawn = true;
            continue;
        }
        for (Unit::Type type : group.units) {
            // Risers do not come with the rest: each gets its own random delay of up to two
            // seconds, and DelayedRiserSpawn then builds it without the group, so the group's
            // overrides do not reach it.
            if (type == Unit::Type::ZOMBIE_RISER)
                Invoke("DelayedRiserSpawn", 2.0 * engine().random().Value());
            else
                BuildGroupUnit(enemy, group, type);
        }
        if (!group.message.empty()) ShowTimedTip(group.message);
        group.hasSpawned = true;
    }
}

bool Level::StatueBelowDesperationLine(Team& team) const {
    Statue* statue = AsUnit<Statue>(team.statue);
    // With the share at 0.5 and a maximum of 1000, health 499 is below the line and 500 is not.
    return statue && statue->health < castleHealthPercentageToSpawnDesperationSpawnGroup * statue->MaxHealth();
}

void Level::ReleaseEnemyDesperationGroup() {
    Team& enemy = *GameController::Instance(engine())->EnemyTeam();
    // hasSpawned makes this a one-time event: a statue that is healed and sinks again brings no
    // second group.
    if (desperationSpawnGroup.hasSpawned || !StatueBelowDesperationLine(enemy)) return;
    if (!CampaignData::Of(engine()).IsInTournamentMode()) ShowReinforcementsTip();
    for (Unit::Type type : desperationSpawnGroup.units) BuildGroupUnit(enemy, desperationSpawnGroup, type);
    if (useLazerOnDesperation) Spell::Cast(engine(), Item::STATUE_TURRET, enemy);
    if (enemy.statue) AsUnit<Statue>(enemy.statue)->ActivateShield();
    desperationSpawnGroup.hasSpawned = true;
}

void Level::ReleaseUserDesperationGroup() {
    Team& friendly = *GameController::Instance(engine())->FriendlyTeam();
    // Unlike the enemy's, this group has to hold at least one unit: with none from settings or
    // upgrades, the player gets neither the message nor the shield.
    if (userDesperationSpawnGroup.units.empty() || !friendly.statue) return;
    if (userDesperationSpawnGroup.hasSpawned || !StatueBelowDesperationLine(friendly)) return;
    Log::Info("Spawn user desperation spawn group");
    ShowTimedTip("We are here to help!");
    // The group is handed over without overrides, and each unit that could be built is marked as a
    // reinforcement; a failed build is passed over.
    for (Unit::Type type : userDesperationSpawnGroup.units)
        if (Unit* unit = AsUnit(friendly.BuildUnit(type, true, &userDesperationSpawnGroup, nullptr))) unit->SetAsReinforcement();
    AsUnit<Statue>(friendly.statue)->ActivateShield();
    userDesperationSpawnGroup.hasSpawned = true;
}

// The base x is the given unit's if there is one, else the opposing side's defend position when
// insideFriendlyArmy is set, else the average place of the team's own army. Needs a controller
// with both teams and their walls.
Unit* Level::RiserSpawn(Team& team, bool insideFriendlyArmy, Combatant* unitToSpawnAround) {
    Unit* unit = SpawnUnit(team, Unit::Type::ZOMBIE_RISER);
    if (!unit) return nullptr;
    float baseX = insideFriendlyArmy && team.enemyTeam ? team.enemyTeam->GetDefendPositionX()
                                                       : team.AverageMilitaryPositionX();
    if (unitToSpawnAround) baseX = unitToSpawnAround->transform().Position().x;
    GameController* controller = GameController::Instance(engine());
    const float friendlyWall = controller->FriendlyTeam()->wall->transform().Position().x;
    const float enemyWall = controller->EnemyTeam()->wall->transform().Position().x;
    // The scatter of up to 4 units is added before the clamp, so a riser still comes up between
    // the walls: with walls at -28 and 28, a base of 27 and a scatter of 3 give 28.
    const float x = platform::Clamp(baseX + static_cast<float>(engine().random().Range(-4, 4)),
                                    std::min(friendlyWall, enemyWall), std::max(friendlyWall, enemyWall));
    const float y = BattlefieldPresenter::BattlefieldTop +
                    (BattlefieldPresenter::BattlefieldBottom - BattlefieldPresenter::BattlefieldTop) *
                        engine().random().Value();
    GameObject& body = unit->gameObject();
    body.transform().SetPosition(Vec3{x, y, body.transform().Position().z});
    const Vec2 scale = body.transform().localScale();
    // Taking abs first drops any earlier mirroring, so the team's direction alone decides which
    // way the unit faces.
    body.transform().SetLocalScale({std::abs(scale.x) * static_cast<float>(team.direction), scale.y});
    if (GameObject* dirt = Pools::GetEffect(engine(), "DirtRise")) {
        const Vec3 at = body.transform().Position();
        dirt->transform().SetPosition(Vec3{at.x, at.y + 0.1f, at.z + at.y - 0.1f});
    }
    SoundManager::PlayRandomSound(engine(), "DeadsRiseDirt", transform().Position(), 1, false, 128,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    if (auto* riser = dynamic_cast<Zombie*>(unit)) riser->KnockBackAroundRise();
    return unit;
}

Unit* Level::DelayedRiserSpawn() {
    GameController* controller = GameController::Instance(engine());
    // A riser still on its way when the battle is decided stays in the ground.
    if (!controller || controller->HasEnded() || !controller->EnemyTeam()) return nullptr;
    // In 35 percent of cases the riser comes up around the friendly side's defend position,
    // otherwise around the enemy's own army.
    return RiserSpawn(*controller->EnemyTeam(), engine().random().Value() < 0.35f, nullptr);
}

int Level::GetTeamAiBuildTargetForUnit(Team& team, Unit::Type unitType) {
    // A target in the team's own list goes first, even when it is 0; the constants serve just the
    // kinds the list leaves out. VEDUV adds the difficulty's number less one, so a difficulty
    // numbered 3 gives two more than the constant.
    for (const AiBuildTarget& target : team.teamVariables->buildTargets)
        if (target.unitType == unitType) return target.numberOfUnit;
    switch (unitType) {
        case Unit::Type::MINER: return MINER_BUILD_TARGET;
        case Unit::Type::RIZUVUREVA: return RIZUVUREVA_BUILD_TARGET;
        case Unit::Type::ARCHER: return VUZEDIVO_BUILD_TARGET;
        case Unit::Type::ZIVIZUVU: return ZIVIZUVU_BUILD_TARGET;
        case Unit::Type::GIANT: return GIANT_BUILD_TARGET;
        case Unit::Type::DUROZOVO: return DUROZOVO_BUILD_TARGET;
        case Unit::Type::VEDUV: return VEDUV_BUILD_TARGET + static_cast<int>(CampaignData::Of(team.engine()).difficulty) - 1;
        default: return 0;
    }
}

// ---- Camera and messages ----

void Level::TweenCameraToPosition(platform::Engine& engine, float targetX) { FixCameraToPosition(engine, targetX, 0.1f); }

void Level::TweenCameraWithinField(float x) {
    GameCamera* camera = BattleCamera(engine());
    if (!camera) return;
    // Keeps the view's centre half a view away from both ends: for a field from -30 to 30 and a
    // view 20 wide, x 28 becomes 20. In a field narrower than the view the right-hand limit wins.
    const float half = camera->ScreenWidth() / 2;
    TweenCameraToPosition(engine(), std::min(FieldRight() - half, std::max(FieldLeft() + half, x)));
}

void Level::FixCameraToPosition(platform::Engine& engine, float targetX, float lerpRate) {
    GameCamera* camera = BattleCamera(engine);
    if (!camera) return;
    camera->SetCameraPosition(platform::Lerp(camera->CameraX(), targetX, lerpRate), 1);
}

void Level::ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) {
    if (BattleScreen* screen = BattleScreen::Instance(engine())) screen->ShowTutorialMessage(message, doesHaveBlockImage);
}

void Level::HideTutorialMessage() {
    if (BattleScreen::Instance(engine()) && BattleScreen::Instance(engine())->tutorialMessage) BattleScreen::Instance(engine())->tutorialMessage->SetActive(false);
}

void Level::DelayedHideMessage() { HideTutorialMessage(); }

void Level::HideTips() {
    if (BattleScreen* screen = BattleScreen::Instance(engine())) screen->HideTutorialArrow();
    HideTutorialMessage();
}

void Level::DelayedHideTips() { Invoke("HideTips", kTipSeconds); }

void Level::ShowReinforcementsTip() {
    ShowTutorialMessage("tip_reinforcements", true);
    Invoke("HideTips", kTipSeconds);
}

bool Level::ShouldShowTip() {
    return CampaignData::Of(engine()).difficulty == CampaignData::DIFFICULTY::NORMAL && levelType != LEVEL_TYPE::SANDBOX;
}

void Level::ShowAttackTip() {
    BattleScreen* screen = BattleScreen::Instance(engine());
    // ShouldShowTip is asked first, so where tips are off ShowTipOnce is not even called.
    if (ShouldShowTip() && InGameTips::ShowTipOnce(engine(), "tip_attack") && screen)
        screen->PointTutorialArrowAt(screen->ScreenPosition(screen->attackButton), 1.5f, 1);
}

void Level::ShowDefendTip() {
    BattleScreen* screen = BattleScreen::Instance(engine());
    if (ShouldShowTip() && InGameTips::ShowTipOnce(engine(), "tip_defend") && screen)
        screen->PointTutorialArrowAt(screen->ScreenPosition(screen->defendButton), 1.5f, 1);
}

void Level::CheckForStanceTips() {
    if (isInRailsTutorial) return;
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    const Team& friendly = *controller->FriendlyTeam();
    const Team& enemy = *controller->EnemyTeam();
    const double now = engine().clock().Time();
    // The army has to be above 20 and more than two thirds of the enemy's: with 21 against 31 the
    // test is 31.5 > 31 and holds, against 32 it fails. The player must also have stayed in
    // defence for over a minute.
    if (!CampaignData::Of(engine()).hasShownAttackTip && levelType != LEVEL_TYPE::DEFENCE && friendly.militaryPopulation > 20 &&
        friendly.militaryPopulation * 1.5 > enemy.militaryPopulation && friendly.stance == Team::Stance::DEFEND &&
        now - friendly.timeOfStanceChange > 60) {
        ShowAttackTip();
        // Set and saved even when ShowAttackTip showed nothing, for instance at a difficulty other
        // than normal, so the advice is not weighed again.
        CampaignData::Of(engine()).hasShownAttackTip = true;
        CampaignData::Of(engine()).Save();
    }
    if (!CampaignData::Of(engine()).hasShownDefendTip && friendly.stance == Team::Stance::GARRISON &&
        now - friendly.timeOfStanceChange > 30) {
        ShowDefendTip();
        CampaignData::Of(engine()).hasShownDefendTip = true;
        CampaignData::Of(engine()).Save();
    }
}

void Level::DisableAllInteractions() {
    if (!BattleScreen::Instance(engine())) return;
    BattleScreen& hud = *BattleScreen::Instance(engine());
    for (BattleScreen::Button* button : {&hud.defendButton, &hud.attackButton, &hud.garrisonButton}) button->interactable = false;
    for (BattleScreen::Button& button : hud.unitBuildButtons) button.interactable = false;
    hud.inventoryInteractable = false;
}

// Not an exact reverse of DisableAllInteractions: build buttons are also enabled, and the
// inventory comes back only when there is an inventory HUD. Buttons that were off before the
// disabling are switched on too.
void Level::EnableAllInteractions() {
    if (!BattleScreen::Instance(engine())) return;
    BattleScreen& hud = *BattleScreen::Instance(engine());
    for (BattleScreen::Button* button : {&hud.defendButton, &hud.attackButton, &hud.garrisonButton}) button->interactable = true;
    for (BattleScreen::Button& button : hud.unitBuildButtons) {
        button.interactable = true;
        button.enabled = true;
    }
    if (hud.inventoryHud) hud.inventoryInteractable = true;
}

// Only sets the flag; when the enemy is in another stance the flag keeps the value it had.
void Level::StartedAttackingOnAnAttackAtSunsetLevel() {
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->EnemyTeam() && controller->EnemyTeam()->stance == Team::Stance::ATTACK)
        _hasStartedAttacking = true;
}

std::string Level::GetScreenShotOverlayVictoryText() {
    if (!Instance(engine())) return "";
    // Gives lines such as "Beat mission 3!", with the difficulty put before the mark when it is
    // not normal. A tournament win without a rival has no text.
    switch (GetGameType()) {
        case GAME_TYPE::ENDLESS_UNDEAD:
            return "Survived night " + std::to_string(EndlessUndeadData::CurrentDay(platform::Preferences(engine()))) + "!";
        case GAME_TYPE::SAGA: {
            MissionsController& missions = MissionsController::Of(engine());
            return "Beat mission " + std::to_string(missions.GetCurrentLevel()) +
                   GetDifficulty(missions.GetCurrentDifficulty()) + "!";
        }
        case GAME_TYPE::TOURNAMENT:
            if (!personality) return "";
            return "Beat " + personality->name + GetDifficulty(TournamentData::Of(engine()).difficulty) + "!";
        case GAME_TYPE::CAMPAIGN: return "Beat " + Localization::Localize(engine(), title) + GetDifficulty(CampaignData::Of(engine()).difficulty) + "!";
    }
    return "";
}

std::string Level::RivalTypeName() { return personality ? Personality::TypeName(personality->type) : ""; }

bool Level::IsRivalAPro() {
    return personality && personality->userControlSkill == Personality::UserControlSkill::PRO;
}

void Level::RivalSaysItWon() {
    if (personality) personality->Say(personality->aiWon);
}

std::string Level::RivalLostLine() { return personality ? personality->PickLine(personality->aiLost) : ""; }

// The leading space lets callers append the result directly, and normal difficulty adds nothing at
// all.
std::string Level::GetDifficulty(CampaignData::DIFFICULTY difficulty) {
    if (difficulty == CampaignData::DIFFICULTY::NORMAL) return "";
    return " on " + CampaignData::DifficultyToString(difficulty);
}

// ---- Scenery ----

GameObject* Level::PlaceSceneryLayer(const std::string& prefab, const std::string& tag, GameObject* parent,
                                     const std::function<void(GameObject&)>& arrange) {
    // The placeholder is looked up before the new layer takes the same tag, or the search could
    // return the new layer. It is destroyed only after the layer is made and arranged, so a prefab
    // that cannot be made leaves the old scenery in place.
    if (prefab.empty()) return nullptr;
    GameObject* placeholder = engine().FindWithTag(tag);
    GameObject* layer = engine().Instantiate(prefab, parent);
    if (!layer) return nullptr;
    layer->SetTag(tag);
    layer->SetName(tag);
    arrange(*layer);
    DestroyPlaceholder(engine(), placeholder, layer);
    return layer;
}

void Level::LoadBackgroundLayer() {
    GameCamera* camera = BattleCamera(engine());
    auto centreOnCamera = [](GameObject& layer) {
        // The wide parts centre the layer on the camera; the union starts at the origin.
        Bounds wide;
        std::vector<ShapeRenderer*> shapes;
        layer.GetComponentsInChildren<ShapeRenderer>(shapes, true);
        for (ShapeRenderer* shape : shapes) {
            // Drifting clouds and particles are no part of the painted width.
            const GameObject& part = shape->gameObject();
            if (part.GetComponent<Cloud>() || part.GetComponent<ParticleSystem>()) continue;
            if (shape->sortingLayer == "Background") continue;
            shape->sortingLayer = "Stage";
            const Bounds b = shape->WorldBounds();
            // Just parts wider than 10 units count, so small decorations do not pull the centre to
            // one side.
            if (b.Size().x > 10) wide.Encapsulate(b);
        }
        Vec3 position = layer.transform().localPosition();
        position.x += -0.5f * wide.center.x;
        layer.transform().SetLocalPosition(position);
    };
    if (GameObject* layer =
            PlaceSceneryLayer(backgroundPrefab, "Background", camera ? &camera->gameObject() : nullptr, centreOnCamera))
        backgroundObject = layer;
}

void Level::LoadForegroundLayer() {
    auto measureTheField = [this](GameObject& layer) {
        PutShapesOnStage(layer);
        // Shapes tagged NotInBounds belong to the layer but do not widen the field. The screen
        // edges are moved right after measuring, before LoadLevel reads FieldLeft and FieldRight.
        if (!UnionOfShapes(layer, [](const ShapeRenderer& s) { return !s.gameObject().CompareTag("NotInBounds"); },
                           foregroundBounds))
            Log::Warning("Level: the foreground \"" + foregroundPrefab + "\" has no shapes to measure the field by");
        MoveFieldEndsToForeground();
    };
    if (GameObject* layer = PlaceSceneryLayer(foregroundPrefab, "Foreground", nullptr, measureTheField))
        foregroundObject = layer;
}

void Level::MoveFieldEndsToForeground() {
    GameController* controller = GameController::Instance(engine());
    if (!controller) return;
    auto place = [](GameObject* edge, float innerX, float side) {
        const ScreenEdge* box = edge ? edge->GetComponent<ScreenEdge>() : nullptr;
        if (!box) return;
        Vec3 p = edge->transform().Position();
        // Half the edge's own width is added on the outer side, so that its inner face lies on the
        // ground's end. For a ground starting at -30 and a 4 wide edge centred on its object, the
        // edge goes to -32 and reaches from -34 to -30.
        p.x = innerX + side * box->WorldBounds().extents.x;
        edge->transform().SetPosition(p);
    };
    place(controller->screenEdgeLeft.Get(), foregroundBounds.Min().x, -1);
    place(controller->screenEdgeRight.Get(), foregroundBounds.Max().x, +1);
}

void Level::LoadMiddlegroundLayer() {
    auto measure = [this](GameObject& layer) {
        PutShapesOnStage(layer);
        // Moving parts (animated or drifting) would make the hills' width depend on where they are.
        const auto stands = [](const ShapeRenderer& s) {
            return !s.gameObject().GetComponent<platform::UiAnimator>() && !s.gameObject().GetComponent<Cloud>();
        };
        UnionOfShapes(layer, stands, middlegroundBounds);
    };
    if (GameObject* layer = PlaceSceneryLayer(middlegroundPrefab, "Middleground", nullptr, measure))
        middlegroundObject = layer;
}

void Level::AlignMiddlegroundWithForeground() {
    GameObject* middleground = middlegroundObject.Get();
    if (!middleground || !foregroundObject) return;
    // Lines up the left ends and derives the range the middleground slides over. With a foreground
    // from -30 to 30 and a middleground at x 0 reaching from -20 to 20, the shift is -10, and the
    // range starts at -10.05 with a width of 60 - 40 + 0.1 = 20.1.
    const float shift = foregroundBounds.Min().x - middlegroundBounds.Min().x;
    middlegroundBounds.center.x += shift;
    Vec3 p = middleground->transform().Position();
    p.x += shift;
    middleground->transform().SetPosition(p);
    middlegroundMovingArea = {p.x - 0.05f, 0, foregroundBounds.Size().x - middlegroundBounds.Size().x + 0.1f, 0};
}

// Maps the camera's way across the foreground to the middleground's range. For a foreground from
// -30 to 30 and a view 20 wide the camera travels 40: at x -20 t is 0, at 0 it is 0.5, and a range
// starting at -10.05 with width 20.1 then gives 0. The place is computed anew from the camera each
// time, so no error builds up.
void Level::UpdateBackgroundParallax() {
    GameObject* middleground = middlegroundObject.Get();
    GameCamera* camera = BattleCamera(engine());
    if (!middleground || !foregroundObject || !camera) return;
    const float width = camera->ScreenWidth();
    const float travel = foregroundBounds.Size().x - width;
    // A ground no wider than the view gives the camera nowhere to go: the middleground stands centred.
    const float t =
        travel > 0 ? platform::Clamp01((camera->CameraX() - (foregroundBounds.Min().x + width / 2)) / travel) : 0.5f;
    Vec3 p = middleground->transform().Position();
    p.x = middlegroundMovingArea.x + t * middlegroundMovingArea.w;
    middleground->transform().SetPosition(p);
}

}  // namespace quendar
