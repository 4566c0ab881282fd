/*
 * Each frame, while the field is focused and interactable, typed text and Backspace are merged
 * into one edited string and handed to SetText, which cuts it, stores it and tells listeners.
 * Activating or deactivating the field only changes the event system's selection; focused_ itself
 * changes in OnSelect and OnDeselect. ShowText then derives both labels from text_ and focused_
 * afresh.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiText.h"

namespace platform {
namespace {
constexpr double kCaretBlink = 0.5;  // seconds on, then off

// UTF-8 continuation bytes have the form 10xxxxxx, so a byte of another form begins a character:
// "é" is C3 A9 and only C3 counts.
bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += StartsCharacter(c);
    return n;
}

// Typed text without control characters (newlines and tabs included).
std::string Printable(const std::string& typed) {
    std::string out;
    // Bytes from 0x80 up pass the test, so multi-byte characters stay whole.
    for (unsigned char c : typed)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

// Pops continuation bytes until the lead byte has gone too, so one call removes one whole
// character. An empty string stays empty.
void DropLastCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (StartsCharacter(last)) break;
    }
}

UiText* TextAt(GameObject& from, const std::string& path) {
    GameObject* object = ObjectPath::Find(from, path);
    return object ? object->GetComponent<UiText>() : nullptr;
}
}  // namespace

void InputField::VisitSettings(SettingsVisitor& s) {
    Selectable::VisitSettings(s);
    s("text", text_);
    s("textComponent", textComponent);
    s("placeholder", placeholder);
    s("characterLimit", characterLimit);
    // Runs after both values have been visited, since the cut depends on characterLimit. It raises
    // no onValueChanged.
    text_ = Limited(text_);
}

void InputField::Awake() {
    display_ = TextAt(gameObject(), textComponent);
    if (!display_) Log::Warning("InputField \"" + gameObject().name() + "\": no UiText at \"" + textComponent + "\"");
    // What the player types is shown as typed, never translated.
    if (UiText* typed = display_.Get()) typed->translate = false;
    if (!placeholder.empty()) placeholder_ = TextAt(gameObject(), placeholder);
    ShowText();
}

std::string InputField::Limited(const std::string& text) const {
    if (characterLimit <= 0 || CodePoints(text) <= static_cast<std::size_t>(characterLimit)) return text;
    std::string cut = text;
    while (CodePoints(cut) > static_cast<std::size_t>(characterLimit)) DropLastCharacter(cut);
    return cut;
}

void InputField::SetText(const std::string& text) {
    const std::string limited = Limited(text);
    // Compared after the cut, so typing at the end of a full field is no change and raises no
    // event.
    if (limited == text_) return;
    text_ = limited;
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && IsInteractable()) TakeTypedInput();
    ShowText();
}

void InputField::TakeTypedInput() {
    const Input& input = engine().input();
    std::string edited = text_ + Printable(input.Text());
    // Comes after the typed text is appended: if both arrive in one frame, Backspace removes the
    // newest character.
    if (input.GetKeyDown(Key::Backspace)) DropLastCharacter(edited);
    SetText(edited);
    // Checked after SetText, so text_ already holds this frame's typing when the edit ends.
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) Events().SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    if (Events().Selected() == &gameObject()) Events().SetSelected(nullptr);
}

void InputField::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    ActivateInputField();
}

void InputField::OnSelect() {
    focused_ = true;
    // Restarts the blink, so the caret is visible right after selection.
    focusTime_ = engine().clock().UnscaledTime();
}

void InputField::OnDeselect() {
    // Without a running edit there is nothing to end, so onEndEdit stays silent.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ShowText() {
    if (UiText* shown = display_.Get()) {
        const double since = engine().clock().UnscaledTime() - focusTime_;
        // The remainder runs through a one-second cycle: 1.3 s after focus gives 0.3 and shows the
        // caret, 1.7 s gives 0.7 and hides it.
        const bool caret = focused_ && std::fmod(since, 2 * kCaretBlink) < kCaretBlink;
        shown->text = caret ? text_ + "|" : text_;
    }
    if (UiText* hint = placeholder_.Get()) hint->crossFadeAlpha = text_.empty() ? 1.f : 0.f;
}

}  // namespace platform
