#pragma once
// The player's gems, as far as a won battle gives them.
#include "platform/core/Engine.h"

namespace quendar {

class GemController final : public platform::EngineSystem {
public:
    explicit GemController(platform::Engine& engine) : engine_(engine) {}
    // The engine's gem purse.
    static GemController& Of(platform::Engine& engine);
    static constexpr int kGemsForWinningBattle = 40;

    // Gives the gems of a won battle, the same amount in every mode.
    void GenerateGems();
    int Gems() const { return gems; }
    void SetGems(int value) { gems = value; }
    int LastGemsGivenAmount() const { return lastGemsGivenAmount; }

private:
    platform::Engine& engine_;
    int gems = 0;
    int lastGemsGivenAmount = 0;
};

}  // namespace quendar
