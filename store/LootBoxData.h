#pragma once
// Stars toward chests, as far as won battles award them.
namespace quendar {

class LootBoxData {
public:
    static constexpr int StarsForCampaignLevel = 3;
    static constexpr int StarsForCompletingCampaign = 5;
    static constexpr int StarsForTournamentLevel = 3;
    static constexpr int StarsForWinningTournament = 5;
    static constexpr int StarsForEndlessUndeadLevel = 1;

    // Adds twice amount to the chest progress.
    static void AwardStars(int amount);
    static int StarProgress() { return starProgress; }
    static void Reset() { starProgress = 0; }

private:
    static int starProgress;
};

}  // namespace quendar
