/*
 * Draws the figures as flat coloured shapes and stores each one in the JSON skeleton `s` under a
 * slot and an attachment name. The shape functions turn a palette, and for upgradeable pieces a
 * level, into a polygon or circle; the functions outside the anonymous namespaces choose slot,
 * name and colours and hand the result to Put. Level 0 of a piece comes from WeaponShapes, the
 * kind's own gear function or UpgradesArcher, the Upgrades functions add the higher levels beside
 * it, and SkinGear adds a recoloured set under tagged names. Both name sets come from SkinGearName
 * and LevelAttachment, so the spelling of slots and pieces has to agree between these functions.
 */
#include "units/FigureGear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "units/FigureShapes.h"

namespace quendar::figures {

using platform::Color;
using platform::Vec2;

namespace {

// Helmets cover the crown and the back of the head and leave the face open.
const std::vector<Vec2> kOpenHelm = {{-0.125f, 0.05f}, {-0.13f, 0.15f}, {-0.08f, 0.215f}, {0.01f, 0.235f},
                                     {0.09f, 0.205f},  {0.125f, 0.14f}, {0.135f, 0.125f}, {0.065f, 0.13f},
                                     {0.055f, 0.06f},  {0.04f, 0.06f},  {0.035f, 0.125f}, {-0.04f, 0.12f},
                                     {-0.06f, 0.05f}};

// ------------------------------------------------------------------ gear by upgrade level
// Level 0 is the plain gear; each level above makes the piece bigger and its
// metal brighter, so that a player sees the upgrades at a glance in battle.

Color Polished(Color c, int level) { return Color::Lerp(c, Color::White(), 0.1f * static_cast<float>(level)); }

// Puts the gear's levels from `from` up into the slot: from 1 for the plain gear, whose level 0
// the kind's own gear puts, from 0 for a skin's.
void PutLevels(json& s, const char* slot, const std::string& name, int levels, const std::function<json(int)>& shape,
               int from = 1) {
    // `levels` is a count, not the highest level: with from 1 and levels 5 this puts name-1 to
    // name-4. Nothing is put when `from` reaches `levels`. The shape is called at once, inside the
    // loop, which is why callers can pass lambdas that capture their arguments by reference.
    for (int level = from; level < levels; ++level) Put(s, slot, LevelAttachment(name, level), shape(level));
}

// A longer, broader blade with a wider guard (levels 0-4); 30 degrees below the hand's forward line.
json SwordShape(const Palette& p, int level) {
    // Level 0 ends at x 0.60 with a blade 0.04 wide; level 4 ends at 0.68 + 0.12 = 0.80 with a
    // blade 0.064 wide. The grip and the guard's thickness stay the same, so the sword sits in the
    // hand alike at each level.
    const float l = static_cast<float>(level);
    const float end = 0.52f + 0.04f * l, tip = end + 0.08f + 0.01f * l, w = 0.02f + 0.003f * l;
    const float guard = 0.06f + 0.012f * l;
    return Polygon({{-0.09f, 0.012f},
                    {0.0f, 0.012f},
                    {0.0f, guard},
                    {0.03f, guard},
                    {0.03f, w},
                    {end, w},
                    {tip, 0},
                    {end, -w},
                    {0.03f, -w},
                    {0.03f, -guard},
                    {0.0f, -guard},
                    {0.0f, -0.012f},
                    {-0.09f, -0.012f}},
                   Polished(p.metal, level), -30);
}

// A longer, broader head; from level 2 lugs below it, at 3 a spike on the butt.
json SpearShape(const Palette& p, int level) {
    // Only the upper edge is written out; the lower one is its mirror image, so the two sides
    // cannot drift apart. At level 3 the head is 0.064 to either side and its point lies at 0.68 +
    // 0.09 = 0.77.
    const float l = static_cast<float>(level);
    std::vector<Vec2> upper = {{-0.55f, 0.014f}};  // the upper edge from the butt to the head
    // The lugs must go in before the head's points, because the edge has to run from butt to head
    // without jumping back.
    if (level >= 2) upper.insert(upper.end(), {{0.44f, 0.014f}, {0.43f, 0.05f}, {0.47f, 0.014f}});
    upper.insert(upper.end(), {{0.5f, 0.014f}, {0.52f, 0.04f + 0.008f * l}});
    std::vector<Vec2> points;
    // The spike is the first point and lies on the axis, so it is kept out of `upper`; mirrored
    // there, it would appear twice.
    if (level >= 3) points.push_back({-0.64f, 0});
    points.insert(points.end(), upper.begin(), upper.end());
    points.push_back({0.68f + 0.03f * l, 0});
    // Walking the upper edge backwards with y negated leads from the head back to the butt and
    // closes the outline without crossing it.
    for (auto it = upper.rbegin(); it != upper.rend(); ++it) points.push_back({it->x, -it->y});
    const Color wood = p.leather.Darker(1.15f);
    // The spear is a single polygon with a single colour, so the growing share of metal tints
    // shaft and head together: 0.45 of the way from wood to metal at level 3.
    return Polygon(points, Color::Lerp(wood, p.metal, 0.15f * l));
}

// A heavier head with longer points (levels 0-3).
json PickaxeShape(const Palette& p, int level) {
    const float l = static_cast<float>(level);
    // The head thickens both ways, from 0.42..0.47 at level 0 to 0.39..0.506 at level 3. Its
    // points lie 0.06 nearer the hand than its front edge, which bends them back, and the lower
    // point reaches 0.02 further than the upper: 0.305 against 0.325 at level 3.
    const float front = 0.42f - 0.01f * l, back = 0.47f + 0.012f * l, neck = 0.14f + 0.01f * l;
    const float point = 0.2f + 0.035f * l;
    return Polygon({{-0.08f, 0.014f},
                    {front, 0.014f},
                    {front, neck},
                    {front - 0.06f, point},
                    {back, neck + 0.02f},
                    {back, -(neck + 0.02f)},
                    {front - 0.06f, -(point + 0.02f)},
                    {front, -neck},
                    {front, -0.014f},
                    {-0.08f, -0.014f}},
                   Polished(p.metal, level), -30);
}

// The open helm; a flared neck guard from level 1, a crest from level 2 that grows to a plume at 3.
json SoldierHelmShape(const Palette& p, int level) {
    // At level 0 both neck and crest are 0 and the outline is exactly kOpenHelm.
    const float neck = level >= 1 ? 0.02f + 0.006f * static_cast<float>(level) : 0;
    const float crest = level >= 3 ? 0.09f : level >= 2 ? 0.04f : 0;
    // Works on a copy, since HelmGeneral starts from the same kOpenHelm.
    std::vector<Vec2> helm = kOpenHelm;
    // The first point is the lower back corner; it moves out and down by the same amount, and the
    // next point follows by 0.4 of it so that the back edge slopes instead of kinking.
    helm.front() = {helm.front().x - neck, helm.front().y - neck};
    helm[1].x -= neck * 0.4f;
    // Index 3 lies between the back of the crown and its top, so the new points keep the outline's
    // order. At level 2 they are (-0.112, 0.251) and (-0.01, 0.275), at level 3 (-0.152, 0.296)
    // and (-0.01, 0.325). The index depends on the order of the points in kOpenHelm.
    if (crest > 0) helm.insert(helm.begin() + 3, {{-0.08f - crest * 0.8f, 0.215f + crest * 0.9f}, {-0.01f, 0.235f + crest}});
    return Polygon(helm, Polished(p.metal, level));
}

// The crested helm; the crest rises and sweeps back and the cheek guard lengthens with each level.
json ZivizuvuHelmShape(const Palette& p, int level) {
    // The points without `l` hold the helm to the head while the others move. From level 0 to 3
    // the crest's top goes from y 0.35 to 0.485, its rear corner from x -0.18 to -0.27, and the
    // cheek guard's lowest point from 0 to -0.045.
    const float l = static_cast<float>(level);
    return Polygon({{-0.125f, 0.03f},
                    {-0.13f, 0.15f},
                    {-0.1f, 0.2f},
                    {-0.18f - 0.03f * l, 0.3f + 0.03f * l},
                    {-0.06f - 0.01f * l, 0.35f + 0.045f * l},
                    {0.07f, 0.33f + 0.035f * l},
                    {0.1f + 0.01f * l, 0.27f + 0.015f * l},
                    {0.03f, 0.25f},
                    {0.1f, 0.2f},
                    {0.13f, 0.12f},
                    {0.07f, 0.125f},
                    {0.055f, 0.02f - 0.015f * l},
                    {0.02f, -0.015f * l},
                    {0.01f, 0.11f},
                    {-0.05f, 0.1f},
                    {-0.06f, 0.02f}},
                   Polished(p.metal, level));
}

// A round shield that grows and takes on metal; studs round its rim from level 2.
json ShieldShape(const Palette& p, int level) {
    const Vec2 centre{0.03f, 0};
    const float l = static_cast<float>(level);
    const Color fill = Color::Lerp(p.cloth, p.metal, 0.15f * l);
    // The plain shield is a true circle; the higher levels need a polygon because their rim can
    // carry studs.
    if (level == 0) return Circle(centre, 0.22f, fill);
    const float radius = 0.22f + 0.015f * l;
    // The stud count should divide kRimPoints evenly, or the studs come out unequal: 48 points
    // give 6 per stud at level 2 and 4 per stud at level 3.
    const int studs = level >= 3 ? 12 : level >= 2 ? 8 : 0;
    std::vector<Vec2> rim;
    constexpr int kRimPoints = 48;
    for (int i = 0; i < kRimPoints; ++i) {
        const float a = 2 * platform::kPi * static_cast<float>(i) / kRimPoints;
        // The cosine peaks once per stud, max cuts away its negative half and the cube narrows
        // what is left. With 8 studs the samples of one period are 1, 0.125, 0, 0, 0, 0.125, so
        // each stud is a peak with low shoulders. Without studs, at level 1, the rim stays round.
        const float bump = studs ? std::pow(std::max(0.f, std::cos(static_cast<float>(studs) * a)), 3.f) : 0;
        // At level 3 the rim lies at 0.265 and the stud peaks at 0.28.
        const float r = radius + 0.015f * bump;
        rim.push_back(centre + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return Polygon(rim, fill);
}

// The quiver on the back: from level 1 a metal rim, and one more arrow showing per level.
json QuiverShape(const Palette& p, int level) {
    // The outline climbs the front side to the first arrow here; the points after the loop come
    // back down the rear side, so the extra feathers have to be added in between.
    std::vector<Vec2> points = {{-0.16f, 0.1f}, {-0.08f, 0.08f}, {-0.01f, 0.46f}, {0.02f, 0.56f}, {-0.03f, 0.55f},
                                {-0.06f, 0.47f}};
    // Level 1 adds (-0.07, 0.54) and (-0.09, 0.475); each further arrow starts 0.025 further back
    // and 0.01 higher.
    for (int i = 0; i < level; ++i) {  // the feathers of the extra arrows, further back each
        const float x = -0.07f - 0.025f * static_cast<float>(i);
        points.insert(points.end(), {{x, 0.54f + 0.01f * static_cast<float>(i)}, {x - 0.02f, 0.475f}});
    }
    points.insert(points.end(), {{-0.09f, 0.55f}, {-0.12f, 0.53f}, {-0.1f, 0.46f}});
    // Scaling comes last so that the extra feathers grow with the quiver. It works about the strap
    // point, which therefore stays put on the back; at level 3 the factor is 1.18 and the corner
    // (-0.16, 0.1) moves to about (-0.171, 0.064).
    const float grow = 1 + 0.06f * static_cast<float>(level);
    const Vec2 strap{-0.1f, 0.3f};
    for (Vec2& point : points) point = strap + (point - strap) * grow;
    return Polygon(points, level >= 1 ? Polished(p.leather, level) : p.leather);
}

// The wall guard's kettle helm: a broad brim that widens per level, a nasal from level 2, a spike at 3.
json CastleHelmShape(const Palette& p, int level) {
    const float l = static_cast<float>(level);
    // The outline runs from the rear brim over the crown to the front brim, and the closing edge
    // between the two brim ends is the underside. The half width grows from 0.16 at level 0 to
    // 0.196 at level 3.
    const float brim = 0.16f + 0.012f * l;
    std::vector<Vec2> helm = {{-brim, 0.1f}, {-0.11f, 0.12f}, {-0.1f, 0.2f}, {-0.04f, 0.24f}};
    // The spike must be added between the two halves of the crown, at its place in the outline;
    // the nasal likewise goes between the front of the crown and the brim's end.
    if (level >= 3) helm.insert(helm.end(), {{-0.01f, 0.24f}, {0.01f, 0.32f}, {0.03f, 0.24f}});
    helm.insert(helm.end(), {{0.06f, 0.235f}, {0.11f, 0.2f}, {0.12f, 0.12f}});
    if (level >= 2) helm.insert(helm.end(), {{0.125f, 0.12f}, {0.13f, 0.04f}, {0.11f, 0.04f}, {0.11f, 0.11f}});
    helm.push_back({brim, 0.1f});
    return Polygon(helm, Polished(p.metalDark, level));
}

// Shared by the plain hat and the skins' hats, which differ in palette alone; it has no levels.
json HatShape(const Palette& p) {
    return Polygon({{-0.17f, 0.12f}, {0.17f, 0.12f}, {0.09f, 0.16f}, {0.02f, 0.42f}, {-0.14f, 0.5f}, {-0.06f, 0.4f},
                    {-0.09f, 0.16f}},
                   p.clothDark);
}

// The caller picks the metal: HelmGiant passes the palette's dark one, SkinGear the bright one.
json GiantHelmShape(Color metal) {
    return Polygon({{-0.12f, 0.06f}, {-0.13f, 0.15f}, {-0.2f, 0.24f}, {-0.24f, 0.34f}, {-0.14f, 0.22f}, {-0.06f, 0.21f},
                    {0.05f, 0.22f}, {0.14f, 0.33f}, {0.12f, 0.22f}, {0.125f, 0.16f}, {0.05f, 0.15f}, {0.02f, 0.06f},
                    {-0.05f, 0.04f}},
                   metal);
}

// The 40 degree turn is repeated in WeaponTip and has to be changed in both places.
json StaffShape(Color wood) {
    return Polygon({{-0.3f, 0.016f}, {0.72f, 0.018f}, {0.8f, 0.06f}, {0.86f, 0}, {0.8f, -0.06f}, {0.72f, -0.018f},
                    {-0.3f, -0.016f}},
                   wood, 40);
}

// `k` widens the club but leaves its length alone, so the end stays at 0.7 and WeaponTip holds for
// any bulk. With a bulk of 1.7 the thickest part is 0.17 to either side instead of 0.1.
json ClubShape(Color wood, float k) {
    return Polygon({{-0.08f, 0.03f * k},
                    {0.3f, 0.05f * k},
                    {0.62f, 0.1f * k},
                    {0.7f, 0.06f * k},
                    {0.7f, -0.06f * k},
                    {0.62f, -0.1f * k},
                    {0.3f, -0.05f * k},
                    {-0.08f, -0.03f * k}},
                   wood, -30);
}

// The plain bag is undyed canvas; a skin's takes the skin's cloth.
// The bag swells from its strap with each level.
json BagShape(int level, Color fill = H("#b89a68")) {
    // The bag is scaled about the strap, so it swells down and outwards while hanging from the
    // same place. At level 3 the factor is 1.45 and the point (-0.32, 0.22) moves to (-0.428,
    // 0.157).
    const Vec2 strap{-0.08f, 0.36f};
    const float grow = 1 + 0.15f * static_cast<float>(level);
    std::vector<Vec2> bag = {{-0.1f, 0.3f}, {-0.04f, 0.1f}, {-0.16f, 0.0f}, {-0.3f, 0.06f}, {-0.32f, 0.22f}, {-0.2f, 0.32f}};
    for (Vec2& point : bag) point = strap + (point - strap) * grow;
    // The strap's own two points join after the scaling and so keep their place and width at each
    // level.
    bag.insert(bag.begin(), {{-0.12f, 0.38f}, {-0.04f, 0.36f}});
    return Polygon(bag, fill);
}

}  // namespace

// The palettes are filled by position, so the colours must stay in the order that Palette expects;
// a swap still compiles and just paints the wrong parts.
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
const Palette kShadow = {H("#3a3046"), H("#221c2b"), H("#5b4f6e"), H("#2f2838"), H("#e3b690"), H("#2a2230"),
                         H("#9b7fd1")};
const Palette kLava = {H("#b8461e"), H("#4a1d12"), H("#ff8a3c"), H("#9c2f14"), H("#e3b690"), H("#3b2218"),
                       H("#ffd05a")};
const Palette kHoly = {H("#eef0f4"), H("#b9bec8"), H("#fff6da"), H("#d8b65a"), H("#e3b690"), H("#a88a52"),
                       H("#ffe9a0")};
const Palette kIce = {H("#8fd3ec"), H("#3f7f9c"), H("#dff6ff"), H("#7fb8cf"), H("#e3b690"), H("#4d6f80"),
                      H("#f4fdff")};
const Palette kWind = {H("#7fc28a"), H("#3d6e46"), H("#d9f2d2"), H("#6f9f78"), H("#e3b690"), H("#4a5a38"),
                       H("#f0fff0")};
const Palette kStone = {H("#8d97a3"), H("#5c6470"), H("#a7b0bb"), H("#6b7480"), H("#9aa4af"), H("#5c6470"),
                        H("#c3cbd4")};

// The body every figure shares, in its palette.
void Body(json& s, const Figure& f, const Palette& p) {
    // Bulk scales the limbs' thickness and the torso's width, not their lengths, so the joints lie
    // equally far apart in a thin and a thick figure. At 1.7 the front thigh has radius 0.102 and
    // is still 0.25 long. The head keeps its size.
    const float k = f.bulk;
    const Color skin = p.flesh;
    // The dead go bare-armed, and their shins below take the flesh colour too, while their thighs
    // keep the trousers.
    const Color sleeve = f.dead ? p.flesh : p.cloth;
    const Color trousers = p.clothDark;
    // The back limbs are darker than the front ones, and mostly a little thinner, so that the two
    // sides can be told apart where they overlap.
    Put(s, "upperarm_back", "upperarm", Capsule({0, 0}, {0, -0.17f}, 0.045f * k, sleeve.Darker(0.85f)));
    Put(s, "forearm_back", "forearm", Capsule({0, 0}, {0, -0.15f}, 0.04f * k, skin.Darker(0.88f)));
    Put(s, "hand_back", "hand", Circle({0, -0.01f}, 0.042f * k, skin.Darker(0.88f)));
    Put(s, "upperarm_front", "upperarm", Capsule({0, 0}, {0, -0.17f}, 0.047f * k, sleeve));
    Put(s, "forearm_front", "forearm", Capsule({0, 0}, {0, -0.15f}, 0.041f * k, skin));
    Put(s, "hand_front", "hand", Circle({0, -0.01f}, 0.044f * k, skin));
    Put(s, "thigh_back", "thigh", Capsule({0, 0}, {0, -0.25f}, 0.058f * k, trousers.Darker(0.85f)));
    Put(s, "shin_back", "shin",
        Capsule({0, 0}, {0, -0.24f}, 0.05f * k, f.dead ? skin.Darker(0.85f) : trousers.Darker(0.85f)));
    Put(s, "foot_back", "foot", Capsule({0, -0.265f}, {0.07f, -0.265f}, 0.034f * k, p.leather.Darker(0.85f)));
    Put(s, "thigh_front", "thigh", Capsule({0, 0}, {0, -0.25f}, 0.06f * k, trousers));
    Put(s, "shin_front", "shin", Capsule({0, 0}, {0, -0.24f}, 0.052f * k, f.dead ? skin : trousers));
    Put(s, "foot_front", "foot", Capsule({0, -0.265f}, {0.075f, -0.265f}, 0.036f * k, p.leather));
    // The torso's half width. `dead` is tested before `robe`, so a figure with both set gets the
    // ragged torso; the robe's hem reaches down to -0.36 where the ordinary torso ends at -0.05.
    const float w = 0.12f * k;
    if (f.dead)
        Put(s, "torso", "torso",
            Polygon({{-w, -0.03f},
                     {-0.02f, -0.07f},
                     {w * 0.4f, -0.02f},
                     {w, -0.06f},
                     {w * 1.05f, 0.4f},
                     {-w * 0.95f, 0.42f}},
                    p.cloth));
    else if (f.robe)
        Put(s, "torso", "torso",
            Polygon({{-w * 1.3f, -0.36f}, {w * 1.35f, -0.36f}, {w * 1.05f, 0.41f}, {-w, 0.43f}}, p.cloth));
    else
        Put(s, "torso", "torso", Polygon({{-w, -0.05f}, {w, -0.05f}, {w * 1.1f, 0.41f}, {-w * 0.95f, 0.43f}}, p.cloth));
    // The dead get no belt here; their "belt" slot is for the waist gear of their skins.
    if (!f.dead)
        Put(s, "belt", "belt",
            Polygon({{-w * 1.02f, 0.02f}, {w * 1.05f, 0.02f}, {w * 1.05f, 0.07f}, {-w * 1.02f, 0.07f}}, p.leather));
    Put(s, "head", "head", Circle({0, 0.1f}, 0.11f, skin));
    Put(s, "face", "eye", Circle({0.065f, 0.12f}, 0.014f, f.dead ? H("#d8e0a0") : H("#2a2420")));
    Put(s, "Swoosh", "swoosh",
        Polygon({{0.05f, 0.55f}, {0.45f, 0.35f}, {0.62f, -0.05f}, {0.52f, -0.02f}, {0.36f, 0.28f}, {0.04f, 0.45f}},
                Color(1, 1, 1, 0.45f)));
    // The two stars share slot, place and size and differ in name and colour.
    Put(s, "root", "Starwdropshadow", Polygon(Star({0, 1.42f}, 0.1f, 0.045f), H("#ffd34a")));
    Put(s, "root", "StarEnemy", Polygon(Star({0, 1.42f}, 0.1f, 0.045f), H("#ff5a4a")));
}

// The weapon in the front hand, in the hand's space (the arm hangs along -y).
void WeaponShapes(json& s, Weapon weapon, const Palette& p, float k) {
    // Each attachment name here must match what WeaponAttachment returns for the same weapon.
    // Weapons with levels are put at level 0; their higher levels come from the Upgrades
    // functions.
    switch (weapon) {
        case Weapon::Sword:
            Put(s, "weapon", "sword", SwordShape(p, 0));
            break;
        case Weapon::Spear:
            Put(s, "weapon", "spear", SpearShape(p, 0));
            break;
        case Weapon::Bow:  // the grip in the hand, limbs along the hand's x, bulging forward
            Put(s, "weapon", "bow",
                Polygon({{-0.34f, 0.1f}, {-0.2f, -0.03f}, {0, -0.06f}, {0.2f, -0.03f}, {0.34f, 0.1f}, {0.31f, 0.1f},
                         {0.18f, -0.0f}, {0, -0.025f}, {-0.18f, 0.0f}, {-0.31f, 0.1f}},
                        p.leather.Darker(1.2f)));
            break;
        case Weapon::Staff:
            Put(s, "weapon", "staff", StaffShape(p.leather.Darker(1.1f)));
            break;
        // The healing staff, like the sceptre below, has a fixed colour and looks the same in any
        // palette.
        case Weapon::HealStaff:
            Put(s, "weapon", "healstaff",
                Polygon({{-0.2f, 0.014f}, {0.5f, 0.014f}, {0.52f, 0.07f}, {0.62f, 0.1f}, {0.66f, 0}, {0.62f, -0.1f},
                         {0.52f, -0.07f}, {0.5f, -0.014f}, {-0.2f, -0.014f}},
                        H("#8fdc7a"), 40));
            break;
        // The one weapon that uses `k`, so that a bulky figure gets a club to match.
        case Weapon::Club:
            Put(s, "weapon", "club", ClubShape(p.leather.Darker(1.3f), k));
            break;
        case Weapon::Pickaxe:
            Put(s, "weapon", "pickaxe", PickaxeShape(p, 0));
            break;
        case Weapon::Dagger:
            Put(s, "weapon", "dagger",
                Polygon({{-0.06f, 0.012f},
                         {0.02f, 0.012f},
                         {0.02f, 0.04f},
                         {0.04f, 0.04f},
                         {0.04f, 0.016f},
                         {0.26f, 0.012f},
                         {0.3f, 0},
                         {0.26f, -0.012f},
                         {0.04f, -0.016f},
                         {0.04f, -0.04f},
                         {0.02f, -0.04f},
                         {0.02f, -0.012f},
                         {-0.06f, -0.012f}},
                        p.metal, -30));
            break;
        case Weapon::Sceptre:
            Put(s, "weapon", "sceptre",
                Polygon({{-0.1f, 0.014f}, {0.36f, 0.014f}, {0.38f, 0.05f}, {0.46f, 0.05f}, {0.48f, 0}, {0.46f, -0.05f},
                         {0.38f, -0.05f}, {0.36f, -0.014f}, {-0.1f, -0.014f}},
                        H("#e8c24a"), -30));
            break;
        // Claws put no attachment, in step with the empty name from WeaponAttachment.
        case Weapon::Claws:
            break;
    }
}

// Where the weapon's working end lies in the hand's space (the bone "pickaxe1").
Vec2 WeaponTip(Weapon weapon) {
    // The points are measured on the level 0 shapes, a little inside their ends: 0.58 for a sword
    // that ends at 0.60. Each angle must equal the one given to that weapon's polygon, so the
    // sword's point turns to about (0.50, -0.29). The spear is drawn unturned and needs no angle;
    // bow and claws fall to the default, the hand's origin.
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
    // Reached only by a value outside the listed weapons; it gives the same empty name as claws.
    return "";
}

// ------------------------------------------------------------------ gear of the kinds

void HelmSoldier(json& s, const Palette& p, const std::string&) { Put(s, "helm", "helm", SoldierHelmShape(p, 0)); }

// The soldier's plain helm with a spike, in the dark metal. The unnamed last parameter is the
// skin's name, which this gear does not depend on; the other plain gear functions here ignore it
// too.
void HelmGeneral(json& s, const Palette& p, const std::string&) {
    std::vector<Vec2> helm = kOpenHelm;
    // Index 3 puts the spike between the back of the crown and its top, as the crest in
    // SoldierHelmShape.
    helm.insert(helm.begin() + 3, {{-0.05f, 0.3f}, {-0.02f, 0.23f}});  // a spike on the crown
    Put(s, "helm", "helm", Polygon(helm, p.metalDark));
    Put(s, "cape", "cape", Polygon({{-0.1f, 0.42f}, {0.06f, 0.42f}, {-0.08f, -0.1f}, {-0.3f, -0.28f}, {-0.26f, 0.1f}},
                                   p.accent.Darker(0.8f)));
}

// The archer's hood has no levels; the upgraded headgear is the separate "castlehelm" that
// UpgradesArcher puts in the same slot.
void HoodArcher(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hood", Polygon({{-0.13f, 0.02f}, {-0.14f, 0.14f}, {-0.08f, 0.22f}, {0.02f, 0.24f}, {0.1f, 0.2f},
                                    {0.12f, 0.13f}, {0.06f, 0.15f}, {0.02f, 0.06f}, {-0.02f, -0.02f}},
                                   p.cloth.Darker(0.82f)));
    Put(s, "Quiver1", "quiver", QuiverShape(p, 0));
    Put(s, "Arrow1", "arrow", Polygon({{-0.02f, 0.006f}, {0.5f, 0.006f}, {0.5f, 0.02f}, {0.56f, 0}, {0.5f, -0.02f},
                                       {0.5f, -0.006f}, {-0.02f, -0.006f}, {-0.05f, -0.03f}, {-0.05f, 0.03f}},
                                      H("#d9c9a6"), 80));
}

