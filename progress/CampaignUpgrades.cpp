/*
 * Answers questions about upgrades from one fixed table: titles and descriptions are found by key
 * with a linear search, while the highest level is decided without the table.
 */
#include "progress/CampaignUpgrades.h"

#include <algorithm>

namespace quendar {

const std::array<CampaignUpgrades::Upgrade, 15>& CampaignUpgrades::All() {
    // Static, so the reference All returns and the pointers Find hands out stay valid for the
    // whole run. The order of the rows is the order callers see.
    static constexpr std::array<Upgrade, 15> kUpgrades = {{
        {U_MINER_BAG, "Miner Bag", "Miner Bag Description"},
        {U_MINER_PICKAXE, "Miner Pick Axe", "Miner Pickaxe Description"},
        {U_STATUE_INCOME, "Statue Crown", "Statue Income Description"},
        {U_STATUE_HEALTH, "Statue Size", "Statue Health Description"},
        {U_CASTLE_ARCHER, "Castle Archer", "Castle Archer Description"},
        {U_RIZUVUREVA_SWORD, "Rizuvureva Sword", "Rizuvureva Sword Description"},
        {U_RIZUVUREVA_SPEED, "Rizuvureva Helmet", "Rizuvureva Speed Description"},
        {U_VUZEDIVO_ARROW, "Vuzedivo Quiver", "Vuzedivo Arrow Description"},
        {U_ZIVIZUVU_HELMET, "Zivizuvu Helmet", "Zivizuvu Helmet Description"},
        {U_ZIVIZUVU_SPEAR, "Zivizuvu Spear", "Zivizuvu Spear Description"},
        {U_ZIVIZUVU_SHIELD, "Zivizuvu Shield", "Zivizuvu Shield Description"},
        {U_DUROZOVO_SUMMON, "Durozovo Hat", "Durozovo Summon Description"},
        {U_DUROZOVO_STUN, "Durozovo Staff", "Durozovo Stun Description"},
        {U_GIANT_HEALTH, "Giant Growth", "Giant Health Description"},
        {U_ENDLESS_BARRICADE, "Endless Barricade Title", "Endless Barricade Description"},
    }};
    return kUpgrades;
}

int CampaignUpgrades::MaxLevel(const std::string& key) {
    return key == U_RIZUVUREVA_SWORD ? SWORD_MAX_LEVEL : DEFAULT_MAX_LEVEL;
}

std::string CampaignUpgrades::Title(const std::string& key) {
    const Upgrade* upgrade = Find(key);
    // Find gives nullptr for an unknown key, so the pointer must be tested before the title is
    // read.
    return upgrade ? upgrade->title : "";
}

std::string CampaignUpgrades::Description(const std::string& key) {
    const Upgrade* upgrade = Find(key);
    return upgrade ? upgrade->description : "";
}

const CampaignUpgrades::Upgrade* CampaignUpgrades::Find(const std::string& key) {
    const auto& all = All();
    // key is a std::string, so == compares characters and not pointers; a key built at run time
    // matches too.
    auto it = std::find_if(all.begin(), all.end(), [&key](const Upgrade& u) { return key == u.key; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace quendar
