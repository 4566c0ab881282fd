#include "battle/ExplosionScorch.h"

namespace quendar {

ExplosionScorch* ExplosionScorch::instance = nullptr;

void ExplosionScorch::Start() { instance = this; }

void ExplosionScorch::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace quendar
