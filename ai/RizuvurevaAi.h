#pragma once
// The sword fighter's step: a jump attack when it runs at a target it will
// land on, then the base step.
#include "ai/Ai.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody;
}

namespace quendar {

class Rizuvureva;

class RizuvurevaAi : public Ai {
public:
    // Runs faster than this (units per second along x) before it may jump.
    static constexpr float JUMP_RUN_SPEED = 2;

    explicit RizuvurevaAi(Rizuvureva& rizuvureva);

    void Update() override;

    platform::AnyLife<platform::Rigidbody> rigidbody2d;

private:
    bool ShouldJumpAttack();

    Rizuvureva& rizuvureva_;
};

}  // namespace quendar
