#pragma once
// The campaign map's counters and exits: the gems and the unspent upgrade
// points, each with a badge when there is something to spend, and the ways to
// the armory, the shop and back to the main menu (also the device's Back key).
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class MapMenu : public platform::Component {
public:
    // The gem badge shows from this many gems on.
    static constexpr int kGemsWorthSpending = 20;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // To the armory, which then knows it was opened from the map.
    void LoadArmory();
    void LoadShop();
    // To the main menu, on its first panel.
    void Back();

    // Settings (objects by path, see MenuLinks).
    std::string gemsText = "GemsText";
    std::string upgradePointsText = "UpgradePointsText";
    std::string gemsToSpendNotification = "GemsBadge";
    std::string upgradePointsToSpendNotification = "UpgradePointsBadge";
    // Button object -> operation (LoadArmory, LoadShop, Back).
    std::map<std::string, std::string> buttons;

private:
    void Load(const std::string& scene);
    void ShowCounters();
};

}  // namespace quendar
