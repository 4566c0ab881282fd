/*
 * Checks a statue's income, health, hit guard, shield and defeat, and the crowns, size and sash of
 * the main statue. A test first saves the upgrade levels it needs, then builds a team around a
 * statue, then hits the statue or runs frames and compares gold, health or shown sprites. The
 * levels must be saved before the statue is made, because they decide its health and look. The
 * direction given to the team, 1 or -1, makes the statue the player's or the enemy's, and only the
 * player's follows the saved upgrades.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/Team.h"
#include "levels/Level.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CampaignData.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"
#include "units/HealthBar.h"
#include "units/MainStatue.h"
#include "units/Statue.h"
#include "units/Unit.h"

using namespace quendar;

namespace {

constexpr double kFrame = 1.0 / 60;

// A statue defending a team of its own, without a battle scene around it.
class StatueTest : public ::testing::Test {
protected:
    void SetUp() override { GameSetup::RegisterComponents(); }
    // The error code overload does not throw, so a preference file that was never written does not
    // fail the test.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(prefsPath, ignored);
    }

    // A preference file of the test's own: the upgrade levels are read from the saved slot.
    static platform::EngineOptions Options(const std::string& prefs) {
        platform::EngineOptions options;
        options.preferencesPath = prefs;
        return options;
    }

    // Makes a bare object with the component, or an instance of the prefab when a path is given,
    // and returns null if the prefab or its component is not there. The new team replaces the one
    // held by the fixture, so a test that calls this twice keeps only the last team, while the
    // earlier statue's object stays in the engine.
    template <class S = Statue>
    S* MakeTeamWithStatue(int direction, const std::string& prefab = {}) {
        platform::GameObject* object =
            prefab.empty() ? engine.CreateObject("Statue") : engine.Instantiate(prefab, platform::Vec3{0, -3.5f, 0});
        if (!object) return nullptr;
        if (prefab.empty()) object->AddComponent<S>();
        S* statue = object->GetComponent<S>();
        if (!statue) return nullptr;
        platform::GameObject* castle = engine.CreateObject("Castle");
        // The castle stands behind its own side: x is -30 for direction 1 and 30 for direction -1.
        castle->transform().SetLocalPosition({-30.f * direction, -1, 0});
        team = std::make_unique<Team>(castle, nullptr, direction, statue, variables);
        // Health is set only once the team exists, because the result depends on the side: with
        // health level 1 the same 1000 becomes 2000 for the player and stays 1000 for the enemy.
        statue->SetHealth(1000);
        return statue;
    }

    // Each call makes a new unit, so hits from separate calls count as hits by different
    // attackers.
    Unit* Attacker(Unit::Type type = Unit::Type::RIZUVUREVA) {
        auto* unit = engine.CreateObject("Attacker")->AddComponent<Unit>();
        unit->type = type;
        return unit;
    }

    // Fixes every argument but the amount and the attacker, so tests differ only in what the guard
    // and the shield look at. A null attacker is a hit from no unit.
    static void Hit(Statue& statue, float amount, Unit* inflictor) {
        statue.Damage(amount, 1, inflictor, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }

    void RunSeconds(double seconds) {
        // Adding a half rounds to the nearest whole frame, so an inexact quotient does not lose
        // one: 4.95 s is 297 frames and 0.1 s is 6.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine.RunFrame(kFrame);
    }

    // The process id and this counter together give each fixture its own file, even when several
    // test processes run at once.
    static inline int counter = 0;
    const std::string prefsPath = (std::filesystem::temp_directory_path() /
                                   ("quendar-statue-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db"))
                                      .string();
    // Members are built in the order they are declared, so the path must stand above the engine
    // that opens it. The team stands below the engine and is therefore destroyed before it.
    platform::Engine engine{Options(prefsPath)};
    Level::TeamVariables variables;
    std::unique_ptr<Team> team;
};

TEST_F(StatueTest, PaysFivePlusFivePerIncomeLevelEveryFiveSeconds) {
    const struct {
        int level;
        int perPayment;
    } cases[] = {{0, 5}, {1, 10}, {2, 15}};
    for (const auto& c : cases) {
        CampaignData::Of(engine).SetUpgradeLevel("statue_income", c.level);
        CampaignData::Of(engine).Save();  // the upgrade queries read the stored slot
        Statue* statue = MakeTeamWithStatue(1);
        const int start = team->Gold();
        // The checks stand just around the payments: nothing at 4.95 s, one payment at 5.05 s, and
        // a second by 10.15 s.
        RunSeconds(4.95);
        EXPECT_EQ(team->Gold(), start) << "level " << c.level;
        RunSeconds(0.1);
        EXPECT_EQ(team->Gold(), start + c.perPayment) << "level " << c.level;
        RunSeconds(5.1);
        EXPECT_EQ(team->Gold(), start + 2 * c.perPayment) << "level " << c.level;
        // The next round replaces the team but not this statue's object, so its income is switched
        // off before that team goes away.
        statue->isPassiveIncomeEnabled = false;
    }
}

TEST_F(StatueTest, TheEnemyStatueEarnsAtTheEnemysOwnLevelNotThePlayers) {
    // At the player's level 3 a payment would be 5 + 3 * 5 = 20; the enemy's statue must still get
    // the plain 5.
    CampaignData::Of(engine).SetUpgradeLevel("statue_income", 3);
    CampaignData::Of(engine).Save();  // the upgrade queries read the stored slot
    MakeTeamWithStatue(-1);
    const int start = team->Gold();
    RunSeconds(5.1);
    EXPECT_EQ(team->Gold(), start + 5);
}

TEST_F(StatueTest, NoIncomeWhileSwitchedOff) {
    Statue* statue = MakeTeamWithStatue(1);
    statue->isPassiveIncomeEnabled = false;
    const int start = team->Gold();
    RunSeconds(11);
    EXPECT_EQ(team->Gold(), start);
}

TEST_F(StatueTest, HealthUpgradeAppliesToTheFriendlyStatueOnly) {
    CampaignData::Of(engine).SetUpgradeLevel("statue_health", 1);
    CampaignData::Of(engine).Save();  // the upgrade queries read the stored slot
    EXPECT_FLOAT_EQ(MakeTeamWithStatue(1)->health, 2000);
    EXPECT_FLOAT_EQ(MakeTeamWithStatue(-1)->health, 1000);
}

TEST_F(StatueTest, HitsOfTwentyOrLessStopHurtingOnceMoreThanSevenOthersHitRecently) {
    Statue* statue = MakeTeamWithStatue(1);
    // The eighth attacker finds seven earlier hits, which is not yet more than seven, so all eight
    // land and take 80.
    for (int i = 0; i < 8; ++i) Hit(*statue, 10, Attacker());
    EXPECT_FLOAT_EQ(statue->health, 1000 - 80);

    Unit* ninth = Attacker();
    // Now eight others have hit, so the guard stops 20 but lets 21 through: 920 - 21 = 899.
    Hit(*statue, 20, ninth);
    EXPECT_FLOAT_EQ(statue->health, 920) << "a hit of exactly 20 is guarded";
    Hit(*statue, 21, ninth);
    EXPECT_FLOAT_EQ(statue->health, 899) << "a hit above 20 always passes";

    RunSeconds(4.1);
    Hit(*statue, 10, ninth);
    EXPECT_FLOAT_EQ(statue->health, 889) << "the eight hits are more than 4 s old";
}

TEST_F(StatueTest, AnAttackersOwnLatestHitDoesNotCountAgainstIt) {
    Statue* statue = MakeTeamWithStatue(1);
    for (int i = 0; i < 7; ++i) Hit(*statue, 10, Attacker());
    Unit* eighth = Attacker();
    Hit(*statue, 10, eighth);
    // If its own first hit counted, this one would face eight recent hits and be stopped. All
    // three land instead: 70 + 30 = 100.
    Hit(*statue, 10, eighth);
    Hit(*statue, 10, eighth);
    EXPECT_FLOAT_EQ(statue->health, 1000 - 100);
}

TEST_F(StatueTest, ArrowsAreGuardedButNeverRecorded) {
    Statue* statue = MakeTeamWithStatue(1);
    // Twenty different archers would soon pass the limit of seven if their hits were recorded. As
    // none is, each hit of 10 lands and health falls from 1000 to 800.
    for (int i = 0; i < 20; ++i) Hit(*statue, 10, Attacker(Unit::Type::ARCHER));
    EXPECT_TRUE(statue->recentAttacks.empty());
    EXPECT_FLOAT_EQ(statue->health, 800);
}

TEST_F(StatueTest, TheRecentHitsListKeepsOnlyTheLastFourSeconds) {
    Statue* statue = MakeTeamWithStatue(1);
    Unit* giant = Attacker(Unit::Type::GIANT);
    for (int i = 0; i < 40; ++i) {
        // A hit of 25 is above the guarded 20, so a long run of hits cannot be stopped by the
        // guard.
        Hit(*statue, 25, giant);
        RunSeconds(0.5);
    }
    // One hit every half second puts eight into a window of 4 s, or nine when the one at its edge
    // still counts.
    EXPECT_LE(statue->recentAttacks.size(), 9u);
    EXPECT_GE(statue->recentAttacks.size(), 8u);
}

TEST_F(StatueTest, TheShieldCutsHitsToATenthAndDoesNotCombineWithTheMinionFactor) {
    Statue* statue = MakeTeamWithStatue(1);
    EXPECT_FALSE(statue->IsShieldActivated());
    statue->ActivateShield();
    EXPECT_TRUE(statue->IsShieldActivated());
    // The shield alone leaves 10 of 100. With the minion factor of a half on top it would be 5 and
    // health would end at 995.
    Hit(*statue, 100, Attacker(Unit::Type::MINION));
    EXPECT_FLOAT_EQ(statue->health, 990);
    Hit(*statue, 100, nullptr);
    EXPECT_FLOAT_EQ(statue->health, 980);

    // Past its 8 s the shield is down and the minion factor works again: 980 - 50 = 930.
    RunSeconds(8.05);
    EXPECT_FALSE(statue->IsShieldActivated());
    Hit(*statue, 100, Attacker(Unit::Type::MINION));
    EXPECT_FLOAT_EQ(statue->health, 930);
}

TEST_F(StatueTest, StatusEffectsNeverTouchAStatue) {
    Statue* statue = MakeTeamWithStatue(1);
    statue->Poison(5);
    statue->Burn(8);
    statue->Slow();
    statue->Freeze();
    EXPECT_FALSE(statue->IsPoisoned());
    EXPECT_FALSE(statue->IsBurnt());
    EXPECT_FALSE(statue->IsSlowed());
    EXPECT_FALSE(statue->IsFrozen());
}

TEST_F(StatueTest, ADestroyedStatueLosesTheBattleForItsSideAndStopsPaying) {
    Statue* statue = MakeTeamWithStatue(1);
    EXPECT_FALSE(team->HasLost());
    Hit(*statue, 5000, nullptr);
    EXPECT_TRUE(team->HasLost());
    EXPECT_TRUE(std::find(team->units.begin(), team->units.end(), statue) == team->units.end());
    EXPECT_FALSE(statue->enabled());
    const int gold = team->Gold();
    // Longer than one payment interval of 5 s, so a statue that still paid would show up in the
    // gold.
    RunSeconds(6);
    EXPECT_EQ(team->Gold(), gold);
}

TEST_F(StatueTest, TheMainStatueShowsTheCrownOfItsIncomeLevel) {
    const struct {
        int level;
        // Crowns replace one another: level 2 shows the second crown alone, not the first two.
        std::vector<bool> shown;
    } cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {false, true, false}}};
    for (const auto& c : cases) {
        CampaignData::Of(engine).SetUpgradeLevel("statue_income", c.level);
        CampaignData::Of(engine).Save();  // the upgrade queries read the stored slot
        MainStatue* statue = MakeTeamWithStatue<MainStatue>(1, "Statues/MainStatue");
        ASSERT_NE(statue, nullptr);
        ASSERT_EQ(statue->crowns.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(statue->crowns[i]->activeSelf(), c.shown[i]) << "level " << c.level << " crown " << i;
    }
}

TEST_F(StatueTest, TheMainStatueGrowsWithItsHealthLevelAndTheEnemysIsMirrored) {
    CampaignData::Of(engine).SetUpgradeLevel("statue_health", 2);
    CampaignData::Of(engine).Save();  // the upgrade queries read the stored slot
    MainStatue* friendlyStatue = MakeTeamWithStatue<MainStatue>(1, "Statues/MainStatue");
    ASSERT_NE(friendlyStatue, nullptr);
    EXPECT_FLOAT_EQ(friendlyStatue->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(friendlyStatue->transform().localScale().y, 1.2f);
    MainStatue* enemyStatue = MakeTeamWithStatue<MainStatue>(-1, "Statues/EnemyStatue");
    ASSERT_NE(enemyStatue, nullptr);
    // The player's saved level 2 does not enlarge the enemy's statue: its size stays 1, and the
    // negative x turns it to face the other way.
    EXPECT_FLOAT_EQ(enemyStatue->transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(enemyStatue->transform().localScale().y, 1);
}

TEST_F(StatueTest, TheSashShowsOnlyWhenAllSixKindsWearTheSameSkin) {
    MainStatue* statue = MakeTeamWithStatue<MainStatue>(1, "Statues/MainStatue");
    ASSERT_NE(statue, nullptr);
    const auto shownSashes = [statue] {
        std::vector<std::string> names;
        for (const auto& sash : statue->sashSkins)
            if (sash.sprite->activeSelf()) names.push_back(sash.name);
        return names;
    };
    statue->SetupSkinSash({"gold", "gold", "gold", "gold", "gold", "gold"});
    EXPECT_TRUE(statue->isAllSameSkin);
    EXPECT_EQ(shownSashes(), std::vector<std::string>{"gold"});
    statue->SetupSkinSash({"gold", "gold", "gold", "shadow", "gold", "gold"});
    EXPECT_FALSE(statue->isAllSameSkin);
    EXPECT_TRUE(shownSashes().empty());
    // Six equal names are not enough: the default skin is no set, so it earns no sash.
    statue->SetupSkinSash({"default", "default", "default", "default", "default", "default"});
    EXPECT_FALSE(statue->isAllSameSkin);
    // Shows a sash directly by name, without regard to upper and lower case and without the check
    // for six equal skins.
    statue->SetSash("sHaDoW");
    EXPECT_EQ(shownSashes(), std::vector<std::string>{"shadow"});
}

TEST_F(StatueTest, TheSashFollowsTheSkinsEquippedInTheStore) {
    MainStatue* statue = MakeTeamWithStatue<MainStatue>(1, "Statues/MainStatue");
    ASSERT_NE(statue, nullptr);
    SkinShopController& store = SkinShopController::Of(engine);
    statue->SetupSkinSash();
    EXPECT_FALSE(statue->isAllSameSkin) << "every kind wears its free skin, whose sash is \"default\"";
    // The gold set's skins: "minerGold", "rizuvurevaGold", ...
    auto wear = [&store](Unit::Type kind, const std::string& set) {
        // Builds the store's key from the kind's name in lower case and the set, as in GIANT and
        // Shadow giving giantShadow.
        std::string name(Unit::TypeName(kind));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The skin is bought before it is put on. A failed ASSERT leaves only this lambda, not the
        // test around it.
        ASSERT_TRUE(store.Purchase(kind, name + set, true)) << name + set;
        ASSERT_TRUE(store.SetSkin(kind, name + set, false)) << name + set;
    };
    for (Unit::Type kind : MainStatue::kSashKinds) wear(kind, "Gold");
    statue->SetupSkinSash();
    EXPECT_TRUE(statue->isAllSameSkin);
    // One kind out of six in another set is enough to lose the match.
    wear(Unit::Type::GIANT, "Shadow");
    statue->SetupSkinSash();
    EXPECT_FALSE(statue->isAllSameSkin);
}

TEST_F(StatueTest, TheEnemyStatueWearsTheLevelsSashButEarnsNothingFromIt) {
    // Set before the team is made, because the team is given these variables when it is built.
    variables.sash = "Gold";
    MainStatue* statue = MakeTeamWithStatue<MainStatue>(-1, "Statues/EnemyStatue");
    ASSERT_NE(statue, nullptr);
    ASSERT_EQ(statue->sashSkins.size(), 2u);
    EXPECT_TRUE(statue->sashSkins[0].sprite->activeSelf());
    EXPECT_FALSE(statue->sashSkins[1].sprite->activeSelf());
    EXPECT_FALSE(statue->isAllSameSkin);
    // With the plain income off, any gold gained could come only from the sash. The wait of 11.5 s
    // is longer than the player's sash needs for its first payment in the next test.
    statue->isPassiveIncomeEnabled = false;
    const int start = team->Gold();
    RunSeconds(11.5);
    EXPECT_EQ(team->Gold(), start);
}

TEST_F(StatueTest, TheSashPaysFourGoldEveryTenSecondsAndHealsFive) {
    MainStatue* statue = MakeTeamWithStatue<MainStatue>(1, "Statues/MainStatue");
    ASSERT_NE(statue, nullptr);
    statue->isPassiveIncomeEnabled = false;
    statue->SetupSkinSash({"gold", "gold", "gold", "gold", "gold", "gold"});
    // Leaves 900 health, so there is room to see the 5 points healed.
    Hit(*statue, 100, nullptr);
    const int start = team->Gold();
    // The first payment falls between 10.5 s and 11.1 s of running, not at 10 s sharp, so no gold
    // is expected yet.
    RunSeconds(10.5);
    EXPECT_EQ(team->Gold(), start);
    RunSeconds(0.6);
    EXPECT_EQ(team->Gold(), start + 4);
    EXPECT_FLOAT_EQ(statue->health, 905) << "healed once 5 s had passed since the fixed stamp of 1.5 s";
}

}  // namespace
