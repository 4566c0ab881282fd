#pragma once
// The skin page's details of one skin: its title and description lines, its
// price and buy button while not owned, the equip button or the equipped mark
// once owned. Over a running battle a skin can be bought but not equipped: the
// panel then shows its no-equip note in place of the equip button.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace quendar {

class SkinShop;

class SelectedSkinPanel : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Shows the skin's details and wires the buy or equip button for it.
    void SelectSkin(const Skin& skin);
    // The equip button: equips the owned skin (never over a running battle) and rebuilds the unit's page.
    void Equip();
    // The buy button: buys the skin, equips it at once between battles and rebuilds the unit's page;
    // with too few gems nothing changes and the not-enough-gems panel opens.
    void Buy();
    // The skin shown; none before the first.
    const std::optional<Skin>& selectedSkin() const { return selectedSkin_; }

    // Opens the shop's not-enough-gems panel; set by the shop that holds the page.
    std::function<void()> showCantAfford;
    // The page rebuilt after a buy or an equip; set by the page.
    SkinShop* skinShop = nullptr;

    std::string title = "Title";
    std::string descriptionTransform = "Description";
    std::string equipButton = "EquipButton";
    std::string buyButton = "BuyButton";
    std::string costDisplay = "Cost";
    std::string cost = "Cost/Text";
    std::string equippedPanel = "Equipped";
    std::string noEquipDuringActiveGame = "NoEquipDuringActiveGame";

private:
    // The translation of the skin's term name + suffix when one exists, else own.
    std::string TermOr(const Skin& skin, const char* suffix, const std::string& own);
    void ShowDescription(const std::string& text);
    bool OverBattle() const;
    void Rebuild() const;

    std::optional<Skin> selectedSkin_;
};

}  // namespace quendar
