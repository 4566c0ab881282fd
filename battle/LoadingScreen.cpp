#include "battle/LoadingScreen.h"

#include "battle/BattleRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoad.h"

namespace quendar {

LoadingScreen* LoadingScreen::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).loadingScreen; }

void LoadingScreen::Awake() { BattleRegistry::Claim(BattleRegistry::Of(engine()).loadingScreen, this); }

void LoadingScreen::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).loadingScreen, this);
}

LoadingScreen& LoadingScreen::Get(platform::Engine& engine) {
    if (LoadingScreen* live = Instance(engine)) return *live;
    platform::GameObject* object = engine.CreateObject("LoadingScreen");
    engine.DontDestroyOnLoad(object);
    return *object->AddComponent<LoadingScreen>();
}

void LoadingScreen::ShowLoadingScreen(platform::Engine& engine) { Get(engine).isShowing = true; }

platform::Routine LoadingScreen::LoadScene(std::string levelName, bool showMinerLoadingForLongerLoadTimes,
                                           double minimumLoadingTime) {
    if (isLoading) {
        platform::Log::Info("Already loading a scene; dropped the request for " + levelName);
        co_return;
    }
    platform::Engine& e = engine();
    sceneRequested = levelName;
    sceneBeingLeft = e.ActiveSceneName();
    auto load = e.LoadSceneAsync(levelName);
    if (!load) co_return;
    isLoading = true;
    isShowing = true;
    load->allowSceneActivation = false;
    const double start = e.clock().UnscaledTime();
    co_await platform::WaitUntil{[&e, load, start, minimumLoadingTime] {
        return load->built && e.clock().UnscaledTime() - start >= minimumLoadingTime;
    }};
    // From here the scene may take over at the end of this frame, which ends
    // the caller's routine with the old scene: the loader's flags are cleared now.
    isLoading = false;
    isShowing = false;
    load->allowSceneActivation = true;
}

}  // namespace quendar
