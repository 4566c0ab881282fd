/*
 * Checks what the hud shows in the endless mode: alerts for newly met kinds, the pop-up an alert
 * opens, the cards counting survivors, and objects shown only on certain nights. Most tests start
 * an emptied battle through StartNight, place units by hand and let the clock run until the hud
 * reacts. Discovered kinds and the current day are kept in the preferences, so a test that needs
 * them writes them before the battle starts. The last test loads a stored save and a real battle
 * scene instead.
 */
#include <gtest/gtest.h>

#include "hud/EndlessUndeadAlert.h"
#include "hud/EndlessUndeadAlertManager.h"
#include "hud/EndlessUndeadConditionalShow.h"
#include "hud/EndlessUndeadNewUnitMenu.h"
#include "hud/EndlessUndeadSurvivingUnit.h"
#include "hud/EndlessUndeadSurvivorsDisplay.h"
#include "hud/StartOfGameScroll.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/EndlessUndeadController.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using GAME_TYPE = BattleLevel::GAME_TYPE;

// Starts the battle without units, so the alerts and counts seen come from the units a test builds
// itself.
class EndlessUndeadHudTest : public HudFixture {
protected:
    // A started battle of the game type with no starting units.
    void StartNight(GAME_TYPE type = GAME_TYPE::ENDLESS_UNDEAD) {
        // The game type and the empty unit lists are set before the first frames run, because the
        // level acts on them as it starts. StartGame comes after those frames, when the controller
        // and the teams are in place.
        auto* level = LoadSceneWithLevel<GameTypeLevel>();
        level->gameType = type;
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        controller().StartGame();
        RunFrames(1);
    }
    Team& enemy() { return *controller().EnemyTeam(); }
    // An enemy of the kind, standing `beyond` units on the friendly side of the enemy wall (negative: behind it).
    Combatant* Enemy(UnitType kind, float beyond) {
        // The enemy wall is at the right, so a larger beyond means further left: 8 stands 8 units
        // out on the field and -3 stands 3 units behind the wall. Only x is changed, so the unit
        // keeps the height it was built at.
        Combatant* unit = enemy().BuildUnit(kind, false, nullptr, nullptr);
        unit->transform().SetPosition(platform::Vec2{enemy().WallX() - beyond, unit->Position().y});
        return unit;
    }
    // The true also finds inactive objects, which is needed because the manager switches its own
    // object off outside this mode.
    EndlessUndeadAlertManager* Manager() { return engine->FindObjectOfType<EndlessUndeadAlertManager>(true); }
    int AlertsShown() {
        int shown = 0;
        // Adds each activeSelf as 0 or 1, so hidden alerts are looked at but do not count.
        for (auto* alert : engine->FindObjectsOfType<EndlessUndeadAlert>(true)) shown += alert->gameObject().activeSelf();
        return shown;
    }
    // Null when no alert is up, so a test asserts on the result before pressing it.
    EndlessUndeadAlert* FirstShownAlert() {
        for (auto* alert : engine->FindObjectsOfType<EndlessUndeadAlert>(true))
            if (alert->gameObject().activeSelf()) return alert;
        return nullptr;
    }
    bool Discovered(UnitType kind) {
        return platform::Preferences(*engine).GetInt(EndlessUndeadController::DiscoveredKey(kind)) == 1;
    }
    EndlessUndeadNewUnitMenu& PopUp() { return *EndlessUndeadNewUnitMenu::Instance(*engine); }
};

TEST_F(EndlessUndeadHudTest, OutsideEndlessUndeadTheAlertsHideThemselves) {
    StartNight(GAME_TYPE::CAMPAIGN);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->gameObject().activeSelf());
}

TEST_F(EndlessUndeadHudTest, ADeadKindIsAnnouncedOnceItComesLeftOfTheEnemyWall) {
    StartNight();
    Combatant* dead = Enemy(UnitType::ZOMBIE, -3);
    // Alerts are checked about once a second, so 1.1 seconds covers one check. None appearing then
    // is due to the wall and not to too short a wait.
    RunSeconds(1.1);
    EXPECT_EQ(AlertsShown(), 0) << "still behind its wall";
    dead->transform().SetPosition(platform::Vec2{enemy().WallX() - 6, dead->Position().y});
    RunSeconds(1.05);
    EXPECT_EQ(AlertsShown(), 1);
    EXPECT_TRUE(Discovered(UnitType::ZOMBIE));
    // Two more checks pass with the same unit in place, and the count must stay at 1.
    RunSeconds(2);
    EXPECT_EQ(AlertsShown(), 1) << "never twice in a run";
}

