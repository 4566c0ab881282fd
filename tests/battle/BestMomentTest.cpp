// The best-moment capture: how the view is scored, when it is captured, and
// what the picture holds.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "battle/BattlefieldPresenter.h"
#include "battle/ScreenshotAtBestMomentOfGame.h"
#include "hud/Hud.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Toggle.h"
#include "tests/units/UnitFixture.h"

namespace quendar::testing {
namespace {

using Shot = ScreenshotAtBestMomentOfGame;

TEST(BestMomentFocus, WeightFallsFromTheCentreAndVanishesNearTheEdge) {
    // From 0.05 up the weight is the square root of r plus 0.4, capped at 1: 0.16 gives 0.4 + 0.4
    // = 0.8, and 0.36 just reaches 1. Below 0.05 it drops straight to 0, which also covers
    // negative ratios.
    struct Case {
        float r, weight;
    } cases[] = {{1, 1}, {0.36f, 1}, {0.16f, 0.8f}, {0.05f, std::sqrt(0.05f) + 0.4f}, {0.049f, 0}, {-2, 0}, {3, 1}};
    for (const Case& c : cases) EXPECT_NEAR(Shot::InFocusOfScreenShotRatio(c.r), c.weight, 1e-5) << "r = " << c.r;
}

TEST(BestMomentRect, TheBottomHalfOfTheScreenCentredAcross) {
    EXPECT_EQ(Shot::GetScreenShotRect({1280, 720}), (Shot::PixelRect{320, 0, 640, 360}));
    // Odd sizes round down: 1001 by 601 gives 500 by 300, starting at x = 250. A y of 0 means the
    // bottom edge of the screen.
    EXPECT_EQ(Shot::GetScreenShotRect({1001, 601}), (Shot::PixelRect{250, 0, 500, 300}));
}

class BestMomentTest : public UnitFixture {
protected:
    // The picture is half as wide as the screen, so the distance from its centre to its edge is a
    // quarter of the screen's width. The camera's x is read once, so Place is right only while the
    // camera stays where it was after this first frame.
    void SetUp() override {
        UnitFixture::SetUp();
        shot = engine->CreateObject("BestMoment")->AddComponent<Shot>();
        RunFrames(1);
        cameraX = engine->mainCamera().Position().x;
        halfCaptured = BattlefieldPresenter::GetWidthOfGameScreenInGameUnits(engine->mainCamera()) * 0.25f;
    }
    // A fighter of the side at a share of the way from the camera's centre to the edge of the captured width.
    Unit* Place(Team& team, float shareToEdge) {
        Unit* unit = Spawn("Units/Rizuvureva", &team, {cameraX + shareToEdge * halfCaptured, -3.5f});
        team.units.push_back(unit);
        return unit;
    }
    Shot* shot = nullptr;
    float cameraX = 0, halfCaptured = 0;
};

TEST_F(BestMomentTest, AUnitAtTheCentreCountsWholeAndOneNearTheEdgeNotAtAll) {
    Unit* centre = Place(Friendly(), 0);
    Unit* edge = Place(Enemy(), 0.96f);
    EXPECT_FLOAT_EQ(shot->ScreenViewMultiplier(*centre), 1);
    EXPECT_FLOAT_EQ(shot->ScreenViewMultiplier(*edge), 0);
    // Assigning the lists drops whatever else the sides hold, so the score comes from these two
    // units alone.
    Friendly().units = {centre};
    Enemy().units = {edge};
    // The enemy weighs 0 here, so it adds no population and does not earn the factor for having
    // both armies in view. What is left is the friendly population times 1.1.
    EXPECT_NEAR(shot->PopulationScore(), 1.1f * static_cast<float>(centre->population), 1e-4);
}

TEST_F(BestMomentTest, BothArmiesInViewScoreMore) {
    Friendly().units.clear();
    Enemy().units.clear();
    Unit* friendly = Place(Friendly(), 0);
    Unit* enemy = Place(Enemy(), 0);
    // Friendly population counts 1.1 times and enemy population once; the factor of 1.6 then
    // applies to the sum. Two units of population 1 would score (1.1 + 1) * 1.6 = 3.36.
    const float plain = 1.1f * static_cast<float>(friendly->population) + static_cast<float>(enemy->population);
    EXPECT_NEAR(shot->PopulationScore(), plain * 1.6f, 1e-4);
}

TEST_F(BestMomentTest, FightingAttackingAndAnOpenItemPanelChangeTheScore) {
    Friendly().units.clear();
    Enemy().units.clear();
    Place(Friendly(), 0);
    Place(Enemy(), 0);
    const float base = shot->CurrentMomentScore();
    // The factors below multiply this base, so with a base of 0 every later comparison would pass
    // without proving anything.
    ASSERT_GT(base, 0);

    // Damage to the enemy at the present moment counts as fighting and is worth a factor of 1.5.
    // The factors stack: attacking brings it to 1.8, and the open item panel cuts that to 0.18 of
    // the base.
    Enemy().lastTeamDamagedTime = Now();
    EXPECT_NEAR(shot->CurrentMomentScore(), base * 1.5f, 1e-3);
    Friendly().Attack();
    EXPECT_NEAR(shot->CurrentMomentScore(), base * 1.5f * 1.2f, 1e-3);

    platform::GameObject* panel = engine->CreateObject("ItemPanel");
    auto* toggle = panel->AddComponent<platform::Toggle>();
    toggle->SetIsOn(true, false);
    shot->hudInventory = toggle;
    EXPECT_NEAR(shot->CurrentMomentScore(), base * 1.5f * 1.2f * 0.1f, 1e-3);
}

TEST_F(BestMomentTest, ArmiesCountAsCloseOnlyWithinEightOfEachOther) {
    // A multiplier of 2 can be told apart from the 1 that is returned when the armies are not
    // close.
    shot->armiesAreCloseMultiplier = 2;
    // The limit is strict: 7.9 apart is close, 8 is not. The pairs with the friendly side on the
    // right show that the distance has no sign; for 20 against -20, a plain enemy minus friendly
    // would give -40 and pass as close.
    const struct {
        float friendlyX, enemyX, factor;
    } cases[] = {{-20, 20, 1}, {0, 7.9f, 2}, {0, 8, 1}, {3, 0, 2}, {20, -20, 1}};
    for (const auto& c : cases) {
        Friendly().averageMilitaryPositionX = c.friendlyX;
        Enemy().averageMilitaryPositionX = c.enemyX;
        EXPECT_FLOAT_EQ(shot->ArmiesAreCloseScoreMultiplier(), c.factor) << c.friendlyX << " against " << c.enemyX;
    }
}

TEST_F(BestMomentTest, ABetterMomentIsCapturedIntoTheBottomCentreOfTheScreen) {
    Friendly().units.clear();
    Enemy().units.clear();
    Place(Friendly(), 0);
    Place(Enemy(), 0.2f);
    shot->TakeScreenShotWhenAtHighestScore();
    EXPECT_FALSE(shot->HasABestMomentScreenshot());  // taken once the frame is drawn
    RunFrames(1);
    ASSERT_TRUE(shot->HasABestMomentScreenshot());
    const platform::Image& picture = shot->BestMomentOfGameTexture();
    EXPECT_EQ(picture.Width(), 640);
    EXPECT_EQ(picture.Height(), 360);
    int drawn = 0;
    // Every eighth pixel both ways is enough to show the picture is not blank: 80 by 45, or 3600
    // samples. A pixel counts as drawn once its alpha is above 0.
    for (int y = 0; y < picture.Height(); y += 8)
        for (int x = 0; x < picture.Width(); x += 8)
            if (picture.GetPixel(x, y).a > 0) ++drawn;
    EXPECT_GT(drawn, 0);
    EXPECT_GT(shot->_bestScoreSoFar, 0);
}

// The texture is first asked for after the battle has changed, and must still equal, pixel for
// pixel, a reference rendered at the kept moment.
TEST_F(BestMomentTest, ThePictureShowsTheMomentKeptThoughTheBattleMovedOnBeforeItWasRead) {
    Friendly().units.clear();
    Enemy().units.clear();
    Unit* friendly = Place(Friendly(), 0);
    Place(Enemy(), 0.2f);
    shot->TakeScreenShotWhenAtHighestScore();
    RunFrames(1);
    ASSERT_TRUE(shot->HasABestMomentScreenshot());
    // The screen at the kept moment, drawn straight away.
    auto direct = platform::SoftwareRenderer::Create(1280, 720);
    ASSERT_TRUE(direct);
    // The reference has to be rendered before the unit is moved and the scroll hidden, or it would
    // show the later screen.
    engine->RenderTo(*direct);
    const std::optional<platform::Image> screen = direct->Capture();
    ASSERT_TRUE(screen);
    // Halfway to the edge keeps the unit inside the captured width, so the move changes pixels
    // that are compared.
    friendly->transform().SetPosition({cameraX + halfCaptured * 0.5f, -3.5f, 0});
    Hud::Instance(*engine)->HideStartOfGameScroll();  // it covers most of the captured share
    RunSeconds(0.5);

    const platform::Image& picture = shot->BestMomentOfGameTexture();
    const Shot::PixelRect rect = Shot::GetScreenShotRect({1280, 720});
    ASSERT_EQ(picture.Width(), rect.width);
    ASSERT_EQ(picture.Height(), rect.height);
    // The rectangle measures y from the bottom, while image rows run from the top: 720 - 0 - 360 =
    // 360 is the first row to compare.
    const int top = 720 - rect.y - rect.height;
    auto differing = [&](const platform::Image& frame) {
        int count = 0;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
                if (!(picture.GetPixel(x, y) == frame.GetPixel(rect.x + x, top + y))) ++count;
        return count;
    };
    EXPECT_EQ(differing(*screen), 0);
    // Rendering the present screen and finding differences shows that the comparison can fail, so
    // the 0 above means something.
    engine->RenderTo(*direct);
    EXPECT_GT(differing(*direct->Capture()), 0);  // the screen itself has moved on
}

TEST_F(BestMomentTest, AnEqualScoreIsNotCapturedAgainAndAnEmptyViewNever) {
    Friendly().units.clear();
    Enemy().units.clear();
    // An empty view scores nothing, which does not beat the starting best score of 0, so no
    // capture is requested.
    shot->TakeScreenShotWhenAtHighestScore();
    RunFrames(1);
    EXPECT_FALSE(shot->HasABestMomentScreenshot());

    Place(Friendly(), 0);
    shot->TakeScreenShotWhenAtHighestScore();
    RunFrames(1);
    ASSERT_TRUE(shot->HasABestMomentScreenshot());
    // Only the flag is cleared; the best score stays. The view has not changed, so its score
    // merely equals the best, and a new capture would show up as the flag being set again.
    shot->_hasAScreenshot = false;
    shot->TakeScreenShotWhenAtHighestScore();
    RunFrames(1);
    EXPECT_FALSE(shot->HasABestMomentScreenshot());
}

TEST_F(BestMomentTest, NothingIsScoredWhileThePauseMenuIsOpen) {
    Friendly().units.clear();
    Enemy().units.clear();
    Place(Friendly(), 0);
    ASSERT_NE(Hud::Instance(*engine), nullptr);
    platform::GameObject* menu = engine->CreateObject("PauseMenu");
    // An active object in the pauseMenu field is enough to count as an open menu. The best score
    // staying at 0 shows that the moment was not even recorded, although a unit stands at the
    // centre.
    Hud::Instance(*engine)->pauseMenu = menu;
    shot->TakeScreenShotWhenAtHighestScore();
    RunFrames(1);
    EXPECT_FALSE(shot->HasABestMomentScreenshot());
    EXPECT_FLOAT_EQ(shot->_bestScoreSoFar, 0);
}

TEST_F(BestMomentTest, TheChecksRunOnTheGameClockFromTwoSecondsIn) {
    Friendly().units.clear();
    Enemy().units.clear();
    Place(Friendly(), 0);
    // With the time scale at 0, three seconds of frames do not move the game clock, so the first
    // check never comes due. Afterwards 1.9 s is still short of the two seconds and 2.1 s is past
    // them.
    engine->clock().SetTimeScale(0);
    RunSeconds(3);
    EXPECT_FALSE(shot->HasABestMomentScreenshot());
    engine->clock().SetTimeScale(1);
    RunSeconds(1.9);
    EXPECT_FALSE(shot->HasABestMomentScreenshot());
    RunSeconds(0.2);
    EXPECT_TRUE(shot->HasABestMomentScreenshot());
}

}  // namespace
}  // namespace quendar::testing
