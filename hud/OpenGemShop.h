#pragma once
// A button that opens the shop on its gem page.
#include "platform/core/Component.h"

namespace quendar {

class OpenGemShop : public platform::Component {
public:
    static constexpr double kLoadingTime = 0.25;

    // Asks the shop for its gem page and loads "Shop" behind the black cover.
    void Open();
};

}  // namespace quendar
