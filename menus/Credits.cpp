/*
 * Ties the credits screen's buttons to their handlers by operation name; Back loads the guide
 * scene through the loading screen, while the two links go out through WebLink.
 */
#include "menus/Credits.h"

#include "battle/LoadingScreen.h"
#include "menus/MenuLinks.h"
#include "menus/WebLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace quendar {

void Credits::VisitSettings(platform::SettingsVisitor& s) {
    s("privacyPolicyLink", privacyPolicyLink);
    s("discordLink", discordLink);
    s("buttons", buttons);
}

void Credits::Start() {
    // The keys in this table are the operation names that the buttons setting refers to, so
    // renaming one here means changing the scene's settings too.
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"BackButton", [this] { BackButton(); }},
                            {"PrivacyPolicyButton", [this] { PrivacyPolicyButton(); }},
                            {"DiscordButton", [this] { DiscordButton(); }}});
}

void Credits::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) BackButton();
}

void Credits::BackButton() { StartCoroutine(LoadingScreen::LoadScene(engine(), "GameGuide", false, kLoadingTime)); }

void Credits::PrivacyPolicyButton() { WebLink::Open(engine(), privacyPolicyLink); }

void Credits::DiscordButton() { WebLink::Open(engine(), discordLink); }

}  // namespace quendar
