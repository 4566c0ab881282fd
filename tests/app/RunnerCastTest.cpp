// The runner's "cast": every battle item but the loot box cast by a script
// line in a real battle, each row watching the effect its spell is for; and
// the casts a side may not make, refused with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "ai/Spell.h"
#include "app/RunnerScript.h"
#include "battle/AssetCache.h"
#include "battle/GameController.h"
#include "battle/Mines.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"
#include "units/Arrow.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

// What a row's quantity did: its value on the frame before the spell became
// active, its lowest and highest while and after it was, and its last value.
struct Watch {
    double before = 0;
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    double last = 0;
};

// One item cast by the friendly side at kCastAt. The battle starts at 0.5 s
// and the computer's strategy stays off, so only the script and the spell act.
struct CastRow {
    Item item;
    // Script lines run before the cast (JSON lines, each ending in a newline); may be empty.
    std::string setup;
    // Run on the engine once, just before the cast, for what no script line does; may be empty.
    std::function<void(platform::Engine&)> prepare;
    // The quantity the row watches, read after every frame.
    std::function<double(platform::Engine&)> measure;
    // The check on what the quantity did.
    std::function<void(const Watch&)> expect;
    // Seconds the run goes on after the cast.
    double seconds = 15;
};

constexpr double kCastAt = 3;

Team& Friendly(platform::Engine& engine) { return *GameController::Instance(engine)->FriendlyTeam(); }
Team& Enemy(platform::Engine& engine) { return *GameController::Instance(engine)->EnemyTeam(); }

// The summed health of the side's units but its statue.
double ArmyHealth(const Team& team) {
    double sum = 0;
    for (const Combatant* member : team.units)
        if (!member->IsStatue()) sum += member->health;
    return sum;
}

// Every unit of the side but the statue down to 30% of its health.
void HurtArmy(Team& team) {
    for (Combatant* member : team.units)
        if (Unit* unit = AsUnit(member); unit && !unit->IsStatue()) unit->health = unit->MaxHealth() * 0.3f;
}

int VolleyArrowsInFlight(platform::Engine& engine) {
    int count = 0;
    for (const Arrow* arrow : engine.FindObjectsOfType<Arrow>())
        if (arrow->gameObject().name() == "VolleyArrow" && !arrow->hasStopped) ++count;
    return count;
}

// Rows of the arrow rain, the heal, the storm and the turret.
std::vector<CastRow> StrikeAndHealRows() {
    return {
        {Item::VUZEDIVO_RAIN, "", {}, [](platform::Engine& e) { return VolleyArrowsInFlight(e); },
         [](const Watch& w) {
             EXPECT_EQ(w.before, 0);
             EXPECT_GT(w.highest, 3) << "arrows rain";
         }},
        {Item::HEAL, "", [](platform::Engine& e) { HurtArmy(Friendly(e)); },
         [](platform::Engine& e) { return ArmyHealth(Friendly(e)); },
         [](const Watch& w) { EXPECT_GT(w.last, w.before * 3) << "the hurt miners are healed whole"; }},
        {Item::LIGHTNING_STORM, "", {}, [](platform::Engine& e) { return ArmyHealth(Enemy(e)); },
         [](const Watch& w) { EXPECT_LT(w.last, w.before * 0.5 + 2 * 24) << "the enemy's miners are struck"; }},
        {Item::STATUE_TURRET, "{\"at\": 2, \"do\": \"damage\", \"target\": \"friendlyStatue\", \"amount\": 600}\n", {},
         [](platform::Engine& e) { return Friendly(e).statue->health; },
         [](const Watch& w) { EXPECT_GE(w.highest, w.before + 600) << "the statue is healed"; }},
    };
}

// A summon's row: the friendly side gains that many units of the kinds at once.
CastRow SummonRow(Item item, std::initializer_list<UnitType> kinds, int brought) {
    const std::vector<UnitType> watched(kinds);
    return {item, "", {},
            [watched](platform::Engine& e) {
                double count = 0;
                for (UnitType kind : watched) count += Friendly(e).NumberOfUnitsOfType(kind);
                return count;
            },
            [brought](const Watch& w) { EXPECT_EQ(w.last, w.before + brought) << "the summoned units stand"; }, 2};
}

// A fighter of the kind for the player, locked in a fight with an enemy one mid-field.
void StartAFight(platform::Engine& e, UnitType kind) {
    Unit* mine = AsUnit(Friendly(e).BuildUnit(kind, true, nullptr, nullptr));
    Unit* foe = AsUnit(Enemy(e).BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr));
    mine->SetPosition({0, -3.5f});
    foe->SetPosition({0.6f, -3.5f});
}

