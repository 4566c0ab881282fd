/*
 * Covers a scene change: Load starts a background load with activation held back, polls it once a
 * frame, and lets the new scene in when the least time has passed. A single loader per engine is
 * found through BattleRegistry and made on demand by Init. SetTrigger chooses the cover's
 * animation, EndOfFrameStep sends the cover away whenever no load is under way, and Update
 * switches the object off when the away state has finished. Manual mode suspends EndOfFrameStep,
 * so the cover stays up without a load.
 */
#include "battle/LoadingScreen.h"

#include "battle/BattleRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiAnimator.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

using platform::Engine;
using platform::Log;

namespace {
constexpr const char* kTemplate = "LoadingScreen";
}  // namespace

void LoadingScreen::VisitSettings(platform::SettingsVisitor& s) { s("minerAnimation", minerAnimation); }

LoadingScreen* LoadingScreen::Instance(Engine& engine) { return BattleRegistry::Of(engine).loadingScreen; }

void LoadingScreen::Awake() {
    BattleRegistry::Claim(BattleRegistry::Of(engine()).loadingScreen, this);
    animator_ = gameObject().GetComponent<platform::UiAnimator>();
    // With an empty path miner_ stays unset, and SetTrigger then leaves the figure out.
    if (!minerAnimation.empty()) miner_ = platform::ObjectPath::Find(gameObject(), minerAnimation);
}

void LoadingScreen::OnEnable() { StartCoroutine(EndOfFrameSteps()); }

void LoadingScreen::OnDestroy() { BattleRegistry::Release(BattleRegistry::Of(engine()).loadingScreen, this); }

void LoadingScreen::Update() {
    // The away animation's end, as the animation's own event would report it.
    const platform::UiAnimator* animator = animator_.Get();
    if (animator && animator->HasFinishedState(kAwayState)) HasFinishedAnimatingnAway();
}

LoadingScreen& LoadingScreen::Init(Engine& engine) {
    if (LoadingScreen* live = Instance(engine)) return *live;
    LoadingScreen& loader = MakeLoader(engine);
    engine.DontDestroyOnLoad(&loader.gameObject());
    // Kept inactive so that no cover shows until a load or ShowLoadingScreen switches it on.
    loader.gameObject().SetActive(false);
    return loader;
}

LoadingScreen& LoadingScreen::MakeLoader(Engine& engine) {
    if (platform::GameObject* made = engine.Instantiate(kTemplate)) {
        if (auto* loader = made->GetComponent<LoadingScreen>()) return *loader;
        engine.Destroy(made);
    }
    // Scenes must still change without the picture: an invisible loader does the work.
    Log::Error("LoadingScreen: the template \"LoadingScreen\" has no loader; scenes change without a cover");
    // The bare object has no animator, so the done trigger makes SetTrigger switch it off at once
    // instead of waiting for an animation.
    return *engine.CreateObject(kTemplate)->AddComponent<LoadingScreen>();
}

bool LoadingScreen::IsLoading() const { return IsUnderWay(loadingAsyncOperation_.get(), engine()); }

bool LoadingScreen::IsUnderWay(const platform::SceneLoad* load, Engine& engine) {
    // A scene changed directly, past the loader, takes the place of its load, which then never ends.
    return load && !load->isDone && engine.IsLoadingScene();
}

platform::Routine LoadingScreen::LoadScene(Engine& engine, std::string levelName,
                                           bool showMinerLoadingForLongerLoadTimes, double minimumLoadingTime) {
    return Init(engine).Load(std::move(levelName), showMinerLoadingForLongerLoadTimes, minimumLoadingTime);
}

platform::Routine LoadingScreen::Load(std::string levelName, bool showMiner, double minimumLoadingTime) {
    // Even a request that is dropped below ends manual mode, which hands the cover back to
    // EndOfFrameStep.
    isManualMode_ = false;
    Engine& e = engine();
    QuendarAnalytics::Of(e).ReportEventWithDetail(QuendarAnalytics::Event::LoadScene, levelName);
    if (IsLoading()) co_return;
    previousLevel_ = e.ActiveSceneName();
    Log::Info("Start loading");
    const double leastTime = showMiner ? kMinerLoadingTime : minimumLoadingTime;
    const std::shared_ptr<platform::SceneLoad> load = BeginLoad(levelName, showMiner);
    if (!load) co_return;
    // Copied to a local, like load, because the loader may be gone after a wait.
    const double start = timeStartedLoading_;
    // The routine may run on another component: after a wait the loader is reached only through this handle.
    const platform::Weak<LoadingScreen> self = this;
    // A load that is neither done nor under way has been displaced by a direct scene change; the
    // routine then ends without touching the trigger or the time scale.
    while (load->isDone || IsUnderWay(load.get(), e)) {
        const double elapsed = e.clock().UnscaledTime() - start;
        // With a least time of 0.5, a frame at 0.3 only waits, a frame at 0.52 allows activation
        // below, and the first later frame that finds the load done finishes here.
        if (load->isDone && elapsed >= leastTime) {
            // The black cover gets no trigger here; EndOfFrameStep sends it away once IsLoading
            // turns false.
            if (showMiner && self) self->SetTrigger(kDoneTrigger);
            e.clock().SetTimeScale(1);
            load->allowSceneActivation = true;
            co_return;
        }
        if (elapsed > leastTime) load->allowSceneActivation = true;
        co_await platform::WaitForNextFrame{};
    }
}

