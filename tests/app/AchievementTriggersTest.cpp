// Every achievement's trigger as one table: what the player or the game does,
// on a fresh installation, and exactly which achievements are unlocked after
// it (no others). Battle triggers are played on the real battle headless:
// units built by their teams, taken under control and driven with the keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/GameConstants.h"
#include "levels/EndlessUndead.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignUpgrades.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "progress/TournamentData.h"
#include "tests/hud/HudFixture.h"
#include "units/Miner.h"
#include "units/Zombie.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;
using D = CampaignData::DIFFICULTY;
using Key = platform::Key;

constexpr float kY = -3.5f;
constexpr float kDeadlyBlow = 100000;

// A level that allows no achievements, as a lesson does before its last step.
class LessonLevel : public Level {
public:
    bool CanActivateAchievements() override { return false; }
};

class AchievementTriggersTest : public HudFixture {
protected:
    struct Trigger {
        const char* what;
        std::function<void()> act;
        std::set<A> unlocks;
    };

    // Plays each row on a fresh installation and checks the unlocked set; what the rows unlock together.
    std::set<A> Check(const std::vector<Trigger>& table) {
        std::set<A> all;
        for (const Trigger& row : table) {
            all.insert(row.unlocks.begin(), row.unlocks.end());
            SCOPED_TRACE(row.what);
            TearDown();
            SetUp();
            row.act();
            std::set<std::string> expected;
            for (A a : row.unlocks) expected.insert(AchievementsData::Row(a).name);
            const std::vector<std::string> names = AchievementsData::Of(*engine).UnlockedNames();
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
        }
        return all;
    }

    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    Team& enemy() { return *controller().EnemyTeam(); }

