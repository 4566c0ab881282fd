/*
 * Shows the rival's portrait and line for a limited time and holds them back while a tutorial
 * message is up. OnEnable picks the portrait by name and restarts the timer; Update shows or hides
 * the contents, counts the time they are visible and at the end switches the whole object off.
 */
#include "hud/PersonalityMessage.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/HudText.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

// The portrait objects must be named after the personality type in lower case, as OnEnable
// compares the names exactly.
std::string PersonalityMessage::PortraitName(Personality::Type type) {
    std::string name = Personality::TypeName(type);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void PersonalityMessage::OnEnable() {
    const Level* level = Level::Instance(engine());
    if (!level) return;
    const Personality* rival = level->personality.Get();
    const std::string name = rival ? PortraitName(rival->type) : std::string();
    if (platform::GameObject* portraits = personalityImages.Get())
        for (platform::GameObject* portrait : portraits->children()) portrait->SetActive(portrait->name() == name);
    t = 0;
}

bool PersonalityMessage::IsTutorialMessageShowing() const {
    const BattleScreen* screen = BattleScreen::Instance(engine());
    const platform::GameObject* box = screen ? screen->tutorialMessage.Get() : nullptr;
    // A box that is itself on but sits under a hidden parent does not count as showing.
    return box && box->activeInHierarchy();
}

void PersonalityMessage::Update() {
    const bool underTutorial = IsTutorialMessageShowing();
    if (platform::GameObject* shown = contents.Get()) shown->SetActive(!underTutorial);
    // The line itself is drawn by the object's own text, which goes with the contents.
    if (HudText* line = gameObject().GetComponent<HudText>()) line->SetEnabled(!underTutorial);
    // Leaving before the count keeps the time under a tutorial from being used up: a line seen for
    // one second before the tutorial carries on from one second after it.
    if (underTutorial) return;
    t += static_cast<float>(engine().clock().DeltaTime());
    if (t > kSecondsShown) gameObject().SetActive(false);
}

}  // namespace quendar
