// An armory purchase in the window, by real X input alone (tests/app/WindowRun.h):
// from the main menu into a stored campaign's map, on to the armory, a level
// of the statue's health bought with the slot's last point, Ready back to the
// map and its battle, whose records show the friendly statue at twice the
// health of a statue without the upgrade.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/WindowRun.h"

namespace quendar::testing {
namespace {

// Slot 0: a NORMAL campaign at level 3 with one point to spend and nothing bought.
constexpr const char* kSlotWithAPoint = R"({"campaign0": "{\"level\": 3, \"difficulty\": 0, \"upgradePoints\": 1}"})";
// The friendly statue's health in Level3 (content/Levels/Level3.json) without the upgrade.
constexpr double kLevelThreeStatueHealth = 1600;

class WindowArmoryTest : public WindowRun {
protected:
    static auto Shows(const std::string& scene, const std::string& button) {
        return [=](const json& record) { return ButtonInPicture(record, scene, button).has_value(); };
    }
    static double FriendlyStatueHealth(const json& record) {
        for (const json& unit : record["friendly"]["units"])
            if (unit["type"] == "STATUE") return unit["health"].get<double>();
        return -1;
    }
};

TEST_F(WindowArmoryTest, AStatueUpgradeBoughtByClicksShowsInTheNextBattlesStatue) {
    const std::string prefsOut = TempPath("window-armory-prefs.json");
    StartGame({"--seconds", "600", "--report-every", "0.1", "--prefs-out", prefsOut}, kSlotWithAPoint);
    ASSERT_TRUE(FindAndWidenWindow()) << "the game's window never showed";

    ASSERT_TRUE(ClickUntil("MainMenu", "Play", Shows("MainMenu", "Campaign")));
    ASSERT_TRUE(ClickUntil("MainMenu", "Campaign", Shows("CampaignMenu", "Slot0")));
    ASSERT_TRUE(ClickUntil("CampaignMenu", "Slot0", Shows("Map", "ArmoryButton")));
    ASSERT_TRUE(ClickUntil("Map", "ArmoryButton", Shows("Armory", "statue_health")));
    // Selected, the button is no longer pressable; the records list the buttons that show either way.
    ASSERT_TRUE(ClickUntil("Armory", "statue_health", Shows("Armory", "UpgradeButton")));
    // The purchase leaves no point, so Ready goes back to the map the armory was opened from.
    ASSERT_TRUE(ClickUntil("Armory", "UpgradeButton", Shows("Armory", "Ready")));
    ASSERT_TRUE(ClickUntil("Armory", "Ready", Shows("Map", "PlayBottomRight")));
    ASSERT_TRUE(ClickUntil("Map", "PlayBottomRight", [](const json& r) { return r["scene"] == "Game"; }));

    const std::optional<json> started = CloseStartScroll();
    ASSERT_TRUE(started) << "Space never started the battle: " << LastRecord()->dump();
    EXPECT_EQ((*started)["level"]["name"], "Level3");
    EXPECT_DOUBLE_EQ(FriendlyStatueHealth(*started), 2 * kLevelThreeStatueHealth) << started->dump();

    Stop(game_);
    const json prefs = json::parse(ReadFile(prefsOut), nullptr, false);
    std::filesystem::remove(prefsOut);
    ASSERT_TRUE(prefs.is_object() && prefs.contains("campaign0")) << prefs.dump();
    const json slot = json::parse(prefs["campaign0"].get<std::string>());
    EXPECT_EQ(slot["upgradePoints"], 0);
    EXPECT_EQ(slot["upgrades"]["statue_health"], 1);
}

}  // namespace
}  // namespace quendar::testing
