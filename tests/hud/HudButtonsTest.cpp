// The HUD's buttons on the real battle: building, cancelling, stances, which
// build buttons a level shows, the counters and the queue display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/Spell.h"
#include "battle/GameConstants.h"
#include "hud/ButtonSparkles.h"
#include "hud/HudUnitButton.h"
#include "hud/MenuBlur.h"
#include "levels/Level.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/hud/HudFixture.h"
#include "units/UnitDescriptions.h"

namespace quendar::testing {
namespace {

using platform::Vec2;

class HudButtonsTest : public HudFixture {
protected:
    // Read from the descriptions rather than written out as numbers, so the tests still hold when
    // a price changes.
    int Cost(UnitType kind) { return UnitDescriptions::Of(*engine).ForKind(kind)->GetCost(*engine, true); }
    // The kind must be one that has a build button, since its slot number indexes the buttons
    // directly.
    HudUnitButton& ButtonOf(UnitType kind) { return *hud().hudUnitButtons[static_cast<std::size_t>(Hud::SlotOf(kind))]; }
    // An empty reference gives "(none)", so a missing label fails a comparison with a readable
    // text rather than stopping the program.
    std::string Text(const platform::Weak<platform::UiText>& text) { return text ? text->text : "(none)"; }
    bool Shows(const platform::GameObject& object) { return object.activeInHierarchy(); }
};

TEST_F(HudButtonsTest, EachBuildButtonQueuesOneOfItsKindWithTheBuildSound) {
    const struct {
        const char* button;
        UnitType kind;
    } cases[] = {{"BuildMiner", UnitType::MINER},       {"BuildRizuvureva", UnitType::RIZUVUREVA},
                 {"BuildArcher", UnitType::ARCHER},     {"BuildZivizuvu", UnitType::ZIVIZUVU},
                 {"BuildDurozovo", UnitType::DUROZOVO}, {"BuildGiant", UnitType::GIANT}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Set afresh for each button, so the price is checked against 5000 every time, whatever
        // the earlier rounds have spent. The queue is counted by kind, so the units left in it
        // from those rounds do not matter either.
        friendly().SetGold(5000);
        const int sounds = sound().playCount();
        Tap(c.button);
        EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(c.kind), 1);
        EXPECT_EQ(friendly().Gold(), 5000 - Cost(c.kind));
        EXPECT_EQ(sound().lastPlayed().key, "build");
        EXPECT_EQ(sound().playCount(), sounds + 1);
    }
}

TEST_F(HudButtonsTest, ABuildButtonBuysNothingBeforeTheStartOrUnderThePauseMenu) {
    LoadBattle();
    RunSeconds(0.3);
    friendly().SetGold(1000);
    Tap("BuildMiner");
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 0) << "the scroll still shows";
    controller().StartGame();
    controller().OpenPauseMenu();
    RunSeconds(0.3);
    // Called directly rather than tapped, so the refusal has to come from the buying itself and
    // not from the menu lying over the button.
    hud().BuildMiner();
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 0) << "paused";
    // Neither refused buy may take any gold.
    EXPECT_EQ(friendly().Gold(), 1000);
}

TEST_F(HudButtonsTest, ARefusedBuyPlaysNoBuildSoundAndShakesTheGoldCounter) {
    StartBattle();
    // One short of the price is the closest case that must still be refused.
    friendly().SetGold(Cost(UnitType::GIANT) - 1);
    Tap("BuildGiant");
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::GIANT), 0);
    EXPECT_EQ(sound().lastPlayed().key, "Error");
    bool shook = false;
    // A shake can pass through an offset of 0, so one reading might miss it. The loop reads first
    // and then runs a frame, up to ten times, and ends at the first offset that is not 0.
    for (int i = 0; i < 10 && !shook; ++i, RunFrames(1)) shook = hud().goldCounter->visual().offset.x != 0;
    EXPECT_TRUE(shook) << "the counter plays the battle's \"NotEnough\"";
    // Only gold was lacking, so the other counter must keep still.
    EXPECT_EQ(hud().populationCounter->visual().offset.x, 0);
}

