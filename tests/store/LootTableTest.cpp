// The loot table: its entries and weights, single draws, chests of different
// rewards, the odds over many draws, and paying rewards out.
#include "store/LootTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "store/SkinShopController.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/LootBox.h"
#include "store/LootBoxData.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

using LootType = LootBoxItem::LootType;

// Checks how rewards are weighted, drawn and paid. The table combines built-in gem rewards with
// the priced items and skins of the catalogue, turns a price into a weight, and picks an entry by
// where a random point falls among the running sums; LootBox draws several different entries from
// it, and GiveToUser hands a reward to the controller that keeps it. Small catalogues and scripted
// random values pin down exact entries, while fixed seeds and many draws check the odds. The game
// has to be started on the wanted catalogue before the table is asked for.
class LootTableTest : public ShopFixture {
protected:
    // Starts the game on a catalogue of the given rows (JSON objects, comma separated).
    void StartWithRows(const std::string& rows) {
        Start(ContentWithCatalogue(R"({"components": [{"type": "ShopData", "items": [)" + rows + "]}]}"));
    }
    LootTable& Table() { return LootTable::Of(*engine); }
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        // The text of an entry holds its weight, kind and name, so one comparison covers the
        // content and the order of the table.
        for (const LootBoxItem& entry : Table().GetAllLootBoxItemsAndRarity()) entries.push_back(entry.ToString());
        return entries;
    }
    // A random source whose next value is r.
    static platform::Random Next(float r) {
        platform::Random random;
        random.Script({r});
        return random;
    }
};

TEST_F(LootTableTest, GemCostToRarityRoundsHalvesToEven) {
    // The weight is 3000 / cost, rounded: 3000 / 240 = 12.5 gives 12 and 3000 / 400 = 7.5 gives 8,
    // both the even neighbour. A cost of 0 or less gives 0 without dividing, and at 7000 the
    // quotient of about 0.43 rounds to 0 as well.
    const std::vector<std::pair<int, int>> cases = {{10, 300}, {20, 150}, {25, 120}, {40, 75}, {100, 30},
                                                    {150, 20}, {240, 12}, {400, 8},  {1000, 3}, {0, 0},
                                                    {-5, 0},   {7000, 0}};
    for (const auto& [cost, weight] : cases) EXPECT_EQ(LootBoxItem::GemCostToRarity(cost), weight) << cost;
}

TEST_F(LootTableTest, TheTableHoldsGemsAndCatalogueItemsButNotTheChestSortedByWeight) {
    StartWithRows(R"({"item": "HEAL", "cost": 25}, {"item": "BASIC_LOOT_BOX", "cost": 50}, {"item": "RAISE_GOLD", "cost": 40})");
    // The three gem rewards are there whatever the catalogue holds. The chest has a price like the
    // other rows but is left out, so a chest cannot contain a chest.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"300 - Gems: 10", "150 - Gems: 20", "120 - Item: HEAL",
                                                   "75 - Item: RAISE_GOLD", "30 - Gems: 100"}));
    // 300 + 150 + 120 + 75 + 30. A chest entry would have added 3000 / 50 = 60.
    EXPECT_EQ(Table().GetAllLootBoxTotalRarity(), 675);
    // Running sums 300, 450, 570: the point 449 is the 20 gems, 450 the item at 25.
    platform::Random at449 = Next(449.5f / 675);
    // The extra half keeps the point away from a whole number, where float rounding could push it
    // over the border to the next entry.
    EXPECT_EQ(Table().GenerateItem(at449).ToString(), "150 - Gems: 20");
    platform::Random at450 = Next(450.5f / 675);
    EXPECT_EQ(Table().GenerateItem(at450).ToString(), "120 - Item: HEAL");
}

TEST_F(LootTableTest, ADrawOfExactlyOneStillGivesAnEntry) {
    StartWithRows(R"({"item": "HEAL", "cost": 25})");
    platform::Random one = Next(1.0f);
    // The weights add up to 600, so a draw of 1.0 lands on 600 itself, just past the last running
    // sum. It has to fall back to the last entry instead of running off the end.
    EXPECT_EQ(Table().GenerateItem(one).ToString(), "30 - Gems: 100");
    platform::Random zero = Next(0.0f);
    EXPECT_EQ(Table().GenerateItem(zero).ToString(), "300 - Gems: 10");
}

