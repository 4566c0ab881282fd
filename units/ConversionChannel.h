#pragma once
// The reaping channel a converting dead unit sends at a living foe (the pooled
// effect "ConversionChannel"). It flies from the caster toward its target;
// from the first frame its distance to the target grows (it has passed the
// target, or the target outruns it) it reaps: the target runs on toward the
// dead and takes no orders, for at most convertTimeLimit seconds. The target's
// side and kind never change. The channel ends early when its target dies or
// leaves the field, or when its caster dies.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class Unit;

class ConversionChannel : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Sets off from the caster toward the target.
    void ChannelStart(Unit& caster, Unit& target);
    // Lets the target go (unless another channel still reaps it) and goes back to the pool.
    void ChannelFinish();
    // Out of the pool, on its way or reaping.
    bool IsChanneling() const;
    // Whether it reaps that unit now.
    bool IsReaping(const Unit& unit) const;
    // Where it heads: the middle of the target's root collider across, the centre of its box
    // (its top once reaping) up, at the depth of its skeleton.
    platform::Vec3 TargetPosition() const;
    // The frame's work: follow, begin reaping, or finish.
    void UpdateFrame();

    // Fields, in declaration order (repeatMoveRate and convertTimeLimit from the template).
    platform::Weak<Unit> caster;
    platform::Weak<Unit> target;
    bool hasStartedReaping = false;
    float repeatMoveRate = 1;
    float convertTimeLimit = 5;
    platform::Vec3 startChannelPosition;
    float timeConverted = 0;
    float t = 0;
    float lastDistanceToTarget = std::numeric_limits<float>::max();

private:
    bool TargetIsGone() const;
    void BeginReaping(Unit& reaped);
    // The first child faces the way it flies, or the way the reaped unit faces.
    void FaceSprite(float direction);
    float Now() const;
};

}  // namespace quendar
