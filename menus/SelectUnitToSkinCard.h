#pragma once
// One unit in the simple skin picker's unit list: a preview of the unit that
// always wears its equipped skin, and a button that lists the unit's skins.
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace platform {
class Engine;
class GameObject;
class SkeletonAnimation;
}  // namespace platform

namespace quendar {

class SelectSkinMenu;

class SelectUnitToSkinCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // A card for the unit under parent, with its preview and button, listing into menu.
    static SelectUnitToSkinCard& Make(platform::Engine& engine, platform::GameObject& parent, int index,
                                      Skin::SkinableUnit unit, SelectSkinMenu& menu);

    Skin::SkinableUnit unit = Skin::SkinableUnit::MINER;
    SelectSkinMenu* selectSkinMenu = nullptr;
    // The preview's skin and looping animation before the gear goes on.
    std::string spineDefaultSkinForUnit = "Friendly";
    std::string spineStandAnimation = "Stand";

private:
    platform::SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace quendar
