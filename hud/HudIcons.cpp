/*
 * Draws the HUD's pictures as lists of filled, single-coloured polygons whose points lie in the
 * unit square with y pointing down. Small helpers turn circles, strokes, rings and swords into
 * such polygons, and each public method collects them into a new Icon that it returns by value, so
 * callers share nothing but the palette. Order inside an icon matters: the drawings are composed
 * for later shapes to lie over earlier ones, so dark edges and backs are pushed first. ForKind
 * picks a drawing by unit kind, and ByName picks one by text, partly through ForKind.
 */
#include "hud/HudIcons.h"

#include <cmath>
#include <map>

namespace quendar {

using platform::Color;
using platform::UiIconShape;
using platform::Vec2;

namespace {

// The palette is shared by the drawings below, so changing one colour here retints each icon that
// uses it.
const Color kSteel = Color::Rgb(196, 210, 226);
const Color kSteelDark = Color::Rgb(120, 138, 160);
const Color kBlue = Color::Rgb(70, 118, 178);
const Color kGold = Color::Rgb(255, 214, 90);
const Color kGoldDark = Color::Rgb(196, 146, 40);
const Color kWood = Color::Rgb(150, 104, 58);
const Color kWoodDark = Color::Rgb(96, 64, 34);
const Color kStone = Color::Rgb(150, 162, 182);
const Color kInk = Color::Rgb(28, 34, 46);

// Takes the points by value, so a caller can pass a literal list or move in a vector it built.
UiIconShape Shape(std::vector<Vec2> points, Color color) { return {std::move(points), color}; }

// A regular polygon close enough to a circle at button sizes.
UiIconShape Circle(Vec2 c, float r, Color color, int segments = 24) {
    // The loop stops one step short of the full turn, so the first point isn't repeated at the
    // end. With the default 24 segments the corners stand 15 degrees apart.
    std::vector<Vec2> points;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * platform::kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape(std::move(points), color);
}

// A straight stroke from a to b, width wide.
UiIconShape Bar(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // n points across the stroke and is half its width long. From (0, 0) to (1, 0) at width 0.1 it
    // is (0, 0.05), which gives corners at y 0.05 and -0.05. When a equals b, n stays zero and the
    // four corners fall together, which avoids a division by zero.
    const Vec2 n = length > 0 ? Vec2{-d.y / length * width / 2, d.x / length * width / 2} : Vec2{};
    return Shape({a + n, b + n, b - n, a - n}, color);
}

// A stroke with a darker edge around it, which keeps it readable on any panel.
void Stroke(HudIcons::Icon& icon, Vec2 a, Vec2 b, float width, Color color) {
    // The dark bar goes in first because the coloured one has to lie on top of it. Being 0.05
    // wider, it shows 0.025 on either long side; both bars end at a and b, so the ends get no
    // edge.
    icon.push_back(Bar(a, b, width + 0.05f, color.Darker(0.55f)));
    icon.push_back(Bar(a, b, width, color));
}

// The rim adds 0.025 to the radius, the same edge that Stroke leaves on each side, so discs and
// strokes match where they meet.
void Disc(HudIcons::Icon& icon, Vec2 c, float r, Color color) {
    icon.push_back(Circle(c, r + 0.025f, color.Darker(0.55f)));
    icon.push_back(Circle(c, r, color));
}

// A ring as a band of quads (one polygon cannot hold a hole).
void Band(HudIcons::Icon& icon, Vec2 c, float inner, float outer, Color color, int segments = 36) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * platform::kPi * static_cast<float>(i) / static_cast<float>(segments);
        // For the last quad i + 1 equals segments, so its far edge is at a full turn and meets the
        // first quad's start. Neighbouring quads share an edge, which keeps the band free of gaps.
        const float a1 = 2 * platform::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
        icon.push_back(Shape({c + u0 * outer, c + u1 * outer, c + u1 * inner, c + u0 * inner}, color));
    }
}

