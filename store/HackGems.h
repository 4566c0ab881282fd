#pragma once
// The developers' gem gift on the shop's gems page: 10000 gems, flying in.
// The gift works only in developer mode (and the shop shows its button only then).
#include "platform/core/Component.h"

namespace quendar {

class HackGems : public platform::Component {
public:
    static constexpr int kGems = 10000;

    // Gives kGems in developer mode; nothing otherwise.
    void Give();
};

}  // namespace quendar
