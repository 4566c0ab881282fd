#pragma once
// One bool of a UI animator, as one HUD part sets it. The animator keeps its
// bools as a set of names, so the part hands a value on only when it changes,
// rather than every frame.
#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace platform {
class UiAnimator;
}

namespace quendar {

class AnimatorFlag {
public:
    explicit AnimatorFlag(std::string name) : name_(std::move(name)) {}

    // The animator's bool becomes value; nothing for none, or when this flag last set that value on it.
    void Set(platform::UiAnimator* animator, bool value);

private:
    std::string name_;
    // The animator last set, in the life it was set in, and the value it was given.
    platform::Weak<platform::UiAnimator> setOn_;
    bool value_ = false;
};

}  // namespace quendar
