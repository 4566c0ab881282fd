#pragma once
// The developers' gem gift on the shop's gems page: 10000 gems, flying in.
// Its button shows, and the gift works, only in developer mode.
#include "platform/core/Component.h"

namespace quendar {

class HackGems : public platform::Component {
public:
    static constexpr int kGems = 10000;

    // Shows the button only in developer mode.
    void OnEnable() override;
    // Gives kGems in developer mode; nothing otherwise.
    void Give();
};

}  // namespace quendar
