#include "units/UnitFigures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/Math.h"

namespace quendar {
namespace {

using json = nlohmann::ordered_json;
using platform::Color;
using platform::Vec2;

// ------------------------------------------------------------------ numbers and colours

double R(double v) { return std::round(v * 1000) / 1000 + 0.0; }
json P(Vec2 p) { return json::array({R(p.x), R(p.y)}); }

std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(platform::Clamp01(v) * 255)); };
    char text[10];
    if (c.a < 1)
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

Color H(const char* hex) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
    return Color::Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

// Outlines are a shade darker than their fill, so figures read against the ground.
Color Edge(Color fill) { return fill.Darker(0.62f); }

Vec2 Turned(Vec2 p, float degrees) {
    const float a = degrees * platform::kDeg2Rad;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// ------------------------------------------------------------------ shapes

json Polygon(std::vector<Vec2> points, Color fill, float turn = 0, Vec2 at = {}) {
    json list = json::array();
    for (Vec2 p : points) list.push_back(P(Turned(p, turn) + at));
    return {{"type", "polygon"}, {"points", list}, {"fill", Hex(fill)}, {"outline", Hex(Edge(fill))}};
}

json Capsule(Vec2 a, Vec2 b, float radius, Color fill) {
    return {{"type", "capsule"}, {"a", P(a)}, {"b", P(b)}, {"radius", R(radius)}, {"fill", Hex(fill)},
            {"outline", Hex(Edge(fill))}};
}

json Circle(Vec2 center, float radius, Color fill) {
    return {{"type", "circle"}, {"center", P(center)}, {"radius", R(radius)}, {"fill", Hex(fill)},
            {"outline", Hex(Edge(fill))}};
}

std::vector<Vec2> Star(Vec2 center, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (90 + 36 * i) * platform::kDeg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return points;
}

// ------------------------------------------------------------------ the rig

struct BoneSpec {
    const char* name;
    const char* parent;
    float x, y;
};

// Feet at the origin, facing +x. Limbs hang along their bone's -y, so a positive
// turn swings them forward. Arm bones carry "arm" for the arm-only run.
const std::vector<BoneSpec> kBones = {
    {"root", nullptr, 0, 0},
    {"hip", "root", 0, 0.56f},
    {"torso", "hip", 0, 0},
    {"head", "torso", 0.01f, 0.44f},
    {"bone3", "torso", 0, 0.38f},
    {"upperarm_back", "bone3", -0.02f, 0},
    {"forearm_back", "upperarm_back", 0, -0.19f},
    {"handarm_back", "forearm_back", 0, -0.17f},
    {"upperarm_front", "bone3", 0.02f, 0},
    {"forearm_front", "upperarm_front", 0, -0.19f},
    {"minerarm4", "forearm_front", 0, -0.17f},
    {"pickaxe1", "minerarm4", 0, 0},
    {"thigh_back", "hip", -0.04f, 0},
    {"shin_back", "thigh_back", 0, -0.28f},
    {"thigh_front", "hip", 0.04f, 0},
    {"shin_front", "thigh_front", 0, -0.28f},
};

// Slots in draw order, and the bone each hangs from.
const std::vector<std::pair<const char*, const char*>> kSlots = {
    {"upperarm_back", "upperarm_back"}, {"forearm_back", "forearm_back"}, {"hand_back", "handarm_back"},
    {"Quiver1", "torso"},               {"bag", "torso"},                 {"thigh_back", "thigh_back"},
    {"shin_back", "shin_back"},         {"foot_back", "shin_back"},       {"cape", "torso"},
    {"torso", "torso"},                 {"belt", "torso"},                {"thigh_front", "thigh_front"},
    {"shin_front", "shin_front"},       {"foot_front", "shin_front"},     {"head", "head"},
    {"face", "head"},                   {"helm", "head"},                 {"giant-helm", "head"},
    {"Arrow1", "handarm_back"},         {"weapon", "minerarm4"},          {"Swoosh", "minerarm4"},
    {"upperarm_front", "upperarm_front"}, {"forearm_front", "forearm_front"}, {"hand_front", "minerarm4"},
    {"root", "root"},
};

// ------------------------------------------------------------------ figures

// How a figure holds what it fights with; chooses its weapon's shape and its attack poses.
enum class Weapon { Sword, Spear, Bow, Staff, HealStaff, Club, Pickaxe, Dagger, Sceptre, Claws };

struct Palette {
    Color cloth, clothDark, metal, metalDark, flesh, leather, accent;
};

const Palette kFriendly = {H("#4f7fbf"), H("#2e4a72"), H("#c9d1da"), H("#8c96a3"), H("#e3b690"), H("#7a5a3a"),
                           H("#dfe7f0")};
const Palette kEnemy = {H("#a82a35"), H("#3b3a40"), H("#6d6f76"), H("#45464c"), H("#d9a982"), H("#4a3428"),
                        H("#2a2a2e")};
const Palette kGold = {H("#d8ad3e"), H("#8a6a1e"), H("#f0d27a"), H("#b8902e"), H("#e3b690"), H("#7a5a3a"),
                       H("#fff2c0")};
const Palette kElite = {H("#3c5f8f"), H("#1d2c44"), H("#e8edf2"), H("#d4a843"), H("#e3b690"), H("#3a2e22"),
                        H("#d4a843")};
const Palette kDead = {H("#7d8471"), H("#545a4b"), H("#8a8f84"), H("#5f645a"), H("#aab99b"), H("#5c5244"),
                       H("#6e7c62")};
const Palette kDeadEnemy = {H("#6e5458"), H("#45393b"), H("#7f7c7a"), H("#57524f"), H("#a3b394"), H("#4d4038"),
                            H("#6e7c62")};
const Palette kStone = {H("#8d97a3"), H("#5c6470"), H("#a7b0bb"), H("#6b7480"), H("#9aa4af"), H("#5c6470"),
                        H("#c3cbd4")};

struct Figure {
    std::string name;
    Weapon weapon = Weapon::Sword;
    float bulk = 1;         // limb and torso thickness
    bool robe = false;      // a long garment to the knees
    bool hasShield = false; // a shield on the back hand (slot "Arrow1")
    bool dead = false;      // pale skin, rags, no gear
    // Skins besides "default" (which is the first palette): name and palette.
    std::vector<std::pair<std::string, Palette>> skins;
    // Gear for one palette: helm, cape and the rest of the kind's own slots.
    std::function<void(json&, const Palette&, const std::string& skin)> gear;
    // Kind-specific animations, besides every figure's common set.
    std::function<void(json&, Weapon)> moves;
};

void Put(json& slots, const char* slot, const std::string& attachment, json shape) {
    slots[slot][attachment] = std::move(shape);
}

// The body every figure shares, in its palette.
void Body(json& s, const Figure& f, const Palette& p) {
    const float k = f.bulk;
    const Color skin = p.flesh;
    const Color sleeve = f.dead ? p.flesh : p.cloth;
    const Color trousers = p.clothDark;
    Put(s, "upperarm_back", "upperarm", Capsule({0, 0}, {0, -0.17f}, 0.045f * k, sleeve.Darker(0.85f)));
    Put(s, "forearm_back", "forearm", Capsule({0, 0}, {0, -0.15f}, 0.04f * k, skin.Darker(0.88f)));
    Put(s, "hand_back", "hand", Circle({0, -0.01f}, 0.042f * k, skin.Darker(0.88f)));
    Put(s, "upperarm_front", "upperarm", Capsule({0, 0}, {0, -0.17f}, 0.047f * k, sleeve));
    Put(s, "forearm_front", "forearm", Capsule({0, 0}, {0, -0.15f}, 0.041f * k, skin));
    Put(s, "hand_front", "hand", Circle({0, -0.01f}, 0.044f * k, skin));
    Put(s, "thigh_back", "thigh", Capsule({0, 0}, {0, -0.25f}, 0.058f * k, trousers.Darker(0.85f)));
    Put(s, "shin_back", "shin", Capsule({0, 0}, {0, -0.24f}, 0.05f * k, f.dead ? skin.Darker(0.85f) : trousers.Darker(0.85f)));
    Put(s, "foot_back", "foot", Capsule({0, -0.265f}, {0.07f, -0.265f}, 0.034f * k, p.leather.Darker(0.85f)));
    Put(s, "thigh_front", "thigh", Capsule({0, 0}, {0, -0.25f}, 0.06f * k, trousers));
    Put(s, "shin_front", "shin", Capsule({0, 0}, {0, -0.24f}, 0.052f * k, f.dead ? skin : trousers));
    Put(s, "foot_front", "foot", Capsule({0, -0.265f}, {0.075f, -0.265f}, 0.036f * k, p.leather));
    const float w = 0.12f * k;
    if (f.dead)
        Put(s, "torso", "torso", Polygon({{-w, -0.03f}, {-0.02f, -0.07f}, {w * 0.4f, -0.02f}, {w, -0.06f}, {w * 1.05f, 0.4f},
                                          {-w * 0.95f, 0.42f}}, p.cloth));
    else if (f.robe)
        Put(s, "torso", "torso", Polygon({{-w * 1.3f, -0.36f}, {w * 1.35f, -0.36f}, {w * 1.05f, 0.41f}, {-w, 0.43f}}, p.cloth));
    else
        Put(s, "torso", "torso", Polygon({{-w, -0.05f}, {w, -0.05f}, {w * 1.1f, 0.41f}, {-w * 0.95f, 0.43f}}, p.cloth));
    if (!f.dead)
        Put(s, "belt", "belt", Polygon({{-w * 1.02f, 0.02f}, {w * 1.05f, 0.02f}, {w * 1.05f, 0.07f}, {-w * 1.02f, 0.07f}},
                                       p.leather));
    Put(s, "head", "head", Circle({0, 0.1f}, 0.11f, skin));
    Put(s, "face", "eye", Circle({0.065f, 0.12f}, 0.014f, f.dead ? H("#d8e0a0") : H("#2a2420")));
    Put(s, "Swoosh", "swoosh", Polygon({{0.05f, 0.55f}, {0.45f, 0.35f}, {0.62f, -0.05f}, {0.52f, -0.02f}, {0.36f, 0.28f},
                                        {0.04f, 0.45f}}, Color(1, 1, 1, 0.45f)));
    Put(s, "root", "Starwdropshadow", Polygon(Star({0, 1.42f}, 0.1f, 0.045f), H("#ffd34a")));
    Put(s, "root", "StarEnemy", Polygon(Star({0, 1.42f}, 0.1f, 0.045f), H("#ff5a4a")));
}

// The weapon in the front hand, in the hand's space (the arm hangs along -y).
void WeaponShapes(json& s, Weapon weapon, const Palette& p, float k) {
    switch (weapon) {
        case Weapon::Sword:  // blade 30 degrees below the hand's forward line
            Put(s, "weapon", "sword",
                Polygon({{-0.09f, 0.012f}, {0.0f, 0.012f}, {0.0f, 0.06f}, {0.03f, 0.06f}, {0.03f, 0.02f}, {0.52f, 0.02f},
                         {0.6f, 0}, {0.52f, -0.02f}, {0.03f, -0.02f}, {0.03f, -0.06f}, {0.0f, -0.06f}, {0.0f, -0.012f},
                         {-0.09f, -0.012f}},
                        p.metal, -30));
            break;
        case Weapon::Spear:
            Put(s, "weapon", "spear",
                Polygon({{-0.55f, 0.014f}, {0.5f, 0.014f}, {0.52f, 0.04f}, {0.68f, 0}, {0.52f, -0.04f}, {0.5f, -0.014f},
                         {-0.55f, -0.014f}},
                        p.leather.Darker(1.15f), 0));
            break;
        case Weapon::Bow:  // the grip in the hand, limbs along the hand's x, bulging forward
            Put(s, "weapon", "bow",
                Polygon({{-0.34f, 0.1f}, {-0.2f, -0.03f}, {0, -0.06f}, {0.2f, -0.03f}, {0.34f, 0.1f}, {0.31f, 0.1f},
                         {0.18f, -0.0f}, {0, -0.025f}, {-0.18f, 0.0f}, {-0.31f, 0.1f}},
                        p.leather.Darker(1.2f)));
            break;
        case Weapon::Staff:
            Put(s, "weapon", "staff",
                Polygon({{-0.3f, 0.016f}, {0.72f, 0.018f}, {0.8f, 0.06f}, {0.86f, 0}, {0.8f, -0.06f}, {0.72f, -0.018f},
                         {-0.3f, -0.016f}},
                        p.leather.Darker(1.1f), 40));
            break;
        case Weapon::HealStaff:
            Put(s, "weapon", "healstaff",
                Polygon({{-0.2f, 0.014f}, {0.5f, 0.014f}, {0.52f, 0.07f}, {0.62f, 0.1f}, {0.66f, 0}, {0.62f, -0.1f},
                         {0.52f, -0.07f}, {0.5f, -0.014f}, {-0.2f, -0.014f}},
                        H("#8fdc7a"), 40));
            break;
        case Weapon::Club:
            Put(s, "weapon", "club",
                Polygon({{-0.08f, 0.03f * k}, {0.3f, 0.05f * k}, {0.62f, 0.1f * k}, {0.7f, 0.06f * k}, {0.7f, -0.06f * k},
                         {0.62f, -0.1f * k}, {0.3f, -0.05f * k}, {-0.08f, -0.03f * k}},
                        p.leather.Darker(1.3f), -30));
            break;
        case Weapon::Pickaxe:
            Put(s, "weapon", "pickaxe",
                Polygon({{-0.08f, 0.014f}, {0.42f, 0.014f}, {0.42f, 0.14f}, {0.36f, 0.2f}, {0.47f, 0.16f}, {0.47f, -0.16f},
                         {0.36f, -0.22f}, {0.42f, -0.14f}, {0.42f, -0.014f}, {-0.08f, -0.014f}},
                        p.metal, -30));
            break;
        case Weapon::Dagger:
            Put(s, "weapon", "dagger",
                Polygon({{-0.06f, 0.012f}, {0.02f, 0.012f}, {0.02f, 0.04f}, {0.04f, 0.04f}, {0.04f, 0.016f}, {0.26f, 0.012f},
                         {0.3f, 0}, {0.26f, -0.012f}, {0.04f, -0.016f}, {0.04f, -0.04f}, {0.02f, -0.04f}, {0.02f, -0.012f},
                         {-0.06f, -0.012f}},
                        p.metal, -30));
            break;
        case Weapon::Sceptre:
            Put(s, "weapon", "sceptre",
                Polygon({{-0.1f, 0.014f}, {0.36f, 0.014f}, {0.38f, 0.05f}, {0.46f, 0.05f}, {0.48f, 0}, {0.46f, -0.05f},
                         {0.38f, -0.05f}, {0.36f, -0.014f}, {-0.1f, -0.014f}},
                        H("#e8c24a"), -30));
            break;
        case Weapon::Claws:
            break;
    }
}

// Where the weapon's working end lies in the hand's space (the bone "pickaxe1").
Vec2 WeaponTip(Weapon weapon) {
    switch (weapon) {
        case Weapon::Sword: return Turned({0.58f, 0}, -30);
        case Weapon::Spear: return {0.66f, 0};
        case Weapon::Staff: return Turned({0.84f, 0}, 40);
        case Weapon::HealStaff: return Turned({0.62f, 0}, 40);
        case Weapon::Club: return Turned({0.66f, 0}, -30);
        case Weapon::Pickaxe: return Turned({0.45f, 0}, -30);
        case Weapon::Dagger: return Turned({0.28f, 0}, -30);
        case Weapon::Sceptre: return Turned({0.46f, 0}, -30);
        default: return {0, 0};
    }
}

std::string WeaponAttachment(Weapon weapon) {
    switch (weapon) {
        case Weapon::Sword: return "sword";
        case Weapon::Spear: return "spear";
        case Weapon::Bow: return "bow";
        case Weapon::Staff: return "staff";
        case Weapon::HealStaff: return "healstaff";
        case Weapon::Club: return "club";
        case Weapon::Pickaxe: return "pickaxe";
        case Weapon::Dagger: return "dagger";
        case Weapon::Sceptre: return "sceptre";
        case Weapon::Claws: return "";
    }
    return "";
}

// ------------------------------------------------------------------ gear of the kinds

// Helmets cover the crown and the back of the head and leave the face open.
const std::vector<Vec2> kOpenHelm = {{-0.125f, 0.05f}, {-0.13f, 0.15f}, {-0.08f, 0.215f}, {0.01f, 0.235f}, {0.09f, 0.205f},
                                     {0.125f, 0.14f}, {0.135f, 0.125f}, {0.065f, 0.13f}, {0.055f, 0.06f}, {0.04f, 0.06f},
                                     {0.035f, 0.125f}, {-0.04f, 0.12f}, {-0.06f, 0.05f}};

void HelmSoldier(json& s, const Palette& p, const std::string&) { Put(s, "helm", "helm", Polygon(kOpenHelm, p.metal)); }

void HelmGeneral(json& s, const Palette& p, const std::string&) {
    std::vector<Vec2> helm = kOpenHelm;
    helm.insert(helm.begin() + 3, {{-0.05f, 0.3f}, {-0.02f, 0.23f}});  // a spike on the crown
    Put(s, "helm", "helm", Polygon(helm, p.metalDark));
    Put(s, "cape", "cape", Polygon({{-0.1f, 0.42f}, {0.06f, 0.42f}, {-0.08f, -0.1f}, {-0.3f, -0.28f}, {-0.26f, 0.1f}},
                                   p.accent.Darker(0.8f)));
}

void HoodArcher(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hood", Polygon({{-0.13f, 0.02f}, {-0.14f, 0.14f}, {-0.08f, 0.22f}, {0.02f, 0.24f}, {0.1f, 0.2f},
                                    {0.12f, 0.13f}, {0.06f, 0.15f}, {0.02f, 0.06f}, {-0.02f, -0.02f}},
                                   p.cloth.Darker(0.82f)));
    Put(s, "Quiver1", "quiver", Polygon({{-0.16f, 0.1f}, {-0.08f, 0.08f}, {-0.01f, 0.46f}, {0.02f, 0.56f}, {-0.03f, 0.55f},
                                         {-0.06f, 0.47f}, {-0.09f, 0.55f}, {-0.12f, 0.53f}, {-0.1f, 0.46f}},
                                        p.leather));
    Put(s, "Arrow1", "arrow", Polygon({{-0.02f, 0.006f}, {0.5f, 0.006f}, {0.5f, 0.02f}, {0.56f, 0}, {0.5f, -0.02f},
                                       {0.5f, -0.006f}, {-0.02f, -0.006f}, {-0.05f, -0.03f}, {-0.05f, 0.03f}},
                                      H("#d9c9a6"), 80));
}