// The shield goes into the slot "Arrow1", which holds the arrow on the archer; LevelledZivizuvu
// must put its higher levels there as well.
void HelmZivizuvu(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "helm", ZivizuvuHelmShape(p, 0));
    Put(s, "Arrow1", "shield", ShieldShape(p, 0));
}

// SkinGear replaces the hat and the staff for a skin but has no mantle of its own.
void HatDurozovo(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hat", HatShape(p));
    Put(s, "cape", "mantle", Polygon({{-0.12f, 0.43f}, {0.1f, 0.43f}, {0.02f, 0.05f}, {-0.24f, -0.3f}, {-0.2f, 0.1f}},
                                     p.cloth.Darker(0.75f)));
}

void HoodVeduv(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "hood", Polygon({{-0.14f, -0.02f}, {-0.15f, 0.14f}, {-0.08f, 0.23f}, {0.03f, 0.25f}, {0.11f, 0.2f},
                                    {0.13f, 0.14f}, {0.04f, 0.17f}, {-0.03f, 0.1f}, {-0.04f, -0.04f}},
                                   p.accent.Darker(0.92f)));
}

// Giants wear their helm in the slot "giant-helm", not "helm", and SkinGear has to use the same
// one. The pelt's colour is fixed.
void HelmGiant(json& s, const Palette& p, const std::string&) {
    Put(s, "giant-helm", "giant-helm", GiantHelmShape(p.metalDark));
    Put(s, "cape", "pelt", Polygon({{-0.18f, 0.44f}, {0.16f, 0.44f}, {0.1f, 0.3f}, {-0.06f, 0.22f}, {-0.2f, 0.28f}},
                                   H("#8a6b4a")));
}

