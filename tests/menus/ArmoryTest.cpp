// The armory on the headless game: its buttons' purchases and their limits,
// the bars, what shows for a slot's level or a mission's side, the
// fully-upgraded achievements, the Endless Undead barricade and the exits.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BattleRegistry.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "menus/ArmoryMenu.h"
#include "menus/ArmoryRoster.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/CampaignUpgrades.h"
#include "progress/EndlessUndeadData.h"
#include "services/RemoteConfig.h"
#include "services/SoundManager.h"
#include "store/SkinShopController.h"
#include "tests/menus/EndlessUndeadFixture.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using Achievement = AchievementsData::AchievementType;

// Each test stores a campaign through Open, enters the Armory scene and presses buttons by name,
// then reads the result from the shared CampaignData, the objects on screen or the last sound
// played. Tests may change the campaign data while the menu stays open; they save it before the
// next press.
class ArmoryTest : public EndlessUndeadFixture {
protected:
    // Fills the slot and opens the armory on it.
    ArmoryMenu& Open(int slot, int level, int points, const std::map<std::string, int>& upgrades = {}) {
        // The slot is selected and loaded before its fields are set, so level, points and upgrades
        // replace whatever the load brought in. The upgrades map is replaced whole: a second Open
        // in the same test starts with only the upgrades passed to it, none when the argument is
        // left out.
        CampaignData& data = CampaignData::Of(*engine);
        data.SetSaveSlot(slot);
        data.Load();
        data.level = level;
        data.upgradePoints = points;
        data.upgrades = upgrades;
        data.Save();
        LoaderDone();
        Enter("Armory");
        RunFrames(1);
        ArmoryMenu* menu = engine->FindObjectOfType<ArmoryMenu>();
        // An EXPECT, because gtest's ASSERT macros work only in functions that return void. The
        // reference returned belongs to the scene just entered, so a test that calls Open again
        // must use the new one.
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    CampaignData& data() { return CampaignData::Of(*engine); }
    std::string LastSound() { return SoundManager::Init(*engine).lastPlayed().key; }
    float Fill(const std::string& button) {
        // A button without a fill gives -1, which lies outside the 0 to 1 of a bar and so can't
        // pass for an empty one.
        platform::GameObject* fill = Named(button + "/Bar/Fill");
        return fill ? fill->GetComponent<platform::UiImage>()->fillAmount() : -1;
    }
    // Selects the upgrade by its button and buys a level with the buy button.
    void Buy(const std::string& key) {
        // A failed ASSERT here leaves only Buy; the calling test goes on to its own checks. The
        // order matters, since the buy button acts on the upgrade selected last.
        ASSERT_TRUE(Press(key)) << key;
        ASSERT_TRUE(Press("UpgradeButton"));
    }
    bool Active(const std::string& name) {
        // An object counts as inactive when it, or a parent of it, is hidden, and also when no
        // object has the name. Expecting false therefore doesn't prove that the object exists.
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
};

// Runs four purchases on each button with level and points set by hand. With a maximum of 3 the
// steps go from level 0 with 1 point to 1 with 0, stay at 1 with 0, go from 2 with 2 to 3 with 1,
// and stay at 3 with 2. An upgrade with a single level reaches its maximum on the first step,
// hence the choice of sound there.
TEST_F(ArmoryTest, EachButtonBuysOneLevelForAPointAndRefusesWithoutPointsOrPastTheMaximum) {
    ArmoryMenu& menu = Open(0, 12, 0);
    // The count is asserted first, so that an empty or shortened list can't let the loop pass
    // without testing each button.
    ASSERT_EQ(menu.upgradeButtons.size(), 14u);
    for (const ArmoryMenu::UpgradeButton& entry : menu.upgradeButtons) {
        SCOPED_TRACE(entry.upgrade);
        const int max = CampaignUpgrades::MaxLevel(entry.upgrade);
        struct Step {
            int level, points;     // before the press
            int levelAfter, pointsAfter;
            const char* sound;
        } steps[] = {
            {0, 1, 1, 0, max == 1 ? "ArmoryUpgradeMax" : "ArmoryUpgrade"},
            {1, 0, 1, 0, "Error"},                      // no point left
            {max - 1, 2, max, 1, "ArmoryUpgradeMax"},  // the last level
            {max, 2, max, 2, "Error"},                 // at the maximum the point is kept
        };
        for (const Step& step : steps) {
            // The values go straight into the data behind the open menu, so each press has to work
            // from the current data and not from what the menu read when it opened.
            data().upgrades[entry.upgrade] = step.level;
            data().upgradePoints = step.points;
            data().Save();
            // The entry holds a path, and only the part after the last slash is pressed. Without a
            // slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
            Buy(entry.button.substr(entry.button.rfind('/') + 1));
            EXPECT_EQ(data().GetUpgradeLevel(entry.upgrade), step.levelAfter) << step.level << "/" << step.points;
            EXPECT_EQ(data().upgradePoints, step.pointsAfter);
            EXPECT_EQ(LastSound(), step.sound);
            EXPECT_EQ(menu.selectedItem, entry.upgrade);
        }
        // Removed again so that the next upgrade is tested with the other levels absent, as at the
        // start.
        data().upgrades.erase(entry.upgrade);
    }
}

// Buy both selects and purchases, so one of the 3 points is spent and the counter reads 2. The
// selected button stops being interactable while another one stays open to a press.
TEST_F(ArmoryTest, SelectingShowsTheTitleAndDescriptionAndLocksOnlyThatButton) {
    ArmoryMenu& menu = Open(0, 12, 3);
    EXPECT_EQ(TextOf("Title"), "");
    EXPECT_EQ(TextOf("Description"), "");
    Buy("giant_health");
    EXPECT_EQ(TextOf("Title"), CampaignUpgrades::Title("giant_health"));
    EXPECT_EQ(TextOf("Description"), CampaignUpgrades::Description("giant_health"));
    EXPECT_FALSE(Named("giant_health")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(Named("miner_bag")->GetComponent<platform::Button>()->interactable);
    // The points text is read only after another frame has run, unlike the title and description,
    // which are checked right after the press.
    RunFrames(1);
    EXPECT_EQ(TextOf("UpgradePoints"), "2");
    EXPECT_EQ(menu.selectedItem, "giant_health");
}

// Three points are at hand, so the purchase can fail only for want of a selection.
TEST_F(ArmoryTest, BuyingWithNothingSelectedChangesNothing) {
    Open(0, 12, 3);
    ASSERT_TRUE(Press("UpgradeButton"));
    EXPECT_EQ(data().upgradePoints, 3);
    EXPECT_TRUE(data().upgrades.empty());
}

// The spear at level 2 fills 2/3 and the bag at level 3 fills the bar. The sword's first level
// isn't counted: level 1 gives (1 - 1) / 3 = 0, and the purchase to level 2 gives (2 - 1) / 3.
TEST_F(ArmoryTest, TheBarsShowTheLevelsAndTheSwordsGivenFirstLevelStartsEmpty) {
    Open(0, 12, 1, {{"rizuvureva_sword", 1}, {"zivizuvu_spear", 2}, {"miner_bag", 3}});
    EXPECT_FLOAT_EQ(Fill("rizuvureva_sword"), 0);
    EXPECT_FLOAT_EQ(Fill("zivizuvu_spear"), 2.f / 3);
    EXPECT_FLOAT_EQ(Fill("miner_bag"), 1);
    EXPECT_FLOAT_EQ(Fill("giant_health"), 0);
    EXPECT_TRUE(Active("miner_bag/Max"));
    EXPECT_FALSE(Active("miner_bag/Cost"));
    EXPECT_FALSE(Active("giant_health/Max"));
    Buy("rizuvureva_sword");
    EXPECT_FLOAT_EQ(Fill("rizuvureva_sword"), 1.f / 3);
}

// Compares the helmet on the preview's skeleton with the one the current skin names for the level,
// before and after a purchase takes it from 1 to 2.
TEST_F(ArmoryTest, TheArmyIsDressedInWhatItHasBoughtAndRedressedAfterAPurchase) {
    Open(0, 12, 1, {{"zivizuvu_helmet", 1}});
    auto* figure = Named("Previews/Zivizuvu")->GetComponent<platform::SkeletonAnimation>();
    ASSERT_TRUE(figure && figure->skeleton());
    const SkinShopController& skins = SkinShopController::Of(*engine);
    const std::string skin = SkinShopController::Of(*engine).GetCurrentSkin(UnitType::ZIVIZUVU)->name;
    // Looks the slot up on every call, so the second reading sees the change made by the purchase.
    const auto helm = [&] {
        const platform::Slot* slot = figure->skeleton()->FindSlot(Skin::SLOT_HELMET);
        return slot && slot->attachment ? slot->attachment->name : std::string("<none>");
    };
    // The fallback differs from the one in helm on purpose: an empty slot and a skin without an
    // entry give different texts, so two missing helmets never compare as equal.
    const auto helmAt = [&](int level) {
        return skins.GetAttachment(Skin::SkinableUnit::ZIVIZUVU, skin, Skin::SLOT_HELMET, level).value_or("<no skin>");
    };
    // If both levels had the same helmet, the last check would hold even without a change of
    // dress.
    ASSERT_NE(helmAt(1), helmAt(2));
    EXPECT_EQ(helm(), helmAt(1));
    Buy("zivizuvu_helmet");
    EXPECT_EQ(helm(), helmAt(2));
}

// The comparison with minLevel is strict: at level 5 a button with minLevel 4 shows and one with
// minLevel 5 does not.
TEST_F(ArmoryTest, ACampaignAtLevelFiveShowsTheArmyAndButtonsItHasReached) {
    ArmoryMenu& menu = Open(0, 5, 0);
    for (const auto& [preview, shown] : std::map<std::string, bool>{{"Miner", true},
                                                                    {"Archer", true},
                                                                    {"Zivizuvu", true},
                                                                    {"Rizuvureva", true},
                                                                    {"Durozovo", false},
                                                                    {"Giant", false}})
        EXPECT_EQ(Active("Previews/" + preview), shown) << preview;
    for (const ArmoryMenu::UpgradeButton& entry : menu.upgradeButtons)
        EXPECT_EQ(Active(entry.button), entry.minLevel < 5) << entry.upgrade;
}

// Opens the armory once for each slot at the same level and without points, so only the slot can
// cause the differences. Exactly one of the three backgrounds may be active, and the barricade
// button belongs to the Endless Undead slot alone.
TEST_F(ArmoryTest, EachModeHasItsBackgroundAndOnlyTheMissionsHaveAWayBack) {
    const struct {
        int slot;
        const char* background;
        bool back;
    } cases[] = {{0, "StandardBackground", false},
                 {CampaignData::TOURNAMENT_SAVE_SLOT, "TournamentBackground", false},
                 {CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, "EndlessBackground", false},
                 {CampaignData::SAGA_SAVE_SLOT, "StandardBackground", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Open(c.slot, 12, 0);
        for (const char* background : {"StandardBackground", "TournamentBackground", "EndlessBackground"})
            EXPECT_EQ(Active(background), std::string(background) == c.background) << background;
        EXPECT_EQ(Active("BackButton"), c.back);
        EXPECT_EQ(Active("EndlessUndeadBarricadeUpgrade"), c.slot == CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    }
}

TEST_F(ArmoryTest, AMissionShowsOnlyWhatItsSideFields) {
    // The two unit lists count together: Rizuvureva comes from startingUnits and the archer from
    // unitTypes. The miner is in neither, so its preview stays hidden although level 12 would
    // allow it.
    const platform::json attack = {{"levelType", "ATTACK"},
                                   {"friendlyTeam",
                                    {{"startingUnits", {"RIZUVUREVA"}}, {"unitTypes", {"ARCHER"}}, {"hasCastleArchers", false}}}};
    const ArmoryRoster roster = ArmoryRoster::ForMission(12, &attack);
    using P = ArmoryRoster::Preview;
    for (const auto& [preview, shown] : std::map<P, bool>{{P::RIZUVUREVA, true}, {P::ARCHER, true}, {P::MINER, false},
                                                          {P::ZIVIZUVU, false}, {P::DUROZOVO, false}, {P::GIANT, false},
                                                          {P::STATUE, false}, {P::CASTLE_ARCHER, false}})
        EXPECT_EQ(roster.Shows(preview), shown) << static_cast<int>(preview);
    // The menu is opened only for its list of buttons; the roster made above judges them. The
    // expected names follow the order of that list, so moving entries in it changes the result.
    ArmoryMenu& menu = Open(0, 12, 0);
    std::vector<std::string> shown;
    for (const ArmoryMenu::UpgradeButton& entry : menu.upgradeButtons)
        if (roster.ShowsButton(entry.upgrade, entry.unit, entry.minLevel)) shown.push_back(entry.upgrade);
    EXPECT_EQ(shown, (std::vector<std::string>{"vuzedivo_arrow", "rizuvureva_sword", "rizuvureva_speed"}));

    // This mission doesn't mention castle archers at all, yet both the statue and the castle
    // archers show, as the level type is DEFENCE.
    const platform::json defence = {{"levelType", "DEFENCE"}, {"friendlyTeam", {{"startingUnits", {"MINER"}}}}};
    const ArmoryRoster defending = ArmoryRoster::ForMission(12, &defence);
    EXPECT_EQ(defending.Shows(P::STATUE), true);
    EXPECT_EQ(defending.Shows(P::CASTLE_ARCHER), true);
    EXPECT_TRUE(defending.ShowsButton("castle_archer", UnitType::STATUE, 1));
    // The minimum level of 9 is met at level 12, so it is the side's lack of giants that hides the
    // button.
    EXPECT_FALSE(defending.ShowsButton("giant_health", UnitType::GIANT, 9));

    // Without a mission the level decides: the giant shows at 12. Castle archers stay hidden,
    // since no mission brings them.
    const ArmoryRoster none = ArmoryRoster::ForMission(12, nullptr);
    EXPECT_EQ(none.Shows(P::GIANT), true);
    EXPECT_EQ(none.Shows(P::CASTLE_ARCHER), false);
}

// The expected previews come from the same ArmoryRoster rules, built from the same template. The
// test thus proves that the armory uses the mission held in the registry; the rules themselves are
// tested above.
TEST_F(ArmoryTest, TheMissionHandedToTheBattleDecidesTheArmorysPreviews) {
    // Set before Open, because the armory picks its previews when the scene is entered.
    BattleRegistry::Of(*engine).levelPrefabToLoad = "Levels/Saga/1";
    const platform::json* mission = engine->templates().Get("Levels/Saga/1");
    ASSERT_NE(mission, nullptr);
    const ArmoryRoster roster = ArmoryRoster::ForMission(12, ArmoryRoster::LevelComponentOf(mission));
    // The capture has to exist before Open to catch the line logged on entering.
    platform::LogCapture log;
    Open(CampaignData::SAGA_SAVE_SLOT, 12, 1);
    EXPECT_TRUE(log.Contains("Set for loaded saga level: Levels/Saga/1"));
    using P = ArmoryRoster::Preview;
    for (const auto& [preview, kind] : std::map<std::string, P>{{"Miner", P::MINER},
                                                                {"Archer", P::ARCHER},
                                                                {"Zivizuvu", P::ZIVIZUVU},
                                                                {"Rizuvureva", P::RIZUVUREVA},
                                                                {"Durozovo", P::DUROZOVO},
                                                                {"Giant", P::GIANT},
                                                                {"Statue", P::STATUE},
                                                                {"CastleArcher", P::CASTLE_ARCHER}})
        EXPECT_EQ(Active("Previews/" + preview), roster.Shows(kind).value()) << preview;
    EXPECT_TRUE(Active("BackButton"));
}

// In each case all upgrades of a kind are at their maximum except the first, which is one level
// short. A press must leave the achievement locked, and buying the missing level must unlock it.
TEST_F(ArmoryTest, EveryFullyUpgradedKindUnlocksItsAchievementOnAPress) {
    const struct {
        Achievement achievement;
        std::vector<const char*> keys;
    } cases[] = {
        {Achievement::FULL_MINER, {"miner_bag", "miner_pickaxe"}},
        {Achievement::FULL_VUZEDIVO, {"vuzedivo_arrow"}},
        {Achievement::FULL_RIZUVUREVA, {"rizuvureva_speed", "rizuvureva_sword"}},
        {Achievement::FULL_ZIVIZUVU, {"zivizuvu_shield", "zivizuvu_spear", "zivizuvu_helmet"}},
        {Achievement::FULL_GIANT, {"giant_health"}},
        {Achievement::FULL_DUROZOVO, {"durozovo_stun", "durozovo_summon"}},
        {Achievement::FULL_STATUE, {"castle_archer", "statue_health", "statue_income"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.achievement));
        std::map<std::string, int> upgrades;
        for (const char* key : c.keys) upgrades[key] = CampaignUpgrades::MaxLevel(key);
        // The first key is the one bought below. For the arrow, whose maximum is 3, this leaves
        // level 2.
        upgrades[c.keys.front()] -= 1;
        Open(0, 12, 0, upgrades);
        // With no points and nothing selected this press can't buy anything, so it shows that
        // pressing alone doesn't grant the achievement.
        ASSERT_TRUE(Press("UpgradeButton"));
        EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(c.achievement)) << "one level short";
        data().upgradePoints = 1;
        data().Save();
        Buy(c.keys.front());
        EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(c.achievement));
    }
}

// The box is active in both halves, so only the trigger tells a purchase just made from an upgrade
// that was complete on entering.
TEST_F(ArmoryTest, CompletingAnUpgradeAnimatesItsBoxOnceAndAReturnShowsItDoneWithoutAnimation) {
    Open(0, 12, 1, {{"vuzedivo_arrow", 2}});
    // Fetched before the purchase, while the box may still be hidden; the lookup by name finds
    // inactive objects too.
    auto* animator = Named("vuzedivo_arrow/Max")->GetComponent<platform::UiAnimator>();
    Buy("vuzedivo_arrow");
    EXPECT_TRUE(Active("vuzedivo_arrow/Max"));
    EXPECT_TRUE(animator->GetTrigger("FullyUpgraded"));
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(Achievement::FULL_VUZEDIVO));

    // This enters the scene anew, so the animator is looked up again instead of reusing the
    // pointer from the previous one.
    Open(0, 12, 0, {{"vuzedivo_arrow", 3}});
    EXPECT_TRUE(Active("vuzedivo_arrow/Max"));
    EXPECT_FALSE(Named("vuzedivo_arrow/Max")->GetComponent<platform::UiAnimator>()->GetTrigger("FullyUpgraded"));
}

// Starts with a point, two wounded units and no barricade. The purchase takes the point, adds the
// gold, sets both health losses to 0 and fills the bar; a second one in the same night changes
// nothing.
TEST_F(ArmoryTest, TheBarricadeIsBoughtOncePerNightForAPointWithGoldAndHealing) {
    prefs().SetInt("endlessUndead_currentDay", 3);
    EndlessUndeadData::SetUnits(prefs(), {UnitType::MINER, UnitType::ZIVIZUVU}, {10.f, 35.f});
    // Read before the purchase, so the checks depend on the amount added and not on the gold a new
    // run begins with.
    const int gold = EndlessUndeadData::Gold(prefs());
    Open(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, 12, 1);
    EXPECT_FLOAT_EQ(Fill("EndlessUndeadBarricadeUpgrade"), 0);
    Buy("EndlessUndeadBarricadeUpgrade");
    EXPECT_TRUE(EndlessUndeadData::HasBarricade(prefs()));
    EXPECT_EQ(EndlessUndeadData::Gold(prefs()), gold + ArmoryMenu::kBarricadeGold);
    EXPECT_EQ(EndlessUndeadData::Units(prefs()).healthLoss, (std::vector<float>{0.f, 0.f}));
    EXPECT_EQ(data().upgradePoints, 0);
    EXPECT_FLOAT_EQ(Fill("EndlessUndeadBarricadeUpgrade"), 1);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(Achievement::ENDLESS_UNDEAD_BARRICADE));
    EXPECT_EQ(LastSound(), "ArmoryUpgrade");
    EXPECT_FALSE(Named("EndlessUndeadBarricadeUpgrade")->GetComponent<platform::Button>()->interactable);

    // A new point is given so that the refusal comes from the barricade already standing and not
    // from missing points. The upgrade is still selected, so the buy button alone is pressed.
    data().upgradePoints = 1;
    data().Save();
    ASSERT_TRUE(Press("UpgradeButton"));
    EXPECT_EQ(LastSound(), "Error") << "one barricade a night";
    EXPECT_EQ(data().upgradePoints, 1);
    EXPECT_EQ(EndlessUndeadData::Gold(prefs()), gold + ArmoryMenu::kBarricadeGold);
}

// Selecting works as usual, but with 0 points the purchase must leave no trace: neither the
// barricade nor its achievement.
TEST_F(ArmoryTest, TheBarricadeWithoutAPointIsRefused) {
    Open(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, 12, 0);
    Buy("EndlessUndeadBarricadeUpgrade");
    EXPECT_EQ(LastSound(), "Error");
    EXPECT_FALSE(EndlessUndeadData::HasBarricade(prefs()));
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(Achievement::ENDLESS_UNDEAD_BARRICADE));
}