TEST_F(EndlessUndeadHudTest, AtMostOneNewAlertASecondAndTwoKindsAreNeverAnnounced) {
    StartNight();
    // The two kinds that get no alert are built first, so if they took a turn the counts after one
    // and two seconds would be wrong.
    for (UnitType kind : {UnitType::ZOMBIE_RISER_CRAWLER, UnitType::ZOMBIE_KAI_GIANT, UnitType::ZOMBIE_TANK,
                          UnitType::ZOMBIE_RUNNER})
        Enemy(kind, 8);
    RunSeconds(1.05);
    EXPECT_EQ(AlertsShown(), 1);
    RunSeconds(1);
    EXPECT_EQ(AlertsShown(), 2);
    RunSeconds(3);
    // Three further checks with all four units out add nothing, since only the tank and the runner
    // can be announced.
    EXPECT_EQ(AlertsShown(), 2);
    EXPECT_TRUE(Discovered(UnitType::ZOMBIE_RUNNER));
    EXPECT_TRUE(Discovered(UnitType::ZOMBIE_TANK));
    EXPECT_FALSE(Discovered(UnitType::ZOMBIE_RISER_CRAWLER));
    EXPECT_FALSE(Discovered(UnitType::ZOMBIE_KAI_GIANT));
}

TEST_F(EndlessUndeadHudTest, AKindAlreadyAnnouncedInTheRunIsNotAnnouncedAgain) {
    // Written before StartNight, so the run begins with this kind already known.
    platform::Preferences(*engine).SetInt(EndlessUndeadController::DiscoveredKey(UnitType::ZOMBIE_THROWER), 1);
    StartNight();
    Enemy(UnitType::ZOMBIE_THROWER, 8);
    // Asks the manager directly and then waits out two checks, so both the rule and its effect on
    // the screen are covered.
    EXPECT_FALSE(Manager()->ShouldShowNotificationForUnit(UnitType::ZOMBIE_THROWER));
    RunSeconds(2.1);
    EXPECT_EQ(AlertsShown(), 0);
}

TEST_F(EndlessUndeadHudTest, TappingAnAlertPausesOnThePopUpAndClosingGivesBackTheTimeScaleItFound) {
    StartNight();
    Enemy(UnitType::ZOMBIE_TANK, 8);
    RunSeconds(1.05);
    EndlessUndeadAlert* alert = FirstShownAlert();
    ASSERT_NE(alert, nullptr);
    // A scale other than 1 shows that closing restores the value found at opening and does not
    // simply set normal speed.
    engine->clock().SetTimeScale(2);  // the battle sped up
    alert->gameObject().GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(alert->gameObject().activeSelf());
    EXPECT_TRUE(PopUp().gameObject().activeSelf());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    EXPECT_EQ(PopUp().title.Get()->text, "Tank!");
    RunFrames(2);
    // The clock already stands at 0 here. If this second Show stored the scale again, closing
    // would restore 0 and the battle would stay frozen; the 2 from the first must survive.
    PopUp().Show(UnitType::ZOMBIE_TANK);  // a second tap while it is up
    engine->Find("CloseNewUnitMenu")->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(PopUp().gameObject().activeSelf());
    EXPECT_EQ(engine->clock().TimeScale(), 2);
}

TEST_F(EndlessUndeadHudTest, APopUpForAKindWithoutAnEntryChangesNothing) {
    StartNight();
    // A kind without an entry yields data with an empty title. Show must then leave both the menu
    // and the clock alone, or the battle would pause behind nothing.
    PopUp().Show(UnitType::GIANT);
    EXPECT_FALSE(PopUp().gameObject().activeSelf());
    EXPECT_EQ(engine->clock().TimeScale(), 1);
    EXPECT_TRUE(PopUp().GetNewUnitData(UnitType::GIANT).title.empty());
    EXPECT_EQ(PopUp().GetNewUnitData(UnitType::ZOMBIE_KAI).title, "Kai");
    // Each kind the controller looks for needs a text, so adding one to unitsToCheckFor without an
    // entry fails here.
    for (UnitType kind : EndlessUndeadController::unitsToCheckFor)
        EXPECT_FALSE(PopUp().GetNewUnitData(kind).description.empty()) << static_cast<int>(kind);
}

