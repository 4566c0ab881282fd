#pragma once
// One frame's worth of shapes to draw, collected from every visible renderer
// component and then handed to a back end. Shapes are filled polygons, line
// strips, circles, capsules and texts; all coordinates are in world units unless
// the command's space is Screen (pixels, origin top-left), as the UI uses.
// Circles and capsules stay whole here so that each back end tessellates them
// for the size they have on its screen.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class DrawSpace { World, Screen };
enum class TextAlign { Left, Center, Right };

struct DrawKey {
    int sortingLayer = 0;  // index from SortingLayers
    int order = 0;         // order within the layer
    float depth = 0;       // within one order, higher depth is drawn first (further back)
    DrawSpace space = DrawSpace::World;
};

struct DrawCommand {
    enum class Kind { Polygon, Polyline, Circle, Capsule, Text };
    Kind kind = Kind::Polygon;
    DrawKey key;
    // Polygon outline (convex or simple), polyline points, circle centre, capsule
    // end centres, text anchor (see DrawList::Text).
    std::vector<Vec2> points;
    Color color;
    Color outline = Color::Clear();  // polygon, circle and capsule outline colour, clear for none
    float width = 0;                 // line width, circle or capsule radius, text size (world units or pixels)
    std::string text;
    TextAlign align = TextAlign::Left;
    bool closed = false;  // polyline: join last point to first
    std::size_t sequence = 0;
};

// Named sorting layers, back to front. "Default" and the game's own layers
// ("Background", "Stage", "Foreground", "UI") are known from the start.
class SortingLayers {
public:
    static int IndexOf(const std::string& name);  // unknown names map to "Default"
    static const std::vector<std::string>& Names();
};

class DrawList {
public:
    void Clear();
    void Polygon(const DrawKey& key, std::vector<Vec2> points, Color fill, Color outline = Color::Clear());
    void Polyline(const DrawKey& key, std::vector<Vec2> points, float width, Color color, bool closed = false);
    void Circle(const DrawKey& key, Vec2 center, float radius, Color fill, Color outline = Color::Clear());
    // A capsule: a thick segment with round ends, drawn as one filled shape.
    void Capsule(const DrawKey& key, Vec2 a, Vec2 b, float radius, Color fill, Color outline = Color::Clear());
    void Rectangle(const DrawKey& key, const Rect& r, Color fill, Color outline = Color::Clear());
    // Text of one or more lines ('\n'); size is the font's pixel size in Screen space
    // or its height in world units. The position is the vertical middle of the
    // block and, by align, its left end, centre or right end.
    void Text(const DrawKey& key, Vec2 position, const std::string& text, float size, Color color,
              TextAlign align = TextAlign::Left);

    // Stable back-to-front order: World before Screen, then layer, order,
    // depth (higher first) and submission.
    void Sort();
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::size_t Size() const { return commands_.size(); }

private:
    DrawCommand& Add(DrawCommand::Kind kind, const DrawKey& key);
    std::vector<DrawCommand> commands_;
};

}  // namespace platform
