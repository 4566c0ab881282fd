/*
 * Builds skeleton documents as JSON from a table of figures. MakeFigures gives each figure a row
 * with its weapon, bulk, skins and the functions that add its gear, upgrades and moves;
 * BuildFigure runs one row through them into bones, slots, skins, events and animations, and
 * WriteCompact lays the result out as text. The table is made anew for each request. The default
 * skin has to be complete before the slots are written, as their setup attachments are looked up
 * in it.
 */
#include "units/UnitFigures.h"

#include <string>
#include <utility>
#include <vector>

#include "units/FigureDead.h"
#include "units/FigureGear.h"
#include "units/FigureMoves.h"
#include "units/FigureRig.h"

namespace quendar {
namespace {

using namespace figures;
using platform::Vec2;

// ------------------------------------------------------------------ the figures

// The gear of the store's skins, by figure: the gold and shadow sets on all six
// kinds that wear skins, and the single skins of the two fighters.
void AddStoreSkins(std::vector<Figure>& figures) {
    const std::pair<std::string, Palette> gold{"gold", kGold}, shadow{"shadow", kShadow};
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, Palette>>>> wear = {
        {"Rizuvureva", {gold, shadow, {"lava", kLava}, {"holy", kHoly}, {"steel", kElite}}},
        {"Zivizuvu", {gold, shadow, {"ice", kIce}, {"wind", kWind}}},
        {"Archer", {gold, shadow}},
        {"Miner", {gold, shadow}},
        {"Durozovo", {gold, shadow}},
        {"Giant", {gold, shadow}},
    };
    // Names are compared whole, so "DeadGiant" gets nothing from the "Giant" row. A figure renamed
    // in MakeFigures but not here loses its store sets without an error.
    for (Figure& figure : figures)
        for (const auto& [name, skins] : wear)
            if (figure.name == name) figure.storeSkins = skins;
}

std::vector<Figure> MakeFigures() {
    const std::vector<std::pair<std::string, Palette>> sides = {{"Friendly", kFriendly}, {"Enemy", kEnemy}};
    // The sides go in first, so "Friendly" stays at the front: BuildFigure makes the front skin
    // the default one.
    auto with = [&](std::vector<std::pair<std::string, Palette>> more) {
        auto list = sides;
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };
    std::vector<Figure> figures;
    figures.push_back({"Rizuvureva", Weapon::Sword, 1, false, false, false,
                       with({{"General", kElite}, {"Gold", kGold}, {"Undead", kDead}}),
                       [](json& s, const Palette& p, const std::string& skin) {
                           // The helm is chosen by the skin's name, so renaming "General" in the
                           // list above would give it the soldier's helm.
                           skin == "General" ? HelmGeneral(s, p, skin) : HelmSoldier(s, p, skin);
                       },
                       SoldierMoves, UpgradesRizuvureva});
    figures.push_back({"Archer", Weapon::Bow, 0.95f, false, false, false, with({{"Elite", kElite}, {"Golden", kGold}}),
                       HoodArcher, ArcherMoves, UpgradesArcher});
    figures.push_back({"Zivizuvu", Weapon::Spear, 1.05f, false, true, false,
                       with({{"Gold", kGold}, {"Elite", kElite}, {"Rodeved", kEnemy}, {"Zivizuvu", kFriendly}}), HelmZivizuvu, ZivizuvuMoves,
                       UpgradesZivizuvu});
    figures.push_back({"Durozovo", Weapon::Staff, 0.95f, true, false, false, sides, HatDurozovo, CasterMoves});
    figures.push_back({"Veduv", Weapon::HealStaff, 0.95f, true, false, false, sides, HoodVeduv, HealerMoves});
    figures.push_back({"Giant", Weapon::Club, 1.7f, false, false, false,
                       with({{"Boss", kEnemy}, {"Leader", kElite}}), HelmGiant, GiantMoves});
    figures.push_back({"Miner", Weapon::Pickaxe, 1, false, false, false, sides, CapMiner, MinerMoves, UpgradesMiner});
    // A null moves function leaves the figure with CommonMoves alone; rows that end early have no
    // upgrades, which SkinOf tests for.
    figures.push_back({"Minion", Weapon::Dagger, 0.9f, false, false, false, sides, CapMinion, nullptr});
    figures.push_back({"King", Weapon::Sceptre, 1.05f, true, false, false, sides, CrownKing, nullptr});
    // The dead list their skins in full instead of going through with, because their sides wear
    // other palettes; "Friendly" must still come first.
    figures.push_back({"Zombie", Weapon::Claws, 1, false, false, true,
                       {{"Friendly", kDead}, {"Enemy", kDeadEnemy}, {"Riser", kDeadRiser}, {"RiserCrawler", kDeadRiser},
                        {"Tank", kDeadTank}, {"TankLeader", kDeadTankLeader}, {"Thrower", kDeadThrower},
                        {"Runner", kDeadRunner}, {"Kai", kDeadKai}, {"Leader", kDeadLeader}},
                       RagsDead, DeadMoves});
    figures.push_back({"DeadGiant", Weapon::Claws, kDeadGiantBulk, false, false, true,
                       {{"Friendly", kDead}, {"Enemy", kDeadEnemy}, {"Kai", kDeadKai}, {"Stone", kStone}},
                       RagsDeadGiant, [](json& a, Weapon w) {
                           DeadMoves(a, w);
                           GiantMoves(a, w);
                           DeadGiantMoves(a, w);
                       }});
    AddStoreSkins(figures);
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
    if (f.upgrades) f.upgrades(s, p);
    return s;
}

json BuildFigure(const Figure& f) {
    json file = json::object();
    json bones = json::array();
    for (const auto& b : kBones) {
        json bone = {{"name", b.name}};
        if (b.parent) bone["parent"] = b.parent;
        Vec2 at{b.x, b.y};
        // This bone sits at the tip of whichever weapon the figure carries, so its place in kBones
        // is not used.
        if (std::string(b.name) == "pickaxe1") at = WeaponTip(f.weapon);
        if (at.x != 0) bone["x"] = R(at.x);
        if (at.y != 0) bone["y"] = R(at.y);
        bones.push_back(bone);
    }
    file["bones"] = bones;

    // The front skin becomes the default, so a figure needs at least one skin; front() on an empty
    // list is undefined.
    json defaults = SkinOf(f, f.skins.front().second, f.skins.front().first);
    // The store's skins dress only the player's units, so their gear is in the default skin alone.
    for (const auto& [tag, palette] : f.storeSkins) SkinGear(defaults, f.name, tag, palette, f.bulk);
    json slots = json::array();
    for (const auto& [slot, bone] : kSlots) {
        json entry = {{"name", slot}, {"bone", bone}};
        const std::string s = slot;
        std::string setup;
        // The figure decides what weapon and Arrow1 show at first, and Arrow1 stays empty without
        // a shield. root and Swoosh start empty too; other slots take the first attachment the
        // default skin holds for them.
        if (s == "weapon") setup = f.dead ? "guts" : WeaponAttachment(f.weapon);
        else if (s == "Arrow1") setup = f.hasShield ? "shield" : "";
        else if (s != "root" && s != "Swoosh" && defaults.contains(s)) setup = defaults[s].begin().key();
        // The name is written only if the default skin has that attachment, so a slot never points
        // at a missing one.
        if (!setup.empty() && defaults.contains(s) && defaults[s].contains(setup)) entry["attachment"] = setup;
        slots.push_back(entry);
    }
    file["slots"] = slots;

    json skins = json::object();
    skins["default"] = defaults;
    // The front skin is already the default, so its own entry stays empty. For the Archer,
    // "Friendly" is {} while "Enemy", "Elite" and "Golden" are built in full.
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
    // Held in a variable because f points into it until BuildFigure is done.
    const auto figures = MakeFigures();
    const Figure* f = FindFigure(figures, name);
    return f ? BuildFigure(*f) : json();
}

namespace {
// Small objects and lists stay on one line, so the files read as tables of keys.
void WriteCompact(const json& value, int indent, std::string& out) {
    const std::string flat = value.dump();
    // Scalars are never split. The indent counts towards the 110 but the key before the value does
    // not: at indent 2, a flat text of 108 characters stays on one line and one of 109 is opened
    // up.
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
        // Only objects have keys; key() on an array's iterator throws. Dumping the key through
        // json quotes and escapes it.
        if (value.is_object()) out += json(it.key()).dump() + ": ";
        WriteCompact(*it, indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}
}  // namespace

std::string UnitFigures::Text(const std::string& name) {
    std::string out;
    // An unknown name comes out as "null" and a newline, since Build gives a null value and that
    // is dumped like other scalars.
    WriteCompact(Build(name), 0, out);
    return out + "\n";
}

}  // namespace quendar
