#pragma once
// The one weighted table every chest draws from: three gem rewards, each
// battle item of the shop catalogue but the chest, and each priced skin, with
// a weight that falls with the reward's gem price (LootBoxItem::GemCostToRarity).
// Built once per engine on first use, sorted by weight, highest first; each
// entry is drawn with the chance weight / total.
#include <vector>

#include "platform/core/Engine.h"
#include "store/LootBoxItem.h"

namespace platform {
class Random;
}

namespace quendar {

class LootTable final : public platform::EngineSystem {
public:
    explicit LootTable(platform::Engine& engine) : engine_(engine) {}
    // The engine's table (not yet built).
    static LootTable& Of(platform::Engine& engine);

    // Builds the table from the catalogue and the skins known now; later calls do nothing.
    void Init();
    // The table, built if need be, highest weight first.
    const std::vector<LootBoxItem>& GetAllLootBoxItemsAndRarity();
    // The sum of the weights, the table built if need be.
    int GetAllLootBoxTotalRarity();
    // One weighted draw, from random's next value in 0..1.
    const LootBoxItem& GenerateItem(platform::Random& random);
    // count different entries (all of them when the table holds fewer), in the
    // order drawn. Each is drawn by weight among those not yet drawn, which is
    // drawing again until a new entry comes, without the repeats.
    std::vector<LootBoxItem> DrawDifferent(platform::Random& random, int count);

private:
    void AddEntry(LootBoxItem entry, int gemCost);
    // The index among candidates (indices of items_) that r in 0..1 points at by weight.
    std::size_t PickIndex(float r, const std::vector<std::size_t>& candidates) const;

    platform::Engine& engine_;
    std::vector<LootBoxItem> items_;
    int totalRarity_ = 0;
    bool isInit_ = false;
};

}  // namespace quendar
