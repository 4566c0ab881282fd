#pragma once
// The games platform service as the game calls it: leaderboard scores and
// achievement reports, each answered through a callback, and the reading of a
// leaderboard with its players' profiles, sign-in, and the player's saved games
// (one named byte record each). The engine's service is the local stand-in
// (GamesServiceStandIn).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiImage.h"

namespace platform {
class Engine;
}

namespace quendar {

class GamesService {
public:
    // Hears whether the service took the report.
    using Done = std::function<void(bool succeeded)>;

    enum class TimeSpan { Daily, Weekly, AllTime };
    enum class Collection { Public, Social };
    // One row of a leaderboard.
    struct Score {
        std::string userId;
        std::int64_t value = 0;
        int rank = 0;  // from 1
    };
    // A player as the service shows them; the picture may still be on its way (none):
    // the service fills it in on the shared profile when it arrives.
    struct Profile {
        std::string id;
        std::string userName;
        std::optional<std::vector<platform::UiIconShape>> image;
    };
    // What a leaderboard read asks for: the top rows of a collection over a time span.
    struct ScoreQuery {
        std::string leaderboardId;
        int rows = 5;
        Collection collection = Collection::Public;
        TimeSpan timeSpan = TimeSpan::Daily;
    };
    // Hears the scores, or none when the read failed.
    using ScoresLoaded = std::function<void(std::optional<std::vector<Score>> scores)>;
    // One of the player's achievements as the service holds it.
    struct AchievementState {
        std::string id;
        bool completed = false;
    };
    // Hears the player's achievements, or none when the read failed.
    using AchievementsLoaded = std::function<void(std::optional<std::vector<AchievementState>> achievements)>;
    // Hears the profiles, or none when the read failed.
    using ProfilesLoaded = std::function<void(std::optional<std::vector<std::shared_ptr<const Profile>>> profiles)>;

    // How a sign-in ended.
    enum class SignInStatus { Success, Canceled, Failed };
    // Hears how the sign-in ended.
    using SignedIn = std::function<void(SignInStatus status)>;
    // Hears a saved game's read: false on failure; on success its bytes, or
    // none when the game holds nothing yet.
    using SavedGameRead = std::function<void(bool succeeded, std::optional<std::string> bytes)>;

    virtual ~GamesService() = default;
    // The engine's games service.
    static GamesService& Of(platform::Engine& engine);

    // Posts the score to the leaderboard; done, when given, hears whether it was taken.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done = {}) = 0;
    // Reports the achievement complete; done, when given, hears whether it was taken.
    virtual void ReportAchievement(const std::string& achievementId, Done done = {}) = 0;
    // Reads the player's achievements; loaded hears them (none on failure).
    virtual void LoadAchievements(AchievementsLoaded loaded) = 0;
    // Whether the local player is signed in.
    virtual bool IsSignedIn() const = 0;
    // Signs the player in; canPromptAlways lets the service ask every time, else
    // at most once. answered hears how it ended.
    virtual void Authenticate(bool canPromptAlways, SignedIn answered) = 0;
    // The signed-in player's name; empty when signed out.
    virtual std::string LocalUserName() const = 0;
    // Opens the service's own achievements screen.
    virtual void ShowAchievementsUI() = 0;
    // Reads the saved game of that name (the most recently saved copy wins); read hears it.
    virtual void ReadSavedGame(const std::string& name, SavedGameRead read) = 0;
    // Replaces the saved game's bytes, with a description; done, when given, hears whether it was kept.
    virtual void CommitSavedGame(const std::string& name, const std::string& bytes, const std::string& description,
                                 Done done = {}) = 0;
    // Reads the query's rows; loaded hears them (none on failure).
    virtual void LoadScores(const ScoreQuery& query, ScoresLoaded loaded) = 0;
    // Reads the profiles of the players with these ids; loaded hears them (none on failure).
    virtual void LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded loaded) = 0;
    // Opens the service's own screen of the leaderboard over the time span.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId, TimeSpan timeSpan) = 0;
};

}  // namespace quendar
