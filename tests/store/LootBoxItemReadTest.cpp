// A reward as a level's record writes it: what is read, and what is left out.
#include <gtest/gtest.h>

#include "store/LootBoxItem.h"

namespace quendar::testing {
namespace {

// Checks that LootBoxItem::Read turns a JSON record into a reward or gives nothing back when a
// field it needs is missing or unusable. Read does not look skins up itself but asks the finder
// passed to it, and this one knows a single skin, the MINER named Gold. The tests can therefore
// tell an unknown name from an unknown unit without a catalogue.
std::optional<Skin> FindGoldMiner(Skin::SkinableUnit kind, const std::string& name) {
    if (kind != Skin::SkinableUnit::MINER || name != "Gold") return std::nullopt;
    Skin skin;
    skin.name = name;
    return skin;
}

TEST(LootBoxItemRead, ReadsTheRewardsALevelGives) {
    const auto gems = LootBoxItem::Read(platform::json::parse(R"({"lootType": "GEM", "amount": 50})"), FindGoldMiner);
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->lootType, LootBoxItem::LootType::GEM);
    EXPECT_EQ(gems->amount, 50);
    // The record names no rarity, and a missing one counts as 1.
    EXPECT_EQ(gems->rarity, 1);
    const auto item = LootBoxItem::Read(
        platform::json::parse(R"({"lootType": "ITEM", "amount": 1, "rarity": 4, "itemType": "MINER_GOLD_RUSH"})"),
        FindGoldMiner);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemType, Item::MINER_GOLD_RUSH);
    EXPECT_EQ(item->rarity, 4);
    const auto skin = LootBoxItem::Read(
        platform::json::parse(R"({"lootType": "SKIN", "amount": 1, "skinUnit": "MINER", "skinName": "Gold"})"),
        FindGoldMiner);
    // Both the reward and the skin inside it are optional, so both are checked before the name is
    // read.
    ASSERT_TRUE(skin && skin->skin);
    EXPECT_EQ(skin->skin->name, "Gold");
}

TEST(LootBoxItemRead, LeavesOutWhatItCannotUse) {
    // Each record is valid JSON with one thing wrong, so the refusal comes from Read and not from
    // the parser. Amounts are neither rounded nor clamped: -5, 2.5 and a number beyond int all
    // drop the reward. A rarity may be missing, but one that is no number drops the reward as
    // well.
    const char* records[] = {
        R"([1])",
        R"({"amount": 5})",
        R"({"lootType": "CHEST", "amount": 5})",
        R"({"lootType": "GEM"})",
        R"({"lootType": "GEM", "amount": -5})",
        R"({"lootType": "GEM", "amount": 2.5})",
        R"({"lootType": "GEM", "amount": 99999999999})",
        R"({"lootType": "GEM", "amount": 5, "rarity": "often"})",
        R"({"lootType": "ITEM", "amount": 1, "itemType": "NO_SUCH_ITEM"})",
        R"({"lootType": "SKIN", "amount": 1, "skinUnit": "MINER", "skinName": "Silver"})",
        R"({"lootType": "SKIN", "amount": 1, "skinUnit": "DRAGON", "skinName": "Gold"})",
    };
    for (const char* record : records) EXPECT_FALSE(LootBoxItem::Read(platform::json::parse(record), FindGoldMiner)) << record;
}

}  // namespace
}  // namespace quendar::testing
