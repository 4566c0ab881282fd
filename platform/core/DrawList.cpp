/*
 * Records draw commands in submission order and sorts them back to front. Each shape method adds a
 * command, then fills in its fields; points and characters go into shared pools, and the command
 * holds only index ranges. Those ranges survive both growth of the pools and the reordering in
 * Sort, but not Clear, which empties commands and pools together.
 */
#include "platform/core/DrawList.h"

#include <algorithm>
#include <tuple>

namespace platform {

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    // The fallback is in the list, so the result is a valid index: an unknown name gives 1.
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Stage", "Foreground", "UI"};
    return names;
}

void DrawList::Clear() {
    commands_.clear();
    points_.clear();
    chars_.clear();
}

DrawCommand& DrawList::Add(DrawCommand::Kind kind, const DrawKey& key) {
    // The reference holds until the next Add, which may move the commands. TakePoints grows only
    // the point pool, so callers can go on filling the command after it.
    DrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.key = key;
    command.sequence = commands_.size() - 1;
    return command;
}

void DrawList::TakePoints(DrawCommand& command, std::span<const Vec2> points, const Affine& place) {
    // Taken before the points are appended: with 10 points in the pool, a triangle gets firstPoint
    // 10 and pointCount 3.
    command.firstPoint = static_cast<std::uint32_t>(points_.size());
    command.pointCount = static_cast<std::uint32_t>(points.size());
    // The span must not look into points_ itself, since push_back may move that memory during the
    // loop.
    for (Vec2 p : points) points_.push_back(place.Apply(p));
}

void DrawList::Polygon(const DrawKey& key, std::initializer_list<Vec2> points, Color fill, Color outline) {
    Polygon(key, std::span<const Vec2>(points.begin(), points.size()), fill, outline);
}

void DrawList::Polygon(const DrawKey& key, std::span<const Vec2> points, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Polygon, key);
    TakePoints(command, points);
    command.color = fill;
    command.outline = outline;
}

void DrawList::Polyline(const DrawKey& key, std::initializer_list<Vec2> points, float width, Color color,
                        bool closed) {
    Polyline(key, std::span<const Vec2>(points.begin(), points.size()), width, color, closed);
}

void DrawList::Polyline(const DrawKey& key, std::span<const Vec2> points, float width, Color color, bool closed,
                        const Affine& place) {
    DrawCommand& command = Add(DrawCommand::Kind::Polyline, key);
    TakePoints(command, points, place);
    command.width = width;
    command.color = color;
    command.closed = closed;
}

void DrawList::Circle(const DrawKey& key, Vec2 center, float radius, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Circle, key);
    TakePoints(command, {&center, 1});
    command.width = radius;
    command.color = fill;
    command.outline = outline;
}

void DrawList::Capsule(const DrawKey& key, Vec2 a, Vec2 b, float radius, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Capsule, key);
    const Vec2 ends[] = {a, b};
    TakePoints(command, ends);
    command.width = radius;
    command.color = fill;
    command.outline = outline;
}

void DrawList::Rectangle(const DrawKey& key, const Rect& r, Color fill, Color outline) {
    // The corners go round the rectangle, so that each joins its neighbour along an edge.
    Polygon(key, {r.Min(), {r.x + r.w, r.y}, r.Max(), {r.x, r.y + r.h}}, fill, outline);
}

void DrawList::Mesh(const DrawKey& key, const ShapeMesh& mesh, const Affine& place, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Mesh, key);
    command.mesh = &mesh;
    // The map is stored with the command, whereas Polyline applies its own to the points at once;
    // a mesh adds nothing to the point pool.
    command.transform = place;
    command.color = fill;
    command.outline = outline;
}

void DrawList::Picture(const DrawKey& key, const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                       Color tint) {
    DrawCommand& command = Add(DrawCommand::Kind::Picture, key);
    const Vec2 corners[] = {topLeft, topRight, bottomLeft};
    TakePoints(command, corners);
    command.picture = &picture;
    command.color = tint;
}

void DrawList::Text(const DrawKey& key, Vec2 position, std::string_view text, float size, Color color,
                    TextAlign align) {
    DrawCommand& command = Add(DrawCommand::Kind::Text, key);
    TakePoints(command, {&position, 1});
    command.firstChar = static_cast<std::uint32_t>(chars_.size());
    // Counts chars, not glyphs: a UTF-8 letter of two bytes counts as 2.
    command.charCount = static_cast<std::uint32_t>(text.size());
    chars_.append(text);
    command.width = size;
    command.color = color;
    command.align = align;
}

void DrawList::Sort() {
    // Depth is negated so that further back (higher depth) sorts first; the
    // sequence last makes the order total, so this sort is stable.
    auto rank = [](const DrawCommand& c) {
        // The tuple compares from left to right, so depth matters only within the same space,
        // layer and order. Depths 3 and 1 become -3 and -1, which puts the one at 3 first.
        return std::make_tuple(c.key.space, c.key.sortingLayer, c.key.order, -c.key.depth, c.sequence);
    };
    order_.resize(commands_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorts indices rather than commands, so each command is copied just once, into its final
    // place.
    std::sort(order_.begin(), order_.end(),
              [&](std::size_t a, std::size_t b) { return rank(commands_[a]) < rank(commands_[b]); });
    sorted_.clear();
    for (std::size_t i : order_) sorted_.push_back(commands_[i]);
    // Swapping leaves the old buffer in sorted_ for the next sort. The commands keep their
    // submission numbers, so sorting again without new commands gives the same order.
    commands_.swap(sorted_);
}

}  // namespace platform
