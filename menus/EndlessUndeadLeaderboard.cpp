/*
 * Fills a panel of score rows through a chain of asynchronous steps: Start asks for the scores,
 * ScoresArrived for the profiles of their users, ProfilesArrived starts a coroutine that polls for
 * the pictures, and Fill writes the cards. The scores travel down the chain by value, so no step
 * leaves half-read data in the component. A read without a result ends the chain with a log line,
 * and of these steps only Fill shows the panel that Start hid.
 */
#include "menus/EndlessUndeadLeaderboard.h"

#include <algorithm>
#include <exception>

#include "menus/LeaderboardCard.h"
#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/EndlessUndeadController.h"
#include "services/GooglePlayManager.h"

namespace quendar {

using platform::Log;

namespace {
// Runs a step of the panel's set-up; a failure in it is logged and leaves the panel as it is.
template <class Step>
void Guarded(const char* what, Step step) {
    // Covers only what throws before the step returns. A callback that the step hands on runs
    // outside this try, so each reply handler guards its own work.
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(std::string("leaderboard: ") + what + " failed: " + e.what());
    }
}
}  // namespace

void EndlessUndeadLeaderboard::VisitSettings(platform::SettingsVisitor& s) {
    s("panel", panel);
    s("rows", rows);
}

void EndlessUndeadLeaderboard::Start() {
    // Hidden before the sign-in check, so a player without social features sees no empty rows.
    MenuLinks::SetActive(gameObject(), panel, false);
    if (!GooglePlayManager::CanUseSocialFeatures(engine())) return;
    Log::Info("Start loading leaderboard");
    GamesService::ScoreQuery query;
    query.leaderboardId = EndlessUndeadController::Of(engine()).Leaderboards().normal;
    query.rows = rows;
    query.collection = GamesService::Collection::Public;
    query.timeSpan = GamesService::TimeSpan::Daily;
    // The request can outlast this component; the weak reference then yields null and the reply is
    // dropped.
    const platform::Weak<EndlessUndeadLeaderboard> self = this;
    GamesService::Of(engine()).LoadScores(query, [self](std::optional<std::vector<GamesService::Score>> scores) {
        if (EndlessUndeadLeaderboard* board = self.Get()) board->ScoresArrived(std::move(scores));
    });
}

void EndlessUndeadLeaderboard::ScoresArrived(std::optional<std::vector<GamesService::Score>> scores) {
    if (!scores) return Log::Warning("leaderboard: no scores of the nights survived");
    Guarded("reading the scores", [&] {
        gameObject().SetActive(true);
        // Fill relies on this: it skips a score without a profile, and that card stays hidden
        // instead of showing old text.
        for (LeaderboardCard* card : Cards()) card->gameObject().SetActive(false);
        std::vector<std::string> ids;
        for (const GamesService::Score& score : *scores) ids.push_back(score.userId);
        const platform::Weak<EndlessUndeadLeaderboard> self = this;
        // The scores are copied into the callback because the parameter is gone once this method
        // has returned.
        GamesService::Of(engine()).LoadUsers(ids, [self, rows = *scores](std::optional<Profiles> profiles) {
            if (EndlessUndeadLeaderboard* board = self.Get()) board->ProfilesArrived(rows, std::move(profiles));
        });
    });
}

void EndlessUndeadLeaderboard::ProfilesArrived(std::vector<GamesService::Score> scores,
                                               std::optional<Profiles> profiles) {
    if (!profiles) return Log::Warning("leaderboard: no profiles of the players");
    Guarded("reading the profiles", [&] {
        if (!MenuLinks::Find(gameObject(), panel)) return;
        StartCoroutine(ShowWhenPicturesArrive(std::move(scores), std::move(*profiles)));
    });
}

platform::Routine EndlessUndeadLeaderboard::ShowWhenPicturesArrive(std::vector<GamesService::Score> scores,
                                                                   Profiles profiles) {
    // Nothing here loads a picture: the shared pointers lead to objects updated elsewhere, looked
    // at afresh on each turn. A null profile counts as one still without a picture.
    const auto hasPicture = [](const std::shared_ptr<const GamesService::Profile>& p) { return p && p->image; };
    for (;;) {
        Log::Info("Waiting for all images");
        // An empty list passes at the first look, since all_of is true for no elements.
        if (std::all_of(profiles.begin(), profiles.end(), hasPicture)) break;
        co_await platform::WaitForSecondsRealtime{kPictureWait};
    }
    Log::Info("Got all images");
    Fill(scores, profiles);
}

void EndlessUndeadLeaderboard::Fill(const std::vector<GamesService::Score>& scores, const Profiles& profiles) {
    platform::GameObject* rowsObject = MenuLinks::Find(gameObject(), panel);
    if (!rowsObject) return;
    rowsObject->SetActive(true);
    const std::vector<LeaderboardCard*> cards = Cards();
    // Score i goes to card i, up to the end of the shorter list: with 3 scores and 5 cards, cards
    // 0 to 2 are written and the last loop hides cards 3 and 4.
    for (std::size_t i = 0; i < scores.size() && i < cards.size(); ++i) {
        const GamesService::Score& score = scores[i];
        const GamesService::Profile* user = FindUser(profiles, score.userId);
        if (!user) continue;
        LeaderboardCard& card = *cards[i];
        const std::string line = std::to_string(score.rank) + ". " + user->userName + " survived " +
                                 std::to_string(score.value) + " nights";
        if (platform::UiText* text = card.Text()) text->text = line;
        if (platform::UiImage* image = card.Image()) {
            if (user->image) image->icon = *user->image;
            image->gameObject().SetActive(user->image.has_value());
        }
        card.gameObject().SetActive(true);
        Log::Info(line);
    }
    rowsObject->SetActive(!scores.empty());
    for (std::size_t i = scores.size(); i < cards.size(); ++i) cards[i]->gameObject().SetActive(false);
    Log::Info("Done setting up leaderboard");
}

// The result points into an object that profiles keeps alive, so it must not be held longer than
// that list.
const GamesService::Profile* EndlessUndeadLeaderboard::FindUser(const Profiles& profiles, const std::string& id) {
    for (const auto& profile : profiles)
        if (profile && profile->id == id) return profile.get();
    return nullptr;
}

std::vector<LeaderboardCard*> EndlessUndeadLeaderboard::Cards() {
    std::vector<LeaderboardCard*> cards;
    if (platform::GameObject* rowsObject = MenuLinks::Find(gameObject(), panel))
        rowsObject->GetComponentsInChildren<LeaderboardCard>(cards, true);
    return cards;
}

}  // namespace quendar
