#pragma once
// Turns the frame's pointers into UI events. One per scene: Current() finds
// it or makes an object "EventSystem" with one.
//
// When it runs: Process() does the frame's work once, at the first call in a
// frame; the EventSystem's own Update, every Canvas's and Selectable's Update,
// and the queries that depend on this frame's events (IsPointerOverUi,
// Selectable::IsPressed) all call it. So whatever the order of components,
// nothing reads last frame's UI state, and the events are delivered before
// the first UI component updates.
//
// For each pointer (touches, and the mouse's left button as Input::kMousePointer):
//   1. the hit list: raycast targets under it, topmost first: canvases by
//      sort order (and hierarchy order), then within a canvas the reverse of
//      drawing order (children above parents, later siblings above earlier);
//      canvas groups that do not block raycasts hide their subtrees.
//   2. press (the frame it began): the first hit's nearest object with a
//      pointer-down handler (or else a click handler) takes the press. A hit
//      with neither catches the press and nothing gets it. A handler that
//      passes lets the next hit below try. Selection moves to the pressed
//      object's selectable, or is cleared.
//   3. drag: once the pointer is dragThreshold pixels from where it went down,
//      the press is no longer a click, BeginDrag goes to the nearest
//      drag-handling object of the first hit (passing on down the hits), and
//      Drag follows each frame it moves. When another object took the drag,
//      what was pressed gets PointerUp then.
//   4. release: PointerUp to what took the press, PointerClick when it is
//      still under the pointer (above anything that did not pass) and the
//      pointer did not drag, then EndDrag.
// The mouse also gets PointerEnter and PointerExit as it moves over objects
// (and their parents), and the wheel goes to the IScrollHandler under it.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Canvas;
class Engine;
class UiGraphic;

struct UiHit {
    GameObject* object = nullptr;
    UiGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // pixels

    // The scene's event system, made when there is none (an object "EventSystem", a root).
    static EventSystem& Current(Engine& engine);
    // The scene's event system, or nullptr.
    static EventSystem* Find(Engine& engine);
    // Current(), remembered in cache while it lives.
    static EventSystem& Cached(Weak<EventSystem>& cache, Engine& engine);

    void VisitSettings(SettingsVisitor& settings) override;
    void Update() override;

    // The frame's event work; runs once a frame, whoever calls it first.
    void Process();
    // Whether the pointer (a touch id, or Input::kMousePointer for the mouse,
    // pressed or not) is over a raycast target this frame.
    bool IsPointerOverUi(int pointerId = Input::kMousePointer);
    // Raycast targets under a screen point, topmost first.
    std::vector<UiHit> RaycastAll(Vec2 screenPoint);

    GameObject* Selected() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler) and selects the new (ISelectHandler).
    void SetSelected(GameObject* object);

    // Canvases that draw their own trees, back to front; valid until the next call.
    const std::vector<Canvas*>& Canvases();
    // A canvas's place in Canvases(), for its draw order among equal sort orders.
    int CanvasRank(const Canvas& canvas);

private:
    struct PointerState {
        PointerEvent event;
        Weak<GameObject> press;
        std::vector<Weak<GameObject>> pressPassers;  // passed the press on, in hit order
        std::vector<Weak<GameObject>> dragCandidates;
        Weak<GameObject> drag;
        std::vector<Weak<GameObject>> dragPassers;
    };

    void RefreshCanvases();
    void RefreshCanvasesOncePerFrame();
    void ProcessPointer(const Pointer& pointer);
    void Press(PointerState& state, const std::vector<GameObject*>& hits);
    void Move(PointerState& state);
    void BeginDrag(PointerState& state);
    void Release(PointerState& state, const std::vector<GameObject*>& hits, bool canceled);
    void Click(PointerState& state, const std::vector<GameObject*>& hits);
    void ReleaseGone(PointerState& state);
    void ProcessMouse(const Input& input);
    void UpdateHover(const std::vector<GameObject*>& hits);
    void UpdateSelectionForPress(const std::vector<GameObject*>& hits);

    long processedFrame_ = -1;
    long canvasFrame_ = -1;
    std::vector<Weak<Canvas>> canvases_;  // drawing roots, back to front
    // The refresh's sorting buffer, kept between refreshes.
    struct RankedCanvas {
        Canvas* canvas = nullptr;
        int sortOrder = 0;
        std::vector<std::size_t> path;  // hierarchy position
    };
    std::vector<RankedCanvas> ranking_;
    std::vector<Canvas*> liveCanvases_;
    std::map<int, PointerState> pointers_;
    std::map<int, bool> overUi_;
    Weak<GameObject> selected_;
    std::vector<Weak<GameObject>> hovered_;  // the object under the mouse and its parents, deepest first
    PointerEvent mouseEvent_;
    bool mouseSeen_ = false;
};

}  // namespace platform
