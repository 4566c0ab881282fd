/*
 * Checks that a draw list sorts its commands from back to front and keeps the geometry and text
 * that belong to each. Commands are added under a DrawKey, sorted, and then read through Commands,
 * with PointsOf and TextOf looking up a command's data in the list. Clear starts the next frame
 * and keeps the memory for it. Meshes are the exception, as a command only points to them.
 */
#include "platform/core/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Takes the layer by name and puts the parts in the order DrawKey holds them, which differs from
// the order of these parameters.
DrawKey Key(DrawSpace space, const char* layer, int order, float depth) {
    return {SortingLayers::IndexOf(layer), order, depth, space};
}

TEST(SortingLayersTest, NamesBackToFrontAndUnknownIsDefault) {
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Background", "Default", "Stage", "Foreground", "UI"}));
    EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Stage"));
    EXPECT_LT(SortingLayers::IndexOf("Stage"), SortingLayers::IndexOf("Foreground"));
    EXPECT_EQ(SortingLayers::IndexOf("NoSuchLayer"), SortingLayers::IndexOf("Default"));
}

TEST(DrawListTest, SortsBySpaceLayerOrderDepthThenSubmission) {
    // Submitted in scrambled order; each command's text is its expected place.
    struct Case {
        DrawKey key;
        int expectedPlace;
    };
    // Each part of the key matters only when those before it are equal. Screen space comes after
    // the world even on the Background layer (place 8 after 7), the layer outweighs an order of 5
    // (place 0), and the order outweighs depth (place 6 after 4 and 5). Within one order, the
    // greater depth is drawn first.
    const std::vector<Case> cases = {
        {Key(DrawSpace::Screen, "Background", 0, 0), 8},
        {Key(DrawSpace::World, "Foreground", 0, 0), 7},
        {Key(DrawSpace::World, "Stage", 1, 0), 6},
        {Key(DrawSpace::World, "Stage", 0, -2), 4},  // lower on the field: in front
        {Key(DrawSpace::World, "Stage", 0, 3), 1},   // higher on the field: behind
        {Key(DrawSpace::World, "Stage", 0, 1), 2},
        {Key(DrawSpace::World, "Background", 5, 0), 0},
        {Key(DrawSpace::World, "Stage", 0, 1), 3},   // same key as place 2: submission decides
        {Key(DrawSpace::World, "Stage", 0, -2), 5},  // same key as place 4
        {Key(DrawSpace::Screen, "UI", -3, 0), 9},
    };
    DrawList list;
    for (const Case& c : cases) list.Text(c.key, {}, std::to_string(c.expectedPlace), 10, Color::White());
    list.Sort();
    ASSERT_EQ(list.Size(), cases.size());
    // Reading the texts after the sort also shows that each command still finds its own text once
    // it has moved.
    for (std::size_t place = 0; place < cases.size(); ++place) {
        EXPECT_EQ(list.TextOf(list.Commands()[place]), std::to_string(place)) << "place " << place;
    }
}

TEST(DrawListTest, ShapesKeepTheirGeometry) {
    DrawList list;
    const DrawKey key;
    list.Rectangle(key, Rect{1, 2, 3, 4}, Color::White());
    list.Capsule(key, {0, 0}, {2, 0}, 0.5f, Color::White());
    list.Circle(key, {3, 4}, 2, Color::White(), Color::Black());
    ASSERT_EQ(list.Size(), 3u);
    const std::span<const Vec2> corners = list.PointsOf(list.Commands()[0]);
    // The rectangle is given as x, y, width and height, so its far corner is (1 + 3, 2 + 4) = (4,
    // 6). The corners run counter-clockwise from the lowest one.
    EXPECT_EQ(std::vector<Vec2>(corners.begin(), corners.end()), (std::vector<Vec2>{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Capsule);
    EXPECT_EQ(list.Commands()[1].width, 0.5f);
    EXPECT_EQ(list.Commands()[2].outline, Color::Black());
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

TEST(DrawListTest, AWarmListReusesItsMemory) {
    DrawList list;
    const ShapeMesh mesh(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    // Fills the list with 150 commands and returns where the last one's points and text lie. The
    // seven depths make the sort move commands about. The addresses are only compared, never read,
    // because the next Clear ends what they refer to.
    auto frame = [&] {
        list.Clear();
        for (int i = 0; i < 50; ++i) {
            const DrawKey key{0, 0, static_cast<float>(i % 7)};
            list.Polygon(key, {{0, 0}, {1, 0}, {1, 1}}, Color::White());
            list.Mesh(key, mesh, Affine{2, 0, 0, 2, 1, 1}, Color::White());
            list.Text(key, {1, 2}, "a text longer than a short string's buffer", 10, Color::White());
        }
        list.Sort();
        return std::make_pair(list.PointsOf(list.Commands().back()).data(), list.TextOf(list.Commands().back()).data());
    };
    // The first frame may still grow the pools, so its addresses are not used for the comparison.
    frame();
    const auto warm = frame();
    EXPECT_EQ(frame(), warm) << "the pools keep their memory from frame to frame";
    EXPECT_EQ(list.Size(), 150u);
}

TEST(DrawListTest, MeshesArePlacedNotCopied) {
    const ShapeMesh mesh(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    DrawList list;
    // The first two numbers make x, the next two y, and the last two are added. For (1, 0) that is
    // 0 * 1 - 1 * 0 + 5 = 5 and 1 * 1 + 0 * 0 + 6 = 7.
    list.Mesh(DrawKey{}, mesh, Affine{0, -1, 1, 0, 5, 6}, Color::White(), Color::Black());
    ASSERT_EQ(list.Size(), 1u);
    const DrawCommand& command = list.Commands()[0];
    EXPECT_EQ(command.kind, DrawCommand::Kind::Mesh);
    // The command holds the mesh's address, so the mesh has to live until the list has been drawn
    // or cleared.
    EXPECT_EQ(command.mesh, &mesh);
    EXPECT_EQ(command.transform.Apply({1, 0}), (Vec2{5, 7}));  // a quarter turn, then moved
    EXPECT_EQ(command.outline, Color::Black());
    EXPECT_TRUE(list.PointsOf(command).empty());
}

TEST(ShapeMeshTest, FillsItsOutlineAndKnowsItsBounds) {
    // An L of area 3: its triangles cover just that.
    const ShapeMesh mesh(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    float area = 0;
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        // Half the cross product of two sides is a triangle's area, and the absolute value makes
        // the winding irrelevant. A triangle outside the notch's edge or a missing one would move
        // the sum away from 4 - 1 = 3.
        area += std::fabs(u.x * v.y - u.y * v.x) / 2;
    }
    EXPECT_NEAR(area, 3, 1e-5f);
    EXPECT_EQ(mesh.Bounds().Max(), (Vec2{2, 2}));
    EXPECT_EQ(mesh.Outline().corners.size(), 6u);
    // The outline closes itself, so its six corners do not repeat the first one at the end.
    EXPECT_TRUE(mesh.Outline().loop);
    // Three points on one line enclose no area, which leaves the mesh with nothing to fill.
    EXPECT_TRUE(ShapeMesh(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).Empty());
}

}  // namespace
}  // namespace platform