    // A unit of the side at a place, its own AI off so that only the test moves it.
    Unit* Stand(Team& team, UnitType kind, platform::Vec2 at) {
        Unit* unit = AsUnit(team.BuildUnit(kind, true, nullptr, nullptr));
        if (!unit) return nullptr;
        unit->SetPosition(at);
        unit->IsAiDisabled(true);
        return unit;
    }
    // An enemy facing the friendly side, or facing away from it.
    Unit* Foe(UnitType kind, float x, bool facingAway = false) {
        Unit* foe = Stand(enemy(), kind, {x, kY});
        if (foe) foe->directionFacing = facingAway ? 1 : -1;
        return foe;
    }
    // A blow from the left (moving right) by the inflictor.
    static void Strike(Unit& target, float amount, Unit* inflictor, bool headShot = false) {
        target.Damage(amount, 1, inflictor, headShot, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
    // The player's unit of the kind kills an enemy swordsman facing it; the slot's sword upgrade as given.
    void KillAs(UnitType kind, bool controlled = true, int swordUpgrade = 0) {
        StartBattle();
        CampaignData::Of(*engine).SetUpgradeLevel(CampaignUpgrades::U_RIZUVUREVA_SWORD, swordUpgrade);
        CampaignData::Of(*engine).Save();  // the upgrade queries read the saved slot
        Unit* player = Stand(friendly(), kind, {-0.5f, kY});
        Unit* target = Foe(UnitType::RIZUVUREVA, 0);
        ASSERT_TRUE(player && target);
        if (controlled) Control(*player);
        Strike(*target, kDeadlyBlow, player);
        ASSERT_TRUE(target->IsDead());
    }
    // In a new battle, the controlled unit of the kind presses the key once.
    void PressAs(UnitType kind, Key key) {
        StartBattle();
        PressWith(kind, key);
    }
    // The controlled unit of the kind presses the key once, after a moment to find its feet.
    void PressWith(UnitType kind, Key key) {
        Unit* unit = Field(kind, {0, -3.2f});
        ASSERT_NE(unit, nullptr);
        Control(*unit);
        RunSeconds(0.5);
        KeyDown(key);
        RunSeconds(0.2);
        KeyUp(key);
    }
    // Builds units of the kind for the side until it has count living ones.
    static void BuildUpTo(Team& team, UnitType kind, int count) {
        while (team.NumberOfUnitsOfType(kind) < count) ASSERT_TRUE(team.BuildUnit(kind, true, nullptr, nullptr));
    }
    // The last campaign level (or a bonus level) won in battle on the difficulty, points as given before it.
    void WinCampaignLevel(D difficulty, int won, int pointsBefore, const std::vector<int>& bonusDone = {}) {
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(0);
        campaign.Reset();
        GameTypeLevel* level = LoadSceneWithLevel<GameTypeLevel>();
        level->gameType = Level::GAME_TYPE::CAMPAIGN;
        RunFrames(1);
        campaign.difficulty = difficulty;
        campaign.level = CampaignData::CAMPAIGN_FINISHED_LEVEL;
        campaign.isCampaignFinished = won > CampaignData::CAMPAIGN_FINISHED_LEVEL;
        campaign.campaignMapLevelSelected = won;
        campaign.upgradePoints = pointsBefore;
        for (int bonus : bonusDone) campaign.bonusLevelsComplete[bonus] = true;
        campaign.Save();
        controller().StartGame();
        controller().Win();
        RunSeconds(3.1);
    }
    // A tournament won on the difficulty, with crowns held from earlier ones.
    void WinTournament(D difficulty, int crownsBefore) {
        TournamentData& tournament = TournamentData::Of(*engine);
        tournament.Load();
        tournament.crownsHard = crownsBefore;
        ASSERT_TRUE(tournament.StartTournament(difficulty));
        for (int round = 0; round < 4; ++round) tournament.ProgressToNextRound();
        tournament.FinishTournament();
    }
    // The Endless Undead night (from 0) played and won, with the survivors stored from the night before.
    void WinNight(int day, const std::vector<UnitType>& survivors = {}) {
        prefs().SetInt("endlessUndead_currentDay", day);
        if (!survivors.empty())
            EndlessUndeadData::SetUnits(prefs(), survivors, std::vector<float>(survivors.size(), 0.f));
        EndlessUndeadController::Of(*engine).SwitchToEndlessUndeadMode();
        LoadBattle("Endless Undead/EndlessUndead");
        RunFrames(1);
        controller().StartGame();
        RunFrames(1);
        auto* night = dynamic_cast<EndlessUndead*>(Level::Instance(*engine));
        ASSERT_NE(night, nullptr);
        night->Win();
    }
    // An enemy dead unit killed for good (a head shot) by a friendly unit the player does not control,
    // after the given total of kills over all runs.
    void KillTheDeadAfter(int totalKilled) {
        prefs().SetInt("endlessUndead_totalZombiesKilled", totalKilled);
        StartBattle();
        Unit* archer = Stand(friendly(), UnitType::ARCHER, {-2, kY});
        auto* dead = dynamic_cast<Zombie*>(Foe(UnitType::ZOMBIE, 0));
        ASSERT_TRUE(archer && dead);
        while (dead->IsRising()) RunFrames(1);
        Strike(*dead, kDeadlyBlow, archer, true);
        ASSERT_TRUE(dead->IsDead());
    }
    // The armory of the slot with one point and every upgrade in keys at its top but the first one
    // short by a level; that level bought with the armory's buttons.
    void BuyLastLevel(const std::vector<const char*>& keys) {
        std::map<std::string, int> upgrades;
        for (const char* key : keys) upgrades[key] = CampaignUpgrades::MaxLevel(key);
        upgrades[keys.front()] -= 1;
        OpenArmory(0, upgrades);
        Buy(keys.front());
    }
    void OpenArmory(int slot, const std::map<std::string, int>& upgrades = {}) {
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(slot);
        campaign.Load();
        campaign.level = CampaignData::CAMPAIGN_FINISHED_LEVEL;
        campaign.upgradePoints = 1;
        campaign.upgrades = upgrades;
        campaign.Save();
        engine->LoadScene("Armory");
        RunFrames(2);  // the scene, then its screen's start
    }
    // Selects the upgrade by its button and buys a level with the buy button.
    void Buy(const std::string& button) {
        Press(button);
        Press("UpgradeButton");
    }
    void Press(const std::string& name) {
        platform::GameObject* object = engine->Find(name);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << name << " is not shown";
        button->Press();
    }
};

TEST_F(AchievementTriggersTest, WhatTheGameDoesUnlocksExactlyItsAchievements) {
    const std::set<A> unlocked = Check({
        // ---- in battle
        {"the player's Rizuvureva with its sword upgrade kills an enemy",
         [this] { KillAs(UnitType::RIZUVUREVA, true, 1); },
         {A::FIRST_KILL_AS_RIZUVUREVA}},
        {"the player's Rizuvureva without its sword upgrade kills an enemy", [this] { KillAs(UnitType::RIZUVUREVA); },
         {}},
        {"the player's Vuzedivo kills an enemy", [this] { KillAs(UnitType::ARCHER); }, {A::FIRST_KILL_AS_ARCHER}},
        {"the player's Zivizuvu kills an enemy", [this] { KillAs(UnitType::ZIVIZUVU); }, {A::FIRST_KILL_AS_ZIVIZUVU}},
        {"the player's Durozovo kills an enemy", [this] { KillAs(UnitType::DUROZOVO); }, {A::FIRST_KILL_AS_DUROZOVO}},
        {"the player's Giant kills an enemy", [this] { KillAs(UnitType::GIANT); }, {A::FIRST_KILL_AS_GIANT}},
        {"a Giant the player does not control kills an enemy", [this] { KillAs(UnitType::GIANT, false); }, {}},
        {"the player's unit strikes an enemy in the back",
         [this] {
             StartBattle();
             Unit* player = Stand(friendly(), UnitType::RIZUVUREVA, {0, kY});
             Unit* foe = Foe(UnitType::RIZUVUREVA, 0.5f, true);
             ASSERT_TRUE(player && foe);
             foe->health = 1000;
             Control(*player);
             Strike(*foe, 20, player);
         },
         {A::DAMAGE_FROM_BEHIND}},
        {"the player's Zivizuvu throws its spear (F)", [this] { PressAs(UnitType::ZIVIZUVU, Key::F); },
         {A::THROW_A_SPEAR}},
        {"the player's Rizuvureva jump-attacks (F)", [this] { PressAs(UnitType::RIZUVUREVA, Key::F); },
         {A::SWORD_JUMP}},
        {"the player's miner drops off a bag of gold at the wall",
         [this] {
             StartBattle();
             Unit* miner = Field(UnitType::MINER, {friendly().wall->transform().Position().x, kY});
             ASSERT_NE(miner, nullptr);
             static_cast<Miner*>(miner)->goldInBag = 10;
             Control(*miner);
             RunFrames(2);
         },
         {A::DROP_OFF_GOLD}},
        {"the player's side queues units up to the population limit",
         [this] {
             StartBattle();
             friendly().SetGold(1000000);
             friendly().SetPopulation(0);
             while (friendly().QueueUnit(UnitType::RIZUVUREVA)) {
             }
             ASSERT_EQ(friendly().GetPopulation(), GameConstants::PopulationLimit);
         },
         {A::MAX_POPULATION}},
        {"the player's side builds its eighth miner",
         [this] {
             StartBattle();
             BuildUpTo(friendly(), UnitType::MINER, 8);
         },
         {A::EIGHT_MINERS}},
        {"the player's side builds its eighth Zivizuvu",
         [this] {
             StartBattle();
             BuildUpTo(friendly(), UnitType::ZIVIZUVU, 8);
         },
         {A::PHALANX}},
        {"the player's side builds its twelfth Vuzedivo",
         [this] {
             StartBattle();
             BuildUpTo(friendly(), UnitType::ARCHER, 12);
         },
         {A::ARCHER_CLAN}},
        {"the computer's side builds twelve Vuzedivos",
         [this] {
             StartBattle();
             BuildUpTo(enemy(), UnitType::ARCHER, 12);
         },
         {}},
        {"the player jump-attacks in a lesson that allows no achievements yet",
         [this] {
             LessonLevel* lesson = LoadSceneWithLevel<LessonLevel>();
             lesson->friendlyTeam.startingUnits.clear();
             lesson->enemyTeam.startingUnits.clear();
             RunFrames(2);
             controller().StartGame();
             RunSeconds(0.3);
             PressWith(UnitType::RIZUVUREVA, Key::F);
         },
         {}},
        // ---- in Endless Undead
        {"the first night won", [this] { WinNight(0); }, {A::ENDLESS_UNDEAD_1_DAY}},
        {"the fifth night won", [this] { WinNight(4); }, {A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {"the tenth night won without Rodeved", [this] { WinNight(9, {UnitType::ARCHER}); },
         {A::ENDLESS_UNDEAD_10_DAY, A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {"the tenth night won with Rodeved alive", [this] { WinNight(9, {UnitType::ZIVIZUVU_RODEVED}); },
         {A::ENDLESS_UNDEAD_RODEVED_LIVES, A::ENDLESS_UNDEAD_10_DAY, A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {"the twentieth night won", [this] { WinNight(19, {UnitType::ARCHER}); },
         {A::ENDLESS_UNDEAD_20_DAY, A::ENDLESS_UNDEAD_10_DAY, A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {"the 99th dead killed over all runs", [this] { KillTheDeadAfter(98); }, {}},
        {"the 100th dead killed over all runs", [this] { KillTheDeadAfter(99); }, {A::ENDLESS_UNDEAD_KILL_100}},
        {"the 1000th dead killed over all runs", [this] { KillTheDeadAfter(999); },
         {A::ENDLESS_UNDEAD_KILL_1000, A::ENDLESS_UNDEAD_KILL_100}},
        {"the player's Vuzedivo kills a Dead-Kai",
         [this] {
             StartBattle();
             Unit* archer = Stand(friendly(), UnitType::ARCHER, {-2, kY});
             auto* kai = dynamic_cast<Zombie*>(Foe(UnitType::ZOMBIE_KAI, 0));
             ASSERT_TRUE(archer && kai);
             while (kai->IsRising()) RunFrames(1);
             Control(*archer);
             Strike(*kai, kDeadlyBlow, archer);
         },
         {A::ENDLESS_UNDEAD_KILL_KAI_WITH_USER, A::FIRST_KILL_AS_ARCHER}},
        {"the run's armory builds the barricade",
         [this] {
             OpenArmory(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
             Buy("EndlessUndeadBarricadeUpgrade");
         },
         {A::ENDLESS_UNDEAD_BARRICADE}},
        // ---- the campaign, the armory and the tournament
        {"the last campaign level won on Normal with every point spent but its own",
         [this] { WinCampaignLevel(D::NORMAL, 12, 20); }, {A::FINISH_NORMAL}},
        {"the last campaign level won on Hard without spending a point", [this] { WinCampaignLevel(D::HARD, 12, 22); },
         {A::FINISH_HARD, A::DONT_NEED_NO_UPGRADES}},
        {"the last campaign level won on Insane", [this] { WinCampaignLevel(D::INSANE, 12, 0); }, {A::FINISH_INSANE}},
        {"the last bonus level won on Normal", [this] { WinCampaignLevel(D::NORMAL, 18, 0, {13, 14, 15, 16, 17}); },
         {A::FINISH_NORMAL_100}},
        {"the last bonus level won on Hard", [this] { WinCampaignLevel(D::HARD, 18, 0, {13, 14, 15, 16, 17}); },
         {A::FINISH_HARD_100}},
        {"the last bonus level won on Insane", [this] { WinCampaignLevel(D::INSANE, 18, 0, {13, 14, 15, 16, 17}); },
         {A::FINISH_INSANE_100}},
        {"a bonus level won with one still to win", [this] { WinCampaignLevel(D::INSANE, 18, 0, {13, 14, 15, 16}); },
         {}},
        {"the miner's last upgrade bought", [this] { BuyLastLevel({"miner_bag", "miner_pickaxe"}); }, {A::FULL_MINER}},
        {"the Vuzedivo's last upgrade bought", [this] { BuyLastLevel({"vuzedivo_arrow"}); }, {A::FULL_VUZEDIVO}},
        {"the Rizuvureva's last upgrade bought", [this] { BuyLastLevel({"rizuvureva_speed", "rizuvureva_sword"}); },
         {A::FULL_RIZUVUREVA}},
        {"the Zivizuvu's last upgrade bought",
         [this] { BuyLastLevel({"zivizuvu_shield", "zivizuvu_spear", "zivizuvu_helmet"}); }, {A::FULL_ZIVIZUVU}},
        {"the Durozovo's last upgrade bought", [this] { BuyLastLevel({"durozovo_stun", "durozovo_summon"}); },
         {A::FULL_DUROZOVO}},
        {"the statue's last upgrade bought",
         [this] { BuyLastLevel({"castle_archer", "statue_health", "statue_income"}); }, {A::FULL_STATUE}},
        {"the Giant's last upgrade bought", [this] { BuyLastLevel({"giant_health"}); }, {A::FULL_GIANT}},
        {"a first tournament won on Normal", [this] { WinTournament(D::NORMAL, 0); }, {A::WIN_NORMAL_CROWN}},
        {"a first tournament won on Hard", [this] { WinTournament(D::HARD, 0); }, {A::WIN_HARD_CROWN}},
        {"a first tournament won on Insane", [this] { WinTournament(D::INSANE, 0); }, {A::WIN_INSANE_CROWN}},
        {"the second crown won", [this] { WinTournament(D::NORMAL, 1); },
         {A::WIN_NORMAL_CROWN, A::UNLOCK_VUZEDIVO_AVATAR}},
        {"the fourth crown won", [this] { WinTournament(D::NORMAL, 3); },
         {A::WIN_NORMAL_CROWN, A::UNLOCK_VUZEDIVO_AVATAR, A::UNLOCK_ZIVIZUVU_AVATAR}},
        {"the sixth crown won", [this] { WinTournament(D::NORMAL, 5); },
         {A::WIN_NORMAL_CROWN, A::UNLOCK_VUZEDIVO_AVATAR, A::UNLOCK_ZIVIZUVU_AVATAR, A::UNLOCK_DUROZOVO_AVATAR}},
        {"the ninth crown won", [this] { WinTournament(D::NORMAL, 8); },
         {A::WIN_NORMAL_CROWN, A::UNLOCK_VUZEDIVO_AVATAR, A::UNLOCK_ZIVIZUVU_AVATAR, A::UNLOCK_DUROZOVO_AVATAR,
          A::UNLOCK_GIANT_AVATAR, A::UNLOCK_ALL_AVATARS}},
    });
    EXPECT_EQ(unlocked.size(), static_cast<std::size_t>(AchievementsData::kCount)) << "every achievement has its row";
}

}  // namespace
}  // namespace quendar::testing
