/*
 * Converts vectors, colours and rectangles to and from JSON, writing each as an array of numbers.
 * The overloads share a namespace with the value types, so the JSON library finds them by
 * argument-dependent lookup. Bad input leaves as an exception: std::invalid_argument for a wrong
 * shape, the library's own type error for a component that is not a number.
 */
#include "platform/core/JsonConvert.h"

#include <stdexcept>

namespace platform {
namespace {
// A missing component takes the fallback, so [3] reads as the Vec2 (3, 0), while one that is
// present but null throws. The callers admit only arrays and objects, because find() on any other
// kind gives end() and would yield nothing but fallbacks.
float Component(const nlohmann::ordered_json& j, std::size_t index, const char* name, float fallback) {
    if (j.is_array()) return index < j.size() ? j[index].get<float>() : fallback;
    auto it = j.find(name);
    return it == j.end() ? fallback : it->get<float>();
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const Vec2& v) { j = nlohmann::ordered_json::array({v.x, v.y}); }
void from_json(const nlohmann::ordered_json& j, Vec2& v) {
    if (!j.is_array() && !j.is_object()) throw std::invalid_argument("a vector is [x, y]");
    v = {Component(j, 0, "x", 0), Component(j, 1, "y", 0)};
}
void to_json(nlohmann::ordered_json& j, const Vec3& v) { j = nlohmann::ordered_json::array({v.x, v.y, v.z}); }
void from_json(const nlohmann::ordered_json& j, Vec3& v) {
    if (!j.is_array() && !j.is_object()) throw std::invalid_argument("a vector is [x, y, z]");
    v = {Component(j, 0, "x", 0), Component(j, 1, "y", 0), Component(j, 2, "z", 0)};
}
void to_json(nlohmann::ordered_json& j, const Color& c) { j = nlohmann::ordered_json::array({c.r, c.g, c.b, c.a}); }
void from_json(const nlohmann::ordered_json& j, Color& c) {
    if (j.is_string()) {
        c = ParseHexColor(j.get<std::string>());
        return;
    }
    if (!j.is_array() && !j.is_object()) throw std::invalid_argument("a colour is [r, g, b, a] or \"#rrggbb\"");
    c = {Component(j, 0, "r", 1), Component(j, 1, "g", 1), Component(j, 2, "b", 1), Component(j, 3, "a", 1)};
}
void to_json(nlohmann::ordered_json& j, const Rect& r) { j = nlohmann::ordered_json::array({r.x, r.y, r.w, r.h}); }
void from_json(const nlohmann::ordered_json& j, Rect& r) {
    // No fallbacks here, unlike the vectors: all four numbers must be present.
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("a rectangle is [x, y, w, h]");
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

Color ParseHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) throw std::invalid_argument("colour \"" + text + "\" is not #rrggbb[aa]");
    if (text[0] != '#') throw std::invalid_argument("colour \"" + text + "\" does not start with #");
    auto byte = [&](std::size_t at) {
        std::size_t used = 0;
        int v = std::stoi(text.substr(at, 2), &used, 16);
        if (used != 2) throw std::invalid_argument("colour \"" + text + "\" has a bad digit");
        return v;
    };
    // The length check above leaves two characters at each offset read. "#ff8000" has no alpha
    // pair, so it gives 255, 128, 0 and an opaque 255.
    int a = text.size() == 9 ? byte(7) : 255;
    return Color::Rgb(byte(1), byte(3), byte(5), a);
}

}  // namespace platform
