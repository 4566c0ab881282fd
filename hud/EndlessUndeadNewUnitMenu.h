#pragma once
// The pop-up that describes a dead kind met for the first time in an Endless
// Undead run. Showing it pauses the battle; closing it gives back the time
// scale it found, so a battle already paused or sped up stays so.
#include <string>
#include <vector>

#include "hud/HudIcons.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
class UiAnimator;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class EndlessUndeadNewUnitMenu : public platform::Component {
public:
    // What the pop-up and its alert show of one kind.
    struct UnitData {
        UnitType type = UnitType::MINION;
        std::string title;        // shown untranslated
        std::string description;  // a localisation term
        std::string points;       // a localisation term
        HudIcons::Icon notificationImage;  // the alert button's picture
        HudIcons::Icon actionImage;        // the pop-up's picture
    };

    // The scene's living pop-up; nullptr when there is none.
    static EndlessUndeadNewUnitMenu* Instance(platform::Engine& engine);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the kind's entry and pauses the battle; a kind without an entry changes nothing.
    void Show(UnitType type);
    // Hides the pop-up and gives back the time scale it found when shown.
    void Hide();
    // The first entry of the kind; an empty record when there is none.
    UnitData GetNewUnitData(UnitType type) const;

    std::vector<UnitData> units;
    platform::Weak<platform::UiText> title, description, points;
    platform::Weak<platform::UiImage> preview;
    platform::Weak<platform::UiAnimator> animator;

private:
    double timeScaleFound_ = 1;
};

}  // namespace quendar
