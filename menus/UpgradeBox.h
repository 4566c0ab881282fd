#pragma once
// The decoration of an armory upgrade button that changes once the upgrade is
// complete: some objects go, others come, and those that come play their
// "FullyUpgraded" animation unless told to skip it. Its level bars are the
// images tagged kFillTag under the button.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace quendar {

class UpgradeBox : public platform::Component {
public:
    static constexpr const char* kFullyUpgradedTrigger = "FullyUpgraded";
    static constexpr const char* kFillTag = "UpgradeFill";

    // Fills every image tagged kFillTag under the object (itself included) to the amount, 0 to 1.
    static void SetFill(platform::GameObject& under, float fill);

    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Hides disableOnceUpgraded, shows enableOnceUpgraded and, unless skipAnimation,
    // triggers the first animator found in each object shown.
    void SetUpgraded(bool skipAnimation);

    // Settings: objects under the box, by path (see MenuLinks).
    std::vector<std::string> disableOnceUpgraded;
    std::vector<std::string> enableOnceUpgraded;
};

}  // namespace quendar
