#pragma once
// The shapes the figures' skins are drawn with, in the skeleton file's form:
// filled polygons, capsules and circles outlined a shade darker than their
// fill, and how colours are written and read.
#include <string>
#include <vector>

#include "units/FigureRig.h"

namespace quendar::figures {

// A colour as the files hold it: "#rrggbb", or "#rrggbbaa" when not opaque.
std::string Hex(platform::Color c);
// The colour of a "#rrggbb" text.
platform::Color H(const char* hex);
// The outline of a fill: a shade darker, so figures read against the ground.
platform::Color Edge(platform::Color fill);
// The point turned about the origin by degrees counter-clockwise.
platform::Vec2 Turned(platform::Vec2 p, float degrees);

// A filled outline, turned by `turn` degrees and then moved by `at`.
json Polygon(std::vector<platform::Vec2> points, platform::Color fill, float turn = 0, platform::Vec2 at = {});
json Capsule(platform::Vec2 a, platform::Vec2 b, float radius, platform::Color fill);
json Circle(platform::Vec2 center, float radius, platform::Color fill);
// The ten points of a five-pointed star, its first point straight up.
std::vector<platform::Vec2> Star(platform::Vec2 center, float outer, float inner);
// Puts a shape into a skin as the slot's attachment of that name.
void Put(json& slots, const char* slot, const std::string& attachment, json shape);

}  // namespace quendar::figures