TEST_F(ArmoryTest, TheExitsLeadOnByMode) {
    // One row for each way out. The scene and level are left empty where nothing should load or
    // where the level isn't checked, and the loop skips or swaps its checks accordingly.
    const struct Case {
        int slot;
        bool fromMap;
        int points;
        const char* press;  // a button, or "Escape" for the device's Back key
        const char* scene;  // what the loader is asked for; "" when the armory stays
        const char* level;  // the level handed to the battle, when it changes
    } cases[] = {
        {0, true, 0, "Ready", "Map", ""},
        {0, false, 0, "Ready", "Map", ""},  // no remote configuration sends the player through the shop
        {0, true, 2, "Ready", "", ""},      // points left: the reminder
        {0, true, 2, "Escape", "Map", ""},
        {0, true, 2, "LeaveAnyway", "Map", ""},
        {0, true, 0, "BackButton", "", ""},  // hidden outside the missions mode
        {CampaignData::TOURNAMENT_SAVE_SLOT, false, 0, "Escape", "Game", ""},
        {CampaignData::SAGA_SAVE_SLOT, false, 0, "Ready", "Game", ""},
        {CampaignData::SAGA_SAVE_SLOT, false, 0, "BackButton", "SagaMenu", ""},
        {CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, false, 0, "Ready", "Game", "Levels/Endless Undead/EndlessUndead"},
        {0, false, 0, "ShopButton", "Shop", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.press);
        // Both values are set again for every row and before Open, as earlier rows may have
        // changed them. The starting level differs from the Endless Undead one, so that row can
        // only pass if Ready replaces it.
        BattleRegistry::Of(*engine).levelPrefabToLoad = "Levels/Level3";
        ArmoryMenu::Of(*engine).justCameFromMap = c.fromMap;
        Open(c.slot, 12, c.points);
        if (std::string(c.press) == "Escape") {
            PressEscape();
        } else if (std::string(c.press) == "LeaveAnyway") {
            // The button sits in the reminder, which opens only after Ready is pressed with points
            // left.
            ASSERT_TRUE(Press("Ready"));
            ASSERT_TRUE(Press("LeaveAnyway"));
        } else {
            // The result isn't asserted, because in one row the button is hidden and the press is
            // meant to have no effect.
            Press(c.press);
        }
        if (*c.scene) {
            EXPECT_EQ(Requested(), c.scene);
        } else {
            // Half a second gives a load started by mistake the time to leave the scene before it
            // is checked.
            RunSeconds(0.5);
            EXPECT_EQ(engine->ActiveSceneName(), "Armory");
        }
        if (std::string(c.press) == "Ready" && c.points > 0) {
            EXPECT_TRUE(Active("PointsLeft"));
        }
        if (*c.level) {
            EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, c.level);
        }
    }
}

