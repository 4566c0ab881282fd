#pragma once
// The scene loader: one load at a time, a black (or miner) loading screen, and
// a least showing time before the new scene takes over. It survives scene changes.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class LoadingScreen : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The loader, made and kept across scenes on first use.
    static LoadingScreen& Get(platform::Engine& engine);
    // The engine's live LoadingScreen; nullptr when none is.
    static LoadingScreen* Instance(platform::Engine& engine);

    // Loads levelName in the background and lets it take over once at least
    // minimumLoadingTime seconds of unscaled time have passed. A request while
    // another load runs is dropped. Run it as a routine of the caller.
    platform::Routine LoadScene(std::string levelName, bool showMinerLoadingForLongerLoadTimes,
                                double minimumLoadingTime);
    // Shows the loading screen in manual mode, from black.
    static void ShowLoadingScreen(platform::Engine& engine);
    static bool HasFinishedAnimatingIn() { return true; }

    bool isLoading = false;
    bool isShowing = false;
    std::string sceneBeingLeft;
    std::string sceneRequested;  // the scene of the last accepted request
};

}  // namespace quendar
