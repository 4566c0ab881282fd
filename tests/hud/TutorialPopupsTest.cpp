// The small pop-ups of the battle HUD: the start-of-game scroll, the tutorial
// message and arrow, the unit announcements' queue and the rival's taunt.
#include <string>

#include "battle/HudText.h"
#include "hud/PersonalityMessage.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "hud/UnitUnlocked.h"
#include "levels/LevelLoader.h"
#include "levels/Personality.h"
#include "platform/core/Camera.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using GAME_TYPE = BattleLevel::GAME_TYPE;

// Counts how often the object it sits on comes in.
class EnableCounter : public platform::Component {
public:
    // Counts activations and not messages, which is how a test tells a box that stays up from one
    // that comes in again.
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class TutorialPopupsTest : public HudFixture {
protected:
    // A campaign battle waiting behind its scroll.
    GameTypeLevel* CampaignBattle() {
        CampaignData::Of(*engine).SetSaveSlot(0);
        CampaignData::Of(*engine).Reset();
        // The scene owns the level; the pointer is good only while that scene stays loaded.
        GameTypeLevel* level = LoadSceneWithLevel<GameTypeLevel>();
        RunFrames(2);
        return level;
    }
    StartOfGameScroll& scroll() { return *hud().startOfGameScroll; }
    TutorialArrow& arrow() { return *TutorialArrow::Instance(*engine); }
    // The HUD's reference to the box can be empty, as one test makes it. This accessor and BoxText
    // need it set and a battle loaded.
    platform::GameObject& box() { return *hud().tutorialMessage; }
    std::string BoxText() { return box().GetComponent<TutorialMessage>()->text->text; }
};

TEST_F(TutorialPopupsTest, TheScrollHoldsTheBattleAndShowsTheObjectiveWithoutTrailingPeriods) {
    GameTypeLevel* level = CampaignBattle();
    // The scroll holds the battle by stopping the clock; closing it below sets the time scale back
    // to 1 and starts the game.
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // Only periods at the very end are dropped, however many there are. The one inside "No. 1
    // wins" stays, and "..." leaves an empty text.
    const std::pair<std::string, std::string> objectives[] = {
        {"Destroy the enemy statue.", "Destroy the enemy statue"},
        {"Hold out till dawn...", "Hold out till dawn"},
        {"No. 1 wins", "No. 1 wins"},
        {"level_objective_untranslated", "level_objective_untranslated"},  // a term without translation: itself
        {"...", ""},
    };
    for (const auto& [toWin, shown] : objectives) {
        level->toWin = toWin;
        // The objective is read from the level on each Load, so the same scroll can be loaded
        // again after toWin changes.
        scroll().Load();
        EXPECT_EQ(scroll().objective, shown) << toWin;
    }
    scroll().Close();
    EXPECT_FALSE(scroll().gameObject().activeSelf());
    EXPECT_TRUE(controller().HasStarted());
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(TutorialPopupsTest, TheScrollShowsTheSurvivorsOnlyInAnEndlessUndeadBattle) {
    GameTypeLevel* level = CampaignBattle();
    scroll().Load();
    EXPECT_FALSE(scroll().endlessUndeadSurvivorsDisplay->activeSelf());
    level->gameType = GAME_TYPE::ENDLESS_UNDEAD;
    // The display was hidden by the first Load, so Load has to switch it on from the level's
    // present type, not just leave it as it was.
    scroll().Load();
    EXPECT_TRUE(scroll().endlessUndeadSurvivorsDisplay->activeSelf());
}

TEST_F(TutorialPopupsTest, AMessageShownEveryFrameComesInOnceAndAnotherOneComesInAfresh) {
    StartBattle();
    // Added while the box is still hidden, so that the first message's entrance is the first one
    // counted.
    auto* counter = box().AddComponent<EnableCounter>();
    for (int frame = 0; frame < 30; ++frame) {
        // Repeating the message that is already up must not restart its entrance: 30 calls give
        // one activation.
        TutorialMessage::ShowTutorialMessage(*engine, "ambush_lets_gather", false, false, "");
        RunFrames(1);
    }
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(BoxText(), "Let's gather some gold while it is quiet.") << "the box shows the term's English text";
    TutorialMessage::ShowTutorialMessage(*engine, "ambush_inventory", false, false, "");
    // The new message brings the box in within the call itself; no frame has run since.
    EXPECT_EQ(counter->enables, 2);
    // currentMessage holds the term and not the translated text, so the comparison with the next
    // message does not depend on the language.
    EXPECT_EQ(box().GetComponent<TutorialMessage>()->currentMessage, "ambush_inventory");
}

TEST_F(TutorialPopupsTest, NoMessageWithoutTheBox) {
    StartBattle();
    // Kept so that the box can be put back and examined. Both checks read it directly, to show
    // that the call left it hidden and without a message.
    platform::GameObject* kept = hud().tutorialMessage.Get();
    hud().tutorialMessage = nullptr;
    TutorialMessage::ShowTutorialMessage(*engine, "ambush_cast", false, false, "");
    hud().tutorialMessage = kept;
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_TRUE(kept->GetComponent<TutorialMessage>()->currentMessage.empty());
}

TEST_F(TutorialPopupsTest, TheArrowHidesAfterItsTimeOfGameClockAndWaitsWhileTheGameIsPaused) {
    StartBattle();
    arrow().PointAt({900, 500}, 3, 0.1f);
    EXPECT_TRUE(arrow().gameObject().activeSelf());
    engine->clock().SetTimeScale(0);
    // Ten times the arrow's 0.1 s, but with the clock stopped none of it counts.
    RunSeconds(1);
    EXPECT_TRUE(arrow().gameObject().activeSelf()) << "a paused game keeps it";
    engine->clock().SetTimeScale(1);
    // Half of the 0.1 s is used up here; the next 0.1 s brings it to 0.15 s and the arrow goes.
    RunSeconds(0.05);
    EXPECT_TRUE(arrow().gameObject().activeSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(arrow().gameObject().activeSelf());
}

TEST_F(TutorialPopupsTest, TheArrowTurnsFromItsOriginToThePointWithItsTipOnIt) {
    StartBattle();
    // Read once before any pointing, so that each offset below is measured from the same place.
    const platform::Vec2 origin = CentreOf(arrow().gameObject());
    const struct {
        platform::Vec2 offset;
        float angle;
    } cases[] = {{{200, 0}, 0}, {{0, 150}, 90}, {{-100, 0}, 180}, {{0, -80}, -90}, {{100, 100}, 45}};
    for (const auto& c : cases) {
        arrow().PointAt(origin + c.offset, 0, 1);
        EXPECT_NEAR(arrow().angle, c.angle, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(arrow().target, origin + c.offset);
    }
    const platform::Vec2 world{-4, -3};
    arrow().PointAtWorldPosition(world, 0, 1);
    // The target is kept in screen coordinates, so a world position goes through the main camera
    // first.
    EXPECT_EQ(arrow().target, engine->mainCamera().WorldToScreen(world));
}

TEST_F(TutorialPopupsTest, TheAnnouncementQueueStartsEmptyEachBattle) {
    // The queue hangs on the engine and can be filled before any battle is loaded; starting a
    // battle is what empties it.
    UnitUnlocked::AddUnitToUnlock(*engine, UnitUnlocked::UnitType::GIANT);
    ASSERT_EQ(UnitUnlocked::UnitsToUnlock(*engine).size(), 1u);
    StartBattle();
    EXPECT_TRUE(UnitUnlocked::UnitsToUnlock(*engine).empty()) << "nothing left from an earlier battle";
}

class PersonalityMessageTest : public HudFixture {
protected:
    platform::GameObject& taunt() { return *hud().personalityMessage; }
    PersonalityMessage& message() { return *taunt().GetComponent<PersonalityMessage>(); }
};

TEST_F(PersonalityMessageTest, TheTauntShowsTheRivalsPortraitAndGoesAfterFiveSecondsWithoutATutorialMessage) {
    LoadRivalBattle();
    RunFrames(1);
    ASSERT_TRUE(taunt().activeSelf()) << "the rival taunts at the start";
    // Switching the taunt off and on starts its five seconds afresh, so the time already spent in
    // the loaded battle does not count.
    taunt().SetActive(false);
    taunt().SetActive(true);
    for (platform::GameObject* portrait : message().personalityImages->children())
        EXPECT_EQ(portrait->activeSelf(), portrait->name() == "gamer") << portrait->name();
    RunSeconds(3);
    // A tutorial message hides the taunt's contents and stops its count.
    TutorialMessage::ShowTutorialMessage(*engine, "tip_defend", false, false, "");
    // By now 7 s have passed, more than the taunt's five, but only the 3 s before the message were
    // counted.
    RunSeconds(4);
    EXPECT_TRUE(taunt().activeSelf());
    // Only the contents are hidden. The taunt's own object stays active, ready to show them again
    // when the message goes.
    EXPECT_FALSE(message().contents->activeSelf());
    hud().tutorialMessage->SetActive(false);
    // Counting goes on from where it stopped: 3 and 1.5 make 4.5 s, still short of five. The 0.7 s
    // below make it 5.2 s and the taunt goes.
    RunSeconds(1.5);
    EXPECT_TRUE(taunt().activeSelf());
    EXPECT_TRUE(message().contents->activeSelf());
    RunSeconds(0.7);
    EXPECT_FALSE(taunt().activeSelf());
}

}  // namespace
}  // namespace quendar::testing
