#pragma once
// The local stand-in for the games platform service: it takes every score and
// achievement report with a non-empty id and records it (ServiceRecords
// "leaderboards.jsonl": {"leaderboard", "score"}; "achievements.jsonl":
// {"achievement"}); a report without an id is refused and logged.
#include "platform/core/Engine.h"
#include "services/GamesService.h"

namespace quendar {

class GamesServiceStandIn final : public GamesService, public platform::EngineSystem {
public:
    explicit GamesServiceStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static GamesServiceStandIn& Of(platform::Engine& engine);

    void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done = {}) override;
    void ReportAchievement(const std::string& achievementId, Done done = {}) override;

private:
    platform::Engine& engine_;
};

}  // namespace quendar
