/*
 * Turns a night number into a flat list of undead kinds to spawn. PickWaveToSpawn draws a rating,
 * scales it for difficulty and hands it to StandardWave, which picks the kinds for that night;
 * BuildWave then spends the rating on them. Picked kinds are reported to EndlessUndeadController
 * as seen, and PickUnseen reads the seen list to favour new ones. All draws come from the one
 * source given to the constructor, so adding or moving a draw changes the results of those after
 * it.
 */
#include "levels/EndlessUndeadWaves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/EnumSetting.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"

namespace quendar {

using U = UnitType;
using Kinds = EndlessUndeadWaves::Kinds;

// Each larger pool contains the whole of the one before, so later nights add kinds without losing
// earlier ones. Leaders appear only in the pool of eight.
const Kinds EndlessUndeadWaves::kThreeKindPool = {U::ZOMBIE, U::ZOMBIE_RISER, U::ZOMBIE_THROWER};
const Kinds EndlessUndeadWaves::kFourKindPool = {U::ZOMBIE, U::ZOMBIE_RISER, U::ZOMBIE_RISER_CRAWLER, U::ZOMBIE_THROWER};
const Kinds EndlessUndeadWaves::kFiveKindPool = {U::ZOMBIE, U::ZOMBIE_RUNNER, U::ZOMBIE_RISER, U::ZOMBIE_RISER_CRAWLER,
                                                 U::ZOMBIE_THROWER};
const Kinds EndlessUndeadWaves::kSixKindPool = {U::ZOMBIE,       U::ZOMBIE_TANK,          U::ZOMBIE_RUNNER,
                                                U::ZOMBIE_RISER, U::ZOMBIE_RISER_CRAWLER, U::ZOMBIE_THROWER};
const Kinds EndlessUndeadWaves::kEightKindPool = {U::ZOMBIE_LEADER, U::ZOMBIE_TANK_LEADER,  U::ZOMBIE,
                                                  U::ZOMBIE_TANK,   U::ZOMBIE_RUNNER,       U::ZOMBIE_RISER,
                                                  U::ZOMBIE_RISER_CRAWLER, U::ZOMBIE_THROWER};

void EndlessUndeadWaves::WaveUnit::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "unitType", unitType, UnitTypeNames());
    s("value", value);
    s("levelBeforeCanBeSeen", levelBeforeCanBeSeen);
    s("maxNumber", maxNumber);
}

EndlessUndeadWaves::EndlessUndeadWaves(platform::Engine& engine, platform::Random& random,
                                       const std::vector<WaveUnit>& waveUnits, CampaignProgress::DIFFICULTY difficulty)
    : engine_(engine), random_(random), waveUnits_(waveUnits), difficulty_(difficulty) {}

// EndlessUndead::GetScalingFactor uses this as well, so a harder run raises both the size of the
// waves and the strength of the units. An unknown value throws.
float EndlessUndeadWaves::DifficultyToModifier(CampaignProgress::DIFFICULTY d) {
    switch (d) {
        case CampaignProgress::DIFFICULTY::NORMAL: return 1.0f;
        case CampaignProgress::DIFFICULTY::HARD: return 1.1f;
        case CampaignProgress::DIFFICULTY::INSANE: return 1.2f;
    }
    throw std::out_of_range("d");
}

float EndlessUndeadWaves::Draw() { return random_.Value(); }

int EndlessUndeadWaves::GetWaveRating(int day) {
    // Drawn before the night is tested, so nights 0 and 1 use two draws and later ones a single
    // draw. A draw of 0.5 on night 5 gives t = 0.4 and a rating of 148. From night 15 on, t is
    // held at 1 and the rating is 250.
    const float t = std::clamp((2 * Draw() + static_cast<float>(day)) / 15, 0.f, 1.f);
    if (day == 0) return static_cast<int>(std::ceil(Draw() * 30 + 50));
    if (day == 1) return static_cast<int>(std::ceil(Draw() * 30 + 65));
    return static_cast<int>(std::ceil(t * 170 + 80));
}

