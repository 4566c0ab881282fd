/*
 * Flies an effect from a caster to a foe, then keeps it on the foe and holds that foe in the
 * reaped state until time runs out. ChannelStart records both units and the launch point;
 * UpdateFrame moves the effect by the elapsed time t and compares distances between frames to
 * decide when reaping begins. BeginReaping raises the flag on the foe and ChannelFinish lowers it,
 * so an end that bypassed ChannelFinish would leave the foe flagged. The object's active state
 * doubles as the record that the channel is running.
 */
#include "units/ConversionChannel.h"

#include <cmath>

#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/Zombie.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

void ConversionChannel::VisitSettings(platform::SettingsVisitor& s) {
    s("repeatMoveRate", repeatMoveRate);
    s("convertTimeLimit", convertTimeLimit);
}

float ConversionChannel::Now() const { return static_cast<float>(engine().clock().Time()); }

void ConversionChannel::ChannelStart(Unit& from, Unit& to) {
    caster = &from;
    target = &to;
    startChannelPosition = from.transform().Position();
    transform().SetPosition(startChannelPosition);
    hasStartedReaping = false;
    t = 0;
    // The largest float keeps the first frame from counting as moving away, whatever the last use
    // of this object left here.
    lastDistanceToTarget = std::numeric_limits<float>::max();
}

bool ConversionChannel::IsChanneling() const { return gameObject().activeInHierarchy(); }

bool ConversionChannel::IsReaping(const Unit& unit) const {
    return IsChanneling() && hasStartedReaping && target.Get() == &unit;
}

bool ConversionChannel::TargetIsGone() const {
    const Unit* reaped = target.Get();
    return !reaped || !reaped->gameObject().activeInHierarchy() || reaped->IsDead();
}

Vec3 ConversionChannel::TargetPosition() const {
    const Unit* reaped = target.Get();
    if (!reaped) return transform().Position();
    const Vec2 at = reaped->Position();
    const platform::Collider* root = reaped->collider2d.Get();
    const platform::BoxCollider* box = reaped->boxCollider2d.Get();
    const float x = root ? root->WorldBounds().Center().x : at.x;
    float y = at.y;
    if (box) {
        const platform::Rect bounds = box->WorldBounds();
        y = hasStartedReaping ? bounds.y + bounds.h : bounds.Center().y;
    }
    const platform::SkeletonAnimation* skeleton = reaped->Skeleton();
    const float z = skeleton ? skeleton->transform().Position().z : reaped->transform().Position().z;
    return {x, y, z};
}

void ConversionChannel::Update() { UpdateFrame(); }

void ConversionChannel::UpdateFrame() {
    // The target is checked before it is dereferenced below. With a limit of 5, reaping begun at
    // 10 ends on the first frame later than 15.
    if (TargetIsGone() || (hasStartedReaping && Now() - timeConverted > convertTimeLimit)) {
        ChannelFinish();
        return;
    }
    Unit& reaped = *target.Get();
    const Vec3 goal = TargetPosition();
    const Vec3 at = transform().Position();
    const float dist = Vec2::Distance(at.xy(), goal.xy());
    if (hasStartedReaping) {
        FaceSprite(reaped.directionFacing);
        transform().SetPosition(goal);
    } else {
        FaceSprite(goal.x < startChannelPosition.x ? -1.f : 1.f);
        if (dist > lastDistanceToTarget) {
            BeginReaping(reaped);
        } else {
            // The flight is aimed afresh from the launch point, not from the current place, so a
            // moving target swings the whole line: at rate 3 and t 2 the effect is 6 units from
            // the start.
            const Vec2 along = (goal.xy() - startChannelPosition.xy()).Normalized();
            const Vec2 next = startChannelPosition.xy() + along * (repeatMoveRate * t);
            transform().SetPosition(Vec3{next, startChannelPosition.z});
        }
    }
    lastDistanceToTarget = dist;
    t += static_cast<float>(engine().clock().DeltaTime());
}

void ConversionChannel::BeginReaping(Unit& reaped) {
    hasStartedReaping = true;
    timeConverted = Now();
    reaped.IsBeingReaped(true);
}

void ConversionChannel::FaceSprite(float direction) {
    const std::vector<platform::GameObject*>& children = gameObject().children();
    if (children.empty()) return;
    platform::Transform& sprite = children.front()->transform();
    const Vec2 scale = sprite.localScale();
    // Taking the absolute value first keeps the child's size and makes repeated calls harmless: -2
    // facing right becomes 2, and stays 2.
    sprite.SetLocalScale({std::fabs(scale.x) * (direction < 0 ? -1.f : 1.f), scale.y});
}

void ConversionChannel::ChannelFinish() {
    Unit* reaped = target.Get();
    // A channel that never began reaping raised no flag, so it must not lower one that another
    // channel may have raised.
    if (reaped && !reaped->IsDead() && hasStartedReaping) {
        // Another caster's channel may still hold the same unit: it lets go when that one ends.
        bool heldElsewhere = false;
        const Unit* from = caster.Get();
        if (const Team* casters = from ? from->team : nullptr)
            for (Unit* unit : Units(casters->units)) {
                const Zombie* other = dynamic_cast<const Zombie*>(unit);
                const ConversionChannel* channel = other ? other->Channel() : nullptr;
                if (channel && channel != this && channel->IsReaping(*reaped)) heldElsewhere = true;
            }
        if (!heldElsewhere) reaped->IsBeingReaped(false);
    }
    hasStartedReaping = false;
    target.Reset();
    caster.Reset();
    gameObject().SetActive(false);
}

}  // namespace quendar
