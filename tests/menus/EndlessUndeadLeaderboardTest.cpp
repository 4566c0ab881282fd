#include <gtest/gtest.h>

#include "menus/EndlessUndeadLeaderboard.h"
#include "platform/core/Log.h"
#include "services/GamesServiceStandIn.h"
#include "services/ServiceRecords.h"
#include "tests/menus/EndlessUndeadFixture.h"

namespace quendar::testing {
namespace {

class EndlessUndeadLeaderboardTest : public EndlessUndeadFixture {
protected:
    static constexpr const char* kBoard = "leaderboard_endless_undead_normal";

    GamesServiceStandIn& service() { return GamesServiceStandIn::Of(*engine); }
    // The returned profile is the same shared object that the service holds, so a test can supply
    // the picture later and the waiting panel will see it. Without a picture the image stays an
    // empty optional.
    std::shared_ptr<GamesService::Profile> Player(const std::string& id, const std::string& name, bool picture) {
        auto profile = std::make_shared<GamesService::Profile>();
        profile->id = id;
        profile->userName = name;
        if (picture) profile->image = std::vector<platform::UiIconShape>{{{{0, 0}, {1, 0}, {1, 1}}}};
        service().profiles[id] = profile;
        return profile;
    }
    void SignedInWithTwoScores(bool secondPicture = true) {
        service().signedIn = true;
        service().boards[kBoard] = {{"ann", 12, 0}, {"bo", 9, 0}};
        Player("ann", "Ann", true);
        Player("bo", "Bo", secondPicture);
    }
    void EnterMenu() {
        // Without the seen mark the menu would ask for the intro scene instead of staying open.
        SeenIntro();
        Enter("EndlessUndeadPlay");
        RunFrames(2);
    }
    bool CardShown(int i) { return Shown("Card" + std::to_string(i)) != nullptr; }
};

// The press itself succeeds, so the button is there; what must not happen is a leaderboard call
// reaching the service records.
TEST_F(EndlessUndeadLeaderboardTest, SignedOutThePanelStaysHiddenAndTheButtonDoesNothing) {
    EnterMenu();
    EXPECT_EQ(Shown("Rows"), nullptr);
    ASSERT_TRUE(Press("LeaderboardButton"));
    EXPECT_TRUE(ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards).empty());
}

TEST_F(EndlessUndeadLeaderboardTest, TheDaysTopScoresFillTheCardsInOrder) {
    SignedInWithTwoScores();
    // The capture starts before the scene is entered, because the line it looks for is logged
    // while the panel is being set up.
    platform::LogCapture log;
    EnterMenu();
    ASSERT_NE(Shown("Rows"), nullptr);
    EXPECT_EQ(TextOf("Card0/Text"), "1. Ann survived 12 nights");
    EXPECT_EQ(TextOf("Card1/Text"), "2. Bo survived 9 nights");
    EXPECT_TRUE(CardShown(0));
    EXPECT_TRUE(CardShown(1));
    // Two scores fill cards 0 and 1, so cards 2 to 4 must stay hidden.
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(CardShown(i)) << i;
    EXPECT_NE(log.Text().find("Done setting up leaderboard"), std::string::npos);
}

TEST_F(EndlessUndeadLeaderboardTest, ThePanelWaitsInRealTimeForEveryPicture) {
    SignedInWithTwoScores(false);
    EnterMenu();
    // With the time scale at zero, a wait counted in game time would never end, so the panel
    // appearing later proves that it polls in real time.
    engine->clock().SetTimeScale(0);
    RunSeconds(0.5);
    EXPECT_EQ(Shown("Rows"), nullptr);
    // An empty list of shapes still counts as a picture: the panel waits for the optional to hold
    // a value, not for something to draw.
    service().profiles["bo"]->image = std::vector<platform::UiIconShape>{};
    RunSeconds(0.2);
    EXPECT_NE(Shown("Rows"), nullptr) << "the wait runs while the game is paused";
    EXPECT_TRUE(CardShown(1));
}

TEST_F(EndlessUndeadLeaderboardTest, AFailedReadLeavesThePanelHiddenAndIsLogged) {
    // The player is signed in with good scores, so only the failed read can be what keeps the
    // panel hidden.
    SignedInWithTwoScores();
    service().failReads = true;
    platform::LogCapture log;
    EnterMenu();
    EXPECT_EQ(Shown("Rows"), nullptr);
    EXPECT_NE(log.Text().find("leaderboard: no scores"), std::string::npos) << log.Text();
}

TEST_F(EndlessUndeadLeaderboardTest, SignedInTheButtonsOpenTheServicesDailyNormalBoard) {
    service().signedIn = true;
    for (const char* scene : {"EndlessUndeadPlay", "EndOfUndead"}) {
        SeenIntro();
        Enter(scene);
        RunFrames(1);
        ASSERT_TRUE(Press("LeaderboardButton")) << scene;
        const auto& lines = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards);
        ASSERT_FALSE(lines.empty());
        // The records build up over both scenes, so only the last line belongs to the press just
        // made.
        EXPECT_EQ(lines.back().at("show"), kBoard);
        EXPECT_EQ(lines.back().at("timeSpan"), "daily");
    }
}

// Two profiles share the id "a", and the earlier one wins; an id that is not in the list gives
// null.
TEST_F(EndlessUndeadLeaderboardTest, FindUserTakesTheFirstProfileWithTheId) {
    const EndlessUndeadLeaderboard::Profiles profiles = {Player("a", "First", true), Player("b", "B", true),
                                                         std::make_shared<GamesService::Profile>(
                                                             GamesService::Profile{"a", "Second", std::nullopt})};
    EXPECT_EQ(EndlessUndeadLeaderboard::FindUser(profiles, "a")->userName, "First");
    EXPECT_EQ(EndlessUndeadLeaderboard::FindUser(profiles, "c"), nullptr);
}

}  // namespace
}  // namespace quendar::testing
