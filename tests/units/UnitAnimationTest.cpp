/*
 * Checks how the timing of a unit's animation tracks decides what it may do and what it shows. A
 * typical test spawns a unit, gives it a command such as Attack or Block, then runs frames or
 * moves the track time by hand, and reads the unit's queries or its track entries. The body entry
 * carries standing, running and attacking, while hit reactions and the raised guard use tracks of
 * their own. Event tests skip playback and pass a handmade entry and event straight to
 * OnAnimationEvent. Sound checks compare the play count before and after the action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/UserInterface.h"
#include "platform/animation/Animation.h"
#include "platform/animation/TrackEntry.h"
#include "services/SoundManager.h"
#include "tests/units/UnitFixture.h"

using namespace quendar;
using quendar::testing::UnitFixture;

namespace {

// Adds a way to put the body animation at an exact point, so that limits on its timing can be
// tested without counting frames.
class UnitAnimationTest : public UnitFixture {
protected:
    // A melee kind that keeps the base unit's attack rules (the sword kind has its own).
    Unit* Swordsman(Team* team = nullptr) { return Spawn("Units/RizuvurevaGeneral", team ? team : &Friendly()); }

    // Puts the body entry at a share of its animation.
    static platform::TrackEntry& At(Unit& unit, float share) {
        // The entry is used without a null check, so the unit must already have a body animation;
        // the tests call Attack first. The share becomes seconds here: 0.5 of a 0.8 s animation
        // gives a track time of 0.4.
        platform::TrackEntry* body = unit.BodyEntry();
        body->trackTime = share * body->AnimationEnd();
        return *body;
    }
};

// ---------------------------------------------------------------- guard and attack timing

TEST_F(UnitAnimationTest, OneBlockCallKeepsTheGuardUpForHalfASecond) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    RunFrames(2);
    unit->Block();
    EXPECT_TRUE(unit->IsBlocking());
    // The two samples, at 0.4 s and then at 0.55 s, lie on either side of the half second and
    // leave some room for whole frames.
    RunSeconds(0.4);
    EXPECT_TRUE(unit->IsBlocking());
    EXPECT_TRUE(unit->CanBlockAttack()) << "the guard animation is up on the overlay track";
    RunSeconds(0.15);
    EXPECT_FALSE(unit->IsBlocking());
}

// The engine has run no frames, so its clock is at its start. A "last blocked" or "last damaged"
// time that simply began at zero would look recent here and put a fresh unit on guard.
TEST(UnitGuardTest, AUnitThatNeverBlockedIsNotOnGuardEvenAtTheStartOfTheClock) {
    platform::Engine engine;
    Unit* unit = engine.CreateObject("Unit")->AddComponent<Unit>();
    EXPECT_FALSE(unit->IsBlocking());
    EXPECT_FALSE(unit->IsBeingDamaged());
}

// No frame runs between the two calls, so the half second opened by Block is still running. The
// attack has to override it; waiting for the guard to expire would not be enough.
TEST_F(UnitAnimationTest, AnAttackingUnitIsNotBlocking) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->Block();
    unit->Attack();
    EXPECT_TRUE(unit->IsAttacking(false));
    EXPECT_FALSE(unit->IsBlocking());
}

// One point in the attack and the answers expected there. closeToFinishing holds the result of
// IsAttacking(true), which is true while the attack is not yet near its end and turns false for
// the last part of it.
struct AttackTimeCase {
    float share;
    bool attacking, closeToFinishing, turningLocked;
};

class UnitAttackTimeTest : public UnitAnimationTest, public ::testing::WithParamInterface<AttackTimeCase> {};

TEST_P(UnitAttackTimeTest, AttackQueriesFollowTheShareOfTheAnimationPlayed) {
    const AttackTimeCase c = GetParam();
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->attackAnimations.resize(1);  // the shares below belong to the first attack
    unit->Attack();
    ASSERT_TRUE(unit->BodyEntry());
    At(*unit, c.share);
    EXPECT_EQ(unit->IsAttacking(false), c.attacking);
    EXPECT_EQ(unit->IsAttacking(true), c.closeToFinishing);
    EXPECT_EQ(unit->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections(), c.turningLocked);
    // A new attack may begin as soon as the current one is near its end, but running has to wait
    // for the whole animation. At a share of 0.86 the unit can therefore attack again and still
    // cannot run.
    EXPECT_EQ(unit->CanAttack(), !c.closeToFinishing);
    EXPECT_EQ(unit->CanRun(), !c.attacking);
}

// The pairs 0.84 and 0.86, and 0.998 and 1.0, close in on the two limits: where a follow-up attack
// becomes possible and where the attack is over. Turning is locked only in the middle, at 0.5, and
// free at 0.1 and 0.84.
INSTANTIATE_TEST_SUITE_P(Cases, UnitAttackTimeTest,
                         ::testing::Values(AttackTimeCase{0.1f, true, true, false}, AttackTimeCase{0.5f, true, true, true},
                                           AttackTimeCase{0.84f, true, true, false},
                                           AttackTimeCase{0.86f, true, false, false},
                                           AttackTimeCase{0.998f, true, false, false},
                                           AttackTimeCase{1.0f, false, false, false}));

// The refused turn is dropped, not kept for later, so FaceDirection is called again at 0.9. That
// is past the locked middle part, and the accepted turn also changes the intended run direction.
TEST_F(UnitAnimationTest, TheTurnIsRefusedInTheMiddleOfAnAttack) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->Attack();
    At(*unit, 0.6f);
    unit->FaceDirection(-1);
    EXPECT_EQ(unit->directionFacing, 1);
    At(*unit, 0.9f);
    unit->FaceDirection(-1);
    EXPECT_EQ(unit->directionFacing, -1);
    EXPECT_EQ(unit->intendedRunDirection, -1);
}

// Three of the four units are of the same kind, so the reaping mark and the player's selection are
// the only things that can set them apart. The giant is let through for its kind alone.
TEST_F(UnitAnimationTest, InGarrisonOnlyGiantsThePlayersUnitAndTheReapedMayAttack) {
    Unit* swordsman = Swordsman();
    Unit* giant = Spawn("Units/Giant", &Friendly());
    Unit* reaped = Swordsman();
    Unit* played = Swordsman();
    ASSERT_TRUE(swordsman && giant && reaped && played);
    Friendly().Garrison();
    reaped->IsBeingReaped(true);
    UserInterface::Instance(*engine)->SetUnitSelected(played);
    EXPECT_FALSE(swordsman->CanAttack());
    EXPECT_TRUE(giant->CanAttack());
    EXPECT_TRUE(reaped->CanAttack());
    EXPECT_TRUE(played->CanAttack());
    // Attack has to apply the same rule as CanAttack, so a call made in spite of the refusal
    // starts nothing.
    swordsman->Attack();
    EXPECT_FALSE(swordsman->IsAttacking(false));
}

// The checks follow the stun at once, without a frame between, so they hold from the moment of the
// call. The unit faces +1 when spawned, and the refused turn must leave it so.
TEST_F(UnitAnimationTest, AStunnedUnitCanNeitherAttackNorRunNorTurn) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->Stun(1, false);
    EXPECT_FALSE(unit->CanAttack());
    EXPECT_FALSE(unit->CanRun());
    unit->FaceDirection(-1);
    EXPECT_EQ(unit->directionFacing, 1);
}

// The factors are set before Attack because the speed is read from the entry which that call
// starts. Here it is 1.2 * 1.5 * 0.5 = 0.9, so the attack plays slightly slower than normal.
TEST_F(UnitAnimationTest, AttackSpeedIsTheProductOfItsThreeFactors) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->attackSpeedModifier = 1.2f;
    unit->SetRunOverrideModifier(1.5f);
    unit->SetCustomAttackSpeedModifier(0.5f);
    unit->Attack();
    EXPECT_FLOAT_EQ(unit->BodyEntry()->timeScale, 1.2f * 1.5f * 0.5f);
}

// ---------------------------------------------------------------- hit reactions

struct HitChoiceCase {
    float share;
    bool isFront, isHead;
    const char* expected;
};

// SelectHitAnimation only returns a name, so these cases need no hit and no playback.
class UnitHitChoiceTest : public UnitAnimationTest, public ::testing::WithParamInterface<HitChoiceCase> {};

TEST_P(UnitHitChoiceTest, TheReactionFollowsThePlaceAndTheSizeOfTheHit) {
    const HitChoiceCase c = GetParam();
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->SelectHitAnimation(c.share, c.isFront, c.isHead), c.expected);
}

// The size changes just above one half: 0.5 still gives "Small" and 0.51 gives "Big". All four
// pairings of front or back with head or middle appear in both sizes.
INSTANTIATE_TEST_SUITE_P(Cases, UnitHitChoiceTest,
                         ::testing::Values(HitChoiceCase{0.5f, true, true, "Hit-Front-Head-Small"},
                                           HitChoiceCase{0.51f, true, true, "Hit-Front-Head-Big"},
                                           HitChoiceCase{0.2f, false, true, "Hit-Back-Head-Small"},
                                           HitChoiceCase{0.9f, false, true, "Hit-Back-Head-Big"},
                                           HitChoiceCase{0.1f, true, false, "Hit-Front-Mid-Small"},
                                           HitChoiceCase{0.6f, true, false, "Hit-Front-Mid-Big"},
                                           HitChoiceCase{0.3f, false, false, "Hit-Back-Mid-Small"},
                                           HitChoiceCase{0.7f, false, false, "Hit-Back-Mid-Big"}));

TEST_F(UnitAnimationTest, ASecondHitWithinThreeTenthsOfASecondDoesNotRestartTheReaction) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->ApplyHitAnimation(0.1f, true, false);
    platform::TrackEntry* first = Track(*unit, Unit::kHitTrack);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->animation().name(), "Hit-Front-Mid-Small");
    EXPECT_FLOAT_EQ(first->alpha, 0.9f);
    EXPECT_FLOAT_EQ(first->mixDuration, 0.05f);
    ASSERT_TRUE(first->Next());
    EXPECT_TRUE(first->Next()->IsEmptyAnimation()) << "the track fades out at the reaction's end";

    // The track time is set by hand to meet the limit exactly. At 0.3 the running reaction stays,
    // even though the new hit is bigger and lands elsewhere; at 0.31 it is replaced.
    first->trackTime = 0.3f;
    unit->ApplyHitAnimation(0.9f, true, true);
    EXPECT_EQ(Track(*unit, Unit::kHitTrack), first);

    first->trackTime = 0.31f;
    unit->ApplyHitAnimation(0.9f, true, true);
    // The track is asked again instead of using first, since the new reaction takes that entry's
    // place.
    ASSERT_TRUE(Track(*unit, Unit::kHitTrack));
    EXPECT_EQ(Track(*unit, Unit::kHitTrack)->animation().name(), "Hit-Front-Head-Big");
}

// The strength is the unit's own hitAnimationAlpha times 0.9, and it falls along the ease curve as
// track time passes. With 0.5 it starts at 0.45 and after 0.25 s is about 0.45 * 0.237 = 0.107,
// below the 0.135 that the last bound allows.
TEST_F(UnitAnimationTest, TheReactionFadesFromNineTenthsOverItsFirstSecond) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    unit->hitAnimationAlpha = 0.5f;
    unit->ApplyHitAnimation(0.9f, false, false);  // "Hit-Back-Mid-Big", 0.6 s long
    // Held weakly because the track may let go of the entry when the animation ends, and a plain
    // pointer could then dangle.
    auto entry = Track(*unit, Unit::kHitTrack)->weak_from_this();
    RunSeconds(0.25);
    ASSERT_FALSE(entry.expired());
    const float t = entry.lock()->trackTime;
    const float expected = 0.5f * 0.9f * (1 - Unit::EaseOutCubic(t));
    EXPECT_NEAR(entry.lock()->alpha, expected, 0.02f);
    EXPECT_LT(entry.lock()->alpha, 0.45f * 0.3f);
    RunSeconds(0.5);
    // By now 0.75 s have passed, more than the 0.6 s of the animation. The entry may be freed, be
    // an empty one or have left the track; the test accepts each of these as the end of the
    // reaction.
    EXPECT_TRUE(entry.expired() || entry.lock()->IsEmptyAnimation() || Track(*unit, Unit::kHitTrack) != entry.lock().get());
    EXPECT_TRUE(unit->currentHitAnimation.expired());
}

TEST(UnitEaseTest, EaseOutStartsAtZeroAndEndsAtOne) {
    EXPECT_FLOAT_EQ(Unit::EaseOutCubic(0), 0);
    EXPECT_FLOAT_EQ(Unit::EaseOutCubic(1), 1);
    // What remains halfway is 0.03125, which is 0.5 to the fifth power. A third power would leave
    // 0.125, so go by this number and not by the name when changing the curve.
    EXPECT_FLOAT_EQ(Unit::EaseOutCubic(0.5f), 1 - 0.03125f);
}

// ---------------------------------------------------------------- animation events

class CountingUnit : public Unit {
public:
    // The overrides only count, so the test sees which handler an event reached without needing a
    // target or a mine.
    void Hit() override { ++hits; }
    void Mine() override { ++mines; }
    int hits = 0, mines = 0;
};

struct EventCase {
    const char* name;
    int track;
    bool hasBlockAnimations;
    int hits, mines;
};

// Here a guarded unit is one whose blockAnimations list is not empty; it does not have to be
// blocking at the time.
class UnitEventTest : public UnitFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(UnitEventTest, EventsReachTheirHandlersAndGuardedUnitsHearOnlyTheBodyTrack) {
    const EventCase c = GetParam();
    auto* unit = engine->CreateObject("Counting")->AddComponent<CountingUnit>();
    if (c.hasBlockAnimations) unit->blockAnimations = {"Block"};
    platform::TrackEntry entry(platform::Animation::Empty(), c.track, false);
    platform::EventData event;
    event.name = c.name;
    unit->OnAnimationEvent(entry, event);
    EXPECT_EQ(unit->hits, c.hits);
    EXPECT_EQ(unit->mines, c.mines);
}

// "Hit", "hit" and "Cast" all lead to Hit, but "HIT" leads nowhere, so names are matched by exact
// spelling. With block animations a "Hit" on track 1 or 3 is ignored; without them, events on
// those tracks still count.
INSTANTIATE_TEST_SUITE_P(Cases, UnitEventTest,
                         ::testing::Values(EventCase{"Hit", 0, true, 1, 0}, EventCase{"hit", 0, false, 1, 0},
                                           EventCase{"Cast", 0, false, 1, 0}, EventCase{"Mine", 0, false, 0, 1},
                                           EventCase{"Mine", 0, true, 0, 1}, EventCase{"Hit", 1, true, 0, 0},
                                           EventCase{"Hit", 3, true, 0, 0}, EventCase{"Hit", 1, false, 1, 0},
                                           EventCase{"Mine", 3, false, 0, 1}, EventCase{"HIT", 0, false, 0, 0}));

struct SoundCase {
    Unit::Type type;
    const char* text;
    const char* expected;  // "" for silence
};

class UnitSoundEventTest : public UnitFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(UnitSoundEventTest, SoundEventsPlayTheirKeyAndFootstepsOnlyForGiants) {
    const SoundCase c = GetParam();
    auto* unit = engine->CreateObject("Listener")->AddComponent<Unit>();
    unit->type = c.type;
    platform::TrackEntry entry(platform::Animation::Empty(), 0, false);
    platform::EventData event;
    event.name = "Sound";
    event.stringValue = c.text;
    const SoundManager& sounds = SoundManager::Init(*engine);
    const int before = sounds.playCount();
    unit->OnAnimationEvent(entry, event);
    const bool silent = std::string(c.expected).empty();
    EXPECT_EQ(sounds.playCount() - before, silent ? 0 : 1);
    if (!silent) {
        EXPECT_EQ(sounds.lastPlayed().key, c.expected);
    }
}

// The line ending after "Swoosh" must be stripped or the key would not match. Both "Step" and
// "FootstepGrass" count as footsteps, whose sound is chosen by the unit's type: giants have one
// key, while bosses and leaders share another.
INSTANTIATE_TEST_SUITE_P(Cases, UnitSoundEventTest,
                         ::testing::Values(SoundCase{Unit::Type::RIZUVUREVA, "Swoosh\r\n", "Swoosh"},
                                           SoundCase{Unit::Type::RIZUVUREVA, "Step", ""},
                                           SoundCase{Unit::Type::GIANT, "Step", "FootstepGiant"},
                                           SoundCase{Unit::Type::GIANT_BOSS, "FootstepGrass", "FootstepBossGiant"},
                                           SoundCase{Unit::Type::GIANT_LEADER, "Step", "FootstepBossGiant"},
                                           SoundCase{Unit::Type::MINER, "", ""}));

TEST_F(UnitAnimationTest, TheAttacksOwnHitEventDealsItsHitOnce) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    RunFrames(2);
    unit->Attack();
    EXPECT_FALSE(unit->hasHit);
    // The test sends no event itself: the frames played here must reach the hit event inside the
    // attack animation, which sets hasHit.
    RunSeconds(0.7);
    EXPECT_TRUE(unit->hasHit);
}

// ---------------------------------------------------------------- body animation choice

TEST_F(UnitAnimationTest, ARunningUnitKeepsItsRunAnimationUntilItStops) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    // Each list has two names, so picking a new animation every frame would soon show as a changed
    // entry.
    unit->runAnimations = {"Run", "Run-Block"};
    unit->standAnimations = {"Stand", "Cheering"};
    RunFrames(2);
    for (int i = 0; i < 10; ++i) {
        unit->Run(unit->runPower, 0, true);
        RunFrames(1);
    }
    ASSERT_TRUE(unit->IsRunning());
    const platform::TrackEntry* running = unit->BodyEntry();
    for (int i = 0; i < 40; ++i) {
        unit->Run(unit->runPower, 0, true);
        RunFrames(1);
        // Entries are compared by address because a restarted "Run" would have the same name but
        // be a different entry.
        ASSERT_EQ(unit->BodyEntry(), running) << "frame " << i;
    }
    RunSeconds(1.5);
    ASSERT_TRUE(unit->IsInStandAnimation());
    const platform::TrackEntry* standing = unit->BodyEntry();
    RunSeconds(1);
    EXPECT_EQ(unit->BodyEntry(), standing);
}

TEST_F(UnitAnimationTest, AListChangedWhileItsAnimationPlaysAnswersForItsNewNames) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    RunFrames(2);
    ASSERT_TRUE(unit->IsInStandAnimation());
    // No frame runs from here on, so "Stand" keeps playing while only the list changes. Assigning,
    // shrinking and editing in place must each be noticed; an answer remembered from the old list
    // would be wrong.
    unit->standAnimations = {"Idle"};
    EXPECT_FALSE(unit->IsInStandAnimation());
    unit->standAnimations = {"Idle", "Stand"};
    EXPECT_TRUE(unit->IsInStandAnimation());
    unit->standAnimations.resize(1);
    EXPECT_FALSE(unit->IsInStandAnimation());
    unit->standAnimations.Edit().push_back("Stand");
    EXPECT_TRUE(unit->IsInStandAnimation());
}

TEST_F(UnitAnimationTest, AUnitFacesTheWayItRunsAndItsSkeletonIsMirroredFacingLeft) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    RunFrames(2);
    for (int i = 0; i < 20; ++i) {
        // A negative force is enough to turn the unit, since the test never calls FaceDirection.
        unit->Run(-unit->runPower, 0, true);
        RunFrames(1);
    }
    EXPECT_EQ(unit->directionFacing, -1);
    EXPECT_TRUE(unit->Skeleton()->flipX);
    EXPECT_TRUE(unit->IsFacing({unit->Position().x - 1, unit->Position().y}));
}

TEST_F(UnitAnimationTest, RaisingTheGuardFromAStandPlaysTheBlockSound) {
    Unit* unit = Swordsman();
    ASSERT_TRUE(unit);
    RunFrames(2);
    // The count is taken after the unit has settled into its stand, and no frame follows Block.
    // The sound, the overlay entry and the change of body animation must all come from that one
    // call.
    const int before = SoundManager::Init(*engine).playCount();
    unit->Block();
    EXPECT_EQ(SoundManager::Init(*engine).playCount(), before + 1);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, "BlockGeneric");
    ASSERT_TRUE(Track(*unit, Unit::kOverlayTrack));
    EXPECT_EQ(unit->BodyEntry()->animation().name(), "Stand-Block");
}

}  // namespace
