// Giving and spending gems, the gems of a won battle and their repeat after a
// rewarded ad.
#include "store/GemController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DistributedSync/CanNotUseNegativeValuesAsInputToCounter.h"
#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "services/RemoteConfig.h"
#include "store/ShopPresenter.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

// Drives the gem balance through GemController on a started game and checks each effect where it
// must arrive: the balance, the GainedGems signal, the analytics reports, the shown count and the
// saved record. SetUp starts the game and only then subscribes to GainedGems, because the
// controller belongs to the engine. Gems() looks the controller up anew at each call, so it
// follows whatever engine points to after another Start(). A second Start() without Uninstall()
// keeps the saved balance, which is how the tests check saving.
class GemControllerTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Start();
        GemController::Of(*engine).GainedGems.Subscribe([this] { ++gained; });
    }
    GemController& Gems() { return GemController::Of(*engine); }

    int gained = 0;
};

TEST_F(GemControllerTest, GivingGemsAddsReportsSavesAndShowsThem) {
    Gems().GiveGems(25, false, "Gems", nullptr);
    EXPECT_EQ(Gems().Gems(), 25);
    EXPECT_EQ(gained, 1);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].name, "GiveGems");
    // The amount is reported as text, "25" and not 25. The whole object is compared, so an extra
    // parameter would fail the test too.
    EXPECT_EQ(Reported()[0].parameters, (nlohmann::json{{"gemSource", "Gems"}, {"amount", "25"}}));
    EXPECT_EQ(ShopPresenter::Of(*engine).GemsToDisplay(), 25);
    EXPECT_EQ(PlainRecord()["gems"], 25);
}

TEST_F(GemControllerTest, AGiftWithoutASourceReportsNone) {
    // With no source the gemSource key is left out altogether, not sent empty.
    Gems().GiveGems(3, false, std::nullopt, nullptr);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].parameters, (nlohmann::json{{"amount", "3"}}));
}

TEST_F(GemControllerTest, GivingNoGemsDoesNothing) {
    // A gift of 0 ends quietly, with no signal and no report, whereas a negative gift throws.
    Gems().GiveGems(0, true, "Gems", nullptr);
    EXPECT_EQ(gained, 0);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(Gems().Gems(), 0);
}

TEST_F(GemControllerTest, ANegativeGiftOrSpendThrowsAndChangesNothing) {
    Gems().GiveGems(10, false, "Gems", nullptr);
    // The throw comes before the balance or the signal is touched, so the 10 gems and the single
    // signal of the first gift remain.
    EXPECT_THROW(Gems().GiveGems(-1, false, "Gems", nullptr), CanNotUseNegativeValuesAsInputToCounter);
    EXPECT_THROW(Gems().SpendGems(-1), CanNotUseNegativeValuesAsInputToCounter);
    EXPECT_EQ(Gems().Gems(), 10);
    EXPECT_EQ(gained, 1);
}

TEST_F(GemControllerTest, SpendingTakesWithoutATestShowsTheBalanceAndSaves) {
    Gems().GiveGems(10, false, "Gems", nullptr);
    ShopPresenter::Of(*engine).IncrementGemsToDisplay(-4.0);  // a reward still in flight
    // The shown count is 10 - 4 = 6 here. Spending does not take 15 from it, which would give -9,
    // but shows the real balance, 10 - 15 = -5.
    Gems().SpendGems(15);
    EXPECT_EQ(Gems().Gems(), -5);
    EXPECT_EQ(ShopPresenter::Of(*engine).GemsToDisplay(), -5);
    // A balance below 0 is saved and loaded as it is, not lifted to 0.
    Start();
    EXPECT_EQ(Gems().Gems(), -5);
}

TEST_F(GemControllerTest, AWonBattleGivesTheRemoteRewardOrNothingWhenItIsNegative) {
    struct Case {
        const char* name;
        std::optional<int> remote;  // nothing: no remote configuration has arrived
        int given;
    };
    const int builtIn = RemoteConfig().gemsForWinningBattle;
    const std::vector<Case> cases = {
        {"no remote configuration: its built-in default", std::nullopt, builtIn},
        {"a remote configuration left at its default", builtIn, builtIn},
        {"a remote value", 55, 55},
        {"a remote 0", 0, 0},
        {"a negative remote value", -5, 0},
    };
    // The cases follow whatever the default is, so this line alone notices when the default itself
    // changes.
    EXPECT_EQ(builtIn, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RemoteConfig remote;
        if (c.remote) {
            remote.gemsForWinningBattle = *c.remote;
            RemoteConfig::Register(*engine, &remote);
        }
        // The gems of earlier cases survive Start(), so a case measures the difference and not the
        // balance.
        const int before = Gems().Gems();
        platform::LogCapture log;
        Gems().GenerateGems();
        EXPECT_EQ(Gems().Gems() - before, c.given);
        EXPECT_EQ(Gems().LastGemsGivenAmount(), c.given);
        // Only a negative value is warned about; a remote 0 is a valid way to give nothing.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.remote && *c.remote < 0 ? 1 : 0);
        if (c.given) {
            ASSERT_FALSE(Reported().empty());
            EXPECT_EQ(Reported().back().parameters.at("gemSource"), "Gems");
        }
        // The engine was handed the address of the local remote, so it has to be cleared before
        // that object goes out of scope.
        RemoteConfig::Register(*engine, nullptr);
    }
}

TEST_F(GemControllerTest, TheAdRewardRepeatsTheLastWonBattlesGems) {
    // With no battle won yet the remembered amount is 0, so the ad gives nothing.
    Gems().GiveGemsAsRewardForWatchingAd();
    EXPECT_EQ(Gems().Gems(), 0);
    Gems().GenerateGems();
    const int battle = Gems().Gems();
    // One ad does not use up the remembered amount, and a second ad does not double it: a battle
    // of 40 and two ads give 120.
    Gems().GiveGemsAsRewardForWatchingAd();
    Gems().GiveGemsAsRewardForWatchingAd();
    EXPECT_EQ(Gems().Gems(), 3 * battle);
}

}  // namespace
}  // namespace quendar::testing
