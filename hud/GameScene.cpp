#include "hud/GameScene.h"

#include <string>

#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/HudText.h"
#include "battle/Pools.h"
#include "battle/ScreenEdge.h"
#include "battle/UserInterface.h"
#include "battle/WinMenu.h"
#include "hud/Hud.h"
#include "hud/PauseMenu.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec2;

namespace {

GameObject* Child(Engine& engine, GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = engine.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

GameObject* Label(Engine& engine, GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                  float size, Color color = Color::White()) {
    GameObject* object = Child(engine, parent, name);
    auto* label = object->AddComponent<HudText>();
    label->text = text;
    label->position = at;
    label->size = size;
    label->color = color;
    return object;
}

GameObject* FieldEnd(Engine& engine, const std::string& name, float x) {
    GameObject* edge = engine.CreateObject(name);
    edge->AddComponent<ScreenEdge>();
    edge->transform().localPosition = {x, GameScene::kCameraY, 0};
    return edge;
}

WinMenu* BuildWinScreen(Engine& engine, GameObject* winScreen) {
    auto* menu = winScreen->AddComponent<WinMenu>();
    const Color gold = Color::Rgb(255, 214, 90);
    menu->titleText = Label(engine, winScreen, "Title", "Victory!", {960, 300}, 110, gold);
    menu->timeText = Label(engine, winScreen, "Time", "", {960, 450}, 48);
    menu->winMessageText = Label(engine, winScreen, "WinMessage", "", {960, 560}, 40);
    menu->gemsText = Label(engine, winScreen, "Gems", "", {960, 680}, 44, gold);
    menu->gemsEndlessText = Label(engine, winScreen, "GemsEndless", "", {960, 680}, 44, gold);
    for (auto* part : {&menu->endlessBackground, &menu->tournamentModeProfiles, &menu->gemLandingPad,
                       &menu->gemLandingPadTournament})
        *part = Child(engine, winScreen, "Part");
    menu->endlessBackground->SetName("EndlessBackground");
    menu->tournamentModeProfiles->SetName("TournamentModeProfiles");
    menu->gemLandingPad->SetName("GemLandingPad");
    menu->gemLandingPadTournament->SetName("GemLandingPadTournament");
    return menu;
}

Hud* BuildHud(Engine& engine) {
    GameObject* root = engine.CreateObject("Hud");
    auto* hud = root->AddComponent<Hud>();
    GameObject* canvas = Child(engine, root, "HudCanvas");
    hud->canvases.push_back(canvas);

    GameObject* scroll = Child(engine, canvas, "StartOfGameScroll");
    hud->startOfGameScroll = scroll->AddComponent<StartOfGameScroll>();
    hud->startOfGameScroll->endlessUndeadSurvivorsDisplay = Child(engine, scroll, "EndlessUndeadSurvivors", false);

    hud->pauseMenu = Child(engine, canvas, "PauseMenu", false);
    hud->pauseMenu->AddComponent<PauseMenu>();
    hud->winScreen = Child(engine, canvas, "WinScreen", false);
    BuildWinScreen(engine, hud->winScreen.Get());
    hud->defeatScreen = Child(engine, canvas, "DefeatScreen", false);
    Label(engine, hud->defeatScreen.Get(), "Title", "Defeat", {960, 400}, 110, Color::Rgb(230, 90, 80));
    hud->tutorialMessage = Child(engine, canvas, "TutorialMessage", false);
    hud->tutorialMessage->AddComponent<TutorialMessage>();
    Child(engine, canvas, "TutorialArrow")->AddComponent<TutorialArrow>();
    hud->levelObjectivePanel = Child(engine, canvas, "LevelObjectivePanel", false);
    hud->levelObjectiveText = Label(engine, hud->levelObjectivePanel.Get(), "LevelObjectiveText", "", {960, 120}, 40);
    hud->personalityMessage = Child(engine, canvas, "PersonalityMessage", false);
    hud->levelRewardPanel = Child(engine, canvas, "LevelRewardPanel", false);
    hud->unitUnlockedMenu = Child(engine, canvas, "UnitUnlockedMenu", false);
    hud->endlessUndeadCanNotSaveAndQuit = Child(engine, canvas, "EndlessUndeadCanNotSaveAndQuit", false);
    hud->inventoryHud = Child(engine, canvas, "InventoryHud");
    hud->skipTutorialButton = Child(engine, canvas, "SkipTutorialButton", false);
    // Where the stance buttons sit (reference pixels), for the tutorial arrow.
    hud->attackButton.position = {1820, 980};
    hud->defendButton.position = {1700, 980};
    hud->garrisonButton.position = {1580, 980};
    return hud;
}

}  // namespace

void GameScene::Build(Engine& engine) {
    engine.CreateObject("Pools")->AddComponent<Pools>();

    GameObject* controllerObject = engine.CreateObject("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    auto* musicSource = controllerObject->AddComponent<platform::AudioSource>();
    musicSource->loop = true;
    musicSource->mixerGroup = "Music";
    controller->music = controllerObject->AddComponent<GameBackgroundMusic>();
    controller->screenEdgeLeft = FieldEnd(engine, "ScreenEdgeLeft", -kDefaultHalfField);
    controller->screenEdgeRight = FieldEnd(engine, "ScreenEdgeRight", kDefaultHalfField);

    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->transform().localPosition = {0, kCameraY, 0};
    cameraObject->AddComponent<platform::CameraComponent>()->camera.SetOrthographicSize(kCameraSize);
    controller->gameCamera = cameraObject->AddComponent<GameCamera>();

    controller->screenSpaceCanvas = engine.CreateObject("ScreenSpaceCanvas");
    controller->hud = BuildHud(engine);
    engine.CreateObject("BattleInput")->AddComponent<UserInterface>();
    // Scene-wide effects that live for the whole battle rather than in a pool.
    for (const char* effect : {"Effects/BestMoment", "Effects/StoneParticles", "Effects/GroundSlamDust"})
        engine.Instantiate(effect);
}

}  // namespace quendar
