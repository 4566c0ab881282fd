#include <gtest/gtest.h>

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/FirebaseController.h"
#include "services/MissionsReminder.h"
#include "services/MobileAnalyticsStandIn.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigStandIn.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

// Every field, by its remote key.
nlohmann::ordered_json Values(const RemoteConfig& c) {
    // The list order is the order of the keys in the dumped text, which the test of the built-in
    // defaults compares as a string, so a moved entry breaks that test.
    return {{"isForcingUsersThroughShopInCampaign", c.isForcingUsersThroughShopInCampaign},
            {"amazonLink", c.amazonLink},
            {"hasVuzedivoTutorial", c.hasVuzedivoTutorial},
            {"gemsForWinningBattle", c.gemsForWinningBattle},
            {"newMissionsNotificationText", c.newMissionsNotificationText},
            {"level3AiStrategy", c.level3AiStrategy},
            {"starsRequiredToUnlockChest", c.starsRequiredToUnlockChest},
            {"starsForFinishingCampaignLevel", c.starsForFinishingCampaignLevel},
            {"starsForFinishingCampaign", c.starsForFinishingCampaign},
            {"starsForFinishingTournamentLevel", c.starsForFinishingTournamentLevel},
            {"starsForFinishingTournament", c.starsForFinishingTournament},
            {"starsForFinishingEndlessUndeadLevel", c.starsForFinishingEndlessUndeadLevel}};
}

class RemoteConfigTest : public ServicesFixture {
protected:
    // A remote configuration woken on a start-up object, as the game's start-up makes it.
    RemoteConfig* MakeRemoteConfig() { return engine->CreateObject("RemoteConfig")->AddComponent<RemoteConfig>(); }
    // The start-up: the mobile service's check, the remote configuration, and frames until the fetch has ended.
    RemoteConfig* StartUp() {
        FirebaseController::Of(*engine).Start();
        RemoteConfig* config = MakeRemoteConfig();
        // The check and the fetch finish during these frames, so the caller gets the fields in
        // their final state.
        RunFrames(2);
        return config;
    }
    RemoteConfigStandIn& server() { return RemoteConfigStandIn::Of(*engine); }
    std::vector<json> Fetches() { return LinesWith(File::RemoteConfig, "fetch"); }

    const json defaults_ = Values(RemoteConfig());
};

TEST_F(RemoteConfigTest, WithoutAnInstanceReadersUseTheBuiltInDefaults) {
    EXPECT_EQ(RemoteConfig::Instance(*engine), nullptr);
    EXPECT_EQ(MissionsReminder::MissionsNotificationText(*engine), "New Missions available!");
    // Pinned as literal text, since a comparison with defaults_ would not notice a changed
    // default.
    EXPECT_EQ(defaults_.dump(),
              R"({"isForcingUsersThroughShopInCampaign":true,"amazonLink":"None","hasVuzedivoTutorial":false,)"
              R"("gemsForWinningBattle":40,"newMissionsNotificationText":"New Missions available!",)"
              R"("level3AiStrategy":"Standard","starsRequiredToUnlockChest":20,"starsForFinishingCampaignLevel":3,)"
              R"("starsForFinishingCampaign":5,"starsForFinishingTournamentLevel":3,"starsForFinishingTournament":5,)"
              R"("starsForFinishingEndlessUndeadLevel":1})");
}

TEST_F(RemoteConfigTest, FetchedValuesReplaceTheDefaultsAndAKeyTheServerLacksKeepsIts) {
    // Seven of the twelve keys are sent. Two values also mark the lower limits: 1 star to unlock
    // the chest and 0 stars for finishing the campaign are accepted, while the test of bad values
    // has 0 refused for the chest.
    server().server = {{"amazonLink", "https://shop.example/quendar"}, {"hasVuzedivoTutorial", true},
                       {"gemsForWinningBattle", 60},       {"newMissionsNotificationText", "Fresh missions!"},
                       {"level3AiStrategy", "NeverAttacks"}, {"starsRequiredToUnlockChest", 1},
                       {"starsForFinishingCampaign", 0}};
    int initialized = 0;
    FirebaseController::Of(*engine).Start();
    RemoteConfig* config = MakeRemoteConfig();
    // Subscribed before any frame runs, as the fetch ends during those frames.
    config->OnInitialize.Subscribe([&] { ++initialized; });
    platform::LogCapture log;
    RunFrames(2);

    ASSERT_EQ(RemoteConfig::Instance(*engine), config);
    json expected = defaults_;
    // Writing to a key that exists keeps its place, so the expected object has the same key order
    // as Values, which the ordered comparison needs.
    for (const auto& [key, value] : server().server.items()) expected[key] = value;
    EXPECT_EQ(Values(*config), expected);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(log.Contains("Fetch complete"));
    EXPECT_TRUE(log.Contains("gemsForWinningBattle: 60"));
    EXPECT_TRUE(log.Contains("isForcingUsersThroughShopInCampaign: true"));  // the default handed over
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << log.Text();
    EXPECT_EQ(MissionsReminder::MissionsNotificationText(*engine), "Fresh missions!");
}

