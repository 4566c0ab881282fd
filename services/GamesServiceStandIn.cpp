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
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Achievements, {{"achievement", achievementId}});
    Answer(done, true);
}

}  // namespace quendar
