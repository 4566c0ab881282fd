#pragma once
// Loads the shop catalogue and the shop save record, so that the first screen
// that shows a count finds them ready.
#include "platform/core/Engine.h"

namespace quendar {

class ShopLoader final : public platform::EngineSystem {
public:
    explicit ShopLoader(platform::Engine& engine) : engine_(engine) {}
    // The engine's shop loader.
    static ShopLoader& Of(platform::Engine& engine);
    // Reads the catalogue "ShopData" and the record "items" unless they are read already.
    void Load();

private:
    platform::Engine& engine_;
};

}  // namespace quendar
