#pragma once
// The giant's step: its earthquake when its target's attack spot is near
// (the cast keeps its own cooldown), then the base step.
#include "ai/Ai.h"

namespace quendar {

class Giant;

class GiantAi : public Ai {
public:
    // How near the attack spot must be along x for the earthquake.
    static constexpr float QUAKE_REACH = 2.5f;

    explicit GiantAi(Giant& giant);

    void Update() override;
    // The template lets it quake, it has a target, and the target's attack spot is near.
    bool ShouldCastStun();

private:
    Giant& giant_;
};

}  // namespace quendar