int EndlessUndeadWaves::ModifyWaveRatingForDifficulty(int rating) const {
    // The float factors lie just above 1.1 and 1.2, so the product truncates to the whole part of the exact one.
    return static_cast<int>(static_cast<double>(rating) * static_cast<double>(DifficultyToModifier(difficulty_)));
}

Kinds EndlessUndeadWaves::PickWaveToSpawn(int day) {
    const int rating = GetWaveRating(day);
    platform::Log::Info("Spawn wave with rating: " + std::to_string(rating));
    return StandardWave(ModifyWaveRatingForDifficulty(rating), day);
}

// Chooses the kinds for the night and whether plain zombies are added on top. The rating passes
// through unchanged, so picking fewer kinds means more units of each.
Kinds EndlessUndeadWaves::StandardWave(int rating, int day) {
    Kinds kinds;
    bool extra = false;
    const auto then = [&kinds](const Kinds& more) { kinds.insert(kinds.end(), more.begin(), more.end()); };
    const auto maybeKai = [&] {
        if (Draw() > 0.5f) kinds.push_back(U::ZOMBIE_KAI);
    };
    switch (day) {
        case 0: kinds = {U::ZOMBIE}; break;
        case 1: kinds = PickUnseen(kThreeKindPool), extra = true; break;
        case 2: kinds = PickUnseen(kFourKindPool), extra = true; break;
        case 3: kinds = kFourKindPool; break;
        case 4: kinds = PickUnseen(kFiveKindPool), extra = true; break;
        case 5: kinds = PickN(kFiveKindPool, 3); break;
        case 6: kinds = PickUnseen(kSixKindPool), extra = true; break;
        // The two picks can overlap. A repeated ordinary kind gains no second share, because
        // GetWaveUnitsFromTypes lists its settings entry once.
        case 7: kinds = PickUnseen(kSixKindPool), then(PickN(kSixKindPool, 2)); break;
        case 8: kinds = PickN(kSixKindPool, 3), extra = true; break;
        case 9: kinds = PickN(kSixKindPool, 3), kinds.push_back(U::ZOMBIE_KAI); break;
        case 10: kinds = PickN(kSixKindPool, 3), maybeKai(); break;
        case 11: kinds = PickN(kSixKindPool, 3), then(PickUnseen({U::ZOMBIE_LEADER, U::ZOMBIE_TANK_LEADER})), maybeKai(); break;
        case 12: kinds = PickN(kEightKindPool, 4), maybeKai(); break;
        case 13: kinds = PickN(kEightKindPool, 3), maybeKai(); break;
        default:
            if (day < 20) {
                const float r = Draw();
                // Roughly 10% of these nights bring one kind, 20% two, 30% three and 40% four.
                kinds = PickN(kEightKindPool, r < 0.1f ? 1 : r < 0.3f ? 2 : r < 0.6f ? 3 : 4);
                maybeKai();
            } else {
                const float r = Draw();
                kinds = r < 0.1f ? PickN(kEightKindPool, 2) : r < 0.3f ? PickN(kEightKindPool, 3) : kEightKindPool;
                maybeKai();
                // BuildWave treats this as an ordinary kind, so it needs an entry in the settings
                // and a share large enough to pay its cost.
                if (Draw() > 0.75f) kinds.push_back(U::ZOMBIE_KAI_GIANT);
            }
    }
    return BuildWave(rating, kinds, extra);
}

// Returns a single kind, or none for an empty list. Once every kind has been seen, the choice
// falls back to the full list.
Kinds EndlessUndeadWaves::PickUnseen(const Kinds& kinds) {
    const std::vector<UnitType> seen = EndlessUndeadData::UnitsSeen(platform::Preferences(engine_));
    Kinds unseen;
    for (UnitType kind : kinds)
        if (std::find(seen.begin(), seen.end(), kind) == seen.end()) unseen.push_back(kind);
    const Kinds& from = unseen.empty() ? kinds : unseen;
    if (from.empty()) return {};
    return {from[static_cast<std::size_t>(random_.Range(0, static_cast<int>(from.size())))]};
}

