#pragma once
// The scroll shown before a campaign or Endless Undead battle: the level's
// title, description and objective. Closing it starts the battle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class StartOfGameScroll : public platform::Component {
public:
    // Stops the game clock, so the battle waits behind the scroll.
    void Start() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // Fills the scroll from the live level.
    void Load();
    // Hides the scroll and starts the battle.
    void Close();

    std::string title;
    std::string description;
    std::string objective;
    platform::Weak<platform::GameObject> endlessUndeadSurvivorsDisplay;
    std::string endlessUndeadGold;
};

}  // namespace quendar
