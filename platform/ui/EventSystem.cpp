#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/ui/UiGraphic.h"

namespace platform {
namespace {
enum class Outcome { NoHandler, Used, Passed };

template <class H>
bool HasLiveHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The hit object or its nearest parent with a live handler of any of the kinds.
template <class... H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if ((HasLiveHandler<H>(*o) || ...)) return o;
    return nullptr;
}

// Calls every live handler of the kind on the object (over a snapshot, as a
// handler may add components).
template <class H, class F>
bool ForEachHandler(GameObject* target, F&& call) {
    if (!target) return false;
    std::vector<Component*> components;
    for (const auto& c : target->components()) components.push_back(c.get());
    bool found = false;
    for (Component* c : components) {
        auto* handler = dynamic_cast<H*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        found = true;
        call(*handler);
    }
    return found;
}

template <class H>
Outcome Send(GameObject* target, PointerEvent& event, void (H::*method)(PointerEvent&)) {
    bool used = false;
    const bool found = ForEachHandler<H>(target, [&](H& handler) {
        event.used = true;
        (handler.*method)(event);
        used = used || event.used;
    });
    return !found ? Outcome::NoHandler : used ? Outcome::Used : Outcome::Passed;
}

template <class H>
void SendAll(const std::vector<Weak<GameObject>>& targets, PointerEvent& event, void (H::*method)(PointerEvent&)) {
    for (const auto& target : targets) Send<H>(target.Get(), event, method);
}

// What a press on this hit goes to: the nearest object that handles pointer-down, or else click.
GameObject* PressReceiver(GameObject* hit) {
    if (GameObject* down = FindHandler<IPointerDownHandler>(hit)) return down;
    return FindHandler<IPointerClickHandler>(hit);
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

std::vector<Weak<GameObject>> PressHolders(const std::vector<Weak<GameObject>>& passers, const Weak<GameObject>& press) {
    std::vector<Weak<GameObject>> all = passers;
    if (press) all.push_back(press);
    return all;
}
}  // namespace

namespace {
struct FoundEventSystem;
}  // namespace

EventSystem* EventSystem::Find(Engine& engine) {
    // Asked by every canvas drawn: the last one found while it stays in use, a search otherwise.
    Weak<EventSystem>& found = SlotValue<Weak<EventSystem>, FoundEventSystem>(engine);
    if (EventSystem* known = found.Get(); known && known->IsActiveAndEnabled()) return known;
    EventSystem* searched = engine.FindObjectOfType<EventSystem>();
    found = searched;
    return searched;
}

EventSystem& EventSystem::Current(Engine& engine) {
    if (EventSystem* found = Find(engine)) return *found;
    return *engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

EventSystem& EventSystem::Cached(Weak<EventSystem>& cache, Engine& engine) {
    if (EventSystem* known = cache.Get(); known && known->IsActiveAndEnabled()) return *known;
    EventSystem& current = Current(engine);
    cache = &current;
    return current;
}

void EventSystem::VisitSettings(SettingsVisitor& s) { s("dragThreshold", dragThreshold); }

void EventSystem::Update() {
    if (Find(engine()) == this) Process();
}

void EventSystem::Process() {
    const long frame = engine().clock().FrameCount();
    if (frame == processedFrame_) return;
    processedFrame_ = frame;
    overUi_.clear();
    const Input& input = engine().input();
    const std::vector<Pointer> pointers = input.Pointers();
    for (const Pointer& pointer : pointers) ProcessPointer(pointer);
    // A pointer that vanished without a release (it went down before a scene change, say) is cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        if (std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; })) {
            ++it;
            continue;
        }
        ReleaseGone(it->second);
        it = pointers_.erase(it);
    }
    ProcessMouse(input);
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    Process();
    auto it = overUi_.find(pointerId);
    return it != overUi_.end() && it->second;
}

void EventSystem::ProcessPointer(const Pointer& pointer) {
    std::vector<GameObject*> hits;
    for (const UiHit& hit : RaycastAll(pointer.position)) hits.push_back(hit.object);
    overUi_[pointer.id] = !hits.empty();
    auto [it, fresh] = pointers_.try_emplace(pointer.id);
    PointerState& state = it->second;
    if (pointer.phase == PointerPhase::Began) state = PointerState{};
    PointerEvent& e = state.event;
    e.pointerId = pointer.id;
    e.position = pointer.position;
    e.delta = pointer.delta;
    e.pressPosition = pointer.pressPosition;
    e.hits = hits;
    if (pointer.phase == PointerPhase::Began)
        Press(state, hits);
    else if (fresh)
        e.eligibleForClick = false;  // pressed before this event system saw it: nothing was pressed
    Move(state);
    if (pointer.phase == PointerPhase::Ended || pointer.phase == PointerPhase::Canceled) {
        Release(state, hits, pointer.phase == PointerPhase::Canceled);
        pointers_.erase(pointer.id);
    }
}

void EventSystem::UpdateSelectionForPress(const std::vector<GameObject*>& hits) {
    // A press elsewhere than the selected object deselects it; a selectable that is pressed selects itself.
    GameObject* selectable = hits.empty() ? nullptr : FindHandler<ISelectHandler>(hits.front());
    if (selectable != Selected()) SetSelected(nullptr);
}