TEST_F(HudButtonsTest, CancelTakesBackTheNewestOfItsKindAndTheQueuePartsGoWithTheLast) {
    StartBattle();
    friendly().SetGold(1000);
    Tap("BuildMiner");
    Tap("BuildMiner");
    // The taps change the queue at once, but the button's label is read only after a further frame
    // has let it catch up.
    RunFrames(1);
    HudUnitButton& miner = ButtonOf(UnitType::MINER);
    EXPECT_EQ(Text(miner.queueCount), "2");
    Tap("CancelMiner");
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 1);
    // Two were paid for and one price came back, so exactly one remains spent. After the second
    // cancel the full 1000 is there again.
    EXPECT_EQ(friendly().Gold(), 1000 - Cost(UnitType::MINER));
    EXPECT_EQ(sound().lastPlayed().key, "UnitBuild-Cancel");
    RunFrames(1);
    EXPECT_EQ(Text(miner.queueCount), "1");
    Tap("CancelMiner");
    RunFrames(1);
    EXPECT_EQ(friendly().Gold(), 1000);
    for (const platform::GameObject* part :
         {&miner.queueCount->gameObject(), &miner.buildTimer->gameObject(), &miner.cancelButton->gameObject()})
        EXPECT_FALSE(Shows(*part)) << part->name();
    // The label last read "1" before it was hidden. This catches a button that refreshes only when
    // the number differs from the last one it wrote.
    Tap("BuildMiner");
    RunFrames(1);
    EXPECT_TRUE(Shows(miner.queueCount->gameObject())) << "the same number again shows again";
    EXPECT_EQ(Text(miner.queueCount), "1");
}

// The order of the cases matters: a battle starts on defend, so attack comes first and defend
// last, and each first tap is a real change of stance.
TEST_F(HudButtonsTest, EachStanceToggleChangesTheStanceWithItsSoundAndOnlyOnAChange) {
    const struct {
        const char* toggle;
        Team::Stance stance;
        const char* sound;
    } cases[] = {{"AttackStance", Team::Stance::ATTACK, "Attack"},
                 {"GarrisonStance", Team::Stance::GARRISON, "ManTheFort"},
                 {"DefendStance", Team::Stance::DEFEND, "Defend"}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggle);
        Tap(c.toggle);
        EXPECT_EQ(friendly().stance, c.stance);
        EXPECT_EQ(sound().lastPlayed().key, c.sound);
        const int sounds = sound().playCount();
        // Tapping a toggle that is already on must neither switch it off nor play its sound again.
        Tap(c.toggle);
        EXPECT_EQ(friendly().stance, c.stance);
        EXPECT_EQ(sound().playCount(), sounds) << "the toggle already on changes nothing";
    }
    const int sounds = sound().playCount();
    // From here the handlers are called as a toggle would call them, with its new value, to show
    // that they check the stance themselves.
    hud().Defend(true);
    EXPECT_EQ(sound().playCount(), sounds) << "the stance is already defend";
    hud().Attack(false);
    EXPECT_EQ(friendly().stance, Team::Stance::DEFEND) << "a toggle that is off does nothing";
}

TEST_F(HudButtonsTest, TheStanceTogglesFollowAStanceChangedElsewhere) {
    StartBattle();
    EXPECT_TRUE(hud().defendToggle->isOn());
    // Changes the stance on the team itself, with no toggle involved. No frame runs before the
    // checks, so the toggles have to follow at once.
    friendly().Attack();
    EXPECT_TRUE(hud().attackToggle->isOn());
    EXPECT_FALSE(hud().defendToggle->isOn());
    // Counted after the team's own change, so that only the tap's sound is measured.
    const int sounds = sound().playCount();
    Tap("DefendStance");
    EXPECT_EQ(friendly().stance, Team::Stance::DEFEND) << "so the defend toggle can be pressed again";
    EXPECT_EQ(sound().playCount(), sounds + 1);
}

