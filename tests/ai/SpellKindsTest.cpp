// The summons, the raised mine, the boosts and the training haste on the
// shipped spell templates: what each cast brings or changes, that its change
// ends with it, when the player may cast a boost and when the computer would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "ai/MineRiseAnimation.h"
#include "ai/RaiseGold.h"
#include "ai/Spell.h"
#include "ai/ZivizuvuAi.h"
#include "battle/AssetCache.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/ShapeRenderer.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/ComponentRegistry.h"
#include "services/SoundManager.h"
#include "tests/units/KindFixture.h"
#include "units/Miner.h"
#include "units/Rizuvureva.h"
#include "units/UnitAiMakers.h"
#include "units/UnitList.h"
#include "units/Zivizuvu.h"

namespace quendar::testing {
namespace {

// Fighters that keep the damage of their last blow instead of dealing it.
class DamageProbeRizuvureva : public Rizuvureva {
public:
    // Hit() works out the damage and hands it on here. Returning null reports that no unit was
    // struck, so a test can read the figure with no target in reach.
    Unit* HitWithDamage(float damage) override {
        dealt = damage;
        return nullptr;
    }
    // Starts at zero, so a reading above zero proves that a blow came through HitWithDamage.
    float dealt = 0;
};
class DamageProbeZivizuvu : public Zivizuvu {
public:
    Unit* HitWithDamage(float damage) override {
        dealt = damage;
        return nullptr;
    }
    float dealt = 0;
};

// Every test starts inside a running battle that is one frame old. The helpers below shorten a
// spell's life in its template, cast it, and build units without the training queue.
class SpellKindsTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        PoolEffects({"Effects/Crack", "Effects/Blood"});
        StartBattle();
        RunFrames(1);
    }

    // The item's template lives only that long, so that a test sees its end soon.
    void ShortenLife(Item item, float seconds) {
        // The template store hands out const nodes, so the cast is needed to edit one in place.
        // The change is made to the template and not to a living spell, so tests call this before
        // they cast. The spell must be the first component of its template.
        auto* node = const_cast<platform::json*>(engine->templates().Get(AssetCache::GetSpellPrefab(*engine, item)));
        // A failed ASSERT leaves only this helper; the calling test carries on with the life
        // unchanged.
        ASSERT_NE(node, nullptr) << ItemName(item);
        (*node)["components"][0]["cooldown"] = seconds;
    }
    // Casts and lets the spell begin.
    Spell* CastAndBegin(Item item, Team& team) {
        // Cast already makes the item active on the team; the frame lets the spell do its work
        // before the test looks. The engine destroys the spell when its life runs out, so the
        // returned pointer must not be used after that.
        Spell* spell = Spell::Cast(*engine, item, team);
        RunFrames(1);
        return spell;
    }
    Unit* Build(UnitType type, Team& team) { return AsUnit(team.BuildUnit(type, true, nullptr, nullptr)); }
    // Holds just the latest sound, so read it straight after the cast, before anything else can
    // play.
    std::string LastSound() { return SoundManager::Instance(*engine)->lastPlayed().key; }
};

// ---- Summons ----