// The time scale of the attack the side's first fighter of the kind is in; 0 while it is not attacking.
double AttackSpeedOf(const Team& team, UnitType kind) {
    for (Combatant* member : team.units)
        if (Unit* unit = AsUnit(member); unit && unit->type == kind && unit->IsAttacking(false) && unit->BodyEntry())
            return unit->BodyEntry()->timeScale;
    return 0;
}

// A boost's row: the fighter's attacks run at 1.5 while it lasts (15 s) and at their own speed after.
CastRow FighterBoostRow(Item item, UnitType kind) {
    return {item, "", [kind](platform::Engine& e) { StartAFight(e, kind); },
            [kind](platform::Engine& e) { return AttackSpeedOf(Friendly(e), kind); },
            [](const Watch& w) {
                EXPECT_LT(w.before, 1.5);
                EXPECT_DOUBLE_EQ(w.highest, 1.5) << "the boosted attacks are faster";
            }};
}

// Rows of the summons, the boosts, the raised gold and the training haste.
std::vector<CastRow> UnitAndEconomyRows() {
    return {
        {Item::MINER_GOLD_RUSH, "", {},
         [](platform::Engine& e) {
             for (Combatant* member : Friendly(e).units)
                 if (auto* miner = dynamic_cast<Miner*>(member)) return double(miner->BagSizeIncludingMinerHustle());
             return 0.0;
         },
         [](const Watch& w) {
             EXPECT_EQ(w.before, 100);
             EXPECT_EQ(w.highest, 200) << "the miners carry twice as much";
         }},
        FighterBoostRow(Item::RIZUVUREVA_RAGE, UnitType::RIZUVUREVA),
        FighterBoostRow(Item::ZIVIZUVU_MADNESS, UnitType::ZIVIZUVU),
        {Item::TRAINING_HASTE, "{\"at\": 2.5, \"do\": \"queue\", \"team\": \"friendly\", \"unit\": \"ZIVIZUVU\"}\n", {},
         [](platform::Engine& e) { return double(Friendly(e).unitsBuilt); },
         [](const Watch& w) { EXPECT_EQ(w.last, w.before + 1) << "a 7 s build done within 2 s"; }, 2},
        {Item::RAISE_GOLD, "", {},
         [](platform::Engine& e) { return double(GameController::Instance(e)->GetMines()->mines.size()); },
         [](const Watch& w) { EXPECT_EQ(w.last, w.before + 1) << "a mine rises"; }, 2},
        SummonRow(Item::SPAWN_VEDUV, {UnitType::VEDUV}, 1),
        SummonRow(Item::GOLDEN_ZIVIZUVU, {UnitType::ZIVIZUVU_GOLD}, 1),
        SummonRow(Item::THE_ELITE, {UnitType::ZIVIZUVU_ELITE, UnitType::ARCHER_ELITE}, 8),
        SummonRow(Item::THE_ANCIENT_GIANT, {UnitType::GIANT_LEADER}, 1),
        SummonRow(Item::SUMMON_GOLDEN_VUZEDIVO, {UnitType::ARCHER_GOLDEN}, 1),
        SummonRow(Item::SUMMON_DEAD_THROWER, {UnitType::ZOMBIE_THROWER}, 1),
        SummonRow(Item::SUMMON_POUNCER, {UnitType::ZOMBIE_RUNNER}, 1),
        SummonRow(Item::SUMMON_STONE_GIANT, {UnitType::ZOMBIE_STONE_GIANT}, 1),
        SummonRow(Item::SUMMON_KAI, {UnitType::ZOMBIE_KAI}, 1),
    };
}

std::vector<CastRow> AllRows() {
    std::vector<CastRow> rows = StrikeAndHealRows();
    for (CastRow& row : UnitAndEconomyRows()) rows.push_back(std::move(row));
    return rows;
}

class RunnerCastTest : public BattleFixture, public ::testing::WithParamInterface<CastRow> {
protected:
    // Plays the row's script with the cast and watches its quantity; false when the spell never became active.
    bool Play(const CastRow& row, Watch& watch) {
        const std::string script = "{\"at\": 0.5, \"do\": \"start\"}\n" + row.setup + "{\"at\": " +
                                   std::to_string(kCastAt) + ", \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"" +
                                   std::string(ItemName(row.item)) + "\"}\n";
        bool prepared = false, cast = false;
        RunnerHarness::Run(*engine, RunnerHarness::Options("Levels/Tests/TestLevel", kCastAt + row.seconds), script, [&] {
            GameController* controller = GameController::Instance(*engine);
            if (!controller || !controller->EnemyTeam()) return;
            controller->EnemyTeam()->IsAiDisabled = true;
            if (!prepared && engine->clock().UnscaledTime() >= kCastAt - 0.2) {
                prepared = true;
                if (row.prepare) row.prepare(*engine);
            }
            const double value = row.measure(*engine);
            cast = cast || controller->FriendlyTeam()->IsSpellActive(row.item);
            if (!cast) {
                watch.before = value;
                return;
            }
            watch.lowest = std::min(watch.lowest, value);
            watch.highest = std::max(watch.highest, value);
            watch.last = value;
        });
        return cast;
    }
};