// The slots follow Hud::kButtonKinds: the miner has 0, RIZUVUREVA 1 and the giant 5. KING, VEDUV
// and ZOMBIE have no build button and so add no slot, and the order of the level's list makes no
// difference: giant, zombie, miner still gives slots 0 and 5.
TEST_F(HudButtonsTest, ALevelShowsExactlyTheButtonsOfItsFriendlyKindsWithTheirCosts) {
    const struct {
        std::vector<UnitType> kinds;
        std::vector<int> slots;
    } cases[] = {{{UnitType::MINER, UnitType::RIZUVUREVA}, {0, 1}},
                 {{UnitType::KING, UnitType::VEDUV}, {}},
                 {{UnitType::GIANT, UnitType::ZOMBIE, UnitType::MINER}, {0, 5}},
                 {{UnitType::ARCHER, UnitType::ZIVIZUVU, UnitType::DUROZOVO}, {2, 3, 4}}};
    StartBattle();
    for (const auto& c : cases) {
        // The list is replaced in a running battle, so the HUD has to be told to read it again
        // before the frame that shows the result.
        Level::Instance(*engine)->friendlyTeam.unitTypes = c.kinds;
        hud().UpdateHudForLockedUnits();
        RunFrames(1);
        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            HudUnitButton& button = *hud().hudUnitButtons[static_cast<std::size_t>(slot)];
            const bool listed = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            EXPECT_EQ(Shows(button.gameObject()), listed);
            // A hidden button must also stop responding, not just go out of sight.
            EXPECT_EQ(button.gameObject().GetComponent<platform::Button>()->interactable, listed);
            // Nothing is queued, so the cancel button stays hidden on the listed buttons as well.
            EXPECT_FALSE(Shows(button.cancelButton->gameObject()));
            if (listed) {
                EXPECT_EQ(Text(button.cost), std::to_string(Cost(Hud::kButtonKinds[static_cast<std::size_t>(slot)])));
            }
        }
    }
}

// The texts are read right after the setters, with no frame in between, so the counters must
// follow the team's values at once. 12345 shows that thousands get no separator, and 50 of 50
// covers a population exactly at the limit.
TEST_F(HudButtonsTest, TheCountersShowGoldAsAPlainNumberAndPopulationOverTheLimit) {
    StartBattle();
    const struct {
        int gold, population;
        const char* goldText;
        const char* populationText;
    } cases[] = {{0, 0, "0", "0/50"}, {12345, 12, "12345", "12/50"}, {1000000, 50, "1000000", "50/50"}};
    for (const auto& c : cases) {
        friendly().SetGold(c.gold);
        friendly().SetPopulation(c.population);
        EXPECT_EQ(Text(hud().goldText), c.goldText);
        EXPECT_EQ(Text(hud().populationText), c.populationText);
    }
}

// The miner is queued first and so trains while both of the others wait. It must take more than
// the 2 s run here, or the head of the queue would no longer be the miner when its spinner is
// compared.
TEST_F(HudButtonsTest, TheSpinnerRunsDownForTheUnitInTrainingAndStaysFullForTheOnesWaiting) {
    StartBattle();
    friendly().SetGold(5000);
    ASSERT_TRUE(friendly().QueueUnit(UnitType::MINER));
    ASSERT_TRUE(friendly().QueueUnit(UnitType::ZIVIZUVU));
    ASSERT_TRUE(friendly().QueueUnit(UnitType::ZIVIZUVU));
    RunSeconds(1);
    HudUnitButton& miner = ButtonOf(UnitType::MINER);
    HudUnitButton& zivizuvu = ButtonOf(UnitType::ZIVIZUVU);
    EXPECT_EQ(Text(zivizuvu.queueCount), "2");
    // Waiting units have used none of their time, so their spinner is still full after a second.
    EXPECT_FLOAT_EQ(zivizuvu.buildTimer->fillAmount(), 1);
    const float early = miner.buildTimer->fillAmount();
    EXPECT_LT(early, 1);
    RunSeconds(1);
    EXPECT_LT(miner.buildTimer->fillAmount(), early);
    const UnitBuildQueue& head = friendly().buildQueue.front();
    // The spinner shows the share of time left: 6 s remaining out of 8 would give 0.75.
    EXPECT_NEAR(miner.buildTimer->fillAmount(), head.timeRemaining / head.buildTime, 1e-4);
}