TEST_F(RemoteConfigTest, ABadRemoteValueKeepsItsDefaultWithALogLine) {
    const std::pair<const char*, json> cases[] = {
        {"isForcingUsersThroughShopInCampaign", "false"},
        {"hasVuzedivoTutorial", 1},
        {"amazonLink", "http://shop.example"},
        {"amazonLink", "javascript:alert(1)"},
        {"amazonLink", "https://"},
        {"amazonLink", "https:///path"},
        {"amazonLink", "https://shop.example/a b"},
        {"amazonLink", "https://shop.example/\n"},
        {"amazonLink", 5},
        {"gemsForWinningBattle", -1},
        {"gemsForWinningBattle", RemoteConfig::kMaxGemsForWinningBattle + 1},
        {"gemsForWinningBattle", 4294967336LL},  // 40 once cut to 32 bits
        {"gemsForWinningBattle", std::numeric_limits<std::uint64_t>::max()},
        {"gemsForWinningBattle", 40.5},
        {"gemsForWinningBattle", "40"},
        {"gemsForWinningBattle", nullptr},
        {"newMissionsNotificationText", ""},
        {"newMissionsNotificationText", std::string(RemoteConfig::kMaxTextBytes + 1, 'x')},
        {"newMissionsNotificationText", "New\tmissions"},
        {"newMissionsNotificationText", json::array({"New"})},
        {"level3AiStrategy", 3},
        {"starsRequiredToUnlockChest", 0},
        {"starsRequiredToUnlockChest", -20},
        {"starsForFinishingCampaignLevel", RemoteConfig::kMaxStars + 1},
        {"starsForFinishingEndlessUndeadLevel", true},
    };
    for (const auto& [key, value] : cases) {
        Restart();
        server().server = {{key, value}};
        platform::LogCapture log;
        RemoteConfig* config = StartUp();
        EXPECT_EQ(Values(*config), defaults_) << key << " " << value.dump();
        // The fields alone would not prove a refusal: 4294967336 is 2^32 + 40, so cutting it to 32
        // bits gives the default 40, as would reading the text "40", and true would turn into the
        // default 1. The one warning shows that the value was refused and not converted.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << key << " " << value.dump() << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(std::string("remote config: \"") + key + "\"")) << log.Text();
    }
}

TEST_F(RemoteConfigTest, WithoutANetworkOrAGoodAnswerEveryReaderSeesTheDefaults) {
    for (const bool reachable : {false, true}) {
        Restart();
        server().reachable = reachable;
        // The two rounds fail differently: first no network, though a good value waits on the
        // server, then an answer that is an array where an object of keys is needed.
        server().server = reachable ? json::array({1}) : json{{"gemsForWinningBattle", 60}};
        platform::LogCapture log;
        RemoteConfig* config = StartUp();
        EXPECT_EQ(Values(*config), defaults_) << reachable;
        EXPECT_EQ(Fetches(), (std::vector<json>{{{"fetch", "failed"}}})) << reachable;
        EXPECT_TRUE(log.Contains("remote config: the fetch failed")) << log.Text();
    }
}

TEST_F(RemoteConfigTest, AnUnavailableMobileServiceMeansNoFetch) {
    MobileAnalyticsStandIn::Of(*engine).outcome = MobileAnalyticsStandIn::DependencyStatus::Unavailable;
    server().server = {{"gemsForWinningBattle", 60}};
    RemoteConfig* config = StartUp();
    EXPECT_EQ(Values(*config), defaults_);
    // An unavailable service leaves no line at all, unlike a failed fetch, which is recorded as
    // failed.
    EXPECT_TRUE(Fetches().empty());
}

TEST_F(RemoteConfigTest, OnlyTheFirstOneWaitsForTheCheckAndOneWokenAfterItKeepsTheDefaults) {
    server().server = {{"gemsForWinningBattle", 60}};
    FirebaseController::Of(*engine).Start();
    RemoteConfig* first = MakeRemoteConfig();
    RemoteConfig* extra = MakeRemoteConfig();
    RunFrames(2);
    EXPECT_EQ(RemoteConfig::Instance(*engine), first);
    EXPECT_EQ(first->gemsForWinningBattle, 60);
    // Only the first component took the fetched 60; the second keeps the built-in 40 and causes no
    // fetch of its own.
    EXPECT_EQ(extra->gemsForWinningBattle, 40);
    EXPECT_EQ(Fetches().size(), 1u);

    // Gone with its object; one that wakes after the check has ended is never called back.
    engine->Destroy(&first->gameObject());
    RunFrames();
    EXPECT_EQ(RemoteConfig::Instance(*engine), nullptr);
    RemoteConfig* late = MakeRemoteConfig();
    RunFrames(2);
    EXPECT_EQ(RemoteConfig::Instance(*engine), late);
    // The server still offers 60, so 40 shows that a component woken after the check becomes the
    // instance without a fetch.
    EXPECT_EQ(late->gemsForWinningBattle, 40);
    EXPECT_EQ(Fetches().size(), 1u);
}

}  // namespace
}  // namespace quendar::testing