// With the remote configuration present, Ready leads to the shop unless the player came from the
// map. The table above covers the same exit without it, where the map comes next. No points are
// left here, so the reminder doesn't stand in the way.
TEST_F(ArmoryTest, AfterAWonCampaignBattleReadyGoesThroughTheShopWhoseBackLeadsToTheMap) {
    engine->CreateObject("RemoteConfig")->AddComponent<RemoteConfig>();
    ASSERT_NE(RemoteConfig::Instance(*engine), nullptr);
    Open(0, 3, 0);
    ASSERT_TRUE(Press("Ready"));
    ASSERT_TRUE(Reaches("Shop"));
    LoaderDone();
    ASSERT_TRUE(Press("ReadyButton"));
    EXPECT_TRUE(Reaches("Map"));
    // The detour through the shop must leave this unset. Only the map's own armory button sets it,
    // which the second half relies on.
    EXPECT_FALSE(ArmoryMenu::Of(*engine).justCameFromMap);

    LoaderDone();
    ASSERT_TRUE(Press("ArmoryButton"));
    ASSERT_TRUE(Reaches("Armory"));
    EXPECT_TRUE(ArmoryMenu::Of(*engine).justCameFromMap);
    LoaderDone();
    ASSERT_TRUE(Press("Ready"));
    EXPECT_TRUE(Reaches("Map")) << "entered from the map, Ready returns to it";
}

// Plays the same battle twice at level 3, first without upgrades and then after one purchase, so
// the statue's health can differ only through the level bought.
TEST_F(ArmoryTest, AStatueUpgradeBoughtInTheArmoryShowsInTheNextBattle) {
    const auto friendlyStatueHealth = [&] {
        // The frames come first, to let the battle place its units. Without a statue the result is
        // -1, which the ASSERT_GT on the first reading turns into a failure.
        RunFrames(2);
        for (const Unit* unit : Units(controller().FriendlyTeam()->units))
            if (unit && unit->type == Unit::Type::STATUE) return unit->health;
        return -1.f;
    };
    Open(0, 3, 1);
    LoadBattle("Level3");
    const float before = friendlyStatueHealth();
    ASSERT_GT(before, 0);
    // Stores the campaign again with no upgrades and one point, so the purchase starts from level
    // 0.
    Open(0, 3, 1);
    Buy("statue_health");
    LoadBattle("Level3");
    EXPECT_FLOAT_EQ(friendlyStatueHealth(), before * 2) << "one level doubles the statue's health";
}

}  // namespace
}  // namespace quendar::testing
