#pragma once
// One side of a battle. It owns its unit list (the statue included), its
// formation groups, its build queue, its gold and population with their
// change events, its stance, its table of active spells, and the figures other
// parts of the battle read about it. A plain object: the battle controller
// makes two (friendly first), links them and ticks them every fixed step.
//
// Everything that makes a unit appear for a side goes through BuildUnit;
// everything that takes one away goes through RemoveUnit.
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/Combatant.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Formation.h"
#include "battle/FormationGroups.h"
#include "battle/KindTerms.h"
#include "battle/TeamRecords.h"
#include "battle/UnitBuildQueue.h"
#include "battle/WallArchers.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/Item.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class Spell;

class Team {
public:
    enum class Stance { GARRISON = 0, DEFEND = 1, ATTACK = 2 };
    using UnitBuildQueue = quendar::UnitBuildQueue;

    // Value names, as the runner's scripts and reports have them ("ATTACK").
    static platform::EnumNames<Stance> StanceNames();
    static const char* StanceName(Stance stance);
    static std::optional<Stance> StanceFromName(std::string_view name);

    // Made by the controller's start. castle must exist (the engine is reached
    // through it); wall and statue may be none; teamVariables is the level's
    // record of this side and must outlive the team.
    Team(platform::GameObject* castle, platform::GameObject* wall, int direction, Combatant* statue,
         TeamVariables& teamVariables);
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    // The engine the team's battle runs in.
    platform::Engine& engine() const { return engine_; }

    // The per-fixed-step update, friendly team first.
    void Update();

    // Gold and population.
    int Gold() const { return gold; }
    void SetGold(int value);
    int Population() const { return population; }
    void SetPopulation(int value);
    int GetPopulation() const { return population; }

    // Pays for and queues one unit; false (nothing paid) when the kind has no
    // template, the side lacks the gold, or the population would pass the limit.
    bool QueueUnit(UnitType unitType);
    // Cancels the newest queued unit of that kind and refunds it; nothing when none is queued.
    void DeQueueUnit(UnitType unitType);
    int NumberOfUnitsInBuildQueue(UnitType unitType) const;
    // Drops every queued unit without a refund; their places in the population are freed.
    void EmptyBuildQueue();
    // Makes a unit for this side now. group and overrides may be none.
    Combatant* BuildUnit(UnitType unitType, bool includePopulation, const SpawnGroup* group,
                    const UnitOverrides* unitOverridesFromSpawnGroup);
    // Takes a unit away from the side (death, or removal without death).
    void RemoveUnit(Combatant* unit);
    // Takes a unit off the list alone, with no count or formation change (a destroyed statue).
    void ForgetUnit(Combatant* unit);
    // Living units of that kind.
    int NumberOfUnitsOfType(UnitType type) const;

    // Stance: false when the side is already in it; otherwise stamps the
    // change, re-forms at once and raises OnStanceChanged.
    bool Defend();
    bool Attack();
    bool Garrison();

    // Formation.
    void UpdateFormation();
    float GetFormationPositionX() const;
    float GetDefendPositionX() const;
    float AdjustDefendPositionBehindBarricade(float pos) const;
    platform::Vec3 GetGarrisonPosition() const;
    // isFollowTheLeader has no effect.
    void MoveInFormation(float goalX, bool garrison, bool isFollowTheLeader);
    // The slant of the formation's rows at height y (x is not used). Inline: the
    // units' formation places ask it several times per unit per step.
    float GetXOffsetFromY(float x, float y, const Combatant* unit) const {
        constexpr float kTop = BattlefieldPresenter::BattlefieldTop;
        constexpr float kBottom = BattlefieldPresenter::BattlefieldBottom;
        const float offset = Formation::GetFormationXOffset(unit && unit->IsCastleArcher());
        return -((y - kBottom) / (kBottom - kTop)) * offset * static_cast<float>(direction);
    }
    static float GetYPositionFromRow(int row, int unitsInColumn);
    static float GapIfGeneral(bool hadGeneralInThisFormation);

    // Other queries. Inline: asked by units every step, mostly while no spell runs.
    bool IsSpellActive(Item item) const { return !spells.empty() && GetSpell(item) != nullptr; }
    Spell* GetSpell(Item item) const;
    Combatant* UnitSelected() const { return unitSelected.Get(); }
    // Moves the selection star from the previous unit to the new one.
    void SetUnitSelected(Combatant* unit);
    // The VIP has died, or the statue exists and is dead.
    bool HasLost() const;
    float GameEndCameraFocusPosition() const;
    platform::Vec3 GameEndCameraFocus3DPosition() const;
    void SetWallRenderOrders();

