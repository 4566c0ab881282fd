// The shop catalogue: the shipped one, and what a damaged one is read as.
#include "store/ShopData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

// Each test starts an engine on a content folder, loads the catalogue and checks both the rows and
// the log. The LogCapture is made after Start, so the counts cover the load and not the engine's
// own start.
class ShopDataTest : public ShopFixture {};

TEST_F(ShopDataTest, TheShippedCatalogueHasOneRowForEveryItem) {
    Start();
    platform::LogCapture log;
    const ShopData& catalogue = ShopData::Load(*engine);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(catalogue.gemsForWatchingAd, 10);
    // Together with the Find calls below this proves one row per item: with kItemCount rows and
    // kItemCount different items found, there is no room for a double or a stray row.
    ASSERT_EQ(catalogue.items.size(), static_cast<std::size_t>(kItemCount));
    // The cast relies on the Item values running from 0 to kItemCount - 1 without a gap.
    for (int value = 0; value < kItemCount; ++value) {
        const Item item = static_cast<Item>(value);
        SCOPED_TRACE(ItemName(item));
        const ItemData* row = catalogue.Find(item);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->title.empty());
        EXPECT_FALSE(row->description.empty());
        EXPECT_FALSE(row->image.empty());
        // Chests are opened, never cast.
        EXPECT_EQ(row->isInGameSpell, item != Item::BASIC_LOOT_BOX);
        // The loot box is exempt from the rule that a cost is above 0.
        if (item != Item::BASIC_LOOT_BOX) {
            EXPECT_GT(row->cost, 0);
        }
    }
    // The addresses are compared: a second Load on the same engine hands out the same catalogue
    // object, not an equal copy.
    EXPECT_EQ(&ShopData::Load(*engine), &catalogue);
}

// The catalogue holding a good HEAL row and then row; each bad row is logged in one line and left out.
TEST_F(ShopDataTest, ARowWithoutItsItemOrAChargeableCostIsLeftOut) {
    struct Case {
        const char* name;
        const char* row;
        const char* logged;
    };
    // The row under test follows the good HEAL row, so it has index 1, as the first case's message
    // shows.
    const std::vector<Case> cases = {
        {"not an object", R"(7)", "items[1] is not an object"},
        {"no item", R"({"cost": 5})", "\"item\" names no item (missing)"},
        {"an unknown item", R"({"item": "FIREBALL", "cost": 5})", "\"item\" names no item (\"FIREBALL\")"},
        {"an item that is no name", R"({"item": 3, "cost": 5})", "\"item\" names no item (3)"},
        {"no cost", R"({"item": "THE_ELITE"})", "(THE_ELITE): \"cost\" is not a whole number of gems from 0 (missing)"},
        {"a negative cost", R"({"item": "THE_ELITE", "cost": -5})", "(-5)"},
        {"a cost in text", R"({"item": "THE_ELITE", "cost": "5"})", "(\"5\")"},
        {"a fractional cost", R"({"item": "THE_ELITE", "cost": 2.5})", "(2.5)"},
        {"a cost beyond int", R"({"item": "THE_ELITE", "cost": 9999999999})", "(9999999999)"},
        {"a second row for an item", R"({"item": "HEAL", "cost": 1})", "a second row for HEAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A running engine keeps the catalogue it has loaded, so each case needs a new engine to
        // have its own text read.
        Uninstall();
        Start(ContentWithCatalogue(std::string(R"({"components": [{"type": "ShopData", "items": [)"
                                               R"({"item": "HEAL", "cost": 15}, )") +
                                   c.row + "]}]}"));
        platform::LogCapture log;
        const ShopData& catalogue = ShopData::Load(*engine);
        // Errors and warnings are added up, so a row may be logged at either level but only once.
        // A row that also set off a second complaint would fail here.
        EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        // An ASSERT, because the next lines index the first row. In the last case the second HEAL
        // row asks for cost 1, and the 15 below shows that the first row wins.
        ASSERT_EQ(catalogue.items.size(), 1u);
        EXPECT_EQ(catalogue.items[0].item, Item::HEAL);
        EXPECT_EQ(catalogue.items[0].cost, 15);
    }
}

TEST_F(ShopDataTest, OtherWrongFieldsKeepTheirDefaultsAndAreLogged) {
    // Item and cost are good, so the row stays. The race, the title and the image are each wrong,
    // which makes the three errors counted below.
    Start(ContentWithCatalogue(R"({"components": [{"type": "ShopData", "items": [
        {"item": "RAISE_GOLD", "cost": 4, "raceType": "NEUTRAL", "title": 5, "image": [{"points": [[0, 0]]}]}]}]})"));
    platform::LogCapture log;
    const ItemData* row = ShopData::Load(*engine).Find(Item::RAISE_GOLD);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cost, 4);
    // ORDER is what a row gets when its raceType cannot be used.
    EXPECT_EQ(row->raceType, RaceType::ORDER);
    EXPECT_EQ(row->title, "");
    EXPECT_TRUE(row->image.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3) << log.Text();
    EXPECT_TRUE(log.Contains("\"raceType\" has an unknown value \"NEUTRAL\""));
}

TEST_F(ShopDataTest, AMissingOrWrongCatalogueLeavesTheShopWithoutItems) {
    const std::vector<std::string> catalogues = {
        "",  // no template at all
        "not json",
        R"({"components": [{"type": "Shop"}]})",
        R"({"components": [{"type": "ShopData", "items": {"item": "HEAL", "cost": 5}}]})",
        R"([1, 2])",
    };
    for (const std::string& text : catalogues) {
        SCOPED_TRACE(text);
        Uninstall();
        // The folder "nothing" is not created, so that engine finds no template to read. The other
        // texts are written as ShopData.json.
        Start(text.empty() ? (folder_ / "nothing").string() : ContentWithCatalogue(text));
        platform::LogCapture log;
        EXPECT_TRUE(ShopData::Load(*engine).items.empty());
        // A lower bound, since the kinds of damage need not log equally many lines; one of them
        // has to name ShopData.
        EXPECT_GE(log.Count(platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("ShopData")) << log.Text();
    }
}

}  // namespace
}  // namespace quendar::testing
