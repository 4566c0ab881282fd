/*
 * Turns a "Fire" trigger into a swelling that shrinks back to normal size while the lens flash is
 * lit. A single timer drives both; it is negative while nothing has fired since the component was
 * enabled.
 */
#include "units/StatueTower.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace quendar {

void StatueTower::VisitSettings(platform::SettingsVisitor& s) {
    s("recoilTime", recoilTime);
    s("recoilAmount", recoilAmount);
    s("lens", lens);
}

void StatueTower::Awake() {
    platform::GameObject* lensObject = gameObject().FindDescendant(lens);
    flash_ = lensObject ? lensObject->FindChild("Flash") : nullptr;
}

void StatueTower::OnEnable() {
    sinceFired_ = -1;
    transform().SetLocalScale({1, 1});
    if (platform::GameObject* flash = flash_.Get()) flash->SetActive(false);
}

void StatueTower::SetTrigger(const std::string& name) {
    if (name != "Fire") return;
    sinceFired_ = 0;
    if (platform::GameObject* flash = flash_.Get()) flash->SetActive(true);
}

void StatueTower::Update() {
    if (sinceFired_ < 0) return;
    sinceFired_ += static_cast<float>(engine().clock().DeltaTime());
    // Falls from 1 to 0 over the recoil: with 0.3 s and 0.15, the scale is 1.075 at 0.15 s.
    const float left = 1 - sinceFired_ / recoilTime;
    const float swell = left > 0 ? 1 + recoilAmount * left : 1;
    transform().SetLocalScale({swell, swell});
    // The timer runs on after the recoil because SinceFired reports it.
    if (left <= 0)
        if (platform::GameObject* flash = flash_.Get()) flash->SetActive(false);
}

}  // namespace quendar