    float AverageMilitaryPositionX() const { return averageMilitaryPositionX; }
    // The side's units are deciding their step (Update's unit loop): no unit moves and no
    // stance changes until it ends, so an answer kept for the pass holds through it.
    bool IsDeciding() const { return deciding_; }
    // Numbers the unit loops from 1 up, so an answer kept for one is known stale in the next.
    unsigned DecisionPass() const { return decisionPass_; }
    // The x of the side's wall; 0 when it has none.
    float WallX() const;

    // Fields, in declaration order.
    platform::Event<> OnStanceChanged;
    platform::Weak<platform::GameObject> castle;
    platform::Weak<platform::GameObject> wall;
    std::vector<Combatant*> units;
    FormationGroups formations;
    int militaryPopulation = 0;
    int direction = 1;
    Team* enemyTeam = nullptr;
    // None once the level has removed it.
    Combatant* statue = nullptr;
    float timeOfStanceChange = 0;
    float lastProjectileLaunchTime = 0;
    float lastTeamDamagedTime = std::numeric_limits<float>::lowest();
    float lastTeamAgroedTime = std::numeric_limits<float>::lowest();
    std::vector<UnitBuildQueue> buildQueue;
    std::map<UnitType, int> numberOfUnitsInBuildQueues;
    Stance stance = Stance::DEFEND;
    TeamVariables* teamVariables = nullptr;
    Combatant* mostForwardUnit = nullptr;
    std::array<Combatant*, Formation::UNITS_PER_COLUMN> rowLeaders{};
    platform::Weak<platform::GameObject> dropOffGoldCanvas;
    float lastFormationUpdate = 0;
    float nextFormationUpdateDelay = 1;
    float lastAttackX = 0;
    float averageMilitaryPositionX = 0;
    int unitsLost = 0;
    int unitsBuilt = 0;  // units its build queue has finished
    platform::Weak<Combatant> unitSelected;
    platform::Event<int> GoldChanged;
    platform::Event<int> PopulationChanged;
    // Set by the death of the side's VIP unit.
    bool VipUnitHasDied = false;
    platform::Vec3 VipPositionAtDeath;
    // Registered and removed by the spells themselves.
    std::map<Item, Spell*> spells;
    // Build speed factor of the queue (scripted levels change it).
    float BuildTimeModifier = 1;
    // Arrows of the side in flight (kept by the arrows).
    int NumActiveArrows = 0;
    // The computer strategy of the side does nothing.
    bool IsAiDisabled = false;
    // The archers on the wall; none when the level gives the side none.
    std::unique_ptr<WallArchers> castleArchers;

private:
    bool IsFriendly() const { return direction == 1; }
    float Now() const;
    bool ChangeStance(Stance newStance);
    void UpdateAverageMilitaryPosition();
    void UpdateBuildQueue();
    float BuildQueueCountdown(float timeRemaining, float delta) const;
    void UpdateUnits();
    void UpdateTimedFormation();
    // The kind's terms for this side; none without a template or without units/ answering.
    std::optional<KindTerms> TermsOf(UnitType unitType) const;
    float BuildTimeFor(const KindTerms& data) const;
    void GiveQueueFeedback(int price, int unitPopulation) const;
    void PlaceAtCastle(Combatant& unit);
    // The skeleton's slots to the setup pose and its skin by side.
    void SetSkeletonSkin(Combatant& unit) const;
    void ApplyOverrides(Combatant& unit, const UnitOverrides* overrides);
    static void ApplyMinerOverrides(Combatant& unit, const UnitOverrides& overrides);
    void UnlockBuildAchievements(UnitType type) const;
    void SortUnits();

    platform::Engine& engine_;
    // Counts every change of the unit list, so the step's loop knows without a
    // search whether a unit of its snapshot is still on the side.
    unsigned unitsChanges_ = 0;
    // The step's snapshot of the unit list; a member so that its storage is reused.
    std::vector<Combatant*> stepSnapshot_;
    unsigned decisionPass_ = 0;
    bool deciding_ = false;
    int gold = 0;
    int population = 0;
};

inline float Combatant::TeamDirection() const { return team ? static_cast<float>(team->direction) : 1.f; }

}  // namespace quendar
