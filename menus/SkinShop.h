#pragma once
// The shop's skin page: the six skinable units wearing their equipped skins,
// the selected unit's skin cards by cost, and the details panel. Tapping a
// skin tries it on its unit; selecting a unit puts every unit's equipped skin
// back. The page keeps nothing between visits: each enabling rebuilds it on
// selectedUnitToSkin. Its cards are sorted on a copy of the store's list, so
// the store's own order never changes under other readers.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace platform {
class Engine;
}

namespace quendar {

class SelectedSkinPanel;
class Unit;

class SkinShop : public platform::Component {
public:
    // The units in display order; unit i wears the i-th UnitSkinDisplay under the page.
    static constexpr std::array<Skin::SkinableUnit, 6> units = {
        Skin::SkinableUnit::MINER,    Skin::SkinableUnit::RIZUVUREVA, Skin::SkinableUnit::ARCHER,
        Skin::SkinableUnit::ZIVIZUVU, Skin::SkinableUnit::DUROZOVO,   Skin::SkinableUnit::GIANT};

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Dresses the six displays in their equipped skins, wires their buttons and selects selectedUnitToSkin.
    void SetupSkinShop();
    // Shows the unit's skin cards by cost (equal costs in catalogue order) and its equipped skin in the details.
    void SelectUnit(Skin::SkinableUnit unit);
    // Glows the skin's card, shows it in the details and tries it on its unit's display.
    void SelectSkin(const Skin& skin);
    // Every display of the skin's unit wears the skin.
    void DisplaySkin(const Skin& skin);
    // Every display wears its unit's equipped skin.
    void SetDisplaysToDefaultSkins();
    // The sprite template of the skin's telling gear (by its unit's kind); empty when there is none (logged).
    static std::string GetSpriteForSkin(platform::Engine& engine, UnitType type, const Skin& skin);
    // The kind's skins by cost, lowest first, equal costs in catalogue order; a copy of the store's list.
    static std::vector<Skin> SkinsByCost(const std::vector<Skin>* skins);

    // The unit selected at every set-up.
    Skin::SkinableUnit selectedUnitToSkin = Skin::SkinableUnit::MINER;
    // The unit whose cards show.
    Skin::SkinableUnit SelectedUnit() const { return selected_; }

    std::string selectedImage = "SelectedImage";
    std::string selectedUnitTitle = "UnitTitle";
    std::string selectedSkinPanel = "SelectedSkinPanel";
    std::string mainStatue = "MainStatue";
    // The screen's flat backdrop, hidden while the page shows: the figures stand in the world behind the screen.
    std::string backdrop = "../../Background";

private:
    SelectedSkinPanel* Panel() const;
    // The equipped skin of the unit's kind (the none skin when it has none).
    const Skin& Equipped(Skin::SkinableUnit unit) const;
    Unit* UnitOf(Skin::SkinableUnit unit) const;

    std::map<Skin::SkinableUnit, Unit*> previewUnits_;
    Skin::SkinableUnit selected_ = Skin::SkinableUnit::MINER;
};

}  // namespace quendar
