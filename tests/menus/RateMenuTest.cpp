// The rating prompt: when it comes, how the stars light, where each rating
// leads, and the feedback exactly as it goes out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "menus/MainMenu.h"
#include "menus/RateMenu.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiImage.h"
#include "progress/CampaignData.h"
#include "services/Backend.h"
#include "services/ServiceRecords.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

// What the web stand-in was sent.
struct Sent {
    // The request runs on its own thread and fills these fields there, so tests take this lock
    // before reading them.
    std::mutex lock;
    std::string url, body;
    int count = 0;
};

class RateMenuTest : public MenuFixture {
protected:
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    // Choosing slot 1 comes before the load, so both the load and the save work on that slot. The
    // level is the only field changed in between.
    void StoreBestLevel(int level) {
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(1);
        campaign.Load();
        campaign.level = level;
        campaign.Save();
    }
    // A run of the app that reaches the main menu and stays past the prompt's turn.
    void Run() {
        // One engine serves the whole test, so a new app run is imitated by setting this session
        // flag again before the main menu is entered. Calling VisitMainMenu() without it counts as
        // a return within the same run.
        RateMenu::SessionOf(*engine).isFirstTimeOnGameMenuThisSession = true;
        VisitMainMenu();
    }
    // The main menu again in the same run.
    void VisitMainMenu() {
        LoaderDone();
        Enter("MainMenu");
        RunSeconds(1.2);
    }
    // Presses the button at the path when it is shown.
    bool Click(const std::string& path) {
        // A missing object, a hidden one and one without a button all give false and press
        // nothing. Tests that go on to rely on the press therefore assert the result.
        platform::GameObject* object = Named(path);
        auto* button = object && object->activeInHierarchy() ? object->GetComponent<platform::Button>() : nullptr;
        if (button) button->Press();
        return button != nullptr;
    }
    // This asks about the whole hierarchy, so a panel such as Rate/Thanks counts as hidden while
    // Rate itself is hidden.
    bool Showing(const std::string& name) {
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // Nothing is checked here: the main menu must have been entered first, or Named() has no Rate
    // object to give.
    RateMenu& Menu() { return *Named("Rate")->GetComponent<RateMenu>(); }
    // The prompt shown, as for a player who qualifies.
    RateMenu& Prompt() {
        // A first run opens the main menu, then the prompt is switched on directly, so neither
        // five runs nor a stored level is needed.
        Run();
        Named("Rate")->SetActive(true);
        RunFrames(1);
        return Menu();
    }
    platform::Color StarColor(int star) {
        return Named("Rate/RateChoice/Star" + std::to_string(star))->GetComponent<platform::UiImage>()->color;
    }
    // The web stand-in: records what is posted and answers with the status.
    std::shared_ptr<Sent> RecordPosts(long status = 200) {
        auto sent = std::make_shared<Sent>();
        // The lambda holds its own share of the record, so a request that finishes late still
        // writes to living memory. Set the transport before submitting.
        Backend::Of(*engine).transport = [sent, status](const std::string& url, const std::string& body) {
            std::lock_guard hold(sent->lock);
            sent->url = url;
            sent->body = body;
            ++sent->count;
            return platform::HttpResult{platform::HttpResponse{status, ""}, ""};
        };
        return sent;
    }
    void Type(const std::string& text) {
        Named("Rate/Feedback/Input")->GetComponent<platform::InputField>()->SetText(text);
    }
    // Posts the feedback and runs frames until the answer's log line, at most 10 real seconds:
    // the request runs on a thread of its own.
    void Submit(RateMenu& menu, platform::LogCapture& log) {
        // The capture must be new for each post, since an older status line in it would end the
        // wait at once. The caller must not hold the record's lock here, or the transport would
        // block on it until the wait runs out.
        menu.SubmitFeedback();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!log.Contains("Status Code: ") && std::chrono::steady_clock::now() < end) RunFrames(1);
        // A failed ASSERT in a helper leaves the helper only; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(log.Contains("Status Code: "));
    }
};

