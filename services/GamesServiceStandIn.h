#pragma once
// The local stand-in for the games platform service: it takes every score and
// achievement report with a non-empty id and records it (ServiceRecords
// "leaderboards.jsonl": {"leaderboard", "score"}; "achievements.jsonl":
// {"achievement"}); a report without an id, or any while failReports is set,
// is refused and logged. The achievements it took read back as completed.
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
    // Answers at once with every achievement it holds; none when failReads is set or signed out.
    void LoadAchievements(AchievementsLoaded loaded) override;
    bool IsSignedIn() const override { return signedIn; }
    // Answers at once with the board's first query.rows rows, ranked; none when
    // failReads is set, signed out, or for an empty id.
    void LoadScores(const ScoreQuery& query, ScoresLoaded loaded) override;
    // Answers at once with the known profiles of those ids, in their order; none when failReads is set.
    void LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded loaded) override;
    void ShowLeaderboardUI(const std::string& leaderboardId, TimeSpan timeSpan) override;

    bool signedIn = false;
    bool failReads = false;
    bool failReports = false;
    // The player's achievements on the service by id: completed or not.
    std::map<std::string, bool> achievements;
    // Each board's rows, best first (user id and value; ranks are their places).
    std::map<std::string, std::vector<Score>> boards;
    // The profiles by id.
    std::map<std::string, std::shared_ptr<Profile>> profiles;

private:
    platform::Engine& engine_;
};

}  // namespace quendar
