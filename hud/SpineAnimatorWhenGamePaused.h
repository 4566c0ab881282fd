#pragma once
// Keeps its skeleton moving at real speed while the game is paused: each
// frame it adds what the real frame time exceeds the scaled one by.
#include "platform/core/Component.h"

namespace quendar {

class SpineAnimatorWhenGamePaused : public platform::Component {
public:
    void Update() override;
};

}  // namespace quendar
