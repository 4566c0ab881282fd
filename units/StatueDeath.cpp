/*
 * Plays a fall once each time the component is enabled. OnEnable stands the parent upright and
 * resets the time, and Update tilts and sinks it by the same eased progress until it lands. Awake
 * must have found the parent, or nothing moves.
 */
#include "units/StatueDeath.h"

#include <algorithm>

#include "battle/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "units/Unit.h"

namespace quendar {

void StatueDeath::VisitSettings(platform::SettingsVisitor& s) {
    s("statueParent", statueParentPath);
    s("fallTime", fallTime);
    s("fallAngle", fallAngle);
    s("sinkDepth", sinkDepth);
    s("dust", dustPath);
    s("dustOnImpact", dustOnImpact);
}

void StatueDeath::Awake() {
    statueParent = platform::ObjectPath::Find(gameObject(), statueParentPath);
    if (platform::GameObject* dust = platform::ObjectPath::Find(gameObject(), dustPath))
        dust_ = dust->GetComponent<ParticleSystem>();
}

void StatueDeath::OnEnable() {
    t_ = 0;
    landed_ = false;
    if (platform::GameObject* parent = statueParent.Get()) {
        parent->transform().SetLocalRotation(0);
        parent->transform().SetLocalPosition({});
    }
}

float StatueDeath::FallSide() const {
    // A statue topples backwards, away from the side that beat it.
    const platform::GameObject* parent = statueParent.Get();
    const Unit* statue = parent ? parent->GetComponentInChildren<Unit>() : nullptr;
    // With no unit under the parent the fall goes to the +1 side.
    return statue ? statue->TeamDirection() : 1.f;
}

float StatueDeath::FallProgress() const {
    // A fall time of 0 or less counts as finished, which also avoids dividing by zero. Halfway,
    // the squared share is 0.25, so an 80 degree fall has reached 20.
    const float share = fallTime > 0 ? std::clamp(t_ / fallTime, 0.f, 1.f) : 1.f;
    return share * share;
}

void StatueDeath::Update() {
    platform::GameObject* parent = statueParent.Get();
    if (!parent || landed_) return;
    t_ += static_cast<float>(engine().clock().DeltaTime());
    const float fall = FallProgress();
    parent->transform().SetLocalRotation(fallAngle * FallSide() * fall);
    parent->transform().SetLocalPosition({0, -sinkDepth * fall, 0});
    if (fall < 1) return;
    // Ends the updates, so the dust bursts only once.
    landed_ = true;
    if (ParticleSystem* dust = dust_.Get()) dust->Emit(dustOnImpact);
}

}  // namespace quendar
