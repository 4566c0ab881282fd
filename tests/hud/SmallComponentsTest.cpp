// The small components content places on screens and objects: each one's rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/LoadingScreen.h"
#include "battle/ShapeRenderer.h"
#include "hud/AspectRatioScaler.h"
#include "hud/CanvasStartDisabled.h"
#include "hud/ComicBookCutSceneEvents.h"
#include "hud/Move.h"
#include "hud/OpenGemShop.h"
#include "hud/RandomGlowForImage.h"
#include "hud/RandomGlowForSprite.h"
#include "hud/ShakableEasterEgg.h"
#include "hud/ShowObjectAfterDate.h"
#include "hud/SimpleSpinRandomized.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "store/InventoryController.h"
#include "store/ShopRoutes.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

class SmallComponentsTest : public BattleFixture {
protected:
    template <class T>
    T* Make(const std::string& name = "Object") {
        // The object is already active when the component is added, so a component may wake before
        // the test has given it its settings. One that reads them on waking needs an object set up
        // asleep, as in the cut scene test below.
        return engine->CreateObject(name)->AddComponent<T>();
    }
    int Chests() { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX); }
};

// Content names its components by these strings, so renaming a class must not change the name it
// is registered under.
TEST_F(SmallComponentsTest, EveryOneIsRegisteredForContent) {
    for (const char* name : {"ShowObjectAfterDate", "ShakableEasterEgg", "OpenGemShop", "CanvasStartDisabled", "Move",
                             "RandomGlowForImage", "RandomGlowForSprite", "SimpleSpinRandomized", "AspectRatioScaler",
                             "ComicBookCutSceneEvents"})
        EXPECT_TRUE(platform::ComponentRegistry::Instance().Has(name)) << name;
}

