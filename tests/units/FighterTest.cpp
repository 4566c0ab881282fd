// The sword and spear fighters: the Zivizuvu's shield, spear throw, re-arming
// and head-butt, and the Rizuvureva's jump attack and upgrades.
#include <gtest/gtest.h>

#include "units/Arrow.h"
#include "battle/Pools.h"
#include "battle/UserInterface.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "tests/units/KindFixture.h"
#include "units/Rizuvureva.h"
#include "units/Zivizuvu.h"

namespace quendar::testing {
namespace {

// A Zivizuvu whose melee hit lands on a chosen unit (or on nobody).
class HitProbeZivizuvu : public Zivizuvu {
public:
    // Lands no blow of its own: it only reports the chosen unit as the one hit, so distance and
    // the team's lists play no part. A null victim plays a miss.
    Unit* HitWithDamage(float) override { return victim; }
    Unit* victim = nullptr;
};

// A Rizuvureva that may be made to stand firm against a blow's push.
class FirmRizuvureva : public Rizuvureva {
public:
    // Replaces the kind's own answer, so a test can tell whether the push depends on the
    // attacker's flag or the target's.
    bool CanBePushed() override { return pushable; }
    bool pushable = true;
};

class FighterTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // The battle starts after the base SetUp has prepared the templates and pools, and each
        // test can then spawn its units at once.
        StartBattle();
    }
    // Runs frames until the condition holds; false when it never did within the limit.
    template <class F>
    bool RunUntil(F condition, double limit = 3) {
        // The limit counts seconds at 60 frames each, so the default of 3 allows 180 frames. The
        // condition is tested before each frame, so one that already holds runs none, and the
        // return tests it once more, so that a change in the last frame still counts.
        for (int frame = 0; frame < static_cast<int>(limit * 60) && !condition(); ++frame) RunFrames(1);
        return condition();
    }
    // What the hand holds right now; null means an empty hand. The tests compare these pointers to
    // tell the spear from the sword.
    static const platform::Attachment* Weapon(Unit& unit) {
        return unit.Skeleton()->skeleton()->FindSlot(Unit::SLOT_WEAPON)->attachment;
    }
    int ActiveSpears() {
        int active = 0;
        // Pools are found by name, so without a pool called Spear the answer is 0.
        for (const auto& [name, pool] : Pools::Instance(*engine)->EffectPools())
            if (name == "Spear") active = static_cast<int>(pool.Size());
        return active;
    }
    // The team's direction gives the sign: a positive distance is on the field side of either
    // team's wall, and a negative one is behind it.
    float AheadOfWall(Team& team, float by) { return WallX(team) + by * static_cast<float>(team.direction); }
};

// ---- Zivizuvu ----

