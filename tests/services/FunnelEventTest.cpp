/*
 * Reports funnel steps and checks the two events a step can cause: the plain event, sent each
 * time, and one named by the combined title, sent only the first time in an installation. The
 * titles already sent are kept in a preference as a JSON object with a "keys" array, which
 * HasBeenReportedBefore reads and extends. Restart begins a new run on the same preferences, and
 * the last test feeds that class stored texts of many shapes.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/FunnelEvent.h"
#include "services/HasBeenReportedBefore.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

using Event = QuendarAnalytics::Event;

class FunnelEventTest : public ServicesFixture {
protected:
    FunnelEvent& funnel() { return FunnelEvent::Of(*engine); }
    // The names of the events the engine's service took, in order.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const json& line : LinesWith(File::Analytics, "event")) names.push_back(line["event"]);
        return names;
    }
    std::string Stored() { return platform::Preferences(*engine).GetString(HasBeenReportedBefore::kPreferenceKey); }
};

TEST_F(FunnelEventTest, AStepIsReportedEveryTimeAndItsTitleOncePerInstallation) {
    funnel().ReportFunnelEvent(Event::TutorialStep, "tutorial_start");
    funnel().ReportFunnelEvent(Event::TutorialStep, "tutorial_start");
    // The first call sends event and title, the second only the event, which makes three names.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"TutorialStep", "TutorialStep_TutorialStart", "TutorialStep"}));
    EXPECT_EQ(LinesWith(File::Analytics, "event")[0]["parameters"], (json{{"detail", "tutorial_start"}}));
    EXPECT_EQ(Lines(File::Funnel), (std::vector<json>{{{"title", "TutorialStep_TutorialStart"}}}));
    EXPECT_EQ(Stored(), R"({"keys":["TutorialStep_TutorialStart"]})");

    // The app starts again on the same store: the title is not sent again.
    Restart();
    funnel().ReportFunnelEvent(Event::TutorialStep, "tutorial_start");
    funnel().ReportFunnelEvent("GameStartCampaign", "3");
    // The log of events starts afresh after Restart while the stored titles remain. TutorialStep
    // therefore comes without its title, and the new title is added behind the old one.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"TutorialStep", "GameStartCampaign", "GameStartCampaign_3"}));
    EXPECT_EQ(Stored(), R"({"keys":["TutorialStep_TutorialStart","GameStartCampaign_3"]})");
}

TEST_F(FunnelEventTest, AnEmptyDetailMakesTheBareEventNameTheTitle) {
    funnel().ReportFunnelEvent(Event::FirstGameModeDifficultySelected, "");
    // Title and event have the same name here, so it appears twice: first the step, then its
    // title.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"FirstGameModeDifficultySelected", "FirstGameModeDifficultySelected"}));
    EXPECT_EQ(LinesWith(File::Analytics, "event")[1]["parameters"], json::object());
}

TEST_F(FunnelEventTest, AStoredSetThatIsNotARecordCountsAsEmptyAndIsReplacedAtTheNextSave) {
    struct Case {
        const char* stored;
        std::vector<std::string> readable;
        bool logged;
    };
    const Case cases[] = {
        {R"({"keys":[]})", {}, false},
        {R"({"keys":["A","B"]})", {"A", "B"}, false},
        {"not json", {}, true},
        {R"({"keys":"A"})", {}, true},
        {R"({"other":["A"]})", {}, true},
        {R"(["A"])", {}, true},
        {"", {}, true},
        {R"({"keys":["A",1,null,"A","B"]})", {"A", "B"}, true},
    };
    for (const Case& c : cases) {
        platform::PreferenceStore& prefs = platform::Preferences(*engine);
        // Stored before the object is built, because building it reads the set. The capture comes
        // in between to catch the warnings of that read.
        prefs.SetString(HasBeenReportedBefore::kPreferenceKey, c.stored);
        platform::LogCapture log;
        HasBeenReportedBefore reported(prefs);
        // One warning covers a whole stored text, even the last row with its number, null and
        // repeated title.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.logged ? 1 : 0) << c.stored << "\n" << log.Text();
        for (const std::string& title : c.readable) EXPECT_TRUE(reported.HasSeen(title)) << c.stored;
        EXPECT_FALSE(reported.HasSeen("New")) << c.stored;

        reported.SetAsBeenSeen("New");
        // Readable titles keep their order and the new one goes last: the last row becomes A, B,
        // New, while "not json" leaves only New.
        json keys = json::array();
        for (const std::string& title : c.readable) keys.push_back(title);
        keys.push_back("New");
        EXPECT_EQ(Stored(), platform::Json::Dump({{"keys", keys}})) << c.stored;
    }
}

}  // namespace
}  // namespace quendar::testing
