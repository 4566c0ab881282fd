/*
 * Checks the tessellator's output by measuring it with separate geometry, so no test depends on
 * which triangles were picked or in what order. Three helpers give the summed area of a triangle
 * list, the area of an outline and whether a point lies inside an outline. Polygon fills are
 * checked by area and centroid, strokes by the area their length and width give, and circle and
 * capsule outlines by each point's distance from the centre or the middle segment. Polygon and
 * polyline calls append to the caller's list, which lets one list gather the results of several
 * calls.
 */
#include <gtest/gtest.h>

#include "platform/core/Tessellator.h"

namespace platform {
namespace {

// Twice the signed area of the triangle spanned by a and b: swapping them flips the sign, and
// parallel vectors give 0.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float TrianglesArea(const std::vector<Vec2>& t) {
    float area = 0;
    // Writing i + 2 < size avoids the unsigned wrap that size - 2 would have on an empty list.
    // Taking fabs per triangle makes overlapping or oppositely wound triangles add up instead of
    // cancelling out.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) area += std::fabs(Cross(t[i + 1] - t[i], t[i + 2] - t[i])) / 2;
    return area;
}

float OutlineArea(const std::vector<Vec2>& p) {
    float twice = 0;
    // Shoelace sum in which j trails i and starts at the last point, so the closing edge is
    // counted. The sign depends on the winding, hence the fabs on return.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += Cross(p[j], p[i]);
    return std::fabs(twice) / 2;
}

bool InsidePolygon(Vec2 q, const std::vector<Vec2>& p) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Even-odd test: count the edges crossed by a ray running from q towards larger x.
        // Comparing both ends with > counts a corner shared by two edges once, and skips
        // horizontal edges, so the division never has a zero divisor.
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> outline;
};

class TessellatorPolygonTest : public testing::TestWithParam<PolygonCase> {};

// Triangles that cover exactly the polygon: the areas match and none lies outside.
TEST_P(TessellatorPolygonTest, TrianglesCoverThePolygonOnly) {
    const auto& outline = GetParam().outline;
    std::vector<Vec2> triangles;
    Tessellator().Polygon(outline, triangles);
    ASSERT_EQ(triangles.size() % 3, 0u);
    EXPECT_NEAR(TrianglesArea(triangles), OutlineArea(outline), 1e-3f);
    // Equal areas alone would also fit an overlap that makes up for a gap, so each centroid must
    // lie inside too. The L shape, for example, has area 3 + 2 = 5, and a triangle centred in its
    // notch fails here.
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vec2 centroid = (triangles[i] + triangles[i + 1] + triangles[i + 2]) / 3;
        EXPECT_TRUE(InsidePolygon(centroid, outline)) << "triangle " << i / 3 << " of " << GetParam().name;
    }
}

// Both windings appear, along with notched shapes and corners lying on a straight edge, such as
// (1, 0) between (0, 0) and (2, 0).
INSTANTIATE_TEST_SUITE_P(
    Shapes, TessellatorPolygonTest,
    testing::Values(PolygonCase{"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                    PolygonCase{"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
                    PolygonCase{"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                    PolygonCase{"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}},
                    PolygonCase{"comb cw", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}},
                    PolygonCase{"collinear corners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest doesn't accept spaces in parameter names, so "square ccw" becomes
        // "square_ccw". The cast matters because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(TessellatorTest, DegenerateInputAddsNothing) {
    std::vector<Vec2> triangles;
    Tessellator tessellator;
    // In turn: too few points, three points on one line, a segment of no length and a stroke of no
    // width. They share one list, so a triangle from any of them fails the check.
    tessellator.Polygon(std::vector<Vec2>{{0, 0}, {1, 1}}, triangles);
    tessellator.Polygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, triangles);
    tessellator.Polyline(std::vector<Vec2>{{1, 1}, {1, 1}}, 2, false, triangles);
    tessellator.Polyline(std::vector<Vec2>{{0, 0}, {1, 0}}, 0, false, triangles);
    EXPECT_TRUE(triangles.empty());
}

TEST(TessellatorTest, StraightPolylineCoversLengthTimesWidth) {
    std::vector<Vec2> triangles;
    Tessellator().Polyline(std::vector<Vec2>{{0, 0}, {4, 0}, {10, 0}}, 2, false, triangles);
    // Length 10 times width 2. The middle point at (4, 0) is no real corner, so a join there must
    // add no area.
    EXPECT_NEAR(TrianglesArea(triangles), 20, 1e-3f);
    for (Vec2 p : triangles) EXPECT_NEAR(std::fabs(p.y), 1, 1e-4f);
}

TEST(TessellatorTest, ClosedSquareStrokeIsARing) {
    std::vector<Vec2> triangles;
    Tessellator().Polyline(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, true, triangles);
    // Mitred corners: the ring between the 12-wide and the 8-wide squares.
    EXPECT_NEAR(TrianglesArea(triangles), 144 - 64, 1e-2f);
}

TEST(TessellatorTest, CirclesAndCapsulesFollowTheirRadius) {
    // With a fixed tolerance, a larger circle needs more chords to stay as close to the curve.
    EXPECT_LT(Tessellator::CircleSegments(2), Tessellator::CircleSegments(50));
    Tessellator tessellator;
    std::vector<Vec2> circle, capsule, dot, round;
    tessellator.CircleOutline({3, 4}, 50, circle);
    EXPECT_EQ(static_cast<int>(circle.size()), Tessellator::CircleSegments(50));
    for (Vec2 p : circle) EXPECT_NEAR(Vec2::Distance(p, {3, 4}), 50, 1e-3f);
    EXPECT_NEAR(OutlineArea(circle), kPi * 50 * 50, 2 * kPi * 50 * Tessellator::kCurveTolerance);

    // Chords cut into the curve by at most the tolerance along its whole perimeter.
    tessellator.CapsuleOutline({0, 0}, {0, 30}, 10, capsule);
    const float perimeter = 2 * kPi * 10 + 2 * 30;
    EXPECT_NEAR(OutlineArea(capsule), kPi * 100 + 20 * 30, perimeter * Tessellator::kCurveTolerance);
    // Clamping y to 0..30 gives the nearest point on the capsule's middle segment, so the caps and
    // the straight sides are checked by the same distance.
    for (Vec2 p : capsule) EXPECT_NEAR(Vec2::Distance(p, {0, std::clamp(p.y, 0.f, 30.f)}), 10, 1e-3f);
    // With both ends at one point the capsule shrinks to a circle and must have no doubled points
    // where the two caps meet.
    tessellator.CapsuleOutline({1, 1}, {1, 1}, 5, dot);
    tessellator.CircleOutline({1, 1}, 5, round);
    EXPECT_EQ(dot.size(), round.size());
}

}  // namespace
}  // namespace platform
