#pragma once
// One night of an Endless Undead run. The friendly side defends its statue
// while the dead come in timed waves (EndlessUndeadWaves); when the night's
// clock runs out the night is won: the survivors, the gold and the statue's
// damage are stored for the next night (EndlessUndeadData) and the night
// counter moves on. The level also stages the night: a sinking moon, fading
// stars, lightning with thunder, rain that stops on a crowded field, and a
// sunrise after the win. A fallen friendly statue ends the run.
#include <string>
#include <vector>

#include "levels/EndlessUndeadWaves.h"
#include "levels/Level.h"
#include "levels/SunClock.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace quendar {

class EndlessUndeadNightBackground;
class ParticleSystem;
class ShapeRenderer;
class SkyGradient;
class WorldText;

class EndlessUndead : public Level {
public:
    using State = void (EndlessUndead::*)();
    using WaveUnit = EndlessUndeadWaves::WaveUnit;

    // The field holds more than this many units together: the rain stops for the night.
    static constexpr int kRainStopsAbovePopulation = 45;

    EndlessUndead();
    void VisitSettings(platform::SettingsVisitor& s) override;
    std::string CheckSettings() const override;
    void Start() override;

    // Hooks the nights change.
    // Selects the run's save slot first when the way into the night has not (a first run's intro).
    TeamBuildings LoadLevel() override;
    GAME_TYPE GetGameType() override;
    // Builds the unit on the team (counted in population) and scales it for the night.
    Unit* SpawnUnit(Team& team, Unit::Type type) override;
    void LoadBackground() override;
    void DestroyBackground() override;
    // The camera is held by the sunrise instead.
    void EndOfGameCheeringAndStatueFall() override;
    // The step of the night, the base frame, then the lightning (not during the sunrise).
    void UpdateFrame() override;
    // A fallen friendly statue loses; the night is won by its clock.
    void UpdateWinCondition() override;

    // The waves of this night, drawing from the battle's random source.
    EndlessUndeadWaves Waves();
    // Health and damage factor of the dead on the night: 1 up to numberOfNoScalingLevelsAtStart.
    float GetScalingFactor(int day) const;
    // Schedules this night's wave, spread over timeToSpawnOver seconds after delay.
    void SpawnWave(float timeToSpawnOver, float delay);
    // Waits delay seconds of game clock, then builds one dead.
    platform::Routine BuildUnitDelayed(UnitType type, float delay);
    // One dead now: a riser comes out of the ground, any other kind at the enemy castle.
    Unit* BuildUnit(UnitType type);
    // Stores the night's survivors, gold and statue damage, moves to the next
    // night and wins the battle; nothing once the battle is decided.
    void Win();
    static bool ShouldSaveUnitOvernight(const Unit& unit);
    static bool DoesUnitGetSavedOvernight(UnitType type);

    // The steps of the night, run through `state`.
    void Begin();
    void SpawnWaves();
    void Night();
    void WaitForWin();
    void Sunrise();
    void End();
    void Transition(State next);

    void LightningUpdate();
    void LightningMultipleStrikes();
    void LightningStrike();

    // Settings, with the code's defaults.
    float nightTime = 180;
    float sunSetPositionY = -1.85f;
    platform::Vec3 sunPositionBeforeRising;
    platform::Vec3 sunPositionEnd;
    float sunriseCameraPosition = 2;
    platform::Color lightningColorAdd{0.2f, 0.2f, 0.2f, 0};
    float lightningFadeFactor = 1;
    float scalingFactor = 1.5f;
    int numberOfNoScalingLevelsAtStart = 0;
    std::vector<WaveUnit> waveUnits;
    std::vector<std::string> endlessLevelMusic;  // clip names, taken in turn by night

    // Run-time state.
    SunClock moon, sun;
    platform::Vec3 originalSunPosition;
    platform::Weak<ParticleSystem> rain;
    std::vector<platform::Weak<ShapeRenderer>> starRenderers;
    std::vector<float> starAlphas;  // each star's own opacity, faded toward 0 over the night
    platform::Weak<EndlessUndeadNightBackground> deadsBackground;
    platform::Weak<WorldText> endlessUndeadNightText;
    platform::Weak<SkyGradient> _backgroundMaterial;
    State state = &EndlessUndead::Begin;
    float timeInState = 0;
    int currentDay = 0;
    CampaignData::DIFFICULTY _currentDifficulty = CampaignData::DIFFICULTY::NORMAL;
    int numUnitsToSpawn = 0;
    int numUnitsSpawned = 0;
    platform::Color currentLightningColorAdd = platform::Color::Clear();
    float nextLightningStrike = 0;
    platform::Vec3 lightningTop, lightningBottom;
    int zombiesKilledBefore = 0;
    bool hasRainStopped = false;

private:
    void BuildFirstNightArmy(Team& friendly);
    void RebuildSurvivors(Team& friendly);
    void ShowNightOnScroll(Team& friendly);
    // The sample ratings of nights 0 to 10, logged from a generator of their own.
    void LogRatingSamples();
    void FindNightScenery();
    void SetStarsOpacity(float opacity);
    void WriteLightningAdd();
    float Now() const;
    float FrameTime() const;
};

}  // namespace quendar
