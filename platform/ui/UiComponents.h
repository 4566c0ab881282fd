#pragma once
// Registers the UI toolkit's components for templates, under their class names:
// Canvas, CanvasGroup, RectTransform, UiImage, UiText, Button, Toggle,
// ToggleGroup, ScrollView, InputField, UiAnimator, EventSystem.
namespace platform {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