std::shared_ptr<platform::SceneLoad> LoadingScreen::BeginLoad(const std::string& levelName, bool showMiner) {
    gameObject().SetActive(true);
    SetTrigger(showMiner ? kMinerTrigger : kBlackTrigger);
    loadingAsyncOperation_ = engine().LoadSceneAsync(levelName);
    timeStartedLoading_ = engine().clock().UnscaledTime();
    // Holding activation back keeps the old scene until Load releases it. With a null handle Load
    // returns at once, and since IsLoading is then false, EndOfFrameStep removes the cover.
    if (loadingAsyncOperation_) loadingAsyncOperation_->allowSceneActivation = false;
    return loadingAsyncOperation_;
}

void LoadingScreen::LoadLevelAsync(Engine& engine, std::string levelName, bool showMinerLoadingForLongerLoadTimes,
                                   double minimumLoadingTime) {
    LoadingScreen& loader = Init(engine);
    // Init may return a new, inactive loader, so it is switched on before the coroutine is started
    // on it.
    loader.gameObject().SetActive(true);
    loader.StartCoroutine(LoadScene(engine, std::move(levelName), showMinerLoadingForLongerLoadTimes, minimumLoadingTime));
}

void LoadingScreen::ShowLoadingScreen(Engine& engine) {
    LoadingScreen& loader = Init(engine);
    // Without this flag EndOfFrameStep would find no load under way and send the cover away in its
    // next step.
    loader.isManualMode_ = true;
    loader.gameObject().SetActive(true);
    loader.SetTrigger(kBlackTrigger);
}

void LoadingScreen::HideLoadingScreen(Engine& engine) {
    LoadingScreen* loader = Instance(engine);
    // The flag test keeps a late call from closing a cover that a load request has taken over,
    // since Load clears the flag.
    if (!loader || !loader->isManualMode_) return;
    loader->isManualMode_ = false;
    loader->SetTrigger(kDoneTrigger);
}

std::string LoadingScreen::PreviousLevel(Engine& engine) {
    const LoadingScreen* loader = Instance(engine);
    return loader ? loader->previousLevel_ : std::string();
}

std::string LoadingScreen::RequestedScene() const {
    return loadingAsyncOperation_ ? loadingAsyncOperation_->name : std::string();
}

bool LoadingScreen::HasFinishedAnimatingIn() const {
    const platform::UiAnimator* animator = animator_.Get();
    if (!animator || (!animator->IsInState(kMinerState) && !animator->IsInState(kBlackState))) return true;
    return animator->StateNormalizedTime() >= 1;
}

void LoadingScreen::HasFinishedAnimatingnAway() {
    gameObject().SetActive(false);
    Log::Info("Finished animation so disable");
}

void LoadingScreen::SetTrigger(const std::string& trigger) {
    const bool miner = trigger == kMinerTrigger;
    const bool away = trigger == kDoneTrigger;
    const char* state = miner ? kMinerState : away ? kAwayState : kBlackState;
    // On done the figure is left as it is, so a miner cover moves away with the miner still on it.
    if (platform::GameObject* figure = miner_.Get(); figure && !away) figure->SetActive(miner);
    platform::UiAnimator* animator = animator_.Get();
    if (!animator) {
        // Nothing to animate: the cover is away at once.
        if (away) HasFinishedAnimatingnAway();
        return;
    }
    // EndOfFrameStep repeats the done trigger every frame until the loader is off, so a state that
    // is already current must not be started again.
    if (!animator->IsInState(state)) animator->Play(state);
}

platform::Routine LoadingScreen::EndOfFrameSteps() {
    while (true) {
        co_await platform::WaitForEndOfFrame{};
        EndOfFrameStep();
    }
}

void LoadingScreen::EndOfFrameStep() {
    if (isManualMode_) return;
    // While a load is under way the time scale is put back to 1 every frame, so a pause set in the
    // meantime does not last.
    if (!IsLoading())
        SetTrigger(kDoneTrigger);
    else
        engine().clock().SetTimeScale(1);
}

}  // namespace quendar
