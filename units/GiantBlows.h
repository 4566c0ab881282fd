#pragma once
// The blows of the giant kinds, living and dead: a slam on the first few
// enemies near a point (barricades at twice the range), each knocked back and
// stunned, and the earthquake, a crack 7 ahead that strikes in five steps over
// 0.7 s with a growing push. A unit is struck at most once per blow; the
// pending steps of a crack end with their giant.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace quendar {

class Unit;

class GiantBlows {
public:
    // How far the earthquake's crack runs, in how many steps, and over how long.
    static constexpr float CRACK_LENGTH = 7;
    static constexpr int CRACK_POINTS = 5;
    static constexpr float CRACK_TIME = 0.7f;

    explicit GiantBlows(Unit& giant) : giant_(giant) {}

    // The thump and the dust of a blow landing at point, the dust at that scale.
    void ShowSlam(platform::Vec2 point, float dustScale);
    // A new blow: nobody has been struck by it yet.
    void BeginBlow();
    // Strikes up to limit enemies within range of point (barricades within twice the range),
    // only those ahead of the giant's facing when onlyInFront, none struck before in this blow.
    void FindTargetsToHit(platform::Vec2 point, float damage, float range, int limit, bool onlyInFront, float push);
    // One struck target: the damage (double on a statue, 2.5 times on a giant), a push and a 2 s stun.
    // Nothing for a target behind its own wall.
    void HitTarget(Unit& target, float damage, float push);
    // The earthquake from start along the giant's facing; each step strikes up to twice perPoint.
    void Earthquake(platform::Vec2 start, float damage, int perPoint);
    // Ends the crack steps still on their way.
    void StopCracks();

    std::vector<platform::Weak<Unit>> targetsToHit, targetsHit;

private:
    platform::Routine CrackPoint(platform::Vec2 point, float delay, float damage, int limit, float push);
    bool WasHit(const Unit* unit) const;

    Unit& giant_;
    std::vector<platform::RoutineHandle> cracks_;
};

}  // namespace quendar
