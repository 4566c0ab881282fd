#pragma once
// Timed gold for both sides of a battle, read from the level template.
#include <string>
#include <vector>

namespace platform {
class SettingsVisitor;
}  // namespace platform

namespace quendar {

class Level;

struct GoldGift {
    int friendlyAmount = 0;
    int enemyAmount = 0;
    int time = 0;  // seconds on the level's spawn-group clock
    std::string message;
    bool hasGifted = false;

    void VisitSettings(platform::SettingsVisitor& s);

    // Gives every gift not yet given whose time is below the level's spawn-group
    // clock, in order, showing each one's message for 5 s; nothing once the battle has ended.
    static void GiveDue(Level& level, std::vector<GoldGift>& gifts);
};

}  // namespace quendar
