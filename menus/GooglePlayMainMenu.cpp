#include "menus/GooglePlayMainMenu.h"

#include "menus/MenuLinks.h"
#include "services/GamesService.h"
#include "services/GooglePlayManager.h"

namespace quendar {

void GooglePlayMainMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("googleLoginButton", googleLoginButton);
    s("googleLeaderboardButton", googleLeaderboardButton);
    s("googleAchievementsButton", googleAchievementsButton);
    s("avatarPanel", avatarPanel);
    s("googlePlayUsername", googlePlayUsername);
}

void GooglePlayMainMenu::Start() {
    GooglePlayManager& games = GooglePlayManager::Of(engine());
    MenuLinks::OnClick(gameObject(), googleLoginButton, [&games] { games.ManualLogin(); });
    MenuLinks::OnClick(gameObject(), googleLeaderboardButton, [&games] { games.ShowLeaderboards(); });
    if (!googleAchievementsButton.empty())
        MenuLinks::OnClick(gameObject(), googleAchievementsButton, [&games] { games.ShowAchievements(); });
    MenuLinks::SetActive(gameObject(), avatarPanel, false);
}

void GooglePlayMainMenu::Update() {
    const bool signedIn = GooglePlayManager::IsLoggedIn(engine());
    MenuLinks::SetActive(gameObject(), googleLoginButton, !signedIn);
    MenuLinks::SetActive(gameObject(), googleLeaderboardButton, signedIn);
    MenuLinks::SetActive(gameObject(), avatarPanel, signedIn);
    if (signedIn) MenuLinks::SetText(gameObject(), googlePlayUsername, GamesService::Of(engine()).LocalUserName());
}

}  // namespace quendar
