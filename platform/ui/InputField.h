#pragma once
// A one-line text entry. Pressing it selects it (the EventSystem's selected
// object); while selected it takes the frame's typed text, Backspace deletes
// the last character, and Enter or Escape ends the edit, as does selecting
// anything else. onValueChanged follows every change; onEndEdit tells the
// text when the edit ends. The text shows in the textComponent's UiText (with
// a caret while selected), the placeholder's only while the text is empty.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class UiText;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    std::string textComponent = "Text";        // see ObjectPath
    std::string placeholder = "Placeholder";   // optional
    int characterLimit = 0;                    // in characters; 0: none
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    void VisitSettings(SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;

    const std::string& text() const { return text_; }
    // Cut to the character limit; tells onValueChanged when it changes.
    void SetText(const std::string& text);
    bool IsFocused() const { return focused_; }
    // Selects the field from code, as a press would.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void TakeTypedInput();
    void ShowText();
    std::string Limited(const std::string& text) const;

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
    Weak<UiText> display_;
    Weak<UiText> placeholder_;
};

}  // namespace platform
