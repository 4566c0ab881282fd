#pragma once
// The defeat screen's tip: the level's own, or a word of comfort when it has none.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class DefeatMenu : public platform::Component {
public:
    static constexpr const char* kNoTip = "Better luck next time!";

    void OnEnable() override;

    platform::Weak<platform::GameObject> description;
};

}  // namespace quendar
