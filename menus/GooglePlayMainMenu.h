#pragma once
// The main menu's games-service widget: signed out it shows the sign-in
// button (a manual sign-in, which may ask the player every time); signed in
// it shows the leaderboards button and the player's panel with the service's
// name for them, and hides the sign-in button. Checked every frame, so a
// sign-in that answers later shows at once.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class GooglePlayMainMenu : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Binds the buttons and hides the sign-in button and the player's panel until the first frame.
    void Start() override;
    // Shows what suits the sign-in state.
    void Update() override;

    // Settings: objects (see MenuLinks).
    std::string googleLoginButton = "SignIn";
    std::string googleLeaderboardButton = "Leaderboards";
    std::string googleAchievementsButton;  // optional: the service's own achievements screen
    std::string avatarPanel = "Player";
    std::string googlePlayUsername = "Player/Name";  // a UiText
};

}  // namespace quendar
