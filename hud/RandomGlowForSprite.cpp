/*
 * Lets RandomGlow's step read and write a shape's fill alpha, looked up afresh on every call.
 */
#include "hud/RandomGlowForSprite.h"

#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"

namespace quendar {

bool RandomGlowForSprite::GetAlpha(float& alpha) const {
    const auto* shape = gameObject().GetComponent<ShapeRenderer>();
    if (shape) alpha = shape->fill.a;
    // False makes Step skip the frame; alpha is then left unset.
    return shape != nullptr;
}

void RandomGlowForSprite::SetAlpha(float alpha) {
    if (auto* shape = gameObject().GetComponent<ShapeRenderer>()) shape->fill.a = alpha;
}

}  // namespace quendar
