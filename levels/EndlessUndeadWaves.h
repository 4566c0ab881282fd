#pragma once
// The waves of the dead on an Endless Undead night: how strong a night's wave
// is, which dead kinds it may use and how many of each it holds. Every draw
// comes from the random source it is given, in a fixed order, so that a seeded
// battle always meets the same waves.
#include <vector>

#include "progress/CampaignProgress.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
class Random;
class SettingsVisitor;
}  // namespace platform

namespace quendar {

class EndlessUndeadWaves {
public:
    using Kinds = std::vector<UnitType>;

    // The rating cost of one dead kind, from the level template.
    struct WaveUnit {
        UnitType unitType = UnitType::ZOMBIE;
        int value = 1;
        // Kept in the template; the waves do not consult them.
        int levelBeforeCanBeSeen = 0;
        int maxNumber = 0;
        void VisitSettings(platform::SettingsVisitor& s);
    };

    static const Kinds kThreeKindPool, kFourKindPool, kFiveKindPool, kSixKindPool, kEightKindPool;

    // Draws from random; marks the kinds a wave is built from as seen in engine's run.
    EndlessUndeadWaves(platform::Engine& engine, platform::Random& random, const std::vector<WaveUnit>& waveUnits,
                       CampaignProgress::DIFFICULTY difficulty);

    // NORMAL 1, HARD 1.1, INSANE 1.2; std::out_of_range naming "d" for anything else.
    static float DifficultyToModifier(CampaignProgress::DIFFICULTY d);
    // The night's strength before difficulty: 50..80 on night 0, 65..95 on night 1, 80..250 after.
    int GetWaveRating(int day);
    // The rating times the difficulty factor, truncated.
    int ModifyWaveRatingForDifficulty(int rating) const;
    // The night's wave: one entry per dead to spawn.
    Kinds PickWaveToSpawn(int day);
    // The kinds of the night and the wave built from them at the rating.
    Kinds StandardWave(int rating, int day);
    // One kind not yet seen in this run; any of the kinds when all are seen.
    Kinds PickUnseen(const Kinds& kinds);
    // Up to n distinct entries of the kinds, in the order drawn.
    Kinds PickN(const Kinds& kinds, int n);
    // Marks every kind seen, then the leaders and Kai, the ordinary kinds by
    // the template's order and share of the rating, and with shouldThrowInAFewDeads
    // a tenth of the rating in extra ZOMBIEs.
    Kinds BuildWave(int rating, const Kinds& kinds, bool shouldThrowInAFewDeads);
    // The template entries of the kinds, in template order, each once; a kind without an entry gives none.
    std::vector<WaveUnit> GetWaveUnitsFromTypes(const Kinds& kinds) const;

private:
    float Draw();
    // Adds kind to the wave once, again with chance first, and only then a third time with chance second.
    void AppendRepeated(Kinds& wave, UnitType kind, float first, float second);

    platform::Engine& engine_;
    platform::Random& random_;
    const std::vector<WaveUnit>& waveUnits_;
    CampaignProgress::DIFFICULTY difficulty_;
};

}  // namespace quendar
