// The missions map on the shipped scene: the cards' looks and texts by the
// date, the start panel and the start of a mission, the scroller's measures
// and the decorations that pop up with the scrolling.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/MissionCard.h"
#include "menus/MissionDates.h"
#include "menus/MissionsMapPlace.h"
#include "menus/MissionsScroll.h"
#include "menus/MissionsStartPanel.h"
#include "menus/PopInWithDistanceToCamera.h"
#include "menus/PopinSpineAnimation.h"
#include "menus/SagaMenu.h"
#include "menus/SpineAnimationPoseAnimator.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "progress/MissionsController.h"
#include "services/Logging.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;
using platform::json;

class SagaMenuTest : public MenuFixture {
protected:
    MissionsController& missions() { return MissionsController::Of(*engine); }
    // Ten missions "1" to "10", the first two out at start, and the map opened at now.
    void OpenMap(const std::string& start, const std::string& now) {
        // The texts carry a full stop, a leading dash and outer blanks on purpose, so the start
        // panel's tidying can be checked. Only mission 3 brings upgrade points, which later
        // decides the scene it leads to.
        json levels = json::array();
        for (int n = 1; n <= 10; ++n)
            levels.push_back({{"levelName", std::to_string(n)}, {"index", n}, {"title", "Mission"},
                              {"description", "Hold the line.\n- Watch the ridge"}, {"objective", " Survive "},
                              {"upgradePoints", n == 3 ? 4 : 0}});
        missions().SetMissionsData(MissionsData::FromSettings(
            {{"startDate", start}, {"endDateDesignedTo", "2027-06-01T00:00:00"}, {"levels", levels}}, "test"));
        // The data and the pinned time must be in place before the scene is entered, because the
        // cards take their looks from both.
        platform::DeviceClock::Of(*engine).Pin(*platform::LocalClock::Parse(now));
        Enter("SagaMenu");
        RunFrames(2);
    }
    SagaMenu& map() { return *engine->FindObjectOfType<SagaMenu>(); }
    MissionsScroll& scroll() { return *engine->FindObjectOfType<MissionsScroll>(); }
    // Missions are numbered from 1 and the cards from 0, so mission 3 is the card at position 2.
    MissionCard& Card(int number) { return *map().Cards()[static_cast<std::size_t>(number - 1)]; }
    // This reads the part's own switch and ignores its parents. A part that does not exist counts
    // as not shown.
    bool PartShown(MissionCard& card, const std::string& path) {
        platform::GameObject* part = card.Part(path);
        return part && part->activeSelf();
    }
    // The flags stand in the order playable, this week, previous lock, lock. The expected looks in
    // the tests are written in the same order.
    MissionCard::Look LookOf(MissionCard& card) {
        return {PartShown(card, card.playablePanel), PartShown(card, card.thisWeekPanel),
                PartShown(card, card.previousLockPanel), PartShown(card, card.lockPanel)};
    }
    // The marker for a missing text differs from an empty string, which is the expected title of a
    // future card.
    std::string CardText(MissionCard& card, const std::string& path) {
        platform::GameObject* part = card.Part(path);
        auto* text = part ? part->GetComponent<platform::UiText>() : nullptr;
        return text ? text->text : "<none>";
    }
};

TEST_F(SagaMenuTest, EachCardShowsTheLookAndTheDateOfItsRelease) {
    // The first two missions came out 20 days ago; the unlock keeps the start's 15:00.
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    const MissionCard::Look older{false, false, true, false}, playable{true, false, false, false},
        thisWeek{true, true, false, false}, future{false, false, false, true};
    // Two missions come out each week from 7 December. On the 27th the pairs are 20, 13 and 6 days
    // old, and the last two pairs are due in 1 and 8 days. The nearer pair gets a weekday, the
    // farther one a full date.
    struct Case {
        int number;
        MissionCard::Look look;
        const char* title;
        const char* date;
    } cases[] = {
        {1, older, "1", "Unlocked Monday, 7 December 2026"},
        {2, older, "2", "Unlocked Monday, 7 December 2026"},
        {3, playable, "3", ""},
        {4, playable, "4", ""},
        {5, thisWeek, "5", ""},
        {6, thisWeek, "6", ""},
        {7, future, "", "Unlocks Monday 3pm"},
        {8, future, "", "Unlocks Monday 3pm"},
        {9, future, "", "Monday, 4 January 2027 3pm"},
        {10, future, "", "Monday, 4 January 2027 3pm"},
    };
    for (const Case& c : cases) {
        MissionCard& card = Card(c.number);
        EXPECT_EQ(LookOf(card), c.look) << c.number;
        EXPECT_EQ(CardText(card, card.levelTitle), c.title) << c.number;
        EXPECT_EQ(CardText(card, card.date), c.date) << c.number;
    }
    EXPECT_EQ(map().activeCards.size(), 4u);
    EXPECT_TRUE(Shown("CurrentWeek"));
}

