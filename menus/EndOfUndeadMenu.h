#pragma once
// The end of an Endless Undead run: how many nights it lasted (the lost night
// counted), a trumpet after 1 s and music after 3 s, the leaderboard and the
// way back to the main menu.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class EndOfUndeadMenu : public platform::Component {
public:
    static constexpr double kTrumpetAfter = 1;  // seconds
    static constexpr double kMusicAfter = 3;

    EndOfUndeadMenu();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // The service's screen of the NORMAL nights board, when the player is signed in.
    void ShowLeaderboard();
    // Back to the main menu.
    void MainMenuButton();
    void StartTrumpet();
    // Plays the music when its source still exists.
    void StartMusic();

    // Settings: objects (see MenuLinks).
    std::string endOfUndeadText = "EndOfUndeadText";
    std::string trumpet = "Trumpet";  // an AudioSource
    std::string music = "Music";      // an AudioSource
    // Button object -> operation (ShowLeaderboard, MainMenuButton).
    std::map<std::string, std::string> buttons;

private:
    void Play(const std::string& source);
};

}  // namespace quendar