TEST_F(SpellKindsTest, EachSummonBringsItsKindsToTheCastingSidesCastleAtOnce) {
    // Each row maps the kinds an item brings to how many of each. THE_ELITE is the one row with
    // two kinds, 4 + 4, so its cast must add eight units.
    const struct {
        Item item;
        std::map<UnitType, int> brought;
    } cases[] = {
        {Item::SPAWN_VEDUV, {{UnitType::VEDUV, 1}}},
        {Item::GOLDEN_ZIVIZUVU, {{UnitType::ZIVIZUVU_GOLD, 1}}},
        {Item::THE_ELITE, {{UnitType::ZIVIZUVU_ELITE, 4}, {UnitType::ARCHER_ELITE, 4}}},
        {Item::THE_ANCIENT_GIANT, {{UnitType::GIANT_LEADER, 1}}},
        {Item::SUMMON_GOLDEN_VUZEDIVO, {{UnitType::ARCHER_GOLDEN, 1}}},
        {Item::SUMMON_DEAD_THROWER, {{UnitType::ZOMBIE_THROWER, 1}}},
        {Item::SUMMON_POUNCER, {{UnitType::ZOMBIE_RUNNER, 1}}},
        {Item::SUMMON_STONE_GIANT, {{UnitType::ZOMBIE_STONE_GIANT, 1}}},
        {Item::SUMMON_KAI, {{UnitType::ZOMBIE_KAI, 1}}},
    };
    for (Team* team : {&Friendly(), &Enemy()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(ItemName(c.item)) + (team == &Friendly() ? " friendly" : " enemy"));
            std::map<UnitType, int> before;
            // Units of earlier rows stay on the field, so each row is measured against the counts
            // just before its own cast.
            for (const auto& [type, count] : c.brought) before[type] = team->NumberOfUnitsOfType(type);
            const size_t unitsBefore = team->units.size();
            ASSERT_NE(CastAndBegin(c.item, *team), nullptr);
            int added = 0;
            for (const auto& [type, count] : c.brought) {
                EXPECT_EQ(team->NumberOfUnitsOfType(type), before[type] + count) << Combatant::TypeName(type);
                added += count;
            }
            // The total catches a unit of a kind the row does not list, which the counts by kind
            // would miss. It also makes sure that back() below is a unit this cast brought.
            ASSERT_EQ(team->units.size(), unitsBefore + static_cast<size_t>(added));
            // Built at the side's own castle, behind its wall.
            const Combatant* newest = team->units.back();
            // Multiplying by the direction lets one comparison serve both sides. With direction
            // -1, a wall at 20 and a unit at 22 become -20 and -22, and the unit is still the
            // smaller, so behind the wall.
            EXPECT_LT(newest->Position().x * static_cast<float>(team->direction),
                      WallX(*team) * static_cast<float>(team->direction));
        }
    }
}

TEST_F(SpellKindsTest, ASummonTakesPopulationAndItsUnitsOutliveTheSpell) {
    ShortenLife(Item::SPAWN_VEDUV, 0.5f);
    const int population = Friendly().Population();
    Spell* spell = CastAndBegin(Item::SPAWN_VEDUV, Friendly());
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(LastSound(), "Spawn");
    const Unit* veduv = AsUnit(Friendly().units.back());
    ASSERT_EQ(veduv->type, UnitType::VEDUV);
    // Only growth is checked, so the test does not depend on what a veduv costs in population.
    EXPECT_GT(Friendly().Population(), population);
    EXPECT_TRUE(veduv->IsSelectable());
    // 0.6 seconds outlast the shortened life of 0.5, so the spell has ended while its unit must
    // still be counted.
    RunSeconds(0.6);
    EXPECT_FALSE(Friendly().IsSpellActive(Item::SPAWN_VEDUV));
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(UnitType::VEDUV), 1);
}

// The counterpart of the veduv above, which is selectable and comes with the "Spawn" sound.
TEST_F(SpellKindsTest, SummonedDeadCannotBeTakenOverAndAreAnnouncedByTheirRising) {
    CastAndBegin(Item::SUMMON_KAI, Friendly());
    EXPECT_EQ(LastSound(), "DeadsRiseDirt");
    EXPECT_FALSE(Friendly().units.back()->IsSelectable());
}

// ---- The raised mine ----