TEST_F(SagaMenuTest, MissionsReleasedExactlySevenAndFourteenDaysAgo) {
    // The start is exactly 14 days before now, so the first three pairs are 14, 7 and 0 days old.
    // Each sits right on a limit: an age of 14 is already older, 7 is no longer this week, and 0
    // is not yet released.
    OpenMap("2026-12-13T15:00:00", "2026-12-27T15:00:00");
    EXPECT_EQ(LookOf(Card(1)), (MissionCard::Look{false, false, true, false}));  // 14 days: the older look
    EXPECT_EQ(LookOf(Card(3)), (MissionCard::Look{true, false, false, false}));  // 7 days: no this-week mark
    EXPECT_EQ(LookOf(Card(5)), (MissionCard::Look{false, false, false, true}));  // out this instant: not yet
}

TEST_F(SagaMenuTest, TheHintNamesTheHourOfTheUnlock) {
    // The second pair is due on 1 January 2027 at 16:30, four days ahead. Minutes appear in the
    // hint when they are not zero, as 4:30pm against 3pm.
    OpenMap("2026-12-25T16:30:00", "2026-12-28T15:00:00");
    EXPECT_EQ(CardText(Card(3), Card(3).date), "Unlocks Friday 4:30pm");
    EXPECT_EQ(MissionDates::HourOfDay(*platform::LocalClock::Parse("2027-01-01T00:00:00")), "12am");
    EXPECT_EQ(MissionDates::HourOfDay(*platform::LocalClock::Parse("2027-01-01T12:00:00")), "12pm");
    EXPECT_EQ(MissionDates::HourOfDay(*platform::LocalClock::Parse("2027-01-01T15:00:00")), "3pm");
}

TEST_F(SagaMenuTest, CrownsShowTheHighestDifficultyWon) {
    missions().StartLevel(2, D::HARD);
    missions().LevelCompleted();
    // Marking the reveal as shown lets the crown stand there from the start. Without this the map
    // would hold it back, as in the next test.
    missions().SetHasShownUnlockCrownAnimation();
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    EXPECT_TRUE(PartShown(Card(2), Card(2).crownImage));
    EXPECT_FALSE(PartShown(Card(1), Card(1).crownImage));
    EXPECT_EQ(Card(2).Part(Card(2).crownImage)->GetComponent<platform::UiImage>()->color, Card(2).hardCrown);
}

TEST_F(SagaMenuTest, ANewCrownIsRevealedAfterTheMapJumpsToItsMission) {
    missions().StartLevel(4, D::INSANE);
    missions().LevelCompleted();
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    // For a new crown the map jumps instead of easing, so no automatic scroll is under way. The
    // crown stays hidden until its reveal has played.
    EXPECT_FALSE(map().isAutoScrolling);
    EXPECT_EQ(map().unlockCrownCard, &Card(4));
    EXPECT_FALSE(PartShown(Card(4), Card(4).crownImage));
    RunSeconds(1);
    EXPECT_TRUE(PartShown(Card(4), Card(4).crownImage));
    // After the reveal -1 is stored, meaning that no crown is waiting, so the next visit does not
    // repeat it.
    EXPECT_EQ(missions().LevelLastCompletedWithAnUnlockedCrown(), -1);
}

