#pragma once
// An effect object that a fighter's step shows while its side's power is on (the
// rage, the madness) and hides when it is off; other code only ever hides it. So
// once the step has left it hidden, and while the power stays off, the effect's
// object is not read at all.
namespace platform {
class GameObject;
}

namespace quendar {

class StepShownEffect {
public:
    // Shows the effect over the owner (in the owner's render layer) while `on`, else hides it.
    void Update(platform::GameObject& effect, platform::GameObject& owner, bool on);

private:
    bool mayShow_ = true;  // false once the step left it hidden; at first the template may show it
};

}  // namespace quendar