TEST_F(SpellKindsTest, TheRaisedMineStandsAheadOfTheCastersOwnWallOnEitherSide) {
    Mines& mines = *controller().GetMines();
    // Each side casts twice and the mines stay, so the list grows by one a pass and its last entry
    // is the mine just raised.
    for (Team* team : {&Friendly(), &Enemy(), &Friendly(), &Enemy()}) {
        const size_t before = mines.mines.size();
        auto* spell = dynamic_cast<RaiseGold*>(CastAndBegin(Item::RAISE_GOLD, *team));
        ASSERT_NE(spell, nullptr);
        RunFrames(1);  // the mine comes up the frame after the crack
        ASSERT_EQ(mines.mines.size(), before + 1);
        const platform::Vec3 at = mines.mines.back()->transform().Position();
        // Distance from the caster's wall towards the foe, positive on either side. With direction
        // -1, a wall at 20 and a mine at 14 give (14 - 20) * -1 = 6.
        const float ahead = (at.x - WallX(*team)) * static_cast<float>(team->direction);
        EXPECT_GE(ahead, spell->minDistanceFromBase);
        EXPECT_LE(ahead, spell->maxDistanceFromBase);
        EXPECT_GE(at.y, BattlefieldPresenter::BattlefieldBottom);
        EXPECT_LE(at.y, BattlefieldPresenter::BattlefieldTop);
        EXPECT_NE(mines.mines.back()->gameObject().GetComponent<MineRiseAnimation>(), nullptr);
        engine->Destroy(&spell->gameObject());  // so that the next cast of the item is not a replacement
        RunFrames(1);
    }
}

TEST_F(SpellKindsTest, APlaceInsideTheStatueBoxOrNearAMineIsRefused) {
    auto* spell = dynamic_cast<RaiseGold*>(CastAndBegin(Item::RAISE_GOLD, Friendly()));
    ASSERT_NE(spell, nullptr);
    const platform::Vec2 statue = Friendly().statue->Position();
    // This corner point is about 1.66 from the statue yet refused, while 1.6 straight across is
    // allowed, so the area is a box and not a circle. Its half width lies between 1.4 and 1.6, its
    // half height between 0.9 and 1.1.
    EXPECT_FALSE(spell->IsValidPosition({statue.x + 1.4f, statue.y + 0.9f, 0}));
    EXPECT_TRUE(spell->IsValidPosition({statue.x + 1.6f, statue.y, 0}));
    EXPECT_TRUE(spell->IsValidPosition({statue.x, statue.y + 1.1f, 0}));

    const platform::Vec3 mine = controller().GetMines()->CreateMine({10, -3.5f, 0})->transform().Position();
    EXPECT_FALSE(spell->IsValidPosition({mine.x + 0.39f, mine.y, 0}));
    // Halved, 0.78 counts as 0.39 and is refused; 0.82 counts as 0.41 and is allowed. That is the
    // same limit as across, where 0.39 is refused and 0.41 allowed.
    EXPECT_FALSE(spell->IsValidPosition({mine.x, mine.y + 0.78f, 0})) << "height counts half";
    EXPECT_TRUE(spell->IsValidPosition({mine.x, mine.y + 0.82f, 0}));
    EXPECT_TRUE(spell->IsValidPosition({mine.x + 0.41f, mine.y, 0}));
}

TEST_F(SpellKindsTest, ARaisedMineGrowsFromNothingToItsGoldWhileItsShakeDiesDown) {
    CastAndBegin(Item::RAISE_GOLD, Friendly());
    RunFrames(1);
    Mine* mine = controller().GetMines()->mines.back();
    auto* rise = mine->gameObject().GetComponent<MineRiseAnimation>();
    ASSERT_NE(rise, nullptr);
    platform::GameObject* gold = mine->goldToScale.Get();
    const platform::Transform& rocks = mine->rocksSprite->transform();
    ASSERT_NE(gold, nullptr);
    // The resting place is read from the template, because the shake has already moved the living
    // object's position. The gold has to stay the second child of "Mine" for this to hold.
    const float restX = engine->templates().Get("Mine")->at("children")[1]["position"][0].get<float>();
    EXPECT_LT(gold->transform().localScale().x, 0.6f) << "one frame into the rise";
    EXPECT_LT(rocks.localScale().x, 1);

    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(rocks.localScale().x, 1) << "the rocks are up after a tenth of a second";
    RunSeconds(0.85);
    const float halfway = gold->transform().localScale().x;
    // About one second in, half of the rise, the scale follows the fifth root: 0.5 to the power
    // 0.2 is about 0.87. The gold shoots up early and then creeps to its full size.
    EXPECT_NEAR(halfway, std::pow(0.5f, 0.2f), 0.03f);
    // The shake fades with the time left: halfway, at most half of its 0.08 may remain, with 0.01
    // of slack.
    EXPECT_LT(std::fabs(gold->transform().localPosition().x - restX), 0.08f / 2 + 0.01f);

    // Brings the total to about 2.2 seconds, past the end of the rise.
    RunSeconds(1.2);
    // The animation switches itself off but stays on the mine, so this pointer is still good.
    EXPECT_FALSE(rise->enabled());
    EXPECT_FLOAT_EQ(gold->transform().localScale().x, mine->GoalScale());
    EXPECT_FLOAT_EQ(gold->transform().localPosition().x, restX) << "back at rest once risen";
}

