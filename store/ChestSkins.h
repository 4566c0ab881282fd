#pragma once
// What a chest asks of the skin store: whether the player owns a skin, and
// giving one for nothing. The skin store does not keep bought skins yet, so
// until it does the skins given here are remembered for this run only.
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "store/Skin.h"

namespace quendar {

class ChestSkins final : public platform::EngineSystem {
public:
    explicit ChestSkins(platform::Engine&) {}
    // The engine's record of skins given by chests.
    static ChestSkins& Of(platform::Engine& engine);

    // Whether the player owns the skin.
    bool IsOwned(const Skin& skin) const;
    // Records the skin as the player's without charging for it.
    void GiveFree(const Skin& skin);

private:
    static std::string KeyOf(const Skin& skin);
    std::set<std::string> owned_;
};

}  // namespace quendar
