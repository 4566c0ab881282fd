#include <gtest/gtest.h>

#include "platform/core/DrawList.h"

namespace platform {
namespace {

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
    for (std::size_t place = 0; place < cases.size(); ++place) {
        EXPECT_EQ(list.Commands()[place].text, std::to_string(place)) << "place " << place;
    }
}

TEST(DrawListTest, ShapesKeepTheirGeometry) {
    DrawList list;
    const DrawKey key;
    list.Rectangle(key, Rect{1, 2, 3, 4}, Color::White());
    list.Capsule(key, {0, 0}, {2, 0}, 0.5f, Color::White());
    list.Circle(key, {3, 4}, 2, Color::White(), Color::Black());
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Commands()[0].points, (std::vector<Vec2>{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Capsule);
    EXPECT_EQ(list.Commands()[1].width, 0.5f);
    EXPECT_EQ(list.Commands()[2].outline, Color::Black());
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
}  // namespace platform
