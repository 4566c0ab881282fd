/*
 * Runs the frame loop and keeps the object tree behind it: owned_ holds the objects, while roots_
 * and the children_ lists link them. Template trees grow under the inactive holder_ and staged
 * scenes under the inactive staging_, so their components stay asleep until the tree is moved out.
 * Destroy merely marks and queues; DestroyNow does the removal, at the end of a frame, on a scene
 * change, when a staged scene is replaced or when the engine goes. RunFrame fixes the order of the
 * phases, and scene changes come last, after the component passes are over.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/CameraComponent.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Renderer.h"

namespace platform {
namespace {
// BuildFromTemplate adds one for a child level as well as for a reference, so both share this
// limit: depth 16 is still built, 17 is refused.
constexpr int kMaxTemplateDepth = 16;  // nested template references deeper than this are a cycle

// The entry's list under key (its kind already checked), or an empty one; by
// reference, since a copy of a template's children copies all of their settings.
const json& ListIn(const json& entry, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const json kNone = json::array();
    auto it = entry.find(key);
    return it == entry.end() ? kNone : *it;
}
}  // namespace

// options has been moved from once options_ is set, so the later initializers read options_.
// timedCalls_ and routines_ take clock_, which must stay declared before them.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      input_(std::make_unique<Input>()),
      timedCalls_(clock_),
      routines_(clock_),
      templates_(options_.contentRoot),
      defaultCamera_(std::make_unique<Camera>()) {
    // Two hidden, inactive parents that are not roots of the scene.
    for (GameObject** hidden : {&holder_, &staging_}) {
        // Put into owned_ directly instead of through Adopt, which would list them in roots_,
        // where searches and scene changes would reach them. ObjectCount does include them.
        auto object = std::make_unique<GameObject>(*this, hidden == &holder_ ? "(instantiating)" : "(next scene)");
        object->activeSelf_ = false;
        *hidden = object.get();
        // std::move is just a cast here; the pointer leaves object inside emplace, after
        // object.get() has been evaluated.
        owned_.emplace(object.get(), std::move(object));
    }
    staging_->persistent_ = true;
    holder_->persistent_ = true;
}

// Runs while the members are still alive, so an OnDestroy can use the clock, input and systems.
// The lists are copied because DestroyNow takes objects out of the originals.
Engine::~Engine() {
    const std::vector<GameObject*> roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    for (GameObject* hidden : {holder_, staging_}) {
        const std::vector<GameObject*> children = hidden->children_;
        for (auto* child : children) DestroyNow(child);
        owned_.erase(hidden);
    }
}

// Takes ownership and links the object before its active state is worked out. A root counts as
// having an active parent.
GameObject* Engine::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    owned_.emplace(raw, std::move(object));
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(raw);
    else
        roots_.push_back(raw);
    raw->PropagateActive(parent ? parent->activeInHierarchy_ : true);
    return raw;
}

// While a scene is built, a parentless object goes under staging_, so it stays inactive until
// ActivateStagedScene makes it a root.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    if (!parent && buildingScene_) parent = staging_;
    return Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

void Engine::OnComponentAdded(Component& component) { components_.Add(component); }

// Held by a handle, as the component may be gone before RunStarts gets to it.
void Engine::QueueStart(Component& component) { startQueue_.emplace_back(&component); }

GameObject* Engine::Instantiate(const std::string& templatePath, GameObject* parent) {
    const json* node = templates_.Get(templatePath);
    if (!node) return nullptr;
    // Built under an inactive holder so that every setting is in place before anything wakes.
    GameObject* root = BuildFromTemplate(*node, templatePath, holder_, 0);
    if (!root) return nullptr;
    if (!parent && buildingScene_) parent = staging_;
    // Leaving the inactive holder is what lets the tree become active, so this must stay after the
    // build has succeeded.
    root->SetParent(parent, false);
    return root;
}

GameObject* Engine::Instantiate(const std::string& templatePath, Vec3 position, GameObject* parent) {
    GameObject* root = Instantiate(templatePath, parent);
    // Applied after the tree has its parent: code that runs during the parenting still sees the
    // template's own position, while Start, which waits in the queue, sees this one.
    if (root) root->transform().SetPosition(position);
    return root;
}

// Builds one node and, by recursion, its children. A reference is built first and the node is then
// laid over that same object: a node named "B" that refers to a template named "A" gives one
// object called "B", with its own components and children added to those of "A". On failure it
// logs and returns null.
GameObject* Engine::BuildFromTemplate(const json& node, const std::string& path, GameObject* parent, int depth) {
    if (depth > kMaxTemplateDepth) {
        Log::Error("template \"" + path + "\": nested templates go too deep (a cycle?)");
        return nullptr;
    }
    if (!node.is_object()) {
        Log::Error("template \"" + path + "\": an object entry is not a JSON object");
        return nullptr;
    }
    // Checked before the typed reads below, since get and value throw when a field has the wrong
    // JSON type.
    if (const std::string& why = templates_.StructureProblem(node); !why.empty()) {
        Log::Error("template \"" + path + "\" refused: " + why);
        return nullptr;
    }
    GameObject* object = nullptr;
    if (auto ref = node.find("template"); ref != node.end()) {
        const json* inner = templates_.Get(ref->get<std::string>());
        if (!inner) return nullptr;
        object = BuildFromTemplate(*inner, ref->get<std::string>(), parent, depth + 1);
        if (!object) return nullptr;
    } else {
        object = CreateObject(node.value("name", std::string("GameObject")), parent);
    }
    // A reference's own fields override what the referenced template says.
    object->SetName(node.value("name", object->name()));
    // Current values serve as defaults here and below, so a field the node leaves out keeps what
    // the referenced template set.
    object->SetTag(node.value("tag", object->tag()));
    auto read = SettingsVisitor::Reader(node, "template \"" + path + "\"");
    int layer = object->layer();
    read("layer", layer);
    object->SetLayer(layer);
    Transform& t = object->transform();
    Vec3 position = t.localPosition();
    float rotation = t.localRotation();
    Vec2 scale = t.localScale();
    read("position", position);
    read("rotation", rotation);
    read("scale", scale);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    // The half-built object is only queued for removal and stays under its parent until
    // CommitDestroys. A refused child makes its parent refuse too, so the failure climbs to the
    // top and the whole tree is dropped.
    auto refuse = [&](const std::string& why) {
        Log::Error("template \"" + path + "\" refused: " + why);
        Destroy(object);
        return nullptr;
    };
    for (const json& entry : ListIn(node, "components")) {
        const std::string type = entry.value("type", std::string());
        auto component = ComponentRegistry::Instance().Create(type);
        if (!component) return refuse("unknown component \"" + type + "\"");
        auto settings =
            SettingsVisitor::Reader(entry, "template \"" + path + "\" component " + type, &templates_.sharedReads());
        component->VisitSettings(settings);
        // Checked before AddComponent: a refused component is still owned by the local pointer and
        // goes away without having been attached.
        if (auto why = component->CheckSettings(); !why.empty()) return refuse(type + ": " + why);
        component->enabled_ = entry.value("enabled", true);
        object->AddComponent(std::move(component));
    }
    for (const json& child : ListIn(node, "children"))
        if (!BuildFromTemplate(child, path, object, depth + 1)) return refuse("a child could not be built");
    // Set directly, with nothing to propagate, because the tree is still under the inactive
    // holder; it takes effect when the tree is moved out.
    object->activeSelf_ = node.value("active", object->activeSelf_);
    return object;
}

// Marks the whole subtree but queues just its top, as DestroyNow takes the children along. A
// second call, or one for a child of a marked object, does nothing.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    struct Mark {
        static void Subtree(GameObject* o) {
            o->MarkDestroyRequested();
            for (auto* c : o->children_) Subtree(c);
        }
    };
    Mark::Subtree(object);
    pendingDestroy_.push_back(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // ActivateStagedScene looks at persistent_ on roots alone, so a child has to become a root to
    // be kept.
    if (object->parent_) object->SetParent(nullptr);
    object->persistent_ = true;
}

void Engine::Unparent(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    object->parent_ = nullptr;
}

// Removes a subtree at once, children before parent and last child first. The pointer is invalid
// afterwards.
void Engine::DestroyNow(GameObject* object) {
    // A copy, because each child's Unparent erases it from children_.
    const std::vector<GameObject*> children = object->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow(*it);
    object->MarkDestroyRequested();
    if (object->activeInHierarchy_) {
        object->Deactivate();
        object->SetActiveInHierarchy(false);
    }
    routines_.StopOwnedBy(*object);
    for (auto& c : object->components_) {
        // A component that did not wake gets no OnDestroy. Timed calls are cancelled after it, so
        // those it schedules for itself are dropped as well.
        if (c->awoken_) c->OnDestroy();
        timedCalls_.CancelAll(*c);
        c->MarkDead();
        components_.Remove(*c);
    }
    object->MarkDead();
    Unparent(object);
    // The object may still be queued, for instance when its parent is destroyed first; a leftover
    // entry would point to freed memory.
    pendingDestroy_.erase(std::remove(pendingDestroy_.begin(), pendingDestroy_.end(), object), pendingDestroy_.end());
    owned_.erase(object);
}

// Loops until the queue is empty, since an OnDestroy may queue more. With a child and then its
// parent queued, the parent is popped first, and DestroyNow removes the child along with its
// entry.
void Engine::CommitDestroys() {
    while (!pendingDestroy_.empty()) {
        GameObject* object = pendingDestroy_.back();
        pendingDestroy_.pop_back();
        if (owned_.count(object)) DestroyNow(object);
    }
    components_.Compact();
}

// Depth first, in root order, parent before children: a match deep under the first root wins over
// a second root of that name. An inactive object hides its whole subtree.
GameObject* Engine::Find(const std::string& name) const {
    struct Search {
        static GameObject* In(GameObject* o, const std::string& n) {
            if (!o->activeInHierarchy()) return nullptr;
            if (o->name() == n) return o;
            for (auto* c : o->children())
                if (auto* f = In(c, n)) return f;
            return nullptr;
        }
    };
    for (auto* root : roots_)
        if (auto* found = Search::In(root, name)) return found;
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    struct Search {
        static void In(GameObject* o, const std::string& t, std::vector<GameObject*>& out) {
            if (!o->activeInHierarchy()) return;
            // Unlike Find, goes on below a match, so nested objects with the same tag are all
            // listed.
            if (o->CompareTag(t)) out.push_back(o);
            for (auto* c : o->children()) In(c, t, out);
        }
    };
    for (auto* root : roots_) Search::In(root, tag, found);
    return found;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Registering a name again replaces its builder. BuildScene prefers a builder to a template of the
// same name.
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) || templates_.Exists("Scenes/" + name);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not known");
        return nullptr;
    }
    // Staged objects exist only once the pending scene has been built. They go now, or they would
    // be activated together with the new scene.
    if (pendingScene_ && pendingScene_->built) {
        const std::vector<GameObject*> staged = staging_->children_;
        for (auto* o : staged) DestroyNow(o);
    }
    pendingScene_ = std::make_shared<SceneLoad>();
    pendingScene_->name = name;
    // AdvanceSceneLoad waits for a later frame count: a request made during frame 10 is built at
    // the end of frame 11.
    pendingScene_->requestedFrame = clock_.FrameCount();
    return pendingScene_;
}

void Engine::LoadScene(const std::string& name) {
    auto load = LoadSceneAsync(name);
    if (load) load->requestedFrame = -1;  // built at the end of this very frame
}

void Engine::BuildScene(const std::string& name) {
    buildingScene_ = true;
    if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end())
        it->second(*this);
    else
        Instantiate("Scenes/" + name);
    buildingScene_ = false;
}

// Building and activating can happen in one call. If allowSceneActivation is false, the built
// scene waits under staging_ with progress at 0.9, and the flag is looked at again at the end of
// the next frame.
void Engine::AdvanceSceneLoad() {
    if (!pendingScene_) return;
    auto load = pendingScene_;
    if (!load->built && clock_.FrameCount() > load->requestedFrame) {
        BuildScene(load->name);
        load->built = true;
        load->progress = 0.9f;
    }
    if (load->built && load->allowSceneActivation) ActivateStagedScene();
}

void Engine::ActivateStagedScene() {
    auto load = pendingScene_;
    // Cleared before any object is touched: an OnDestroy that loads another scene then makes a
    // fresh request, instead of finding this one built and destroying the staged objects.
    pendingScene_.reset();
    const std::vector<GameObject*> roots = roots_;
    for (auto* root : roots)
        if (!root->persistent_) DestroyNow(root);
    components_.Compact();
    // Set between the two steps, so the old scene's OnDestroy still reads the old name and the new
    // objects wake under the new one.
    activeScene_ = load->name;
    clock_.MarkSceneLoaded();
    const std::vector<GameObject*> staged = staging_->children_;
    for (auto* o : staged) o->SetParent(nullptr, false);
    load->progress = 1;
    load->isDone = true;
}

// Takes the queue in batches, because a Start may queue more, and those run in this same call. A
// component that is inactive or disabled when reached is dropped, and needs another QueueStart to
// get its Start.
void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<AnyLife<Component>> queue;
        queue.swap(startQueue_);
        for (auto& handle : queue) {
            Component* c = handle.Get();
            if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
            // Set before Refresh and Start, so the lists see the new state and a component queued
            // twice starts once.
            c->started_ = true;
            components_.Refresh(*c);
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    while (clock_.BeginFixedStep()) {
        RunStarts();
        components_.ForEachLive(ComponentLists::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        RunSystems(fixedSystems_, EngineSystem::kFixedHook, [](EngineSystem& s) { s.AfterFixedUpdate(); });
        // Inside the loop, so that a latched press is not seen again by the next step of the same
        // frame; in a frame that owes no step the latches are kept.
        input_->ConsumeFixedStepLatches();
        clock_.EndFixedStep();
    }
}

void Engine::RunFrame(double realDelta, bool draw) {
    clock_.BeginFrame(realDelta);
    RunFixedSteps();
    // Needed again, as the fixed loop may have run no step, or its last step may have created
    // objects.
    RunStarts();
    components_.ForEachLive(ComponentLists::Update, [](Component& c) { c.Update(); });
    routines_.Tick(RoutineRunner::Phase::Frame);
    timedCalls_.Tick();
    components_.ForEachLive(ComponentLists::LateUpdate, [](Component& c) { c.LateUpdate(); });
    RunSystems(lateSystems_, EngineSystem::kLateHook, [](EngineSystem& s) { s.AfterLateUpdate(); });
    if (draw) Render();
    routines_.Tick(RoutineRunner::Phase::EndOfFrame);
    // Removals last: code that destroys something this frame expects it gone by the next.
    CommitDestroys();
    AdvanceSceneLoad();
}

void Engine::Quit() {
    // Walks a copy, as OnApplicationQuit may change the list; slots can be null.
    for (auto* c : std::vector<Component*>(components_.Of(ComponentLists::All)))
        if (c && c->awoken_) c->OnApplicationQuit();
}

// A base hook sets its bit when called, and the next pass drops the system from that list. One
// that overrides just AfterLateUpdate gets bit 1 in its first fixed step, leaves fixedSystems_ at
// the second and stays in lateSystems_. An override that also calls the base hook is dropped in
// the same way.
template <class Hook>
void Engine::RunSystems(std::vector<EngineSystem*>& systems, std::uint8_t leftToBase, Hook hook) {
    // By index: a callback inside a system's work may add another system. A system is
    // dropped before a call, once its first one went to the base: one after a call
    // may have been destroyed by it.
    for (std::size_t i = 0; i < systems.size();) {
        EngineSystem& system = *systems[i];
        if (system.hooksLeftToBase_ & leftToBase) {
            systems.erase(systems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        hook(system);
        ++i;
    }
}

void Engine::AddSystem(EngineSystem* system) {
    fixedSystems_.push_back(system);
    lateSystems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(fixedSystems_, system);
    std::erase(lateSystems_, system);
}

// Searches again only when the cached component is gone or its object inactive. A disabled one
// stays cached: the default camera is then used, placed at that component's position. The viewport
// follows renderer_ on each call.
Camera& Engine::mainCamera() {
    CameraComponent* component = cameraComponent_.Get();
    if (!component || !component->gameObject().activeInHierarchy()) {
        component = FindObjectOfType<CameraComponent>();
        cameraComponent_ = component;
    }
    Camera& camera = component && component->enabled() ? component->camera : *defaultCamera_;
    if (component) camera.SetPosition(component->transform().Position().xy());
    if (renderer_) camera.SetViewport(renderer_->OutputSize());
    return camera;
}

void Engine::BuildDraws(DrawList& into) {
    into.Clear();
    components_.ForEachLive(ComponentLists::Render, [&into](Component& c) { c.Render(into); });
}

const DrawList& Engine::CollectDraws() {
    BuildDraws(drawList_);
    drawList_.Sort();
    return drawList_;
}

const DrawList& Engine::CollectDrawsFor(Renderer& target) {
    Renderer* own = renderer_;
    // Swapped in so that components asking the engine for its renderer, and mainCamera, see the
    // target's size while the list is built.
    renderer_ = &target;
    const DrawList& list = CollectDraws();
    renderer_ = own;
    return list;
}

void Engine::CollectUnsortedDrawsFor(Renderer& target, DrawList& into) {
    Renderer* own = renderer_;
    renderer_ = &target;
    BuildDraws(into);
    renderer_ = own;
}

void Engine::RenderTo(Renderer& target) {
    const DrawList& list = CollectDrawsFor(target);
    Renderer* own = renderer_;
    // Swapped a second time because CollectDrawsFor has put the old renderer back, and mainCamera
    // takes its viewport from renderer_.
    renderer_ = &target;
    target.Render(list, mainCamera(), clearColor);
    renderer_ = own;
}

void Engine::Render() {
    if (!renderer_) return;
    const DrawList& list = CollectDraws();
    renderer_->Render(list, mainCamera(), clearColor);
}

}  // namespace platform
