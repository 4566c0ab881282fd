// The ambush lesson on its shipped template: its steps in order, each holding
// until the player has done what it asks and then moving on with its funnel
// step; the sunset clock that starts with the ambush; the skip; and the free
// hustle, taken back when the level goes only while it was never used.
#include <gtest/gtest.h>

#include "ai/Spell.h"
#include "battle/BattleInventory.h"
#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "levels/AmbushLevel.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "store/InventoryController.h"
#include "tests/levels/LessonFixture.h"

namespace quendar::testing {
namespace {

// The spell panel as the lesson sees it, opened and closed by the test.
class PanelStandIn : public BattleInventory {
public:
    void Awake() override { BattleRegistry::Claim<BattleInventory>(BattleRegistry::Of(engine()).inventory, this); }
    void OnDestroy() override { BattleRegistry::Release<BattleInventory>(BattleRegistry::Of(engine()).inventory, this); }
    bool IsOpen() const override { return open; }
    void ShowInventory() override { open = true; }
    void HideInventory() override { open = false; }
    void UpdateInventory() override { ++updates; }
    void SetShopButtonEnabled(bool enabled) override { shopButtonEnabled = enabled; }
    platform::Vec2 ToggleScreenPosition() const override { return {}; }
    platform::Vec2 ItemButtonScreenPosition(Item) const override { return {}; }

    bool open = false;
    bool shopButtonEnabled = true;
    int updates = 0;
};

class AmbushLevelTest : public LessonFixture {
protected:
    AmbushLevel& Start() {
        AmbushLevel& lesson = StartLevel<AmbushLevel>("Level4");
        lesson_ = &lesson;
        panel_ = engine->CreateObject("Panel")->AddComponent<PanelStandIn>();
        RunFrames(1);
        return lesson;
    }
    std::string Step() const { return lesson_->StateName(); }
    int Hustles() { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::MINER_GOLD_RUSH); }
    // The player's cast from the spell panel: one hustle taken from the inventory and cast.
    void CastHustle() {
        ASSERT_TRUE(InventoryController::Of(*engine).ConsumeItem(Item::MINER_GOLD_RUSH));
        ASSERT_NE(Spell::Cast(*engine, Item::MINER_GOLD_RUSH, Friendly()), nullptr);
    }
    // The level goes, as when the battle is left.
    void LeaveLevel() {
        engine->Destroy(&lesson_->gameObject());
        RunFrames(1);
    }

    AmbushLevel* lesson_ = nullptr;
    PanelStandIn* panel_ = nullptr;
};

TEST_F(AmbushLevelTest, EachStepHoldsUntilThePlayerActsThenMovesOnWithItsFunnelStep) {
    AmbushLevel& lesson = Start();
    const std::vector<std::string> opening = {"tutorial_start_ambush", "tutorial_lets_gather"};
    EXPECT_EQ(Details(), opening);
    EXPECT_EQ(lesson.hustlesToSubtract, 1);
    EXPECT_EQ(Hustles(), 1) << "the level gives a hustle for the lesson";
    const std::vector<Row> rows = {
        {"LetsGatherSomeResources", nullptr, "WhatIsTheInventory", "tutorial_what_is_inventory", 3},
        {"WhatIsTheInventory", [&] { panel_->ShowInventory(); }, "CastMinerHustleToGiveYourWorkersATemproraryBoost",
         "tutorial_cast_hustle", 2},
        {"CastMinerHustleToGiveYourWorkersATemproraryBoost", [&] { CastHustle(); }, "OhNoTheAmbushIsStarting",
         "tutorial_ambush_starting", 1},
        {"OhNoTheAmbushIsStarting", nullptr, "GarrisonYourTroops", "tutorial_garrison", 9},
        {"GarrisonYourTroops", [&] { Friendly().Garrison(); }, "WaitForArchersToKillTheOpponents",
         "tutorial_wait_for_archers", 1},
        {"WaitForArchersToKillTheOpponents", [&] { Friendly().Defend(); }, "EnterAmbush", "tutorial_ambush_finish", 1},
        {"EnterAmbush", nullptr, "Ambush", ""},
    };
    Walk(rows, [this] { return Step(); });
    EXPECT_FALSE(panel_->open) << "the panel closes once the hustle is cast";
    EXPECT_TRUE(panel_->shopButtonEnabled);
    EXPECT_EQ(lesson.hustlesToSubtract, 0);
    EXPECT_EQ(platform::Preferences(*engine).GetInt(AmbushLevel::kSeenKey), 1);
    EXPECT_FLOAT_EQ(lesson.day.timeElapsed, 0) << "the sunset clock starts with the ambush";
    RunFrames(5);
    EXPECT_FALSE(lesson.isInRailsTutorial);
    EXPECT_GT(lesson.day.timeElapsed, 0);
    LeaveLevel();
    EXPECT_EQ(Hustles(), 0) << "the hustle cast in the lesson is not taken back";
}

TEST_F(AmbushLevelTest, TheLevelIsWonAtSunsetWithTheStatueStanding) {
    AmbushLevel& lesson = Start();
    lesson.SkipTutorial();
    lesson.day.timeElapsed = lesson.day.timeForSunToSet - 0.01f;
    RunSeconds(0.5);
    ASSERT_NE(controller().WinningTeam(), nullptr);
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

TEST_F(AmbushLevelTest, SkippingGivesGoldAndTwoRizuvurevaAndStartsTheAmbush) {
    platform::Preferences(*engine).SetInt(AmbushLevel::kSeenKey, 1);
    AmbushLevel& lesson = Start();
    BattleScreen& hud = *BattleScreen::Instance(*engine);
    EXPECT_TRUE(hud.skipTutorialButton->activeSelf());
    const int gold = Friendly().Gold();
    const int rizuvureva = Friendly().NumberOfUnitsOfType(UnitType::RIZUVUREVA);
    lesson.SkipTutorial();
    EXPECT_EQ(Step(), "Ambush");
    EXPECT_EQ(Friendly().Gold(), gold + 400);
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(UnitType::RIZUVUREVA), rizuvureva + 2);
    EXPECT_FALSE(hud.skipTutorialButton->activeSelf());
    EXPECT_EQ(lesson.hustlesToSubtract, 1);
}

// After a skip, which hustle is taken back when the level goes: the free one
// only while the player has not cast one; a bought one never.
TEST_F(AmbushLevelTest, AfterASkipOnlyAnUnusedFreeHustleIsTakenBack) {
    struct Case {
        const char* name;
        int bought;
        bool casts;
        int left;
    };
    const Case cases[] = {
        {"never cast: the free one goes", 1, false, 1},
        {"cast: the bought one stays", 1, true, 1},
        {"cast with none bought", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryController& items = InventoryController::Of(*engine);
        while (items.ConsumeItem(Item::MINER_GOLD_RUSH)) {}
        items.PutGivenItemInInventory(Item::MINER_GOLD_RUSH, c.bought);
        AmbushLevel& lesson = Start();
        ASSERT_EQ(Hustles(), c.bought + 1);
        lesson.SkipTutorial();
        if (c.casts) CastHustle();
        RunFrames(2);
        LeaveLevel();
        EXPECT_EQ(Hustles(), c.left);
    }
}

}  // namespace
}  // namespace quendar::testing
