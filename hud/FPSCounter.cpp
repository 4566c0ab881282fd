/*
 * Keeps a running average of the unscaled frame time in Update and lets a repeating ShowRate turn
 * it into a whole number of frames a second.
 */
#include "hud/FPSCounter.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "services/DevMode.h"

namespace quendar {

void FPSCounter::Start() {
    // Outside developer mode the object goes off before the repeating call is set up.
    if (!DevMode::IsInDevMode(engine())) {
        gameObject().SetActive(false);
        return;
    }
    text_ = gameObject().GetComponentInChildren<platform::UiText>(true);
    RegisterMethod("ShowRate", [this] { ShowRate(); });
    InvokeRepeating("ShowRate", period, period);
}

void FPSCounter::Update() {
    const auto frame = static_cast<float>(engine().clock().UnscaledDeltaTime());
    // A frame of no length carries no rate and would pull the average toward 0, which ShowRate
    // divides by.
    if (frame <= 0) return;
    // The first measured frame is the starting point, so the first reading is a real rate.
    if (smoothed_ <= 0)
        smoothed_ = frame;
    else if (engine().clock().TimeScale() == 1)
        smoothed_ += (frame - smoothed_) * smoothing;
}

void FPSCounter::ShowRate() {
    platform::UiText* text = text_.Get();
    if (!text || smoothed_ <= 0) return;
    // A smoothed time of 0.0167 s gives about 59.9 and reads "60".
    text->text = std::to_string(static_cast<long>(std::nearbyint(1 / smoothed_)));
}

}  // namespace quendar
