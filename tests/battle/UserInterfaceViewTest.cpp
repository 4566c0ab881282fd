/*
 * Checks what the interface shows around a controlled unit and how it answers the keyboard: the
 * camera's pursuit, the markers above selected units, the size of the control canvas and the
 * developer keys. View tests mostly call UpdateCamera or UpdateStars directly; passing true to
 * UpdateCamera puts the camera on its goal at once, so the goal can be read without waiting out
 * the smoothing. Key tests press through HoldKeys and read gold, unit counts, stances or the
 * winner. Developer keys act only in developer mode and with no unit controlled.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "battle/GameCamera.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/DevMode.h"
#include "tests/battle/UserInterfaceFixture.h"

namespace quendar::testing {
namespace {

using platform::Key;
using platform::Vec2;
using platform::Vec3;

class UserInterfaceViewTest : public UserInterfaceFixture {
protected:
    GameCamera& camera() { return *controller().gameCamera; }

    // Holds the keys down for that many frames, then lets them go (one frame more).
    void HoldKeys(std::initializer_list<Key> keys, int frames) {
        Frame([&](platform::Input& in) {
            for (Key key : keys) in.InjectKeyDown(key);
        });
        // The press used up the first frame, so a hold of 20 is 1 + 19, and the release makes a
        // 21st. Frames must be at least 1. The release is needed for the next hold of the same key
        // to count as a new press.
        RunFrames(frames - 1);
        Frame([&](platform::Input& in) {
            for (Key key : keys) in.InjectKeyUp(key);
        });
    }
    // The class needs its full name here, because inside this fixture the plain name means this
    // method.
    void DevMode(bool on) { quendar::DevMode::SetInDevMode(*engine, on); }
};

TEST_F(UserInterfaceViewTest, EachFrameTheCameraClosesSixHundredthsOfTheWayToTheUnit) {
    Unit* rizuvureva = Place(Unit::Type::RIZUVUREVA, 6);
    ui().TakeControlOf(*rizuvureva);
    const float before = camera().CameraX();
    // The unit stands about 6 from the camera, so one frame should move the camera by about 0.06 *
    // 6 = 0.36.
    const float distance = rizuvureva->Position().x - before;
    RunFrames(1);
    EXPECT_NEAR(camera().CameraX() - before, 0.06f * distance, 1e-3f);
    // The same goal without smoothing: the whole remaining distance is covered in one call.
    ui().UpdateCamera(true);
    EXPECT_NEAR(camera().CameraX(), rizuvureva->Position().x, 1e-4f);
}

TEST_F(UserInterfaceViewTest, AForwardFacingArcherKeepsMoreFieldAheadOfIt) {
    struct Case {
        Unit::Type type;
        float facing;
        float lead;
    };
    const Case cases[] = {
        {Unit::Type::RIZUVUREVA, 1, 0},
        {Unit::Type::ARCHER, 1, 2.2f},
        {Unit::Type::ARCHER, -1, 0},
        {Unit::Type::ARCHER_ELITE, 1, 0},  // exactly the plain archer
    };
    for (const Case& c : cases) {
        Unit* unit = Place(c.type, 8);
        // Set by hand after placing, so the lead is tested for a known direction; only the plain
        // archer facing 1 gets any.
        unit->directionFacing = c.facing;
        ui().TakeControlOf(*unit);
        ui().UpdateCamera(true);
        EXPECT_NEAR(camera().CameraX(), unit->Position().x + c.lead, 1e-4f)
            << Unit::TypeName(c.type) << " facing " << c.facing;
        ui().DeselectUnit();
        unit->RemoveWithoutKilling();
        // Place counts from the camera, which now sits on the last unit or just ahead of it.
        // Without the reset, every case would put its unit 8 or more further along the field.
        camera().SetCameraPosition(-1000, 1);
    }
}

TEST_F(UserInterfaceViewTest, TheCameraFollowsTheProjectileThePanelHandsIt) {
    Unit* archer = Place(Unit::Type::ARCHER, 2);
    ui().TakeControlOf(*archer);
    platform::GameObject* arrow = engine->CreateObject("Arrow");
    arrow->transform().SetPosition({archer->Position().x + 7, -1, 0});
    // The arrow is 7 ahead of the archer, far more than the archer's own lead of 2.2, so the
    // camera's position tells which of the two it follows.
    ui().arrowToFollow = [arrow] { return arrow; };
    ui().UpdateCamera(true);
    EXPECT_NEAR(camera().CameraX(), archer->Position().x + 7, 1e-4f);
}

TEST_F(UserInterfaceViewTest, EachSidesMarkerRidesAboveItsSelectedUnit) {
    Unit* mine = Place(Unit::Type::ZIVIZUVU, 0);
    // Set 0.5 higher on the field than the first unit, so the two markers must end up with
    // different depths.
    Unit* theirs = Build(Enemy(), Unit::Type::RIZUVUREVA, mine->Position() + Vec2{3, 0.5f});
    ASSERT_NE(ui().star, nullptr);
    ASSERT_NE(ui().enemyStar, nullptr);
    // A full step with nothing selected: both markers are hidden and wait at (0, 10, 0), the point
    // from which the half step below is measured.
    ui().UpdateStars(1);
    for (platform::GameObject* marker : {ui().star.Get(), ui().enemyStar.Get()}) {
        EXPECT_FALSE(marker->activeSelf()) << marker->name();
        EXPECT_EQ(marker->transform().Position(), (Vec3{0, 10, 0})) << marker->name();
    }
    ui().TakeControlOf(*mine);
    // The enemy's selection is set on its team; the interface's marker for that side reads it from
    // there.
    Enemy().SetUnitSelected(theirs);
    ui().UpdateStars(0.5f);
    for (const auto& [marker, unit] : {std::pair{ui().star.Get(), mine}, std::pair{ui().enemyStar.Get(), theirs}}) {
        ASSERT_TRUE(marker->activeSelf()) << marker->name();
        const std::optional<Vec3> bar = unit->HealthBarPosition();
        ASSERT_TRUE(bar.has_value()) << "every fighter has a health bar";
        const Vec3 target{bar->x, bar->y + 0.5f, unit->Position().y};
        // The argument is the share of the way to go. With a bar at height 2, the target is 2.5
        // and the marker stops at 10 + (2.5 - 10) * 0.5 = 6.25. Depth comes from the unit's height
        // on the field, as does the drawing order.
        const Vec3 halfway = Vec3{0, 10, 0} + (target - Vec3{0, 10, 0}) * 0.5f;
        const Vec3 at = marker->transform().Position();
        EXPECT_NEAR(at.x, halfway.x, 1e-4f);
        EXPECT_NEAR(at.y, halfway.y, 1e-4f);
        EXPECT_NEAR(at.z, halfway.z, 1e-4f);
        EXPECT_EQ(marker->GetComponent<ShapeRenderer>()->order, RenderLayer::LayerOrder(unit->Position().y));
    }
}

TEST_F(UserInterfaceViewTest, TheUiSizeIsSmallUnlessThePlayerChoseBig) {
    platform::GameObject* panels = engine->CreateObject("ControlCanvas");
    auto* canvas = panels->AddComponent<platform::Canvas>();
    ui().controlCanvas = canvas;
    EXPECT_TRUE(UserInterface::GetUISize(*engine)) << "no \"uiSize\" yet";
    // Applies the stored choice to the canvas. SetUISize below does this itself after storing:
    // true is saved as 1 and gives a width of 20, false as 0 and gives 15.
    ui().UpdateUISize();
    EXPECT_EQ(canvas->referenceResolution, (Vec2{20, 1080}));
    ui().SetUISize(false);
    EXPECT_EQ(platform::Preferences(*engine).GetInt("uiSize", -1), 0);
    EXPECT_FALSE(UserInterface::GetUISize(*engine));
    EXPECT_EQ(canvas->referenceResolution, (Vec2{15, 1080}));
    ui().SetUISize(true);
    EXPECT_EQ(platform::Preferences(*engine).GetInt("uiSize", -1), 1);
    EXPECT_EQ(canvas->referenceResolution, (Vec2{20, 1080}));
    // Written past SetUISize, which stores just 0 or 1, to show how any other number is read.
    platform::Preferences(*engine).SetInt("uiSize", 7);
    EXPECT_FALSE(UserInterface::GetUISize(*engine)) << "only 1 is small";
}

TEST_F(UserInterfaceViewTest, DeveloperKeysDoNothingOutsideDeveloperMode) {
    const int gold = Friendly().Gold();
    // In developer mode these keys would build an enemy giant, add gold, kill units and win the
    // battle; the checks look for the giant, the gold and the win.
    HoldKeys({Key::Digit5, Key::G, Key::K, Key::N}, 5);
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::Type::GIANT), 0);
    EXPECT_EQ(Friendly().Gold(), gold);
    EXPECT_EQ(controller().WinningTeam(), nullptr);
}

TEST_F(UserInterfaceViewTest, ADeveloperKeyActsOncePerPress) {
    DevMode(true);
    HoldKeys({Key::Digit5}, 20);
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::Type::GIANT), 1) << "held for 20 frames, built once";
    HoldKeys({Key::Digit5}, 3);
    // The release at the end of the first hold is what lets the same key act again.
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::Type::GIANT), 2);
    // Keys held in the same frame all act.
    const int gold = Friendly().Gold();
    HoldKeys({Key::Digit1, Key::G}, 3);
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::Type::RIZUVUREVA), 1);
    // Held for three frames but paid once: one press of G is worth 500.
    EXPECT_EQ(Friendly().Gold(), gold + 500);
    // Nothing acts while a unit is controlled.
    ui().TakeControlOf(*Place(Unit::Type::MINER, 0));
    HoldKeys({Key::Digit5}, 3);
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::Type::GIANT), 2);
}

TEST_F(UserInterfaceViewTest, StanceKeysSetTheEnemysStance) {
    DevMode(true);
    Enemy().IsAiDisabled = true;  // the keys alone set it
    const std::pair<Key, Team::Stance> cases[] = {
        {Key::O, Team::Stance::GARRISON}, {Key::U, Team::Stance::ATTACK}, {Key::I, Team::Stance::DEFEND}};
    // The three stances all differ, so from the second row on a key that did nothing would leave
    // the previous stance behind and fail.
    for (const auto& [key, stance] : cases) {
        HoldKeys({key}, 2);
        EXPECT_EQ(Enemy().stance, stance) << Team::StanceName(stance);
    }
    HoldKeys({Key::N}, 2);
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

TEST_F(UserInterfaceViewTest, TheKillKeysKillEveryUnitButTheStatueAndEmptyTheQueue) {
    DevMode(true);
    // Taken before anything is built or queued, as the figure each side must return to.
    const int friendlyPopulation = Friendly().GetPopulation(), enemyPopulation = Enemy().GetPopulation();
    for (Team* team : {&Friendly(), &Enemy()}) {
        for (float x : {-2.f, 0.f, 2.f, 4.f}) Build(*team, Unit::Type::RIZUVUREVA, {camera().CameraX() + x, kMiddleY});
        // Enough gold for both orders, so that the queue is not empty when the kill key is
        // pressed.
        team->SetGold(10000);
        ASSERT_TRUE(team->QueueUnit(Unit::Type::MINER));
        ASSERT_TRUE(team->QueueUnit(Unit::Type::ZIVIZUVU));
    }
    for (const auto& [key, team, population] :
         {std::tuple{Key::K, &Friendly(), friendlyPopulation}, std::tuple{Key::L, &Enemy(), enemyPopulation}}) {
        HoldKeys({key}, 2);
        // Stops the test on failure, since the next line reads the first unit.
        ASSERT_EQ(team->units.size(), 1u) << "the statue alone is left";
        EXPECT_TRUE(team->units[0]->IsStatue());
        EXPECT_FALSE(team->statue->IsDead());
        EXPECT_TRUE(team->buildQueue.empty());
        EXPECT_EQ(team->NumberOfUnitsInBuildQueue(Unit::Type::MINER), 0);
        // The four units built and the two queued must all be taken off the count again, each
        // exactly once.
        EXPECT_EQ(team->GetPopulation(), population) << "no one killed or queued is still counted";
    }
}

}  // namespace
}  // namespace quendar::testing