void SwordAlong(HudIcons::Icon& icon, Vec2 hilt, Vec2 tip) {
    // Everything is placed along d, the vector from hilt to tip, so the sword's lengths follow its
    // size and direction, while the stroke widths and the end disc stay fixed. From (0.32, 0.68)
    // to (0.86, 0.14), d is (0.54, -0.54) and across is about (0.15, 0.15).
    const Vec2 d = tip - hilt;
    const Vec2 across{-d.y * 0.28f, d.x * 0.28f};
    Stroke(icon, hilt, hilt + d * 0.86f, 0.1f, kSteel);
    // The point starts at 0.84 of the length, just before the blade's stroke ends at 0.86, and the
    // overlap hides the joint.
    icon.push_back(Shape({hilt + d * 0.84f + across * 0.35f, tip, hilt + d * 0.84f - across * 0.35f}, kSteel));
    Stroke(icon, hilt + across, hilt - across, 0.07f, kGold);
    // The grip runs backwards from the hilt, away from the tip, so a sword takes up about a
    // quarter of d more room than its two points suggest. In Sword() the end disc lands near
    // (0.18, 0.82).
    Stroke(icon, hilt, hilt - d * 0.22f, 0.07f, kWood);
    Disc(icon, hilt - d * 0.26f, 0.045f, kGold);
}

}  // namespace

HudIcons::Icon HudIcons::Sword() {
    Icon icon;
    SwordAlong(icon, {0.32f, 0.68f}, {0.86f, 0.14f});
    return icon;
}

HudIcons::Icon HudIcons::Pickaxe() {
    Icon icon;
    Stroke(icon, {0.2f, 0.88f}, {0.66f, 0.3f}, 0.08f, kWood);
    // The head is laid over the handle in two layers: a dark crescent, then a smaller light one
    // inside it that leaves the dark one showing as an edge.
    icon.push_back(Shape({{0.3f, 0.14f}, {0.52f, 0.16f}, {0.72f, 0.24f}, {0.86f, 0.4f}, {0.92f, 0.62f}, {0.78f, 0.44f},
                          {0.62f, 0.33f}, {0.46f, 0.24f}},
                         kSteelDark));
    icon.push_back(Shape({{0.36f, 0.17f}, {0.54f, 0.2f}, {0.7f, 0.28f}, {0.82f, 0.42f}, {0.66f, 0.32f}, {0.5f, 0.24f}},
                         kSteel));
    return icon;
}

HudIcons::Icon HudIcons::Bow() {
    Icon icon;
    const Vec2 c{0.24f, 0.5f};
    std::vector<Vec2> outer, inner;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen angles from -70 to 70 degrees give the two edges of the wooden arc, bulging to
        // the right of c. The first outer point is near (0.40, 0.07) and the last near (0.40,
        // 0.93).
        const float a = (-70 + 140 * static_cast<float>(i) / 12) * platform::kDeg2Rad;
        outer.push_back({c.x + 0.46f * std::cos(a), c.y + 0.46f * std::sin(a)});
        inner.push_back({c.x + 0.38f * std::cos(a), c.y + 0.38f * std::sin(a)});
    }
    // Each quad joins two neighbouring points of both arcs, so 13 points make 12 quads.
    for (std::size_t i = 0; i + 1 < outer.size(); ++i)
        icon.push_back(Shape({outer[i], outer[i + 1], inner[i + 1], inner[i]}, kWood));
    // The string ties the two outer ends. The arrow is added after it and therefore crosses over
    // both string and wood.
    icon.push_back(Bar(outer.front(), outer.back(), 0.025f, kSteel));
    Stroke(icon, {0.18f, 0.5f}, {0.8f, 0.5f}, 0.04f, kWoodDark);
    icon.push_back(Shape({{0.78f, 0.42f}, {0.94f, 0.5f}, {0.78f, 0.58f}}, kSteel));
    return icon;
}

