/*
 * Drives the campaign map from stored progress: each test saves a campaign in slot 0, enters the
 * Map scene and compares the dots, flag, markers and buttons with the level. The newest stretch
 * marches in over time and the flag shows only at its end, so tests that need the settled map wait
 * for the flag first. What was already shown is remembered between entries, and picking a level
 * and starting it both go through the shared CampaignData and BattleRegistry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleRegistry.h"
#include "menus/CampaignFinishedMap.h"
#include "menus/MapPlaces.h"
#include "menus/MapTrail.h"
#include "menus/TapToPlayAnyLevelOnlyShowOnce.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CameraComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "services/DevMode.h"
#include "services/ServiceRecords.h"
#include "services/SoundManager.h"
#include "store/GemController.h"
#include "tests/menus/EndlessUndeadFixture.h"

namespace quendar::testing {
namespace {

using platform::GameObject;
using platform::Vec2;

class CampaignMapTest : public EndlessUndeadFixture {
protected:
    CampaignData& Campaign() { return CampaignData::Of(*engine); }
    // Searched for on every call, since each entry into the map builds the scene's objects anew.
    MapTrail& Trail() { return *engine->FindObjectOfType<MapTrail>(); }
    CampaignFinishedMap& Finished() { return *engine->FindObjectOfType<CampaignFinishedMap>(); }

    // Slot 0 at the level, saved and loaded, as the campaign menu leaves it.
    void StoreCampaign(int level, bool finished = false, std::vector<int> bonusDone = {}) {
        CampaignData& campaign = Campaign();
        campaign.SetSaveSlot(0);
        campaign.Load();
        campaign.level = level;
        campaign.isCampaignFinished = finished;
        // The index is the level's own number, so {13} marks the first bonus level.
        for (int bonus : bonusDone) campaign.bonusLevelsComplete[bonus] = true;
        campaign.Save();
        campaign.Load();
    }
    void EnterMap() {
        Enter("Map");
        RunFrames(1);
    }
    // Runs until the flag stands on the map (the newest stretch has marched in).
    bool FlagShown() {
        return RunUntil([&] { return Shown("Flag") != nullptr; }, 20);
    }
    std::vector<bool> ChildrenShown(const std::string& parent) {
        std::vector<bool> shown;
        // Listed in child order and by each child's own switch, so a hidden parent doesn't turn
        // the entries false.
        for (GameObject* child : Named(parent)->children()) shown.push_back(child->activeSelf());
        return shown;
    }
    int CountShown(const std::string& parent) {
        int n = 0;
        for (bool shown : ChildrenShown(parent)) n += shown;
        return n;
    }
    std::vector<GameObject*> LevelButtons() { return Named("LevelButtons")->children(); }
    // The index is the map point's number, from 0 to 18. It isn't checked here, so the caller must
    // stay in that range.
    void TapPoint(int index) { LevelButtons()[static_cast<std::size_t>(index)]->GetComponent<platform::Button>()->Press(); }
    int DotsShown(std::size_t stretch) {
        int n = 0;
        for (GameObject* dot : Trail().trail[stretch]) n += dot->activeSelf();
        return n;
    }
    void PressKey(platform::Key key) {
        // The key goes down in one frame and up in the next, so it isn't still held when later
        // frames run.
        engine->input().BeginFrame();
        engine->input().InjectKeyDown(key);
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectKeyUp(key);
        engine->RunFrame(kFrame);
    }
    bool Playing(const std::string& object) {
        auto* source = Named(object)->GetComponent<platform::AudioSource>();
        return source && source->isPlaying();
    }
};

// The number of dots is length / spacing rounded, and each dot sits in the middle of its part. For
// length 1.0 and spacing 0.4 that is 2.5, rounded to 2 parts of 0.5, with dots at 0.25 and 0.75.
// Rounding halves upwards would give 3.
TEST_F(CampaignMapTest, DotsCutEachStretchIntoEqualPartsRoundingHalvesToEven) {
    const float s = 0.4f;
    struct Case {
        float length;
        float spacing;
        std::size_t dots;
    } cases[] = {
        {0.2f, s, 0},       // half the spacing: 0.5 parts round to 0
        {0.19f, s, 0},
        {0.6f, s, 2},       // 1.5 parts round to 2
        {1.0f, s, 2},       // 2.5 parts round to 2
        {1.4f, s, 4},       // 3.5 parts round to 4
        {0.4f, s, 1},
        {0.0f, s, 0},       // two points on one place
        {1.0f, 0.0f, 0},    // no spacing: nothing is divided by it
        {1.0f, -1.0f, 0},
        {1.0f, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " by " + std::to_string(c.spacing));
        const auto places = MapTrail::DotPlaces({0, 2}, {c.length, 2}, c.spacing);
        ASSERT_EQ(places.size(), c.dots);
        // Guards the division for the rows that expect no dots; the loop below doesn't run for
        // them.
        const float step = c.dots ? c.length / static_cast<float>(c.dots) : 0;
        for (std::size_t k = 0; k < places.size(); ++k) {
            EXPECT_NEAR(places[k].x, step / 2 + step * static_cast<float>(k), 1e-5f) << "the middle of part " << k;
            EXPECT_FLOAT_EQ(places[k].y, 2);
        }
    }
}

// The first bonus level opens at level 8, the next at 9, the third by 11 and the last three at 12.
// Finishing the campaign adds the trumpet man but no further markers.
TEST_F(CampaignMapTest, PointsMarkersAndLocksFollowTheProgress) {
    struct Case {
        int level;
        bool finished;
        std::vector<bool> bonusShown;  // 13..18, once the flag has arrived
    } cases[] = {
        {1, false, {0, 0, 0, 0, 0, 0}},  {2, false, {0, 0, 0, 0, 0, 0}},  {7, false, {0, 0, 0, 0, 0, 0}},
        {8, false, {1, 0, 0, 0, 0, 0}},  {9, false, {1, 1, 0, 0, 0, 0}},  {11, false, {1, 1, 1, 0, 0, 0}},
        {12, false, {1, 1, 1, 1, 1, 1}}, {12, true, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.finished ? " finished" : ""));
        StoreCampaign(c.level, c.finished);
        EnterMap();
        // Waited for before anything is counted, because newly opened bonus markers appear only
        // once the flag has arrived.
        ASSERT_TRUE(FlagShown());
        ASSERT_EQ(LevelButtons().size(), 19u) << "a button on every map point";
        const int markers = CountShown("FinishedMarkers");
        EXPECT_EQ(markers, c.finished ? 12 : c.level) << "the places reached";
        std::vector<bool> bonus;
        for (bool shown : ChildrenShown("BonusMarkers")) bonus.push_back(shown);
        EXPECT_EQ(bonus, c.bonusShown);
        EXPECT_EQ(Shown("TrumpetMan") != nullptr, c.finished);
        const auto points = MapPlaces::OfChildren(*Named("MapPoints"));
        // Lets the flag come to rest, so that its place can be compared within 0.02.
        RunFrames(60);
        const Vec2 flag = MapPlaces::Of(*Named("Flag"));
        EXPECT_NEAR(flag.x, points[static_cast<std::size_t>(c.level)].x, 0.02f) << "the flag stands on the level to play";
        EXPECT_NEAR(flag.y, points[static_cast<std::size_t>(c.level)].y, 0.02f);
        // Every stretch up to the level is drawn; none beyond it.
        for (std::size_t i = 0; i < Trail().trail.size(); ++i) {
            // Stretch i ends at point i + 1, so level 2 draws stretches 0 and 1 in full and leaves
            // the others without dots.
            const int expected = static_cast<int>(i) < c.level ? static_cast<int>(Trail().trail[i].size()) : 0;
            EXPECT_EQ(DotsShown(i), expected) << "stretch " << i;
        }
        // Only open levels can be picked.
        for (int point = 0; point <= CampaignData::NUM_LEVELS_TOTAL; ++point) {
            // 99 is no map point, so finding it unchanged means the tap was refused.
            Campaign().campaignMapLevelSelected = 99;
            TapPoint(point);
            const bool open = Campaign().IsLevelUnlocked(point, 0);
            // Point 0 has no level of its own: when open, it selects level 1.
            EXPECT_EQ(Campaign().campaignMapLevelSelected, open ? std::max(point, 1) : 99) << "point " << point;
        }
    }
}

// At level 3 the newest stretch is number 2. It marches in on the first entry, shows at once on
// the next, and marches again after a change of slot.
TEST_F(CampaignMapTest, TheNewestStretchMarchesInDotByDotOnceAndTheFlagArrives) {
    StoreCampaign(3);
    EnterMap();
    const std::size_t newest = 2;
    // The interval is timed from the second dot to the third, so a shorter stretch would leave
    // nothing to measure.
    ASSERT_GE(Trail().trail[newest].size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return DotsShown(newest) > 0; }, 1)) << "the first pass once rate seconds have passed";
    EXPECT_EQ(DotsShown(0), static_cast<int>(Trail().trail[0].size())) << "the stretches won before show at once";
    EXPECT_EQ(DotsShown(1), static_cast<int>(Trail().trail[1].size()));
    EXPECT_EQ(DotsShown(newest), 1) << "the newest stretch starts with one dot";
    EXPECT_TRUE(Playing("MarchingSound"));
    EXPECT_EQ(Shown("Flag"), nullptr);
    RunUntil([&] { return DotsShown(newest) == 2; }, 2);
    const double secondDot = engine->clock().Time();
    RunUntil([&] { return DotsShown(newest) == 3; }, 2);
    // The tolerance allows for dots appearing only on whole frames.
    EXPECT_NEAR(engine->clock().Time() - secondDot, 0.35, 0.05) << "a dot every rate seconds";
    ASSERT_TRUE(FlagShown());
    EXPECT_EQ(DotsShown(newest), static_cast<int>(Trail().trail[newest].size()));
    EXPECT_FALSE(Playing("MarchingSound"));
    EXPECT_TRUE(Playing("Flag")) << "the flag's arrival sound";

    // Back without progress: all at once, without the march.
    EnterMap();
    RunFrames(1);
    EXPECT_EQ(DotsShown(newest), static_cast<int>(Trail().trail[newest].size()));
    EXPECT_FALSE(Playing("MarchingSound"));
    RunFrames(2);
    EXPECT_NE(Shown("Flag"), nullptr);
    EXPECT_FALSE(Playing("Flag"));

    // Another slot selected in between: the whole newest stretch marches again.
    Campaign().SetSaveSlot(1);
    Campaign().SetSaveSlot(0);
    Campaign().Load();
    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return DotsShown(newest) > 0; }, 1));
    EXPECT_EQ(DotsShown(newest), 1);
    EXPECT_TRUE(Playing("MarchingSound"));
}

// At level 5 the newest stretch is number 4. No time is run beyond the two frames of the key
// press, so the march can't have finished by itself.
TEST_F(CampaignMapTest, SpaceShowsTheNewestStretchAtOnce) {
    StoreCampaign(5);
    EnterMap();
    PressKey(platform::Key::Space);
    EXPECT_EQ(DotsShown(4), static_cast<int>(Trail().trail[4].size()));
}

// A finished campaign needs no wait: trail and flag are there after the first frame. A tap changes
// the selection at once, while the flag takes several frames to follow, and the battle started is
// the level tapped.
TEST_F(CampaignMapTest, AFinishedCampaignReplaysAnyLevelTheFlagGlidesTo) {
    StoreCampaign(12, true);
    EnterMap();
    EXPECT_EQ(DotsShown(11), static_cast<int>(Trail().trail[11].size())) << "the whole trail at once";
    EXPECT_NE(Shown("Flag"), nullptr);
    const auto points = MapPlaces::OfChildren(*Named("MapPoints"));
    EXPECT_NEAR(Vec2::Distance(MapPlaces::Of(*Named("Flag")), points[12]), 0, 1e-4f) << "at once on the selected level";

    TapPoint(5);
    EXPECT_EQ(Campaign().campaignMapLevelSelected, 5);
    // The tap only stores the selection; the trail needs a frame to notice it and start moving the
    // flag.
    RunFrames(1);
    EXPECT_TRUE(Trail().isPlayButtonMovingInCampaignFinishedMode);
    ASSERT_TRUE(RunUntil([&] { return !Trail().isPlayButtonMovingInCampaignFinishedMode; }, 3));
    EXPECT_LT(Vec2::Distance(MapPlaces::Of(*Named("Flag")), points[5]), MapTrail::kArrivedDistance);
    EXPECT_TRUE(Playing("Flag")) << "it celebrates its arrival";

    ASSERT_TRUE(Press("FlagPlay"));
    EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Level5");
    EXPECT_EQ(Requested(), "Game");
    EXPECT_TRUE(LoaderShows()) << "with the miner";
}

// A selection that isn't open falls back to the level reached: at level 6 both 9 and bonus level
// 13 give Level6. In a finished campaign selection 0 plays Level1.
TEST_F(CampaignMapTest, PlayTakesTheSelectedLevelOnlyWhenItIsOpen) {
    struct Case {
        int level;
        bool finished;
        int selected;
        const char* plays;
    } cases[] = {
        {6, false, 3, "Levels/Level3"},  {6, false, 9, "Levels/Level6"},   {6, false, 13, "Levels/Level6"},
        {9, false, 14, "Levels/Level14"}, {12, true, 18, "Levels/Level18"}, {12, true, 0, "Levels/Level1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " selected " + std::to_string(c.selected));
        StoreCampaign(c.level, c.finished);
        EnterMap();
        // Written past the buttons, which would refuse a closed level, so that PlayButton has to
        // make its own check.
        Campaign().campaignMapLevelSelected = c.selected;
        Trail().PlayButton();
        EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, c.plays);
        EXPECT_EQ(Requested(), "Game");
        // Completes the change of scene before the next case enters the map again.
        ASSERT_TRUE(Reaches("Game"));
    }
}

TEST_F(CampaignMapTest, BonusMarkersShowOpenAndCompletedLevelsAndTheUnlockPlaysOnce) {
    StoreCampaign(9, false, {13});
    EnterMap();
    ASSERT_TRUE(FlagShown());
    // The markers start at bonus level 13, so 13 is child 0 and 14 is child 1.
    auto tint = [&](int bonus) { return Named("BonusMarkers")->children()[bonus - 13]->GetComponent<platform::UiImage>()->color; };
    EXPECT_EQ(tint(13), Finished().completedColor);
    EXPECT_EQ(tint(14), Finished().notCompletedColor);

    // Winning level 10 opens bonus level 15: announced once, after the flag arrives.
    StoreCampaign(10);
    // NextLevel works on the selected level, so 10 has to be selected for it to count as a win
    // that moves the campaign on to 11.
    Campaign().campaignMapLevelSelected = 10;
    Campaign().NextLevel();
    ASSERT_TRUE(Campaign().shouldShowBonusUnlocksBecauseJustFinishedALevel);
    EnterMap();
    // The campaign already stands at 11, but the map still shows the bonus levels open at 10,
    // namely 13 and 14. The marker for 15 waits for the flag.
    EXPECT_EQ(ChildrenShown("BonusMarkers"), (std::vector<bool>{1, 1, 0, 0, 0, 0})) << "open as of one level ago";
    EXPECT_TRUE(Finished().JustUnlockedBonusLevel(15));
    EXPECT_EQ(Named("BonusMarkers/Bonus15")->activeSelf(), false) << "not before the flag arrives";
    ASSERT_TRUE(FlagShown());
    EXPECT_TRUE(Named("BonusMarkers/Bonus15")->activeSelf());
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, CampaignFinishedMap::kUnlockedSound);
    EXPECT_FALSE(Campaign().shouldShowBonusUnlocksBecauseJustFinishedALevel) << "announced once per win";
    EXPECT_FALSE(Finished().JustUnlockedBonusLevel(15));
}

// Every exit starts from a map whose flag has arrived, since the play button on the flag can't be
// pressed before. Both ways of playing must hand over the current level, here 2.
TEST_F(CampaignMapTest, EachExitLeadsWhereItShould) {
    struct Case {
        const char* button;
        const char* leadsTo;
    } cases[] = {
        {"BackButton", "MainMenu"}, {"ArmoryButton", "Armory"}, {"ShopButton", "Shop"},
        {"PlayBottomRight", "Game"}, {"FlagPlay", "Game"},      {"Escape", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StoreCampaign(2);
        EnterMap();
        ASSERT_TRUE(FlagShown());
        if (std::string(c.button) == "Escape") {
            PressEscape();
        } else {
            ASSERT_TRUE(Press(c.button));
        }
        EXPECT_EQ(Requested(), c.leadsTo);
        EXPECT_TRUE(Reaches(c.leadsTo));
        if (std::string(c.leadsTo) == "Game") {
            EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Level2");
        }
    }
}

// The gem badge starts at 20, so 19 hides it and 20 shows it; one upgrade point is enough for the
// other badge.
TEST_F(CampaignMapTest, CountersShowGemsAndPointsWithTheirBadges) {
    struct Case {
        int gems;
        int points;
    } cases[] = {{0, 0}, {19, 1}, {20, 0}, {57, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems, " + std::to_string(c.points) + " points");
        GemController& gems = GemController::Of(*engine);
        // Gems carry over from one case to the next, so the balance is spent first; after the case
        // with 19 those 19 go before 20 are given. With nothing to spend the call is skipped.
        if (gems.Gems() > 0) gems.SpendGems(gems.Gems());
        if (c.gems) gems.GiveGems(c.gems, false, std::nullopt, nullptr);
        StoreCampaign(4);
        // Changed after StoreCampaign has loaded the slot and not saved, so the counter must read
        // the campaign in memory.
        Campaign().upgradePoints = c.points;
        EnterMap();
        RunFrames(2);
        EXPECT_EQ(TextOf("GemsText"), std::to_string(c.gems));
        EXPECT_EQ(TextOf("UpgradePointsText"), std::to_string(c.points));
        EXPECT_EQ(Shown("GemsBadge") != nullptr, c.gems >= 20);
        EXPECT_EQ(Shown("UpgradePointsBadge") != nullptr, c.points > 0);
    }
}

// Closing stores the key in the preferences, which outlive the scene, so a second entry finds it
// and keeps the hint hidden.
TEST_F(CampaignMapTest, TheTapAnyLevelHintOnceClosedNeverShowsAgain) {
    StoreCampaign(3);
    EnterMap();
    EXPECT_NE(Shown("TapToPlayHint"), nullptr);
    ASSERT_TRUE(Press("Close"));
    EXPECT_EQ(Shown("TapToPlayHint"), nullptr);
    EXPECT_EQ(prefs().GetInt(TapToPlayAnyLevelOnlyShowOnce::kSeenKey), 1);
    EnterMap();
    EXPECT_EQ(Shown("TapToPlayHint"), nullptr);
}

TEST_F(CampaignMapTest, TheBannerShowsOnEvenLevelsAndItsLinkIsOnlyRecorded) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        StoreCampaign(level);
        EnterMap();
        EXPECT_EQ(Shown("Brasknell") != nullptr, level % 2 == 0);
    }
    // The loop ends on level 4, the one where the banner shows, so it is there to be pressed.
    ASSERT_TRUE(Press("BannerButton"));
    const auto& links = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Links);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_FALSE(links[0]["open"].get<std::string>().empty());
    EXPECT_EQ(engine->ActiveSceneName(), "Map") << "the game stays where it is";
}

// The same key is pressed with developer mode off and then on, and only the second press lowers
// the level, from 5 to 4.
TEST_F(CampaignMapTest, TheLevelLoweringKeyWorksOnlyInDeveloperMode) {
    StoreCampaign(5);
    EnterMap();
    PressKey(platform::Key::P);
    EXPECT_EQ(Campaign().level, 5) << "a player's P does nothing";
    DevMode::SetInDevMode(*engine, true);
    PressKey(platform::Key::P);
    EXPECT_EQ(Campaign().level, 4);
    EXPECT_EQ(DotsShown(3), static_cast<int>(Trail().trail[3].size())) << "the pass after it shows the trail at once";
    // Developer mode is still on here, so it is the lower limit of 1 that stops the key.
    StoreCampaign(1);
    EnterMap();
    PressKey(platform::Key::P);
    EXPECT_EQ(Campaign().level, 1) << "no level below the first";
}

TEST_F(CampaignMapTest, AMapWithNoPointsDrawsNothingAndKeepsRunning) {
    // Builds a map with the named parents the trail looks for but no children under them, and with
    // a spacing of 0, so both the empty list and the zero divisor are met.
    engine->RegisterScene("EmptyMap", [](platform::Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<platform::CameraComponent>();
        GameObject* root = e.CreateObject("Map");
        root->AddComponent<platform::Canvas>();
        e.CreateObject("MapPoints", root)->AddComponent<platform::RectTransform>();
        e.CreateObject("Trail", root)->AddComponent<platform::RectTransform>();
        e.CreateObject("LevelButtons", root)->AddComponent<platform::RectTransform>();
        GameObject* flag = e.CreateObject("Flag", root);
        flag->AddComponent<platform::RectTransform>();
        root->AddComponent<CampaignFinishedMap>();
        MapTrail* trail = root->AddComponent<MapTrail>();
        trail->playButton = "Flag";
        trail->SPACING = 0;
    });
    for (bool finished : {false, true}) {
        StoreCampaign(finished ? 12 : 4, finished);
        Enter("EmptyMap");
        RunFrames(30);
        EXPECT_TRUE(Trail().trail.empty());
        // Play has to work without a trail or a flag that ever moves: it starts the campaign's
        // level, 4 when unfinished and 12 when finished.
        Trail().PlayButton();
        EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, finished ? "Levels/Level12" : "Levels/Level4");
    }
}

TEST_F(CampaignMapTest, EnteringWithoutALoadedSlotKeepsItsRecord) {
    // A slot stored by an earlier run of the game; nothing has loaded it in this one.
    prefs().SetString(CampaignData::SlotKey(0), R"({"level": 7, "upgradePoints": 3})");
    prefs().Save();
    // Makes sure that the map itself has to load the slot; had the fixture loaded it already, the
    // checks below would prove nothing.
    ASSERT_FALSE(Campaign().IsLoaded());
    EnterMap();
    EXPECT_EQ(Campaign().level, 7);
    EXPECT_EQ(Campaign().GetSaveSlotProgress(0), 7) << "the record is not overwritten with a new game";
    EXPECT_EQ(Campaign().upgradePoints, 3);
}

}  // namespace
}  // namespace quendar::testing
