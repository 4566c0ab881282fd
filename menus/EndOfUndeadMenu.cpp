/*
 * Shows the result of the finished run and starts two sounds one after the other on timers. Start
 * links the buttons, writes the text and schedules the sounds; the rest happens through the
 * timers, the buttons or Escape. The leaderboard and the way out are left to EndlessUndeadFlow,
 * which the other Endless Undead screens use too.
 */
#include "menus/EndOfUndeadMenu.h"

#include "menus/EndlessUndeadFlow.h"
#include "menus/MenuLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiText.h"
#include "progress/EndlessUndeadController.h"
#include "services/Localization.h"

namespace quendar {

// Invoke calls methods by their registered names, so these must be in place before Start schedules
// them.
EndOfUndeadMenu::EndOfUndeadMenu() {
    RegisterMethod("StartTrumpet", [this] { StartTrumpet(); });
    RegisterMethod("StartMusic", [this] { StartMusic(); });
}

void EndOfUndeadMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("endOfUndeadText", endOfUndeadText);
    s("trumpet", trumpet);
    s("music", music);
    s("buttons", buttons);
}

void EndOfUndeadMenu::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"ShowLeaderboard", [this] { ShowLeaderboard(); }},
                            {"MainMenuButton", [this] { MainMenuButton(); }}});
    platform::GameObject* object = MenuLinks::Find(gameObject(), endOfUndeadText);
    // The number stands between two separately translated pieces, so the word order is the same in
    // each language: 7 nights read "You have survived for 7 nights!" in English. Without a text
    // component the line is left out.
    if (auto* text = object ? object->GetComponent<platform::UiText>() : nullptr)
        text->text = Localization::Localize(engine(), "You have survived for") + " " +
                     std::to_string(EndlessUndeadController::Of(engine()).DaysSurvivedInLastRun()) + " " +
                     Localization::Localize(engine(), "nights") + "!";
    // Both delays count from Start, so the music begins 2 s after the trumpet, not 3.
    Invoke("StartTrumpet", kTrumpetAfter);
    Invoke("StartMusic", kMusicAfter);
}

void EndOfUndeadMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) MainMenuButton();
}

void EndOfUndeadMenu::ShowLeaderboard() { EndlessUndeadFlow::ShowLeaderboard(engine()); }

// Passes this component because the loading routine has to run on one.
void EndOfUndeadMenu::MainMenuButton() { EndlessUndeadFlow::Load(*this, "MainMenu"); }

void EndOfUndeadMenu::StartTrumpet() { Play(trumpet); }

void EndOfUndeadMenu::StartMusic() { Play(music); }

// The source is looked up when the sound is due, not in Start, so one that has gone by then is
// simply not played.
void EndOfUndeadMenu::Play(const std::string& source) {
    platform::GameObject* object = MenuLinks::Find(gameObject(), source);
    if (auto* audio = object ? object->GetComponent<platform::AudioSource>() : nullptr) audio->Play();
}

}  // namespace quendar
