// The main menu's games-service widget: the sign-in button while signed out,
// the leaderboards button and the player's panel with their name once signed
// in, and the service's own screens from its buttons.
#include <gtest/gtest.h>

#include "services/GamesServiceStandIn.h"
#include "services/GooglePlayCloudDataStore.h"
#include "services/ServiceRecords.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class GooglePlayMainMenuTest : public MenuFixture {
protected:
    GamesServiceStandIn& service() { return GamesServiceStandIn::Of(*engine); }
    void EnterMainMenu() {
        LoaderDone();
        Enter("MainMenu");
        RunFrames(1);
    }
    // Which of the widget's objects show: sign-in, leaderboards, the player's panel.
    std::string Showing() {
        std::string shown;
        for (const char* name : {"SignIn", "Leaderboards", "Player"}) {
            platform::GameObject* object = Named(name);
            if (object && object->activeInHierarchy()) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown;
    }
    std::size_t Lines(ServiceRecords::File file) { return ServiceRecords::Of(*engine).Lines(file).size(); }
};

TEST_F(GooglePlayMainMenuTest, SignedOutItOffersTheSignInAndSignedInThePlayersPanel) {
    EnterMainMenu();
    EXPECT_EQ(Showing(), "SignIn");
    service().userName = "Ada";
    ASSERT_TRUE(Press("SignIn"));
    RunFrames(1);
    EXPECT_EQ(Showing(), "Leaderboards Player");
    EXPECT_EQ(TextOf("Player/Name"), "Ada");
    // The sign-in synced: the local records are in the cloud.
    std::optional<std::string> cloud;
    service().ReadSavedGame(GooglePlayCloudDataStore::kSavedGameName,
                            [&](bool, std::optional<std::string> bytes) { cloud = std::move(bytes); });
    EXPECT_TRUE(cloud && cloud->starts_with("{\"items\":"));

    const std::size_t boards = Lines(ServiceRecords::File::Leaderboards);
    const std::size_t achievements = Lines(ServiceRecords::File::Achievements);
    ASSERT_TRUE(Press("Leaderboards"));
    ASSERT_TRUE(Press("ServiceAchievements"));
    EXPECT_EQ(Lines(ServiceRecords::File::Leaderboards), boards + 1);
    EXPECT_EQ(Lines(ServiceRecords::File::Achievements), achievements + 1);

    service().signedIn = false;  // signed out by the service
    RunFrames(1);
    EXPECT_EQ(Showing(), "SignIn");
}

TEST_F(GooglePlayMainMenuTest, AFailedSignInKeepsTheSignInButton) {
    for (const auto answer : {GamesService::SignInStatus::Canceled, GamesService::SignInStatus::Failed}) {
        service().signInAnswer = answer;
        EnterMainMenu();
        ASSERT_TRUE(Press("SignIn"));
        RunFrames(1);
        EXPECT_EQ(Showing(), "SignIn");
    }
}

}  // namespace
}  // namespace quendar::testing
