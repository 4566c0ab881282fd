/*
 * Creates the battle's objects in code, in one fixed order, and hands the controller the parts it
 * refers to. Nothing is returned: the engine holds the objects, and the controller keeps the
 * music, field ends, camera, canvas and HUD. A change in the order changes which components exist
 * when a later one is added.
 */
#include "hud/GameScene.h"

#include <string>

#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/ScreenEdge.h"
#include "battle/UserInterface.h"
#include "hud/ArcherPredictedArrowPath.h"
#include "hud/Hud.h"
#include "hud/HudBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Engine;
using platform::GameObject;

namespace {

// Makes one end of the field at the camera's height, so only its x tells the two ends apart.
GameObject* FieldEnd(Engine& engine, const std::string& name, float x) {
    GameObject* edge = engine.CreateObject(name);
    edge->AddComponent<ScreenEdge>();
    edge->transform().SetLocalPosition({x, GameScene::kCameraY, 0});
    return edge;
}

}  // namespace

void GameScene::Build(Engine& engine) {
    engine.CreateObject("Pools")->AddComponent<Pools>();

    GameObject* controllerObject = engine.CreateObject("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    // The looping source is added before GameBackgroundMusic, which shares its object and can then
    // find it there.
    auto* musicSource = controllerObject->AddComponent<platform::AudioSource>();
    musicSource->loop = true;
    musicSource->mixerGroup = "Music";
    controller->music = controllerObject->AddComponent<GameBackgroundMusic>();
    // The ends lie at x = -30 and 30, symmetric about the camera, which starts at x = 0.
    controller->screenEdgeLeft = FieldEnd(engine, "ScreenEdgeLeft", -kDefaultHalfField);
    controller->screenEdgeRight = FieldEnd(engine, "ScreenEdgeRight", kDefaultHalfField);

    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition({0, kCameraY, 0});
    cameraObject->AddComponent<platform::CameraComponent>()->camera.SetOrthographicSize(kCameraSize);
    controller->gameCamera = cameraObject->AddComponent<GameCamera>();

    controller->screenSpaceCanvas = engine.CreateObject("ScreenSpaceCanvas");
    // Built after the controller's other parts are wired, so by now its music, field ends, camera
    // and canvas are set.
    controller->hud = HudBuilder::Build(engine);
    engine.CreateObject("BattleInput")->AddComponent<UserInterface>();
    engine.CreateObject("ArcherPredictedArrowPath")->AddComponent<ArcherPredictedArrowPath>();
    // Scene-wide effects that live for the whole battle rather than in a pool.
    for (const char* effect : {"Effects/BestMoment", "Effects/StoneParticles", "Effects/GroundSlamDust"})
        engine.Instantiate(effect);
    // Last, so that its start finds the armies built; it removes itself outside developer mode.
    engine.Instantiate("DeveloperSnapshots");
}

}  // namespace quendar
