#pragma once
// The fall of a beaten statue: the controller puts the statue under
// statueParent, which tips over and sinks while dust bursts at the base.
// The fallen statue stays until the battle scene ends.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class ParticleSystem;

class StatueDeath : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // How far the fall has gone, 0..1 (eased in, like a toppling weight).
    float FallProgress() const;
    // +1 to tip left, -1 to tip right: backwards for the statue under statueParent.
    float FallSide() const;

    platform::AnyLife<platform::GameObject> statueParent;
    std::string statueParentPath = "statueParent";
    float fallTime = 1.4f;
    float fallAngle = 80;    // degrees
    float sinkDepth = 0.6f;  // how far the fallen statue sinks into the ground
    std::string dustPath = "Dust";
    int dustOnImpact = 24;

private:
    platform::AnyLife<ParticleSystem> dust_;
    float t_ = 0;
    bool landed_ = false;
};

}  // namespace quendar
