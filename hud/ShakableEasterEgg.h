#pragma once
// A hidden reward for shaking an object: each tap (Shake, bound in content)
// plays its animator's "shake"; five taps within five seconds of real time
// give five chests, once per installation and reward id (the preference store
// keeps the id at 1 once given).
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiAnimator;
}

namespace quendar {

class ShakableEasterEgg : public platform::Component {
public:
    static constexpr std::size_t kShakesNeeded = 5;
    static constexpr double kWithinSeconds = 5;
    static constexpr int kChests = 5;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;

    // One tap on the object.
    void Shake();

    std::string easterEggRewardId = "christmas2020";

private:
    void GiveRewardOnce();

    platform::Weak<platform::UiAnimator> animator_;
    std::deque<double> shakeTimes_;  // real seconds since start-up, oldest first
};

}  // namespace quendar
