#pragma once
// The simple skin picker: a list of units, each showing its equipped skin;
// tapping one lists that unit's skins as dressed cards with select and buy
// buttons, in the store's order. It opens on the unit list, which gets its
// unit cards (SelectUnitToSkinCard) when placed without them.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace quendar {

class Unit;

class SelectSkinMenu : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnEnable() override;

    // Shows the unit's skins, one card each (more cards are made as needed), the rest hidden.
    void ShowSkinSelection(Skin::SkinableUnit unit);
    // Shows the unit list again.
    void BackToUnitSelectMenu();
    // The hidden unit of the kind the cards are dressed from; nullptr when its template is missing.
    Unit* PreviewUnitOf(Skin::SkinableUnit unit);

    std::string selectUnit = "SelectUnit";
    std::string selectSkin = "SelectSkin";

private:
    std::map<Skin::SkinableUnit, Unit*> units_;
    platform::GameObject* holder_ = nullptr;
};

}  // namespace quendar
