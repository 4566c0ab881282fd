/*
 * Plays through the main menu by pressing its buttons by name and checks the scene asked of the
 * loader, the panels shown, the events reported and the preferences written. Player state such as
 * past runs, a campaign save or the seen intro is set first, and the menu scene is entered after
 * that, so that the menu meets it from its first frame. Preferences and inventory outlast a scene
 * change, so rounds within a test set or wipe the former and measure the latter by its change.
 */
#include <gtest/gtest.h>

#include "tests/services/ReportedEvents.h"

#include "menus/MainMenu.h"
#include "menus/PlayMenu.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/MissionsController.h"
#include "store/InventoryController.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    // Loads the slot before changing the level, so the other fields keep what was saved there and
    // Save writes to the slot just chosen.
    void StoreCampaign(int slot, int level) {
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(slot);
        campaign.Load();
        campaign.level = level;
        campaign.Save();
    }
    void EnterMainMenu() {
        // The round before may have left the loader up, and a request made while it is loading
        // would be dropped.
        LoaderDone();
        Enter("MainMenu");
        RunFrames(1);
    }
    bool Showing(const std::string& name) {
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // Counts from a position in the analytics lines, as AnalyticsLineCount gives it, so that
    // events of earlier steps stay out.
    int Reported(const std::string& event, std::size_t from = 0) {
        int count = 0;
        for (const ReportedEvent& e : ReportedEvents(*engine, from)) count += e.name == event;
        return count;
    }
};

TEST_F(MainMenuTest, EachButtonLeadsWhereItShould) {
    struct Case {
        const char* button;  // on the main panel, or on the game-mode panel after "Play"
        bool seenEndlessIntro;
        const char* leadsTo;
    } cases[] = {
        {"Tournament", false, "Tournament"},      {"Shop", false, "Shop"},
        {"Gems", false, "Shop"},                  {"Skins", false, "Shop"},
        {"Chests", false, "Shop"},                {"Guide", false, "GameGuide"},
        {"Achievements", false, "Achievements"},  {"Credits", false, "Credits"},
        {"Campaign", false, "CampaignMenu"},      {"Missions", false, "SagaMenu"},
        {"EndlessUndead", false, "EndlessUndeadIntro"}, {"EndlessUndead", true, "EndlessUndeadPlay"},
        {"ModeTournament", false, "Tournament"},
    };
    StoreCampaign(0, 2);  // a player with a campaign is not steered
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        prefs().SetInt("hasSeenEndlessUndeadIntroBefore", c.seenEndlessIntro ? 1 : 0);
        EnterMainMenu();
        // A button not on the main panel, such as Campaign or Missions, is reached through Play.
        // The undead mode is listed twice: to its intro at first, straight to play once the intro
        // was seen.
        if (!Showing(std::string("MainPanel/") + c.button)) {
            ASSERT_TRUE(Press("Play"));
            RunFrames(1);  // the panel starts
        }
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(Requested(), c.leadsTo);
        EXPECT_TRUE(Reaches(c.leadsTo));
    }
}

TEST_F(MainMenuTest, PlayOpensTheGameModePanelAndBackClosesIt) {
    EnterMainMenu();
    EXPECT_TRUE(Showing("MainPanel"));
    EXPECT_FALSE(Showing("PlayPanel"));
    EXPECT_FALSE(Showing("GameModes"));
    const std::size_t from = AnalyticsLineCount(*engine);
    ASSERT_TRUE(Press("Play"));
    EXPECT_TRUE(Showing("PlayPanel"));
    EXPECT_FALSE(Showing("MainPanel"));
    EXPECT_EQ(Reported("GameModeMenuOpen", from), 1);
    ASSERT_TRUE(Press("Back"));
    EXPECT_TRUE(Showing("MainPanel"));
    EXPECT_FALSE(Showing("PlayPanel"));
    EXPECT_FALSE(LoaderShows());
}

TEST_F(MainMenuTest, ABackButtonElsewhereOpensTheGameModePanelOnce) {
    // Set before the scene is entered, and cleared by the menu on use: the second entry shows the
    // main panel and the count stays at 1.
    MainMenu::Of(*engine).startWithPlayMenuOpen = true;
    EnterMainMenu();
    EXPECT_TRUE(Showing("PlayPanel"));
    EXPECT_FALSE(Showing("MainPanel"));
    EXPECT_EQ(Reported("GameModeMenuOpenAfterBackButton"), 1);
    EXPECT_FALSE(MainMenu::Of(*engine).startWithPlayMenuOpen);
    EnterMainMenu();
    EXPECT_TRUE(Showing("MainPanel"));
    EXPECT_EQ(Reported("GameModeMenuOpenAfterBackButton"), 1);
}