TEST_F(RateMenuTest, ThePromptComesOnceInTheFifthRunOfAPlayerWhoReachedLevelFive) {
    StoreBestLevel(5);
    // Seven runs cover both sides of the fifth. From then on hasAskedToRate stays 1, which keeps
    // runs 6 and 7 free of the prompt.
    for (int run = 1; run <= 7; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Run();
        EXPECT_EQ(Showing("Rate"), run == 5);
        EXPECT_EQ(prefs().GetInt("NumberTimesOpenedApp"), run);
        EXPECT_EQ(prefs().GetInt("hasAskedToRate"), run >= 5 ? 1 : 0);
        // Back at the main menu in the same run: no new opening, no prompt.
        VisitMainMenu();
        EXPECT_EQ(prefs().GetInt("NumberTimesOpenedApp"), run);
        EXPECT_FALSE(Showing("Rate"));
    }
}

TEST_F(RateMenuTest, APlayerBelowLevelFiveIsNeverAskedUntilReachingIt) {
    StoreBestLevel(4);
    // Eight runs go by without the prompt. When level 5 is stored, it comes in the ninth, so the
    // condition is at least five runs, and the earlier runs did not use up the one asking.
    for (int run = 1; run <= 8; ++run) {
        Run();
        EXPECT_FALSE(Showing("Rate")) << "run " << run;
    }
    StoreBestLevel(5);
    Run();
    EXPECT_TRUE(Showing("Rate"));
}

TEST_F(RateMenuTest, StarsLightOneByOneAndThoseAfterThePressedOneGoBackToUnlit) {
    RateMenu& menu = Prompt();
    const platform::Color unlit = StarColor(1);
    // If the unlit colour were white, the checks below could not tell a lit star from an unlit
    // one.
    ASSERT_NE(unlit, platform::Color::White());
    menu.ButtonStar(3);
    EXPECT_EQ(menu.rating, 3);
    EXPECT_EQ(StarColor(1), platform::Color::White());
    EXPECT_EQ(StarColor(2), unlit) << "0.1 s apart";
    // Star 1 lights at once, star 2 after 0.1 s and star 3 after 0.2 s. At 0.15 s two are lit, at
    // 0.25 s all three, and the panel due at about 0.4 s is still hidden.
    RunSeconds(0.15);
    EXPECT_EQ(StarColor(2), platform::Color::White());
    EXPECT_EQ(StarColor(3), unlit);
    RunSeconds(0.1);
    EXPECT_EQ(StarColor(3), platform::Color::White());
    EXPECT_EQ(StarColor(4), unlit);
    EXPECT_FALSE(Showing("Rate/LeaveFeedback")) << "0.2 s after the last star";
    RunSeconds(0.45);
    EXPECT_TRUE(Showing("Rate/LeaveFeedback"));
    EXPECT_FALSE(Showing("Rate/RateOnStore"));

    // A second, lower choice: the stars past it are unlit again.
    menu.ButtonStar(1);
    RunSeconds(0.5);
    EXPECT_EQ(StarColor(1), platform::Color::White());
    for (int star = 2; star <= 5; ++star) EXPECT_EQ(StarColor(star), unlit) << star;
    EXPECT_EQ(menu.rating, 1);
}

TEST_F(RateMenuTest, FiveStarsLeadToTheStoreAndRatingOpensItsPage) {
    RateMenu& menu = Prompt();
    // Pressing the real button also checks that the scene connects Star5 to the menu. The fifth
    // star lights after 0.4 s and the panel follows 0.2 s later, well within the 1.2 s.
    ASSERT_TRUE(Click("Rate/RateChoice/Star5"));
    RunSeconds(1.2);
    EXPECT_TRUE(Showing("Rate/RateOnStore"));
    EXPECT_FALSE(Showing("Rate/LeaveFeedback"));
    ASSERT_TRUE(Click("Rate/RateOnStore/Yes"));
    EXPECT_FALSE(Showing("Rate"));
    // Opening the store page leaves a line in the link records, and that line is what the test can
    // read back.
    const auto& links = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Links);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.back()["open"], menu.storeLink);
}

