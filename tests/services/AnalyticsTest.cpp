/*
 * Follows events, user properties and the user id from QuendarAnalytics to the engine's service
 * and the mobile service, and compares the lines each leaves in its log. The engine's service
 * takes events at once, while the mobile one takes nothing until its start check is answered,
 * which needs frames to run. Tests that expect mobile lines therefore start that service and run
 * frames before they report. The naming helpers are checked without an engine, and the attribution
 * callbacks through a log of their own.
 */
#include <gtest/gtest.h>

#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Log.h"
#include "platform/store/MachineId.h"
#include "services/AppsFlyerController.h"
#include "services/EngineAnalyticsStandIn.h"
#include "services/FirebaseController.h"
#include "services/MobileAnalyticsStandIn.h"
#include "services/QuendarAnalytics.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

using Event = QuendarAnalytics::Event;

class AnalyticsTest : public ServicesFixture {
protected:
    QuendarAnalytics& analytics() { return QuendarAnalytics::Of(*engine); }
    // Starts the mobile service and lets its check end.
    void StartMobileService() {
        // Start only asks for the check. Its answer comes while frames run, so without RunFrames
        // the service would still count as not initialised.
        FirebaseController::Of(*engine).Start();
        RunFrames();
    }
    // Leaves out lines of other kinds, such as the mobile log's check line, so that counts and
    // indexes refer to events alone.
    std::vector<json> Events(File file) { return LinesWith(file, "event"); }
};

TEST_F(AnalyticsTest, TheMobileServiceGetsEventsOnlyOnceItsCheckFoundItAvailable) {
    FirebaseController::Of(*engine).Start();
    analytics().ReportEvent(Event::GameStart);  // the check has not answered yet
    EXPECT_FALSE(FirebaseController::Of(*engine).IsInitialized());
    RunFrames();
    EXPECT_TRUE(FirebaseController::Of(*engine).IsInitialized());
    analytics().ReportEvent(Event::OpenShop);

    const auto engineEvents = Events(File::Analytics);
    ASSERT_EQ(engineEvents.size(), 2u);
    EXPECT_EQ(engineEvents[0]["event"], "GameStart");
    EXPECT_EQ(engineEvents[1]["event"], "OpenShop");
    // GameStart is missing here: an event reported before the answer is dropped for the mobile
    // service, not kept and sent later.
    EXPECT_EQ(Lines(File::MobileAnalytics), (std::vector<json>{{{"check", "available"}}, {{"event", "OpenShop"}}}));
}

TEST_F(AnalyticsTest, AnUnavailableMobileServiceGetsNothingForTheWholeRun) {
    // Set before the start, so that the check answers with it.
    MobileAnalyticsStandIn::Of(*engine).outcome = MobileAnalyticsStandIn::DependencyStatus::Unavailable;
    StartMobileService();
    platform::LogCapture log;
    analytics().ReportEvent(Event::ChestOpen);
    analytics().TrackUserProperty(QuendarAnalytics::UserProperty::NumberOfInstalls, "3");
    // Further frames give a late answer or a held-back event the chance to show up, which would
    // break the checks below.
    RunFrames(3);

    EXPECT_FALSE(FirebaseController::Of(*engine).IsInitialized());
    EXPECT_EQ(Lines(File::MobileAnalytics), (std::vector<json>{{{"check", "unavailable"}}}));
    EXPECT_EQ(Events(File::Analytics).size(), 1u);
    EXPECT_FALSE(log.Contains("Set user property"));
}

TEST_F(AnalyticsTest, TheLedgersMergesBecomeUserPropertiesOfTheMobileServiceOnceInitialised) {
    StartMobileService();
    // The 2 must not turn up later: Init does not replay what was raised before it.
    LedgerEvents::Of(*engine).NumberOfInstallsSet.Raise(2);  // before Init: nobody listens yet
    analytics().Init();
    analytics().Init();  // a second Init subscribes nothing more
    LedgerEvents::Of(*engine).NumberOfInstallsSet.Raise(3);
    // With a doubled subscription each raise would leave two property lines, and the exact list
    // below would not match.
    LedgerEvents::Of(*engine).MakeUpGemsGiven.Raise(40);
    std::vector<json> properties;
    for (const json& line : Lines(File::MobileAnalytics))
        if (line.contains("userProperty")) properties.push_back(line);
    // Numbers arrive as text: the raised 3 becomes "3" and 40 becomes "40".
    EXPECT_EQ(properties, (std::vector<json>{{{"userProperty", "NumberOfInstalls"}, {"value", "3"}},
                                             {{"userProperty", "MakeUpGemsGiven"}, {"value", "40"}}}));
}

