/*
 * Adds the UI component types to the registry it is given, each under a fixed string name, as the
 * last step of EngineComponents::Register.
 */
#include "platform/UiComponents.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventSystem.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UiAnimator.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace platform {

// The registry comes in as a parameter, so the caller decides which one is filled; templates
// depend on these strings, so a renamed class should keep its old one.
void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectTransform>("RectTransform");
    r.Register<UiImage>("UiImage");
    r.Register<UiText>("UiText");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<ScrollView>("ScrollView");
    r.Register<InputField>("InputField");
    r.Register<UiAnimator>("UiAnimator");
    r.Register<EventSystem>("EventSystem");
}

}  // namespace platform