TEST_F(LootTableTest, AFreeItemIsLeftOutRatherThanDividingByZero) {
    // The capture opens before the start, so the message about the free item is caught whether it
    // comes while starting or when the table is first used.
    platform::LogCapture log;
    StartWithRows(R"({"item": "HEAL", "cost": 0}, {"item": "RAISE_GOLD", "cost": 40})");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"300 - Gems: 10", "150 - Gems: 20", "75 - Item: RAISE_GOLD",
                                                   "30 - Gems: 100"}));
    // 675 less the 120 that HEAL would weigh at its price of 25; the free row adds nothing to the
    // total.
    EXPECT_EQ(Table().GetAllLootBoxTotalRarity(), 555);
    EXPECT_TRUE(log.Contains("HEAL")) << log.Text();
}

TEST_F(LootTableTest, AChestOfATableWithFewerThanFourEntriesHoldsThemAll) {
    // With no rows only the three gem rewards are left, fewer than the four a chest normally
    // holds.
    StartWithRows("");
    platform::Random random(3);
    const LootBox box(*engine, random);
    // Drawing must stop once the table is used up; insisting on a fourth different entry would
    // never end.
    ASSERT_EQ(box.items.size(), 3u);
    std::set<std::string> kinds;
    for (const LootBoxItem& reward : box.items) kinds.insert(reward.ToString());
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(LootTableTest, AChestNeverHoldsTheSameEntryTwice) {
    Start();  // the shipped catalogue
    platform::Random random(11);
    for (int chest = 0; chest < 500; ++chest) {
        const LootBox box(*engine, random);
        ASSERT_EQ(box.items.size(), static_cast<std::size_t>(LootBox::NUM_ITEMS));
        std::set<std::string> different;
        // A set keeps equal texts once, so a repeated entry would make it smaller than the chest.
        for (const LootBoxItem& reward : box.items) different.insert(reward.ToString());
        EXPECT_EQ(different.size(), box.items.size());
    }
}

// Each entry's share of many draws with a fixed seed is its weight over the
// total: every count lies within 5 standard deviations of the binomial
// expectation n*p (sd = sqrt(n*p*(1-p))). The seed is fixed, so the result never varies;
// a fair source would miss the bound about once in 1.7 million per entry.
TEST_F(LootTableTest, DrawsFollowTheWeightsOverManyDraws) {
    Start();
    const std::vector<LootBoxItem>& table = Table().GetAllLootBoxItemsAndRarity();
    // Kept as a double so that the shares below are not cut to 0 by integer division.
    const double total = Table().GetAllLootBoxTotalRarity();
    constexpr int kDraws = 200000;
    platform::Random random(20261227);
    std::map<std::string, int> counts;
    for (int draw = 0; draw < kDraws; ++draw) ++counts[Table().GenerateItem(random).ToString()];
    // Goes through the table and not through the counts, so an entry that was never drawn is
    // compared too, with a count of 0.
    for (const LootBoxItem& entry : table) {
        const double p = entry.rarity / total;
        const double expected = kDraws * p;
        // For example, an entry with a share of 0.05 is expected 10000 times in 200000 draws; its
        // sd is sqrt(9500), about 97, so about 487 either way is allowed.
        const double sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[entry.ToString()], expected, 5 * sd) << entry.ToString();
    }
}

// The first reward of a chest is a single draw of the whole table, so its
// shares follow the weights too (same 5-standard-deviation bound).
TEST_F(LootTableTest, AChestsFirstRewardFollowsTheWeights) {
    Start();
    const double total = Table().GetAllLootBoxTotalRarity();
    constexpr int kChests = 40000;
    platform::Random random(99);
    std::map<std::string, int> counts;
    // Only the first reward is counted. The later ones must differ from those already in the
    // chest, so their shares no longer match the plain weights.
    for (int chest = 0; chest < kChests; ++chest) ++counts[LootBox(*engine, random).items.front().ToString()];
    for (const LootBoxItem& entry : Table().GetAllLootBoxItemsAndRarity()) {
        const double p = entry.rarity / total;
        EXPECT_NEAR(counts[entry.ToString()], kChests * p, 5 * std::sqrt(kChests * p * (1 - p))) << entry.ToString();
    }
}