void HelmZivizuvu(json& s, const Palette& p, const std::string&) {
    // A crested helm with a cheek guard.
    Put(s, "helm", "helm", Polygon({{-0.125f, 0.03f}, {-0.13f, 0.15f}, {-0.1f, 0.2f}, {-0.18f, 0.3f}, {-0.06f, 0.35f},
                                    {0.07f, 0.33f}, {0.1f, 0.27f}, {0.03f, 0.25f}, {0.1f, 0.2f}, {0.13f, 0.12f},
                                    {0.07f, 0.125f}, {0.055f, 0.02f}, {0.02f, 0.0f}, {0.01f, 0.11f}, {-0.05f, 0.1f},
                                    {-0.06f, 0.02f}},
                                   p.metal));
    Put(s, "Arrow1", "shield", Circle({0.03f, 0}, 0.22f, p.cloth));
}

void HatDurozovo(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hat", Polygon({{-0.17f, 0.12f}, {0.17f, 0.12f}, {0.09f, 0.16f}, {0.02f, 0.42f}, {-0.14f, 0.5f},
                                   {-0.06f, 0.4f}, {-0.09f, 0.16f}},
                                  p.clothDark));
    Put(s, "cape", "mantle", Polygon({{-0.12f, 0.43f}, {0.1f, 0.43f}, {0.02f, 0.05f}, {-0.24f, -0.3f}, {-0.2f, 0.1f}},
                                     p.cloth.Darker(0.75f)));
}

