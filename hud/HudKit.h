#pragma once
// The few ways the HUD's builders make UI objects: placed rectangles, panels,
// pictures, texts, buttons and canvases in the HUD's look (flat panels with
// rounded corners and a soft shadow, one accent colour for what can be pressed).
#include <functional>
#include <string>

#include "hud/HudIcons.h"
#include "platform/core/Math.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"

namespace platform {
class Button;
class Canvas;
class Engine;
class GameObject;
class UiImage;
}  // namespace platform

namespace quendar {

class HudKit {
public:
    // The HUD's reference screen; the canvases scale it to the window.
    static constexpr platform::Vec2 kReference{1280, 720};

    static constexpr platform::Color kPanel = platform::Color::Rgb(22, 28, 40, 210);
    static constexpr platform::Color kAccent = platform::Color::Rgb(58, 112, 176);
    static constexpr platform::Color kGoldText = platform::Color::Rgb(255, 214, 90);
    static constexpr platform::Color kLightText = platform::Color::Rgb(226, 234, 244);
    static constexpr platform::Color kDanger = platform::Color::Rgb(200, 64, 60);

    // An object under parent: anchored at anchor of the parent (0..1, y down), its
    // pivot (0..1 of itself) at position from there, size in reference units.
    static platform::GameObject* Place(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                                       platform::Vec2 anchor, platform::Vec2 pivot, platform::Vec2 position,
                                       platform::Vec2 size, bool active = true);
    // An object filling its parent.
    static platform::GameObject* Fill(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                                      bool active = true);
    // A top canvas laid out on the reference screen, drawn at sortOrder.
    static platform::Canvas* AddCanvas(platform::GameObject* object, int sortOrder);
    // A flat panel; a shadow when asked.
    static platform::UiImage* AddPanel(platform::GameObject* object, platform::Color color, float cornerRadius,
                                       bool shadow = false);
    // A picture that lets the pointer through to what it sits on.
    static platform::UiImage* AddIcon(platform::GameObject* object, HudIcons::Icon icon);
    static platform::UiText* AddText(platform::GameObject* object, const std::string& text, float fontSize,
                                     platform::Color color,
                                     platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
    // A self-drawn line of text (HudText) at reference pixels of the 1920 x 1080 screens.
    static platform::GameObject* Line(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                                      const std::string& text, platform::Vec2 at, float size,
                                      platform::Color color = platform::Color::White());
    // A button whose presses call onClick; it shows its state on the object's panel.
    static platform::Button* AddButton(platform::GameObject* object, std::function<void()> onClick);
    // A labelled button centred at position from anchor: a panel in the accent colour with its text.
    static platform::GameObject* TextButton(platform::Engine& engine, platform::GameObject* parent,
                                            const std::string& name, const std::string& label, platform::Vec2 anchor,
                                            platform::Vec2 position, platform::Vec2 size, std::function<void()> onClick);
    // One effect of a UiAnimator: kind for duration seconds when the parameter
    // when (a bool or trigger, by on) calls for it; a flash is in color, on target.
    static platform::UiAnimatorEffect Effect(const std::string& when, platform::UiEffectSource on,
                                             platform::UiEffectKind kind, float duration, float amount,
                                             platform::Color color, const std::string& target = "");
};

}  // namespace quendar