HudIcons::Icon HudIcons::Shield() {
    Icon icon;
    const std::vector<Vec2> outline{{0.5f, 0.08f}, {0.88f, 0.2f}, {0.83f, 0.6f}, {0.5f, 0.94f}, {0.17f, 0.6f}, {0.12f, 0.2f}};
    icon.push_back(Shape(outline, kSteelDark.Darker(0.7f)));
    icon.push_back(Shape({{0.5f, 0.16f}, {0.8f, 0.26f}, {0.76f, 0.58f}, {0.5f, 0.85f}, {0.24f, 0.58f}, {0.2f, 0.26f}}, kSteel));
    // The left half is laid again in a darker tone, with its inner edge on the centre line x =
    // 0.5. The upright of the blue cross, from 0.46 to 0.54, covers most of that seam.
    icon.push_back(Shape({{0.5f, 0.16f}, {0.5f, 0.85f}, {0.24f, 0.58f}, {0.2f, 0.26f}}, kSteel.Darker(0.85f)));
    icon.push_back(Shape({{0.46f, 0.3f}, {0.54f, 0.3f}, {0.54f, 0.7f}, {0.46f, 0.7f}}, kBlue));
    icon.push_back(Shape({{0.32f, 0.42f}, {0.68f, 0.42f}, {0.68f, 0.5f}, {0.32f, 0.5f}}, kBlue));
    return icon;
}

HudIcons::Icon HudIcons::Staff() {
    Icon icon;
    Stroke(icon, {0.32f, 0.92f}, {0.6f, 0.3f}, 0.07f, kWood);
    // The translucent glow reaches 0.19, past the orb's rim at 0.145, and goes in before the orb
    // so that it tints only the surroundings and the staff's upper end.
    icon.push_back(Circle({0.64f, 0.22f}, 0.19f, Color::Rgb(150, 110, 230, 120)));
    Disc(icon, {0.64f, 0.22f}, 0.12f, Color::Rgb(170, 130, 255));
    icon.push_back(Circle({0.6f, 0.18f}, 0.04f, Color::White()));
    return icon;
}

HudIcons::Icon HudIcons::Club() {
    Icon icon;
    Stroke(icon, {0.2f, 0.9f}, {0.5f, 0.5f}, 0.1f, kWoodDark);
    // A darker, larger outline comes first and the lighter wood inside it, which makes an edge for
    // a shape that Stroke can't draw. The knots go on last.
    icon.push_back(Shape({{0.4f, 0.56f}, {0.38f, 0.34f}, {0.52f, 0.14f}, {0.74f, 0.08f}, {0.9f, 0.2f}, {0.86f, 0.42f},
                          {0.66f, 0.6f}},
                         kWoodDark.Darker(0.7f)));
    icon.push_back(Shape({{0.45f, 0.52f}, {0.44f, 0.34f}, {0.56f, 0.18f}, {0.74f, 0.14f}, {0.84f, 0.24f}, {0.8f, 0.4f},
                          {0.64f, 0.54f}},
                         kWood));
    for (Vec2 knot : {Vec2{0.6f, 0.28f}, Vec2{0.72f, 0.36f}, Vec2{0.54f, 0.42f}}) icon.push_back(Circle(knot, 0.03f, kWoodDark));
    return icon;
}

HudIcons::Icon HudIcons::Quake() {
    Icon icon;
    icon.push_back(Shape({{0.08f, 0.62f}, {0.92f, 0.62f}, {0.92f, 0.86f}, {0.08f, 0.86f}}, kWoodDark));
    // The crack runs from the blow's point across the ground, forking once.
    const Vec2 crack[] = {{0.14f, 0.62f}, {0.34f, 0.72f}, {0.5f, 0.66f}, {0.68f, 0.78f}, {0.88f, 0.7f}};
    // The 5 is the number of points in crack and is written by hand, so it has to change with the
    // array. Five points give four strokes.
    for (int i = 0; i + 1 < 5; ++i) Stroke(icon, crack[i], crack[i + 1], 0.05f, kInk);
    // The fork leaves from the middle point (0.5, 0.66) and ends at y 0.84, just inside the
    // ground's lower edge at 0.86.
    Stroke(icon, crack[2], {0.56f, 0.84f}, 0.04f, kInk);
    for (Vec2 stone : {Vec2{0.3f, 0.4f}, Vec2{0.56f, 0.3f}, Vec2{0.76f, 0.44f}}) Disc(icon, stone, 0.07f, kStone);
    return icon;
}

