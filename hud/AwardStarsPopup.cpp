/*
 * Animates awarded stars into a chest bar, on unscaled time throughout. Init makes the pop-up or
 * adds to the one in the engine's slot; ScheduleLaunches books a delayed LaunchStar for each star,
 * and StarArrived then moves the bar by one and counts the star as landed. starsToLand ties these
 * together: it rises at scheduling and falls at landing, and while it is above zero only a scene
 * change takes the pop-up away. Update redraws the bar and asks ShouldGo whether to remove the
 * object.
 */
#include "hud/AwardStarsPopup.h"

#include <algorithm>
#include <cmath>

#include "hud/StarEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"
#include "store/LootBoxData.h"

namespace quendar {

using platform::GameObject;
using platform::Log;

namespace {

// The engine's one pop-up slot; it reads as none once the pop-up is destroyed.
struct PopupSlot final : platform::EngineSystem {
    explicit PopupSlot(platform::Engine&) {}
    platform::Weak<AwardStarsPopup> popup;
};

// Eases from one value to the other with 3t^2 - 2t^3, slow at both ends. A t of 0.25 has gone
// 0.156 of the way, and t beyond 0..1 holds at the nearer end.
float SmoothStep(float from, float to, float t) {
    t = platform::Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1 - t);
}

template <class T>
T* Find(GameObject& from, const std::string& path) {
    GameObject* object = path.empty() ? nullptr : platform::ObjectPath::Find(from, path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void AwardStarsPopup::Register(platform::Engine& engine) {
    LootBoxData::Of(engine).showStarsAward = [&engine](int starsBefore, int amount) {
        Init(engine, starsBefore, amount);
    };
}

AwardStarsPopup* AwardStarsPopup::Instance(platform::Engine& engine) {
    return engine.GetOrCreateSystem<PopupSlot>().popup.Get();
}

void AwardStarsPopup::Init(platform::Engine& engine, int starsBefore, int amount) {
    // With a pop-up on screen starsBefore is not used: its own currentStars already carries the
    // running count.
    if (AwardStarsPopup* shown = Instance(engine)) {
        Log::Info("Stars popup: " + std::to_string(amount) + " more stars queued");
        shown->ScheduleLaunches(amount);
        return;
    }
    Log::Info("Stars popup animation init");
    GameObject* object = engine.Instantiate(kTemplate);
    if (!object) return;  // the engine logged why
    auto* popup = object->GetComponent<AwardStarsPopup>();
    if (!popup) {
        Log::Error(std::string("Stars popup: the template \"") + kTemplate + "\" has no AwardStarsPopup");
        engine.Destroy(object);
        return;
    }
    engine.GetOrCreateSystem<PopupSlot>().popup = popup;
    popup->startScene = engine.ActiveSceneName();
    // A movement by 0 rests the bar at the old count and starts the clock that the linger time is
    // measured from.
    popup->StartBarMovement(starsBefore, 0);
    popup->currentStars = starsBefore;
    popup->ScheduleLaunches(amount);
    // Draw once now, so the template's own fill and text are not seen before the first Update.
    popup->ShowBar();
    engine.DontDestroyOnLoad(object);
}

void AwardStarsPopup::VisitSettings(platform::SettingsVisitor& s) {
    s("progressBar", progressBar);
    s("progressText", progressText);
    s("starAwardedAnimator", starAwardedAnimator);
    s("starTemplate", starTemplate);
    s("starLandingPoint", starLandingPoint);
    s("flyingStar", flyingStar);
}

void AwardStarsPopup::Awake() {
    // ScheduleLaunches invokes by this name, so the two strings must stay the same.
    RegisterMethod("LaunchStar", [this] { LaunchStar(); });
    bar_ = Find<platform::UiImage>(gameObject(), progressBar);
    text_ = Find<platform::UiText>(gameObject(), progressText);
    animator_ = Find<platform::UiAnimator>(gameObject(), starAwardedAnimator);
    landingPoint_ = starLandingPoint.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), starLandingPoint);
    starTemplate_ = starTemplate.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), starTemplate);
    if (GameObject* star = starTemplate_.Get()) star->SetActive(false);
}

void AwardStarsPopup::OnDestroy() {
    PopupSlot& slot = engine().GetOrCreateSystem<PopupSlot>();
    // Empty the slot only if it still holds this pop-up, so a newer one is not forgotten.
    if (slot.popup == this) slot.popup = nullptr;
}

void AwardStarsPopup::Update() {
    ShowBar();
    if (ShouldGo()) Remove();
}