TEST_F(FighterTest, TheShieldBlocksABlockableHitBelowTheBlockChance) {
    Zivizuvu* zivizuvu = Spawn<Zivizuvu>("Units/Zivizuvu", &Enemy(), {AheadOfWall(Enemy(), 8), -3.5f});
    const float chance = zivizuvu->zivizuvuBlockChance;
    ASSERT_FLOAT_EQ(chance, 0.3f) << "the shipped plain shield";
    // A block needs a draw strictly below the chance: with 0.3, a draw of 0.29 blocks while 0.30
    // and 0.31 let the hit through. The last case draws 0, which would block if the hit were
    // blockable, so there the flag alone decides.
    struct Case {
        float draw;
        bool blockable;
        bool blocked;
    } cases[] = {{chance - 0.01f, true, true}, {chance, true, false}, {chance + 0.01f, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        // Read again for each case, because the unblocked hits add up on the same unit.
        const float before = zivizuvu->health;
        // The scripted draw must be in place before the hit that uses it up.
        engine->random().Script({c.draw});
        zivizuvu->Damage(10, 1, nullptr, false, c.blockable, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
        EXPECT_FLOAT_EQ(zivizuvu->health, c.blocked ? before : before - 10)
            << "draw " << c.draw << (c.blockable ? ", blockable" : ", not blockable");
    }
    EXPECT_TRUE(Pools::Instance(*engine)->EffectPools().count("BlockTick"));
}

TEST_F(FighterTest, FriendlyShieldUpgradesRaiseHealthAndBlockChanceOfThePlainKindOnly) {
    // The levels are stored before the units are spawned, since Spawn calls Init and the upgrades
    // are expected to be in force right after it.
    CampaignData::Of(*engine).SetUpgradeLevel("zivizuvu_shield", 2);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
    Zivizuvu* enemy = Spawn<Zivizuvu>("Units/Zivizuvu", &Enemy());
    Zivizuvu* friendly = Spawn<Zivizuvu>("Units/Zivizuvu", &Friendly());
    Zivizuvu* golden = Spawn<Zivizuvu>("Units/ZivizuvuGold", &Friendly());
    EXPECT_FLOAT_EQ(enemy->zivizuvuBlockChance, 0.3f) << "the enemy's shield is never upgraded";
    EXPECT_FLOAT_EQ(friendly->zivizuvuBlockChance, 0.3f + 0.2f);
    EXPECT_FLOAT_EQ(friendly->maxHealth, enemy->maxHealth * 1.4f);
    // The golden kind is on the friendly side too and also ends at 0.5, but from its own template:
    // an upgrade on top of that would show as a larger chance.
    EXPECT_FLOAT_EQ(golden->zivizuvuBlockChance, 0.5f) << "the golden kind keeps its template's shield";
}

TEST_F(FighterTest, ShieldUpgradesRaiseTheBlockChanceUpToItsCapAndNoFurther) {
    // An enemy's chance is the base here, because stored upgrades do not change it.
    const float original = Spawn<Zivizuvu>("Units/Zivizuvu", &Enemy())->zivizuvuBlockChance;
    // The levels run from none to far past the cap. At 0.1 a level, level 1 gives 0.4, while level
    // 9 would reach 0.3 + 0.9 = 1.2 without the cap.
    for (int level : {0, 1, 3, 9, 20}) {
        CampaignData::Of(*engine).SetUpgradeLevel("zivizuvu_shield", level);
        CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
        // Each round spawns a new unit after its level is saved, so that Init works with that
        // level.
        Zivizuvu* friendly = Spawn<Zivizuvu>("Units/Zivizuvu", &Friendly());
        const float raised = original + friendly->blockChanceUpgradePercentargePerLevel * static_cast<float>(level);
        EXPECT_FLOAT_EQ(friendly->zivizuvuBlockChance, std::min(raised, Zivizuvu::MAX_BLOCK_CHANCE)) << level;
        // The cap has to stay below 1: a block needs a draw below the chance, so a chance above
        // every draw would stop all blockable hits.
        EXPECT_LT(friendly->zivizuvuBlockChance, 1) << level;
    }
}

TEST_F(FighterTest, TheSpearLeavesTheHandOnceAndIsReArmedBehindTheOwnWall) {
    // Ten units out on the field, so that the re-arming behind the wall cannot set in before the
    // test moves the unit there.
    Zivizuvu* zivizuvu = Spawn<Zivizuvu>("Units/Zivizuvu", &Friendly(), {AheadOfWall(Friendly(), 10), -3.5f});
    // Kept from before the throw, to check at the end that the very same attachment is back in the
    // hand.
    const platform::Attachment* spear = Weapon(*zivizuvu);
    ASSERT_NE(spear, nullptr);
    ASSERT_NE(zivizuvu->swordToAttach, nullptr);

    ASSERT_TRUE(zivizuvu->ThrowSpear());
    // ThrowSpear returns true once the throw has begun. The flag is waited for over frames, and
    // the hand is checked at that moment, before the sword comes out.
    ASSERT_TRUE(RunUntil([&] { return zivizuvu->hasThrownSpear; }));
    EXPECT_EQ(Weapon(*zivizuvu), nullptr);
    // Without its spear the unit has 0.85 of its attack range; re-arming must put the factor back
    // to 1.
    EXPECT_FLOAT_EQ(zivizuvu->attackRangeMultiplier, 0.85f);
    EXPECT_EQ(ActiveSpears(), 1);
    // The flying spear also counts among the team's active arrows.
    EXPECT_GT(Friendly().NumActiveArrows, 0);

    // The hand stays empty for a moment and holds the sword within 0.4 s of the throw.
    RunSeconds(0.4);
    EXPECT_EQ(Weapon(*zivizuvu), zivizuvu->swordToAttach);
    // Waits for the running attack to end, so that the refusal below comes from the missing spear
    // and not from an attack still in progress.
    RunUntil([&] { return !zivizuvu->IsAttacking(false); });
    EXPECT_FALSE(zivizuvu->ThrowSpear());

    // Longer than the ten seconds after which the golden kind re-arms, so time alone is shown not
    // to be enough.
    RunSeconds(11);
    EXPECT_TRUE(zivizuvu->hasThrownSpear);  // an ordinary Zivizuvu re-arms only behind its wall

    // Minus one puts the unit one step behind its own wall. The re-arming happens in the frames
    // that follow, not in SetPosition.
    zivizuvu->SetPosition({AheadOfWall(Friendly(), -1), -3.5f});
    RunFrames(2);
    EXPECT_FALSE(zivizuvu->hasThrownSpear);
    EXPECT_EQ(Weapon(*zivizuvu), spear);
    EXPECT_FLOAT_EQ(zivizuvu->attackRangeMultiplier, 1);
}

TEST_F(FighterTest, EachSidesZivizuvuTakesItsSpearAndSwordFromItsSidesSkin) {
    // The units come from BuildUnit here and not from Spawn, so that the team's own way of
    // building a unit has to choose the skin for its side.
    for (Team* team : {&Friendly(), &Enemy()}) {
        auto* zivizuvu = static_cast<Zivizuvu*>(team->BuildUnit(Unit::Type::ZIVIZUVU, false, nullptr, nullptr));
        ASSERT_NE(zivizuvu, nullptr);
        platform::Skeleton& skeleton = *zivizuvu->Skeleton()->skeleton();
        const std::string& side = team == &Enemy() ? zivizuvu->enemySkin : zivizuvu->skin;
        ASSERT_NE(skeleton.skin(), nullptr);
        EXPECT_EQ(skeleton.skin()->name(), side);
        // Sword and spear are looked up again by name on the finished skeleton and compared as
        // pointers. An attachment taken before the side's skin was set would not match where the
        // skins differ.
        EXPECT_EQ(zivizuvu->swordToAttach, skeleton.GetAttachment(Unit::SLOT_WEAPON, zivizuvu->sword)) << side;
        EXPECT_EQ(Weapon(*zivizuvu), skeleton.GetAttachment(Unit::SLOT_WEAPON, zivizuvu->slot_weapon)) << side;
    }
}

TEST_F(FighterTest, TheGoldenZivizuvuReArmsAnywhereAfterTenSeconds) {
    // Far from the wall, so that only the passing of time can bring the spear back.
    Zivizuvu* golden = Spawn<Zivizuvu>("Units/ZivizuvuGold", &Friendly(), {AheadOfWall(Friendly(), 10), -3.5f});
    ASSERT_TRUE(golden->ThrowSpear());
    ASSERT_TRUE(RunUntil([&] { return golden->hasThrownSpear; }));
    // The two checks enclose the ten seconds: about 9.5 s after the throw the spear is still gone,
    // and about 10.5 s after it the spear is back.
    RunSeconds(9.5);
    EXPECT_TRUE(golden->hasThrownSpear);
    RunSeconds(1);
    EXPECT_FALSE(golden->hasThrownSpear);
}

TEST_F(FighterTest, AHeadButtStunsTheUnitItHitsForTwoSecondsWithoutAFall) {
    // The probe is registered and put in the template before Spawn, which builds the object from
    // that template. With the plain component in place, Spawn would find no HitProbeZivizuvu and
    // return null.
    platform::ComponentRegistry::Instance().Register<HitProbeZivizuvu>("HitProbeZivizuvu");
    UseKind("Units/Zivizuvu", "HitProbeZivizuvu");
    auto* zivizuvu = Spawn<HitProbeZivizuvu>("Units/Zivizuvu", &Friendly(), {AheadOfWall(Friendly(), 10), -3.5f});
    Unit* victim = Spawn("Units/Rizuvureva", &Enemy(), {AheadOfWall(Friendly(), 11), -3.5f});
    ASSERT_NE(zivizuvu, nullptr);

    // No victim is set yet, so this butt misses although an enemy stands one unit ahead. The stun
    // must depend on what HitWithDamage returns.
    zivizuvu->HeadButt();
    ASSERT_TRUE(zivizuvu->IsInHeadButtAnimation());
    ASSERT_TRUE(RunUntil([&] { return zivizuvu->hasHit; }));
    EXPECT_FALSE(victim->IsStunned());  // the butt found nobody

    // The first butt has to end before a second can start; the next wait on hasHit then refers to
    // the new blow.
    RunUntil([&] { return !zivizuvu->IsAttacking(false); });
    zivizuvu->victim = victim;
    zivizuvu->HeadButt();
    ASSERT_TRUE(RunUntil([&] { return zivizuvu->hasHit; }));
    EXPECT_TRUE(victim->IsStunned());
    EXPECT_FALSE(victim->IsFalling());
    // The end of the stun is stored as a point in game time and not as a time left, so it is
    // compared with now plus two seconds.
    EXPECT_NEAR(victim->timeStunnedTill, Now() + 2, 0.05f);

    RunUntil([&] { return !zivizuvu->IsAttacking(false); });
    // Ends the stun by hand. Otherwise what is left of its two seconds could pass for a stun from
    // the thrust below.
    victim->timeStunnedTill = 0;
    zivizuvu->Attack();
    ASSERT_TRUE(RunUntil([&] { return zivizuvu->hasHit; }));
    EXPECT_FALSE(victim->IsStunned());  // a plain thrust does not stun
}

// ---- Rizuvureva ----

TEST_F(FighterTest, AMeleeHitPushesTheTargetOnlyWhenTheTargetCanBePushed) {
    platform::ComponentRegistry::Instance().Register<FirmRizuvureva>("FirmRizuvureva");
    UseKind("Units/Rizuvureva", "FirmRizuvureva");
    // The second case is the telling one: an attacker that stands firm still pushes a target that
    // does not.
    const struct {
        bool attackerPushable, targetPushable;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    float x = AheadOfWall(Friendly(), 6);
    for (const auto& c : cases) {
        auto* attacker = Spawn<FirmRizuvureva>("Units/Rizuvureva", &Friendly(), {x, -3.5f});
        // Half a unit ahead is within the melee's reach. Each pair is placed 5 further on than the
        // last, so that pairs do not touch.
        auto* target = Spawn<FirmRizuvureva>("Units/Rizuvureva", &Enemy(), {x + 0.5f, -3.5f});
        ASSERT_NE(target, nullptr);
        // With the AI off neither fighter walks by itself, so the target's speed comes from the
        // blow.
        attacker->IsAiDisabled(true);
        target->IsAiDisabled(true);
        attacker->FaceDirection(1);
        attacker->pushable = c.attackerPushable;
        target->pushable = c.targetPushable;
        Enemy().units.push_back(target);  // where the melee looks for its target
        ASSERT_EQ(attacker->HitWithDamage(1), target);
        RunFrames(1);
        const float pushedBy = target->Body()->velocity().x;
        if (c.targetPushable)
            EXPECT_GT(pushedBy, 1) << "attacker pushable " << c.attackerPushable;
        else
            EXPECT_LT(std::fabs(pushedBy), 1) << "attacker pushable " << c.attackerPushable;
        // Takes the target out of the list the melee searches, so that the next attacker cannot
        // hit the one from this round.
        std::erase(Enemy().units, target);
        attacker->gameObject().SetActive(false);
        target->gameObject().SetActive(false);
        x += 5;
    }
}

TEST_F(FighterTest, AnAiDrivenJumpWaitsMoreThanTenSecondsAndAControlledOneOnlyForTheLastToEnd) {
    auto* rizuvureva = Spawn<Rizuvureva>("Units/Rizuvureva", &Friendly(), {AheadOfWall(Friendly(), 6), -3.5f});
    // Puts the last jump 10.5 s back, just past the ten-second wait, so the first jump is allowed
    // at once.
    rizuvureva->lastJumpAttack = Now() - 10.5f;
    rizuvureva->JumpAttack();
    ASSERT_TRUE(rizuvureva->IsInJumpAttack());
    EXPECT_TRUE(rizuvureva->IsAttacking(false));
    EXPECT_FALSE(rizuvureva->CanBeFrozen());

    // The first jump is over, but far less than ten seconds have passed, so the AI-driven unit is
    // refused.
    RunUntil([&] { return !rizuvureva->IsAttacking(false); });
    rizuvureva->JumpAttack();
    EXPECT_FALSE(rizuvureva->IsInJumpAttack());

    ASSERT_NE(UserInterface::Instance(*engine), nullptr);
    // Selecting the unit makes it the player's. The ten-second wait then no longer applies, only
    // the end of the last jump does.
    UserInterface::Instance(*engine)->SetUnitSelected(rizuvureva);
    // Selection may play an animation of its own, so both that and the jump must be over before
    // the next attempt.
    ASSERT_TRUE(RunUntil([&] { return !rizuvureva->BodyAnimationIn(rizuvureva->jumpAttackAnimations) &&
                                      !rizuvureva->IsInUnitSelectAnimation(); }));
    rizuvureva->JumpAttack();
    EXPECT_TRUE(rizuvureva->IsInJumpAttack());
}

TEST_F(FighterTest, AReusedRizuvurevaDoesNotWaitOnTheJumpOfItsLastLife) {
    auto* rizuvureva = Spawn<Rizuvureva>("Units/Rizuvureva", &Friendly(), {AheadOfWall(Friendly(), 6), -3.5f});
    rizuvureva->lastJumpAttack = Now();
    // A second Init stands for the reuse of a pooled unit. If the old time stayed, the new unit
    // would begin its life waiting.
    rizuvureva->Init(&Friendly());
    EXPECT_FLOAT_EQ(rizuvureva->lastJumpAttack, 0);
}

TEST_F(FighterTest, AJumpAttackLungesAlongTheFacingDirection) {
    auto* rizuvureva = Spawn<Rizuvureva>("Units/Rizuvureva", &Enemy(), {AheadOfWall(Enemy(), 6), -3.5f});
    // The facing is set before the jump because the lunge takes its direction from it: facing -1
    // must lower x.
    rizuvureva->FaceDirection(-1);
    const float startX = rizuvureva->Position().x;
    rizuvureva->lastJumpAttack = Now() - 11;
    rizuvureva->JumpAttack();
    RunSeconds(0.3);
    EXPECT_LT(rizuvureva->Position().x, startX - 0.05f);
}

TEST_F(FighterTest, FriendlySwordUpgradesRaiseBothHitsAndHealthIsTheStoredMaximum) {
    CampaignData::Of(*engine).SetUpgradeLevel("rizuvureva_sword", 2);
    CampaignData::Of(*engine).SetUpgradeLevel("rizuvureva_speed", 1);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
    // The enemy gets none of the player's upgrades, so its values are the base for every
    // comparison below.
    auto* enemy = Spawn<Rizuvureva>("Units/Rizuvureva", &Enemy());
    auto* friendly = Spawn<Rizuvureva>("Units/Rizuvureva", &Friendly());
    // The raised damage is rounded down to a whole number: at level 2, a base of 12 would give
    // 19.2 and so 19.
    EXPECT_FLOAT_EQ(friendly->attackDamage, std::floor(enemy->attackDamage * 1.6f));
    EXPECT_FLOAT_EQ(friendly->jumpAttackDamage, std::floor(enemy->jumpAttackDamage * 1.6f));
    EXPECT_FLOAT_EQ(friendly->maxHealth, enemy->maxHealth * 1.2f);
    EXPECT_FLOAT_EQ(friendly->health, friendly->maxHealth);
    EXPECT_FLOAT_EQ(friendly->runningDrag, enemy->runningDrag * 0.96f);
    // A second Init must start from the base again. If it built on the raised value, the factor
    // would be 1.6 times 1.6, or 2.56.
    friendly->Init(&Friendly());
    EXPECT_FLOAT_EQ(friendly->attackDamage, std::floor(enemy->attackDamage * 1.6f));
}

}  // namespace
}  // namespace quendar::testing
