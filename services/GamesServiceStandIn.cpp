/*
 * Plays the games platform locally, with public fields that preset its answers and failures.
 * Callbacks run inside the call that takes them, except saved-game reads held back by holdReads.
 * The signedIn flag, set by Authenticate, gates saved games, achievements and scores, but not
 * reports or profiles. Saved games go through ReadNow and CommitSavedGame, which choose between
 * memory and cloudFolder by the same test.
 */
#include "services/GamesServiceStandIn.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/ServiceRecords.h"

namespace quendar {
namespace {

// Tells done, when given, whether the report was taken.
void Answer(const GamesService::Done& done, bool succeeded) {
    if (done) done(succeeded);
}

// A saved game's name is a file name in the cloud folder: letters, digits, "_" and "-" only.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

GamesServiceStandIn& GamesServiceStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<GamesServiceStandIn>();
}

void GamesServiceStandIn::Authenticate(bool, SignedIn answered) {
    // Set before the callback, so answered can already read saved games. Any answer but Success
    // also signs out a player who was signed in.
    signedIn = signInAnswer == SignInStatus::Success;
    if (answered) answered(signInAnswer);
}

void GamesServiceStandIn::ShowAchievementsUI() {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Achievements, {{"show", "achievements"}});
}

void GamesServiceStandIn::ReadSavedGame(const std::string& name, SavedGameRead read) {
    if (!read) return;
    if (holdReads) {
        // Only the name is kept with the callback. Sign-in and failure flags are looked at when
        // the read is answered, not now.
        heldReads_.emplace_back(name, std::move(read));
        return;
    }
    std::optional<std::string> bytes;
    const bool succeeded = ReadNow(name, bytes);
    if (!succeeded) platform::Log::Warning("games service: the saved game \"" + name + "\" could not be read");
    read(succeeded, std::move(bytes));
}

void GamesServiceStandIn::AnswerHeldReads() {
    // Cleared first, or ReadSavedGame would queue each read again instead of answering it.
    holdReads = false;
    // Moved to a local queue, since a callback may set holdReads and ask for another read, which
    // would change heldReads_ during the loop.
    auto held = std::move(heldReads_);
    heldReads_.clear();
    for (auto& [name, read] : held) ReadSavedGame(name, std::move(read));
}

bool GamesServiceStandIn::ReadNow(const std::string& name, std::optional<std::string>& bytes) const {
    // The name is checked before it is joined to the folder, so one such as "../x" cannot lead out
    // of it.
    if (!signedIn || failSavedGames || !IsPlainName(name)) return false;
    if (cloudFolder.empty()) {
        // A game never saved leaves bytes unset and still succeeds, whereas one saved with no
        // content yields an empty string.
        if (const auto game = memoryGames_.find(name); game != memoryGames_.end()) bytes = game->second;
        return true;
    }
    const std::filesystem::path path = cloudFolder / name;
    std::error_code error;
    // A missing file is a success without bytes; only an error in the lookup itself counts as a
    // failure.
    if (!std::filesystem::exists(path, error)) return !error;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes = std::string(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

void GamesServiceStandIn::CommitSavedGame(const std::string& name, const std::string& bytes,
                                          const std::string& description, Done done) {
    // Narrowed step by step: the conditions must hold first, then the file write may still turn it
    // false.
    bool kept = signedIn && !failSavedGames && IsPlainName(name);
    if (kept && cloudFolder.empty()) memoryGames_[name] = bytes;
    if (kept && !cloudFolder.empty()) kept = platform::Json::WriteFileAtomically((cloudFolder / name).string(), bytes);
    if (!kept) {
        platform::Log::Warning("games service: the saved game \"" + name + "\" could not be written");
        return Answer(done, false);
    }
    // Reached only when the bytes were kept, so a failed commit leaves the previous description in
    // place.
    descriptions[name] = description;
    Answer(done, true);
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
    // Makes the report visible to LoadAchievements. Reporting the same id again adds another
    // record but no second entry here.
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
    // An unknown board is not a failure: loaded gets an empty list, not none.
    if (board != boards.end())
        for (const Score& score : board->second) {
            if (static_cast<int>(rows.size()) >= query.rows) break;
            // The rank is the row's place, taken before the push: the first row sees size 0 and
            // gets 1. With rows at 5 and seven scores, ranks run from 1 to 5.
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
    // Unknown ids are skipped, so the result can be shorter than userIds; callers should match by
    // Profile::id, not by position. The profiles are shared, so a picture filled in later shows up
    // in them.
    for (const std::string& id : userIds)
        if (const auto profile = profiles.find(id); profile != profiles.end()) found.push_back(profile->second);
    loaded(std::move(found));
}

void GamesServiceStandIn::ShowLeaderboardUI(const std::string& leaderboardId, TimeSpan timeSpan) {
    // Indexed by TimeSpan's value, so the order must follow the enum: Weekly is 1 and gives
    // "weekly".
    const char* const spans[] = {"daily", "weekly", "allTime"};
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Leaderboards,
                                    {{"show", leaderboardId}, {"timeSpan", spans[static_cast<int>(timeSpan)]}});
}

}  // namespace quendar
