#pragma once
// One card of the achievements screen: the achievement's title and
// description and, once unlocked, its check mark.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class AchievementCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Writes the texts and shows the check mark exactly when unlocked.
    void Show(const std::string& titleText, const std::string& descriptionText, bool unlocked);

    // Settings: objects under the card.
    std::string title = "Title";
    std::string description = "Description";
    std::string check = "Check";
};

}  // namespace quendar
