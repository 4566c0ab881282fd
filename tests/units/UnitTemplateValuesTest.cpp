// The shipped unit templates against the numbers the kinds are designed
// around: each row reads the setting back from a unit made from the template,
// so a template that leaves a setting out is checked against the code's value.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"

namespace quendar::testing {
namespace {

class UnitTemplateValuesTest : public BattleFixture {
protected:
    // The unit's settings as its template left them; empty when the template makes no unit.
    platform::json SettingsOf(const std::string& prefab) {
        platform::GameObject* object = engine->Instantiate(prefab);
        Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
        if (!unit) return {};
        auto writer = platform::SettingsVisitor::Writer();
        unit->VisitSettings(writer);
        return writer.Written();
    }
};

TEST_F(UnitTemplateValuesTest, EachTemplateCarriesTheDesignedValues) {
    const struct Row {
        const char* prefab;
        const char* setting;
        double expected;
    } rows[] = {
        {"Units/Miner", "amountMinedPerHit", 25},
        {"Units/Miner", "bagSize", 100},
        {"Units/Miner", "miningRate", 1},
        {"Units/Miner", "userControlledMiningMultiplier", 1.5},
        {"Units/Miner", "minerBagUpgradePercentagePerLevel", 0.3},
        {"Units/Miner", "minerMiningRateUpgradePercentagePerLevel", 0.3},
        {"Units/Rizuvureva", "rizuvurevaDamagePercentagePerLevel", 0.3},
        {"Units/Rizuvureva", "rizuvurevaSpeedPercentagePerLevel", 0.04},
        {"Units/Rizuvureva", "rizuvurevaHealthPercentagePerLevel", 0.2},
        // The shield: the plain kind starts lowest because its upgrades add 0.1 a level (up to 0.6).
        {"Units/Zivizuvu", "zivizuvuBlockChance", 0.3},
        {"Units/ZivizuvuRodeved", "zivizuvuBlockChance", 0.35},
        {"Units/ZivizuvuElite", "zivizuvuBlockChance", 0.45},
        {"Units/ZivizuvuGold", "zivizuvuBlockChance", 0.5},
    };
    for (const Row& row : rows) {
        const platform::json settings = SettingsOf(row.prefab);
        ASSERT_TRUE(settings.contains(row.setting)) << row.prefab << " has no " << row.setting;
        EXPECT_NEAR(settings[row.setting].get<double>(), row.expected, 1e-6) << row.prefab << " " << row.setting;
    }
}

TEST_F(UnitTemplateValuesTest, EverySpearFighterTemplateKeepsTheDesignedUpgradesAndSpear) {
    const struct Row {
        const char* setting;
        double expected;
    } rows[] = {
        {"shieldUpgradePercentagePerLevel", 0.2},
        {"helmetUpgradePercentagePerLevel", 0.2},
        {"spearDamageUpgradePercentagePerLevel", 0.2},
        {"blockChanceUpgradePercentargePerLevel", 0.1},
        {"spearDamage", 200},
    };
    for (const char* prefab : {"Units/Zivizuvu", "Units/ZivizuvuRodeved", "Units/ZivizuvuElite", "Units/ZivizuvuGold"}) {
        const platform::json settings = SettingsOf(prefab);
        for (const Row& row : rows) {
            ASSERT_TRUE(settings.contains(row.setting)) << prefab << " is not a spear fighter: no " << row.setting;
            EXPECT_NEAR(settings[row.setting].get<double>(), row.expected, 1e-6) << prefab << " " << row.setting;
        }
    }
}

}  // namespace
}  // namespace quendar::testing
