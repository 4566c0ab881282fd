/*
 * Moves the first shape renderer found to the "Stage" layer; an object without one still goes
 * through RenderLayer.
 */
#include "battle/SortingOrder.h"

#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"

namespace quendar {

void SortingOrder::Start() {
    if (auto* renderer = gameObject().GetComponentInChildren<ShapeRenderer>(true)) renderer->sortingLayer = "Stage";
    RenderLayer::SetRenderLayer(gameObject(), nullptr, 0);
}

}  // namespace quendar
