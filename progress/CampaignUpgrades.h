#pragma once
// The armory's fifteen upgrade keys with their title and description terms
// and their highest level.
#include <array>
#include <string>

namespace quendar {

class CampaignUpgrades {
public:
    struct Upgrade {
        const char* key;
        const char* title;        // localisation term
        const char* description;  // localisation term
    };

    static constexpr const char* U_MINER_BAG = "miner_bag";
    static constexpr const char* U_MINER_PICKAXE = "miner_pickaxe";
    static constexpr const char* U_STATUE_INCOME = "statue_income";
    static constexpr const char* U_STATUE_HEALTH = "statue_health";
    static constexpr const char* U_CASTLE_ARCHER = "castle_archer";
    static constexpr const char* U_RIZUVUREVA_SWORD = "rizuvureva_sword";
    static constexpr const char* U_RIZUVUREVA_SPEED = "rizuvureva_speed";
    static constexpr const char* U_VUZEDIVO_ARROW = "vuzedivo_arrow";
    static constexpr const char* U_ZIVIZUVU_HELMET = "zivizuvu_helmet";
    static constexpr const char* U_ZIVIZUVU_SPEAR = "zivizuvu_spear";
    static constexpr const char* U_ZIVIZUVU_SHIELD = "zivizuvu_shield";
    static constexpr const char* U_DUROZOVO_SUMMON = "durozovo_summon";
    static constexpr const char* U_DUROZOVO_STUN = "durozovo_stun";
    static constexpr const char* U_GIANT_HEALTH = "giant_health";
    static constexpr const char* U_ENDLESS_BARRICADE = "endless_barricade";

    static constexpr int DEFAULT_MAX_LEVEL = 3;
    static constexpr int SWORD_MAX_LEVEL = 4;

    // Every key, in the armory's order.
    static const std::array<Upgrade, 15>& All();
    // 4 for the sword, 3 for any other text.
    static int MaxLevel(const std::string& key);
    // The key's title term; empty text for a key not in the table.
    static std::string Title(const std::string& key);
    // The key's description term; empty text for a key not in the table.
    static std::string Description(const std::string& key);

private:
    static const Upgrade* Find(const std::string& key);
};

}  // namespace quendar
