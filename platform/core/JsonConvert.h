#pragma once
// JSON conversions of the engine's value types: vectors as [x, y] or
// {"x":..,"y":..}, colours as [r, g, b, a] in 0..1 or "#rrggbb[aa]".
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

namespace platform {

void to_json(nlohmann::ordered_json& j, const Vec2& v);
void from_json(const nlohmann::ordered_json& j, Vec2& v);
void to_json(nlohmann::ordered_json& j, const Vec3& v);
void from_json(const nlohmann::ordered_json& j, Vec3& v);
void to_json(nlohmann::ordered_json& j, const Color& c);
void from_json(const nlohmann::ordered_json& j, Color& c);
void to_json(nlohmann::ordered_json& j, const Rect& r);
void from_json(const nlohmann::ordered_json& j, Rect& r);

// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
Color ParseHexColor(const std::string& text);

}  // namespace platform
