#pragma once
// The tournament's board in the pause menu: the round the player stands in and
// the tournament's difficulty.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class ResumeBoard : public platform::Component {
public:
    void OnEnable() override;

    platform::Weak<platform::GameObject> round, difficulty;
};

}  // namespace quendar
