#pragma once
// Stars toward chests, as far as won battles award them.
#include "platform/core/Engine.h"

namespace quendar {

class LootBoxData final : public platform::EngineSystem {
public:
    explicit LootBoxData(platform::Engine&) {}
    // The engine's chest progress.
    static LootBoxData& Of(platform::Engine& engine);
    static constexpr int StarsForCampaignLevel = 3;
    static constexpr int StarsForCompletingCampaign = 5;
    static constexpr int StarsForTournamentLevel = 3;
    static constexpr int StarsForWinningTournament = 5;
    static constexpr int StarsForEndlessUndeadLevel = 1;

    // Adds twice amount to the chest progress.
    void AwardStars(int amount);
    int StarProgress() const { return starProgress; }

private:
    int starProgress = 0;
};

}  // namespace quendar