TEST_F(LootTableTest, PricedSkinsJoinTheTableAndFreeOnesDoNot) {
    const std::string content = ContentWithCatalogue(R"({"components": [{"type": "ShopData", "items": []}]})");
    std::filesystem::create_directories(std::filesystem::path(content) / "Skins");
    // Skins are read from a folder inside the content, which must be complete before Start().
    WriteBytes(content + "/Skins/minerGold.json", R"({"unit": "MINER", "cost": 150, "title": "Gold"})");
    WriteBytes(content + "/Skins/minerPlain.json", R"({"unit": "MINER", "cost": 0, "title": "Plain"})");
    Start(content);
    // The entry is named after the file, minerGold, and not after the title Gold. Its weight is
    // 3000 / 150 = 20, which puts it last.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"300 - Gems: 10", "150 - Gems: 20", "30 - Gems: 100",
                                                   "20 - Skin: minerGold"}));
}

TEST_F(LootTableTest, PayingOut) {
    Start();
    GemController& gems = GemController::Of(*engine);
    const int before = gems.Gems();
    // GiveToUser returns true when the reward was handed over as what it is.
    EXPECT_TRUE(LootBoxItem(LootType::GEM, 20, 150).GiveToUser(*engine, nullptr, false));
    EXPECT_EQ(gems.Gems(), before + 20);
    EXPECT_TRUE(LootBoxItem(LootType::STAR, 2, 1).GiveToUser(*engine, nullptr, false));
    // A star reward goes through the same doubling as any award, so 2 become 4.
    EXPECT_EQ(LootBoxData::Of(*engine).GetCurrentStars(), 4);
    EXPECT_TRUE(LootBoxItem(LootType::ITEM, 1, 120, Item::HEAL).GiveToUser(*engine, nullptr, false));
    EXPECT_EQ(InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::HEAL), 1);
}

TEST_F(LootTableTest, ASkinAlreadyOwnedPaysAQuarterOfItsPriceInGems) {
    Start();
    GemController& gems = GemController::Of(*engine);
    SkinShopController& skins = SkinShopController::Of(*engine);
    const std::vector<Skin>* archerSkins = skins.GetSkins(Skin::SkinableUnit::ARCHER);
    // Stops the test here, as the lookup below needs a list to search.
    ASSERT_NE(archerSkins, nullptr);
    // The shipped catalogue's prices, with a quarter rounded half to even.
    for (const auto& [name, paid] : std::vector<std::pair<std::string, int>>{{"archerGold", 125}, {"archerShadow", 188}}) {
        SCOPED_TRACE(name);
        const Skin& skin = SkinShopController::GetSkinFromName(archerSkins, name);
        // The lookup returns a reference and no sign of failure, so the name is checked first;
        // with another skin the amounts below would mean nothing.
        ASSERT_EQ(skin.name, name);
        const LootBoxItem reward(LootType::SKIN, 1, LootBoxItem::GemCostToRarity(skin.cost), skin);
        const int before = gems.Gems();
        EXPECT_FALSE(skins.IsPurchased(&skin));
        EXPECT_TRUE(reward.GiveToUser(*engine, nullptr, false)) << "not owned: given for nothing";
        EXPECT_TRUE(skins.IsPurchased(&skin));
        EXPECT_EQ(gems.Gems(), before);
        // The same reward a second time finds the skin owned and returns false to say that gems
        // were paid instead. The balance can still be compared with before, because the first gift
        // left it unchanged.
        EXPECT_FALSE(reward.GiveToUser(*engine, nullptr, false)) << "owned: paid in gems";
        EXPECT_EQ(gems.Gems(), before + paid);
    }
}

TEST_F(LootTableTest, NamesOfRewards) {
    Start();
    Skin skin;
    skin.name = "minerGold";
    skin.title = "Gold";
    skin.unit = Skin::SkinableUnit::MINER;
    EXPECT_EQ(LootBoxItem(LootType::GEM, 10, 300).GetName(*engine), "10 Gems");
    // A skin is called by its unit and its title, not by its name minerGold.
    EXPECT_EQ(LootBoxItem(LootType::SKIN, 1, 20, skin).GetName(*engine), "MINER Gold");
    // A star reward has no name of its own, so a caller must be ready for empty text.
    EXPECT_EQ(LootBoxItem(LootType::STAR, 2, 1).GetName(*engine), "");
    EXPECT_EQ(LootBoxItem(LootType::ITEM, 1, 120, Item::HEAL).GetName(*engine),
              InventoryController::Of(*engine).GetItemData(Item::HEAL)->title);
}

}  // namespace
}  // namespace quendar::testing
