/*
 * Takes an effect from the pools, sets its sorting layer, places it and then sets its depth.
 * Callers must expect nullptr, both for a place out of view and for an effect the pools do not
 * give.
 */
#include "battle/EffectsSpawner.h"

#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"

namespace quendar {

platform::GameObject* EffectsSpawner::SpawnEffect(platform::Engine& engine, const std::string& effectName, platform::Vec3 location,
                                                  const std::string& layer) {
    GameController* controller = GameController::Instance(engine);
    GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    // Tested before the pool is asked, so an unseen effect is not taken out. No controller or no
    // camera counts as out of view.
    if (!camera || !camera->IsOnScreen(location)) return nullptr;
    platform::GameObject* effect = Pools::GetEffect(engine, effectName);
    if (!effect) return nullptr;
    if (auto* renderer = effect->GetComponentInChildren<ShapeRenderer>()) renderer->sortingLayer = layer;
    effect->transform().SetPosition(location);
    RenderLayer::SetRenderLayer(*effect, nullptr, 0);
    return effect;
}

}  // namespace quendar
