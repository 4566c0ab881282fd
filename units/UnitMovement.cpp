/*
 * Turns run commands into forces on the unit's body, picks the body's drag, and keeps the unit
 * inside the field. BaseRun notes the time of a command, and UpdateDrag reads it to tell running
 * from stopping and standing. A unit behind its own wall is sent out by a run command, while the
 * enemy wall, the barricades and the band's edges set its position directly.
 */
#include "units/UnitMovement.h"

#include "units/Barricade.h"
#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "store/Skin.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

// A unit sent to garrison is left alone from the moment it is sent: tested by
// position, it would be pushed back out of the strip between the wall's
// boundary and the wall with the force it walks in with, and never get inside.
void UnitMovement::PushOutOfOwnBase() {
    if ((unit_.isGarrisoned && !unit_.IsUserControlled()) || !unit_.IsBehindWall()) return;
    const float vx = unit_.Body() ? unit_.Body()->velocity().x : 0.f;
    if (platform::Sign(vx) == unit_.TeamDirection() && !unit_.IsUserControlled()) return;
    unit_.Run(unit_.runPower * unit_.TeamDirection(), 0, true);
}

void UnitMovement::LimitToEnemyWall() {
    const Team* enemy = unit_.team ? unit_.team->enemyTeam : nullptr;
    const platform::GameObject* wall = enemy ? enemy->wall.Get() : nullptr;
    if (!wall) return;
    // The limit lies 1.2 in front of the enemy's wall: with the wall at 20 and enemy direction -1,
    // a unit at 19 is set back to 18.8. Multiplying by d below makes the same test work for the
    // side that runs towards smaller x.
    const float e = wall->transform().Position().x + enemy->direction * 1.2f;
    // An enemy implies the unit's own side: its direction is read straight from it.
    const float d = static_cast<float>(unit_.team->direction);
    if (unit_.Position().x * d > e * d) StopAt(e);
}

void UnitMovement::LimitToBarricades() {
    GameController* controller = unit_.Registry().gameController;
    const Barricades* barricades = controller ? controller->GetBarricades() : nullptr;
    if (!barricades) return;
    for (Barricade* barricade : Units<Barricade>(barricades->barricades)) {
        if (!barricade) continue;
        const float bx = barricade->transform().Position().x;
        const float x = unit_.Position().x;
        // Strict comparisons leave a unit standing exactly on the edge alone, so it is not stopped
        // there again. One exactly at the centre goes to the right edge.
        if (x > bx - unit_.BARRICADE_WIDTH && x < bx + unit_.BARRICADE_WIDTH)
            StopAt(x < bx ? bx - unit_.BARRICADE_WIDTH : bx + unit_.BARRICADE_WIDTH);
    }
}

void UnitMovement::StopAt(float x) {
    Vec3 position = unit_.transform().Position();
    position.x = x;
    unit_.transform().SetPosition(position);
    if (auto* body = unit_.Body()) {
        body->SetPosition(position.xy());
        body->SetVelocity({});
    }
}

void UnitMovement::BaseRun(float x, float y, bool shouldFaceDirection) {
    // A refused or zero command also leaves lastRunCommand as it was, so UpdateDrag soon stops
    // treating the unit as running.
    if (!unit_.CanRun() || (x == 0 && y == 0)) return;
    float v = y;
    platform::Rigidbody* body = unit_.Body();
    const float bodyY = body ? body->position().y : unit_.Position().y;
    if ((y > 0 && bodyY > BattlefieldPresenter::BattlefieldTop - 0.05f) ||
        (y < 0 && unit_.Position().y < BattlefieldPresenter::BattlefieldBottom + 0.05f))
        v = 0;
    float c = unit_.runPower;
    // Only the player's own unit runs by its skin.
    const bool controlled = unit_.IsUserControlled();
    const Skin* skinNow = controlled ? unit_.GetCurrentSkin() : nullptr;
    // At most one factor applies, and a skin's comes before the general boost, which also works
    // for units the player does not control.
    if (controlled && skinNow && skinNow->hasUserControlledExtraSpeed)
        c *= unit_.USER_CONTROLLED_EXTRA_SPEED;
    else if (controlled && skinNow && skinNow->hasUserControlledSpeedAndAttackSpeed)
        c *= unit_.USER_CONTROLLED_SPEED;
    else if (unit_.hasUserControlSpeedBoost)
        c *= unit_.DEFAULT_USER_CONTROLLED_SPEED;
    // Each axis is capped on its own: with c at 10, a command of (25, -4) becomes a force of (10,
    // -2.67).
    x = platform::Clamp(x, -c, c);
    v = platform::Clamp(v, -c, c);
    if (shouldFaceDirection) unit_.intendedRunDirection = platform::Sign(x);
    if (body) body->AddForce({x, v / 1.5f});
    unit_.lastRunCommand = unit_.Now();
}

void UnitMovement::UpdateDrag() {
    if (unit_.IsFalling()) {
        if (auto* skeleton = unit_.Skeleton()) skeleton->timeScale = 1;
        const auto* body = unit_.BodyEntry();
        // A falling unit has no drag until its body animation's time reaches 0.8, then brakes;
        // with no animation entry it brakes at once.
        SetDrag(body && body->AnimationTime() < 0.8f ? 0.f : 4.f);
        return;
    }
    float drag;
    const float sinceRun = unit_.Now() - unit_.lastRunCommand;
    // Without a stun, 0.05 since the last command gives running or blocking drag, 0.5 stopping
    // drag and 1.5 static drag. A blockingDrag of 0 falls back to runningDrag.
    if (unit_.IsStunned())
        drag = unit_.runningDrag;
    else if (sinceRun >= 0.1f)
        drag = sinceRun > 1 ? unit_.staticDrag : unit_.stoppingDrag;
    else
        drag = unit_.IsBlocking() && unit_.blockingDrag != 0 ? unit_.blockingDrag : unit_.runningDrag;
    SetDrag(drag);
}

void UnitMovement::SetDrag(float drag) {
    if (unit_.hasBeenSlowed) drag *= 1.6f;
    if (auto* body = unit_.Body()) body->SetLinearDrag(drag);
}

void UnitMovement::PhysicsDragAndBounds() {
    ClampToBand();
    if (unit_.collider2d) unit_.collider2d->SetEnabled(false);
    unit_.UpdateDrag();
}

void UnitMovement::ClampToBand() {
    auto* body = unit_.Body();
    if (!body) return;
    const Vec2 position = body->position();
    float edge;
    if (position.y > BattlefieldPresenter::BattlefieldTop + 0.0001f)
        edge = BattlefieldPresenter::BattlefieldTop;
    else if (unit_.Position().y < BattlefieldPresenter::BattlefieldBottom - 0.0001f)
        edge = BattlefieldPresenter::BattlefieldBottom;
    else
        return;
    const Vec2 velocity = body->velocity();
    body->SetPosition({position.x, edge});
    // The whole speed is turned along the edge: (3, 4) becomes (5, 0), and (-3, 4) becomes (-5,
    // 0).
    body->SetVelocity({velocity.Length() * platform::Sign(velocity.x), 0});
}

}  // namespace quendar
