#pragma once
// The scene loader: one persistent overlay, made from the template
// "LoadingScreen", that covers nearly every scene change with the miner
// animation or a plain black cover, keeps it up at least a given time of real
// (unscaled) time, and animates away once the new scene is in. It can also be
// shown by hand (manual mode) to cover work that does not change scene.
//
// Its animator plays the states of the three triggers: "start" the miner
// in-animation (state "LoadingScreen"), "startBlack" the black one
// ("LoadingScreenBlack"), "done" the away animation ("LoadingScreenAway"), at
// whose end the loader switches itself off. One load runs at a time.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoad.h"

namespace platform {
class Engine;
class GameObject;
class UiAnimator;
}  // namespace platform

namespace quendar {

class LoadingScreen : public platform::Component {
public:
    static constexpr const char* kMinerTrigger = "start";
    static constexpr const char* kBlackTrigger = "startBlack";
    static constexpr const char* kDoneTrigger = "done";
    static constexpr const char* kMinerState = "LoadingScreen";
    static constexpr const char* kBlackState = "LoadingScreenBlack";
    static constexpr const char* kAwayState = "LoadingScreenAway";
    // With the miner animation the cover stays up this long, whatever the caller asked.
    static constexpr double kMinerLoadingTime = 0.5;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The engine's loader; nullptr until Init made it.
    static LoadingScreen* Instance(platform::Engine& engine);
    // Makes the loader if there is none (kept across scenes, inactive) and returns it.
    static LoadingScreen& Init(platform::Engine& engine);

    // Loads levelName in the background behind the cover and lets it take over
    // once more than minimumLoadingTime seconds of real time have passed (0.5 s
    // with the miner animation). Reports the analytics event "LoadScene" for
    // every request; a request while another load runs is then dropped. Start
    // it on a component of the caller: it ends with that component.
    static platform::Routine LoadScene(platform::Engine& engine, std::string levelName,
                                       bool showMinerLoadingForLongerLoadTimes, double minimumLoadingTime);
    // LoadScene run on the loader itself, so it goes on past the scene change to its last step.
    static void LoadLevelAsync(platform::Engine& engine, std::string levelName, bool showMinerLoadingForLongerLoadTimes,
                               double minimumLoadingTime);
    // Manual mode: shows the black cover until HideLoadingScreen or the next load request.
    static void ShowLoadingScreen(platform::Engine& engine);
    // Ends manual mode and animates the cover away; nothing outside manual mode.
    static void HideLoadingScreen(platform::Engine& engine);
    // The scene that was active when the last accepted load began; empty before the first.
    static std::string PreviousLevel(platform::Engine& engine);

    // Whether the in-animation is over (true when none is playing).
    bool HasFinishedAnimatingIn() const;
    // The end of the away animation: switches the loader off.
    void HasFinishedAnimatingnAway();
    // The scene of the last accepted load; empty before the first.
    std::string RequestedScene() const;
    bool IsManualMode() const { return isManualMode_; }

    // Settings.
    std::string minerAnimation = "Miner";  // the miner's object, shown only with "start" (see ObjectPath)

private:
    static LoadingScreen& MakeLoader(platform::Engine& engine);
    // LoadScene's routine. (A member: clang 14 cannot build a static coroutine
    // under the fuzz tree's function sanitizer.)
    platform::Routine Load(std::string levelName, bool showMiner, double minimumLoadingTime);
    // Plays the state of one of the three triggers on the animator.
    void SetTrigger(const std::string& trigger);
    // Whether this loader's background load is under way.
    bool IsLoading() const;
    // Whether load is still on its way to its scene.
    static bool IsUnderWay(const platform::SceneLoad* load, platform::Engine& engine);
    // Every frame while the loader is on, after the frame is drawn.
    platform::Routine EndOfFrameSteps();
    void EndOfFrameStep();
    // Covers the screen and starts the background load; nullptr (logged) for an unknown scene.
    std::shared_ptr<platform::SceneLoad> BeginLoad(const std::string& levelName, bool showMiner);

    platform::Weak<platform::UiAnimator> animator_;
    platform::Weak<platform::GameObject> miner_;
    std::string previousLevel_;
    std::shared_ptr<platform::SceneLoad> loadingAsyncOperation_;
    double timeStartedLoading_ = 0;
    bool isManualMode_ = false;
};

}  // namespace quendar
