/*
 * Builds the HUD's UI objects in steps that callers chain: Place or Fill makes an object with a
 * RectTransform, and the Add functions then put a canvas, panel, picture, text or button on it.
 * TextButton runs such a chain in one call. Nothing is stored here, so callers keep the returned
 * pointers to wire or change parts later. Line stands apart, as its text carries its own position
 * and gets no RectTransform.
 */
#include "hud/HudKit.h"

#include <utility>

#include "battle/HudText.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

GameObject* HudKit::Place(platform::Engine& engine, GameObject* parent, const std::string& name, Vec2 anchor,
                          Vec2 pivot, Vec2 position, Vec2 size, bool active) {
    GameObject* object = engine.CreateObject(name, parent);
    auto* rect = object->AddComponent<platform::RectTransform>();
    // With both anchors on one point, sizeDelta is the size itself rather than an addition to a
    // stretched span. In a 390 by 520 parent, anchor {0.5, 1}, a centred pivot, position {0, -50}
    // and size {220, 64} put the centre at {195, 470}, so the object spans 438 to 502 down.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    object->SetActive(active);
    return object;
}

GameObject* HudKit::Fill(platform::Engine& engine, GameObject* parent, const std::string& name, bool active) {
    GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<platform::RectTransform>()->Stretch();
    object->SetActive(active);
    return object;
}

platform::Canvas* HudKit::AddCanvas(GameObject* object, int sortOrder) {
    auto* canvas = object->AddComponent<platform::Canvas>();
    canvas->referenceResolution = kReference;
    canvas->sortOrder = sortOrder;
    return canvas;
}

platform::UiImage* HudKit::AddPanel(GameObject* object, platform::Color color, float cornerRadius, bool shadow) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    if (shadow) image->shadowColor = platform::Color(0, 0, 0, 0.35f);
    return image;
}

platform::UiImage* HudKit::AddIcon(GameObject* object, HudIcons::Icon icon) {
    auto* image = object->AddComponent<platform::UiImage>();
    image->icon = std::move(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

platform::UiText* HudKit::AddText(GameObject* object, const std::string& text, float fontSize, platform::Color color,
                                  platform::TextAnchor alignment) {
    auto* label = object->AddComponent<platform::UiText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // A long text stays on one line unless the caller turns wrap back on, as the item shop does
    // for its description.
    label->wrap = false;
    return label;
}

platform::Button* HudKit::AddButton(GameObject* object, std::function<void()> onClick) {
    auto* button = object->AddComponent<platform::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

GameObject* HudKit::TextButton(platform::Engine& engine, GameObject* parent, const std::string& name,
                               const std::string& label, Vec2 anchor, Vec2 position, Vec2 size,
                               std::function<void()> onClick) {
    GameObject* object = Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    AddButton(object, std::move(onClick))->SetTargetGraphic(AddPanel(object, kAccent, 14, true));
    // The text sits on a child that fills the button, since the object itself already carries the
    // panel's image.
    AddText(Fill(engine, object, "Label"), label, 24, kLightText);
    return object;
}

platform::GameObject* HudKit::Line(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                                   const std::string& text, platform::Vec2 at, float size, platform::Color color) {
    platform::GameObject* object = engine.CreateObject(name, parent);
    auto* line = object->AddComponent<HudText>();
    line->text = text;
    // The position counts on the 1920 by 1080 screen, not in kReference units: the middle is {960,
    // 540} here but {640, 360} on a canvas from AddCanvas.
    line->position = at;
    line->size = size;
    line->color = color;
    return object;
}

platform::UiAnimatorEffect HudKit::Effect(const std::string& when, platform::UiEffectSource on,
                                          platform::UiEffectKind kind, float duration, float amount,
                                          platform::Color color, const std::string& target) {
    platform::UiAnimatorEffect effect;
    effect.when = when;
    effect.on = on;
    effect.effect = kind;
    effect.duration = duration;
    effect.amount = amount;
    effect.target = target;
    effect.color = color;
    return effect;
}

}  // namespace quendar
