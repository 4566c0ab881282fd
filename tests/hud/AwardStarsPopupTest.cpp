// The stars pop-up: stars flying into the chest bar, the bar's movement and
// text, awards queued while it shows, and when it goes; the level reward card.
#include "hud/AwardStarsPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/GameController.h"
#include "hud/LevelRewardPanel.h"
#include "levels/Level.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "store/GemController.h"
#include "store/LootBoxData.h"
#include "store/LootBoxItem.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

// Every test starts in the scene "From" with the chest hook replaced by a counter, so a full bar
// can be checked without a chest pop-up coming up. Times are read from the unscaled clock.
class AwardStarsPopupTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
        // The lambda captures the fixture, so a filled chest only adds one to chestsShown. It is
        // set on the engine that the base SetUp has just made, hence the order.
        LootBoxData::Of(*engine).showAwardedChest = [this] { ++chestsShown; };
    }
    // Looked up anew on each call because the pop-up removes itself; the result is null once it
    // has gone. Text() and Fill() dereference it unchecked, so call them only while it shows.
    AwardStarsPopup* Popup() { return AwardStarsPopup::Instance(*engine); }
    std::string Text() {
        return platform::ObjectPath::Find(Popup()->gameObject(), "Bar/Text")->GetComponent<platform::UiText>()->text;
    }
    float Fill() {
        return platform::ObjectPath::Find(Popup()->gameObject(), "Bar/Fill")->GetComponent<platform::UiImage>()->fillAmount();
    }
    double Now() { return engine->clock().UnscaledTime(); }
    // Runs frames while the pop-up shows, noting the time of each landing and the text after it.
    void WatchLandings(double seconds) {
        // The limit is only an upper bound: the loop also ends as soon as the pop-up goes.
        const double end = Now() + seconds;
        while (Popup() && Now() < end) {
            // A landing is seen as a change of currentStars across one frame. Two stars landing in
            // the same frame would leave a single entry, so the sizes checked by the tests also
            // show that landings fall in separate frames.
            const int before = Popup()->currentStars;
            RunFrames(1);
            // The frame just run may have removed the pop-up, so it is looked up again before it
            // is read.
            if (Popup() && Popup()->currentStars != before) {
                landings.push_back(Now());
                texts.push_back(Text());
            }
        }
    }

    int chestsShown = 0;
    // Parallel to texts: entry k of both belongs to the same landing. Neither is cleared between
    // calls of WatchLandings.
    std::vector<double> landings;
    std::vector<std::string> texts;
};

// A chest takes 20 stars. From 18, the first star gives 19, the second reaches 20 and shows as
// 0/20, and the other four count up to 4/20.
TEST_F(AwardStarsPopupTest, SixStarsOntoEighteenFillAChestAndWrapTheBar) {
    const double start = Now();
    AwardStarsPopup::Init(*engine, 18, 6);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Text(), "18/20");
    EXPECT_NEAR(Fill(), 18.0f / 20, 1e-5);
    WatchLandings(10);
    ASSERT_EQ(landings.size(), 6u);
    EXPECT_EQ(texts, (std::vector<std::string>{"19/20", "0/20", "1/20", "2/20", "3/20", "4/20"}));
    EXPECT_EQ(chestsShown, 1) << "the second star fills the chest, once";
    const float flight = 0.6f;
    // No star can land before the first launch plus its flight; 0.02 s is slack for the frame
    // grid.
    EXPECT_GE(landings.front() - start, AwardStarsPopup::kFirstLaunch + flight - 0.02);
    // The upper bound adds up to 1.5 + 2.7 + 0.2 + 0.6 + 0.05 = 5.05 s after Init, well inside the
    // 10 s watched.
    EXPECT_LE(landings.back() - start, 1.5 + 5 * 0.54 + 0.2 + flight + 0.05);
    for (std::size_t k = 1; k < landings.size(); ++k) EXPECT_GT(landings[k], landings[k - 1]);
}

TEST_F(AwardStarsPopupTest, TheBarMovesSmoothlyToTheNextStarInAMovement) {
    AwardStarsPopup::Init(*engine, 3, 1);
    // currentStars changes at the landing, before the bar has moved, so this stops at the start of
    // the movement.
    ASSERT_TRUE(RunUntil([&] { return Popup()->currentStars == 4; }));
    // The movement from 3/20 to 4/20 has just begun; it rises and reaches 4/20 after 0.3 s.
    const float first = Fill();
    EXPECT_GE(first, 3.0f / 20 - 1e-5);
    // Nine frames stop inside the 0.3 s movement, and the twelve after them go past its end.
    // Changing either number can move a check out of its phase.
    RunFrames(9);
    const float middle = Fill();
    EXPECT_GT(middle, first);
    EXPECT_LT(middle, 4.0f / 20);
    RunFrames(12);
    EXPECT_NEAR(Fill(), 4.0f / 20, 1e-5);
}

