/*
 * Runs the campaign menu in a live engine: each test writes save slots through CampaignData,
 * enters the menu scene, presses buttons by object path, and then reads the visible objects, the
 * requested scene and the slot records. Saves go in before the menu is entered, so the cards are
 * checked as drawn on entry. CampaignData is shared through the engine and holds one current slot,
 * which both the helpers and the menu change. Several tests rely on which slot was stored last.
 */
#include <gtest/gtest.h>

#include "tests/services/ReportedEvents.h"

#include "battle/BattleRegistry.h"
#include "menus/CampaignMenu.h"
#include "menus/MainMenu.h"
#include "menus/SaveSlot.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "progress/CampaignData.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using DIFFICULTY = CampaignData::DIFFICULTY;

class CampaignMenuTest : public MenuFixture {
protected:
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    CampaignData& campaign() { return CampaignData::Of(*engine); }
    // Load runs before the fields are set, since loading afterwards could overwrite them. The slot
    // stays current when this returns, with its values still in memory, so after two calls the
    // second one's slot is the selected one.
    void StoreCampaign(int slot, int level, DIFFICULTY difficulty = DIFFICULTY::NORMAL, bool finished = false) {
        campaign().SetSaveSlot(slot);
        campaign().Load();
        campaign().level = level;
        campaign().difficulty = difficulty;
        campaign().isCampaignFinished = finished;
        campaign().Save();
    }
    // LoaderDone comes first because some tests enter the menu again in a loop, after an earlier
    // pass has already asked for a scene. The one frame gives the menu a chance to run before
    // anything is checked.
    void EnterCampaignMenu() {
        LoaderDone();
        Enter("CampaignMenu");
        RunFrames(1);
    }
    // An object that doesn't exist counts as not showing, so a false result doesn't prove that the
    // path is right. An object that is switched on under a hidden parent also gives false.
    bool Showing(const std::string& name) {
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // Presses the button at the path (shown or not, as a tap on it would).
    void Tap(const std::string& path) {
        // The asserts leave only Tap, not the calling test, which runs on with the failure
        // recorded. They also keep a null object from being used in the Press below.
        platform::GameObject* object = Named(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        object->GetComponent<platform::Button>()->Press();
    }
    // Adds each comparison as 0 or 1 over the events recorded on this engine. Nothing is reset
    // here, so a test that wants the effect of one step must compare counts from before and after
    // it.
    int Reported(const std::string& event) {
        int count = 0;
        for (const ReportedEvent& e : ReportedEvents(*engine)) count += e.name == event;
        return count;
    }
};

TEST_F(CampaignMenuTest, WithNoSaveItOpensOnTheDifficultiesWithSlotZeroAndBackLeavesForTheModes) {
    // Slot 2 is selected beforehand so that the 0 expected below has to come from the menu and
    // can't be a leftover.
    campaign().SetSaveSlot(2);
    EnterCampaignMenu();
    EXPECT_TRUE(Showing("Difficulty"));
    EXPECT_FALSE(Showing("Slots"));
    EXPECT_EQ(campaign().SaveSlot(), 0);
    Tap("Difficulty/Back");
    EXPECT_EQ(Requested(), "MainMenu");
    // The flag is checked twice: here as a value, and below by its effect, once the main menu has
    // been reached and has run a frame.
    EXPECT_TRUE(MainMenu::Of(*engine).startWithPlayMenuOpen);
    EXPECT_TRUE(Reaches("MainMenu"));
    RunFrames(1);
    EXPECT_TRUE(Showing("PlayPanel"));
}

TEST_F(CampaignMenuTest, EachButtonLeadsWhereItShould) {
    // With slot 0 in progress, slot 2 finished and slot 1 empty, the rows cover each kind of card.
    // A finished slot still leads to the map, while an empty one stays in the scene and turns to
    // the difficulties.
    struct Case {
        const char* button;
        const char* leadsTo;  // empty: stays (no load), on the page named by page
        const char* page;
    } cases[] = {
        {"Slots/Back", "MainMenu", ""},
        {"Slot0", "Map", ""},
        {"Slot1", "", "Difficulty"},
        {"Slot2", "Map", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The engine is shared by all the rows, so the store is wiped and the same two saves are
        // written again each time. A row then can't depend on what the one before it changed.
        prefs().DeleteAll();
        StoreCampaign(0, 3);
        StoreCampaign(2, 12, DIFFICULTY::HARD, true);
        EnterCampaignMenu();
        ASSERT_TRUE(Showing("Slots"));
        Tap(c.button);
        // Looks at the first character of the string: "Map" gives true, so a load must be showing,
        // and "" gives false, so there must be none.
        EXPECT_EQ(LoaderShows(), *c.leadsTo != 0);
        if (*c.leadsTo) {
            EXPECT_EQ(Requested(), c.leadsTo);
        }
        if (*c.page) {
            EXPECT_TRUE(Showing(c.page));
        }
        if (*c.leadsTo) {
            EXPECT_TRUE(Reaches(c.leadsTo));
        }
    }
}

TEST_F(CampaignMenuTest, BackFromTheDifficultiesReturnsToTheSlotsWhenASaveExists) {
    // A save in any slot is enough to open on the slots. It is put in slot 1 so that the tapped
    // slot 0 is still empty and leads to the difficulties.
    StoreCampaign(1, 4);
    EnterCampaignMenu();
    Tap("Slot0");
    ASSERT_TRUE(Showing("Difficulty"));
    // Storing left slot 1 selected, so 0 here shows that the selection has moved since.
    EXPECT_EQ(campaign().SaveSlot(), 0);
    Tap("Difficulty/Back");
    EXPECT_TRUE(Showing("Slots"));
    EXPECT_FALSE(LoaderShows());
}

TEST_F(CampaignMenuTest, EscapeLeavesForTheMainMenuFromEitherPage) {
    // The save decides the page: without one the menu opens on the difficulties, with one on the
    // slots. The two passes therefore cover both pages.
    for (bool withSave : {false, true}) {
        SCOPED_TRACE(withSave);
        prefs().DeleteAll();
        if (withSave) StoreCampaign(0, 2);
        EnterCampaignMenu();
        PressEscape();
        EXPECT_EQ(Requested(), "MainMenu");
        EXPECT_TRUE(Reaches("MainMenu"));
    }
}

TEST_F(CampaignMenuTest, ChoosingHardOnAnEmptySlotTwoStartsItAtLevelOneAndShowsTheIntro) {
    // This save does two jobs: it makes the menu open on the slots, so that Slot2 can be tapped,
    // and its level 5 shows at the end that starting another slot left it alone.
    StoreCampaign(0, 5);
    EnterCampaignMenu();
    Tap("Slot2");
    Tap("Difficulty/Backdrop/Hard");
    // These checks come before Reaches("Intro"), so the new game must already be set up by the tap
    // itself and not by the scene that follows.
    EXPECT_EQ(campaign().GetSaveSlotProgress(2), 1);
    EXPECT_EQ(campaign().GetSaveSlotDifficulty(2), DIFFICULTY::HARD);
    EXPECT_EQ(campaign().SaveSlot(), 2);
    EXPECT_TRUE(campaign().isTrackingTotalPlayTime);
    EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Level1");
    EXPECT_EQ(Requested(), "Intro");
    EXPECT_EQ(campaign().GetSaveSlotProgress(0), 5) << "the other slot is kept";
    EXPECT_GT(Reported("FirstGameModeDifficultySelected"), 0);
    EXPECT_TRUE(prefs().HasKey(CampaignMenu::HasSelectedGameModeBeforeKey));
    EXPECT_TRUE(Reaches("Intro"));
}

TEST_F(CampaignMenuTest, OnlyTheFirstDifficultyChosenOnTheInstallIsReported) {
    int reported = 0;
    // Slot 0 is started in the first pass, so in the second the menu finds a save, opens on the
    // slots and needs the extra tap on Slot1.
    for (int slot : {0, 1}) {
        EnterCampaignMenu();
        if (slot) Tap("Slot" + std::to_string(slot));  // the first time, no save: the difficulties at once
        Tap("Difficulty/Backdrop/Normal");
        EXPECT_TRUE(Reaches("Intro"));
        if (!slot) reported = Reported("FirstGameModeDifficultySelected");
    }
    EXPECT_GT(reported, 0);
    // Compares with the count kept after the first choice, not with a fixed number: if that choice
    // gave 2 reports, there must still be 2 now. The check below shows that the second game did
    // start, so the unchanged count isn't due to a choice that did nothing.
    EXPECT_EQ(Reported("FirstGameModeDifficultySelected"), reported);
    EXPECT_EQ(campaign().GetSaveSlotProgress(1), 1);
}

TEST_F(CampaignMenuTest, EachCardShowsItsSlotAsItsRecordSays) {
    StoreCampaign(0, 3, DIFFICULTY::NORMAL);
    StoreCampaign(2, 12, DIFFICULTY::INSANE, true);
    EnterCampaignMenu();
    // In progress.
    EXPECT_TRUE(Showing("Slot0/Title"));
    EXPECT_EQ(TextOf("Slot0/Title"), "Continue Campaign");
    EXPECT_EQ(TextOf("Slot0/Progress"), "Normal (00:00)");
    EXPECT_TRUE(Showing("Slot0/Previews/Level3"));
    EXPECT_FALSE(Showing("Slot0/Previews/Level2"));
    EXPECT_TRUE(Showing("Slot0/Delete"));
    // The expected figure is taken from CampaignData, so this checks that the card shows it, not
    // how it is worked out. A fraction of 0.254 would be shown as "25%".
    const float completion = campaign().CompletionPercentageCampaign(0);
    EXPECT_EQ(TextOf("Slot0/Completion"), std::to_string(static_cast<int>(std::lround(completion * 100))) + "%");
    EXPECT_FLOAT_EQ(Named("Slot0/Bar")->GetComponent<platform::UiImage>()->fillAmount(), completion);
    EXPECT_TRUE(Named("Slot0")->GetComponent<SaveSlot>()->isActiveSaveSlot);
    // Empty.
    EXPECT_FALSE(Showing("Slot1/Title"));
    EXPECT_TRUE(Showing("Slot1/NewCampaign"));
    EXPECT_EQ(TextOf("Slot1/NewCampaign/Label"), "New Campaign");
    EXPECT_FALSE(Showing("Slot1/Delete"));
    EXPECT_EQ(TextOf("Slot1/Progress"), "");
    EXPECT_FALSE(Named("Slot1")->GetComponent<SaveSlot>()->isActiveSaveSlot);
    // Finished.
    EXPECT_TRUE(Showing("Slot2/Finished"));
    EXPECT_FALSE(Showing("Slot2/Title"));
    EXPECT_EQ(TextOf("Slot2/Progress"), "Insane (00:00)");
    EXPECT_EQ(TextOf("Slot2/BonusCompletion"), "0%");
    EXPECT_TRUE(Showing("Slot2/Previews/Level12"));
    EXPECT_TRUE(Showing("Slot2/Delete"));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Named("Slot" + std::to_string(slot))->GetComponent<SaveSlot>()->saveIndex, slot);
}

// Each card fills only the bar of its state; the other shows empty, also
// when a redraw after a deletion leaves a card with no bar of its own.
TEST_F(CampaignMenuTest, ABarTheCardDoesNotFillShowsEmpty) {
    StoreCampaign(0, 3);
    StoreCampaign(2, 12, DIFFICULTY::NORMAL, true);
    // Goes into slot 2 because that slot was stored last and is still current. If the two
    // StoreCampaign calls changed places, the bonus level would be saved in slot 0 and the bonus
    // bar of slot 2 would have nothing to show.
    campaign().bonusLevelsComplete[13] = true;
    campaign().Save();
    EnterCampaignMenu();
    const auto fill = [this](const std::string& path) { return Named(path)->GetComponent<platform::UiImage>()->fillAmount(); };
    // lround rounds halves away from zero, so 0.125 becomes 12.5 and then "13%".
    const auto percent = [](float fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%"; };
    const float completion = campaign().CompletionPercentageCampaign(0), bonus = campaign().CompletionPercentageBonus(2);
    struct Case {
        std::string slot;
        float bar, bonusBar;
        std::string completion, bonus;
    } cases[] = {
        {"Slot0", completion, 0, percent(completion), ""},
        {"Slot1", 0, 0, "", ""},
        {"Slot2", 0, bonus, "", percent(bonus)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_FLOAT_EQ(fill(c.slot + "/Bar"), c.bar);
        EXPECT_FLOAT_EQ(fill(c.slot + "/BonusBar"), c.bonusBar);
        EXPECT_EQ(TextOf(c.slot + "/Completion"), c.completion);
        EXPECT_EQ(TextOf(c.slot + "/BonusCompletion"), c.bonus);
    }
    // Without these two checks, the rows above would also pass if both fractions were 0 and no bar
    // was ever filled.
    EXPECT_GT(fill("Slot0/Bar"), 0);
    EXPECT_GT(fill("Slot2/BonusBar"), 0);
    // This card has just been shown with a filled bar, so the redraw has to clear the bar and its
    // text, not merely leave them unset.
    Tap("Slot0/Delete");
    Tap("Slot0/ConfirmDeletion/Yes");
    EXPECT_FLOAT_EQ(fill("Slot0/Bar"), 0);
    EXPECT_EQ(TextOf("Slot0/Completion"), "");
}

TEST_F(CampaignMenuTest, ContinuingASlotSelectsAndLoadsItForTheMap) {
    StoreCampaign(1, 6, DIFFICULTY::HARD);
    // Slot 0 is stored last, so the values in memory are level 2 and NORMAL. Reading 6 and HARD
    // after the tap proves that slot 1 was loaded and not only selected.
    StoreCampaign(0, 2);
    EnterCampaignMenu();
    Tap("Slot1");
    EXPECT_EQ(campaign().SaveSlot(), 1);
    EXPECT_EQ(campaign().level, 6);
    EXPECT_EQ(campaign().difficulty, DIFFICULTY::HARD);
    EXPECT_EQ(Requested(), "Map");
}

TEST_F(CampaignMenuTest, DeletingAsksFirstAndThenEmptiesTheSlot) {
    StoreCampaign(0, 4);
    StoreCampaign(1, 2);
    EnterCampaignMenu();
    Tap("Slot0/Delete");
    EXPECT_TRUE(Showing("Slot0/ConfirmDeletion"));
    EXPECT_FALSE(Showing("Slot0/Delete"));
    Tap("Slot0/ConfirmDeletion/No");
    EXPECT_FALSE(Showing("Slot0/ConfirmDeletion"));
    EXPECT_TRUE(Showing("Slot0/Delete"));
    EXPECT_EQ(campaign().GetSaveSlotProgress(0), 4);
    Tap("Slot0/Delete");
    Tap("Slot0/ConfirmDeletion/Yes");
    // A slot without a record gives -1. It can't be confused with a stored level, not even the 0
    // that a later test saves.
    EXPECT_EQ(campaign().GetSaveSlotProgress(0), -1);
    EXPECT_EQ(campaign().GetSaveSlotProgress(1), 2) << "only that slot";
    EXPECT_TRUE(Showing("Slot0/NewCampaign"));
    EXPECT_FALSE(Showing("Slot0/Delete"));
    EXPECT_FALSE(Showing("Slot0/ConfirmDeletion"));
    EXPECT_FALSE(LoaderShows());
}

TEST_F(CampaignMenuTest, ALevelWithoutAPreviewShowsNoneAndIsLogged) {
    // Neither level has a preview, though both make a valid save. Level 12, used in the tests
    // above, does have one.
    for (int level : {0, 13}) {
        SCOPED_TRACE(level);
        prefs().DeleteAll();
        StoreCampaign(0, level);
        // Opened before the menu is entered, because the message is logged while the card is being
        // drawn.
        platform::LogCapture log;
        EnterCampaignMenu();
        EXPECT_TRUE(log.Contains("no level preview")) << log.Text();
        // activeSelf reads each preview's own switch. activeInHierarchy would also be false if
        // only the parent were hidden, and would miss a preview left on.
        for (platform::GameObject* preview : Named("Slot0/Previews")->children()) EXPECT_FALSE(preview->activeSelf());
    }
}

}  // namespace
}  // namespace quendar::testing
