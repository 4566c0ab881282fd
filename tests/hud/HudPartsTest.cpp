// The HUD's small parts on the real battle: the developer's frame rate, the
// pressed-in button face, the King's badge, the version, the objective, the
// tutorial's box and arrow and a level's own picture on a button.
#include <gtest/gtest.h>

#include <string>

#include "hud/FPSCounter.h"
#include "services/DevMode.h"
#include "hud/HudIcons.h"
#include "hud/HudUnitButton.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "hud/VersionDisplay.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "services/Localization.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using platform::Vec2;

class HudPartsTest : public HudFixture {
protected:
    // A missing object and an object without a text both give "(none)", so a test fails on the
    // comparison and not on a null pointer.
    std::string TextUnder(const std::string& name) {
        platform::GameObject* object = engine->Find(name);
        auto* text = object ? object->GetComponentInChildren<platform::UiText>(true) : nullptr;
        return text ? text->text : "(none)";
    }
};

TEST_F(HudPartsTest, TheFrameRateShowsOnlyInDeveloperMode) {
    StartBattle();
    EXPECT_EQ(engine->Find("FPSCounter"), nullptr);
    EXPECT_FALSE(DevMode::IsInDevMode(*engine));
}

TEST_F(HudPartsTest, TheFrameRateIsARealRateFromItsFirstReadingEvenInSlowMotion) {
    // Written before the scene loads, so developer mode is already on when the battle's HUD comes
    // up.
    platform::Preferences(*engine).SetInt("_isInDevMode", 1);
    StartBattle();
    auto* counter = engine->Find("FPSCounter")->GetComponent<FPSCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_NEAR(counter->SmoothedFrameTime(), kFrame, 1e-6) << "starts from a measured frame, not from 0";
    // Away from a time scale of 1 nothing is smoothed; the reading still comes from the frame measured.
    engine->clock().SetTimeScale(0.5);
    // At half speed a frame of 1/60 s counts as only 1/120 s of game time. A rate taken from game
    // time would read 120, so "60" shows that real time is used.
    RunSeconds(2.2);
    EXPECT_EQ(TextUnder("FPSCounter"), "60");
}

TEST_F(HudPartsTest, APressedButtonsFaceSitsLowerWhileItResponds) {
    StartBattle();
    auto* content = engine->Find("BuildMiner")->FindDescendant("Content")->GetComponent<platform::RectTransform>();
    const Vec2 rest = content->anchoredPosition;
    const Vec2 at = CentreOf("BuildMiner");
    PointerDown(at);
    // The press is handled in its own frame; one more lets the face move before its position is
    // read.
    RunFrames(1);
    // A larger y is lower on the screen here, so the pressed face moves by +2.5.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, rest.y + 2.5f);
    PointerUp(at);
    RunFrames(1);
    EXPECT_EQ(content->anchoredPosition, rest);
    // Set in the battle's view of the button and carried to the shown one by the next frame, so
    // the press that follows meets a button that no longer responds.
    hud().unitBuildButtons[0].interactable = false;
    RunFrames(1);
    PointerDown(at);
    RunFrames(1);
    EXPECT_EQ(content->anchoredPosition, rest) << "a button that does not respond stays put";
    PointerUp(at);
}

