/*
 * Turns injected events into per-frame state. Pointer events go through Apply, which changes a
 * pointer's phase or, when MustWait says so, puts the event in waiting_ for the next BeginFrame to
 * replay. Keys and mouse buttons keep a held bit and set a down or up bit on a change; BeginFrame
 * clears those edge bits but leaves the held bits and the key latches. It has to run before the
 * frame's events are injected, or it wipes their edges.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {
namespace {

bool IsOver(PointerPhase phase) { return phase == PointerPhase::Ended || phase == PointerPhase::Canceled; }

// The names of Key, in its order.
constexpr std::string_view kKeyNames[] = {
    "Escape", "Space", "Enter", "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Tab", "Backspace",
};
// Checks the count but not the order; names and enumerators have to be changed together.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count), "one name for each key");

}  // namespace

std::optional<Key> Input::KeyFromName(std::string_view name) {
    const auto found = std::find(std::begin(kKeyNames), std::end(kKeyNames), name);
    if (found == std::end(kKeyNames)) return std::nullopt;
    // The position in the table is the enum value: "Enter" stands at 2, which is Key::Enter. The
    // match is case-sensitive.
    return static_cast<Key>(found - std::begin(kKeyNames));
}

void Input::BeginFrame() {
    // Pointers that ended last frame go first, so a held-over press of the same id finds none and
    // can begin.
    std::erase_if(pointers_, [](const Pointer& p) { return IsOver(p.phase); });
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }
    mouseDown_.reset();
    mouseUp_.reset();
    keysDown_.reset();
    keysUp_.reset();
    wheel_ = 0;
    text_.clear();

    // Replayed in order; an event that still cannot be seen this frame waits again.
    std::vector<PointerEvent> held;
    // Emptied before the replay, because MustWait looks in waiting_: an event still listed there
    // would find itself and wait again every frame.
    held.swap(waiting_);
    for (const PointerEvent& event : held) Apply(event);
}

void Input::InjectPointerDown(int id, Vec2 position) { Apply({PointerEvent::Type::Down, id, position}); }
void Input::InjectPointerMove(int id, Vec2 position) { Apply({PointerEvent::Type::Move, id, position}); }
void Input::InjectPointerUp(int id, Vec2 position) { Apply({PointerEvent::Type::Up, id, position}); }

// Delays an event that would overwrite a phase before a frame could read it. Down, Up, Down, Up
// injected in one frame read as Began, Ended, Began, Ended over four frames.
bool Input::MustWait(const PointerEvent& event) const {
    // Later events of a pointer with one waiting wait too, to keep their order.
    auto sameId = [&](const PointerEvent& w) { return w.id == event.id; };
    if (std::any_of(waiting_.begin(), waiting_.end(), sameId)) return true;
    const Pointer* pointer = FindPointer(event.id);
    if (!pointer) return false;
    switch (event.type) {
        case PointerEvent::Type::Down: return IsOver(pointer->phase);
        case PointerEvent::Type::Up: return pointer->phase == PointerPhase::Began;
        case PointerEvent::Type::Move: return false;
    }
    return false;
}

void Input::Apply(const PointerEvent& event) {
    if (MustWait(event)) {
        waiting_.push_back(event);
        return;
    }
    // Moves with no button held find no pointer below but still update the mouse position.
    if (event.id == kMousePointer) mousePosition_ = event.position;
    Pointer* pointer = Find(event.id);
    switch (event.type) {
        case PointerEvent::Type::Down:
            if (!pointer) {
                auto after = [&](const Pointer& p) { return p.id > event.id; };
                // Inserted before the first larger id, which keeps the list sorted and the mouse's
                // -1 in front.
                pointer = &*pointers_.insert(std::find_if(pointers_.begin(), pointers_.end(), after), Pointer{});
            }
            // A press on a pointer still held (its release was lost) starts it afresh.
            *pointer = Pointer{.id = event.id,
                               .position = event.position,
                               .delta = {},
                               .pressPosition = event.position,
                               .phase = PointerPhase::Began};
            if (event.id == kMousePointer) PressMouse(MouseButton::Left);
            break;
        case PointerEvent::Type::Move:
            if (!pointer || IsOver(pointer->phase)) break;
            // Deltas add up over a frame: moves from x 10 to 14 to 17 leave 7.
            pointer->delta += event.position - pointer->position;
            pointer->position = event.position;
            // A press that moves in its first frame stays Began, so the press can still be seen.
            if (pointer->phase != PointerPhase::Began) pointer->phase = PointerPhase::Moved;
            break;
        case PointerEvent::Type::Up:
            if (!pointer || IsOver(pointer->phase)) break;
            pointer->delta += event.position - pointer->position;
            pointer->position = event.position;
            pointer->phase = PointerPhase::Ended;
            if (event.id == kMousePointer) ReleaseMouse(MouseButton::Left);
            break;
    }
}

void Input::InjectPointerCancel(int id) {
    // Waiting events go too; otherwise a held-over press would start the pointer again next frame.
    std::erase_if(waiting_, [&](const PointerEvent& w) { return w.id == id; });
    Pointer* pointer = Find(id);
    if (!pointer || IsOver(pointer->phase)) return;
    pointer->phase = PointerPhase::Canceled;
    if (id == kMousePointer) ReleaseMouse(MouseButton::Left);
}

void Input::InjectMouseButtonDown(MouseButton button) { PressMouse(button); }
void Input::InjectMouseButtonUp(MouseButton button) { ReleaseMouse(button); }

void Input::PressMouse(MouseButton button) {
    // Without this check a second press of a held button would read as a new down edge.
    if (mouseHeld_[Index(button)]) return;
    mouseHeld_[Index(button)] = true;
    mouseDown_[Index(button)] = true;
}

void Input::ReleaseMouse(MouseButton button) {
    if (!mouseHeld_[Index(button)]) return;
    mouseHeld_[Index(button)] = false;
    mouseUp_[Index(button)] = true;
}

void Input::InjectKeyDown(Key key) {
    // Auto-repeat sends downs for a held key; only the first one is a press.
    if (key == Key::Count || keysHeld_[Index(key)]) return;
    keysHeld_[Index(key)] = true;
    keysDown_[Index(key)] = true;
    keysLatched_[Index(key)] = true;
}

void Input::InjectKeyUp(Key key) {
    if (key == Key::Count || !keysHeld_[Index(key)]) return;
    keysHeld_[Index(key)] = false;
    keysUp_[Index(key)] = true;
}

void Input::InjectMouseWheel(float delta) { wheel_ += delta; }

void Input::InjectText(const std::string& utf8) { text_ += utf8; }

void Input::ReleaseAll() {
    waiting_.clear();
    for (Pointer& p : pointers_) {
        if (!IsOver(p.phase)) p.phase = PointerPhase::Canceled;
    }
    // The release calls skip what is not held, so up edges appear just for what was down.
    for (std::size_t b = 0; b < kButtons; ++b) ReleaseMouse(static_cast<MouseButton>(b));
    for (std::size_t k = 0; k < kKeys; ++k) InjectKeyUp(static_cast<Key>(k));
}

const Pointer* Input::FindPointer(int id) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

// Casting const away is allowed here because the pointer comes from a non-const object.
Pointer* Input::Find(int id) { return const_cast<Pointer*>(std::as_const(*this).FindPointer(id)); }

int Input::TouchCount() const {
    auto isTouch = [](const Pointer& p) { return p.id != kMousePointer; };
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), isTouch));
}

}  // namespace platform
