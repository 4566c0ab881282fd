#pragma once
// The shop screen, as far as the battle knows it: whether one is open, its
// back button, and where its ready button leads after an Endless Undead night.
#include <functional>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class Shop : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // The back button: closes the screen and resumes the battle under it.
    void Back();

    // The open shop screen; nullptr while none is open.
    // The engine's live Shop; nullptr when none is.
    static Shop* Instance(platform::Engine& engine);
    // Set by the battle controller while it lives (the store sits below the
    // battle): the back button closes the battle's in-game shop so the battle resumes.
    static void SetBackToBattle(platform::Engine& engine, std::function<void()> backToBattle);

private:
    // Gives up the engine's shop slot if this screen still holds it.
    void ReleaseSlot();
};

}  // namespace quendar
