// The end of the campaign and the game guide: their texts, the one-time gems
// of each difficulty, and where their buttons lead.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/HudText.h"
#include "battle/LoadingScreen.h"
#include "menus/EndOfGame.h"
#include "menus/EndOfGameGemsReward.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "store/GemController.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using DIFFICULTY = CampaignData::DIFFICULTY;

// Each test goes through saved state: a finished campaign is stored in a slot, the scene is loaded
// by name, and the checks read its objects, the gem count and the preferences.
class EndOfGameTest : public HudFixture {
protected:
    // The campaign of a slot finished on difficulty, then the scene opened.
    void FinishCampaign(int slot, DIFFICULTY difficulty, float time = 65, bool tracked = false, float total = 0) {
        // The order matters: the slot is chosen first so that Save writes to it, the fields are
        // filled in after Reset so that it cannot undo them, and the save is done before the scene
        // opens.
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(slot);
        campaign.Reset();
        campaign.difficulty = difficulty;
        campaign.time = time;
        campaign.isTrackingTotalPlayTime = tracked;
        campaign.totalTime = total;
        campaign.isCampaignFinished = true;
        campaign.Save();
        engine->LoadScene("EndOfGame");
        RunFrames(2);
    }
    std::string Text(const std::string& name) { return HudText::Get(engine->Find(name)); }
    int Gems() { return GemController::Of(*engine).Gems(); }
};

// Part seconds are cut, not rounded, so 65.9 gives 01:05. Minutes do not roll over into hours:
// 7507 is 125 * 60 + 7, hence 125:07. Negative and NaN times both fall back to 00:00.
TEST(EndOfGameFormatTime, WritesWholeMinutesAndSecondsUncapped) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {65, "01:05"}, {65.9f, "01:05"}, {605, "10:05"}, {7507, "125:07"}, {-3, "00:00"}, {NAN, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(EndOfGame::FormatTime(seconds), text) << seconds;
}

TEST_F(EndOfGameTest, ShowsTheDifficultyAndTheTimes) {
    FinishCampaign(0, DIFFICULTY::HARD, 605, true, 7507);
    EXPECT_EQ(Text("Difficulty"), CampaignData::DifficultyToString(DIFFICULTY::HARD));
    EXPECT_EQ(Text("TimeToFinish"), "10:05");
    EXPECT_EQ(Text("TotalTimeToFinish"), "125:07");
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

// The steps share one engine and its preferences, so their order counts: HARD pays 2000 from slot
// 0 and then nothing from slot 1, while slot 1 still earns 1000 for NORMAL.
TEST_F(EndOfGameTest, EachDifficultyPaysItsGemsOnceWhicheverSlotFinishedIt) {
    struct Step {
        int slot;
        DIFFICULTY difficulty;
        int gems;
    };
    const Step steps[] = {{0, DIFFICULTY::HARD, 2000}, {1, DIFFICULTY::HARD, 0}, {2, DIFFICULTY::INSANE, 3000},
                          {1, DIFFICULTY::NORMAL, 1000}, {0, DIFFICULTY::NORMAL, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(EndOfGameGemsReward::PaidKey(step.difficulty) + " slot " + std::to_string(step.slot));
        const int before = Gems();
        FinishCampaign(step.slot, step.difficulty);
        // The checks stand on both sides of the 1.5 s payment: 1.3 s is too early, and 1.3 + 0.4 =
        // 1.7 s is past it.
        RunSeconds(1.3);
        EXPECT_EQ(Gems(), before);  // not before 1.5 s
        RunSeconds(0.4);
        EXPECT_EQ(Gems(), before + step.gems);
        EXPECT_EQ(platform::Preferences(*engine).GetInt(EndOfGameGemsReward::PaidKey(step.difficulty)), 1);
        // A repeated finish leaves the paid key at 1 and shows no GemsReward object at all.
        EXPECT_EQ(engine->Find("GemsReward") != nullptr, step.gems != 0);
    }
}

TEST_F(EndOfGameTest, ItsButtonsGoStraightToTheMapOrTheMainMenu) {
    const std::pair<const char*, const char*> cases[] = {{"MapButton", "Map"}, {"MainMenuButton", "MainMenu"}};
    for (const auto& [button, scene] : cases) {
        // The first tap leaves the scene, so each button needs the campaign finished and the scene
        // opened again. One frame is enough because these buttons switch scene directly, unlike
        // the guide's BackButton, which goes through the loading screen.
        FinishCampaign(0, DIFFICULTY::NORMAL);
        Tap(button);
        RunFrames(1);
        EXPECT_EQ(engine->ActiveSceneName(), scene) << button;
    }
}

TEST_F(EndOfGameTest, TheGuideShowsOnePageAtATimeAndLeadsBackToTheMainMenu) {
    engine->LoadScene("GameGuide");
    RunFrames(2);
    EXPECT_NE(engine->Find("DefaultPanel"), nullptr);
    EXPECT_EQ(engine->Find("UnitsPanel"), nullptr);
    Tap("UnitsButton");
    EXPECT_EQ(engine->Find("DefaultPanel"), nullptr);
    EXPECT_NE(engine->Find("UnitsPanel"), nullptr);
    Tap("BasicsButton");
    EXPECT_NE(engine->Find("DefaultPanel"), nullptr);
    Tap("BackButton");
    ASSERT_NE(LoadingScreen::Instance(*engine), nullptr);
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "MainMenu");
}

}  // namespace
}  // namespace quendar::testing
