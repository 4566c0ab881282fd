/*
 * Checks UiImage by what the engine collects to draw: clamped and partial fills, rounded corners,
 * icons, shadows, draw order and group alpha. Most tests place a panel in a UiTestScene, set its
 * fields, run one idle frame and then read the DrawList. Coverage is judged by summed polygon
 * area, so a test does not depend on how a shape is split into points. The last test goes on
 * through a software renderer and reads back pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/CanvasGroup.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/UiText.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// Shoelace formula: the cross products of successive points add up to twice the signed area. The
// modulo joins the last point back to the first, and fabs makes the winding direction irrelevant.
// A unit square gives 0 + 1 + 1 + 0 = 2, halved to 1; an empty span gives 0.
float Area(std::span<const Vec2> p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// Total polygon area the engine would draw this frame.
float DrawnArea(Engine& engine) {
    float area = 0;
    const DrawList& list = engine.CollectDraws();
    // Overlapping polygons are counted once each, so the sum equals the covered area only in
    // scenes whose polygons do not overlap, such as a single panel without a shadow.
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawCommand::Kind::Polygon) area += Area(list.PointsOf(c));
    return area;
}

TEST(UiImage, FillAmountIsClamped) {
    struct Case {
        float given, kept;
    };
    UiImage image;
    // NaN has to become a full image. EXPECT_FLOAT_EQ never matches NaN, so one that slipped
    // through the clamp would fail here.
    for (Case c : {Case{-1, 0}, Case{0.4f, 0.4f}, Case{2, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 1}}) {
        image.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept) << c.given;
    }
    // Settings have to clamp just as the setter does: 3 is read as 1.
    const json settings = json::parse(R"({"fillAmount": 3, "fillMethod": "Radial360"})");
    auto reader = SettingsVisitor::Reader(settings, "test");
    image.VisitSettings(reader);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
}

TEST(UiImage, AnUnknownFillMethodIsLoggedAndKeepsTheDefault) {
    // The capture has to exist before the settings are visited, since the message is logged during
    // the visit.
    LogCapture log;
    UiImage image;
    const json settings = json::parse(R"({"fillMethod": "Diagonal"})");
    auto reader = SettingsVisitor::Reader(settings, "test");
    image.VisitSettings(reader);
    EXPECT_EQ(image.fillMethod, FillMethod::Horizontal);
    EXPECT_TRUE(log.Contains("Diagonal"));
}

TEST(UiImage, TheFilledPartCoversTheFillAmountOfThePanel) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        float radius;
    };
    // The panel is 200 × 200, so 0.3 must cover 12000 of 40000 square pixels, and 0.625, five of
    // the eight octants, 25000. The last two rows are the ends of the range: the whole panel and
    // nothing at all.
    const Case cases[] = {{FillMethod::Horizontal, FillOrigin::Left, 0.5f, 0},
                          {FillMethod::Vertical, FillOrigin::Top, 0.3f, 0},
                          {FillMethod::Radial360, FillOrigin::Top, 0.25f, 0},
                          {FillMethod::Radial360, FillOrigin::Bottom, 0.625f, 0},  // radial fills are linear between the octants
                          {FillMethod::Horizontal, FillOrigin::Right, 1, 0},
                          {FillMethod::Radial360, FillOrigin::Left, 0, 0}};
    for (const Case& c : cases) {
        // A new scene for each case keeps earlier panels out of the summed area.
        UiTestScene ui;
        auto* image = ui.Panel("Spinner", nullptr, {100, 100, 200, 200})->GetComponent<UiImage>();
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        ui.Idle();
        EXPECT_NEAR(DrawnArea(ui.engine), 200 * 200 * c.amount, 40) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(UiImage, ARadialFillTurnsFromItsOriginInItsDirection) {
    // The centre is (50, 50) and y grows downwards, so the top half has y up to 50. Points on the
    // centre lines belong to the quarter, which is why the bounds below leave a thousandth of
    // slack.
    const Rect r{0, 0, 100, 100};
    for (bool clockwise : {true, false}) {
        // A quarter from the top: the top-right quarter clockwise on screen, the top-left otherwise.
        for (Vec2 p : UiGeometry::RadialPie(r, 0, 0.25f, RadialOrigin::Top, clockwise)) {
            EXPECT_LE(p.y, 50.001f);
            if (clockwise)
                EXPECT_GE(p.x, 49.999f);
            else
                EXPECT_LE(p.x, 50.001f);
        }
    }
}

TEST(UiImage, RoundedCornersTakeTheCornersOff) {
    UiTestScene ui;
    ui.Panel("Card", nullptr, {0, 0, 400, 200})->GetComponent<UiImage>()->cornerRadius = 20;
    ui.Idle();
    // Each corner loses a 20 × 20 square but keeps a quarter disc, and the four quarters make one
    // disc: 1600 - 1256.6 = 343.4 square pixels gone. The tolerance of 40 is far below that, so
    // square corners would fail.
    const float cornersOff = 4 * 20 * 20 - kPi * 20 * 20;
    EXPECT_NEAR(DrawnArea(ui.engine), 400 * 200 - cornersOff, 40);  // chords cut the arcs a little
}

TEST(UiImage, AnIconIsDrawnInItsRectangleAndItsShadowBehindIt) {
    UiTestScene ui;
    auto* image = ui.Panel("Icon", nullptr, {100, 100, 200, 100})->GetComponent<UiImage>();
    // Icon points are fractions of the drawn square. With the aspect kept, the square is 100 wide
    // in a rectangle of 200, leaving (200 - 100) / 2 = 50 on each side. So (0, 0) lands on (150,
    // 100) and (0, 1) on (150, 200).
    image->icon = {{{{0, 0}, {1, 0}, {0, 1}}, Color::Rgb(200, 40, 40)}};
    image->preserveAspect = true;  // a 100 × 100 square centred in the rectangle
    image->shadowColor = Color::Black().WithAlpha(0.5f);  // panels only
    ui.Idle();
    const DrawList& icon = ui.engine.CollectDraws();
    const auto& commands = icon.Commands();
    // One command proves that the shadow colour set above adds nothing while there is an icon. The
    // assert also guards the indexing below.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(icon.PointsOf(commands[0])[0], (Vec2{150, 100}));
    EXPECT_EQ(icon.PointsOf(commands[0])[2], (Vec2{150, 200}));
    EXPECT_EQ(commands[0].key.space, DrawSpace::Screen);
    EXPECT_EQ(commands[0].key.sortingLayer, SortingLayers::IndexOf("UI"));

    // Without its icon the same image is drawn as a panel again, and now the shadow counts. The
    // draws are collected afresh, and the earlier references are not read after this point.
    image->icon.clear();
    const DrawList& shadowed = ui.engine.CollectDraws();
    const auto& panel = shadowed.Commands();
    ASSERT_EQ(panel.size(), 5u);  // four shadow layers, then the panel
    // The first layer is larger than the panel, so the shadow shows around its edges.
    EXPECT_GT(Area(shadowed.PointsOf(panel[0])), Area(shadowed.PointsOf(panel[4])));
    EXPECT_EQ(panel[4].color, Color::White());
}

TEST(UiImage, ChildrenDrawAfterParentsAndGroupAlphaMultiplies) {
    UiTestScene ui;
    GameObject* panel = ui.Panel("Panel", nullptr, {0, 0, 400, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Place adds no UiImage, so the label contributes its text alone and the scene comes to three
    // commands.
    GameObject* label = ui.Place("Label", panel, {0, 0, 400, 100});
    auto* text = label->AddComponent<UiText>();
    text->text = "Victory";
    text->color = Color::Rgb(255, 220, 0);
    // A sibling outside the group: it must come after the panel's child, not between the two, and
    // keep its full alpha.
    ui.Panel("Later", nullptr, {0, 0, 10, 10});
    ui.Idle();
    const DrawList& list = ui.engine.CollectDraws();
    const auto& commands = list.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.TextOf(commands[1]), "Victory");
    EXPECT_FLOAT_EQ(commands[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(commands[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(commands[2].color.a, 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(UiImage, ACanvasDrawsOnScreenThroughARenderer) {
    // Declared before the scene because locals are destroyed in reverse order: the engine holds a
    // plain pointer to the renderer, which therefore has to outlive it.
    auto renderer = SoftwareRenderer::Create(960, 540);
    ASSERT_NE(renderer, nullptr);
    testing::UiTestScene ui;
    ui.engine.SetRenderer(renderer.get());
    ui.Panel("Panel", nullptr, {960, 540, 400, 200})->GetComponent<UiImage>()->color = Color::Rgb(200, 30, 40);
    ui.Idle();
    auto picture = renderer->Capture();
    ASSERT_TRUE(picture.has_value());
    // Half-size screen: the panel covers 480..680 × 270..370.
    const Rgba8 inside = picture->GetPixel(580, 320);
    // The pixel read is the centre of the panel; the outside one further down lies 80 pixels left
    // of its edge.
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.g, 30);
    const Rgba8 outside = picture->GetPixel(400, 320);
    EXPECT_NE(outside.r, 200);
}

}  // namespace
}  // namespace platform
