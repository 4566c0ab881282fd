#include "platform/render/CommandTriangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Rasterizer.h"

namespace platform {
namespace {

const Rgba8 kInk{255, 255, 255, 255};

// 100x100 pixels over 10x10 world units around the origin: 10 pixels a unit.
const Camera kView{{0, 0}, 5, {100, 100}};

// The frame after filling the command's fill and outline.
Rasterizer Drawn(CommandTriangles& shapes, const DrawList& list) {
    Rasterizer frame;
    frame.Resize(100, 100);
    frame.Clear({0, 0, 0, 255});
    shapes.SetView(kView);
    for (const DrawCommand& command : list.Commands()) {
        if (!shapes.Build(list, command)) continue;
        frame.FillTriangles(shapes.Fill(), kInk);
        frame.FillTriangles(shapes.Outline(), {255, 0, 0, 255});
    }
    return frame;
}

int Differing(const Rasterizer& a, const Rasterizer& b) {
    int differing = 0;
    for (int i = 0; i < a.Width() * a.Height(); ++i) differing += a.Pixels()[i] != b.Pixels()[i];
    return differing;
}

int Lit(const Rasterizer& frame) {
    int lit = 0;
    for (int i = 0; i < frame.Width() * frame.Height(); ++i) lit += (frame.Pixels()[i] & 0xffffffu) != 0;
    return lit;
}

struct PlaceCase {
    const char* name;
    Affine place;
};

class MeshPlacementTest : public testing::TestWithParam<PlaceCase> {};

// A mesh made once in its own space and placed by a transform draws what the
// same outline, moved into the world point by point, draws.
TEST_P(MeshPlacementTest, DrawsLikeItsOutlineMovedIntoTheWorld) {
    const std::vector<Vec2> local = {{0, 0}, {0.3f, 0.05f}, {0.25f, 0.2f}, {0.1f, 0.1f}, {0.02f, 0.3f}};
    const ShapeMesh mesh(local);
    const Affine place = GetParam().place;
    std::vector<Vec2> world;
    for (Vec2 p : local) world.push_back(place.Apply(p));
    DrawList asMesh, asPolygon;
    asMesh.Mesh(DrawKey{}, mesh, place, Color::White(), Color::Rgb(255, 0, 0));
    asPolygon.Polygon(DrawKey{}, world, Color::White(), Color::Rgb(255, 0, 0));
    CommandTriangles shapes;
    const Rasterizer a = Drawn(shapes, asMesh), b = Drawn(shapes, asPolygon);
    EXPECT_GT(Lit(a), 100) << GetParam().name;
    // Only pixels whose centres sit on an edge, within rounding, may differ.
    EXPECT_LE(Differing(a, b), Lit(b) / 50) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Placements, MeshPlacementTest,
                         testing::Values(PlaceCase{"scaled", {10, 0, 0, 10, -1, -1}},
                                         PlaceCase{"turned", {0, -12, 12, 0, 1.3f, -2.1f}},
                                         PlaceCase{"mirrored", {-11, 0, 0, 11, 0.4f, 0.2f}},
                                         PlaceCase{"sheared", {9, 4, -1, 8, -2, 0.5f}}));

TEST(CommandTrianglesTest, ShapesOffTheOutputAreDropped) {
    const ShapeMesh mesh(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    DrawList list;
    const DrawKey world{}, screen{0, 0, 0, DrawSpace::Screen};
    list.Mesh(world, mesh, Affine{1, 0, 0, 1, 20, 0}, Color::White());
    list.Circle(world, {0, -7}, 1.5f, Color::White());
    list.Capsule(world, {-30, 0}, {-20, 0}, 1, Color::White());
    list.Polygon(screen, {{105, 0}, {150, 0}, {150, 50}}, Color::White());
    list.Mesh(world, mesh, Affine{0, 0, 0, 0, 0, 0}, Color::White());  // squashed to a point
    CommandTriangles shapes;
    shapes.SetView(kView);
    for (const DrawCommand& command : list.Commands()) EXPECT_FALSE(shapes.Build(list, command));

    // Just inside the edge, the outline still reaches the output.
    DrawList edge;
    edge.Circle(world, {0, -5.1f}, 0.05f, Color::White(), Color::Black());
    shapes.SetView(kView);
    EXPECT_TRUE(shapes.Build(edge, edge.Commands()[0]));
}

TEST(CommandTrianglesTest, OutlinesKeepTheirWidthAtAnyScale) {
    const ShapeMesh mesh(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (float scale : {2.f, 40.f}) {
        DrawList list;
        list.Mesh(DrawKey{}, mesh, Affine{scale, 0, 0, scale, -scale / 20, -scale / 20}, Color::White(),
                  Color::Black());
        CommandTriangles shapes;
        shapes.SetView(kView);
        ASSERT_TRUE(shapes.Build(list, list.Commands()[0]));
        // A square's outline ring, kOutlinePixels wide, around a side of scale * 10 pixels.
        float area = 0;
        const auto t = shapes.Outline();
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
            area += std::fabs(u.x * v.y - u.y * v.x) / 2;
        }
        EXPECT_NEAR(area, 4 * scale * 10 * CommandTriangles::kOutlinePixels, 0.01f * area) << scale;
    }
}

}  // namespace
}  // namespace platform
