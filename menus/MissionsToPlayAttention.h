#pragma once
// The missions badge: how many missions came out in the last two weeks and are
// not won yet; hidden when there are none.
#include "platform/core/Component.h"

namespace quendar {

class MissionsToPlayAttention : public platform::Component {
public:
    void Start() override;
};

}  // namespace quendar