TEST_F(MainMenuTest, ANewPlayerIsAskedBeforeAModeOtherThanTheCampaign) {
    // The question comes when there is no campaign save and fewer than 4 runs: 3 runs still ask, 4
    // do not, and a campaign at level 1 stops it even at 0 runs.
    struct Case {
        int timesOpened;
        int campaignLevel;  // 0: no campaign save
        bool asks;
    } cases[] = {{0, 0, true}, {3, 0, true}, {4, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timesOpened) + " runs, campaign level " + std::to_string(c.campaignLevel));
        prefs().DeleteAll();
        prefs().SetInt(MainMenu::kTimesOpenedKey, c.timesOpened);
        // Slot 1 is used here, so a save need not be in slot 0 to count.
        if (c.campaignLevel) StoreCampaign(1, c.campaignLevel);
        EnterMainMenu();
        ASSERT_TRUE(Press("Play"));
        RunFrames(1);
        EXPECT_EQ(Showing("CampaignHint"), c.asks);
        const std::size_t from = AnalyticsLineCount(*engine);
        ASSERT_TRUE(Press("Missions"));
        EXPECT_EQ(Showing("AreYouSure"), c.asks);
        EXPECT_EQ(Reported("GameModeAreYouSureNotCampaignOpen", from), c.asks ? 1 : 0);
        // While the dialog is open the press is on hold and nothing loads; Continue carries it
        // out.
        EXPECT_EQ(LoaderShows(), !c.asks);
        if (c.asks) {
            ASSERT_TRUE(Press("Continue"));
            EXPECT_EQ(Requested(), "SagaMenu");
            EXPECT_EQ(Reported("PlayMenuSagaButton", from), 1);
        }
        EXPECT_TRUE(Reaches("SagaMenu"));
    }
}

TEST_F(MainMenuTest, TheDialogsCancelStaysAndItsContinueRunsOnlyTheLastModeAsked) {
    EnterMainMenu();
    ASSERT_TRUE(Press("Play"));
    RunFrames(1);
    ASSERT_TRUE(Press("Missions"));
    ASSERT_TRUE(Press("Cancel"));
    EXPECT_FALSE(Showing("AreYouSure"));
    ASSERT_TRUE(Press("EndlessUndead"));
    // Were the cancelled Missions still waiting, its SagaMenu request would go first and the
    // loader would drop the one after it.
    ASSERT_TRUE(Press("Continue"));
    EXPECT_EQ(Requested(), "EndlessUndeadIntro");
}

TEST_F(MainMenuTest, TheMainPanelsTournamentNeverAsks) {
    EnterMainMenu();
    ASSERT_TRUE(Press("Tournament"));
    EXPECT_EQ(Requested(), "Tournament");
}

TEST_F(MainMenuTest, AFreeChestGoesOnceToAPlayerOfThreeRunsOrMore) {
    struct Case {
        int timesOpened;
        int chests;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timesOpened);
        prefs().DeleteAll();
        prefs().SetInt(MainMenu::kTimesOpenedKey, c.timesOpened);
        InventoryController& inventory = InventoryController::Of(*engine);
        // The inventory may hold chests from the rounds before, so the gain is compared. Entering
        // twice shows the chest is not given again.
        const int before = inventory.GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX);
        EnterMainMenu();
        EnterMainMenu();
        EXPECT_EQ(inventory.GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX) - before, c.chests);
        // The key is written even in the rounds that give no chest, at 0 and 2 runs.
        EXPECT_TRUE(prefs().HasKey(MainMenu::kFreeChestKey));
    }
}

TEST_F(MainMenuTest, MissionsAreOpenAndTheirFirstOpeningIsRecorded) {
    EXPECT_FALSE(MissionsController::IsLocked(*engine));
    EXPECT_FALSE(prefs().HasKey(MissionsController::kUnlockedKey));  // asking writes nothing
    MissionsController::RecordMissionsOpened(*engine);
    EXPECT_EQ(prefs().GetInt(MissionsController::kUnlockedKey), 1);
}

}  // namespace
}  // namespace quendar::testing