HudIcons::Icon HudIcons::ForKind(UnitType kind) {
    switch (kind) {
        case UnitType::MINER: {
            Icon icon = Pickaxe();
            // The disc and its gold centre are added to the finished pickaxe, so they cover part
            // of its handle.
            Disc(icon, {0.28f, 0.62f}, 0.17f, Color::Rgb(190, 150, 96));
            icon.push_back(Circle({0.28f, 0.62f}, 0.07f, kGold));
            return icon;
        }
        case UnitType::ARCHER: return Bow();
        case UnitType::ZIVIZUVU: {
            Icon icon;
            Stroke(icon, {0.14f, 0.9f}, {0.8f, 0.16f}, 0.05f, kWood);
            icon.push_back(Shape({{0.74f, 0.16f}, {0.92f, 0.06f}, {0.84f, 0.24f}}, kSteel));
            // The round shield is pushed after the shaft and its point, so it hides the middle of
            // the shaft.
            Disc(icon, {0.42f, 0.6f}, 0.27f, kBlue);
            Disc(icon, {0.42f, 0.6f}, 0.07f, kSteel);
            return icon;
        }
        case UnitType::DUROZOVO: return Staff();
        case UnitType::GIANT: return Club();
        // Kinds without a case of their own end here. RIZUVUREVA is one of them, so its picture is
        // the sword.
        default: return Sword();
    }
}

HudIcons::Icon HudIcons::ByName(const std::string& name) {
    // The table is built on the first call and kept. It holds functions rather than finished
    // icons, so each lookup draws a new one. Keys must match exactly, including case: "Archer"
    // gives the bow, while "Bow" is no key and gives an empty icon.
    static const std::map<std::string, Icon (*)()> kNamed = {
        {"Miner", [] { return ForKind(UnitType::MINER); }},
        {"Rizuvureva", [] { return ForKind(UnitType::RIZUVUREVA); }},
        {"Archer", [] { return ForKind(UnitType::ARCHER); }},
        {"Zivizuvu", [] { return ForKind(UnitType::ZIVIZUVU); }},
        {"Durozovo", [] { return ForKind(UnitType::DUROZOVO); }},
        {"Giant", [] { return ForKind(UnitType::GIANT); }},
        {"Sword", &HudIcons::Sword},
        {"Club", &HudIcons::Club},
        {"Crown", &HudIcons::Crown},
    };
    auto it = kNamed.find(name);
    return it == kNamed.end() ? Icon{} : it->second();
}

HudIcons::Icon HudIcons::Coin() {
    Icon icon;
    // Each circle is smaller than the one before, so only a ring of it stays visible: the outer
    // rim is 0.08 wide and the inner ring, from 0.18 to 0.24, is 0.06.
    icon.push_back(Circle({0.5f, 0.5f}, 0.46f, kGoldDark));
    icon.push_back(Circle({0.5f, 0.5f}, 0.38f, kGold));
    icon.push_back(Circle({0.5f, 0.5f}, 0.24f, kGoldDark.Darker(1.1f)));
    icon.push_back(Circle({0.5f, 0.5f}, 0.18f, kGold));
    return icon;
}

HudIcons::Icon HudIcons::Figure() {
    Icon icon;
    // The head ends at y 0.44 and the shoulders begin at 0.5; that gap keeps two shapes of one
    // colour apart.
    icon.push_back(Circle({0.5f, 0.27f}, 0.17f, kSteel));
    icon.push_back(Shape({{0.16f, 0.92f}, {0.24f, 0.6f}, {0.36f, 0.5f}, {0.64f, 0.5f}, {0.76f, 0.6f}, {0.84f, 0.92f}}, kSteel));
    return icon;
}

HudIcons::Icon HudIcons::Crown() {
    Icon icon;
    // With y pointing down, the middle peak at 0.2 is the highest. The outline is concave between
    // its peaks, so it can't be filled as if it were convex.
    icon.push_back(Shape({{0.08f, 0.82f}, {0.08f, 0.3f}, {0.3f, 0.52f}, {0.5f, 0.2f}, {0.7f, 0.52f}, {0.92f, 0.3f}, {0.92f, 0.82f}},
                         kGoldDark));
    icon.push_back(Shape({{0.14f, 0.76f}, {0.14f, 0.44f}, {0.31f, 0.6f}, {0.5f, 0.32f}, {0.69f, 0.6f}, {0.86f, 0.44f}, {0.86f, 0.76f}},
                         kGold));
    icon.push_back(Circle({0.5f, 0.64f}, 0.07f, Color::Rgb(200, 60, 70)));
    return icon;
}

