#include "services/GamesServiceStandIn.h"

#include "platform/core/Log.h"
#include "services/ServiceRecords.h"

namespace quendar {
namespace {

// Tells done, when given, whether the report was taken.
void Answer(const GamesService::Done& done, bool succeeded) {
    if (done) done(succeeded);
}

}  // namespace

GamesServiceStandIn& GamesServiceStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<GamesServiceStandIn>();
}

void GamesServiceStandIn::ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
    if (leaderboardId.empty()) {
        platform::Log::Error("games service: a score of " + std::to_string(score) + " without a leaderboard id");
        return Answer(done, false);
    }
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Leaderboards,
                                    {{"leaderboard", leaderboardId}, {"score", score}});
    Answer(done, true);
}

void GamesServiceStandIn::ReportAchievement(const std::string& achievementId, Done done) {
    if (achievementId.empty()) {
        platform::Log::Error("games service: an achievement report without an achievement id");
        return Answer(done, false);
    }
    if (failReports) {
        platform::Log::Warning("games service: the report of achievement \"" + achievementId + "\" failed");
        return Answer(done, false);
    }
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Achievements, {{"achievement", achievementId}});
    achievements[achievementId] = true;
    Answer(done, true);
}

void GamesServiceStandIn::LoadAchievements(AchievementsLoaded loaded) {
    if (!loaded) return;
    if (failReads || !signedIn) {
        platform::Log::Warning("games service: the player's achievements could not be read");
        return loaded(std::nullopt);
    }
    std::vector<AchievementState> states;
    for (const auto& [id, completed] : achievements) states.push_back({id, completed});
    loaded(std::move(states));
}

void GamesServiceStandIn::LoadScores(const ScoreQuery& query, ScoresLoaded loaded) {
    if (!loaded) return;
    const auto board = boards.find(query.leaderboardId);
    if (failReads || !signedIn || query.leaderboardId.empty()) {
        platform::Log::Warning("games service: the scores of \"" + query.leaderboardId + "\" could not be read");
        return loaded(std::nullopt);
    }
    std::vector<Score> rows;
    if (board != boards.end())
        for (const Score& score : board->second) {
            if (static_cast<int>(rows.size()) >= query.rows) break;
            rows.push_back({score.userId, score.value, static_cast<int>(rows.size()) + 1});
        }
    loaded(std::move(rows));
}

void GamesServiceStandIn::LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded loaded) {
    if (!loaded) return;
    if (failReads) {
        platform::Log::Warning("games service: the players' profiles could not be read");
        return loaded(std::nullopt);
    }
    std::vector<std::shared_ptr<const Profile>> found;
    for (const std::string& id : userIds)
        if (const auto profile = profiles.find(id); profile != profiles.end()) found.push_back(profile->second);
    loaded(std::move(found));
}

void GamesServiceStandIn::ShowLeaderboardUI(const std::string& leaderboardId, TimeSpan timeSpan) {
    const char* const spans[] = {"daily", "weekly", "allTime"};
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Leaderboards,
                                    {{"show", leaderboardId}, {"timeSpan", spans[static_cast<int>(timeSpan)]}});
}

}  // namespace quendar
