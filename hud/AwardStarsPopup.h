#pragma once
// The stars pop-up (template "AwardStars"): awarded stars fly one by one into
// a chest bar that fills toward the next chest, wrapping to empty when a chest
// is full. At most one shows; it outlives scene changes but goes when the
// first scene changes, or once every star has landed and the bar has stood
// still for kLingerSeconds. Its clock is the real one, so it moves while the
// game is paused. An award while it shows queues its stars behind the ones
// still to come.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class UiAnimator;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class AwardStarsPopup : public platform::Component {
public:
    static constexpr const char* kTemplate = "AwardStars";
    // One bar movement, in seconds.
    static constexpr float ANIMATION_LENGTH = 0.3f;
    // The pop-up stays this long after its bar last moved.
    static constexpr float kLingerSeconds = 3.0f;
    // The first star leaves after kFirstLaunch; then one every kLaunchSpacing, each up to kLaunchJitter later.
    static constexpr float kFirstLaunch = 1.5f;
    static constexpr float kLaunchSpacing = 0.3f * 1.8f;
    static constexpr float kLaunchJitter = 0.2f;

    // Makes the engine's loot box store show its awards with this pop-up.
    static void Register(platform::Engine& engine);
    // Shows amount stars added to starsBefore, or queues them on the pop-up on screen.
    static void Init(platform::Engine& engine, int starsBefore, int amount);
    // The pop-up on screen; nullptr when none is.
    static AwardStarsPopup* Instance(platform::Engine& engine);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A flying star has landed: the bar moves on by one; a full chest is announced.
    void StarArrived();
    // Sends the next star off toward the landing point.
    void LaunchStar();
    // Calls the operation named functionName after delay seconds of real time.
    void InvokeRealTime(const std::string& functionName, double delay);
    // Takes the pop-up away.
    void Remove();

    // The bar's fill and text for now (the per-frame step without the removal).
    void ShowBar();
    // Whether the pop-up has had its time or its scene has gone.
    bool ShouldGo() const;

    int starsBefore = 0;
    int amount = 0;
    double animationStartTime = 0;
    int currentStars = 0;
    std::string startScene;
    // Stars scheduled or flying, not yet landed.
    int starsToLand = 0;

    // Settings: object paths under the pop-up, and the flying star's template.
    std::string progressBar = "Bar/Fill";
    std::string progressText = "Bar/Text";
    std::string starAwardedAnimator = "Bar";
    std::string starTemplate = "StarTemplate";
    std::string starLandingPoint = "StarLandingPoint";
    std::string flyingStar = "UI/FlyingStar";

private:
    // Starts a bar movement of by stars from stars.
    void StartBarMovement(int from, int by);
    // Schedules count launches after the ones already scheduled.
    void ScheduleLaunches(int count);
    int StarsPerChest() const;

    platform::Weak<platform::UiImage> bar_;
    platform::Weak<platform::UiText> text_;
    platform::Weak<platform::UiAnimator> animator_;
    platform::Weak<platform::GameObject> starTemplate_;
    platform::Weak<platform::GameObject> landingPoint_;
    // Real time at which the last scheduled star leaves.
    double lastLaunchTime_ = 0;
};

}  // namespace quendar
