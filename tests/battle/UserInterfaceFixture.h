#pragma once
// The battle input in the real battle scene: the test level started with no
// starting units, units placed by hand with their AI off, and frames with
// pointers and keys injected as the window injects them.
#include <string>

#include "battle/GameCamera.h"
#include "battle/UserInterface.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/units/DamageFixture.h"

namespace quendar::testing {

class UserInterfaceFixture : public DamageFixture {
protected:
    static constexpr int kTouch = 0;
    static constexpr int kMouse = platform::Input::kMousePointer;

    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    UserInterface& ui() { return *UserInterface::Instance(*engine); }
    platform::Input& input() { return engine->input(); }
    platform::Vec2 ScreenOf(platform::Vec2 world) { return engine->mainCamera().WorldToScreen(world); }

    // A friendly unit of the kind placed on the field's middle line, x world units from the camera's middle.
    Unit* Place(Unit::Type type, float x) {
        return Build(Friendly(), type, {engine->mainCamera().Position().x + x, kMiddleY});
    }

    // One frame whose input is what inject puts in.
    template <class Inject>
    void Frame(Inject inject) {
        input().BeginFrame();
        inject(input());
        engine->RunFrame(kFrame);
    }
    void Down(int id, platform::Vec2 at) {
        Frame([&](platform::Input& in) { in.InjectPointerDown(id, at); });
    }
    void MoveTo(int id, platform::Vec2 at) {
        Frame([&](platform::Input& in) { in.InjectPointerMove(id, at); });
    }
    void Up(int id, platform::Vec2 at) {
        Frame([&](platform::Input& in) { in.InjectPointerUp(id, at); });
    }
    void Tap(int id, platform::Vec2 at) {
        Down(id, at);
        Up(id, at);
    }
    // A pointer pressed at from, moved to `to` over that many frames, and lifted there.
    void Drag(int id, platform::Vec2 from, platform::Vec2 to, int frames) {
        Down(id, from);
        for (int i = 1; i <= frames; ++i) MoveTo(id, platform::Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        Up(id, to);
    }

    // A HUD button covering a screen rectangle (pixels), on a canvas of its own.
    platform::Button* HudButton(platform::Rect screen, int* clicks, const std::string& name = "TestButton") {
        platform::GameObject* canvasObject = engine->CreateObject("TestHudCanvas");
        auto* canvas = canvasObject->AddComponent<platform::Canvas>();
        canvas->scaleWithScreenSize = false;  // one reference unit a pixel
        platform::GameObject* object = engine->CreateObject(name, canvasObject);
        auto* rect = object->AddComponent<platform::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {screen.x, screen.y};
        rect->sizeDelta = {screen.w, screen.h};
        object->AddComponent<platform::UiImage>();
        auto* button = object->AddComponent<platform::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        RunFrames(1);  // the canvas brings the event system in on its first frame
        return button;
    }
};

}  // namespace quendar::testing
