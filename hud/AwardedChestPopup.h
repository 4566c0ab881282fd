#pragma once
// The "you got a chest" pop-up: one shows at a time, for kShowSeconds of real
// time; a chest awarded meanwhile is queued and its pop-up follows as soon as
// the one showing goes. Its button opens the chest screen.
#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class AwardedChestPopup : public platform::Component {
public:
    static constexpr double kShowSeconds = 2.5;
    static constexpr int kSortOrder = 940;

    // Makes the engine's chest store announce stars-bar chests with this pop-up.
    static void Register(platform::Engine& engine);
    // Shows a pop-up, or queues one while another shows; wasQueued: the queue's turn has come.
    static void AwardedChest(platform::Engine& engine, bool wasQueued);
    // Pop-ups waiting behind the one showing.
    static int ChestsInQueue(platform::Engine& engine);
    // Whether a pop-up shows.
    static bool IsShowing(platform::Engine& engine);

    void OnDestroy() override;
    void Update() override;
    // The pop-up's button.
    void OpenChests();

    double shownAt = 0;

private:
    static void Make(platform::Engine& engine);
};

}  // namespace quendar
