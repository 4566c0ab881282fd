/*
 * Draws the clothing, headgear and held things of the dead figures as flat polygons and circles,
 * chosen by skin name. RagsDead and RagsDeadGiant compare the name and combine outline functions
 * with colours from the palette they are given; small helpers then put each shape into its slot of
 * the JSON. Outlines are plain point lists in the space of the head or torso, so a shape follows
 * its body part. A name without a branch gets the plain rags, and a skin that sets nothing to hold
 * relies on the default skin's invisible speck.
 */
#include "units/FigureDead.h"

#include <string>
#include <utility>
#include <vector>

#include "units/FigureShapes.h"

namespace quendar::figures {

using platform::Color;
using platform::Vec2;

// The palettes let the same drawing code clothe different figures. The accent has no fixed use:
// depending on the skin it colours the hair, the eyes, a sash or the thing held, so a change to it
// shows in a different place on each.
const Palette kDeadRiser = {H("#6b5a45"), H("#453a2d"), H("#7f7c7a"), H("#57524f"), H("#9aab8c"), H("#4a3b2c"),
                            H("#5a4630")};
const Palette kDeadThrower = {H("#6a5a3e"), H("#453a28"), H("#7f7c7a"), H("#57524f"), H("#a6b48c"), H("#4d4038"),
                              H("#8c4a4a")};
const Palette kDeadRunner = {H("#5b4a52"), H("#3b3035"), H("#7f7c7a"), H("#57524f"), H("#b3c2a4"), H("#4d4038"),
                             H("#2f2b28")};
const Palette kDeadTank = {H("#5e4a44"), H("#3d302c"), H("#7a6a5c"), H("#4f4238"), H("#98a98a"), H("#4d4038"),
                           H("#8a4b2e")};
const Palette kDeadTankLeader = {H("#4a3236"), H("#2e2022"), H("#55565c"), H("#303136"), H("#98a98a"), H("#3a2e28"),
                                 H("#ff4a3a")};
const Palette kDeadKai = {H("#3f3350"), H("#262030"), H("#7f7c7a"), H("#57524f"), H("#b8c6ab"), H("#4a3f3a"),
                          H("#9cff8a")};
const Palette kDeadLeader = {H("#5c3d5e"), H("#3a2a3c"), H("#9c8c5a"), H("#6e6138"), H("#a8b89a"), H("#4d4038"),
                             H("#c9b46a")};

namespace {

const Color kBone = H("#d8d2bc");
const Color kHair = H("#3b3a33");
const Color kSoil = H("#5a4630");
const Color kLinen = H("#b3ac93");

// Torso-space outlines are drawn for a figure of bulk 1; a broader one widens them.
std::vector<Vec2> Wide(std::vector<Vec2> points, float k) {
    for (Vec2& p : points) p.x *= k;
    return points;
}

// The name given here is separate from the one used for giants, whose heads are put under
// "giant-helm" in the same slot.
void Head(json& s, const char* slot, json shape) { Put(s, slot, "dead-head", std::move(shape)); }
void Back(json& s, json shape) { Put(s, "cape", "dead-back", std::move(shape)); }
void Waist(json& s, json shape) { Put(s, "belt", "dead-waist", std::move(shape)); }
// The centre lies forward of the skull's middle, and the headgear worn with glowing eyes leaves
// this spot open. Moving it would put the glow behind a hood or helm edge.
void Eyes(json& s, Color glow, float radius) { Put(s, "face", "eye", Circle({0.065f, 0.12f}, radius, glow)); }
// What the figure holds; every skin without its own holds the default skin's nothing.
void Held(json& s, json shape) { Put(s, "weapon", "guts", std::move(shape)); }
// A hand holding nothing: a speck drawn fully transparent.
json Nothing() { return Circle({0, 0}, 0.01f, platform::Color(0, 0, 0, 0)); }
// The accent colour at 0.8 opacity, so that what lies behind shows through a little.
json SoulLight(const Palette& p, float radius) {
    return Circle({0.05f, -0.03f}, radius, Color(p.accent.r, p.accent.g, p.accent.b, 0.8f));
}

// ------------------------------------------------------------------ heads (head space: the skull is a
// circle of 0.11 about (0, 0.1), the face toward +x)

std::vector<Vec2> StringyHair() {
    return {{0.06f, 0.2f},   {0.0f, 0.218f},  {-0.09f, 0.18f}, {-0.12f, 0.1f},  {-0.15f, 0.0f}, {-0.12f, 0.05f},
            {-0.13f, -0.04f}, {-0.1f, 0.04f}, {-0.09f, -0.02f}, {-0.07f, 0.1f}, {-0.02f, 0.17f}, {0.04f, 0.18f}};
}
// The lumps rise to y 0.26, above the skull's top at 0.21, so they break its round outline.
std::vector<Vec2> SoilClods() {
    return {{-0.12f, 0.12f}, {-0.1f, 0.2f},  {-0.05f, 0.25f}, {-0.01f, 0.22f}, {0.03f, 0.26f}, {0.08f, 0.22f},
            {0.11f, 0.16f},  {0.07f, 0.17f}, {0.02f, 0.19f},  {-0.04f, 0.17f}, {-0.08f, 0.13f}};
}
std::vector<Vec2> Tufts() {
    return {{-0.1f, 0.165f}, {-0.085f, 0.235f}, {-0.06f, 0.19f}, {-0.035f, 0.245f}, {-0.01f, 0.2f},
            {0.02f, 0.235f}, {0.035f, 0.2f},    {0.0f, 0.2f},    {-0.06f, 0.195f}};
}
// The locks stream backward to x -0.31, nearly three times the skull's radius, which gives the
// head a swept look even when it stands still.
std::vector<Vec2> WildMane() {
    return {{0.07f, 0.2f},  {0.0f, 0.235f}, {-0.1f, 0.21f},  {-0.27f, 0.21f}, {-0.17f, 0.16f}, {-0.31f, 0.1f},
            {-0.16f, 0.08f}, {-0.25f, 0.0f}, {-0.11f, 0.03f}, {-0.08f, 0.12f}, {0.02f, 0.18f}};
}
// A closed pot helm with an eye slit cut in from the front; horns for the leader.
std::vector<Vec2> PotHelm(bool horned) {
    std::vector<Vec2> helm = {{-0.13f, 0.0f}, {-0.135f, 0.2f}};
    if (horned) helm.insert(helm.end(), {{-0.21f, 0.33f}, {-0.17f, 0.4f}, {-0.11f, 0.29f}});
    helm.insert(helm.end(), {{-0.05f, 0.25f}, {0.06f, 0.24f}});
    if (horned) helm.insert(helm.end(), {{0.09f, 0.36f}, {0.15f, 0.39f}, {0.12f, 0.3f}});
    helm.insert(helm.end(), {{0.13f, 0.19f}, {0.135f, 0.14f}, {0.045f, 0.14f}, {0.045f, 0.105f}, {0.135f, 0.105f},
                             {0.13f, 0.0f}});
    return helm;
}
// The front edge turns inward to x -0.01, which leaves an opening around the eye at (0.065, 0.12).
std::vector<Vec2> DeepHood() {
    return {{-0.14f, -0.04f}, {-0.16f, 0.14f}, {-0.1f, 0.25f}, {0.0f, 0.29f},  {0.1f, 0.25f},   {0.15f, 0.17f},
            {0.16f, 0.08f},   {0.1f, 0.13f},   {0.06f, 0.17f}, {0.01f, 0.15f}, {-0.01f, 0.06f}, {0.02f, -0.02f},
            {-0.03f, -0.05f}};
}
// The four points end at different heights, from 0.27 to 0.31, so the crown looks damaged. Its
// base at 0.17 lies below the skull's top and leaves no gap.
std::vector<Vec2> BrokenCrown() {
    return {{-0.1f, 0.17f},  {0.1f, 0.17f},    {0.11f, 0.28f}, {0.06f, 0.23f},  {0.035f, 0.31f},
            {0.0f, 0.24f},   {-0.035f, 0.27f}, {-0.06f, 0.23f}, {-0.11f, 0.3f}};
}
// The dip to y 0.18 between the higher edges is the crack: it cuts below the skull's top, so the
// head shows through.
std::vector<Vec2> CrackedGiantHelm() {
    return {{-0.12f, 0.06f}, {-0.13f, 0.15f}, {-0.2f, 0.24f},  {-0.23f, 0.3f},  {-0.15f, 0.21f},
            {-0.06f, 0.21f}, {-0.02f, 0.18f}, {0.0f, 0.222f},  {0.05f, 0.22f},  {0.09f, 0.255f},
            {0.1f, 0.21f},   {0.125f, 0.16f}, {0.05f, 0.15f},  {0.02f, 0.06f},  {-0.05f, 0.04f}};
}
// Both antlers are part of the one outline, each traced up and back down before the next begins.
// The lower front edge stays above the eye.
std::vector<Vec2> AntleredSkull() {
    return {{-0.12f, 0.1f},  {-0.12f, 0.2f}, {-0.16f, 0.3f}, {-0.25f, 0.36f}, {-0.17f, 0.37f}, {-0.2f, 0.47f},
            {-0.12f, 0.36f}, {-0.05f, 0.24f}, {0.04f, 0.25f}, {0.08f, 0.36f},  {0.05f, 0.46f},  {0.12f, 0.38f},
            {0.14f, 0.45f},  {0.16f, 0.33f}, {0.1f, 0.22f},  {0.13f, 0.16f},  {0.06f, 0.17f},  {0.02f, 0.1f}};
}
std::vector<Vec2> RockyCrest() {
    return {{-0.13f, 0.1f}, {-0.14f, 0.2f}, {-0.08f, 0.3f},  {-0.03f, 0.26f}, {0.01f, 0.35f}, {0.06f, 0.27f},
            {0.11f, 0.29f}, {0.14f, 0.18f}, {0.1f, 0.14f},   {0.03f, 0.2f},   {-0.05f, 0.18f}, {-0.1f, 0.1f}};
}

// ------------------------------------------------------------------ backs and waists (torso space: the
// torso runs from y -0.07 to 0.42 and x -0.12 to 0.12 at bulk 1)

std::vector<Vec2> ShirtTail() {
    return {{-0.1f, 0.4f},  {0.0f, 0.4f},    {-0.04f, 0.0f}, {-0.1f, -0.12f},
            {-0.13f, -0.03f}, {-0.17f, -0.15f}, {-0.18f, 0.05f}, {-0.16f, 0.3f}};
}
std::vector<Vec2> Shroud() {
    return {{-0.12f, 0.44f}, {0.08f, 0.44f},   {0.0f, 0.05f},  {-0.14f, -0.3f},
            {-0.2f, -0.2f},  {-0.28f, -0.38f}, {-0.26f, -0.1f}, {-0.22f, 0.15f}};
}
// This one hangs far out behind, to x -0.34, and pairs with the belly in front to make a swollen
// figure.
std::vector<Vec2> GutSack() {
    return {{-0.12f, 0.3f}, {-0.06f, 0.1f}, {-0.14f, -0.02f}, {-0.3f, 0.02f}, {-0.34f, 0.2f}, {-0.24f, 0.34f}};
}
std::vector<Vec2> FlappingRag() {
    return {{-0.08f, 0.42f}, {0.0f, 0.42f},  {-0.12f, 0.3f}, {-0.32f, 0.36f},
            {-0.22f, 0.3f},  {-0.34f, 0.25f}, {-0.14f, 0.26f}};
}
std::vector<Vec2> SlungPlate() {
    return {{-0.2f, 0.38f}, {0.0f, 0.42f}, {0.02f, 0.0f}, {-0.06f, -0.08f}, {-0.22f, -0.04f}, {-0.26f, 0.2f}};
}
std::vector<Vec2> TornCape() {
    return {{-0.1f, 0.42f},  {0.07f, 0.42f},   {-0.08f, -0.16f}, {-0.15f, -0.26f},
            {-0.19f, -0.17f}, {-0.28f, -0.34f}, {-0.31f, -0.1f},  {-0.26f, 0.12f}};
}
// The hem alternates between about -0.3 and -0.4 to look torn. The front edge reaches x 0.16, past
// the torso, so the robe shows on both sides.
std::vector<Vec2> LongRobe() {
    return {{-0.12f, 0.44f}, {0.12f, 0.44f},  {0.16f, -0.2f},  {0.1f, -0.36f},  {0.02f, -0.3f},
            {-0.06f, -0.4f}, {-0.14f, -0.3f}, {-0.22f, -0.38f}, {-0.2f, -0.1f}};
}
std::vector<Vec2> BoulderHump() {
    return {{-0.14f, 0.46f}, {0.02f, 0.47f}, {0.08f, 0.36f}, {0.02f, 0.18f},
            {-0.12f, 0.08f}, {-0.22f, 0.14f}, {-0.26f, 0.3f}, {-0.22f, 0.42f}};
}

std::vector<Vec2> RopeBelt() {
    return {{-0.12f, 0.03f}, {0.125f, 0.03f}, {0.125f, 0.06f}, {0.05f, 0.06f},
            {0.07f, -0.06f}, {0.05f, -0.06f}, {0.03f, 0.06f},  {-0.12f, 0.06f}};
}
std::vector<Vec2> HangingRoots() {
    return {{-0.12f, 0.05f}, {0.12f, 0.05f},  {0.1f, -0.02f},   {0.08f, 0.03f}, {0.04f, -0.08f},
            {0.03f, 0.03f},  {-0.03f, -0.05f}, {-0.05f, 0.03f}, {-0.1f, -0.03f}};
}
// Bulges forward to x 0.21, well past the torso's front at 0.12. The inner points lie inside the
// torso to hide the seam.
std::vector<Vec2> Belly() {
    return {{0.05f, 0.3f}, {0.16f, 0.26f}, {0.21f, 0.15f}, {0.18f, 0.03f}, {0.08f, -0.02f}, {0.06f, 0.15f}};
}
std::vector<Vec2> WaistRag() {
    return {{-0.12f, 0.02f}, {0.125f, 0.02f}, {0.125f, 0.07f},  {0.09f, 0.07f}, {0.06f, -0.04f},
            {0.02f, 0.07f},  {-0.03f, -0.03f}, {-0.06f, 0.07f}, {-0.12f, 0.07f}};
}
// Wide enough to cover the breastplate, which a belt made for a bulk of 1 would not be. The spike
// is one extra point between the two front corners, so it must be added before the upper edge.
std::vector<Vec2> Girdle(bool spiked) {
    std::vector<Vec2> girdle = {{-0.165f, 0.0f}, {0.17f, 0.0f}};
    if (spiked) girdle.push_back({0.24f, 0.05f});
    girdle.insert(girdle.end(), {{0.17f, 0.1f}, {-0.165f, 0.1f}});
    return girdle;
}
std::vector<Vec2> BoneCharms() {
    return {{-0.12f, 0.06f}, {0.12f, 0.06f},  {0.12f, 0.08f},  {0.08f, 0.08f}, {0.1f, -0.02f},
            {0.06f, -0.07f}, {0.02f, -0.02f}, {0.04f, 0.08f},  {-0.12f, 0.08f}};
}
// A slanted band from the back shoulder at y 0.36 down to the front hip, unlike the level belts
// above.
std::vector<Vec2> Sash() { return {{-0.12f, 0.36f}, {-0.05f, 0.42f}, {0.125f, 0.08f}, {0.12f, 0.0f}}; }
std::vector<Vec2> MossBand() {
    return {{-0.12f, 0.02f}, {0.12f, 0.02f}, {0.13f, 0.08f}, {0.06f, 0.1f}, {0.0f, 0.06f}, {-0.07f, 0.1f}, {-0.12f, 0.08f}};
}

// ------------------------------------------------------------------ bodies

// A broad torso under a rusted breastplate, and a pauldron on each shoulder.
void Armoured(json& s, const Palette& p) {
    Put(s, "torso", "torso", Polygon({{-0.16f, -0.05f}, {0.16f, -0.05f}, {0.17f, 0.41f}, {-0.15f, 0.44f}}, p.metal));
    // Both shoulders share this outline; the far one is drawn darker so that it reads as lying
    // behind the body.
    const std::vector<Vec2> pauldron = {{-0.09f, 0.05f}, {0.0f, 0.1f},    {0.09f, 0.05f},   {0.08f, -0.06f},
                                        {0.05f, -0.08f}, {0.05f, -0.17f}, {0.0f, -0.22f},   {-0.05f, -0.17f},
                                        {-0.06f, -0.08f}, {-0.09f, -0.06f}};
    Put(s, "upperarm_front", "upperarm", Polygon(pauldron, p.metalDark));
    Put(s, "upperarm_back", "upperarm", Polygon(pauldron, p.metalDark.Darker(0.85f)));
}

// A bare, narrow chest.
void Starved(json& s, const Palette& p) {
    // About 0.1 to each side instead of 0.12, in darkened flesh colour, so the torso reads as bare
    // skin and not as cloth.
    Put(s, "torso", "torso",
        Polygon({{-0.1f, -0.03f}, {0.02f, -0.06f}, {0.1f, -0.04f}, {0.105f, 0.4f}, {-0.095f, 0.42f}}, p.flesh.Darker(0.92f)));
}

// A robe to the knees with a torn hem.
void Robed(json& s, const Palette& p) {
    // The lower edge reaches y -0.37, far below the torso's usual -0.07, so the torso shape itself
    // covers the upper legs.
    Put(s, "torso", "torso",
        Polygon({{-0.16f, -0.34f}, {-0.09f, -0.28f}, {-0.03f, -0.36f}, {0.04f, -0.29f}, {0.1f, -0.37f}, {0.16f, -0.3f},
                 {0.13f, 0.41f}, {-0.12f, 0.43f}},
                p.cloth));
}

// Cut off at the knees: short shins, a bone where each foot was.
void Legless(json& s, const Palette& p) {
    for (const char* side : {"front", "back"}) {
        // Making a string first compares the text; comparing the two character pointers directly
        // would not. The far leg gets the darker flesh.
        const Color flesh = std::string(side) == "back" ? p.flesh.Darker(0.85f) : p.flesh;
        // The joined name is a temporary whose characters last until the end of this statement, so
        // its pointer must not be kept beyond the call.
        Put(s, (std::string("shin_") + side).c_str(), "shin", Capsule({0, 0}, {0, -0.06f}, 0.05f, flesh));
        Put(s, (std::string("foot_") + side).c_str(), "foot", Capsule({0, -0.08f}, {0.01f, -0.14f}, 0.017f, kBone));
    }
}

void Plain(json& s, const Palette& p) {
    // Gives the default skin its empty hand, which skins that set nothing to hold fall back on.
    Held(s, Nothing());
    Head(s, "helm", Polygon(StringyHair(), kHair));
    Back(s, Polygon(ShirtTail(), p.cloth.Darker(0.8f)));
    Waist(s, Polygon(RopeBelt(), p.leather));
}

void Risen(json& s, const Palette& p) {
    Head(s, "helm", Polygon(SoilClods(), kSoil));
    Back(s, Polygon(Shroud(), kLinen));
    Waist(s, Polygon(HangingRoots(), kSoil.Darker(0.8f)));
}

}  // namespace

void RagsDead(json& s, const Palette& p, const std::string& skin) {
    // Names are compared exactly, capitals included. The crawler is the riser with its shins and
    // feet replaced, so a change to Risen alters both.
    if (skin == "Riser" || skin == "RiserCrawler") {
        Risen(s, p);
        if (skin == "RiserCrawler") Legless(s, p);
    } else if (skin == "Thrower") {
        Head(s, "helm", Polygon(Tufts(), kHair));
        Back(s, Polygon(GutSack(), H("#6e4a3a")));
        Waist(s, Polygon(Belly(), p.flesh.Darker(0.9f)));
        Held(s, Polygon({{-0.02f, 0.02f}, {0.05f, 0.06f}, {0.11f, 0.03f}, {0.12f, -0.04f}, {0.07f, -0.1f},
                           {0.0f, -0.08f}, {-0.03f, -0.03f}},
                          p.accent));
    } else if (skin == "Runner") {
        Starved(s, p);
        Head(s, "helm", Polygon(WildMane(), p.accent));
        Back(s, Polygon(FlappingRag(), p.cloth));
        Waist(s, Polygon(WaistRag(), p.clothDark));
    } else if (skin == "Tank" || skin == "TankLeader") {
        // The leader shares the tank's armour and differs by horns, a spiked girdle, a torn cape
        // and glowing eyes. His colours come from the palette passed in, except for the cape's.
        const bool leader = skin == "TankLeader";
        Armoured(s, p);
        Head(s, "helm", Polygon(PotHelm(leader), p.metal));
        Back(s, leader ? Polygon(TornCape(), H("#6a2226")) : Polygon(SlungPlate(), p.metalDark));
        Waist(s, Polygon(Girdle(leader), p.metalDark));
        if (leader) Eyes(s, p.accent, 0.018f);
    } else if (skin == "Kai") {
        Robed(s, p);
        Head(s, "helm", Polygon(DeepHood(), p.clothDark));
        Back(s, Polygon(LongRobe(), p.clothDark));
        Waist(s, Polygon(BoneCharms(), kBone));
        Eyes(s, p.accent, 0.02f);
        // The light's radius is 0.075 here and 0.1 for the giant of the same name.
        Held(s, SoulLight(p, 0.075f));
    } else if (skin == "Leader") {
        Head(s, "helm", Polygon(BrokenCrown(), p.metal));
        Back(s, Polygon(TornCape(), p.cloth.Darker(0.8f)));
        Waist(s, Polygon(Sash(), p.accent));
    } else {
        Plain(s, p);
    }
}

void RagsDeadGiant(json& s, const Palette& p, const std::string& skin) {
    // Torso pieces go through Wide with this factor so that they fit the broader body. Heads do
    // not, since their outlines are in head space and would only be stretched out of shape.
    constexpr float k = kDeadGiantBulk;
    if (skin == "Kai") {
        Head(s, "giant-helm", Polygon(AntleredSkull(), kBone));
        Back(s, Polygon(Wide(LongRobe(), k), p.clothDark));
        Waist(s, Polygon(Wide(BoneCharms(), k), kBone));
        Eyes(s, p.accent, 0.02f);
        Held(s, SoulLight(p, 0.1f));
    } else if (skin == "Stone") {
        // Half the torso's width, already scaled by the bulk, so this outline must not go through
        // Wide as well. The factors 0.9 and 1.1 make the sides uneven like rough stone.
        const float w = 0.12f * k;
        Put(s, "torso", "torso",
            Polygon({{-w, -0.05f}, {w * 0.9f, -0.07f}, {w * 1.1f, 0.12f}, {w, 0.41f}, {w * 0.3f, 0.45f}, {-w, 0.43f},
                     {-w * 1.1f, 0.2f}},
                    p.cloth));
        Head(s, "giant-helm", Polygon(RockyCrest(), p.metalDark));
        Back(s, Polygon(Wide(BoulderHump(), k), p.clothDark));
        Waist(s, Polygon(Wide(MossBand(), k), H("#5f7a4a")));
        Eyes(s, H("#ffb347"), 0.02f);
    } else {
        // The remaining giants end up here whatever their name. The empty hand is set as in Plain,
        // for the skins that hold nothing of their own.
        Head(s, "giant-helm", Polygon(CrackedGiantHelm(), H("#6f6152")));
        Back(s, Polygon(Wide(ShirtTail(), k), H("#5e4a38")));
        Waist(s, Polygon(Wide(RopeBelt(), k), p.leather));
        Held(s, Nothing());
    }
}

}  // namespace quendar::figures