TEST_F(RateMenuTest, ALowRatingIsPostedAsFeedbackExactlyAsTyped) {
    RateMenu& menu = Prompt();
    // The host has to be set before submitting, because without one no post is made. The address
    // is built from it as https, the host and /feedback.
    menu.feedbackHost = "feedback.quendar.test";
    const auto sent = RecordPosts();
    ASSERT_TRUE(Click("Rate/RateChoice/Star2"));
    RunSeconds(1);
    ASSERT_TRUE(Click("Rate/LeaveFeedback/Yes"));
    EXPECT_TRUE(Showing("Rate/Feedback"));
    Type("More maps, \"please\" \xC3\xA9t\xC3\xA9");
    platform::LogCapture log;
    Submit(menu, log);
    EXPECT_TRUE(log.Contains("Post feedback"));
    EXPECT_TRUE(Showing("Rate/Thanks"));
    EXPECT_FALSE(Showing("Rate/Feedback"));
    EXPECT_FALSE(Showing("Rate/RateChoice"));
    std::lock_guard hold(sent->lock);
    EXPECT_EQ(sent->count, 1);
    EXPECT_EQ(sent->url, "https://feedback.quendar.test/feedback");
    // The comparison is on raw text, so key order and the lack of spaces count. Quotes are
    // escaped, while the two bytes of each accented letter go out unchanged as UTF-8.
    EXPECT_EQ(sent->body, "{\"message\":\"More maps, \\\"please\\\" \xC3\xA9t\xC3\xA9\",\"rating\":2}");
}

TEST_F(RateMenuTest, TheFeedbackIsBoundedAndAnEmptyOneStillGoesOut) {
    // The third case has 520 letters of two bytes each, 1040 bytes in all, and keeps 500 letters
    // or 1000 bytes. A cut at 500 bytes would leave 250 letters.
    const struct {
        std::string typed;
        std::string message;
    } cases[] = {
        {"", ""},
        {std::string(600, 'a'), std::string(500, 'a')},
        // The bound counts characters, so a cut never splits one.
        {[] { std::string s; for (int i = 0; i < 520; ++i) s += "\xC3\xA9"; return s; }(),
         [] { std::string s; for (int i = 0; i < 500; ++i) s += "\xC3\xA9"; return s; }()},
    };
    RateMenu& menu = Prompt();
    menu.feedbackHost = "feedback.quendar.test";
    EXPECT_EQ(Named("Rate/Feedback/Input")->GetComponent<platform::InputField>()->characterLimit, 500);
    const auto sent = RecordPosts();
    menu.ButtonStar(1);
    for (const auto& c : cases) {
        // Typed past the form's own limit, as a paste could.
        Named("Rate/Feedback/Input")->GetComponent<platform::InputField>()->characterLimit = 0;
        Type(c.typed);
        platform::LogCapture log;
        Submit(menu, log);
        // The lock is released at the end of each pass, so the transport can take it for the next
        // post.
        std::lock_guard hold(sent->lock);
        EXPECT_EQ(sent->body, nlohmann::ordered_json({{"message", c.message}, {"rating", 1}}).dump());
    }
}

TEST_F(RateMenuTest, AFailedPostLogsOneLineAndTheGameGoesOn) {
    RateMenu& menu = Prompt();
    menu.feedbackHost = "feedback.quendar.test";
    // The three cases are a result without a response, a response with status 500, and an
    // exception out of the transport. Each must still log a status line, since Submit() waits for
    // one.
    const struct {
        const char* name;
        Backend::Transport transport;
    } cases[] = {
        {"no answer", [](const std::string&, const std::string&) { return platform::HttpResult{std::nullopt, "no connection"}; }},
        {"refused", [](const std::string&, const std::string&) { return platform::HttpResult{platform::HttpResponse{500, ""}, ""}; }},
        {"thrown", [](const std::string&, const std::string&) -> platform::HttpResult { throw std::runtime_error("socket gone"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Backend::Of(*engine).transport = c.transport;
        platform::LogCapture log;
        Submit(menu, log);
        // Warnings and errors are added up, so either level will do, but a failure logged as both
        // would fail.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(Showing("Rate/Thanks"));
    }
}

TEST_F(RateMenuTest, WithoutAFeedbackHostNothingIsSent) {
    RateMenu& menu = Prompt();
    const auto sent = RecordPosts();
    platform::LogCapture log;
    // Submit() is not used here: with no post there is no status line, and it would wait its full
    // 10 seconds and fail.
    menu.SubmitFeedback();
    RunFrames(3);
    EXPECT_TRUE(log.Contains("no feedback host"));
    std::lock_guard hold(sent->lock);
    EXPECT_EQ(sent->count, 0);
}

TEST_F(RateMenuTest, EscapeHidesThePrompt) {
    Prompt();
    PressEscape();
    EXPECT_FALSE(Showing("Rate"));
}

}  // namespace
}  // namespace quendar::testing
