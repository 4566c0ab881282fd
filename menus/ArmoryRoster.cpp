/*
 * Works out visibility as plain data, without touching the scene. ForLevel and ForMission each
 * fill a roster, and Shows and ShowsButton then answer from it. Whether kindsLeft_ is set picks
 * the button rule: unset, the slot's level is compared with the button's least level; set, a
 * button is hidden while its kind is still in the set. LevelComponentOf finds the JSON that
 * ForMission reads, and its null result is a case ForMission accepts.
 */
#include "menus/ArmoryRoster.h"

#include <vector>

#include "battle/BattleLevel.h"
#include "battle/TeamRecords.h"
#include "progress/CampaignUpgrades.h"

namespace quendar {

namespace {

using Preview = ArmoryRoster::Preview;

constexpr Preview kEveryPreview[] = {Preview::MINER,    Preview::ARCHER,     Preview::CASTLE_ARCHER, Preview::ZIVIZUVU,
                                     Preview::DUROZOVO, Preview::RIZUVUREVA, Preview::GIANT,         Preview::STATUE};
// The kinds a mission's buttons start from, before its side's own kinds are taken out.
constexpr UnitType kMissionKinds[] = {UnitType::MINER,    UnitType::RIZUVUREVA, UnitType::ZIVIZUVU, UnitType::ARCHER,
                                      UnitType::DUROZOVO, UnitType::GIANT,      UnitType::STATUE};

// The level type may be stored as a name or as the enum's integer. A missing value or one of
// another JSON type counts as no attack, so the statue is then shown.
bool IsAttackLevel(const platform::json& levelComponent) {
    const auto type = levelComponent.find("levelType");
    if (type == levelComponent.end()) return false;
    if (type->is_string()) return type->get<std::string>() == "ATTACK";
    return type->is_number_integer() && type->get<int>() == static_cast<int>(BattleLevel::LEVEL_TYPE::ATTACK);
}

// Without a friendlyTeam object the side keeps the defaults of TeamVariables.
TeamVariables FriendlySide(const platform::json& levelComponent) {
    TeamVariables side;
    if (const auto team = levelComponent.find("friendlyTeam"); team != levelComponent.end() && team->is_object()) {
        auto reader = platform::SettingsVisitor::Reader(*team, "armory: the mission's friendlyTeam");
        side.VisitSettings(reader);
    }
    return side;
}

}  // namespace

// At level 5 the archer (5 > 1) and Zivizuvu (5 > 4) show, while Durozovo (5 > 6) and the giant (5
// > 9) are hidden. kindsLeft_ stays unset, so buttons go by level too.
ArmoryRoster ArmoryRoster::ForLevel(int level) {
    ArmoryRoster roster;
    roster.level_ = level;
    roster.previews_ = {{Preview::MINER, true},
                        {Preview::ARCHER, level > 1},
                        {Preview::ZIVIZUVU, level > 4},
                        {Preview::DUROZOVO, level > 6},
                        {Preview::GIANT, level > 9}};
    return roster;
}

ArmoryRoster ArmoryRoster::ForMission(int level, const platform::json* levelComponent) {
    ArmoryRoster roster;
    roster.level_ = level;
    for (Preview preview : kEveryPreview) roster.previews_[preview] = false;
    // With no component every preview but the castle archer shows. Returning before kindsLeft_ is
    // set makes the buttons fall back to the level rule.
    if (!levelComponent) {
        for (Preview preview : kEveryPreview) roster.previews_[preview] = preview != Preview::CASTLE_ARCHER;
        return roster;
    }
    // Starts with every listed kind and shrinks; what remains is hidden. A defended mission
    // starting with MINER and building ARCHER leaves RIZUVUREVA, ZIVIZUVU, DUROZOVO and GIANT, so
    // the miner, archer and statue buttons show.
    std::set<UnitType> left(std::begin(kMissionKinds), std::end(kMissionKinds));
    if (!IsAttackLevel(*levelComponent)) {
        roster.previews_[Preview::STATUE] = true;
        // Provisional: the hasCastleArchers test further down takes it back when the side has
        // none, so that test must stay after this line.
        roster.previews_[Preview::CASTLE_ARCHER] = true;
        left.erase(UnitType::STATUE);
    }
    const TeamVariables side = FriendlySide(*levelComponent);
    // A kind named in both lists does no harm, as setting true and erasing can both be repeated. A
    // kind without a preview is still erased from the set.
    for (const std::vector<UnitType>* kinds : {&side.startingUnits, &side.unitTypes})
        for (UnitType kind : *kinds) {
            if (const auto preview = UnitTypeToDisplay(kind)) roster.previews_[*preview] = true;
            left.erase(kind);
        }
    roster.hasCastleArchers_ = side.hasCastleArchers;
    if (!side.hasCastleArchers) roster.previews_[Preview::CASTLE_ARCHER] = false;
    roster.kindsLeft_ = std::move(left);
    return roster;
}

// The result points into the given template, so it is valid only while that template lives
// unchanged. The first component with a friendlyTeam wins.
const platform::json* ArmoryRoster::LevelComponentOf(const platform::json* levelTemplate) {
    if (!levelTemplate || !levelTemplate->is_object()) return nullptr;
    const auto components = levelTemplate->find("components");
    if (components == levelTemplate->end() || !components->is_array()) return nullptr;
    for (const platform::json& component : *components)
        if (component.is_object() && component.contains("friendlyTeam")) return &component;
    return nullptr;
}

std::optional<ArmoryRoster::Preview> ArmoryRoster::UnitTypeToDisplay(UnitType type) {
    switch (type) {
        case UnitType::RIZUVUREVA: return Preview::RIZUVUREVA;
        case UnitType::ARCHER: return Preview::ARCHER;
        case UnitType::ZIVIZUVU: return Preview::ZIVIZUVU;
        case UnitType::DUROZOVO: return Preview::DUROZOVO;
        case UnitType::GIANT: return Preview::GIANT;
        case UnitType::MINER: return Preview::MINER;
        default: return std::nullopt;
    }
}

std::optional<bool> ArmoryRoster::Shows(Preview preview) const {
    const auto it = previews_.find(preview);
    return it == previews_.end() ? std::nullopt : std::optional<bool>(it->second);
}

bool ArmoryRoster::ShowsButton(const std::string& upgrade, UnitType unit, int minLevel) const {
    // The comparison is strict: a button with minLevel 4 first shows at level 5, the same form as
    // the level > 4 test for previews.
    if (!kindsLeft_) return minLevel < level_;
    // This check comes before the kind test, so fielding the button's unit kind does not bring the
    // castle archer upgrade back.
    if (upgrade == CampaignUpgrades::U_CASTLE_ARCHER && !hasCastleArchers_) return false;
    return kindsLeft_->count(unit) == 0;
}

}  // namespace quendar
