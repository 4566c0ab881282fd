#include "platform/core/DrawList.h"

#include <algorithm>
#include <tuple>

namespace platform {

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Stage", "Foreground", "UI"};
    return names;
}

void DrawList::Clear() { commands_.clear(); }

DrawCommand& DrawList::Add(DrawCommand::Kind kind, const DrawKey& key) {
    DrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.key = key;
    command.sequence = commands_.size() - 1;
    return command;
}

void DrawList::Polygon(const DrawKey& key, std::vector<Vec2> points, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Polygon, key);
    command.points = std::move(points);
    command.color = fill;
    command.outline = outline;
}

void DrawList::Polyline(const DrawKey& key, std::vector<Vec2> points, float width, Color color, bool closed) {
    DrawCommand& command = Add(DrawCommand::Kind::Polyline, key);
    command.points = std::move(points);
    command.width = width;
    command.color = color;
    command.closed = closed;
}

void DrawList::Circle(const DrawKey& key, Vec2 center, float radius, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Circle, key);
    command.points = {center};
    command.width = radius;
    command.color = fill;
    command.outline = outline;
}

void DrawList::Capsule(const DrawKey& key, Vec2 a, Vec2 b, float radius, Color fill, Color outline) {
    DrawCommand& command = Add(DrawCommand::Kind::Capsule, key);
    command.points = {a, b};
    command.width = radius;
    command.color = fill;
    command.outline = outline;
}

void DrawList::Rectangle(const DrawKey& key, const Rect& r, Color fill, Color outline) {
    Polygon(key, {r.Min(), {r.x + r.w, r.y}, r.Max(), {r.x, r.y + r.h}}, fill, outline);
}

void DrawList::Text(const DrawKey& key, Vec2 position, const std::string& text, float size, Color color,
                    TextAlign align) {
    DrawCommand& command = Add(DrawCommand::Kind::Text, key);
    command.points = {position};
    command.text = text;
    command.width = size;
    command.color = color;
    command.align = align;
}

void DrawList::Sort() {
    // Depth is negated so that further back (higher depth) sorts first.
    auto rank = [](const DrawCommand& c) {
        return std::make_tuple(c.key.space, c.key.sortingLayer, c.key.order, -c.key.depth, c.sequence);
    };
    // Commands carry their points and text: sort indices, then move each command once.
    std::vector<std::size_t> order(commands_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return rank(commands_[a]) < rank(commands_[b]); });
    std::vector<DrawCommand> sorted;
    sorted.reserve(commands_.size());
    for (std::size_t i : order) sorted.push_back(std::move(commands_[i]));
    commands_ = std::move(sorted);
}

}  // namespace platform
