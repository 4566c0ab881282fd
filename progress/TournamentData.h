#pragma once
// The tournament ladder's store, as far as the battle moves it on.
#include "progress/CampaignData.h"

#include "platform/core/Engine.h"

namespace quendar {

class TournamentData final : public platform::EngineSystem {
public:
    enum class AvatarType { NONE = 0, MINER = 1, RIZUVUREVA = 2, VUZEDIVO = 3, ZIVIZUVU = 4, DUROZOVO = 5, GIANT = 6 };
    static constexpr int TOP_TIER = 5;

    explicit TournamentData(platform::Engine&) {}
    // The engine's tournament ladder.
    static TournamentData& Of(platform::Engine& engine);

    // Ends a started tournament; a second call does nothing more.
    void FinishTournament();
    void ProgressToNextRound();
    bool HasWonTournament() const { return tier > TOP_TIER; }
    AvatarType GetAvatarType() const { return avatar; }

    CampaignData::DIFFICULTY difficulty = CampaignData::DIFFICULTY::NORMAL;
    int tier = 1;
    bool isStarted = false;
    int finishedCount = 0;  // tournaments finished since the run began
    AvatarType avatar = AvatarType::NONE;
};

}  // namespace quendar
