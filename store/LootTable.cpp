/*
 * Gathers gem, item and skin rewards into one list, gives each a weight from its gem price, and
 * draws from it. The public calls run Init first, which does its work once. A draw scales a random
 * value to a whole point below the sum of the candidates' weights, then walks the candidates until
 * their running sum passes that point.
 */
#include "store/LootTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "store/ShopData.h"
#include "store/SkinShopController.h"

namespace quendar {

using platform::Log;
using LootType = LootBoxItem::LootType;

namespace {

// A kind absent from this list puts no skins in the table. The order also settles which of two
// equally weighted skins comes first.
constexpr Skin::SkinableUnit kSkinKinds[] = {
    Skin::SkinableUnit::MINER,         Skin::SkinableUnit::RIZUVUREVA, Skin::SkinableUnit::ARCHER,
    Skin::SkinableUnit::ZIVIZUVU,      Skin::SkinableUnit::CASTLE_ARCHER, Skin::SkinableUnit::GIANT,
    Skin::SkinableUnit::DUROZOVO,      Skin::SkinableUnit::STATUE};
constexpr int kGemRewards[] = {10, 20, 100};

}  // namespace

LootTable& LootTable::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<LootTable>(); }

void LootTable::Init() {
    // Once built, items_ stays as it is, so references handed out earlier remain valid.
    if (isInit_) return;
    items_.clear();
    // A gem reward is priced at its own amount, so 20 gems weigh the same as an item costing 20.
    for (const int gems : kGemRewards) AddEntry(LootBoxItem(LootType::GEM, gems, 0), gems);
    for (const ItemData& row : ShopData::Load(engine_).items)
        if (row.item != Item::BASIC_LOOT_BOX) AddEntry(LootBoxItem(LootType::ITEM, 1, 0, row.item), row.cost);
    const SkinShopController& skins = SkinShopController::Of(engine_);
    for (const Skin::SkinableUnit kind : kSkinKinds) {
        const std::vector<Skin>* list = skins.GetSkins(kind);
        if (!list) continue;
        // Skins priced 0 are passed over here, before AddEntry would log them as errors.
        for (const Skin& skin : *list)
            if (skin.cost != 0) AddEntry(LootBoxItem(LootType::SKIN, 1, 0, skin), skin.cost);
    }
    totalRarity_ = std::accumulate(items_.begin(), items_.end(), 0,
                                   [](int sum, const LootBoxItem& entry) { return sum + entry.rarity; });
    Log::Info("Total Rarity: " + std::to_string(totalRarity_));
    // The stable sort keeps entries of equal weight in the order they were added, so the same
    // random value picks the same entry for the same data.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const LootBoxItem& a, const LootBoxItem& b) { return a.rarity > b.rarity; });
    isInit_ = true;
}

void LootTable::AddEntry(LootBoxItem entry, int gemCost) {
    // Whatever rarity the entry came with is replaced here.
    entry.rarity = LootBoxItem::GemCostToRarity(gemCost);
    // A weight of 0 could never be drawn; a price of 0 or less has no weight at all.
    if (entry.rarity <= 0) {
        Log::Error("Loot table: " + entry.ToString() + " costs " + std::to_string(gemCost) +
                   " gems, which gives it no weight; left out");
        return;
    }
    items_.push_back(std::move(entry));
}

const std::vector<LootBoxItem>& LootTable::GetAllLootBoxItemsAndRarity() {
    Init();
    return items_;
}

int LootTable::GetAllLootBoxTotalRarity() {
    Init();
    return totalRarity_;
}

const LootBoxItem& LootTable::GenerateItem(platform::Random& random) {
    Init();
    std::vector<std::size_t> all(items_.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return items_[PickIndex(random.Value(), all)];
}

std::vector<LootBoxItem> LootTable::DrawDifferent(platform::Random& random, int count) {
    Init();
    std::vector<std::size_t> left(items_.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    std::vector<LootBoxItem> drawn;
    // The cast keeps the comparison signed, so a negative count gives an empty result instead of
    // turning into a huge unsigned number.
    while (static_cast<int>(drawn.size()) < count && !left.empty()) {
        const std::size_t index = PickIndex(random.Value(), left);
        drawn.push_back(items_[index]);
        // The list holds indices of items_, not positions in itself, hence the search by value.
        // With weights 50, 30 and 20, taking the first leaves a total of 50, and the second's
        // chance rises from 30% to 60%.
        left.erase(std::find(left.begin(), left.end(), index));
    }
    return drawn;
}

// Needs at least one candidate, since the highest point is total - 1.
std::size_t LootTable::PickIndex(float r, const std::vector<std::size_t>& candidates) const {
    int total = 0;
    for (const std::size_t index : candidates) total += items_[index].rarity;
    // r can be exactly 1, which points at the total itself: the last entry takes it.
    const int point = std::clamp(static_cast<int>(std::floor(r * static_cast<float>(total))), 0, total - 1);
    Log::Info(std::to_string(point) + " out of " + std::to_string(total));
    // With weights 50, 30 and 20, r = 0.5 gives point 50. The first sum, 50, is not above it, but
    // the second, 80, is, so the second entry wins. The strict comparison gives an entry exactly
    // as many points as its weight: 0 to 49, 50 to 79 and 80 to 99.
    int sum = 0;
    for (const std::size_t index : candidates) {
        sum += items_[index].rarity;
        if (sum > point) return index;
    }
    return candidates.back();
}

}  // namespace quendar