// ---- Boosts ----

TEST_F(SpellKindsTest, TheGoldRushDoublesAMinersBagAndSwingUntilItEnds) {
    ShortenLife(Item::MINER_GOLD_RUSH, 1);
    Mine* mine = controller().GetMines()->CreateMine({0, -3.5f, 0});
    auto* miner = dynamic_cast<Miner*>(Build(UnitType::MINER, Friendly()));
    ASSERT_NE(miner, nullptr);
    // Bag and swing are measured before the cast, so the test checks the doubling and not fixed
    // figures that an upgrade or a template could change.
    const int bag = miner->BagSizeIncludingMinerHustle();
    miner->MineGold(mine);
    const float swing = miner->BodyEntry()->timeScale;

    CastAndBegin(Item::MINER_GOLD_RUSH, Friendly());
    EXPECT_EQ(LastSound(), "MinerGoldRush");
    EXPECT_EQ(miner->BagSizeIncludingMinerHustle(), 2 * bag);
    // The speed is read from the swing's animation entry, so mining is started anew before each
    // reading, here and after the rush has ended.
    miner->MineGold(mine);
    EXPECT_FLOAT_EQ(miner->BodyEntry()->timeScale, 2 * swing);
    EXPECT_TRUE(miner->hustleParticleEffect->activeSelf()) << "the rush shows on the miner";

    RunSeconds(1.1);
    EXPECT_EQ(miner->BagSizeIncludingMinerHustle(), bag);
    miner->MineGold(mine);
    EXPECT_FLOAT_EQ(miner->BodyEntry()->timeScale, swing);
    EXPECT_FALSE(miner->hustleParticleEffect->activeSelf());
}

TEST_F(SpellKindsTest, RageAndMadnessSpeedEitherSidesAttacksButRaiseOnlyThePlayersDamage) {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<DamageProbeRizuvureva>("DamageProbeRizuvureva");
    registry.Register<DamageProbeZivizuvu>("DamageProbeZivizuvu");
    // From here on the template builds the probe class, which must be registered under that name
    // first. Fighters have to be built after this, or the casts to the probe in the table would
    // throw.
    UseKind("Units/Rizuvureva", "DamageProbeRizuvureva");
    UseKind("Units/Zivizuvu", "DamageProbeZivizuvu");
    const struct {
        Item item;
        UnitType kind;
        std::function<float(Unit&)> blow;  // the damage of one plain blow
        std::function<platform::GameObject*(Unit&)> effect;
    } cases[] = {
        {Item::RIZUVUREVA_RAGE, UnitType::RIZUVUREVA,
         [](Unit& u) {
             auto& r = dynamic_cast<DamageProbeRizuvureva&>(u);
             // The flag marks a swing that has already landed. It is cleared so that every call
             // counts as a fresh blow.
             r.hasHit = false;
             r.Hit();
             return r.dealt;
         },
         [](Unit& u) { return dynamic_cast<Rizuvureva&>(u).rageParticleEffect.Get(); }},
        {Item::ZIVIZUVU_MADNESS, UnitType::ZIVIZUVU,
         [](Unit& u) {
             auto& z = dynamic_cast<DamageProbeZivizuvu&>(u);
             z.hasHit = false;
             z.Hit();
             return z.dealt;
         },
         [](Unit& u) { return dynamic_cast<Zivizuvu&>(u).madnessEffect.Get(); }},
    };
    for (const auto& c : cases) {
        ShortenLife(c.item, 1);
        for (Team* team : {&Friendly(), &Enemy()}) {
            SCOPED_TRACE(std::string(ItemName(c.item)) + (team == &Friendly() ? " friendly" : " enemy"));
            Unit* fighter = Build(c.kind, *team);
            ASSERT_NE(fighter, nullptr);
            // With its AI on, the fighter could strike or change its animation between the
            // readings.
            fighter->IsAiDisabled(true);
            const float plain = c.blow(*fighter);
            ASSERT_GT(plain, 0);

            CastAndBegin(c.item, *team);
            EXPECT_EQ(LastSound(), "Rage") << "each fighter roars";
            const bool friendly = team == &Friendly();
            // A plain blow of 20 becomes 24 for the player's side and stays 20 for the computer's.
            // The attack speed below rises to 1.5 for both.
            EXPECT_FLOAT_EQ(c.blow(*fighter), friendly ? plain * 1.2f : plain);
            fighter->Attack();
            ASSERT_NE(fighter->BodyEntry(), nullptr);
            EXPECT_FLOAT_EQ(fighter->BodyEntry()->timeScale, 1.5f);
            RunFrames(1);
            ASSERT_NE(c.effect(*fighter), nullptr);
            EXPECT_TRUE(c.effect(*fighter)->activeSelf()) << "the boost shows on the fighter";

            // Outlasts the one-second life, so damage and effect must be back to plain before the
            // other side has its turn.
            RunSeconds(1.1);
            EXPECT_FALSE(team->IsSpellActive(c.item));
            EXPECT_FLOAT_EQ(c.blow(*fighter), plain);
            EXPECT_FALSE(c.effect(*fighter)->activeSelf());
        }
    }
}

