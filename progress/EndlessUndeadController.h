#pragma once
// The Endless Undead run: its start, its nights, the dead kinds met and its end.
// DaysSurvivedInLastRun lives here, in memory, for the engine's life.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadLeaderboards.h"
#include "store/UnitType.h"

namespace quendar {

class EndlessUndeadController final : public platform::EngineSystem {
public:
    // The friendly units that survived the last night won, with the health each had lost
    // (healthLoss[i] belongs to units[i]; EndlessUndeadData hands out and stores both
    // lists at one length).
    struct Units {
        std::vector<UnitType> units;
        std::vector<float> healthLoss;
    };
    // The dead kinds met in this run, in the order they were first met.
    struct UnitsSeen {
        std::vector<UnitType> units;
    };

    // The dead kinds whose first sighting in a run is announced; each has the
    // preference DiscoveredKey(kind), 0 until it is seen.
    static constexpr std::array<UnitType, 8> unitsToCheckFor = {
        UnitType::ZOMBIE,      UnitType::ZOMBIE_RISER, UnitType::ZOMBIE_THROWER, UnitType::ZOMBIE_RUNNER,
        UnitType::ZOMBIE_TANK, UnitType::ZOMBIE_KAI,   UnitType::ZOMBIE_LEADER,  UnitType::ZOMBIE_TANK_LEADER,
    };
    // "EndlessUndeadDiscovered_" + the kind's value name.
    static std::string DiscoveredKey(UnitType kind);

    explicit EndlessUndeadController(platform::Engine& engine) : engine_(engine) {}
    // The engine's Endless Undead runs.
    static EndlessUndeadController& Of(platform::Engine& engine);

    // Selects and loads save slot 11, the run's upgrades.
    void SwitchToEndlessUndeadMode();
    // Ends the previous run's data and starts a new run on the difficulty, with
    // slot 11 reset to no points and no upgrades; flushes the preferences.
    void StartNewEndlessUndeadCampaign(CampaignData::DIFFICULTY difficulty);
    // Notes the night the run ended on (CurrentDay + 1) and raises the best result
    // to it; a run that won no night and was not finished ended on none: nothing is noted.
    void SaveDaysSurvivedInLastRun();
    // Deletes the values that belong to one run only.
    void CleanUpDataFromLastRun();
    // The next night: CurrentDay + 1, with its achievements.
    void ProgressToNextDay();
    // Adds the dead kind to the run's seen list, once.
    void SeenUnit(UnitType type);
    // Reports the ended run: the leaderboard of its difficulty, then the analytics event.
    void Finish();
    // The nights-survived leaderboards, read from their template once per engine.
    const EndlessUndeadLeaderboards& Leaderboards();

    // The night (1-based) on which the last run ended; 0 before a run has ended in this engine.
    int DaysSurvivedInLastRun() const { return daysSurvivedInLastRun_; }
    int runsFinished = 0;  // since the engine started

private:
    platform::Engine& engine_;
    int daysSurvivedInLastRun_ = 0;
    bool runFinished_ = false;  // Finish was called since the run started
    std::optional<EndlessUndeadLeaderboards> leaderboards_;
};

}  // namespace quendar