TEST_F(HudButtonsTest, AUnitWithNoBuildTimeLeavesItsSpinnerEmptyRatherThanDividingByZero) {
    // In floating point 0 / 0 is not a number and -0.02 / 0 is minus infinity; both must come out
    // as an empty spinner. An ordinary entry with 1 s left of 4 gives 0.25.
    EXPECT_EQ(HudUnitButton::SpinnerFill(0, 0), 0);
    EXPECT_EQ(HudUnitButton::SpinnerFill(-0.02f, 0), 0);
    EXPECT_FLOAT_EQ(HudUnitButton::SpinnerFill(1, 4), 0.25f);
    LoadBattle();  // paused: the entry stays at the head
    // Put in by hand, past QueueUnit and its price, so the count for the kind has to be raised as
    // well to agree with the queue.
    friendly().buildQueue.push_back({UnitType::MINER, 0, 0});
    friendly().numberOfUnitsInBuildQueues[UnitType::MINER] += 1;
    RunFrames(1);
    const float fill = ButtonOf(UnitType::MINER).buildTimer->fillAmount();
    // A value that is not a number would fail the next check too, but this one names the cause.
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_EQ(fill, 0);
}

TEST_F(HudButtonsTest, TrainingHasteMakesTheButtonsPulseAndSparkUntilItEnds) {
    StartBattle();
    HudUnitButton& button = ButtonOf(UnitType::RIZUVUREVA);
    ButtonSparkles& sparks = *button.whipActivatedParticleSystem;
    EXPECT_FALSE(button.outline->enabled());
    Spell* haste = Spell::Cast(*engine, Item::TRAINING_HASTE, friendly());
    ASSERT_NE(haste, nullptr);
    RunSeconds(0.5);
    EXPECT_TRUE(button.outline->enabled());
    EXPECT_TRUE(sparks.IsEmitting());
    EXPECT_GT(sparks.LiveSparks(), 0);
    // Kept to compare with a reading half a second later. If the pulse's timing is changed, take
    // care that the two readings do not fall on the same point of its swing.
    const float reach = button.outlineDistance;
    RunSeconds(0.5);
    EXPECT_NE(button.outlineDistance, reach) << "it pulses";
    // The sign is dropped because only the size of the distance is limited by pulseDistance.
    EXPECT_LE(std::fabs(button.outlineDistance), button.pulseDistance);
    engine->Destroy(&haste->gameObject());  // the haste ends with the frame
    // The first frame removes the destroyed spell at its end, and the second lets the button see
    // that the haste is over.
    RunFrames(2);
    EXPECT_FALSE(button.outline->enabled());
    EXPECT_FALSE(sparks.IsEmitting());
    EXPECT_GT(sparks.LiveSparks(), 0) << "the sparks out live on";
    // No new sparks come once emission stops, so after a full lifetime and a little more the last
    // one must be gone.
    RunSeconds(sparks.lifetime + 0.1);
    EXPECT_EQ(sparks.LiveSparks(), 0);
}

TEST_F(HudButtonsTest, APointerOnTheHudIsOverUiSoTheBattlefieldCanLeaveItAlone) {
    StartBattle();
    platform::EventSystem& events = platform::EventSystem::Current(*engine);
    for (const char* part : {"BuildMiner", "EconomyHudPanel", "AttackStance"}) {
        // The question is asked while the finger is still down, and the release follows before the
        // next part, so each part gets a press of its own.
        PointerDown(CentreOf(part));
        EXPECT_TRUE(events.IsPointerOverUi(kFinger)) << part;
        PointerUp(CentreOf(part));
    }
    const Vec2 field{640, 420};
    PointerDown(field);
    EXPECT_FALSE(events.IsPointerOverUi(kFinger)) << "the open field";
    PointerUp(field);
}