TEST_F(SpellKindsTest, MadnessLetsEachZivizuvuThrowAgainAndPassesOverOneWithAnotherAi) {
    Unit* thrower = Build(UnitType::ZIVIZUVU, Friendly());
    Unit* other = Build(UnitType::ZIVIZUVU, Friendly());
    auto* throwerAi = dynamic_cast<ZivizuvuAi*>(thrower->GetAi());
    ASSERT_NE(throwerAi, nullptr);
    // Puts the AI in the state of having no throw left, so that only the cast can turn the flag
    // back on.
    throwerAi->canThrowASpear = false;
    other->ai = UnitAiMakers::Of(*engine).Make(AiKind::PLAIN, *other);
    Unit* steered = Build(UnitType::ZIVIZUVU, Friendly());
    // A zivizuvu with no AI at all: the cast goes over every zivizuvu of the side and must cope
    // with a null one.
    steered->ai.reset();

    CastAndBegin(Item::ZIVIZUVU_MADNESS, Friendly());
    EXPECT_TRUE(throwerAi->canThrowASpear);
    // The cast must leave the plain AI in place and not swap in a zivizuvu's own.
    EXPECT_EQ(dynamic_cast<ZivizuvuAi*>(other->GetAi()), nullptr);
}

TEST_F(SpellKindsTest, TheHasteTrainsTheQueuesHeadElevenTimesAndAHalfFasterUntilItEnds) {
    ShortenLife(Item::TRAINING_HASTE, 1);
    // Enough gold that queueing the giant cannot fail for want of it.
    Friendly().SetGold(10000);
    ASSERT_TRUE(Friendly().QueueUnit(UnitType::GIANT));
    // Reads the queue's head, which must be there: front() of an empty queue is undefined. In
    // plain time the giant must outlast 0.2 seconds, a hasted second worth about 12, and some 0.4
    // more.
    auto remaining = [&] { return Friendly().buildQueue.front().timeRemaining; };
    float before = remaining();
    RunSeconds(0.2);
    const float plain = before - remaining();

    CastAndBegin(Item::TRAINING_HASTE, Friendly());
    EXPECT_EQ(LastSound(), "MinerGoldRush");
    before = remaining();
    RunSeconds(0.2);
    // 9 * 1.33 is 11.97, so the 0.2 seconds under haste take about 2.4 seconds off the training.
    EXPECT_NEAR((before - remaining()) / plain, 9 * 1.33f, 0.3f);

    RunSeconds(1);
    before = remaining();
    RunSeconds(0.2);
    EXPECT_NEAR(before - remaining(), plain, 0.02f);
}

