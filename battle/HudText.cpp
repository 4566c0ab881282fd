/*
 * Draws a label in screen space, scaled from reference pixels, and gives other code one way to
 * write or read text on an object, whichever of the two text components it carries.
 */
#include "battle/HudText.h"

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace quendar {

namespace {
constexpr float kReferenceHeight = 1080;
}

void HudText::VisitSettings(platform::SettingsVisitor& s) {
    s("text", text);
    s("position", position);
    s("size", size);
    s("color", color);
    s("align", align);
}

void HudText::Render(platform::DrawList& list) {
    if (text.empty()) return;
    // Height alone sets the scale: a 720-high viewport gives 0.667, so position (960, 540) lands
    // at (640, 360) and size 40 becomes about 26.7.
    const float scale = engine().mainCamera().Viewport().y / kReferenceHeight;
    const platform::DrawKey key{platform::SortingLayers::IndexOf("UI"), 10, 0, platform::DrawSpace::Screen};
    // Values other than 0 and 2 centre the text.
    const auto alignment = align == 0 ? platform::TextAlign::Left
                                      : (align == 2 ? platform::TextAlign::Right : platform::TextAlign::Center);
    list.Text(key, position * scale, text, size * scale, color, alignment);
}

void HudText::Set(platform::GameObject* object, const std::string& text) {
    if (!object) return;
    // An object with both components gets both texts set, while Get prefers the HudText.
    if (HudText* label = object->GetComponent<HudText>()) label->text = text;
    if (auto* label = object->GetComponent<platform::UiText>()) label->text = text;
}

std::string HudText::Get(const platform::GameObject* object) {
    if (!object) return {};
    if (const HudText* label = object->GetComponent<HudText>()) return label->text;
    const auto* label = object->GetComponent<platform::UiText>();
    return label ? label->text : std::string();
}

}  // namespace quendar
