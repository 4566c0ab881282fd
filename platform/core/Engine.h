#pragma once
// The engine: owns every object, the clocks, the random source, input, timed
// calls and routines, templates, scenes and the preference store, and runs
// the frame. Engines are independent: tests make their own, one at a time or
// side by side, and nothing here is global but the component registry.
//
// A frame, in order:
//   1. input (filled by the window or injected by a test before RunFrame)
//   2. the fixed steps the scaled time owes; each: starts, FixedUpdate, the
//      systems' step (physics, then trigger callbacks), input latches consumed
//   3. starts, then Update
//   4. routines, then timed calls
//   5. LateUpdate, the systems' frame work
//   6. render (when a renderer is set)
//   7. end-of-frame routines
//   8. destroyed objects removed; a scene that is ready replaces the current one
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentLists.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DrawList.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/core/TimedCalls.h"
#include "platform/core/TypeTable.h"

namespace platform {

class Renderer;
class Camera;

// A part of the engine that works beside the components (physics, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After each fixed step's FixedUpdate, and after each frame's LateUpdate. The base
    // hooks do nothing and say so, so that the engine stops calling them: most systems
    // are values kept for the game (EngineSlot) and work in neither.
    virtual void AfterFixedUpdate() { LeftToBase(kFixedHook); }
    virtual void AfterLateUpdate() { LeftToBase(kLateHook); }

private:
    friend class Engine;
    static constexpr std::uint8_t kFixedHook = 1, kLateHook = 2;
    void LeftToBase(std::uint8_t hook) { hooksLeftToBase_ |= hook; }
    std::uint8_t hooksLeftToBase_ = 0;
};

struct EngineOptions {
    std::uint64_t seed = 1;
    std::string contentRoot = TemplateLibrary::DefaultRoot();
    std::string preferencesPath;  // empty: the user's data folder
};

class CameraComponent;

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    GameClock& clock() { return clock_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineRunner& routines() { return routines_; }
    TemplateLibrary& templates() { return templates_; }
    const EngineOptions& options() const { return options_; }

    // Objects. A new object is a root (or a child of parent) and active.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds an object tree from a template; nullptr (logged) when the template
    // is missing or refused. Settings are read before any component wakes.
    GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templatePath, Vec3 position, GameObject* parent = nullptr);
    // Marks the object and its children; they are removed at the end of the frame.
    void Destroy(GameObject* object);
    // Keeps the object (a root) across scene changes.
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(const std::string& name) const;  // active objects only, any depth
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* root : roots_) root->GetComponentsInChildren<T>(found, includeInactive);
        return found;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t ObjectCount() const { return owned_.size(); }

    // Scenes by name: a builder registered here, else the template "Scenes/<name>".
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Nullptr (logged) for an unknown scene. A second request while one is pending replaces it.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Replaces the scene at the end of this frame.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    bool IsLoadingScene() const { return pendingScene_ != nullptr; }

    // Runs one frame of the given real length in seconds.
    // Without draw the frame is not drawn (a window catching up on frames it owes).
    void RunFrame(double realDelta, bool draw = true);
    // Delivers OnApplicationQuit to every awoken component.
    void Quit();

    // Systems run in the order they were added; the caller owns what it adds.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine's own instance of T, made as T(engine) and added on first use;
    // it lives until the engine is gone, after every object.
    template <class T>
    T& GetOrCreateSystem() {
        // Asked thousands of times a frame: a table lookup by type here, and the
        // scan (which also finds a system of a derived type) only once per type.
        if (EngineSystem* cached = systemsByType_.Find(typeid(T))) [[likely]]
            return *static_cast<T*>(cached);
        return FindOrMakeSystem<T>();
    }

private:
    template <class T>
    [[gnu::noinline]] T& FindOrMakeSystem() {
        T* system = nullptr;
        for (auto& owned : ownedSystems_)
            if ((system = dynamic_cast<T*>(owned.get()))) break;
        if (!system) {
            auto made = std::make_unique<T>(*this);
            system = made.get();
            ownedSystems_.push_back(std::move(made));
            AddSystem(system);
        }
        systemsByType_.Insert(typeid(T), system);
        return *system;
    }

public:

    // Rendering: without a renderer the render phase is skipped.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // The camera used to draw: the first enabled CameraComponent, else a default one.
    Camera& mainCamera();
    Color clearColor = Color::Rgb(30, 34, 40);
    // Builds the frame's draw list from every visible component.
    const DrawList& CollectDraws();
    // The frame's draw list as components build it for `target` (which they may
    // ask for its size); valid until the next collect.
    const DrawList& CollectDrawsFor(Renderer& target);
    // The draws components build for `target`, into a list the caller keeps, in
    // the order they were made: Sort it before drawing. For a frame kept to be
    // drawn later, perhaps never, so that keeping it costs no sort.
    void CollectUnsortedDrawsFor(Renderer& target, DrawList& into);
    // Draws the current state once more to another back end (captures, screenshots).
    void RenderTo(Renderer& target);

    // Component hooks, called by GameObject and Component.
    void OnComponentAdded(Component& component);
    void QueueStart(Component& component);
    void OnComponentLiveChanged(Component& component) { components_.Refresh(component); }

private:
    friend class GameObject;
    void RunFixedSteps();
    void RunStarts();
    // Calls `hook` of every system in the list, in order, and drops those whose hook is the base's.
    template <class Hook>
    void RunSystems(std::vector<EngineSystem*>& systems, std::uint8_t leftToBase, Hook hook);
    void Render();
    // Every visible component's draws, into the list, unsorted.
    void BuildDraws(DrawList& into);
    void CommitDestroys();
    void DestroyNow(GameObject* object);
    void Unparent(GameObject* object);
    void AdvanceSceneLoad();
    void BuildScene(const std::string& name);
    void ActivateStagedScene();
    GameObject* BuildFromTemplate(const json& node, const std::string& path, GameObject* parent, int depth);
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent);

    EngineOptions options_;
    GameClock clock_;
    Random random_;
    std::unique_ptr<Input> input_;
    TimedCalls timedCalls_;
    RoutineRunner routines_;
    TemplateLibrary templates_;
    // Before the systems, so that it outlives them: a system going away may still ask for another.
    TypeTable<EngineSystem> systemsByType_;
    // Before the objects, so that it outlives them: their OnDestroy may still reach a system.
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;

    ComponentCasts casts_;  // what GetComponent has learnt of the component classes
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    ComponentLists components_;
    std::vector<AnyLife<Component>> startQueue_;
    std::vector<GameObject*> pendingDestroy_;
    GameObject* holder_ = nullptr;   // inactive parent for trees being built (templates, staged scenes)
    GameObject* staging_ = nullptr;  // set while a scene is being built: new roots go under it
    bool buildingScene_ = false;  // new roots go under staging_ while a scene is built

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::shared_ptr<SceneLoad> pendingScene_;
    std::string activeScene_;

    // The systems whose AfterFixedUpdate and AfterLateUpdate are still called, in the order they were added.
    std::vector<EngineSystem*> fixedSystems_;
    std::vector<EngineSystem*> lateSystems_;
    Renderer* renderer_ = nullptr;
    DrawList drawList_;
    std::unique_ptr<Camera> defaultCamera_;
    // The camera component last found, kept while it stays in the scene: asked for many times a frame.
    Weak<CameraComponent> cameraComponent_;
};

}  // namespace platform