TEST_F(AnalyticsTest, TheEngineServiceGetsTheParametersUnchangedAndTheMobileOneConverted) {
    StartMobileService();
    // One parameter of each kind: text, whole number, float and one without a value.
    analytics().ReportEvent("Mixed", {{"gameType", "CAMPAIGN"}, {"difficulty", 2}, {"time", 0.1f}, {"missing", {}}});
    analytics().ReportEvent("Empty", {});
    QuendarAnalytics::Parameters built;  // built as a map: a name set again keeps its place
    built["stars"] = 3;
    built["origin"] = "chest";
    built["stars"] = 4;
    analytics().ReportEvent(Event::StarsAward, built);

    const auto engineEvents = Events(File::Analytics);
    ASSERT_EQ(engineEvents.size(), 3u);
    // Comparing the dumped text also checks the order of the names. The float must come out as
    // 0.1; widened plainly to a double, 0.1f would print as 0.10000000149011612.
    EXPECT_EQ(engineEvents[0]["parameters"].dump(),
              R"({"gameType":"CAMPAIGN","difficulty":2,"time":0.1,"missing":null})");
    EXPECT_EQ(engineEvents[1]["parameters"], json::object());
    EXPECT_EQ(engineEvents[2]["parameters"].dump(), R"({"stars":4,"origin":"chest"})");

    const auto mobileEvents = Events(File::MobileAnalytics);
    ASSERT_EQ(mobileEvents.size(), 3u);
    const json& converted = mobileEvents[0]["parameters"];
    // The parameter without a value is left out for the mobile service, where the engine's service
    // got null.
    EXPECT_EQ(converted.dump(), R"({"gameType":"CAMPAIGN","difficulty":2,"time":0.1})");
    // The dump alone could hide a change of type, so the whole number and the float are checked as
    // such.
    EXPECT_TRUE(converted["difficulty"].is_number_integer());
    EXPECT_TRUE(converted["time"].is_number_float());
    EXPECT_EQ(mobileEvents[1], (json{{"event", "Empty"}}));  // no parameters at all
}

TEST_F(AnalyticsTest, ARefusedEventIsLoggedAndStillReachesTheMobileService) {
    StartMobileService();
    // Makes the engine's service refuse each event, which shows that one service's refusal does
    // not hold back the other.
    EngineAnalyticsStandIn::Of(*engine).answer = EngineAnalyticsStandIn::Result::TooManyItems;
    platform::LogCapture log;
    analytics().ReportEvent(Event::ChestOpen);

    EXPECT_TRUE(log.Contains("Analytics fail: ChestOpen - TooManyItems")) << log.Text();
    EXPECT_TRUE(Events(File::Analytics).empty());
    EXPECT_EQ(Events(File::MobileAnalytics).size(), 1u);
}

TEST_F(AnalyticsTest, ADetailIsTheOneParameterAsTextOrWholeNumber) {
    analytics().ReportEventWithDetail(Event::LoadScene, "Map");
    analytics().ReportEventWithDetail(Event::MissionLevelFinish, 5);
    const auto events = Events(File::Analytics);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (json{{"event", "LoadScene"}, {"parameters", {{"detail", "Map"}}}}));
    // The detail stays the number 5; the text "5" would not compare equal.
    EXPECT_EQ(events[1], (json{{"event", "MissionLevelFinish"}, {"parameters", {{"detail", 5}}}}));
}

TEST_F(AnalyticsTest, UserPropertiesGoToTheReadyMobileServiceOnly) {
    platform::LogCapture log;
    // The mobile service has not been started, so the property is dropped without a line in its
    // log or the general log.
    analytics().TrackUserProperty(QuendarAnalytics::UserProperty::MakeUpGemsGiven, "10");
    EXPECT_TRUE(Lines(File::MobileAnalytics).empty());
    EXPECT_FALSE(log.Contains("Set user property"));

    StartMobileService();
    analytics().TrackUserProperty(QuendarAnalytics::UserProperty::NumberOfInstalls, "3");
    EXPECT_EQ(LinesWith(File::MobileAnalytics, "userProperty"),
              (std::vector<json>{{{"userProperty", "NumberOfInstalls"}, {"value", "3"}}}));
    EXPECT_TRUE(log.Contains("Set user property: NumberOfInstalls to 3"));
    // The engine's service gets no user property, whether the mobile service is ready or not.
    EXPECT_TRUE(LinesWith(File::Analytics, "userProperty").empty());
}