void EventSystem::Press(PointerState& state, const std::vector<GameObject*>& hits) {
    PointerEvent& e = state.event;
    UpdateSelectionForPress(hits);
    std::vector<GameObject*> seen;
    for (GameObject* hit : hits) {
        GameObject* receiver = PressReceiver(hit);
        if (!receiver) break;  // a graphic nothing handles catches the press
        if (Contains(seen, receiver)) continue;
        seen.push_back(receiver);
        e.pointerPress = receiver;
        if (Send<IPointerDownHandler>(receiver, e, &IPointerDownHandler::OnPointerDown) == Outcome::Passed) {
            state.pressPassers.emplace_back(receiver);
            continue;
        }
        state.press = receiver;
        break;
    }
    e.pointerPress = state.press.Get();
    seen.clear();
    for (GameObject* hit : hits) {
        GameObject* dragger = FindHandler<IBeginDragHandler, IDragHandler>(hit);
        if (!dragger) break;
        if (Contains(seen, dragger)) continue;
        seen.push_back(dragger);
        state.dragCandidates.emplace_back(dragger);
    }
}

void EventSystem::Move(PointerState& state) {
    PointerEvent& e = state.event;
    if (!e.dragging && Vec2::Distance(e.position, e.pressPosition) >= dragThreshold) BeginDrag(state);
    if (e.dragging && e.delta != Vec2{}) {
        SendAll<IDragHandler>(state.dragPassers, e, &IDragHandler::OnDrag);
        Send<IDragHandler>(state.drag.Get(), e, &IDragHandler::OnDrag);
    }
}

void EventSystem::BeginDrag(PointerState& state) {
    PointerEvent& e = state.event;
    e.dragging = true;
    e.eligibleForClick = false;
    for (const auto& candidate : state.dragCandidates) {
        GameObject* dragger = candidate.Get();
        if (!dragger) continue;
        e.pointerDrag = dragger;
        const Outcome outcome = Send<IBeginDragHandler>(dragger, e, &IBeginDragHandler::OnBeginDrag);
        if (outcome == Outcome::Passed) {
            state.dragPassers.emplace_back(dragger);
            continue;
        }
        // Without a begin handler, an object that handles Drag takes the drag.
        if (outcome == Outcome::NoHandler && !HasLiveHandler<IDragHandler>(*dragger)) continue;
        state.drag = dragger;
        break;
    }
    e.pointerDrag = state.drag.Get();
    // The drag went elsewhere: what was pressed is let go now, so a button inside a scroll view comes up.
    // A press with no drag taker stays held, so a finger may slide off a button and back.
    if (e.pointerDrag && state.press.Get() != e.pointerDrag) {
        SendAll<IPointerUpHandler>(PressHolders(state.pressPassers, state.press), e, &IPointerUpHandler::OnPointerUp);
        state.press.Reset();
        state.pressPassers.clear();
        e.pointerPress = nullptr;
    }
}

void EventSystem::Release(PointerState& state, const std::vector<GameObject*>& hits, bool canceled) {
    PointerEvent& e = state.event;
    SendAll<IPointerUpHandler>(PressHolders(state.pressPassers, state.press), e, &IPointerUpHandler::OnPointerUp);
    if (!canceled && state.press && e.eligibleForClick) Click(state, hits);
    if (e.dragging) {
        SendAll<IEndDragHandler>(state.dragPassers, e, &IEndDragHandler::OnEndDrag);
        Send<IEndDragHandler>(state.drag.Get(), e, &IEndDragHandler::OnEndDrag);
    }
}

void EventSystem::Click(PointerState& state, const std::vector<GameObject*>& hits) {
    std::vector<GameObject*> pressed;
    for (const auto& holder : PressHolders(state.pressPassers, state.press))
        if (GameObject* o = holder.Get()) pressed.push_back(o);
    std::vector<GameObject*> seen;
    for (GameObject* hit : hits) {
        GameObject* receiver = PressReceiver(hit);
        if (!receiver) break;
        if (Contains(seen, receiver)) continue;
        seen.push_back(receiver);
        // Something else, which did not pass the press on, now lies over the pressed object.
        if (!Contains(pressed, receiver)) break;
        if (Send<IPointerClickHandler>(receiver, state.event, &IPointerClickHandler::OnPointerClick) == Outcome::Used)
            break;
    }
}

void EventSystem::ReleaseGone(PointerState& state) { Release(state, {}, true); }

