#pragma once
// One unit of the skin page wearing a skin: its preview skeleton under it, a
// star while its unit is the selected one, and a button that selects its unit.
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace platform {
class SkeletonAnimation;
}

namespace quendar {

class Unit;

class UnitSkinDisplay : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Wears skin, dressed from its kind's hidden unit at upgrade level 10; without the unit, or
    // while the preview's skeleton is not ready, it keeps its look (logged). The unit type follows the skin.
    void Init(const Skin& skin, Unit* unit);
    // Shows the star exactly when selected.
    void SetSelected(bool selected);
    // The preview figure under the display; nullptr without one.
    platform::SkeletonAnimation* Preview() const;
    // The name of the skin the figure last put on; empty before the first.
    const std::string& Worn() const { return worn_; }

    Skin::SkinableUnit unitType = Skin::SkinableUnit::MINER;
    std::string selectedStar = "SelectedStar";
    std::string button = "Button";

private:
    std::string worn_;
};

}  // namespace quendar
