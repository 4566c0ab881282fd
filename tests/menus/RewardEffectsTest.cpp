// The flying gems: how many fly for a reward, the share each carries, and the
// shown count growing by exactly the reward as they land, also while paused.
#include <gtest/gtest.h>

#include <vector>

#include "store/GemController.h"
#include "store/GemRewardEffect.h"
#include "store/ShopPresenter.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class RewardEffectsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
    }
    // This is the count on display, which runs behind the balance in GemController while gems are
    // flying.
    int Shown() { return ShopPresenter::Of(*engine).GemsToDisplay(); }
    bool Flying() { return engine->FindObjectOfType<GemRewardEffect>(true) != nullptr; }
};

TEST_F(RewardEffectsTest, ARewardFliesAsItselfBelowAHundredGemsAndAsAboutASecondsWorthAbove) {
    // At 30 gems a second, 99 still flies as 99 gems, but 100 flies as 32, a little over one
    // second's worth. 24000 gives 450, which is 15 seconds' worth.
    const std::vector<std::pair<int, int>> cases = {{1, 1},     {40, 40},     {99, 99}, {100, 32},
                                                   {1000, 48}, {24000, 450}, {0, 0},   {-5, 0}};
    for (const auto& [gained, gems] : cases) EXPECT_EQ(GemRewardEffect::GemsToFly(gained, 30), gems) << gained;
}

TEST_F(RewardEffectsTest, EachGemCarriesAnEqualShareAndTheShownCountEndsExactlyTheRewardHigherWhilePaused) {
    // The two rewards lie on either side of the step. At 30 a second, 99 is 99 gems worth 1 each,
    // and 100 is 32 gems worth 3.125 each, so fractions must still add up to the whole reward.
    for (const int reward : {99, 100}) {
        SCOPED_TRACE(reward);
        const int before = GemController::Of(*engine).Gems();
        ASSERT_EQ(Shown(), before);
        // With game time stopped, the gems land only if the effect does not depend on scaled time.
        engine->clock().SetTimeScale(0);
        GemController::Of(*engine).GiveGems(reward, true, "Gems", nullptr);
        EXPECT_EQ(GemController::Of(*engine).Gems(), before + reward);
        auto* effect = engine->FindObjectOfType<GemRewardEffect>(true);
        ASSERT_NE(effect, nullptr);
        const int flying = GemRewardEffect::GemsToFly(reward, effect->gemsPerSecond);
        EXPECT_EQ(effect->GemsToCollect(), flying);
        EXPECT_DOUBLE_EQ(effect->GemIncrementPerGem(), static_cast<double>(reward) / flying);
        EXPECT_EQ(Shown(), before) << "nothing has landed yet";
        RunSeconds(1.5);
        EXPECT_LT(Shown(), before + reward) << "the gems are still on their way";
        EXPECT_TRUE(RunUntil([&] { return !Flying(); }, 10));
        EXPECT_EQ(Shown(), before + reward);
        engine->clock().SetTimeScale(1);
    }
}

TEST_F(RewardEffectsTest, AGainOfNothingOrLessFliesNothingAndLeavesTheShownCount) {
    // The ends stand for no gain and a loss of 6. Fly() still succeeds and creates an effect,
    // which carries no gems and is gone within two frames.
    for (const int end : {10, 4}) {
        SCOPED_TRACE(end);
        const int shown = Shown();
        ASSERT_TRUE(GemRewardEffect::Fly(*engine, 10, end, nullptr));
        EXPECT_EQ(engine->FindObjectOfType<GemRewardEffect>(true)->GemsToCollect(), 0);
        RunFrames(2);
        EXPECT_FALSE(Flying());
        EXPECT_EQ(Shown(), shown);
    }
}

}  // namespace
}  // namespace quendar::testing