TEST_F(SagaMenuTest, TheMapEasesToTheCurrentWeeksAndTheNKeyMovesItsNowAWeekOn) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    // The target is the scroll position for the mean depth of the four active cards, missions 3 to
    // 6, not that of a single card.
    const float target = map().GetScrollPositionForCurrentDay();
    const float mean = (Card(3).Place()->world.z + Card(4).Place()->world.z + Card(5).Place()->world.z +
                        Card(6).Place()->world.z) / 4;
    EXPECT_NEAR(target, scroll().GetNormalizedPositionForZ(mean), 1e-5);
    auto* view = Named("Map")->GetComponent<platform::ScrollView>();
    RunSeconds(1);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), target, 0.01);
    Logging::Of(*engine).inEditor = true;  // the week key is a developer's
    engine->input().BeginFrame();
    engine->input().InjectKeyDown(platform::Key::N);
    engine->RunFrame(kFrame);
    // Moving the start back 7 days makes each mission a week older. Missions 7 and 8, due on 28
    // December, now count as released on the 21st, six days ago, and get the this-week look.
    EXPECT_EQ(map().startDayOffsetDebug, -7);
    EXPECT_EQ(LookOf(Card(7)), (MissionCard::Look{true, true, false, false}));
}

TEST_F(SagaMenuTest, ScrollingToTheTopPutsTheCameraAtTheMapsFarEnd) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    MissionsScroll& s = scroll();
    // The scroll is reported as a drag first, so that the map's opening ease to the current weeks
    // does not shift the positions measured below.
    map().OnScrollDrag();
    // Passing true moves there at once, so the camera can be checked without running frames.
    // False, used further down, takes one step of the ease for each call.
    s.ScrollToNormalizedPosition(1, true);
    EXPECT_NEAR(s.CameraZ(), s.mapTop - s.backOffset, 1e-3);
    // At either end the view's far or near edge shows exactly the landscape's end.
    EXPECT_NEAR(s.CameraZ() + s.worldZTopOfCameraOffset, 55, 1e-3);
    s.ScrollToNormalizedPosition(0, true);
    EXPECT_NEAR(s.CameraZ() + s.worldZBottomOfCameraOffset, 0, 1e-3);
    // The ratio: 0 at the top edge's ground, 1 at the bottom edge's.
    EXPECT_NEAR(s.GetRatioOfWorldZUpScreen(s.CameraZ() + s.worldZTopOfCameraOffset), 0, 1e-5);
    EXPECT_NEAR(s.GetRatioOfWorldZUpScreen(s.CameraZ() + s.worldZBottomOfCameraOffset), 1, 1e-5);
    // An ease closes 5 % of the way each call.
    s.ScrollToNormalizedPosition(1, false);
    // The view stood at 0 and the goal is 1, so one step leads to 0.05.
    EXPECT_NEAR(Named("Map")->GetComponent<platform::ScrollView>()->VerticalNormalizedPosition(), 0.05, 1e-4);
    // A map without length divides nothing.
    s.mapTop = s.mapBottom;
    EXPECT_EQ(s.GetNormalizedPositionForZ(30), 0);
}

TEST_F(SagaMenuTest, AReleasedCardOpensTheStartPanelAndAFutureOneShowsItsWeek) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    ASSERT_TRUE(Press("Mission9"));
    RunFrames(1);
    EXPECT_TRUE(Shown("FutureWeek"));
    // With two missions a week, mission 9 opens the fifth week, four weeks after 7 December. The
    // start panel must stay without a level, since a future mission cannot be started.
    EXPECT_EQ(TextOf("SagaMenu/Map/Panels/FutureWeek/Text"), "WEEK 5");
    EXPECT_EQ(TextOf("SagaMenu/Map/Panels/FutureWeek/Date"), "January 4");
    EXPECT_FALSE(engine->FindObjectOfType<MissionsStartPanel>()->level);

    ASSERT_TRUE(Press("Mission3"));
    RunFrames(2);
    MissionsStartPanel& panel = *engine->FindObjectOfType<MissionsStartPanel>();
    ASSERT_TRUE(panel.level);
    EXPECT_EQ(TextOf("StartPanel/Box/Title"), "Mission 3");
    EXPECT_EQ(TextOf("StartPanel/Box/Objective"), "Survive");
    EXPECT_EQ(TextOf("StartPanel/Box/Bullet0"), "Hold the line");
    EXPECT_EQ(TextOf("StartPanel/Box/Bullet1"), "Watch the ridge");
    // The description has two lines, so the third bullet is switched off instead of staying as an
    // empty line.
    EXPECT_FALSE(Named("StartPanel/Box/Bullet2")->activeSelf());
    EXPECT_TRUE(Named("StartPanel/Box/NormalCrownShadow")->activeSelf());

    // Choosing the difficulty starts the mission: it becomes the current one, and the saga's own
    // save slot is filled with the points from the mission's data.
    ASSERT_TRUE(Press("Hard"));
    EXPECT_EQ(missions().GetCurrentLevel(), 3);
    EXPECT_EQ(missions().GetCurrentDifficulty(), D::HARD);
    CampaignData& slot = CampaignData::Of(*engine);
    EXPECT_EQ(slot.SaveSlot(), CampaignData::SAGA_SAVE_SLOT);
    EXPECT_EQ(slot.upgradePoints, 4);
    EXPECT_EQ(slot.level, 12);
    EXPECT_EQ(slot.difficulty, D::HARD);
    EXPECT_EQ(Requested(), "Armory");  // mission 3 has points to spend
}

