#pragma once
// One skin in the simple skin picker: the unit dressed in it, its title,
// description and price, and a select or a buy button. The unit's equipped
// skin shows neither. Over a running battle a skin can be bought but not
// selected.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class SelectSkinMenu;
class Unit;

class SelectSkinCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // A card with its preview, texts and buttons under parent, hidden until set up.
    static SelectSkinCard& Make(platform::Engine& engine, platform::GameObject& parent, int index);
    // Shows the skin, the preview dressed from unit (nullptr: left as it is).
    void Setup(Unit* unit, const Skin& skin);
    // The card's own button: selects an owned skin, else buys it.
    void TapSkinButton();
    // Equips the owned skin, except over a running battle, and refreshes the picker.
    void SelectSkin();
    // Buys the skin (too few gems: nothing changes), equips it unless a battle runs, and refreshes the picker.
    void BuySkin();
    const std::optional<Skin>& skin() const { return skin_; }

    SelectSkinMenu* selectSkinMenu = nullptr;
    std::string title = "Title";
    std::string description = "Description";
    std::string buySkinPrice = "BuySkinButton/Price";
    std::string selectButton = "SelectButton";
    std::string buySkinButton = "BuySkinButton";

private:
    bool OverBattle() const;
    void Refresh();

    std::optional<Skin> skin_;
    Unit* unit_ = nullptr;
};

}  // namespace quendar