TEST_P(RunnerCastTest, TheCastItemsSpellDoesWhatItIsFor) {
    const CastRow& row = GetParam();
    Watch watch;
    ASSERT_TRUE(Play(row, watch)) << "the cast did not go through";
    row.expect(watch);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, RunnerCastTest, ::testing::ValuesIn(AllRows()),
                         [](const auto& info) { return std::string(ItemName(info.param.item)); });

class RunnerCastTableTest : public BattleFixture {};

// Every item that has a spell template has its row, and the loot box, which is
// no spell, has neither.
TEST_F(RunnerCastTableTest, EveryItemWithASpellHasARow) {
    LoadBattle();
    std::vector<Item> rowItems;
    for (const CastRow& row : AllRows()) rowItems.push_back(row.item);
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        const bool hasRow = std::count(rowItems.begin(), rowItems.end(), item) == 1;
        EXPECT_EQ(hasRow, !AssetCache::GetSpellPrefab(*engine, item).empty()) << ItemName(item);
        EXPECT_EQ(hasRow, item != Item::BASIC_LOOT_BOX) << ItemName(item);
    }
    EXPECT_TRUE(AssetCache::GetSpellPrefab(*engine, Item::BASIC_LOOT_BOX).empty());
}

TEST_F(RunnerCastTableTest, CastLinesNeedASideAndAnItem) {
    const char* bad[] = {
        "{\"at\": 1, \"do\": \"cast\", \"item\": \"HEAL\"}\n",
        "{\"at\": 1, \"do\": \"cast\", \"team\": \"both\", \"item\": \"HEAL\"}\n",
        "{\"at\": 1, \"do\": \"cast\", \"team\": \"friendly\"}\n",
        "{\"at\": 1, \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"FIREBALL\"}\n",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(RunnerScript::Parse(text, error)) << text;
        EXPECT_NE(error.find("line 1: cast"), std::string::npos) << error;
    }
}

// The player's side is refused what the HUD refuses: a spell still active,
// a boost with nothing to boost; the computer's side only a spell still
// active there; either side anything once the battle is decided.
TEST_F(RunnerCastTableTest, ACastTheSideMayNotMakeIsAWarningAndNothingMore) {
    const std::string script =
        "{\"at\": 0.5, \"do\": \"start\"}\n"
        "{\"at\": 1, \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"HEAL\"}\n"
        "{\"at\": 1.5, \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"HEAL\"}\n"
        "{\"at\": 1.5, \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"RIZUVUREVA_RAGE\"}\n"
        "{\"at\": 1.5, \"do\": \"cast\", \"team\": \"enemy\", \"item\": \"HEAL\"}\n"
        "{\"at\": 1.6, \"do\": \"cast\", \"team\": \"enemy\", \"item\": \"HEAL\"}\n"
        "{\"at\": 2, \"do\": \"win\"}\n"
        "{\"at\": 2.5, \"do\": \"cast\", \"team\": \"friendly\", \"item\": \"LIGHTNING_STORM\"}\n"
        "{\"at\": 2.5, \"do\": \"cast\", \"team\": \"enemy\", \"item\": \"LIGHTNING_STORM\"}\n";
    platform::LogCapture log;
    std::vector<const Spell*> spells;
    RunnerHarness::Run(*engine, RunnerHarness::Options("Levels/Tests/TestLevel", 3), script, [&] {
        for (const Spell* spell : engine->FindObjectsOfType<Spell>())
            if (std::find(spells.begin(), spells.end(), spell) == spells.end()) spells.push_back(spell);
    });
    EXPECT_EQ(spells.size(), 2u) << "one heal a side";
    EXPECT_TRUE(log.Contains("runner: no HEAL for the friendly team: a spell of it is still active"));
    EXPECT_TRUE(log.Contains("runner: no RIZUVUREVA_RAGE for the friendly team: the side has nothing the spell works on"));
    EXPECT_TRUE(log.Contains("runner: no HEAL for the enemy team: a spell of it is still active"));
    EXPECT_TRUE(log.Contains("runner: no LIGHTNING_STORM for the friendly team: the battle is decided"));
    EXPECT_TRUE(log.Contains("runner: no LIGHTNING_STORM for the enemy team: the battle is decided"));
}

}  // namespace
}  // namespace quendar::testing
