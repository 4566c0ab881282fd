#pragma once
// Conversions between our value types and Box2D's, for the physics classes'
// sources only (game code never sees Box2D).
#include <box2d/box2d.h>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace platform