HudIcons::Icon HudIcons::Cancel() {
    Icon icon;
    // Plain bars are used instead of Stroke, so the cross has no dark edge that would cut through
    // the place where the bars meet.
    icon.push_back(Bar({0.26f, 0.26f}, {0.74f, 0.74f}, 0.14f, Color::White()));
    icon.push_back(Bar({0.74f, 0.26f}, {0.26f, 0.74f}, 0.14f, Color::White()));
    return icon;
}

HudIcons::Icon HudIcons::Garrison() {
    Icon icon;
    icon.push_back(Shape({{0.2f, 0.92f}, {0.2f, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.92f}}, kStone.Darker(0.6f)));
    icon.push_back(Shape({{0.25f, 0.9f}, {0.25f, 0.34f}, {0.75f, 0.34f}, {0.75f, 0.9f}}, kStone));
    // Three merlons, 0.12 wide with gaps of 0.12, span the wall exactly: the last runs from 0.68
    // to 0.8. Their feet at y 0.32 dip below the wall's top at 0.3, so no gap shows.
    for (float x : {0.2f, 0.44f, 0.68f})
        icon.push_back(Shape({{x, 0.32f}, {x, 0.12f}, {x + 0.12f, 0.12f}, {x + 0.12f, 0.32f}}, kStone));
    icon.push_back(Shape({{0.4f, 0.9f}, {0.4f, 0.66f}, {0.5f, 0.58f}, {0.6f, 0.66f}, {0.6f, 0.9f}}, kInk));
    return icon;
}

HudIcons::Icon HudIcons::Defend() { return Shield(); }

HudIcons::Icon HudIcons::Attack() {
    Icon icon;
    SwordAlong(icon, {0.3f, 0.7f}, {0.88f, 0.12f});
    // This sword mirrors the first about x = 0.5, and being added second it lies on top where the
    // blades cross.
    SwordAlong(icon, {0.7f, 0.7f}, {0.12f, 0.12f});
    return icon;
}

HudIcons::Icon HudIcons::Ring() {
    Icon icon;
    Band(icon, {0.5f, 0.5f}, 0.4f, 0.48f, Color::White().WithAlpha(0.7f));
    // The disc ends at the band's inner radius and uses the same 36 segments, so their corners
    // coincide. Both are translucent: an overlap would show as a brighter line and a different
    // segment count as slivers.
    icon.push_back(Circle({0.5f, 0.5f}, 0.4f, Color::White().WithAlpha(0.12f), 36));
    return icon;
}

HudIcons::Icon HudIcons::Dot() {
    Icon icon;
    icon.push_back(Circle({0.5f, 0.5f}, 0.48f, kSteelDark, 32));
    // The light disc sits 0.04 higher than the dark one, leaving a rim of 0.02 at the top and 0.1
    // at the bottom, which makes the dot look raised.
    icon.push_back(Circle({0.5f, 0.46f}, 0.42f, kSteel, 32));
    return icon;
}

HudIcons::Icon HudIcons::Skull() {
    const Color bone = Color::Rgb(214, 220, 196);
    const Color hollow = Color::Rgb(30, 34, 28);
    Icon icon;
    icon.push_back(Circle({0.5f, 0.42f}, 0.34f, bone));
    // The jaw starts at y 0.62, inside the head circle that reaches down to 0.76, and the shared
    // colour melts the two into one shape.
    icon.push_back(Shape({{0.32f, 0.62f}, {0.68f, 0.62f}, {0.64f, 0.88f}, {0.36f, 0.88f}}, bone));
    icon.push_back(Circle({0.37f, 0.46f}, 0.09f, hollow));
    icon.push_back(Circle({0.63f, 0.46f}, 0.09f, hollow));
    icon.push_back(Shape({{0.5f, 0.58f}, {0.55f, 0.68f}, {0.45f, 0.68f}}, hollow));
    return icon;
}

}  // namespace quendar
