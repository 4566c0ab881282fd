#pragma once
// The armory's barricade entry: shown only in Endless Undead mode; its level
// bars (child images tagged "UpgradeFill") are full while the run owns the
// barricade for its next night, empty otherwise. Buying it is the armory's.
#include "platform/core/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class EndlessUndeadBarricadeUpgrade : public platform::Component {
public:
    static constexpr const char* kTemplate = "Menus/EndlessUndeadBarricadeUpgrade";
    static constexpr const char* kFillTag = "UpgradeFill";

    // Builds the entry into the armory being built, under its root's "Canvas".
    static void AddToArmory(platform::Engine& engine, platform::GameObject& armory);

    void Start() override;
};

}  // namespace quendar
