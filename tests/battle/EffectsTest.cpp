// Battle effects: the blood splash's fall, reveal and life, the earthquake
// crack's timed points and fade, and the effects that switch themselves off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/DirectionalBlood.h"
#include "battle/EarthquakeEffect.h"
#include "battle/LineRenderer.h"
#include "battle/ParticleSystem.h"
#include "battle/SetInActiveAfterTimeOnDemand.h"
#include "menus/GameSetup.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/StatueDeath.h"

namespace quendar::testing {
namespace {

// The effects are stepped in frames of this length, so their timers are only seen to expire at a
// frame's end.
constexpr double kFrame = 1.0 / 60;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup::RegisterComponents();
        engine = std::make_unique<platform::Engine>();
    }
    // Returns null when the template gives no object or the object has no such component. The
    // default place is on the ground, with depth equal to height.
    template <class T>
    T* Make(const std::string& path, platform::Vec3 at = {0, -3.5f, -3.5f}) {
        platform::GameObject* object = engine->Instantiate(path, at);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Time is rounded to whole frames. The added 0.5 keeps a quotient such as 5.9999 from being
    // cut to 5, so 0.1 s runs 6 frames.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine->RunFrame(kFrame);
    }
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(EffectsTest, BloodHitAtGroundHeightHasNoFallDelayAndRevealsWithAnEaseOut) {
    auto* blood = Make<DirectionalBlood>("Effects/DirectionalBlood");
    ASSERT_NE(blood, nullptr);
    // The arguments choose the big or small splash, its colour, the height of the hit and its
    // direction along x. A height of 0 leaves nothing to fall through.
    blood->Setup(false, platform::Color(0.7f, 0, 0), 0, 1);
    EXPECT_FLOAT_EQ(blood->delayBeforeBloodHittingGround, 0);
    EXPECT_FLOAT_EQ(blood->t, 0);
    Run(0.1);  // a little over half of the small splash's 0.18 s
    // Eased out: ahead of a steady reveal, not yet whole.
    EXPECT_GT(blood->RevealValue(), 0.55f);
    EXPECT_LT(blood->RevealValue(), 0.9f);
    Run(0.2);
    EXPECT_FLOAT_EQ(blood->RevealValue(), 1);
}

TEST_F(EffectsTest, BloodFromAHighHitWaitsForItsFallAndDriftsAlongTheHit) {
    auto* blood = Make<DirectionalBlood>("Effects/DirectionalBlood", {2, -3.5f, -3.5f});
    blood->Setup(true, platform::Color(0.7f, 0, 0), 2, -1);
    // The fall time grows with the square root of the height: for 2 units it is 0.18 * sqrt(0.8),
    // about 0.161 s.
    const float fall = 0.18f * std::sqrt(0.4f * 2);
    EXPECT_NEAR(blood->delayBeforeBloodHittingGround, fall, 1e-5);
    EXPECT_FLOAT_EQ(blood->_timeToAnimateOver, 0.15f);
    // The hit's direction is -1, so the splash lands 0.6 to the left of where it was made.
    EXPECT_NEAR(blood->transform().Position().x, 2 - 0.6f, 1e-5);
    // Rounded to 7 frames, about 0.117 s, so the blood is still falling. The next 0.3 s covers
    // both the rest of the fall and the 0.15 s reveal.
    Run(fall - 0.04);
    EXPECT_FLOAT_EQ(blood->RevealValue(), 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(blood->RevealValue(), 1);
}

TEST_F(EffectsTest, BloodLiesAtLeastFifteenSecondsThenSwitchesItselfOff) {
    // Splashes are counted against the number before, so the test does not depend on the stage
    // starting empty.
    const int before = DirectionalBlood::NumBloodsOnStage(*engine);
    auto* blood = Make<DirectionalBlood>("Effects/DirectionalBlood");
    blood->Setup(false, platform::Color(0.7f, 0, 0), 0, 1);
    EXPECT_EQ(DirectionalBlood::NumBloodsOnStage(*engine), before + 1);
    EXPECT_FLOAT_EQ(blood->LifeTime(), 15);
    // 14.5 s falls inside the last second of the 15 s life, when alpha is already below 1 but the
    // object is still active. The next 0.7 s goes past the end.
    Run(14.5);
    EXPECT_TRUE(blood->gameObject().activeSelf());
    EXPECT_LT(blood->color.a, 1);  // fading through its last second
    Run(0.7);
    EXPECT_FALSE(blood->gameObject().activeSelf());
    EXPECT_EQ(DirectionalBlood::NumBloodsOnStage(*engine), before);
}

TEST_F(EffectsTest, ABloodSplashIsDrawnOnceItHasLanded) {
    auto* blood = Make<DirectionalBlood>("Effects/DirectionalBlood");
    blood->Setup(false, platform::Color(0.7f, 0, 0), 0, 1);
    Run(0.3);
    EXPECT_GT(engine->CollectDraws().Size(), 0u);
}

TEST_F(EffectsTest, SplashesOfOneTemplateShareItsPicturesAndDrawOneOfTheirKind) {
    auto* small = Make<DirectionalBlood>("Effects/DirectionalBlood");
    auto* big = Make<DirectionalBlood>("Effects/DirectionalBlood");
    ASSERT_TRUE(small && big && small->bloodSprites && small->bigBloodSprites);
    // These compare pointers: splashes of one template must refer to the same list, not to equal
    // copies.
    EXPECT_EQ(small->bloodSprites, big->bloodSprites);
    EXPECT_EQ(small->bigBloodSprites, big->bigBloodSprites);
    EXPECT_FALSE(small->bloodSprites->empty());
    small->Setup(false, platform::Color(0.7f, 0, 0), 0, 1);
    big->Setup(true, platform::Color(0.7f, 0, 0), 0, 1);
    // Matches by address, so a sprite counts only if it is an element of the shared list itself; a
    // copy with the same contents would fail.
    auto isOneOf = [](const DirectionalBlood::Sprite* sprite, const DirectionalBlood::SpriteList& list) {
        for (const auto& each : list)
            if (sprite == &each) return true;
        return false;
    };
    EXPECT_TRUE(isOneOf(small->sprite, *small->bloodSprites));
    EXPECT_TRUE(isOneOf(big->sprite, *big->bigBloodSprites));
}

class CrackTest : public EffectsTest {
protected:
    // A null crack leaves SetUp at the assertion, and gtest then skips the test body, so the tests
    // can use the pointer without checking it.
    void SetUp() override {
        EffectsTest::SetUp();
        crack = Make<EarthquakeEffect>("Effects/GroundCrack");
        ASSERT_NE(crack, nullptr);
        crack->Setup({0, -3.5f, 0}, {4, -3.5f, 0}, 1);
    }
    int Shown() { return crack->lineRenderer->PositionCount(); }
    // Points whose timed call is due after that many seconds (x runs 0..4, so a
    // point's fraction of the crack is x / 4), the last one never.
    int DueBy(double seconds, float startX = 0, float length = 4) {
        int due = 0;
        // A point is due after as many seconds as its fraction of the length: with a length of 4,
        // x = 2 is due at 0.5 s. The absolute distance lets the same defaults serve a crack
        // running left, and 1e-6 absorbs rounding in summed frame times.
        for (const platform::Vec3& p : crack->points)
            if (std::fabs(p.x - startX) / length <= seconds + 1e-6) ++due;
        // After one second every point would count as due; the cap leaves out the last one, which
        // is never shown.
        return std::min(due, static_cast<int>(crack->points.size()) - 1);
    }
    EarthquakeEffect* crack = nullptr;
};

TEST_F(CrackTest, TheFirstPointShowsAtOnceAndTheLastNever) {
    const int points = static_cast<int>(crack->points.size());
    ASSERT_GE(points, 2);
    EXPECT_EQ(crack->direction, 1);
    EXPECT_FLOAT_EQ(crack->points.front().x, 0);
    // Setup lays out the points but shows none; even the first, due at time 0, waits for a frame.
    EXPECT_EQ(Shown(), 0);
    Run(kFrame);
    EXPECT_GE(Shown(), 1);
    EXPECT_EQ(Shown(), DueBy(kFrame));
    Run(1.2);
    EXPECT_EQ(Shown(), points - 1);
}

TEST_F(CrackTest, PointsAppearAtTheTimesOfTheirFractions) {
    // Compared after each frame up to 40, about 0.67 s, so a point that comes a frame early or
    // late is caught, not just a wrong total.
    for (int frame = 1; frame <= 40; ++frame) {
        Run(kFrame);
        ASSERT_EQ(Shown(), DueBy(frame * kFrame)) << "after frame " << frame;
    }
    // Points may stray up to 0.15 above or below the ground line at -3.5.
    for (const platform::Vec3& p : crack->points) EXPECT_LE(std::fabs(p.y + 3.5f), 0.15f + 1e-5);
}

TEST_F(CrackTest, SideCracksBranchOffAndEverythingFadesBetweenTwoAndFourSeconds) {
    Run(1.2);
    int sideCracks = 0;
    // The list of side cracks may also hold the main line, so that one is left out of the count.
    for (auto& line : crack->subCrackRenderers)
        if (line && line.Get() != crack->lineRenderer.Get() && line->gameObject().activeSelf()) ++sideCracks;
    EXPECT_GT(sideCracks, 0);
    EXPECT_FLOAT_EQ(crack->lineRenderer->startColor.a, 1);
    Run(1.8);  // t = 3: alpha = 1 - 0.25
    // A steady fade would have reached 0.5 halfway between two and four seconds. 0.75 shows that
    // it starts slowly; the tolerance covers the rounding to frames.
    EXPECT_NEAR(crack->lineRenderer->startColor.a, 0.75f, 0.03f);
}

TEST_F(CrackTest, AFadedCrackSwitchesItselfOffSoItsPoolStaysSmall) {
    Run(3.9);
    EXPECT_TRUE(crack->gameObject().activeSelf());
    Run(0.2);
    EXPECT_FALSE(crack->gameObject().activeSelf());
}

TEST_F(CrackTest, AReusedCrackStartsOverWithoutItsOldPoints) {
    // At 0.3 s the first run still has points waiting for their time. If those calls outlived the
    // second Setup, the count after its first frame would be too high.
    Run(0.3);
    crack->Setup({0, -3.5f, 0}, {-4, -3.5f, 0}, 1);
    EXPECT_EQ(crack->direction, -1);
    EXPECT_EQ(Shown(), 0);
    for (auto& line : crack->subCrackRenderers) {
        if (line && line.Get() != crack->lineRenderer.Get()) {
            EXPECT_FALSE(line->gameObject().activeSelf());
        }
    }
    Run(kFrame);
    EXPECT_EQ(Shown(), DueBy(kFrame));
}

TEST_F(EffectsTest, TimedEffectsSwitchOffAfterTheirWaitAndTheOnDemandOneOnlyAfterItsStart) {
    platform::GameObject* spark = engine->Instantiate("Effects/MineSpark");
    platform::GameObject* flame = engine->CreateObject("Flame");
    auto* onDemand = flame->AddComponent<SetInActiveAfterTimeOnDemand>();
    onDemand->secondsToWait = 0.3f;
    // 0.6 s is enough for the spark, which starts its own wait, and twice the flame's 0.3 s, which
    // has not begun because StartTimer was not called.
    Run(0.6);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(flame->activeSelf());
    onDemand->StartTimer();
    Run(0.35);
    EXPECT_FALSE(flame->activeSelf());
}

TEST_F(EffectsTest, AnEmitterNeverHoldsMoreThanItsCap) {
    auto* particles = engine->CreateObject("Emitter")->AddComponent<ParticleSystem>();
    particles->maxParticles = 12;
    particles->emissionRate = 500;
    particles->looping = true;
    // A life of 5 s outlasts the one second run below, so no particle dies and frees a place; the
    // count has to stay at exactly 12 despite 500 new ones a second.
    particles->maxLifetime = particles->minLifetime = 5;
    particles->Play();
    particles->Emit(40);
    EXPECT_EQ(particles->ParticleCount(), 12);
    Run(1);
    EXPECT_EQ(particles->ParticleCount(), 12);
}

TEST_F(EffectsTest, AFallenStatueLiesTippedAndSunkAndRaisesDust) {
    auto* fall = Make<StatueDeath>("Effects/StatueDeath");
    ASSERT_NE(fall, nullptr);
    // The first stop catches the statue in mid-fall, strictly between 0 and 80 degrees. After 1.7
    // s in all it rests at 80 and has sunk below its starting height.
    Run(0.7);
    const float halfWay = fall->statueParent->transform().localRotation();
    EXPECT_GT(halfWay, 0);
    EXPECT_LT(halfWay, 80);
    Run(1);
    EXPECT_FLOAT_EQ(fall->statueParent->transform().localRotation(), 80);
    EXPECT_LT(fall->statueParent->transform().localPosition().y, 0);
    EXPECT_GT(fall->gameObject().FindChild("Dust")->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

}  // namespace
}  // namespace quendar::testing