TEST_F(HudButtonsTest, ABattleOpensWithTheVeilOffFromItsFirstFrame) {
    LoadBattle();
    // Makes sure the test still covers a clock that has not yet reached kMenuLookSeconds. A longer
    // load would end that case unnoticed.
    EXPECT_LT(engine->clock().UnscaledTime(), Hud::kMenuLookSeconds) << "the program has only just started";
    EXPECT_EQ(hud().mobileBlur->Passes(), 0);
    EXPECT_FALSE(hud().mobileBlur->enabled());
}

TEST_F(HudButtonsTest, TheHudStepsAsideAndTheFieldDimsWhileThePauseMenuIsOpen) {
    StartBattle();
    MenuBlur& blur = *hud().mobileBlur;
    EXPECT_EQ(blur.Passes(), 0) << "a battle opens with the veil off";
    EXPECT_FALSE(blur.enabled());
    controller().OpenPauseMenu();
    std::vector<int> passes;
    // Each round reads before it runs its frame, so the eighth reading comes after seven frames.
    // Together they show the veil thickening without ever stepping back and ending at its limit.
    for (int frame = 0; frame < 8; ++frame, RunFrames(1)) passes.push_back(blur.Passes());
    EXPECT_TRUE(std::is_sorted(passes.begin(), passes.end()));
    EXPECT_EQ(passes.back(), MenuBlur::kMaxPasses) << "0.1 s of real time though the game is paused";
    EXPECT_TRUE(blur.enabled());
    EXPECT_FALSE(hud().mainHud->GetBool("isShowing"));
    // The menu is hidden directly, without the controller, so the HUD has to notice by itself that
    // it is gone, take the veil off and come back.
    hud().pauseMenu->SetActive(false);
    RunSeconds(0.15);
    EXPECT_EQ(blur.Passes(), 0);
    EXPECT_FALSE(blur.enabled());
    EXPECT_TRUE(hud().mainHud->GetBool("isShowing"));
}

TEST_F(HudButtonsTest, WithItsCanvasesOffTheHudTakesNoPointer) {
    StartBattle();
    friendly().SetGold(1000);
    hud().SetCanvasActive(false);
    // The button's place can still be worked out with the canvases off, so the press lands exactly
    // where the button would be. The tap at the end shows that the same spot buys again once they
    // are back on.
    const Vec2 at = CentreOf("BuildMiner");
    PointerDown(at);
    EXPECT_FALSE(platform::EventSystem::Current(*engine).IsPointerOverUi(kFinger));
    PointerUp(at);
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 0);
    hud().SetCanvasActive(true);
    Tap("BuildMiner");
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 1);
}

TEST_F(HudButtonsTest, TheBattlesViewOfTheButtonsIsWhereTheyAreOnScreen) {
    StartBattle();
    EXPECT_EQ(hud().ScreenPosition(hud().attackButton), CentreOf("AttackStance"));
    // Index 1 here is the same slot as in the HUD's own buttons, so the battle and the HUD must
    // agree on the order.
    EXPECT_EQ(hud().ScreenPosition(hud().unitBuildButtons[1]), CentreOf("BuildRizuvureva"));
    // Switched off in the battle's view of the buttons, not on the HUD's objects. The frame that
    // follows lets the HUD take it over, so the tap is refused although the gold would be enough.
    for (BattleScreen::Button& button : hud().unitBuildButtons) button.interactable = false;
    RunFrames(1);
    friendly().SetGold(1000);
    Tap("BuildMiner");
    EXPECT_EQ(friendly().NumberOfUnitsInBuildQueue(UnitType::MINER), 0) << "a level switched the buttons off";
}

}  // namespace
}  // namespace quendar::testing
