#pragma once
// The games platform service as the game calls it: leaderboard scores and
// achievement reports, each answered through a callback. Sign-in and the
// cloud saved game join this interface when they are built; until then the
// engine's service is the local stand-in (GamesServiceStandIn).
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class GamesService {
public:
    // Hears whether the service took the report.
    using Done = std::function<void(bool succeeded)>;

    virtual ~GamesService() = default;
    // The engine's games service.
    static GamesService& Of(platform::Engine& engine);

    // Posts the score to the leaderboard; done, when given, hears whether it was taken.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done = {}) = 0;
    // Reports the achievement complete; done, when given, hears whether it was taken.
    virtual void ReportAchievement(const std::string& achievementId, Done done = {}) = 0;
};

}  // namespace quendar
