#pragma once
// One battle's configuration and rules. Every battle scene has one live Level,
// made from a level template ("Levels/" + name) and reached through
// Level::Instance(engine()). The controller asks it to lay out the scenery, both statues
// and both walls; each frame it tests the win condition and releases its
// spawn groups. The virtual operations are the hooks where the scripted level
// kinds change the rules; the base behaviour is a plain campaign level's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLevel.h"
#include "battle/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "progress/CampaignData.h"
#include "levels/Personality.h"
#include "levels/TeamAi.h"
#include "units/Unit.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class Team;
class Statue;

class Level : public BattleLevel {
public:
    static const char* LevelTypeName(LEVEL_TYPE type);

    // Lets the engine's battle make levels of this kind (GameSetup calls it for every engine).
    static void RegisterMaker(platform::Engine& engine);

    Level();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // Hooks, in their fixed slot order.
    std::string Objective() override;
    GAME_TYPE GetGameType() override;
    virtual Unit* SpawnUnit(Team& team, Unit::Type type);
    virtual float FriendlyStatueOffset();
    virtual void LoadBackground();
    virtual void DestroyBackground();
    void LoadAi() override;
    virtual void EndOfGameCheeringAndStatueFall();
    virtual void UpdateFrame();
    virtual void UpdateSpawnGroups();
    virtual void UpdateWinCondition();
    virtual bool CanActivateAchievements();
    virtual bool IsUnitBuildHudEnabled();
    void Restart() override;
    virtual bool ShouldEnemyAiBuildUnits();
    virtual bool EnemyAllowedToAttack();

    TeamBuildings LoadLevel() override;
    void AddToFriendlySpawnGroupBasedOnCampaignUpgrades();
    // The first override of the group for that kind; nullptr when none.
    static const UnitOverrides* GetOverridesFromSpawnGroup(const SpawnGroup& group, Unit::Type type);
    Unit* RiserSpawn(Team& team, bool insideFriendlyArmy, Combatant* unitToSpawnAround) override;
    // Target of the timed call "DelayedRiserSpawn"; does nothing once the battle has ended.
    Unit* DelayedRiserSpawn();
    static int GetTeamAiBuildTargetForUnit(Team& team, Unit::Type unitType);
    // Moves the camera a tenth of the way to targetX.
    static void TweenCameraToPosition(platform::Engine& engine, float targetX);
    static void FixCameraToPosition(platform::Engine& engine, float targetX, float lerpRate);
    void ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) override;
    void HideTutorialMessage();
    void DelayedHideMessage();
    void HideTips();
    void DelayedHideTips() override;
    void ShowReinforcementsTip();
    bool ShouldShowTip();
    void ShowAttackTip();
    void ShowDefendTip();
    void CheckForStanceTips();
    void DisableAllInteractions();
    void EnableAllInteractions();
    void UpdateBackgroundParallax() override;
    std::string RivalTypeName() override;
    bool IsRivalAPro() override;
    void RivalSaysItWon() override;
    std::string RivalLostLine() override;
    void StartedAttackingOnAnAttackAtSunsetLevel();
    std::string GetScreenShotOverlayVictoryText();
    static std::string GetDifficulty(CampaignData::DIFFICULTY difficulty);

    static constexpr int MINER_BUILD_TARGET = 5;
    static constexpr int RIZUVUREVA_BUILD_TARGET = 3;
    static constexpr int VUZEDIVO_BUILD_TARGET = 3;
    static constexpr int ZIVIZUVU_BUILD_TARGET = 3;
    static constexpr int GIANT_BUILD_TARGET = 3;
    static constexpr int DUROZOVO_BUILD_TARGET = 3;
    static constexpr int VEDUV_BUILD_TARGET = 5;

    // The engine's live Level; nullptr when none is (only a Level claims the slot).
    static Level* Instance(platform::Engine& engine);

    // Fields, in declaration order (the battle's own are BattleLevel's); most come from the level template.
    std::string title;
    bool hasMoreSpawnGroupsToSpawn = true;
    std::string description;
    std::string toWin;
    std::string tip;
    std::string backgroundMusic;  // clip name
    std::string backgroundPrefab, middlegroundPrefab, foregroundPrefab;  // template paths
    float spawnGroupTimer = 0;
    bool pauseSpawnGroups = false;
    bool isInRailsTutorial = false;
    float castleHealthPercentageToSpawnDesperationSpawnGroup = 0.3f;
    SpawnGroup desperationSpawnGroup;
    SpawnGroup userDesperationSpawnGroup;
    bool useLazerOnDesperation = false;
    Bounds foregroundBounds, middlegroundBounds;
    platform::Rect middlegroundMovingArea;
    platform::Weak<platform::GameObject> backgroundObject, middlegroundObject, foregroundObject;
    std::string clubManSprite;
    platform::json rewards = platform::json::array();  // reward items, read by the campaign store
    bool _hasStartedAttacking = false;
    std::unique_ptr<TeamAi> enemyAi;  // the computer side's strategy, made by LoadAi
    platform::Weak<Personality> personality;  // the tournament rival; none in other battles

protected:
    // The holds of a campaign level: all three wait for a winner.
    bool RunsHome(Combatant& unit) override;
    bool Cheers(Combatant& unit) override;
    bool StandsStill(Combatant& unit) override;
    // Adds the tournament rival to the enemy side; a plain battle has none.
    virtual void LoadRival();
    // The inner ends of the field: L, the right edge of the left end object, and
    // R, the left edge of the right one; and M, the middle of the band.
    float FieldLeft() const;
    float FieldRight() const;
    static float FieldMiddleY();
    // The camera a tenth of the way toward x, kept where the view stays inside the field.
    void TweenCameraWithinField(float x);

private:
    void ReleaseFriendlySpawnGroups();
    void ReleaseEnemySpawnGroups();
    void ReleaseEnemyDesperationGroup();
    void ReleaseUserDesperationGroup();
    void BuildGroupUnit(Team& team, SpawnGroup& group, Unit::Type type);
    void ShowTimedTip(const std::string& message);
    // The layer built from prefab, tagged and named tag, in place of the scene's
    // placeholder of that tag; arrange sets it out before the placeholder goes.
    // nullptr, and the placeholder stays, when prefab is empty or fails to build.
    platform::GameObject* PlaceSceneryLayer(const std::string& prefab, const std::string& tag,
                                            platform::GameObject* parent,
                                            const std::function<void(platform::GameObject&)>& arrange);
    void LoadBackgroundLayer();
    void LoadForegroundLayer();
    void LoadMiddlegroundLayer();
    void AlignMiddlegroundWithForeground();
    void MoveFieldEndsToForeground();
    platform::GameObject* MakeStatue(const std::string& prefab);
    platform::GameObject* MakeWall(float x, bool facesLeft);
    // Takes a statue the level type lacks off its team and out of the scene.
    void RemoveStatue(Team& team);
    bool StatueBelowDesperationLine(Team& team) const;
};

}  // namespace quendar
