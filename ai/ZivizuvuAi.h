#pragma once
// The spear fighter's step: one spear throw at a target 3 to 8 ahead and
// level with it, a rare head-butt instead of a plain attack, and a shield
// raised against foes and arrows.
#include "ai/Ai.h"

namespace quendar {

class Zivizuvu;

class ZivizuvuAi : public Ai {
public:
    static constexpr float HEAD_BUTT_CHANCE = 0.05f;
    static constexpr float ARROW_THREAT_MEMORY = 30;

    explicit ZivizuvuAi(Zivizuvu& zivizuvu);

    void Update() override;
    bool Attack() override;
    void UpdateBlock() override;

    // One more throw is allowed (the madness spell grants it).
    void EnableASingleSpearThrow() { canThrowASpear = true; }
    // Enemy arrows were in flight within the last 30 s.
    bool IsAnyArrowThreat();

    bool canThrowASpear = false;
    float _lastArrowThreatTime = -ARROW_THREAT_MEMORY;

private:
    bool ShouldThrowSpear() const;
    bool IgnoresThreatWhileRunning() const;

    Zivizuvu& zivizuvu_;
};

}  // namespace quendar
