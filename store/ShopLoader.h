#pragma once
// Loads the shop catalogue and the shop save record.
#include "platform/core/Engine.h"

namespace quendar {

class ShopLoader final : public platform::EngineSystem {
public:
    explicit ShopLoader(platform::Engine&) {}
    // The engine's shop loader.
    static ShopLoader& Of(platform::Engine& engine);
    void Load();
    int loadCount = 0;
};

}  // namespace quendar