// ---- Who may cast a boost, and when the computer would ----

TEST_F(SpellKindsTest, ABoostIsRefusedWithoutALivingUnitOfItsKind) {
    const struct {
        Item item;
        UnitType kind;
    } cases[] = {{Item::MINER_GOLD_RUSH, UnitType::MINER},
                 {Item::RIZUVUREVA_RAGE, UnitType::RIZUVUREVA},
                 {Item::ZIVIZUVU_MADNESS, UnitType::ZIVIZUVU}};
    // A general is on the field throughout, and the rage must still be refused until a plain
    // rizuvureva is built.
    Build(UnitType::RIZUVUREVA_GENERAL, Friendly());
    for (const auto& c : cases) {
        SCOPED_TRACE(ItemName(c.item));
        // Relies on a battle that starts with none of these kinds; a starting miner would fail the
        // first row.
        EXPECT_FALSE(Spell::MayCast(c.item, Friendly()));
        Unit* unit = Build(c.kind, Friendly());
        EXPECT_TRUE(Spell::MayCast(c.item, Friendly()));
        unit->KillWithoutInflictor();
        RunFrames(1);
        EXPECT_FALSE(Spell::MayCast(c.item, Friendly())) << "a dead one does not count";
    }
}

TEST_F(SpellKindsTest, TheComputerRushesItsMinersUnlessItHidesAndBoostsFightersOnlyWhenUponTheFoe) {
    // Reading the template gives a spell to question without casting it, so no item becomes active
    // between the checks.
    auto rush = Spell::ReadTemplate(*engine, Item::MINER_GOLD_RUSH);
    auto rage = Spell::ReadTemplate(*engine, Item::RIZUVUREVA_RAGE);
    auto madness = Spell::ReadTemplate(*engine, Item::ZIVIZUVU_MADNESS);
    ASSERT_TRUE(rush && rage && madness);
    Team& enemy = Enemy();
    EXPECT_FALSE(rush->AiShouldCast(enemy)) << "no miner";
    Build(UnitType::MINER, enemy);
    EXPECT_TRUE(rush->AiShouldCast(enemy));
    // The miner is still there; hiding alone turns the answer to no.
    enemy.Garrison();
    EXPECT_FALSE(rush->AiShouldCast(enemy));

    Unit* front = Build(UnitType::RIZUVUREVA, enemy);
    Unit* foe = Build(UnitType::RIZUVUREVA, Friendly());
    front->IsAiDisabled(true);
    enemy.Attack();
    // Set by hand, as are the positions and the target. No frame runs in this test, so the battle
    // does not update them between the checks.
    enemy.mostForwardUnit = front;
    front->SetPosition({0, -3.5f});
    ASSERT_NE(front->GetAi(), nullptr);
    front->GetAi()->target = foe;
    const struct {
        float foeX;
        bool cast;
    } distances[] = {{-9.9f, true}, {-10.1f, false}, {5, true}};
    for (const auto& d : distances) {
        foe->SetPosition({d.foeX, -3.5f});
        EXPECT_EQ(rage->AiShouldCast(enemy), d.cast) << d.foeX;
        // Even where the rage would be cast, the madness is refused, since each boost looks for
        // its own kind.
        EXPECT_FALSE(madness->AiShouldCast(enemy)) << "no zivizuvu";
    }
    front->GetAi()->target = nullptr;
    EXPECT_FALSE(rage->AiShouldCast(enemy)) << "the front unit has no foe";
    front->GetAi()->target = foe;
    enemy.Defend();
    // Set again after the order to defend, with the target restored, so that the order is all that
    // differs from the accepted case.
    enemy.mostForwardUnit = front;
    EXPECT_FALSE(rage->AiShouldCast(enemy)) << "not attacking";
}

}  // namespace
}  // namespace quendar::testing