void HoodVeduv(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hood", Polygon({{-0.14f, -0.02f}, {-0.15f, 0.14f}, {-0.08f, 0.23f}, {0.03f, 0.25f}, {0.11f, 0.2f},
                                    {0.13f, 0.14f}, {0.04f, 0.17f}, {-0.03f, 0.1f}, {-0.04f, -0.04f}},
                                   p.accent.Darker(0.92f)));
}

void HelmGiant(json& s, const Palette& p, const std::string&) {
    Put(s, "giant-helm", "giant-helm",
        Polygon({{-0.12f, 0.06f}, {-0.13f, 0.15f}, {-0.2f, 0.24f}, {-0.24f, 0.34f}, {-0.14f, 0.22f}, {-0.06f, 0.21f},
                 {0.05f, 0.22f}, {0.14f, 0.33f}, {0.12f, 0.22f}, {0.125f, 0.16f}, {0.05f, 0.15f}, {0.02f, 0.06f},
                 {-0.05f, 0.04f}},
                p.metalDark));
    Put(s, "cape", "pelt", Polygon({{-0.18f, 0.44f}, {0.16f, 0.44f}, {0.1f, 0.3f}, {-0.06f, 0.22f}, {-0.2f, 0.28f}},
                                   H("#8a6b4a")));
}

