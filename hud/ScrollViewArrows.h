#pragma once
// Arrow buttons beside a horizontal scroll view on the same object: each
// press pushes the view at speed for kPushSeconds of real time; the left
// arrow shows while there is more to the left, the right one while there is
// more to the right.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class ScrollView;
}

namespace quendar {

class ScrollViewArrows : public platform::Component {
public:
    static constexpr double kPushSeconds = 0.1;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Takes the scroll view and wires the buttons.
    void Start() override;
    void Update() override;

    // Pushes the view with velocity for kPushSeconds.
    void Push(platform::Vec2 velocity);

    std::string left = "Left";    // object paths of the two buttons
    std::string right = "Right";
    float speed = 1000;

private:
    void ShowArrows();

    platform::ScrollView* scroll_ = nullptr;
    platform::GameObject* left_ = nullptr;
    platform::GameObject* right_ = nullptr;
    platform::Vec2 push_;
    double pushUntil_ = -1;
};

}  // namespace quendar
