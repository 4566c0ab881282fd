/*
 * Ties each UI component class to the name that templates use for it, in one call on the given
 * registry. A new component needs its include and a line here before templates can name it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiText.h"

namespace platform {

void RegisterUiComponents(ComponentRegistry& r) {
    // The strings are what templates contain, so changing one breaks the templates that hold the
    // old name.
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectTransform>("RectTransform");
    r.Register<UiImage>("UiImage");
    r.Register<UiPicture>("UiPicture");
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