void CapMiner(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "cap", Polygon({{-0.12f, 0.12f}, {-0.1f, 0.19f}, {-0.03f, 0.225f}, {0.06f, 0.215f}, {0.11f, 0.17f},
                                   {0.19f, 0.14f}, {0.12f, 0.12f}},
                                  p.cloth));
    Put(s, "bag", "bag", Polygon({{-0.12f, 0.38f}, {-0.04f, 0.36f}, {-0.1f, 0.3f}, {-0.04f, 0.1f}, {-0.16f, 0.0f},
                                  {-0.3f, 0.06f}, {-0.32f, 0.22f}, {-0.2f, 0.32f}},
                                 H("#b89a68")));
}

void CapMinion(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "cap", Polygon({{-0.12f, 0.1f}, {0.12f, 0.1f}, {0.08f, 0.2f}, {-0.02f, 0.36f}, {-0.08f, 0.18f}},
                                  p.clothDark));
}

void CrownKing(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "crown", Polygon({{-0.1f, 0.17f}, {0.1f, 0.17f}, {0.11f, 0.3f}, {0.06f, 0.24f}, {0.03f, 0.32f},
                                     {0.0f, 0.25f}, {-0.03f, 0.32f}, {-0.06f, 0.24f}, {-0.11f, 0.3f}},
                                    H("#f0c53c")));
    Put(s, "cape", "cape", Polygon({{-0.1f, 0.42f}, {0.08f, 0.42f}, {-0.1f, -0.2f}, {-0.32f, -0.34f}, {-0.28f, 0.1f}},
                                   p.cloth.Darker(0.7f)));
}

void RagsDead(json& s, const Palette& p, const std::string& skin) {
    if (skin.find("Tank") != std::string::npos)
        Put(s, "helm", "plate", Polygon({{-0.13f, 0.06f}, {-0.12f, 0.2f}, {0.02f, 0.25f}, {0.12f, 0.2f}, {0.12f, 0.06f}},
                                        p.metal));
    if (skin.find("Leader") != std::string::npos)
        Put(s, "helm", "crown", Polygon({{-0.1f, 0.17f}, {0.1f, 0.17f}, {0.11f, 0.3f}, {0.04f, 0.24f}, {0.0f, 0.31f},
                                         {-0.04f, 0.24f}, {-0.11f, 0.3f}},
                                        H("#9c8c5a")));
    if (skin.find("Kai") != std::string::npos)
        Put(s, "cape", "shroud", Polygon({{-0.12f, 0.44f}, {0.1f, 0.44f}, {0.0f, 0.0f}, {-0.22f, -0.32f}, {-0.2f, 0.1f}},
                                         H("#3d3a45")));
    if (skin.find("Thrower") != std::string::npos)
        Put(s, "weapon", "guts", Circle({0.05f, -0.03f}, 0.07f, H("#8c4a4a")));
}

// ------------------------------------------------------------------ poses

// One key of a pose: turns of bones in degrees, and offsets of the hip and root.
struct Pose {
    std::map<std::string, float> turn;
    std::map<std::string, Vec2> move;

    Pose& T(const std::string& bone, float degrees) {
        turn[bone] = degrees;
        return *this;
    }
    Pose& M(const std::string& bone, float x, float y) {
        move[bone] = {x, y};
        return *this;
    }
    // This pose with another laid over it.
    Pose With(const Pose& over) const {
        Pose p = *this;
        for (auto& [b, a] : over.turn) p.turn[b] = a;
        for (auto& [b, m] : over.move) p.move[b] = m;
        return p;
    }
};

Pose Legs(float frontThigh, float frontShin, float backThigh, float backShin) {
    return Pose().T("thigh_front", frontThigh).T("shin_front", frontShin).T("thigh_back", backThigh).T("shin_back", backShin);
}
Pose FrontArm(float upper, float fore, float hand = 0) {
    return Pose().T("upperarm_front", upper).T("forearm_front", fore).T("minerarm4", hand);
}
Pose BackArm(float upper, float fore, float hand = 0) {
    return Pose().T("upperarm_back", upper).T("forearm_back", fore).T("handarm_back", hand);
}
Pose Arms(float fu, float ff, float bu, float bf) { return FrontArm(fu, ff).With(BackArm(bu, bf)); }
Pose Body(float torso, float head = 0) { return Pose().T("torso", torso).T("head", head); }

// How each weapon is carried while standing and running.
Pose Carry(Weapon w) {
    switch (w) {
        case Weapon::Spear: return Arms(12, 48, 42, 58);
        case Weapon::Bow: return Arms(32, 12, 12, 30);
        case Weapon::Staff:
        case Weapon::HealStaff: return Arms(22, 28, -8, 22);
        case Weapon::Claws: return Arms(62, 18, 54, 22);
        default: return Arms(14, 46, -6, 24);
    }
}

Pose StandPose(Weapon w) { return Legs(4, -3, -5, -2).With(Carry(w)).With(Body(0)); }

// A run stride: phase 0 front foot down, 1 passing, 2 back foot down, 3 passing.
Pose Stride(int phase, float reach) {
    switch (phase) {
        case 0: return Legs(reach, -8, -reach * 0.9f, -40).M("hip", 0, -0.02f);
        case 1: return Legs(4, -12, 6, -78).M("hip", 0, 0.03f);
        case 2: return Legs(-reach * 0.9f, -40, reach, -8).M("hip", 0, -0.02f);
        default: return Legs(6, -78, 4, -12).M("hip", 0, 0.03f);
    }
}

// ------------------------------------------------------------------ animations