void EventSystem::ProcessMouse(const Input& input) {
    const Pointer* held = input.FindPointer(Input::kMousePointer);
    // Until the mouse shows itself, a touch device has none to hover with.
    mouseSeen_ = mouseSeen_ || held || input.MousePosition() != Vec2{} || input.MouseWheel() != 0;
    if (!mouseSeen_) return;
    std::vector<GameObject*> hits;
    for (const UiHit& hit : RaycastAll(input.MousePosition())) hits.push_back(hit.object);
    overUi_[Input::kMousePointer] = !hits.empty();
    mouseEvent_.pointerId = Input::kMousePointer;
    mouseEvent_.position = input.MousePosition();
    mouseEvent_.delta = held ? held->delta : Vec2{};
    mouseEvent_.hits = hits;
    UpdateHover(hits);
    if (input.MouseWheel() == 0) return;
    mouseEvent_.scrollDelta = input.MouseWheel();
    std::vector<GameObject*> seen;
    for (GameObject* hit : hits) {
        GameObject* scroller = FindHandler<IScrollHandler>(hit);
        if (!scroller) break;
        if (Contains(seen, scroller)) continue;
        seen.push_back(scroller);
        if (Send<IScrollHandler>(scroller, mouseEvent_, &IScrollHandler::OnScroll) == Outcome::Used) break;
    }
}

void EventSystem::UpdateHover(const std::vector<GameObject*>& hits) {
    std::vector<GameObject*> chain;  // deepest first
    if (!hits.empty())
        for (GameObject* o = hits.front(); o; o = o->parent()) chain.push_back(o);
    std::vector<GameObject*> before;
    for (const auto& w : hovered_)
        if (GameObject* o = w.Get()) before.push_back(o);
    for (GameObject* o : before)
        if (!Contains(chain, o)) Send<IPointerExitHandler>(o, mouseEvent_, &IPointerExitHandler::OnPointerExit);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!Contains(before, *it)) Send<IPointerEnterHandler>(*it, mouseEvent_, &IPointerEnterHandler::OnPointerEnter);
    hovered_.assign(chain.begin(), chain.end());
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 point) {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsShown()) continue;
        std::vector<UiHit> inCanvas;  // in drawing order
        canvas->Walk([&](const Canvas::Node& node) {
            if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(point))) return false;
            if (auto* inner = node.object->GetComponent<Canvas>(); inner && !inner->raycastsEnabled) return false;
            for (auto* graphic : node.object->GetComponents<UiGraphic>())
                if (graphic->IsActiveAndEnabled() && graphic->raycastTarget && graphic->Hit(point, node)) {
                    inCanvas.push_back({node.object, graphic, canvas});
                    break;
                }
            return true;
        });
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    selected_ = object;
    ForEachHandler<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ForEachHandler<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {
// The sibling indices from the scene's root down to the object: sorting by it
// puts objects in hierarchy order, parents first. False when the object hangs
// under no root of the scene (the engine's hidden parents).
bool HierarchyPath(const GameObject& object, const std::vector<GameObject*>& roots, std::vector<std::size_t>& path) {
    path.clear();
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    auto root = std::find(roots.begin(), roots.end(), o);
    if (root == roots.end()) return false;
    path.push_back(static_cast<std::size_t>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return true;
}
}  // namespace

void EventSystem::RefreshCanvases() {
    canvasFrame_ = engine().clock().FrameCount();
    // From the engine's list of canvases rather than a search of the scene; the
    // buffers are kept, so a refresh allocates nothing once they have grown.
    std::size_t count = 0;
    for (const AnyLife<Canvas>& handle : Canvas::All(engine())) {
        Canvas* canvas = handle.Get();
        if (!canvas || !canvas->gameObject().activeInHierarchy() || !canvas->IsDrawingRoot()) continue;
        if (ranking_.size() <= count) ranking_.resize(count + 1);
        RankedCanvas& entry = ranking_[count];
        if (!HierarchyPath(canvas->gameObject(), engine().roots(), entry.path)) continue;
        entry.canvas = canvas;
        entry.sortOrder = canvas->sortOrder;
        ++count;
    }
    // By sort order, and in hierarchy order within one.
    std::sort(ranking_.begin(), ranking_.begin() + static_cast<std::ptrdiff_t>(count),
              [](const RankedCanvas& a, const RankedCanvas& b) {
                  return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.path < b.path;
              });
    canvases_.resize(count);
    for (std::size_t i = 0; i < count; ++i) canvases_[i] = ranking_[i].canvas;
}

void EventSystem::RefreshCanvasesOncePerFrame() {
    if (canvasFrame_ != engine().clock().FrameCount()) RefreshCanvases();
}

const std::vector<Canvas*>& EventSystem::Canvases() {
    RefreshCanvasesOncePerFrame();
    liveCanvases_.clear();
    for (const auto& w : canvases_)
        if (Canvas* c = w.Get()) liveCanvases_.push_back(c);
    return liveCanvases_;
}

int EventSystem::CanvasRank(const Canvas& canvas) {
    RefreshCanvasesOncePerFrame();
    auto held = [&](const Weak<Canvas>& c) { return c.Get() == &canvas; };
    // A linear search: a scene has a handful of canvases.
    auto it = std::find_if(canvases_.begin(), canvases_.end(), held);
    if (it == canvases_.end()) {
        RefreshCanvases();  // made or shown since the frame began
        it = std::find_if(canvases_.begin(), canvases_.end(), held);
    }
    return it == canvases_.end() ? 0 : static_cast<int>(it - canvases_.begin());
}

}  // namespace platform
