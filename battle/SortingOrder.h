#pragma once
// Puts one scenery object into the battle's shared depth order when it starts:
// its first renderer goes on the "Stage" layer and its z becomes its own y.
#include "platform/core/Component.h"

namespace quendar {

class SortingOrder : public platform::Component {
public:
    void Start() override;
};

}  // namespace quendar
