#pragma once
// How the unit figures look: the palettes of the sides and skins, the body
// every figure shares, the weapons in hand, each kind's gear (helms, hoods,
// caps, rags) and the gear its upgrades show, all as shapes in a skin's slots.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "units/FigureRig.h"

namespace quendar::figures {

struct Palette {
    platform::Color cloth, clothDark, metal, metalDark, flesh, leather, accent;
};

// The sides' colours, and those of the gold, elite, dead and stone skins.
extern const Palette kFriendly, kEnemy, kGold, kElite, kDead, kDeadEnemy, kStone;
// The colours of the gear of the store's skins (content/Skins) besides gold.
extern const Palette kShadow, kLava, kHoly, kIce, kWind;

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
    // The gear of the kind's upgrade levels above 0, for one palette (every skin has it).
    std::function<void(json&, const Palette&)> upgrades{};
    // The store's skins this kind wears (content/Skins): each skin's gear tag and its colours.
    std::vector<std::pair<std::string, Palette>> storeSkins{};
};

// Levels an upgraded piece of gear is drawn at: the sword's upgrade goes to 4, the others to 3.
constexpr int kSwordLevels = 5;
constexpr int kGearLevels = 4;
// The attachment of a piece of gear at an upgrade level: its plain name at 0, "name-level" above
// ("sword", "sword-1", ...); the skins in content/Skins list them by these names.
std::string LevelAttachment(const std::string& name, int level);

// Puts the body every figure shares into the skin s, in the palette p.
void Body(json& s, const Figure& f, const Palette& p);
// Puts the weapon's shapes into the skin s, in the front hand's space; k is the figure's bulk.
void WeaponShapes(json& s, Weapon weapon, const Palette& p, float k);
// Where the weapon's working end lies in the hand's space (the bone "pickaxe1").
platform::Vec2 WeaponTip(Weapon weapon);
// The weapon slot's attachment for the weapon.
std::string WeaponAttachment(Weapon weapon);

// Each living kind's gear: puts its helm, hood, cap or crown into the skin s for the named skin
// (the dead's rags are in FigureDead).
void HelmSoldier(json& s, const Palette& p, const std::string& skin);
void HelmGeneral(json& s, const Palette& p, const std::string& skin);
void HoodArcher(json& s, const Palette& p, const std::string& skin);
void HelmZivizuvu(json& s, const Palette& p, const std::string& skin);
void HatDurozovo(json& s, const Palette& p, const std::string& skin);
void HoodVeduv(json& s, const Palette& p, const std::string& skin);
void HelmGiant(json& s, const Palette& p, const std::string& skin);
void CapMiner(json& s, const Palette& p, const std::string& skin);
void CapMinion(json& s, const Palette& p, const std::string& skin);
void CrownKing(json& s, const Palette& p, const std::string& skin);

// Each upgraded kind's gear above level 0: the sword fighter's sword and helm, the spear
// fighter's spear, helm and shield, the archer's quiver (and the wall guard's helm at
// every level), the miner's pickaxe and bag.
void UpgradesRizuvureva(json& s, const Palette& p);
void UpgradesZivizuvu(json& s, const Palette& p);
void UpgradesArcher(json& s, const Palette& p);
void UpgradesMiner(json& s, const Palette& p);

// The name of a store skin's piece of gear: "gold-sword" for the tag "gold"; the plain piece without a tag.
std::string SkinGearName(const std::string& tag, const std::string& piece);
// Puts a store skin's gear for the figure into the skin s, in the palette p, every level from 0
// ("gold-sword", "gold-sword-1", ...); bulk is the figure's. Only the kinds that wear skins have any.
void SkinGear(json& s, const std::string& figure, const std::string& tag, const Palette& p, float bulk);

}  // namespace quendar::figures
