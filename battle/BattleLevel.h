#pragma once
// What the battle knows of its level: the rules and side records the
// controller, the teams, the units and their AI read, and the calls they make
// on it. Level (levels/) derives from it and is the one the game makes; the
// controller asks the engine's level maker (BattleRegistry::makeLevel, set by
// levels/) for one and stands in this plain level when no maker is set.
#include <string>

#include "battle/TeamRecords.h"
#include "platform/core/Component.h"
#include "progress/CampaignData.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class Combatant;
class Team;

class BattleLevel : public platform::Component {
public:
    enum class GAME_TYPE { CAMPAIGN = 0, TOURNAMENT = 1, ENDLESS_UNDEAD = 2, SAGA = 3 };
    enum class LEVEL_TYPE { STANDARD = 0, DEFENCE = 1, ATTACK = 2, ARENA = 3, LAST_MAN_STANDING = 4, SANDBOX = 5 };
    enum class GOLD_DISTRIBUTION_TYPE { STANDARD = 0, NONE = 1, GOLD_RUSH = 2, LIMITED = 3, BASE_BARRICADES = 4 };

    // Value names, as analytics and records have them ("CAMPAIGN").
    static const char* GameTypeName(GAME_TYPE type);

    // A side's records, declared with the battle that reads them.
    using UnitOverrides = quendar::UnitOverrides;
    using AiBuildTarget = quendar::AiBuildTarget;
    using SpawnGroup = quendar::SpawnGroup;
    using TeamVariables = quendar::TeamVariables;

    // What LoadLevel hands back to the controller.
    struct TeamBuildings {
        Combatant* FriendlyStatue = nullptr;
        Combatant* EnemyStatue = nullptr;
        platform::GameObject* EnemyWall = nullptr;
        platform::GameObject* FriendlyWall = nullptr;
    };

    // The engine's live level; nullptr when none is.
    static BattleLevel* Instance(platform::Engine& engine);

    // The battle's calls; the plain level's are a campaign level's with no rules of its own.
    // The objective the battle screen shows (a localization key).
    virtual std::string Objective() { return ""; }
    // Which game the battle belongs to.
    virtual GAME_TYPE GetGameType() { return GAME_TYPE::CAMPAIGN; }
    // Whether the unit turns for home, cheers, or is held still now. Asked of every
    // unit every frame: a level whose holds all wait for a winner answers false here,
    // with no call, until a side has won.
    bool ShouldRunHome(Combatant& unit) { return MayHoldUnits() && RunsHome(unit); }
    bool ShouldUnitCheer(Combatant& unit) { return MayHoldUnits() && Cheers(unit); }
    bool ShouldUnitStandStill(Combatant& unit) { return MayHoldUnits() && StandsStill(unit); }
    // A side has won (the controller tells its live level once, as it decides).
    void OnWinnerDecided() { winnerDecided_ = true; }
    // Makes this the live level and lays out scenery, statues and walls.
    virtual TeamBuildings LoadLevel() { return {}; }
    // Hands both teams their gold and stances once they exist.
    virtual void LoadAi() {}
    // Plays the battle again.
    virtual void Restart() {}
    // Shows a tutorial message, and hides the tips a moment later.
    virtual void ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) {}
    virtual void DelayedHideTips() {}
    // Makes one riser of the dead come out of the ground for team, among the opposing army's
    // defenders when insideFriendlyArmy, around unitToSpawnAround when given; none without a level's rules.
    virtual Combatant* RiserSpawn(Team& team, bool insideFriendlyArmy, Combatant* unitToSpawnAround) { return nullptr; }
    // Moves the middleground with the camera.
    virtual void UpdateBackgroundParallax() {}
    // The tournament rival, when the battle has one: its kind's value name
    // (empty for none), whether it steers units like a pro, its winning words
    // (said on the battle screen) and one of its losing lines (empty for none).
    virtual std::string RivalTypeName() { return ""; }
    virtual bool IsRivalAPro() { return false; }
    virtual void RivalSaysItWon() {}
    virtual std::string RivalLostLine() { return ""; }

    // Fields the battle reads; the level template fills them.
    LEVEL_TYPE levelType = LEVEL_TYPE::STANDARD;
    GOLD_DISTRIBUTION_TYPE goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::STANDARD;
    CampaignData::DifficultyModifiers difficultyModifiers;
    std::string winMessage;
    TeamVariables friendlyTeam;
    TeamVariables enemyTeam;
    bool isDebugLevel = false;
    bool hasInstantBuild = false;
    bool hasReallyImmediateNoWaitBuildTime = false;
    float spawnXOffset = 0;
    bool hasBarricades = false;
    bool hasBarricadesInFrontOfBases = false;
    float barricadeInFrontOfBasesOffsetFromStatue = 6;

protected:
    // The kind's rules behind the three holds; the plain level holds no unit.
    virtual bool RunsHome(Combatant& unit) { return false; }
    virtual bool Cheers(Combatant& unit) { return false; }
    virtual bool StandsStill(Combatant& unit) { return false; }
    // Set by a kind whose three hooks answer false for every unit while no side has
    // won (a fixed trait of the kind), so that they are not asked until then.
    bool holdsUnitsOnlyOnceWon_ = false;

private:
    bool MayHoldUnits() const { return !holdsUnitsOnlyOnceWon_ || winnerDecided_; }

    bool winnerDecided_ = false;
};

}  // namespace quendar
