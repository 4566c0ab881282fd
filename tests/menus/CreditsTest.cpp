// The credits screen with its paged panel and outside links, the hidden
// cross-promotion and the link button.
#include <gtest/gtest.h>

#include <string>

#include "menus/Credits.h"
#include "menus/InfoPages.h"
#include "menus/PopupAd.h"
#include "menus/WebLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "services/ServiceRecords.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class CreditsTest : public MenuFixture {
protected:
    void EnterCredits() {
        LoaderDone();
        Enter("Credits");
        RunFrames(1);
    }
    bool Showing(const std::string& name) {
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // Gives the links in the order they were recorded since the engine started. The list isn't
    // cleared between steps, so tests compare the whole of it or its length.
    std::vector<std::string> Opened() {
        std::vector<std::string> links;
        for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Links)) links.push_back(line["open"]);
        return links;
    }
    // A panel of `count` pages under an object that also holds its page number and arrows.
    InfoPages& Panel(int count, int firstPage = 0) {
        Enter("From");
        platform::GameObject* holder = engine->CreateObject("Holder");
        // These are siblings of the panel and not its children, because each child of the panel is
        // a page and would add to the page count.
        for (const char* part : {"PageNumber", "LeftArrow", "RightArrow"}) engine->CreateObject(part, holder);
        holder->FindDescendant("PageNumber")->AddComponent<platform::UiText>();
        platform::GameObject* panel = engine->CreateObject("Panel", holder);
        // The panel stays off while it is being filled, so that InfoPages first becomes active
        // with its pages and its starting page already in place.
        panel->SetActive(false);
        for (int i = 0; i < count; ++i) engine->CreateObject("Page" + std::to_string(i), panel);
        auto* pages = panel->AddComponent<InfoPages>();
        pages->currentPage = firstPage;
        panel->SetActive(true);
        RunFrames(1);
        return *pages;
    }
};

TEST_F(CreditsTest, ThePagesTurnWithTheirNumberAndOnlyTheArrowsThatLeadSomewhere) {
    EnterCredits();
    InfoPages* pages = engine->FindObjectOfType<InfoPages>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->PageCount(), 3);
    // The rows form one walk, each starting where the last one ended. The first, without a turn,
    // checks the state on opening. PreviousPage on page 1 and NextPage on page 3 must change
    // nothing.
    const struct {
        void (InfoPages::*turn)();
        const char* number;
        bool left, right;
    } steps[] = {
        {nullptr, "Page 1/3", false, true},          {&InfoPages::PreviousPage, "Page 1/3", false, true},
        {&InfoPages::NextPage, "Page 2/3", true, true}, {&InfoPages::NextPage, "Page 3/3", true, false},
        {&InfoPages::NextPage, "Page 3/3", true, false}, {&InfoPages::PreviousPage, "Page 2/3", true, true},
    };
    for (const auto& step : steps) {
        if (step.turn) (pages->*step.turn)();
        EXPECT_EQ(TextOf("PageNumber"), step.number);
        EXPECT_EQ(Showing("LeftArrow"), step.left) << step.number;
        EXPECT_EQ(Showing("RightArrow"), step.right) << step.number;
        // Counts the pages whose own switch is on, so a page left showing behind the new one is
        // caught as 2.
        int shown = 0;
        for (platform::GameObject* page : pages->gameObject().children()) shown += page->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    // The walk ended on page 2, so reaching page 3 here shows that the arrow button itself turns
    // the page, and not only the method called above.
    ASSERT_TRUE(Press("RightArrow"));
    EXPECT_EQ(TextOf("PageNumber"), "Page 3/3");
}

TEST_F(CreditsTest, APanelFirstShowsItsOwnPageAndLaterOpensOnTheFirst) {
    // currentPage counts from 0 and the label from 1, so index 1 reads "Page 2/3".
    InfoPages& pages = Panel(3, 1);
    EXPECT_EQ(pages.currentPage, 1);
    EXPECT_EQ(TextOf("PageNumber"), "Page 2/3");
    // Moves on to index 2 before the panel is closed, so the 0 found on reopening is neither the
    // page set at the start nor the last one seen.
    pages.NextPage();
    pages.gameObject().SetActive(false);
    pages.gameObject().SetActive(true);
    EXPECT_EQ(pages.currentPage, 0);
    EXPECT_EQ(TextOf("PageNumber"), "Page 1/3");
}

TEST_F(CreditsTest, APanelOfOnePageShowsNeitherArrow) {
    // A single page is both the first and the last, so there is nowhere to turn in either
    // direction.
    Panel(1);
    EXPECT_EQ(TextOf("PageNumber"), "Page 1/1");
    EXPECT_FALSE(Named("LeftArrow")->activeSelf());
    EXPECT_FALSE(Named("RightArrow")->activeSelf());
}

TEST_F(CreditsTest, TheLinksOpenTheirPagesAndAnUnsafeLinkIsRefused) {
    EnterCredits();
    auto* credits = engine->FindObjectOfType<Credits>();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(Press("PrivacyPolicy"));
    ASSERT_TRUE(Press("Community"));
    ASSERT_TRUE(Press("MoreGames"));
    EXPECT_EQ(Opened(), (std::vector<std::string>{credits->privacyPolicyLink, credits->discordLink,
                                                   "https://store.quendar.example/talvoreen"}));
    // Each link must be refused for its own reason: it is empty, has a scheme other than https,
    // names no host, puts a user before the host, or contains a space or a line break.
    for (const char* link : {"", "http://www.quendar.example/privacy", "javascript:alert(1)", "file:///etc/passwd",
                             "https://", "https://user@evil.example/", "https://www.quendar.example/a b",
                             "https://www.quendar.example/\nx"}) {
        SCOPED_TRACE(link);
        // The link is changed while the screen is open and the handler is called directly, so the
        // check has to happen at the press and not when the screen is entered.
        credits->privacyPolicyLink = link;
        platform::LogCapture log;
        credits->PrivacyPolicyButton();
        // The three links opened above are still the only ones. The log capture is new for each
        // link, so exactly one warning is expected per refusal.
        EXPECT_EQ(Opened().size(), 3u);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << log.Text();
    }
}

TEST_F(CreditsTest, BackAndEscapeReturnToTheGuide) {
    // Both ways out must lead to the same scene. The second pass enters the credits again from the
    // guide that the first one reached.
    for (const bool escape : {false, true}) {
        EnterCredits();
        if (escape)
            PressEscape();
        else
            ASSERT_TRUE(Press("BackButton"));
        EXPECT_EQ(Requested(), "GameGuide");
        EXPECT_TRUE(Reaches("GameGuide"));
    }
}

TEST_F(CreditsTest, TheCrossPromotionStaysHiddenAndItsButtonsWouldOpenItsStorePage) {
    EnterCredits();
    platform::GameObject* promotion = Named("TalvoreenAd");
    ASSERT_NE(promotion, nullptr);
    // Switched on by hand and found off a frame later, so the promotion is actively kept hidden
    // and doesn't merely start that way.
    promotion->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(promotion->activeSelf());
    auto* popup = engine->FindObjectOfType<PopupAd>();
    // The handlers are called directly because the promotion is hidden and can't be tapped. Both
    // open the same link, so it is expected twice.
    popup->TalvoreenAdButton();
    popup->TalvoreenAdButtonFullScreen();
    EXPECT_EQ(Opened(), (std::vector<std::string>{popup->ANDROID_LINK, popup->ANDROID_LINK}));
}

}  // namespace
}  // namespace quendar::testing
