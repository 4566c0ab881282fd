#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/Pools.h"
#include "battle/ShapeRenderer.h"
#include "hud/ArcherControls.h"
#include "hud/ArcherPredictedArrowPath.h"
#include "hud/Hud.h"
#include "tests/units/DamageFixture.h"
#include "units/Archer.h"
#include "units/Arrow.h"

namespace quendar::testing {
namespace {

class ArcherPathTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
        path = engine->FindObjectOfType<ArcherPredictedArrowPath>();
    }

    // The archer under control with its panel shown and then stilled, so the test alone sets the draw and the aim.
    Archer* ControlledArcher() {
        auto* archer = dynamic_cast<Archer*>(Build(Friendly(), Unit::Type::ARCHER, {-15, kMiddleY}));
        if (!archer) return nullptr;
        UserInterface::Instance(*engine)->TakeControlOf(*archer);
        RunFrames(2);
        if (Controls* panel = Hud::Instance(*engine)->archerControls.Get()) panel->SetEnabled(false);
        archer->directionFacing = 1;
        return archer;
    }

    ArcherPredictedArrowPath* path = nullptr;
};

// The dots lie on the arrow's real flight: a pooled arrow launched from the bow hand at the bow's
// launch vector passes through each dot's height at the dot's x.
TEST_F(ArcherPathTest, TheDotsLieOnTheArrowsRealFlight) {
    ASSERT_NE(path, nullptr);
    struct Case {
        float aim, power;
    };
    for (const Case& c : {Case{10, 1}, Case{30, 1}, Case{45, 0.7f}, Case{60, 0.5f}, Case{-5, 0.8f}}) {
        Archer* archer = ControlledArcher();
        ASSERT_NE(archer, nullptr);
        archer->Attack();
        archer->_drawPower = c.power;
        archer->_currentAim = archer->_targetAim = c.aim;
        RunFrames(3);  // the skeleton has caught up with the archer's place and pose
        ASSERT_EQ(path->AimingArcher(), archer) << c.aim;
        const platform::Vec2 from = archer->ArrowSpawnPosition();
        const platform::Vec2 velocity = archer->ArrowLaunchVector();
        std::vector<platform::Vec2> dots;
        for (const auto& dot : path->dots)
            if (dot->activeSelf()) dots.push_back(dot->transform().Position().xy());
        ASSERT_FALSE(dots.empty()) << c.aim;

        platform::GameObject* object = Pools::GetEffect(*engine, "Arrow");
        Arrow* arrow = object->GetComponent<Arrow>();
        arrow->team = &Friendly();
        arrow->launchY = archer->Position().y;
        object->transform().SetPosition({from, 0});
        arrow->Init(velocity, velocity.Length() / Archer::FULL_DRAW_SPEED, nullptr);
        std::vector<platform::Vec2> flight{from};
        for (int frame = 0; frame < 240 && !arrow->hasStopped; ++frame) {
            RunFrames(1);
            flight.push_back(arrow->transform().Position().xy());
        }
        for (const platform::Vec2& dot : dots) {
            for (std::size_t i = 1; i < flight.size(); ++i) {
                if (flight[i].x < dot.x) continue;
                const float share = (dot.x - flight[i - 1].x) / (flight[i].x - flight[i - 1].x);
                const float y = flight[i - 1].y + share * (flight[i].y - flight[i - 1].y);
                // The physics steps 0.02 s at a time, which drops it below the exact parabola by up
                // to half of g times the step times the time flown.
                const float flown = (dot.x - from.x) / velocity.x;
                const float step = static_cast<float>(engine->clock().FixedDeltaTime());
                EXPECT_NEAR(y, dot.y, 0.02f + 0.5f * 9.81f * step * flown)
                    << "aim " << c.aim << ", power " << c.power << ", x " << dot.x;
                break;
            }
        }
        arrow->SetInActive();
        UserInterface::Instance(*engine)->SetUnitSelected(nullptr);
        archer->Remove();
    }
}

// No dots without a drawing archer under control, none below its feet, and the far ones fade.
TEST_F(ArcherPathTest, DotsShowOnlyWhileDrawingAboveTheFeetAndFadeFurtherOut) {
    ASSERT_NE(path, nullptr);
    Archer* archer = ControlledArcher();
    ASSERT_NE(archer, nullptr);
    for (const auto& dot : path->dots) EXPECT_FALSE(dot->activeSelf()) << "not drawing";
    archer->Attack();
    archer->_drawPower = 0.5f;
    archer->_currentAim = archer->_targetAim = 20;
    RunFrames(1);
    int shown = 0;
    float lastAlpha = 2;
    for (const auto& dot : path->dots) {
        if (!dot->activeSelf()) continue;
        ++shown;
        EXPECT_GE(dot->transform().Position().y, archer->Position().y);
        const float alpha = dot->GetComponent<ShapeRenderer>()->fill.a;
        EXPECT_LE(alpha, lastAlpha);
        lastAlpha = alpha;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(path->dots.size())) << "a short, low shot falls below the feet";
}

}  // namespace
}  // namespace quendar::testing