TEST_F(HudPartsTest, TheKingsBadgeShowsOnlyWhenTheKingComesAlong) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one brings
        // the King in by a different route: as a kind to build, as a starting unit, or inside a
        // spawn group among others.
        void (*bring)(TeamVariables&);
        bool shows;
    } cases[] = {
        {"none", [](TeamVariables&) {}, false},
        {"buildable", [](TeamVariables& side) { side.unitTypes.push_back(UnitType::KING); }, true},
        {"starting", [](TeamVariables& side) { side.startingUnits.push_back(UnitType::KING); }, true},
        {"spawn group",
         [](TeamVariables& side) {
             SpawnGroup group;
             group.units = {UnitType::RIZUVUREVA, UnitType::KING};
             side.spawnGroups.push_back(group);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so a King from the case before cannot carry over. The change
        // to the team goes in before the first frames, in which the badge is decided.
        Level* level = LoadSceneWithLevel<Level>();
        c.bring(level->friendlyTeam);
        RunFrames(2);
        EXPECT_EQ(engine->Find("KingBadge") != nullptr, c.shows);
    }
}

TEST_F(HudPartsTest, TheVersionShowsInTheCorner) {
    StartBattle();
    EXPECT_EQ(TextUnder("VersionDisplay"), std::string("v ") + VersionDisplay::Version());
    EXPECT_FALSE(std::string(VersionDisplay::Version()).empty());
}

TEST_F(HudPartsTest, AMissionsObjectiveIsWrittenIntoItsPanel) {
    // The save slot is chosen and reset before the battle loads, so the objective comes from a
    // campaign at its beginning and not from progress left by another test.
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::SAGA_SAVE_SLOT);
    CampaignData::Of(*engine).Reset();
    LoadBattle();
    EXPECT_TRUE(hud().levelObjectivePanel->activeSelf());
    const std::string objective = Localization::Localize(*engine, Level::Instance(*engine)->Objective());
    // An empty objective would match an empty panel and prove nothing.
    ASSERT_FALSE(objective.empty());
    EXPECT_EQ(hud().levelObjectiveText->GetComponent<platform::UiText>()->text, objective);
}

TEST_F(HudPartsTest, TheTutorialBoxShowsTheMessageAndTheBlockImageWhenAsked) {
    StartBattle();
    TutorialMessage::ShowTutorialMessage(*engine, "Build a miner", true, false, "");
    auto* box = hud().tutorialMessage->GetComponent<TutorialMessage>();
    EXPECT_TRUE(hud().tutorialMessage->activeInHierarchy());
    EXPECT_EQ(box->text->text, "Build a miner") << "no translation: the message itself";
    EXPECT_TRUE(box->blockImage->activeSelf());
    // The second message goes out while the first is still showing. It must replace the text and
    // also take away the block image that the first one asked for.
    TutorialMessage::ShowTutorialMessage(*engine, "Now a sword fighter", false, false, "");
    EXPECT_EQ(box->text->text, "Now a sword fighter");
    EXPECT_FALSE(box->blockImage->activeSelf());
}

TEST_F(HudPartsTest, TheTutorialArrowPointsAtAStanceToggleForAWhile) {
    StartBattle();
    // The last argument is how long the arrow stays. With 1 it is still there after 0.8 s and gone
    // after 1.2 s, which leaves room on both sides for the frames' steps.
    hud().PointTutorialArrowAt(hud().ScreenPosition(hud().attackButton), 1.5f, 1);
    TutorialArrow* arrow = TutorialArrow::Instance(*engine);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    EXPECT_EQ(arrow->target, CentreOf("AttackStance"));
    RunSeconds(0.8);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    RunSeconds(0.4);
    EXPECT_FALSE(arrow->gameObject().activeInHierarchy());
}

TEST_F(HudPartsTest, ALevelsPictureGoesOnTheRizuvurevaButton) {
    Level* level = LoadSceneWithLevel<Level>();
    // Set before the first frames run, so the HUD finds the level's picture when it fills its
    // buttons.
    level->clubManSprite = "Club";
    RunFrames(2);
    const platform::UiImage& icon = *hud().hudUnitButtons[1]->icon;
    // The icons are compared by size alone. The miner's button in slot 0 must keep its usual icon,
    // which shows that the level's picture goes to slot 1 only.
    EXPECT_EQ(icon.icon.size(), HudIcons::Club().size());
    EXPECT_EQ(hud().hudUnitButtons[0]->icon->icon.size(), HudIcons::ForKind(UnitType::MINER).size());
}

}  // namespace
}  // namespace quendar::testing