TEST_F(SagaMenuTest, CountsOfZeroAreWrittenAsZero) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    EXPECT_EQ(TextOf("MissionsBadge/Count"), "4");  // missions 3 to 6: out for less than two weeks, not won
    MissionsStartPanel& panel = *engine->FindObjectOfType<MissionsStartPanel>();
    // This is a copy, so setting its index to 0 leaves the card on the map as it was.
    MissionLevelDataCache first = Card(1).sagaLevelData;
    first.index = 0;
    panel.Fill(first, "", {}, false);
    EXPECT_EQ(TextOf("StartPanel/Box/Title"), "Mission 0");

    // The start now lies after the pinned time. With no mission to count, the badge disappears
    // instead of showing a zero.
    OpenMap("2027-01-08T15:00:00", "2026-12-27T15:00:00");  // nothing out yet
    EXPECT_FALSE(Shown("MissionsBadge"));
}

TEST_F(SagaMenuTest, DescriptionLinesBecomeBullets) {
    // The three bytes are the UTF-8 bullet sign. Outer blanks and closing full stops are dropped,
    // and a leading dash gives way to the sign. A hyphen inside a word is replaced as well, here
    // without blanks around it.
    EXPECT_EQ(MissionsStartPanel::PrepareDescriptionText("  First line.\n- second-half..  "),
              (std::vector<std::string>{"\xE2\x80\xA2 First line", "\xE2\x80\xA2 second\xE2\x80\xA2half"}));
}

// A pose that records where it was held.
class RecordedPose : public platform::Component, public SpineAnimationPoseAnimator {
public:
    void SetAnimationPosition(float t) override { shown = t; }
    float GetGoalAnimationTime() override { return 0.7f; }
    // No real pose time is negative here, so -1 means that no position has been set yet.
    float shown = -1;
};