TEST_F(EndlessUndeadHudTest, SurvivorCardsCountTheirKindAndItsExtraKindsAndHideAtNone) {
    StartNight();
    for (UnitType kind : {UnitType::RIZUVUREVA, UnitType::RIZUVUREVA, UnitType::RIZUVUREVA_ENDLESS_UNDEAD,
                          UnitType::ARCHER})
        friendly().BuildUnit(kind, false, nullptr, nullptr);
    platform::GameObject* display = hud().startOfGameScroll->endlessUndeadSurvivorsDisplay.Get();
    // Switching the display off and on makes the cards count again now that the units exist. No
    // frame is run before they are read, so the count has to happen on the switch itself.
    display->SetActive(false);
    display->SetActive(true);
    std::vector<EndlessUndeadSurvivingUnit*> cards;
    display->GetComponentsInChildren<EndlessUndeadSurvivingUnit>(cards, true);
    const auto& shows = display->GetComponent<EndlessUndeadSurvivorsDisplay>()->unitsToShow;
    // The cards and unitsToShow are matched by index below, so a difference in length must stop
    // the test before the loop.
    ASSERT_EQ(cards.size(), shows.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        // Two Rizuvurevas and one of the endless kind add up to 3 on a single card, the archer
        // gives 1, and a card with 0 is hidden.
        const int expected = shows[i].type == UnitType::RIZUVUREVA ? 3 : shows[i].type == UnitType::ARCHER ? 1 : 0;
        EXPECT_EQ(cards[i]->gameObject().activeSelf(), expected != 0);
        if (expected) {
            EXPECT_EQ(cards[i]->text.Get()->text, "x" + std::to_string(expected));
        }
    }
}

TEST_F(EndlessUndeadHudTest, AConditionalShowDecidesOnceByModeAndNight) {
    struct Case {
        bool endless;
        // Nights are counted from 1, so day 4 is night 5 and matches a levelToShowAt of 5, while
        // days 3 and 5 miss it unless showForAllAbove lets the later one through.
        int day;  // CurrentDay, from 0
        int levelToShowAt;
        bool allAbove, onlyEndless, onlyNotEndless;
        bool shown;
    } cases[] = {
        {true, 4, 5, false, false, false, true},  {true, 4, 5, false, false, true, true},
        {true, 3, 5, false, true, false, false},  {true, 5, 5, false, true, false, false},
        {true, 5, 5, true, false, false, true},   {true, 2, 5, true, true, false, false},
        {true, 2, 0, false, true, false, true},   {true, 2, 0, false, false, true, false},
        {false, 4, 5, false, false, true, true},  {false, 4, 5, false, true, false, false},
    };
    // With a levelToShowAt of 0 the night plays no part and the mode flags alone decide. In the
    // endless mode a matching night shows the object even with onlyIfNotEndlessUndead set, as the
    // second row has it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.endless << " day " << c.day << " at " << c.levelToShowAt);
        platform::Preferences(*engine).SetInt("endlessUndead_currentDay", c.day);
        StartNight(c.endless ? GAME_TYPE::ENDLESS_UNDEAD : GAME_TYPE::CAMPAIGN);
        platform::GameObject* object = engine->CreateObject("Tip");
        auto* show = object->AddComponent<EndlessUndeadConditionalShow>();
        // The fields are filled in before the first frame, because the component decides on that
        // frame and then disables itself; later changes would not be seen.
        show->levelToShowAt = c.levelToShowAt;
        show->showForAllAbove = c.allAbove;
        show->onlyIfEndlessUndead = c.onlyEndless;
        show->onlyIfNotEndlessUndead = c.onlyNotEndless;
        RunFrames(1);
        EXPECT_EQ(object->activeSelf(), c.shown);
        EXPECT_TRUE(show->hasInit);
        EXPECT_FALSE(show->enabled());
    }
}

}  // namespace
}  // namespace quendar::testing

namespace quendar::testing {
namespace {

TEST_F(EndlessUndeadHudTest, TheScrollOfAShippedNightCountsTheSurvivorsBroughtIn) {
    platform::PreferenceStore& prefs = platform::Preferences(*engine);
    prefs.SetInt("endlessUndead_currentDay", 1);
    // Both lists have four entries, one loss for each unit. The save must be written before Load
    // reads it, and the slot chosen before that, or the battle would start without these
    // survivors.
    prefs.SetString("endlessUndead_units", R"({"units":[1,1,2,6],"healthLoss":[0,0,0,0]})");
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    CampaignData::Of(*engine).Load();
    LoadBattle("Endless Undead/EndlessUndead");
    RunFrames(2);
    platform::GameObject* display = hud().startOfGameScroll->endlessUndeadSurvivorsDisplay.Get();
    ASSERT_TRUE(display->activeSelf());
    std::vector<EndlessUndeadSurvivingUnit*> cards;
    display->GetComponentsInChildren<EndlessUndeadSurvivingUnit>(cards, true);
    const auto& shows = display->GetComponent<EndlessUndeadSurvivorsDisplay>()->unitsToShow;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Only the Rizuvureva card is checked; the cards and unitsToShow go by the same index.
        if (shows[i].type != UnitType::RIZUVUREVA) continue;
        EXPECT_TRUE(cards[i]->gameObject().activeSelf());
        EXPECT_EQ(cards[i]->text.Get()->text, "x2");
    }
    EXPECT_TRUE(Manager()->gameObject().activeSelf()) << "the night's alerts are on";
}

}  // namespace
}  // namespace quendar::testing
