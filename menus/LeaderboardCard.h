#pragma once
// One row of a leaderboard panel: its text and the player's picture.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class LeaderboardCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // The row's text and picture; nullptr when the named child has none.
    platform::UiText* Text();
    platform::UiImage* Image();

    // Settings: objects (see MenuLinks).
    std::string text = "Text";
    std::string image = "Image";
};

}  // namespace quendar