TEST_F(SmallComponentsTest, TheAspectScaleIsThatOfTheLastGroupTheScreenIsWiderThan) {
    auto* scaler = Make<AspectRatioScaler>();
    // The last group whose limit is below the aspect wins, and a limit must be passed, not just
    // met: 1.6 passes only 1.5 and gives 0.9, 1.8 passes both and gives 0.8, exactly 1.7 still
    // gives 0.9, and exactly 1.5 passes none and leaves the scale at 1.
    scaler->groups = {{1.5f, 0.9f}, {1.7f, 0.8f}};
    const struct {
        float aspect, scale;
    } cases[] = {{1.6f, 0.9f}, {1.8f, 0.8f}, {1.4f, 1}, {1.5f, 1}, {1.7f, 0.9f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(scaler->ScaleFor(c.aspect), c.scale) << c.aspect;
    RunFrames(1);  // the test screen is 16:9, about 1.78
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().y, 0.8f);
}

TEST_F(SmallComponentsTest, FiveQuickShakesGiveFiveChestsOncePerKey) {
    // What counts is the time from the first shake to the fifth, which spans four gaps: 4 s at one
    // second apart is in time, while 5.2 s at 1.3 s apart is too long. A sixth shake adds nothing
    // to the five chests.
    const struct {
        const char* name;
        int shakes;
        double secondsBetween;
        int chests;
    } cases[] = {{"five within 5 s", 5, 1, 5},
                 {"four quick ones", 4, 0.2, 0},
                 {"five over more than 5 s", 5, 1.3, 0},
                 {"six quick ones", 6, 0.2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends and restarts the fixture by hand, so every case gets an engine without the key that
        // marks the gift as given. The test framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
        auto* egg = Make<ShakableEasterEgg>();
        RunFrames(1);
        for (int i = 0; i < c.shakes; ++i) {
            egg->Shake();
            RunSeconds(c.secondsBetween);
        }
        EXPECT_EQ(Chests(), c.chests);
        // The key is written only with the gift, so shakes that fall short leave the chance open.
        EXPECT_EQ(platform::Preferences(*engine).HasKey("christmas2020"), c.chests > 0);
    }
    // Once given, five more quick shakes give nothing, on this object or on another.
    for (auto* egg : {engine->FindObjectOfType<ShakableEasterEgg>(), Make<ShakableEasterEgg>()})
        for (int i = 0; i < 5; ++i) egg->Shake();
    // These five chests come from the last case above, whose engine is still running. That case
    // must therefore stay one that gives them.
    EXPECT_EQ(Chests(), 5);
    EXPECT_EQ(platform::Preferences(*engine).GetInt("christmas2020"), 1);
}

TEST_F(SmallComponentsTest, AnObjectAfterADateShowsOnlyOnceTheDateIsPast) {
    // Pins the device's clock to noon, so the outcome does not depend on the day the test is run.
    platform::DeviceClock::Of(*engine).Pin(*platform::LocalClock::Parse("2020-12-24T12:00:00"));
    // A date without a time means its midnight, which is already past at noon on the same day. The
    // exact pinned moment is not yet past, so equality keeps the object hidden.
    const struct {
        const char* date;
        bool shown;
    } cases[] = {{"2020-12-24", true}, {"2020-12-24T12:00:00", false}, {"2020-12-25", false}, {"2019-01-01T08:30", true}};
    for (const auto& c : cases) {
        auto* show = Make<ShowObjectAfterDate>();
        show->dateToShowAfter = c.date;
        // An empty string means that the settings are in order; the badly written date further
        // down must give a complaint instead.
        EXPECT_EQ(show->CheckSettings(), "") << c.date;
        RunFrames(1);
        EXPECT_EQ(show->gameObject().activeSelf(), c.shown) << c.date;
    }
    ShowObjectAfterDate bad;
    bad.dateToShowAfter = "24/12/2020";
    EXPECT_NE(bad.CheckSettings(), "");
}

TEST_F(SmallComponentsTest, MoveDriftsAFixedShareEachFrameAndGoesRoundItsPoints) {
    auto* move = Make<Move>();
    move->points = {{100, 0, 0}, {0, 0, 0}};
    move->orients = {{0, 0, 90}, {0, 0, 0}};
    RunFrames(1);
    EXPECT_EQ(move->target, 0);
    // Read after the first frame, because that frame has already moved the object.
    const float x = move->transform().Position().x;
    RunFrames(1);
    // Each frame covers 0.005 of the way that is left, whatever the frame's length: from 40
    // towards 100 that is 0.3, to 40.3. The steps shrink as it nears the point, which is why a
    // point counts as reached from a short distance away.
    EXPECT_NEAR(move->transform().Position().x, x + (100 - x) * 0.005f, 1e-3);
    EXPECT_GT(move->transform().localRotation(), 0);
    // 2 away from the point gives a squared distance of 4. The next position, 98 * 0.995 = 97.51,
    // shows that the target changes first and the same frame already moves towards the new one.
    move->transform().SetPosition(platform::Vec2{98, 0});  // within a squared distance of 6
    RunFrames(1);
    EXPECT_EQ(move->target, 1);
    EXPECT_NEAR(move->transform().Position().x, 98 * 0.995f, 1e-3);
    move->transform().SetPosition(platform::Vec2{1, 0});
    RunFrames(1);
    EXPECT_EQ(move->target, 0) << "wraps to the first point";

    Move unmatched;
    // Two points with one orientation: the lists must be of equal length, and CheckSettings
    // reports it when they are not.
    unmatched.points = {{0, 0, 0}, {1, 0, 0}};
    unmatched.orients = {{0, 0, 0}};
    EXPECT_NE(unmatched.CheckSettings(), "");
}

TEST_F(SmallComponentsTest, AGlowRisesToItsTopThenFadesWhileItWaits) {
    auto* glow = Make<RandomGlowForImage>();
    auto* image = glow->gameObject().AddComponent<platform::UiImage>();
    image->color = platform::Color{0.2f, 0.4f, 0.6f, 0.5f};
    glow->minOpacity = 0.2f;
    glow->maxOpacity = 0.9f;
    RunFrames(1);
    ASSERT_EQ(glow->state, RandomGlow::State::Idle);
    // The wait is drawn by chance, so only its upper limit can be checked.
    EXPECT_LE(glow->wait, 4);
    // From here on by hand, a step at a time (no more frames run).
    image->color.a = 0.5f;
    glow->wait = 1;
    // The opacity falls by 0.8 a second: 0.5 - 0.2 = 0.3, with 0.75 s of the wait left.
    glow->Step(0.25f);
    EXPECT_NEAR(image->color.a, 0.5f - 0.8f * 0.25f, 1e-5) << "falls while it waits";
    // A whole second would take the opacity to -0.5, so it is held at minOpacity. It also uses up
    // the rest of the wait, which turns the glow to rising.
    glow->Step(1);
    EXPECT_NEAR(image->color.a, 0.2f, 1e-5) << "not below the bottom";
    EXPECT_EQ(glow->state, RandomGlow::State::Increasing);
    // Rising goes at 1 a second: 0.2 becomes 0.7 here, and the next half second would reach 1.2
    // but is held at maxOpacity.
    glow->Step(0.5f);
    EXPECT_NEAR(image->color.a, 0.7f, 1e-5);
    glow->Step(0.5f);
    EXPECT_NEAR(image->color.a, 0.9f, 1e-5) << "not above the top";
    glow->Step(0.1f);
    EXPECT_EQ(glow->state, RandomGlow::State::Idle);
    // Only the opacity may change; the image's colour has to stay as it was set.
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);

    auto* sprite = Make<RandomGlowForSprite>();
    auto* shape = sprite->gameObject().AddComponent<ShapeRenderer>();
    shape->fill.a = 0.5f;
    RunFrames(1);
    // Set again because the frame just run may already have moved it. The sprite's glow then rises
    // at the same rate as the image's: 0.5 + 0.25 = 0.75.
    shape->fill.a = 0.5f;
    sprite->state = RandomGlow::State::Increasing;
    sprite->Step(0.25f);
    EXPECT_NEAR(shape->fill.a, 0.75f, 1e-5);
}

TEST_F(SmallComponentsTest, ASpinTurnsItsDrawnSpeedEachFrameTheOtherWayByChance) {
    // Chances of 100 and 0 percent take the luck out of the direction, while the speed is still
    // drawn between the two limits. It is therefore checked by size and sign, not by an exact
    // value.
    const struct {
        int percent;
        bool reversed;
    } cases[] = {{100, true}, {0, false}};
    for (const auto& c : cases) {
        auto* spin = Make<SimpleSpinRandomized>();
        spin->minSpeed = 2;
        spin->maxSpeed = 3;
        spin->randomizeDirectionOnStart = true;
        spin->percentChanceOfRandom = c.percent;
        RunFrames(1);
        // Read after the first frame, once the draw has been made.
        const float speed = spin->speed;
        EXPECT_GE(std::fabs(speed), 2) << c.percent;
        EXPECT_LE(std::fabs(speed), 3) << c.percent;
        EXPECT_EQ(speed < 0, c.reversed) << c.percent;
        const float before = spin->transform().localRotation();
        RunFrames(2);
        // The speed is in degrees for each frame and is not scaled by time: at 2.5, two frames
        // turn the object by 5 degrees.
        EXPECT_NEAR(spin->transform().localRotation(), before + 2 * speed, 1e-3) << "degrees a frame";
    }
}

TEST_F(SmallComponentsTest, ACanvasStartsHiddenForItsFirstFrame) {
    platform::GameObject* object = engine->CreateObject("Canvas");
    // Kept inactive while the components are added, so that both wake together when it is switched
    // on.
    object->SetActive(false);
    auto* canvas = object->AddComponent<platform::Canvas>();
    object->AddComponent<CanvasStartDisabled>();
    object->SetActive(true);
    // Already off before any frame has run, so the canvas cannot flash up. It stays off through
    // the first frame and is on after the second.
    EXPECT_FALSE(canvas->enabled());
    RunFrames(1);
    EXPECT_FALSE(canvas->enabled());
    RunFrames(1);
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(SmallComponentsTest, TheGemShopButtonAsksForTheGemPage) {
    auto* button = Make<OpenGemShop>();
    RunFrames(1);
    button->Open();
    // The request has two parts, and both are needed: the flag says which page to open, and the
    // loading screen is asked for the shop's scene.
    EXPECT_TRUE(ShopRoutes::Of(*engine).shouldOpenGemShop);
    ASSERT_NE(LoadingScreen::Instance(*engine), nullptr);
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "Shop");
}

TEST_F(SmallComponentsTest, TheCutSceneSwitchesItsSkipButton) {
    // Set up asleep, so that it wakes with its setting in, as from a template.
    platform::GameObject* scene = engine->CreateObject("CutScene");
    scene->SetActive(false);
    platform::GameObject* skip = engine->CreateObject("Skip", scene);
    auto* events = scene->AddComponent<ComicBookCutSceneEvents>();
    events->skipButton = "Skip";
    scene->SetActive(true);
    events->TurnOffSkipButton();
    EXPECT_FALSE(skip->activeSelf());
    events->TurnOnSkipButton();
    EXPECT_TRUE(skip->activeSelf());
    // This one has no skipButton name set, so the call must pass without finding anything to
    // switch.
    Make<ComicBookCutSceneEvents>()->TurnOffSkipButton();  // without a button, nothing
}

}  // namespace
}  // namespace quendar::testing