TEST_F(AnalyticsTest, InitIdentifiesTheUserOnceWithTheDeviceIdentifier) {
    const std::string id = platform::MachineId::Unique();
    // Without an identifier there is nothing to compare with, so the test is skipped, not failed.
    if (id.empty()) GTEST_SKIP() << "this machine has no machine id";
    analytics().Init();
    analytics().Init();
    // Two calls of Init leave a single line, so the user is identified by the first one only.
    EXPECT_EQ(LinesWith(File::Analytics, "userId"), (std::vector<json>{{{"userId", id}}}));
    // Start-up identifies the user before the mobile service is ready; it gets the id only when asked again.
    EXPECT_TRUE(LinesWith(File::MobileAnalytics, "userId").empty());
    StartMobileService();
    analytics().IdentifyUser();
    EXPECT_EQ(LinesWith(File::MobileAnalytics, "userId"), (std::vector<json>{{{"userId", id}}}));
}

TEST(QuendarAnalyticsNames, CamelCaseAndFunnelTitles) {
    // Underscores split the text into parts, which are joined with the first letter raised and the
    // others lowered, so NORMAL gives Normal. Empty parts add nothing: __ab__ gives Ab, and a lone
    // underscore gives an empty text. The single letter in x_yz stays lower case, giving xYz.
    const std::pair<const char*, const char*> camel[] = {
        {"tutorial_level3_Begin", "TutorialLevel3Begin"}, {"NORMAL", "Normal"}, {"12", "12"},
        {"tutorial_start", "TutorialStart"}, {"x_yz", "xYz"}, {"__ab__", "Ab"}, {"", ""}, {"_", ""},
    };
    for (const auto& [text, expected] : camel) EXPECT_EQ(QuendarAnalytics::ConvertToCamelCase(text), expected) << text;

    EXPECT_EQ(QuendarAnalytics::CombineEventWithDetail(Event::TutorialStep, "tutorial_start"),
              "TutorialStep_TutorialStart");
    // An empty detail adds no underscore either, so the title is the bare event name.
    EXPECT_EQ(QuendarAnalytics::CombineEventWithDetail(Event::TutorialStep, ""), "TutorialStep");
    EXPECT_EQ(QuendarAnalytics::CombineEventWithDetail(Event::CampaignFinish, "INSANE"), "CampaignFinish_Insane");
    EXPECT_STREQ(QuendarAnalytics::EventName(Event::ItemShopOrderButton), "ItemShopOrderButton");
}

class AttributionTest : public ServicesFixture {};

TEST_F(AttributionTest, StartsOnceAndPassesEachCallbackToTheServicesLog) {
    AppsFlyerController& controller = AppsFlyerController::Of(*engine);
    controller.Start();
    controller.Start();
    std::vector<std::string> deepLinks;
    // Subscribed before all four callbacks, so the list below shows which of them raise the event:
    // the app-open one alone.
    controller.OnDeepLinkActivated.Subscribe([&](const std::string& data) { deepLinks.push_back(data); });
    platform::LogCapture log;
    controller.onConversionDataSuccess("organic");
    controller.onConversionDataFail("timeout");
    controller.onAppOpenAttribution("quendar://missions");
    controller.onAppOpenAttributionFailure("none");

    // The whole log is compared, in call order, so the single start line also shows that the
    // second Start wrote nothing. That line tells only whether there is a developer key, not the
    // key itself.
    EXPECT_EQ(Lines(File::Attribution),
              (std::vector<json>{{{"start", {{"hasDeveloperKey", true}, {"appId", ""}}}},
                                 {{"log", "onConversionDataSuccess"}, {"text", "organic"}},
                                 {{"log", "onConversionDataFail"}, {"text", "timeout"}},
                                 {{"log", "onAppOpenAttribution"}, {"text", "quendar://missions"}},
                                 {{"log", "onAppOpenAttributionFailure"}, {"text", "none"}}}));
    EXPECT_EQ(deepLinks, std::vector<std::string>{"quendar://missions"});
    EXPECT_TRUE(log.Contains("Conversaion  link logic: organic"));
}

}  // namespace
}  // namespace quendar::testing