// The bag takes its default canvas colour whatever the palette, as do the higher levels that
// UpgradesMiner adds.
void CapMiner(json& s, const Palette& p, const std::string&) {
    Put(s, "helm", "cap", Polygon({{-0.12f, 0.12f}, {-0.1f, 0.19f}, {-0.03f, 0.225f}, {0.06f, 0.215f}, {0.11f, 0.17f},
                                   {0.19f, 0.14f}, {0.12f, 0.12f}},
                                  p.cloth));
    Put(s, "bag", "bag", BagShape(0));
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

// ------------------------------------------------------------------ upgraded gear

std::string LevelAttachment(const std::string& name, int level) {
    // Level 0 keeps the bare name, so the plain piece is found without a suffix: "helm" at level
    // 0, "helm-2" at level 2.
    return level == 0 ? name : name + "-" + std::to_string(level);
}

// The tag goes in front and the level behind: tag "Gold" and piece "helm" give "Gold-helm", and at
// level 2 "Gold-helm-2".
std::string SkinGearName(const std::string& tag, const std::string& piece) {
    return tag.empty() ? piece : tag + "-" + piece;
}

namespace {
// A kind's levelled gear under the tag's names, from the level given (see PutLevels).
void LevelledRizuvureva(json& s, const Palette& p, const std::string& tag, int from) {
    // Swords count their levels with kSwordLevels, apart from the kGearLevels of the other pieces,
    // so helm and sword can have different numbers of levels.
    PutLevels(s, "weapon", SkinGearName(tag, "sword"), kSwordLevels, [&p](int level) { return SwordShape(p, level); }, from);
    PutLevels(s, "helm", SkinGearName(tag, "helm"), kGearLevels, [&p](int level) { return SoldierHelmShape(p, level); }, from);
}

void LevelledZivizuvu(json& s, const Palette& p, const std::string& tag, int from) {
    PutLevels(s, "weapon", SkinGearName(tag, "spear"), kGearLevels, [&p](int level) { return SpearShape(p, level); }, from);
    PutLevels(s, "helm", SkinGearName(tag, "helm"), kGearLevels, [&p](int level) { return ZivizuvuHelmShape(p, level); }, from);
    PutLevels(s, "Arrow1", SkinGearName(tag, "shield"), kGearLevels, [&p](int level) { return ShieldShape(p, level); }, from);
}

// Leaves out the castle helm, so the archer's skins get quivers of their own but no castle helm.
void LevelledQuiver(json& s, const Palette& p, const std::string& tag, int from) {
    PutLevels(s, "Quiver1", SkinGearName(tag, "quiver"), kGearLevels, [&p](int level) { return QuiverShape(p, level); }, from);
}

void LevelledMiner(json& s, const Palette& p, const std::string& tag, int from) {
    PutLevels(s, "weapon", SkinGearName(tag, "pickaxe"), kGearLevels, [&p](int level) { return PickaxeShape(p, level); }, from);
    // An empty tag means the plain gear, whose bag stays canvas; a skin's bag takes the cloth of
    // its palette.
    PutLevels(s, "bag", SkinGearName(tag, "bag"), kGearLevels,
              [&p, &tag](int level) { return tag.empty() ? BagShape(level) : BagShape(level, p.cloth); }, from);
}
}  // namespace

// Starts at 1 because HelmSoldier and WeaponShapes put the level 0 helm and sword under the same
// bare names.
void UpgradesRizuvureva(json& s, const Palette& p) { LevelledRizuvureva(s, p, "", 1); }

void UpgradesZivizuvu(json& s, const Palette& p) { LevelledZivizuvu(s, p, "", 1); }

// The quiver's level 0 comes from HoodArcher, but no gear function puts a castle helm, so its
// level 0 is put here before the higher ones.
void UpgradesArcher(json& s, const Palette& p) {
    LevelledQuiver(s, p, "", 1);
    Put(s, "helm", "castlehelm", CastleHelmShape(p, 0));
    PutLevels(s, "helm", "castlehelm", kGearLevels, [&p](int level) { return CastleHelmShape(p, level); });
}

void UpgradesMiner(json& s, const Palette& p) { LevelledMiner(s, p, "", 1); }

// Puts a skin's gear from level 0, as the plain gear functions know nothing of tagged names. The
// tag must not be empty, or the names would be those of the plain gear. A figure name that matches
// none of the cases adds nothing.
void SkinGear(json& s, const std::string& figure, const std::string& tag, const Palette& p, float bulk) {
    if (figure == "Rizuvureva") LevelledRizuvureva(s, p, tag, 0);
    else if (figure == "Zivizuvu") LevelledZivizuvu(s, p, tag, 0);
    else if (figure == "Archer") LevelledQuiver(s, p, tag, 0);
    else if (figure == "Miner") LevelledMiner(s, p, tag, 0);
    else if (figure == "Durozovo") {
        Put(s, "helm", SkinGearName(tag, "hat"), HatShape(p));
        Put(s, "weapon", SkinGearName(tag, "staff"), StaffShape(p.metal));
    } else if (figure == "Giant") {
        Put(s, "giant-helm", SkinGearName(tag, "giant-helm"), GiantHelmShape(p.metal));
        // `bulk` matters for the club alone; it should be the bulk that WeaponShapes got for this
        // figure, or the skin's club will differ in thickness from the plain one.
        Put(s, "weapon", SkinGearName(tag, "club"), ClubShape(p.metalDark, bulk));
    }
}

}  // namespace quendar::figures
