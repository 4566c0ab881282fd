// The shop in the window, driven by real X input alone (tests/app/WindowRun.h):
// from the main menu into the shop, an item bought on the items page, a skin
// bought (and so equipped) on the skin page, a chest opened from the items
// page's chest card and one from the chest page, and the store written on the
// way out showing all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/app/WindowRun.h"

namespace quendar::testing {
namespace {

// 1000 gems and two chests (the older form of the record "items", read the same).
constexpr int kGems = 1000;
constexpr const char* kGemsAndChests = R"({"items": "{\"gems\": 1000, \"inventory\": {\"BASIC_LOOT_BOX\": 2}}"})";
// The skin page's second miner card and its price in the shipped skins.
constexpr const char* kSkinCard = "SkinCard1";
constexpr const char* kSkin = "minerGold";
constexpr int kSkinCost = 500;

class WindowShopTest : public WindowRun {
protected:
    static auto Shows(const std::string& scene, const std::string& button) {
        return [=](const json& record) { return ButtonInPicture(record, scene, button).has_value(); };
    }
    // One click on the button once it holds still, then time for the frame that takes it.
    bool ClickOnce(const std::string& scene, const std::string& button) {
        const std::optional<json> rect = SettledButton(scene, button);
        if (!rect) {
            ADD_FAILURE() << "no button " << button << " held still in " << scene;
            return false;
        }
        const json& r = *rect;
        ClickAt(kBar + static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return true;
    }
    // The heal's price in the shipped catalogue.
    static int HealCost() {
        const json catalogue = json::parse(ReadFile(std::string(QUENDAR_SOURCE_DIR) + "/content/ShopData.json"));
        for (const json& row : catalogue["components"][0]["items"])
            if (row["item"] == "HEAL") return row["cost"].get<int>();
        ADD_FAILURE() << "no HEAL in the catalogue";
        return 0;
    }
    // The chest screen's open-next button of its main view (higher up than the opening view's).
    static bool OnTheOpeningView(const json& record) {
        const std::optional<json> close = ButtonInPicture(record, "Shop", "Close");
        const std::optional<json> next = ButtonInPicture(record, "Shop", "OpenNext");
        return close && next && (*next)[1].get<double>() > 0.85 * kPicture[1] - 60;
    }
};

TEST_F(WindowShopTest, MouseBuysAnItemAndASkinAndOpensChestsAndTheStoreKeepsThem) {
    const std::string prefsOut = TempPath("window-shop-prefs.json");
    const std::filesystem::path records = TempPath("window-shop-records");
    std::filesystem::create_directories(records);
    StartGame({"--seconds", "600", "--report-every", "0.1", "--prefs-out", prefsOut, "--records", records.string()},
              kGemsAndChests);
    ASSERT_TRUE(FindAndWidenWindow()) << "the game's window never showed";

    ASSERT_TRUE(ClickUntil("MainMenu", "Shop", Shows("Shop", "Card_HEAL")));
    ASSERT_TRUE(ClickOnce("Shop", "Card_HEAL"));
    ASSERT_TRUE(ClickOnce("Shop", "BuyButton"));

    // Between battles a bought skin is equipped at once; before the chests, which might give it.
    ASSERT_TRUE(ClickUntil("Shop", "SkinsTab", Shows("Shop", kSkinCard)));
    ASSERT_TRUE(ClickUntil("Shop", kSkinCard, Shows("Shop", "BuyButton")));
    ASSERT_TRUE(ClickUntil("Shop", "BuyButton", [](const json& record) {
        return record["scene"] == "Shop" && !ButtonInPicture(record, "Shop", "BuyButton");
    }));
    ASSERT_TRUE(ClickUntil("Shop", "ItemsTab", Shows("Shop", "Card_BASIC_LOOT_BOX")));

    // The items page's chest card shows the chest screen, whose open button opens one.
    ASSERT_TRUE(ClickUntil("Shop", "Card_BASIC_LOOT_BOX", Shows("Shop", "OpenNext")));
    ASSERT_TRUE(ClickUntil("Shop", "OpenNext", OnTheOpeningView));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the cards turn over
    ASSERT_TRUE(ClickUntil("Shop", "Close", [](const json& record) {
        return !ButtonInPicture(record, "Shop", "Close") && ButtonInPicture(record, "Shop", "ChestsTab");
    }));

    // The chest page's own open button opens the second, the last: the chest screen shows no open-next.
    ASSERT_TRUE(ClickUntil("Shop", "ChestsTab", Shows("Shop", "Open")));
    ASSERT_TRUE(ClickUntil("Shop", "Open", Shows("Shop", "Close")));

    // Stopped as a player closes it: the run writes its store on the way out.
    Stop(game_);
    const json prefs = json::parse(ReadFile(prefsOut), nullptr, false);
    std::filesystem::remove(prefsOut);
    // The gems the chests paid (their gem rewards, and owned skins paid as gems), as the analytics heard them.
    int chestGems = 0, chestsOpened = 0;
    std::istringstream lines(ReadFile((records / "analytics.jsonl").string()));
    for (std::string line; std::getline(lines, line);) {
        const json event = json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("event")) continue;
        if (event["event"] == "GiveGems") chestGems += std::stoi(event["parameters"]["amount"].get<std::string>());
        chestsOpened += event["event"] == "ChestOpen";
    }
    std::filesystem::remove_all(records);
    ASSERT_TRUE(prefs.is_object() && prefs.contains("items")) << prefs.dump();
    const json items = json::parse(prefs["items"].get<std::string>());
    EXPECT_EQ(chestsOpened, 2);
    EXPECT_EQ(items["inventory"]["BASIC_LOOT_BOX"], 0) << "both chests opened: " << items.dump();
    EXPECT_GE(items["inventory"]["HEAL"].get<int>(), 1) << "bought (a chest may have given more)";
    EXPECT_EQ(items["gems"], kGems - HealCost() - kSkinCost + chestGems) << "the heal and the skin paid for: " << items.dump();
    ASSERT_TRUE(prefs.contains("skinData")) << prefs.dump();
    const json skins = json::parse(prefs["skinData"].get<std::string>());
    EXPECT_EQ(skins["currentSkins"]["MINER"], kSkin) << skins.dump();
    EXPECT_NE(std::find(skins["purchasedSkins"]["MINER"].begin(), skins["purchasedSkins"]["MINER"].end(), kSkin),
              skins["purchasedSkins"]["MINER"].end());
}

}  // namespace
}  // namespace quendar::testing
