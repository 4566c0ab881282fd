#pragma once
// The local stand-in for the games platform service: it takes every score and
// achievement report with a non-empty id and records it (ServiceRecords
// "leaderboards.jsonl": {"leaderboard", "score"}; "achievements.jsonl":
// {"achievement"}); a report without an id, or any while failReports is set,
// is refused and logged. The achievements it took read back as completed.
//
// Sign-in answers signInAnswer at once. The saved games are files named after
// the games in cloudFolder (the program's --cloud-folder), so two
// installations of the game on one machine share one cloud; without a folder
// they live in memory for the engine's life.
#include <deque>
#include <filesystem>
#include <map>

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
    // Signed in when signInAnswer is Success; answers it.
    void Authenticate(bool canPromptAlways, SignedIn answered) override;
    std::string LocalUserName() const override { return signedIn ? userName : std::string(); }
    void ShowAchievementsUI() override;
    // Answers at once unless holdReads is set (then at AnswerHeldReads); fails
    // while signed out, when failSavedGames is set, for a name that is not a
    // plain file name, or when the file cannot be read.
    void ReadSavedGame(const std::string& name, SavedGameRead read) override;
    // Kept in the folder's file (written whole or not at all), or in memory.
    void CommitSavedGame(const std::string& name, const std::string& bytes, const std::string& description,
                         Done done = {}) override;
    // Answers the reads held back by holdReads, in the order they came.
    void AnswerHeldReads();

    bool signedIn = false;
    SignInStatus signInAnswer = SignInStatus::Success;
    std::string userName = "Player";
    // Where the saved games are kept; empty: in memory.
    std::filesystem::path cloudFolder;
    bool failSavedGames = false;
    bool holdReads = false;
    // The descriptions the saved games were last committed with.
    std::map<std::string, std::string> descriptions;
    bool failReads = false;
    bool failReports = false;
    // The player's achievements on the service by id: completed or not.
    std::map<std::string, bool> achievements;
    // Each board's rows, best first (user id and value; ranks are their places).
    std::map<std::string, std::vector<Score>> boards;
    // The profiles by id.
    std::map<std::string, std::shared_ptr<Profile>> profiles;

private:
    // The saved game's bytes now; none when it has none, false when it cannot be read.
    bool ReadNow(const std::string& name, std::optional<std::string>& bytes) const;

    platform::Engine& engine_;
    std::map<std::string, std::string> memoryGames_;
    std::deque<std::pair<std::string, SavedGameRead>> heldReads_;
};

}  // namespace quendar
