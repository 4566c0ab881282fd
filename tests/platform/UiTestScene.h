#pragma once
// A headless engine with one canvas at the reference resolution (one pixel a
// reference unit), helpers to place UI objects by their top-left rectangle,
// and frames with injected pointers.
#include <string>

#include "platform/ui/Button.h"
#include "platform/core/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace platform::testing {

class UiTestScene {
public:
    explicit UiTestScene(Vec2 screen = {1920, 1080}) {
        engine.mainCamera().SetViewport(screen);
        canvasObject = engine.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An object with a RectTransform at (x, y) of its parent, size w × h, top-left pivot.
    GameObject* Place(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = engine.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        return o;
    }
    GameObject* Panel(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = Place(name, parent, r);
        o->AddComponent<UiImage>();
        return o;
    }
    Button* AddButton(const std::string& name, GameObject* parent, Rect r, int* clicks) {
        GameObject* o = Panel(name, parent, r);
        auto* button = o->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Frame() { engine.RunFrame(1.0 / 60); }
    void Idle() {
        engine.input().BeginFrame();
        Frame();
    }
    void Down(int id, Vec2 at) {
        engine.input().BeginFrame();
        engine.input().InjectPointerDown(id, at);
        Frame();
    }
    void MoveTo(int id, Vec2 at) {
        engine.input().BeginFrame();
        engine.input().InjectPointerMove(id, at);
        Frame();
    }
    void Up(int id, Vec2 at) {
        engine.input().BeginFrame();
        engine.input().InjectPointerUp(id, at);
        Frame();
    }
    void Tap(int id, Vec2 at) {
        Down(id, at);
        Up(id, at);
    }
    EventSystem& events() { return EventSystem::Current(engine); }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace platform::testing
