#pragma once
// The statue of a campaign side: a Statue that also shows the player's
// statue upgrades (a crown per income level, a larger size per health level)
// and the sash of a skin set worn by all six skinned kinds, which pays gold
// and heals the statue.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "units/Statue.h"

namespace platform {
class GameObject;
}

namespace quendar {

class MainStatue : public Statue {
public:
    // A sash picture the statue can wear.
    struct SashSkin {
        std::string name;
        platform::Weak<platform::GameObject> sprite;
    };
    // The kinds whose skins must agree, in the order their sash names are read.
    static constexpr std::array<Unit::Type, 6> kSashKinds = {
        Unit::Type::MINER, Unit::Type::ARCHER, Unit::Type::RIZUVUREVA,
        Unit::Type::ZIVIZUVU, Unit::Type::DUROZOVO, Unit::Type::GIANT,
    };
    using SashNames = std::array<std::string, kSashKinds.size()>;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;

    void Init(Team* team) override;
    void UpdateStep() override;

    // Crown and size from the player's upgrades; also called on a statue without a team.
    void SetUpgrades(bool canHaveUpgrades);
    // Works out isAllSameSkin from the current skins and shows the common sash.
    void SetupSkinSash();
    // The same from the six sash names, in kSashKinds order.
    void SetupSkinSash(const SashNames& sashNames);
    // Shows exactly the sashes named skinName, ignoring case.
    void SetSash(const std::string& skinName) override;
    void SetScaleForUpgradeMenu();
    // The sash gold and the sash healing steps.
    void AllSameSashUpdates();

    // Fields, in declaration order.
    std::vector<platform::Weak<platform::GameObject>> crowns;
    float scaleIncreasePerLevel = 0.1f;
    std::vector<SashSkin> sashSkins;
    bool isAllSameSkin = false;
    float lastSashIncomeUpdate = 0;
    int passiveSashIncomeAwardPeriod = 10;
    float lastSashHealTime = 0;
    int sashHealPeriod = 5;

    // Sash perks: gold per payment and health per healing.
    static constexpr int kSashGold = 4;
    static constexpr float kSashHeal = 5;

private:
    void PaySashGold();
    void HealFromSash();
    std::string SashNameOfCurrentSkin(Unit::Type kind);

    // Child object names of the crowns and sashes in the template.
    std::vector<std::string> crownObjects;
    std::vector<std::string> sashObjects;
    std::vector<std::string> sashNames;
};

}  // namespace quendar