TEST_F(AwardStarsPopupTest, ASecondAwardWhileItShowsIsQueued) {
    AwardStarsPopup::Init(*engine, 0, 4);
    AwardStarsPopup* first = Popup();
    RunFrames(60);
    // The second award starts from 4, the total the first one ends on, so the texts run on without
    // a jump up to 8/20.
    AwardStarsPopup::Init(*engine, 4, 4);
    EXPECT_EQ(Popup(), first) << "the pop-up on screen stays";
    WatchLandings(15);
    // The watch began only after the 60 frames, so eight landings also mean that none of the first
    // four stars came down in that time.
    EXPECT_EQ(landings.size(), 8u);
    EXPECT_EQ(texts.back(), "8/20");
}

TEST_F(AwardStarsPopupTest, ItGoesThreeSecondsAfterTheLastStarLanded) {
    AwardStarsPopup::Init(*engine, 0, 2);
    WatchLandings(10);
    ASSERT_EQ(landings.size(), 2u);
    // The watch stops as the pop-up goes if that comes within its 10 s, so Now() below is still
    // the moment of its going.
    const double lastLanding = landings.back();
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr; }));
    EXPECT_NEAR(Now() - lastLanding, AwardStarsPopup::kLingerSeconds, 0.1);
}

TEST_F(AwardStarsPopupTest, ChangingSceneRemovesItAndItsStars) {
    AwardStarsPopup::Init(*engine, 0, 6);
    // The pop-up stays about three seconds after its last landing, so after 2.5 s it is still up
    // when the scene changes.
    WatchLandings(2.5);
    const std::size_t landed = landings.size();
    Enter("To");
    RunFrames(2);
    EXPECT_EQ(Popup(), nullptr);
    RunFrames(400);
    EXPECT_EQ(landings.size(), landed);
    EXPECT_EQ(engine->Find("FlyingStar"), nullptr);
}

TEST_F(AwardStarsPopupTest, AnAwardOfStarsShowsThePopup) {
    LootBoxData& stars = LootBoxData::Of(*engine);
    // An award lands twice its number: 2 given, 4 landings and 4 stored. The pop-up counts from
    // the total before the award, here 0.
    stars.AwardStars(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentStars, 0);
    WatchLandings(10);
    EXPECT_EQ(landings.size(), 4u);
    EXPECT_EQ(stars.GetCurrentStars(), 4);
}

class LevelRewardPanelTest : public MenuFixture {
protected:
    // Builds the least the panel needs here: a label at "Card/Label". The children exist before
    // the component is added, so it can find them from the start.
    LevelRewardPanel& MakePanel() {
        platform::GameObject* panel = engine->CreateObject("RewardPanel");
        platform::GameObject* card = engine->CreateObject("Card", panel);
        engine->CreateObject("Label", card)->AddComponent<platform::UiText>();
        return *panel->AddComponent<LevelRewardPanel>();
    }
    std::string Label(LevelRewardPanel& panel) {
        return platform::ObjectPath::Find(panel.gameObject(), "Card/Label")->GetComponent<platform::UiText>()->text;
    }
};

TEST_F(LevelRewardPanelTest, NoRewardHidesThePanel) {
    LevelRewardPanel& panel = MakePanel();
    // A null reward is valid input and means that there is nothing to show.
    panel.Setup(nullptr, false);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(LevelRewardPanelTest, ARewardIsShownAndPaidUnlessOnlyForShow) {
    GemController& gems = GemController::Of(*engine);
    const LootBoxItem reward(LootBoxItem::LootType::GEM, 30, 1);
    for (const bool justForShow : {true, false}) {
        SCOPED_TRACE(justForShow);
        // A new panel for each pass, so nothing set by the first Setup carries over; the gem
        // balance is also taken afresh, and only the difference is compared.
        LevelRewardPanel& panel = MakePanel();
        const int before = gems.Gems();
        panel.Setup(&reward, justForShow);
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_EQ(Label(panel), "30 Gems");
        EXPECT_EQ(gems.Gems() - before, justForShow ? 0 : 30);
    }
}

}  // namespace
}  // namespace quendar::testing

namespace quendar::testing {
namespace {

class WonBattleStarsTest : public BattleFixture {};

TEST_F(WonBattleStarsTest, AWonCampaignBattleFliesItsStarsIntoTheBarWhileTheGameIsPaused) {
    CampaignData::Of(*engine).SetSaveSlot(0);
    CampaignData::Of(*engine).Reset();
    LoadSceneWithLevel<GameTypeLevel>()->gameType = Level::GAME_TYPE::CAMPAIGN;
    RunFrames(1);
    controller().StartGame();
    controller().Win();
    RunSeconds(3.1);
    ASSERT_EQ(engine->clock().TimeScale(), 0) << "the win screen pauses the game";
    AwardStarsPopup* popup = AwardStarsPopup::Instance(*engine);
    ASSERT_NE(popup, nullptr);
    int landed = 0;
    // Frames still run while the time scale is 0, so the stars must fly on unscaled time. The
    // count is read before each frame, which keeps the last value seen after the pop-up has gone;
    // the old pointer is then only compared, not dereferenced.
    for (int frame = 0; frame < 600 && AwardStarsPopup::Instance(*engine) == popup; ++frame) {
        landed = popup->currentStars;
        RunFrames(1);
    }
    // The campaign level's default stars, doubled by the award.
    EXPECT_EQ(landed, 2 * LootBoxData::kDefaultStarsForCampaignLevel);
}

}  // namespace
}  // namespace quendar::testing