class Anim {
public:
    Anim(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    Anim& At(float time, const Pose& pose) {
        keys_.emplace_back(time, pose);
        return *this;
    }
    Anim& Event(float time, const std::string& name, const std::string& text = "", float number = 0) {
        json e = {{"time", R(time)}, {"name", name}};
        if (!text.empty()) e["string"] = text;
        if (number != 0) e["float"] = R(number);
        events_.push_back(e);
        return *this;
    }
    Anim& Show(const std::string& slot, float time, const std::string& attachment) {
        json key = {{"time", R(time)}, {"name", attachment.empty() ? json() : json(attachment)}};
        shows_[slot].push_back(key);
        return *this;
    }
    void AddTo(json& animations) const {
        json a = {{"duration", R(duration_)}};
        json bones = json::object();
        for (const auto& [bone, unused] : kBoneOrder()) {
            (void)unused;
            json rotate = json::array(), translate = json::array();
            for (const auto& [time, pose] : keys_) {
                if (HasTurn(bone)) rotate.push_back({{"time", R(time)}, {"angle", R(Value(pose.turn, bone, 0.f))}});
                if (HasMove(bone)) {
                    const Vec2 m = Value(pose.move, bone, Vec2{});
                    translate.push_back({{"time", R(time)}, {"x", R(m.x)}, {"y", R(m.y)}});
                }
            }
            json timelines = json::object();
            if (!rotate.empty()) timelines["rotate"] = rotate;
            if (!translate.empty()) timelines["translate"] = translate;
            if (!timelines.empty()) bones[bone] = timelines;
        }
        if (!bones.empty()) a["bones"] = bones;
        if (!shows_.empty()) {
            json slots = json::object();
            for (const auto& [slot, keys] : shows_) slots[slot]["attachment"] = keys;
            a["slots"] = slots;
        }
        if (!events_.empty()) a["events"] = events_;
        animations[name_] = a;
    }

private:
    static const std::vector<std::pair<std::string, int>>& kBoneOrder() {
        static const std::vector<std::pair<std::string, int>> order = [] {
            std::vector<std::pair<std::string, int>> list;
            for (const auto& b : kBones) list.emplace_back(b.name, 0);
            return list;
        }();
        return order;
    }
    template <class V>
    static V Value(const std::map<std::string, V>& map, const std::string& key, V fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
    bool HasTurn(const std::string& bone) const {
        for (const auto& [t, pose] : keys_)
            if (pose.turn.count(bone)) return true;
        return false;
    }
    bool HasMove(const std::string& bone) const {
        for (const auto& [t, pose] : keys_)
            if (pose.move.count(bone)) return true;
        return false;
    }

    std::string name_;
    float duration_;
    std::vector<std::pair<float, Pose>> keys_;
    json events_ = json::array();
    std::map<std::string, json> shows_;
};

// The weapon's blow: wind-up, strike and recovery poses for each weapon.
struct Blow {
    Pose windUp, strike;
};

Blow Chop(Weapon w) {
    switch (w) {
        case Weapon::Spear: return {Arms(22, -22, 50, 50).With(Body(6)), Arms(82, -82, 30, 40).With(Body(-12))};
        case Weapon::Staff:
        case Weapon::HealStaff: return {FrontArm(120, -10).With(Body(8)), FrontArm(60, -60).With(Body(-12))};
        case Weapon::Claws: return {Arms(150, 10, 120, 10).With(Body(10, 8)), Arms(40, -20, 60, -10).With(Body(-22, -8))};
        case Weapon::Bow: return {FrontArm(150, 20).With(Body(8)), FrontArm(30, -10).With(Body(-10))};
        default: return {FrontArm(165, 25).With(Body(8, 5)), FrontArm(20, -8).With(Body(-14, -6))};
    }
}

Blow Sweep(Weapon w) {
    if (w == Weapon::Spear) return {Arms(40, -60, 40, 50).With(Body(4)), Arms(95, -75, 20, 40).With(Body(-16))};
    if (w == Weapon::Claws) return {Arms(100, 60, 70, 40).With(Body(6)), Arms(20, 10, 110, -20).With(Body(-16))};
    return {FrontArm(100, 80, 10).With(Body(10)), FrontArm(55, -45, -10).With(Body(-18))};
}

// A melee attack: guard, wind-up, the blow at `hit`, back to guard. The weapon trail shows during the blow.
Anim Strike(const std::string& name, Weapon w, const Blow& blow, float duration, float hit) {
    const Pose guard = StandPose(w);
    Anim a(name, duration);
    a.At(0, guard).At(hit * 0.62f, guard.With(blow.windUp)).At(hit, guard.With(blow.strike)).At(duration, guard);
    a.Event(hit - 0.08f, "Sound", "Swoosh").Event(hit, "Hit");
    if (w != Weapon::Claws && w != Weapon::Bow) a.Show("Swoosh", hit - 0.06f, "swoosh").Show("Swoosh", hit + 0.08f, "");
    return a;
}

Anim Loop(const std::string& name, float duration, const Pose& a, const Pose& b) {
    Anim anim(name, duration);
    anim.At(0, a).At(duration / 2, b).At(duration, a);
    return anim;
}

Anim RunCycle(const std::string& name, Weapon w, float duration, float reach, float lean, const char* stepSound) {
    const Pose upper = Carry(w).With(Body(-lean));
    Anim a(name, duration);
    for (int i = 0; i <= 4; ++i) a.At(duration * i / 4, Stride(i % 4, reach).With(upper));
    a.Event(duration * 0.05f, "Sound", stepSound).Event(duration * 0.55f, "Sound", stepSound);
    return a;
}

// Falls back (or forward) onto the ground and stays there.
Anim Death(const std::string& name, Weapon w, bool forward, float headJerk) {
    const float s = forward ? -1 : 1;
    const Pose stand = StandPose(w);
    Anim a(name, 1.0f);
    a.At(0, stand)
        .At(0.12f, stand.With(Body(s * 14, s * headJerk)).With(FrontArm(s * 40, 20)))
        .At(0.45f, Legs(s * 30, -60, s * 20, -40).With(Body(s * 10, s * 20)).With(Arms(s * 90, 10, s * 70, 20))
                       .T("root", s * 60).M("root", -s * 0.1f, 0))
        .At(0.75f, Legs(s * 10, -10, s * 14, -6).With(Body(s * 4, s * 10)).With(Arms(s * 120, 0, s * 100, 10))
                       .T("root", s * 88).M("root", -s * 0.05f, 0.06f))
        .At(1.0f, Legs(s * 8, -8, s * 12, -4).With(Body(s * 4, s * 8)).With(Arms(s * 125, 0, s * 105, 10))
                      .T("root", s * 88).M("root", -s * 0.05f, 0.06f));
    return a;
}

// A knock off the feet and back up again.
Anim Fall(const std::string& name, Weapon w, float down) {
    const Pose stand = StandPose(w);
    const Pose lying = Legs(40, -70, 30, -50).With(Body(10, 20)).With(Arms(90, 10, 80, 20)).T("root", 80).M("root", 0.1f, 0.06f);
    Anim a(name, 0.5f + down + 0.45f);
    a.At(0, stand).At(0.3f, lying).At(0.3f + down, lying).At(0.5f + down, Legs(60, -110, 20, -30).With(Body(-20)).T("root", 20))
        .At(0.5f + down + 0.45f, stand);
    return a;
}

// A jolt of the head or body, forward for a blow from behind.
Anim Jolt(const std::string& name, bool head, bool big, bool fromBehind) {
    const float s = fromBehind ? -1 : 1;
    const float k = big ? 2.0f : 1.0f;
    Pose hit = head ? Body(s * 6 * k, s * 16 * k) : Body(s * 10 * k, s * 4 * k).T("bone3", s * 6 * k);
    Anim a(name, big ? 0.6f : 0.4f);
    a.At(0, Body(0, 0).T("bone3", 0)).At(0.08f, hit).At(big ? 0.6f : 0.4f, Body(0, 0).T("bone3", 0));
    return a;
}

void CommonMoves(json& animations, Weapon w) {
    const Pose stand = StandPose(w);
    Loop("Stand", 2.0f, stand, stand.With(Body(-2, 2)).T("bone3", 2).M("hip", 0, -0.008f)).AddTo(animations);
    RunCycle("Run", w, 0.6f, 32, 9, "Step").AddTo(animations);
    Strike("Attack", w, Chop(w), 0.7f, 0.38f).AddTo(animations);
    Strike("Attack2", w, Sweep(w), 0.65f, 0.34f).AddTo(animations);
    Death("Death", w, false, 10).AddTo(animations);
    Death("Death-Headshot", w, false, 40).AddTo(animations);
    Death("Death-Headshot-Forward", w, true, 40).AddTo(animations);
    Death("Death-Headshot-Spear", w, false, 55).AddTo(animations);
    Death("Death-Headshot-Zivizuvu-Spear", w, false, 65).AddTo(animations);
    Death("Death-Headshot-Forward-Spear", w, true, 55).AddTo(animations);
    Fall("Fall", w, 0.5f).AddTo(animations);
    Fall("Fall-Long", w, 1.6f).AddTo(animations);
    Anim("Knockdown", 0.8f)
        .At(0, stand)
        .At(0.12f, stand.With(Body(18, 14)).With(Legs(-10, -30, 20, -10)).M("root", -0.08f, 0))
        .At(0.45f, stand.With(Body(10, 6)).With(Legs(30, -60, -10, -30)).M("root", -0.14f, -0.04f))
        .At(0.8f, stand.With(Pose().M("root", -0.14f, 0)))
        .AddTo(animations);
    for (bool head : {true, false})
        for (bool behind : {false, true})
            for (bool big : {false, true})
                Jolt(std::string("Hit-") + (behind ? "Back-" : "Front-") + (head ? "Head-" : "Mid-") + (big ? "Big" : "Small"),
                     head, big, behind)
                    .AddTo(animations);
    const Pose guardArms = w == Weapon::Spear ? Arms(30, 40, 70, 30) : Arms(70, 70, 60, 40);
    Loop("Block", 1.0f, guardArms, guardArms.With(FrontArm(72, 72).With(BackArm(62, 42)))).AddTo(animations);
    Anim("Block-Neutral", 0.3f).At(0, guardArms).At(0.3f, Carry(w)).AddTo(animations);
    Anim("Stand-Block", 0.3f)
        .At(0, stand)
        .At(0.3f, stand.With(Legs(24, -34, -16, -20)).With(Body(-6)).M("hip", 0, -0.05f))
        .AddTo(animations);
    RunCycle("Run-Block", w, 0.7f, 24, 14, "Step").AddTo(animations);
    Strike("Attack-Block", w, {guardArms.With(Body(6)), guardArms.With(FrontArm(95, -40)).With(Body(-14))}, 0.6f, 0.3f)
        .AddTo(animations);
    Anim("Transition-To-Stand", 0.4f)
        .At(0, Stride(1, 20).With(Carry(w)))
        .At(0.2f, stand.With(Body(3)).M("hip", 0, -0.02f))
        .At(0.4f, stand)
        .AddTo(animations);
    Loop("Cheering", 0.8f, stand.With(Arms(160, 20, 150, 30)).M("hip", 0, 0.0f),
         stand.With(Arms(175, -10, 165, 10)).With(Body(-3, 10)).M("hip", 0, 0.08f))
        .AddTo(animations);
    Anim("Control-Unit1", 0.8f)
        .At(0, stand)
        .At(0.25f, stand.With(FrontArm(150, 10)).With(Body(-4, 8)))
        .At(0.55f, stand.With(FrontArm(150, 10)).With(Body(-4, 8)))
        .At(0.8f, stand)
        .AddTo(animations);
    Anim("Idle", 2.5f)
        .At(0, stand)
        .At(0.6f, stand.With(Body(1, -14)))
        .At(1.4f, stand.With(Body(1, 12)).With(FrontArm(40, 70)))
        .At(2.5f, stand)
        .AddTo(animations);
}

// ------------------------------------------------------------------ the kinds' own moves

void SoldierMoves(json& a, Weapon w) {
    Strike("Rizuvureva-Attack", w, Chop(w), 0.6f, 0.32f).AddTo(a);
    Strike("Rizuvureva-Attack2", w, Sweep(w), 0.6f, 0.3f).AddTo(a);
    const Pose stand = StandPose(w);
    Anim jump("Rizuvureva-JumpAttack", 1.0f);
    jump.At(0, stand)
        .At(0.18f, stand.With(Legs(50, -90, -10, -60)).With(Body(-12)).M("hip", 0, -0.12f))
        .At(0.4f, stand.With(Legs(20, -50, -30, -70)).With(Chop(w).windUp).M("root", 0.3f, 0.45f))
        .At(0.6f, stand.With(Legs(40, -70, -20, -30)).With(Chop(w).strike).M("root", 0.6f, 0).M("hip", 0, -0.1f))
        .At(1.0f, stand);
    jump.Event(0.52f, "Sound", "Swoosh").Event(0.6f, "Hit").Show("Swoosh", 0.54f, "swoosh").Show("Swoosh", 0.68f, "");
    jump.AddTo(a);
}

void ArcherMoves(json& a, Weapon w) {
    const Pose hold = Arms(38, 16, 18, 34);
    Loop("Vuzedivo-Hold", 1.0f, hold, hold.With(FrontArm(40, 14)).With(BackArm(20, 32))).AddTo(a);
    // The draw runs from 0 to fully drawn at 0.46 s; the release plays from 0.575 s.
    Anim draw("Vuzedivo-Attack", 1.0f);
    draw.At(0, hold)
        .At(0.18f, FrontArm(90, 0).With(BackArm(90, -40, -130)))
        .At(0.46f, FrontArm(90, 0).With(BackArm(90, -170, 0)))
        .At(0.575f, FrontArm(90, 0).With(BackArm(90, -170, 0)))
        .At(0.64f, FrontArm(88, 2).With(BackArm(70, -120, 0)))
        .At(1.0f, hold);
    draw.Show("Arrow1", 0.05f, "arrow").Show("Arrow1", 0.62f, "").Event(0.62f, "Hit");
    draw.AddTo(a);
    RunCycle("Vuzedivo-Run", w, 0.6f, 32, 8, "Step").AddTo(a);
    RunCycle("Vuzedivo-Walk", w, 0.9f, 20, 2, "Step").AddTo(a);
    Anim back("Vuzedivo-Walk2", 0.9f);
    for (int i = 0; i <= 4; ++i) back.At(0.9f * i / 4, Stride((4 - i) % 4, 18).With(Carry(w)).With(Body(3)));
    back.AddTo(a);
}

void ZivizuvuMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Strike("Zivizuvu-Attack", w, Chop(w), 0.6f, 0.3f).AddTo(a);
    Strike("Zivizuvu-Attack2", w, Sweep(w), 0.65f, 0.32f).AddTo(a);
    Anim butt("Zivizuvu-Attack3", 0.6f);
    butt.At(0, stand).At(0.2f, stand.With(Body(14, 20))).At(0.32f, stand.With(Body(-24, -30)).M("root", 0.12f, 0))
        .At(0.6f, stand);
    butt.Event(0.32f, "Hit").AddTo(a);
    const Pose guard = stand.With(Arms(30, 40, 70, 30));
    Strike("Zivizuvu-Block-Attack2", w, {guard.With(FrontArm(20, -10)), guard.With(FrontArm(85, -85)).With(Body(-10))}, 0.55f,
           0.28f)
        .AddTo(a);
    Anim thr("Zivizuvu-Throw", 0.8f);
    thr.At(0, stand)
        .At(0.22f, stand.With(FrontArm(150, -40)).With(BackArm(80, 10)).With(Body(12, 6)))
        .At(0.35f, stand.With(FrontArm(70, -20)).With(BackArm(40, 40)).With(Body(-16, -6)))
        .At(0.8f, stand);
    thr.Event(0.3f, "Sound", "Swoosh").Event(0.35f, "Hit").AddTo(a);
    Loop("Zivizuvu-Block", 1.0f, Arms(30, 40, 72, 28), Arms(32, 40, 74, 26)).AddTo(a);
    for (int i = 1; i <= 2; ++i) {
        Anim jolt("Hit-Zivizuvu-Block-" + std::to_string(i), 0.35f);
        jolt.At(0, Body(0).T("bone3", 0)).At(0.07f, Body(6.f * i, 4).T("bone3", 5.f * i)).At(0.35f, Body(0).T("bone3", 0));
        jolt.AddTo(a);
    }
}

void CasterMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Strike("Durozovo-Attack", w, Chop(w), 0.7f, 0.38f).AddTo(a);
    Anim stun("Durozovo-Stun", 1.0f);
    stun.At(0, stand).At(0.3f, stand.With(FrontArm(150, -30)).With(Body(6, 10))).At(0.5f, stand.With(FrontArm(40, -40)).With(Body(-14)))
        .At(1.0f, stand);
    stun.Event(0.5f, "Cast").AddTo(a);
    Anim summon("Durozovo-Summon", 1.2f);
    summon.At(0, stand)
        .At(0.35f, stand.With(Arms(120, -20, 110, 10)).With(Body(-4, 12)))
        .At(0.7f, stand.With(Arms(150, -30, 140, 0)).With(Body(-8, 16)))
        .At(1.2f, stand);
    summon.Event(0.7f, "Cast").AddTo(a);
}

void HealerMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Anim heal("Veduv-Heal", 1.0f);
    heal.At(0, stand).At(0.3f, stand.With(Arms(110, -10, 90, 10)).With(Body(-4, 10))).At(0.5f, stand.With(Arms(130, -20, 110, 0)))
        .At(1.0f, stand);
    heal.Event(0.5f, "Hit").AddTo(a);
}

void GiantMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Loop("Giant-Stand", 2.4f, stand.With(Body(-4)), stand.With(Body(-6, 4)).T("bone3", 3).M("hip", 0, -0.01f)).AddTo(a);
    RunCycle("Giant-Run", w, 1.0f, 26, 10, "Step").AddTo(a);
    Strike("Giant-Attack", w, Chop(w), 1.2f, 0.72f).AddTo(a);
    Strike("Giant-Attack2", w, Sweep(w), 1.1f, 0.6f).AddTo(a);
    Anim stomp("Giant-Stomp", 0.9f);
    stomp.At(0, stand).At(0.35f, stand.With(Legs(70, -100, -4, -6)).With(Body(8))).At(0.5f, stand.With(Legs(16, -4, -8, -10)).With(Body(-6)))
        .At(0.9f, stand);
    stomp.Event(0.5f, "Hit").Event(0.5f, "Sound", "GiantThump").AddTo(a);
    Anim quake("Giant-Earthquake", 1.6f);
    quake.At(0, stand)
        .At(0.6f, stand.With(Arms(170, 10, 165, 10)).With(Body(10, 10)).M("hip", 0, 0.04f))
        .At(0.9f, stand.With(Arms(35, -10, 30, -10)).With(Body(-28, -10)).With(Legs(30, -50, -20, -30)).M("hip", 0, -0.12f))
        .At(1.6f, stand);
    quake.Event(0.9f, "Hit").Event(0.9f, "Sound", "GiantThump").AddTo(a);
}

void MinerMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Anim mine("Miner-Mine", 0.8f);
    mine.At(0, stand).At(0.3f, stand.With(Chop(w).windUp)).At(0.45f, stand.With(FrontArm(0, -30)).With(Body(-26, -10)))
        .At(0.8f, stand);
    mine.Event(0.45f, "Mine").Event(0.45f, "Sound", "PickAxe").AddTo(a);
    RunCycle("Miner-Run", w, 0.62f, 30, 12, "Step").AddTo(a);
}

void DeadMoves(json& a, Weapon w) {
    const Pose hunch = StandPose(w).With(Body(-14, -10));
    Loop("Zombie-Stand", 2.2f, hunch, hunch.With(Body(-17, -4)).With(FrontArm(58, 24))).AddTo(a);
    Anim walk("Zombie-Walk", 1.3f);
    for (int i = 0; i <= 4; ++i) walk.At(1.3f * i / 4, Stride(i % 4, 20).With(Carry(w)).With(Body(-14.f - 3 * (i % 2), -10)));
    walk.AddTo(a);
    Strike("Zombie-Attack", w, Chop(w), 0.8f, 0.45f).AddTo(a);
    Anim toss("Zombie-Attack2", 0.9f);
    toss.At(0, hunch).At(0.35f, hunch.With(FrontArm(160, 20))).At(0.5f, hunch.With(FrontArm(60, -10)).With(Body(-22)))
        .At(0.9f, hunch);
    toss.Event(0.5f, "Hit").AddTo(a);
    const Pose crawl = Legs(-60, -40, -70, -30).With(Arms(70, 30, 90, 20)).With(Body(0, 20)).T("root", -78).M("root", 0, 0.12f);
    Loop("Zombie-Crawl", 1.2f, crawl, crawl.With(Arms(110, 10, 60, 40)).With(Legs(-50, -60, -80, -20))).AddTo(a);
    for (int i = 1; i <= 2; ++i) {
        Anim lunge("Zombie-Crawler-Attack" + std::to_string(i), 0.8f);
        lunge.At(0, crawl).At(0.3f, crawl.With(FrontArm(150, 10)).With(Body(0, 30))).At(0.45f, crawl.With(FrontArm(100.f - 20 * i, -20)))
            .At(0.8f, crawl);
        lunge.Event(0.45f, "Hit").AddTo(a);
    }
    Anim toCrawl("Zombie-Deathinto-Crawl", 0.9f);
    toCrawl.At(0, hunch).At(0.4f, hunch.With(Body(-20, 10)).T("root", -50).M("root", 0, 0.06f)).At(0.9f, crawl).AddTo(a);
    Anim crawlDeath("Zombie-Crawl-Death", 0.8f);
    crawlDeath.At(0, crawl).At(0.8f, crawl.With(Arms(160, 0, 150, 0)).With(Body(0, -10)).T("root", -88).M("root", 0, 0.06f))
        .AddTo(a);
    Anim crawlHit("Zombie-Crawl-Hit-1", 0.4f);
    crawlHit.At(0, Body(0, 0)).At(0.08f, Body(0, 24)).At(0.4f, Body(0, 0)).AddTo(a);
    Anim pounce("Zombie-Pounce", 1.0f);
    pounce.At(0, hunch)
        .At(0.2f, hunch.With(Legs(50, -90, -10, -70)).M("hip", 0, -0.12f))
        .At(0.45f, hunch.With(Arms(120, 0, 110, 0)).With(Legs(10, -40, -40, -60)).M("root", 0.5f, 0.35f))
        .At(0.6f, hunch.With(Arms(40, -10, 50, 0)).M("root", 0.9f, 0))
        .At(1.0f, hunch);
    pounce.Event(0.6f, "Hit").AddTo(a);
    Anim rise("Zombie-Rise-Up", 1.4f);
    rise.At(0, hunch.With(Arms(170, 0, 165, 0)).M("root", 0, -1.2f))
        .At(0.6f, hunch.With(Arms(150, 20, 120, 10)).M("root", 0, -0.55f))
        .At(1.1f, hunch.With(Body(-30, -20)).M("root", 0, -0.05f))
        .At(1.4f, hunch);
    rise.AddTo(a);
}

