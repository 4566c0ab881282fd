#pragma once
// The armory's barricade entry: shown only in Endless Undead mode; its level
// bars (child images tagged UpgradeBox::kFillTag) are full while the run owns
// the barricade for its next night, empty otherwise. Its button selects the
// barricade in the armory, which sells it.
#include "platform/core/Component.h"

namespace quendar {

class EndlessUndeadBarricadeUpgrade : public platform::Component {
public:
    void Start() override;
};

}  // namespace quendar