Kinds EndlessUndeadWaves::PickN(const Kinds& kinds, int n) {
    // Works on a copy, so the shared pools stay intact, and removes each pick so that no entry is
    // chosen twice. A list shorter than n is used up.
    Kinds left = kinds, picked;
    for (int i = 0; i < n && !left.empty(); ++i) {
        const auto at = left.begin() + random_.Range(0, static_cast<int>(left.size()));
        picked.push_back(*at);
        left.erase(at);
    }
    return picked;
}

// Adds one to three copies. Leaders get a second with chance 0.5 and then a third with 0.3, so
// three come about 15% of the time. A second chance of 0 stops at two copies and uses no draw.
void EndlessUndeadWaves::AppendRepeated(Kinds& wave, UnitType kind, float first, float second) {
    wave.push_back(kind);
    if (Draw() >= first) return;
    wave.push_back(kind);
    if (second > 0 && Draw() < second) wave.push_back(kind);
}

Kinds EndlessUndeadWaves::BuildWave(int rating, const Kinds& kinds, bool shouldThrowInAFewDeads) {
    for (UnitType kind : kinds) EndlessUndeadController::Of(engine_).SeenUnit(kind);
    // Leaders and ZOMBIE_KAI go straight into the wave at no cost; the rating is divided among the
    // ordinary kinds alone.
    Kinds wave, ordinary;
    for (UnitType kind : kinds) {
        if (kind == U::ZOMBIE_LEADER || kind == U::ZOMBIE_TANK_LEADER)
            AppendRepeated(wave, kind, 0.5f, 0.3f);
        else if (kind == U::ZOMBIE_KAI)
            AppendRepeated(wave, kind, 0.2f, 0);
        else
            ordinary.push_back(kind);
    }
    const std::vector<WaveUnit> entries = GetWaveUnitsFromTypes(ordinary);
    std::vector<float> weights;
    float sum = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) sum += weights.emplace_back(Draw());
    platform::Log::Info("Choose to spawn units from: " + std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // All weights 0 (a scripted draw) share the rating evenly instead of dividing by 0.
        const float share = sum > 0 ? weights[i] / sum : 1.f / static_cast<float>(entries.size());
        // The share buys whole units and the remainder is lost: weights 0.75 and 0.25 with rating
        // 100 give the first kind 75, which at a cost of 10 buys 7.
        const int count = std::max(0, static_cast<int>(std::floor(share * static_cast<float>(rating) /
                                                                  static_cast<float>(std::max(1, entries[i].value)))));
        platform::Log::Info(std::string(UnitTypeName(entries[i].unitType)) + ": " + std::to_string(count) + " " +
                            std::to_string(share));
        // Units of a kind stay next to each other, and since SpawnWave groups neighbours, its
        // groups are mostly of one kind.
        wave.insert(wave.end(), static_cast<std::size_t>(count), entries[i].unitType);
    }
    if (shouldThrowInAFewDeads) {
        // A tenth of the rating comes on top without reducing the shares: 148 adds 15 zombies.
        const float extra = static_cast<float>(rating) * 0.1f;
        platform::Log::Info("Spawn extra deads: " + std::to_string(static_cast<int>(std::floor(extra))));
        if (extra > 0) wave.insert(wave.end(), static_cast<std::size_t>(std::ceil(extra)), U::ZOMBIE);
    }
    return wave;
}

// Follows the order of the settings, not of the kinds asked for. A kind without an entry drops out
// and so gets no units.
std::vector<EndlessUndeadWaves::WaveUnit> EndlessUndeadWaves::GetWaveUnitsFromTypes(const Kinds& kinds) const {
    std::vector<WaveUnit> entries;
    for (const WaveUnit& entry : waveUnits_)
        if (std::find(kinds.begin(), kinds.end(), entry.unitType) != kinds.end()) entries.push_back(entry);
    return entries;
}

}  // namespace quendar