TEST_F(SagaMenuTest, DecorationsPopUpWellInsideTheViewAndGoDownHalfAViewBeyondIt) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    MissionsScroll& s = scroll();
    map().OnScrollDrag();
    platform::GameObject* object = engine->CreateObject("Decoration", Named("SagaMenu/Map/Props"));
    auto* place = object->AddComponent<MissionsMapPlace>();
    auto* animator = object->AddComponent<platform::UiAnimator>();
    // The hide effect lasts one second, long enough for the last check to read how far it has
    // played.
    platform::UiAnimatorEffect hide;
    hide.when = "hide";
    hide.on = platform::UiEffectSource::State;
    hide.effect = platform::UiEffectKind::Hide;
    hide.duration = 1;
    animator->effects.push_back(hide);
    auto* decoration = object->AddComponent<PopInWithDistanceToCamera>();
    decoration->hideAnimation = "hide";
    RunFrames(1);
    // This is the reverse of GetRatioOfWorldZUpScreen(): 0 gives the depth at the top edge of the
    // view, 1 the bottom edge, and 0.5 the middle.
    const auto depthAt = [&](float ratio) {
        return s.CameraZ() + s.worldZTopOfCameraOffset + ratio * (s.worldZBottomOfCameraOffset - s.worldZTopOfCameraOffset);
    };
    // The order matters, because the same place can give either answer. At 0.95 a hidden
    // decoration stays down, but one that is already up stays up, and it goes down only past 1.5
    // or below -0.5. The gap between the limits keeps it from flickering at an edge.
    struct Step {
        float ratio;
        bool up;
    } steps[] = {{0.95f, false}, {0.5f, true}, {0.95f, true}, {1.45f, true}, {1.55f, false}, {-0.4f, false},
                 {0.05f, false}, {0.2f, true}, {-0.45f, true}, {-0.55f, false}};
    for (const Step& step : steps) {
        place->world.z = depthAt(step.ratio);
        RunFrames(1);
        EXPECT_EQ(decoration->isPoppedUp, step.up) << step.ratio;
    }
    // Locked while up: it goes down once, and its hide plays on instead of starting again every frame.
    place->world.z = depthAt(0.5f);
    RunFrames(1);
    ASSERT_TRUE(decoration->isPoppedUp);
    decoration->isUnlocked = false;
    RunSeconds(0.5);
    EXPECT_FALSE(decoration->isPoppedUp);
    EXPECT_TRUE(animator->IsInState("hide"));
    // Half of the one-second effect has run, so the value is near 0.5. Starting it again each
    // frame would keep it close to 0.
    EXPECT_GT(animator->StateNormalizedTime(), 0.4f);
}

TEST_F(SagaMenuTest, ADecorationTiedToAMissionWaitsForItsNewCrown) {
    // The win comes before the map opens and its crown is not marked as shown, so the reveal is
    // still to come when the tent is created.
    missions().StartLevel(2, D::NORMAL);
    missions().LevelCompleted();
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    Card(2).sagaLevelData.index = 9;  // the number shown may differ: the record knows the mission by its name's number
    platform::GameObject* object = engine->CreateObject("Tent", Named("SagaMenu/Map/Props"));
    object->AddComponent<MissionsMapPlace>();
    auto* tent = object->AddComponent<PopInWithDistanceToCamera>();
    tent->onlyIfTheseMissionsHaveBeenCompleted = {"Mission2"};
    RunFrames(1);
    // The mission is already won at this point, yet the tent stays locked. It unlocks within the
    // next 3.1 seconds, once the crown has had time to appear.
    EXPECT_FALSE(tent->isUnlocked);
    RunSeconds(3.1);
    EXPECT_TRUE(tent->isUnlocked);
}

TEST_F(SagaMenuTest, APoseDecorationGrowsToItsGoalAndSnapsBackWhenItLeaves) {
    OpenMap("2026-12-07T15:00:00", "2026-12-27T15:00:00");
    MissionsScroll& s = scroll();
    map().OnScrollDrag();
    platform::GameObject* object = engine->CreateObject("Banner", Named("SagaMenu/Map/Props"));
    auto* place = object->AddComponent<MissionsMapPlace>();
    place->world.z = s.CameraZ() + s.backOffset;  // the middle of the view
    auto* pose = object->AddComponent<RecordedPose>();
    auto* banner = object->AddComponent<PopinSpineAnimation>();
    RunFrames(2);
    ASSERT_TRUE(banner->isPoppedUp);
    // The pose starts at 0.5 and grows to the 0.7 that RecordedPose gives as its goal. After two
    // frames it is still short of that.
    EXPECT_NEAR(banner->_startAnimationTime, 0.5f, 1e-6);
    EXPECT_LT(pose->shown, 0.7f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(pose->shown, 0.7f);  // it comes to rest on its goal
    // The curve is a quarter circle: the root of 1 minus 0.5 squared is about 0.866, so most of
    // the growth comes early.
    EXPECT_NEAR(PopinSpineAnimation::EaseOut(0.5f), std::sqrt(0.75f), 1e-6);
    place->world.z = s.CameraZ() + s.worldZBottomOfCameraOffset + 50;
    RunFrames(1);
    // One frame is enough to return to the start value, so there is no eased way back.
    EXPECT_FLOAT_EQ(pose->shown, 0.5f);
}

}  // namespace
}  // namespace quendar::testing
