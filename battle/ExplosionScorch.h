#pragma once
// The battle's scorch mark; one instance, reached by the spells that move it.
#include "platform/core/Component.h"

namespace quendar {

class ExplosionScorch : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    static ExplosionScorch* instance;
};

}  // namespace quendar