int AwardStarsPopup::StarsPerChest() const { return LootBoxData::Of(engine()).ChestUnlockWithStarsAmount(); }

void AwardStarsPopup::ShowBar() {
    const int perChest = StarsPerChest();
    const float n = static_cast<float>(perChest);
    const float u = static_cast<float>((engine().clock().UnscaledTime() - animationStartTime) / ANIMATION_LENGTH);
    const float filled = SmoothStep(static_cast<float>(starsBefore) / n, static_cast<float>(starsBefore + amount) / n, u);
    // The whole part counts chests already filled, and the bar shows the rest. With 10 stars per
    // chest, going from 9 to 10 runs from 0.9 up to 1.0, which shows as 0: the bar empties as the
    // chest fills.
    if (platform::UiImage* image = bar_.Get()) image->SetFillAmount(filled - std::floor(filled));
    if (platform::UiText* label = text_.Get()) {
        const std::string text = std::to_string(currentStars % perChest) + "/" + std::to_string(perChest);
        if (label->text != text) label->text = text;
    }
}

bool AwardStarsPopup::ShouldGo() const {
    // The object survives scene loads, so it has to notice the change and remove itself.
    if (engine().ActiveSceneName() != startScene) return true;
    return starsToLand == 0 && engine().clock().UnscaledTime() - animationStartTime > kLingerSeconds;
}

void AwardStarsPopup::StartBarMovement(int from, int by) {
    starsBefore = from;
    amount = by;
    animationStartTime = engine().clock().UnscaledTime();
}

// Launch times continue from the last one booked. Three stars at time 100 with none waiting get
// 101.5, 102.04 and 102.58; two more at 101 start at max(103.12, 101.54) = 103.12.
void AwardStarsPopup::ScheduleLaunches(int count) {
    const double now = engine().clock().UnscaledTime();
    // The first star of an award leaves kFirstLaunch after it, unless earlier stars still wait to leave.
    double next = std::max(lastLaunchTime_ + kLaunchSpacing, now + (starsToLand > 0 ? kLaunchSpacing : kFirstLaunch));
    for (int k = 0; k < count; ++k, next += kLaunchSpacing) {
        // Jitter goes into the delay but not into lastLaunchTime_, so it does not add up. At 0.2 s
        // at most against a spacing of 0.54 s, it cannot swap two stars.
        InvokeRealTime("LaunchStar", next - now + engine().random().Value() * kLaunchJitter);
        lastLaunchTime_ = next;
    }
    // Count the stars now rather than at launch, or ShouldGo could take the pop-up away while they
    // wait.
    starsToLand += std::max(0, count);
}

void AwardStarsPopup::InvokeRealTime(const std::string& functionName, double delay) {
    Invoke(functionName, delay, platform::ClockKind::Unscaled);
}

void AwardStarsPopup::LaunchStar() {
    Log::Info("Launch star");
    GameObject* model = starTemplate_.Get();
    // The star gets the template's parent, so the anchors and position copied below mean the same
    // place for both.
    GameObject* star = engine().Instantiate(flyingStar, model ? model->parent() : &gameObject());
    // Without this the star would stay in starsToLand and the pop-up would linger until the scene
    // changes.
    if (!star) return StarArrived();  // nothing can fly; the bar still counts the star
    auto* from = model ? model->GetComponent<platform::RectTransform>() : nullptr;
    auto* to = star->GetComponent<platform::RectTransform>();
    if (from && to) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
        to->sizeDelta = from->sizeDelta;
    }
    star->SetActive(true);
    StarEffect* effect = star->GetComponent<StarEffect>();
    if (!effect) effect = star->AddComponent<StarEffect>();
    effect->Init(landingPoint_.Get(), this);
}

void AwardStarsPopup::StarArrived() {
    // Start the movement before counting the star, since it runs from the old count to the new
    // one. If the previous movement is still running, the bar jumps to that movement's end.
    StartBarMovement(currentStars, 1);
    ++currentStars;
    starsToLand = std::max(0, starsToLand - 1);
    if (platform::UiAnimator* animator = animator_.Get()) animator->SetTrigger("awardStar");
    ShowBar();
    if (currentStars != StarsPerChest()) return;
    if (const auto& show = LootBoxData::Of(engine()).showAwardedChest) show();
    SoundManager::PlaySoundUserInterface(engine(), "Star_Chest_Full", 1);
}

void AwardStarsPopup::Remove() { engine().Destroy(&gameObject()); }

}  // namespace quendar
