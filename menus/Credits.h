#pragma once
// The credits screen: who made the game, with the maker's privacy policy and
// the game's community page one press away (both addresses are settings,
// checked before they open). Back, Escape and the Back key return to the guide.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class Credits : public platform::Component {
public:
    static constexpr double kLoadingTime = 0.25;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Back to the game guide.
    void BackButton();
    // Opens the maker's privacy policy.
    void PrivacyPolicyButton();
    // Opens the game's community page.
    void DiscordButton();

    // Settings.
    std::string privacyPolicyLink;
    std::string discordLink;
    std::map<std::string, std::string> buttons;  // button object -> operation (above, by name)
};

}  // namespace quendar
