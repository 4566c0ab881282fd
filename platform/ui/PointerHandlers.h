#pragma once
// The pointer event the EventSystem delivers, and the handler interfaces a
// component implements to receive it. A handler is found on the object under
// the pointer or on its nearest parent that has one (enabled and active).
//
// Pass-through: each delivery starts with `used` true; a handler that calls
// PassThrough() lets the event go on to the next object under the pointer
// (see EventSystem.h for what that means for each kind of event).
//
// The interfaces are a handful of one-line classes kept together here, as one
// vocabulary, rather than a header each.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

struct PointerEvent {
    int pointerId = 0;  // Input::kMousePointer for the mouse, 0.. for touches
    Vec2 position;      // screen pixels, origin top-left
    Vec2 delta;         // movement since the previous frame, pixels
    Vec2 pressPosition;
    float scrollDelta = 0;  // mouse wheel, for OnScroll
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
    GameObject* pointerDrag = nullptr;   // the object that took the drag, if any
    bool dragging = false;               // moved past the drag threshold since the press
    bool eligibleForClick = true;        // a handler may clear it; the release then clicks nothing
    std::vector<GameObject*> hits;       // raycast targets under the pointer this frame, topmost first
    bool used = true;

    void PassThrough() { used = false; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace platform
