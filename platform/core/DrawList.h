#pragma once
// One frame's worth of shapes to draw, collected from every visible renderer
// component and then handed to a back end. Shapes are filled polygons, line
// strips, circles, capsules, shared meshes, texts and pictures; all coordinates are in
// world units unless the command's space is Screen (pixels, origin top-left),
// as the UI uses. Circles and capsules stay whole here so that each back end
// tessellates them for the size they have on its screen; a mesh is tessellated
// once in its own space and only placed here.
//
// The engine keeps one list for its whole life: points and texts go into pools
// the list owns (a command names its range), and Clear keeps their memory, so a
// warm list allocates nothing per command.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Affine.h"
#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/core/ShapeMesh.h"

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
    enum class Kind { Polygon, Polyline, Circle, Capsule, Text, Mesh, Picture };
    Kind kind = Kind::Polygon;
    DrawKey key;
    // Polygon outline (convex or simple), polyline points, circle centre, capsule
    // end centres, text anchor, picture corners: a range of the list's points (DrawList::PointsOf).
    std::uint32_t firstPoint = 0, pointCount = 0;
    // Text: a range of the list's characters (DrawList::TextOf).
    std::uint32_t firstChar = 0, charCount = 0;
    Color color;
    Color outline = Color::Clear();  // polygon, circle, capsule and mesh outline colour, clear for none
    float width = 0;                 // line width, circle or capsule radius, text size (world units or pixels)
    TextAlign align = TextAlign::Left;
    bool closed = false;  // polyline: join last point to first
    // Mesh: the shared shape (it must outlive the list's use of it) and the map
    // from its space to the command's space.
    const ShapeMesh* mesh = nullptr;
    Affine transform;
    // Picture: the shared picture (it must outlive the list's use of it), tinted by color.
    const Image* picture = nullptr;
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
    // Empties the list and keeps its memory for the next frame.
    void Clear();
    // A filled polygon of the given corners (a braced list or any contiguous range).
    void Polygon(const DrawKey& key, std::initializer_list<Vec2> points, Color fill, Color outline = Color::Clear());
    void Polygon(const DrawKey& key, std::span<const Vec2> points, Color fill, Color outline = Color::Clear());
    // A line of the given width through the points, each first mapped by `place`.
    void Polyline(const DrawKey& key, std::initializer_list<Vec2> points, float width, Color color,
                  bool closed = false);
    void Polyline(const DrawKey& key, std::span<const Vec2> points, float width, Color color, bool closed = false,
                  const Affine& place = {});
    void Circle(const DrawKey& key, Vec2 center, float radius, Color fill, Color outline = Color::Clear());
    // A capsule: a thick segment with round ends, drawn as one filled shape.
    void Capsule(const DrawKey& key, Vec2 a, Vec2 b, float radius, Color fill, Color outline = Color::Clear());
    void Rectangle(const DrawKey& key, const Rect& r, Color fill, Color outline = Color::Clear());
    // A shared mesh placed by `place` (from its space to the key's space); the
    // mesh is not copied and must live until the list is drawn.
    void Mesh(const DrawKey& key, const ShapeMesh& mesh, const Affine& place, Color fill,
              Color outline = Color::Clear());
    // A picture stretched over a parallelogram: its top-left, top-right and
    // bottom-left corners go to the three points given (the fourth follows),
    // tinted by color; the picture is not copied and must live until the list is drawn.
    // Pictures are for the Screen space (the UI); the back ends skip World ones.
    void Picture(const DrawKey& key, const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                 Color tint = Color::White());
    // Text of one or more lines ('\n'); size is the font's pixel size in Screen space
    // or its height in world units. The position is the vertical middle of the
    // block and, by align, its left end, centre or right end.
    void Text(const DrawKey& key, Vec2 position, std::string_view text, float size, Color color,
              TextAlign align = TextAlign::Left);

    // Stable back-to-front order: World before Screen, then layer, order,
    // depth (higher first) and submission.
    void Sort();
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::size_t Size() const { return commands_.size(); }
    // The command's points (see DrawCommand); valid until the list next changes.
    std::span<const Vec2> PointsOf(const DrawCommand& command) const {
        return {points_.data() + command.firstPoint, command.pointCount};
    }
    // The command's text; valid until the list next changes.
    std::string_view TextOf(const DrawCommand& command) const {
        return {chars_.data() + command.firstChar, command.charCount};
    }

private:
    DrawCommand& Add(DrawCommand::Kind kind, const DrawKey& key);
    // Appends the points (mapped by `place`) to the pool as the command's range.
    void TakePoints(DrawCommand& command, std::span<const Vec2> points, const Affine& place = {});

    std::vector<DrawCommand> commands_;
    std::vector<Vec2> points_;
    std::string chars_;
    // Sort's scratch, kept so that sorting allocates nothing once warm.
    std::vector<std::size_t> order_;
    std::vector<DrawCommand> sorted_;
};

}  // namespace platform