// ------------------------------------------------------------------ the figures

std::vector<Figure> MakeFigures() {
    const std::vector<std::pair<std::string, Palette>> sides = {{"Friendly", kFriendly}, {"Enemy", kEnemy}};
    auto with = [&](std::vector<std::pair<std::string, Palette>> more) {
        auto list = sides;
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };
    std::vector<Figure> figures;
    figures.push_back({"Rizuvureva", Weapon::Sword, 1, false, false, false,
                       with({{"General", kElite}, {"Gold", kGold}, {"Undead", kDead}}),
                       [](json& s, const Palette& p, const std::string& skin) {
                           skin == "General" ? HelmGeneral(s, p, skin) : HelmSoldier(s, p, skin);
                       },
                       SoldierMoves});
    figures.push_back({"Archer", Weapon::Bow, 0.95f, false, false, false, with({{"Elite", kElite}, {"Golden", kGold}}),
                       HoodArcher, ArcherMoves});
    figures.push_back({"Zivizuvu", Weapon::Spear, 1.05f, false, true, false,
                       with({{"Gold", kGold}, {"Elite", kElite}, {"Rodeved", kEnemy}}), HelmZivizuvu, ZivizuvuMoves});
    figures.push_back({"Durozovo", Weapon::Staff, 0.95f, true, false, false, sides, HatDurozovo, CasterMoves});
    figures.push_back({"Veduv", Weapon::HealStaff, 0.95f, true, false, false, sides, HoodVeduv, HealerMoves});
    figures.push_back({"Giant", Weapon::Club, 1.7f, false, false, false,
                       with({{"Boss", kEnemy}, {"Leader", kElite}}), HelmGiant, GiantMoves});
    figures.push_back({"Miner", Weapon::Pickaxe, 1, false, false, false, sides, CapMiner, MinerMoves});
    figures.push_back({"Minion", Weapon::Dagger, 0.9f, false, false, false, sides, CapMinion, nullptr});
    figures.push_back({"King", Weapon::Sceptre, 1.05f, true, false, false, sides, CrownKing, nullptr});
    figures.push_back({"Zombie", Weapon::Claws, 1, false, false, true,
                       {{"Friendly", kDead}, {"Enemy", kDeadEnemy}, {"Tank", kDeadEnemy}, {"TankLeader", kDeadEnemy},
                        {"Thrower", kDeadEnemy}, {"Runner", kDeadEnemy}, {"Kai", kDeadEnemy}, {"Leader", kDeadEnemy}},
                       RagsDead, DeadMoves});
    figures.push_back({"DeadGiant", Weapon::Claws, 1.7f, false, false, true,
                       {{"Friendly", kDead}, {"Enemy", kDeadEnemy}, {"Kai", kDeadEnemy}, {"Stone", kStone}},
                       RagsDead, [](json& a, Weapon w) {
                           DeadMoves(a, w);
                           GiantMoves(a, w);
                       }});
    return figures;
}

const Figure* FindFigure(const std::vector<Figure>& figures, const std::string& name) {
    for (const auto& f : figures)
        if (f.name == name) return &f;
    return nullptr;
}

json SkinOf(const Figure& f, const Palette& p, const std::string& skinName) {
    json s = json::object();
    Body(s, f, p);
    WeaponShapes(s, f.weapon, p, f.bulk);
    if (f.hasShield) WeaponShapes(s, Weapon::Sword, p, f.bulk);  // drawn once the spear is thrown
    if (f.gear) f.gear(s, p, skinName);
    return s;
}

json BuildFigure(const Figure& f) {
    json file = json::object();
    json bones = json::array();
    for (const auto& b : kBones) {
        json bone = {{"name", b.name}};
        if (b.parent) bone["parent"] = b.parent;
        Vec2 at{b.x, b.y};
        if (std::string(b.name) == "pickaxe1") at = WeaponTip(f.weapon);
        if (at.x != 0) bone["x"] = R(at.x);
        if (at.y != 0) bone["y"] = R(at.y);
        bones.push_back(bone);
    }
    file["bones"] = bones;

    const json defaults = SkinOf(f, f.skins.front().second, f.skins.front().first);
    json slots = json::array();
    for (const auto& [slot, bone] : kSlots) {
        json entry = {{"name", slot}, {"bone", bone}};
        const std::string s = slot;
        std::string setup;
        if (s == "weapon") setup = WeaponAttachment(f.weapon);
        else if (s == "Arrow1") setup = f.hasShield ? "shield" : "";
        else if (s != "root" && s != "Swoosh" && defaults.contains(s)) setup = defaults[s].begin().key();
        if (s == "weapon" && f.dead) setup.clear();
        if (!setup.empty() && defaults.contains(s) && defaults[s].contains(setup)) entry["attachment"] = setup;
        slots.push_back(entry);
    }
    file["slots"] = slots;

    json skins = json::object();
    skins["default"] = defaults;
    for (std::size_t i = 0; i < f.skins.size(); ++i)
        skins[f.skins[i].first] = i == 0 ? json::object() : SkinOf(f, f.skins[i].second, f.skins[i].first);
    file["skins"] = skins;

    file["events"] = {{"Hit", json::object()}, {"Cast", json::object()}, {"Mine", json::object()},
                      {"Sound", json::object()}};
    json animations = json::object();
    CommonMoves(animations, f.weapon);
    if (f.moves) f.moves(animations, f.weapon);
    file["animations"] = animations;
    file["defaultMix"] = 0.1;
    file["mixes"] = json::array({{{"from", "Run"}, {"to", "Stand"}, {"duration", 0.15}},
                                 {{"from", "Stand"}, {"to", "Run"}, {"duration", 0.12}}});
    return file;
}

}  // namespace

std::vector<std::string> UnitFigures::Names() {
    std::vector<std::string> names;
    for (const auto& f : MakeFigures()) names.push_back(f.name);
    return names;
}

nlohmann::ordered_json UnitFigures::Build(const std::string& name) {
    const auto figures = MakeFigures();
    const Figure* f = FindFigure(figures, name);
    return f ? BuildFigure(*f) : json();
}

namespace {
// Small objects and lists stay on one line, so the files read as tables of keys.
void WriteCompact(const json& value, int indent, std::string& out) {
    const std::string flat = value.dump();
    if ((!value.is_object() && !value.is_array()) || flat.size() + indent <= 110) {
        out += flat;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (value.is_object()) out += json(it.key()).dump() + ": ";
        WriteCompact(*it, indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}
}  // namespace

std::string UnitFigures::Text(const std::string& name) {
    std::string out;
    WriteCompact(Build(name), 0, out);
    return out + "\n";
}

}  // namespace quendar
