// The rewarded-ad offers on the headless game: the gem page's ad and its five
// requests an hour, the win screen's repeated gems and the reward panel. Each
// offer pays for its own finished ad only, once, and never where no ad showed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "hud/EarnRewardByWatchingAdPanel.h"
#include "hud/GemBonusForWatchingAdMenu.h"
#include "hud/GemShopAdOffer.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/LocalClock.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdvertisementManager.h"
#include "services/RemoteConfig.h"
#include "services/RewardedVideoStandIn.h"
#include "services/ServiceRecords.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/LootBoxData.h"
#include "store/ShopData.h"
#include "store/SkinShopController.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using namespace std::chrono;
using Result = RewardedVideoStandIn::ShowResult;

// Every time in these tests comes from a pinned device clock and every ad result from an explicit
// Finish call, so the tests wait for neither real time nor a real ad.
class AdRewardsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
        AdvertisementManager::Of(*engine).Init();
        // The fixed start of 10:00 is what the worked times below count from: a stamp of 09:01 is
        // 59 minutes old, and a request made straight away falls due again after 11:00.
        PinClock(local_days{2027y / January / 8} + 10h);
    }
    RewardedVideoStandIn& network() { return RewardedVideoStandIn::Of(*engine); }
    int Gems() { return GemController::Of(*engine).Gems(); }
    // Keeps now_ and the device clock equal. Tests compare stored stamps with now_, so pinning the
    // clock by another way would leave those comparisons stale.
    void PinClock(local_seconds at) {
        now_ = at;
        platform::DeviceClock::Of(*engine).Pin(at);
    }
    // Moves the clock without running a frame. A negative step is allowed and sets the clock back.
    void Advance(seconds by) { PinClock(now_ + by); }
    template <class T>
    T& Offer(const std::string& name) {
        // Each call makes a new object and leaves earlier ones in the scene, so a test that places
        // several offers has them all listening to the same finish notices. The frame lets the new
        // component start before the test reads it.
        T* offer = engine->CreateObject(name)->AddComponent<T>();
        RunFrames(1);
        return *offer;
    }
    // One call is enough for several ads: the hourly limit test readies the placement once and its
    // later ads still pay. A test that needs no ready ad must call Offer directly instead.
    GemShopAdOffer& GemPage() {
        network().SetReady(GemShopAdOffer::kPlacement, true);
        return Offer<GemShopAdOffer>("GemsPage");
    }
    // A finished ad on the gem page: a request, the ad shown and finished.
    void WatchGemAd(GemShopAdOffer& page, Result result = Result::Finished) {
        // A paid ad hides the page, so it is shown again here before the next request. When the
        // page refuses the request, no ad plays and the Finish below has nothing to end.
        page.gameObject().SetActive(true);
        page.WatchAdToEarnGems();
        network().Finish(result);
    }

    local_seconds now_;
};

TEST_F(AdRewardsTest, TheGemPagePaysTheCatalogueGemsForItsOwnFinishedAdOnceAndHidesThePage) {
    GemShopAdOffer& page = GemPage();
    const int before = Gems();
    const int reward = ShopData::Load(*engine).gemsForWatchingAd;
    // With a reward of zero the equality below would hold even if nothing were paid.
    ASSERT_GT(reward, 0);
    page.WatchAdToEarnGems();
    EXPECT_EQ(network().Playing(), GemShopAdOffer::kPlacement);
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before + reward);
    EXPECT_FALSE(page.gameObject().activeSelf());
    network().Finish(Result::Finished);  // no ad plays: nothing more
    EXPECT_EQ(Gems(), before + reward);
}

// Each offer, its own finished ad and what it pays: once, and nothing for a second notice.
TEST_F(AdRewardsTest, EachOfferPaysItsOwnRewardForItsOwnFinishedAd) {
    const int adGems = ShopData::Load(*engine).gemsForWatchingAd;
    const Skin gold = SkinShopController::GetSkinFromName(SkinShopController::Of(*engine).GetSkins(UnitType::ARCHER), "archerGold");
    // Builds a panel with a single reward and returns its watch button. The panel keeps its
    // default adId, which has to be the placement readied here. The returned function refers to
    // the component held by the engine's object, not to a local, so it can be called after this
    // lambda has ended.
    auto panel = [this](LootBoxItem reward) -> std::function<bool()> {
        network().SetReady("gemsOnLoss", true);
        auto& offer = Offer<EarnRewardByWatchingAdPanel>("LossPanel");
        offer.rewards = {std::move(reward)};
        return [&offer] { return offer.WatchAd(); };
    };
    auto stars = [this] { return LootBoxData::Of(*engine).GetCurrentStars(); };
    auto healing = [this] { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::HEAL); };
    // Turns ownership into 0 or 1 so that the skin fits the same "before + gain" check as the
    // counts. The skin must not be owned beforehand, or the count could not rise.
    auto owned = [this] { return SkinShopController::Of(*engine).IsPurchased(UnitType::ARCHER, "archerGold") ? 1 : 0; };
    auto gems = [this] { return Gems(); };
    // Filled in when the win screen case is placed. That is why gain is a function: a plain number
    // would be copied while the table is built, when this is still 0.
    int won = 0;
    const struct {
        const char* offer;
        std::function<std::function<bool()>()> place;  // places the offer; its watch button
        std::function<int()> count;                     // what the reward raises
        std::function<int()> gain;
    } cases[] = {
        {"gem page", [this] { GemShopAdOffer* page = &GemPage();
                              // The page's request yields no result that is used here, so the
                              // wrapper reports true and the gem count alone proves that the ad
                              // was shown and paid.
                              return [page] { page->WatchAdToEarnGems(); return true; }; },
         gems, [&] { return adGems; }},
        {"win screen", [&, this] {
             // The ad must be ready before the menu is placed, because a menu that starts without
             // one hides itself.
             network().SetReady(AdvertisementManager::defaultRewardedAdID, true);
             LoadBattle();
             RunFrames(2);
             GemController::Of(*engine).GenerateGems();
             won = GemController::Of(*engine).LastGemsGivenAmount();
             auto* menu = &Offer<GemBonusForWatchingAdMenu>("GemBonus");
             return [menu] { return menu->WatchAd(); }; },
         gems, [&] { return won; }},
        {"loss panel, gems", [&] { return panel(LootBoxItem(LootBoxItem::LootType::GEM, 15, 0)); }, gems,
         [] { return 15; }},
        {"loss panel, stars (doubled)", [&] { return panel(LootBoxItem(LootBoxItem::LootType::STAR, 2, 0)); }, stars,
         [] { return 4; }},
        {"loss panel, an item (one, as from a chest)",
         [&] { return panel(LootBoxItem(LootBoxItem::LootType::ITEM, 3, 0, Item::HEAL)); }, healing, [] { return 1; }},
        {"loss panel, a skin", [&] { return panel(LootBoxItem(LootBoxItem::LootType::SKIN, 1, 0, gold)); }, owned,
         [] { return 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        // Placing comes before counting. The win screen case generates a battle's gems while it is
        // placed, and a count taken earlier would mix those with what the ad pays.
        const std::function<bool()> watch = c.place();
        const int before = c.count();
        ASSERT_TRUE(watch());
        network().Finish(Result::Finished);
        EXPECT_EQ(c.count(), before + c.gain());
        network().Finish(Result::Finished);
        EXPECT_EQ(c.count(), before + c.gain());
    }
}

// The page from the skipped run stays open in the scene during the failed run, so the unchanged
// gem count covers both pages.
TEST_F(AdRewardsTest, ASkippedOrFailedAdPaysNothingAndLeavesTheGemPageOpen) {
    for (const Result result : {Result::Skipped, Result::Failed}) {
        SCOPED_TRACE(RewardedVideoStandIn::ResultName(result));
        Advance(1s);  // a request is allowed once the oldest of five is more than an hour old
        GemShopAdOffer& page = GemPage();
        const int before = Gems();
        WatchGemAd(page, result);
        EXPECT_EQ(Gems(), before);
        EXPECT_TRUE(page.gameObject().activeSelf());
    }
}

// Both offers use one placement, so its name cannot tell them apart. An offer has to remember that
// it asked for the ad itself.
TEST_F(AdRewardsTest, NoOfferPaysForAnAdItDidNotShow) {
    GemShopAdOffer& page = GemPage();
    auto& panel = Offer<EarnRewardByWatchingAdPanel>("LossPanel");
    panel.adId = GemShopAdOffer::kPlacement;  // the same placement, yet not the panel's ad
    panel.rewards = {LootBoxItem(LootBoxItem::LootType::GEM, 7, 0)};
    const int before = Gems();
    // A finish notice that no offer asked for (another part of the game showed the ad).
    AdvertisementManager::Of(*engine).ShowAd(GemShopAdOffer::kPlacement);
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before);
    // The gem page's own ad pays the gem page alone.
    page.WatchAdToEarnGems();
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before + ShopData::Load(*engine).gemsForWatchingAd);
    // A panel that pays also hides, so its still being active is a second sign, beside the missing
    // 7 gems, that it did not take the page's ad as its own.
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

// The page is placed without readying its placement. The request time is still written, as whole
// seconds of the pinned local time, and a lone request is found under the last of the keys
// numbered from 0 to 4.
TEST_F(AdRewardsTest, WithoutAReadyAdTheRequestIsRecordedButNothingShowsOrPays) {
    GemShopAdOffer& page = Offer<GemShopAdOffer>("GemsPage");
    const int before = Gems();
    page.WatchAdToEarnGems();
    EXPECT_TRUE(network().Playing().empty());
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(platform::Preferences(*engine).GetInt64("AdWatch4"), now_.time_since_epoch().count());
}

// Requests fall at 10:00, 10:10, 10:20, 10:30 and 10:40, and the card must still offer an ad
// before each of them.
TEST_F(AdRewardsTest, FiveRequestsAnHourThenTheCardCountsDownFromTheOldest) {
    GemShopAdOffer& page = GemPage();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.WatchAdText(), "Watch An Ad To Earn Gems");
        WatchGemAd(page);
        Advance(10min);
    }
    // 10:50; the oldest request was at 10:00.
    EXPECT_EQ(page.WatchAdText(), "Next ad available in 10 minutes");
    const int before = Gems();
    // This sixth request, at 10:50, is refused and must not be recorded either. If it were, it
    // would push out the 10:00 entry, and the card would go on waiting for the 10:10 one at
    // 11:00:01.
    WatchGemAd(page);
    EXPECT_EQ(Gems(), before);
    Advance(9min);  // 10:59
    EXPECT_EQ(page.WatchAdText(), "Next ad available in 1 minutes");
    // 61 seconds rather than 60 puts the 10:00 request 3601 seconds back, clearly past the hour.
    Advance(61s);  // 11:00:01
    EXPECT_EQ(page.WatchAdText(), "Watch An Ad To Earn Gems");
    WatchGemAd(page);
    EXPECT_GT(Gems(), before);
    // The 10:10 request frees its place at 11:10:00, which is 599 seconds away. Whole minutes are
    // cut off, not rounded, so the card says 9.
    EXPECT_EQ(page.WatchAdText(), "Next ad available in 9 minutes");  // now the 10:10 request counts
}

TEST_F(AdRewardsTest, AClockSetBackBeforeTheOldestRequestAllowsOneAtOnce) {
    GemShopAdOffer& page = GemPage();
    for (int i = 0; i < 5; ++i) {
        WatchGemAd(page);
        Advance(1s);
    }
    EXPECT_NE(page.WatchAdText(), "Watch An Ad To Earn Gems");
    // The clock goes from 10:00:05 to 09:00:05, before the first request at 10:00:00. Counting
    // down from that request as usual would give a wait of almost two hours.
    Advance(-1h);
    EXPECT_EQ(page.WatchAdText(), "Watch An Ad To Earn Gems");
}

TEST_F(AdRewardsTest, WaitingTimesShowInSecondsBelowAMinuteAndWholeMinutesFromThere) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "0 seconds"}, {30, "30 seconds"}, {59, "59 seconds"}, {60, "1 minutes"},
                 {61, "1 minutes"}, {3599, "59 minutes"}};
    // Minutes are rounded down: 61 seconds give 1, and 3599 give 59 rather than 60. The word stays
    // plural for 1 as well.
    for (const auto& c : cases) EXPECT_EQ(GemShopAdOffer::FormatTime(*engine, c.seconds), c.text) << c.seconds;
}

TEST_F(AdRewardsTest, TheMerchandiseButtonOpensOnlyAWebLink) {
    const struct {
        const char* link;
        bool opens;
    } cases[] = {{"https://shop.example/quendar", true}, {"None", false}, {"", false},
                 {"http://shop.example", false},         {"https://", false}, {"javascript:alert(1)", false},
                 {"https:///etc/passwd", false},         {"https://shop.example/a b", false},
                 {"file:///etc/passwd", false}};
    for (const auto& c : cases) EXPECT_EQ(GemShopAdOffer::IsOpenableLink(c.link), c.opens) << c.link;

    GemShopAdOffer& page = Offer<GemShopAdOffer>("GemsPage");
    auto* config = engine->CreateObject("Config")->AddComponent<RemoteConfig>();
    RunFrames(1);
    // The page must be reading this very config, or the links set below would have no effect on
    // it. The link is changed between two presses on the same page, so it has to be read at each
    // press.
    ASSERT_EQ(RemoteConfig::Instance(*engine), config);
    const std::size_t opened = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Links).size();
    config->amazonLink = "file:///etc/passwd";
    EXPECT_FALSE(page.OpenMerchandiseShop());
    config->amazonLink = "https://shop.example/quendar";
    EXPECT_TRUE(page.OpenMerchandiseShop());
    const auto& lines = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Links);
    // Exactly one line more after two presses shows that the refused link left no record.
    ASSERT_EQ(lines.size(), opened + 1);
    EXPECT_EQ(lines.back()["open"], "https://shop.example/quendar");
}

TEST_F(AdRewardsTest, TheRewardPanelPaysEachRewardOnceAndStampsItsPlacement) {
    network().SetReady("gemsOnLoss", true);
    auto& panel = Offer<EarnRewardByWatchingAdPanel>("LossPanel");
    panel.rewards = {LootBoxItem(LootBoxItem::LootType::GEM, 5, 0), LootBoxItem(LootBoxItem::LootType::STAR, 2, 0)};
    const int gems = Gems();
    const int stars = LootBoxData::Of(*engine).GetCurrentStars();
    ASSERT_TRUE(panel.WatchAd());
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(LootBoxData::Of(*engine).GetCurrentStars(), stars + 4);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The key is the prefix followed by the panel's placement. The text can be compared exactly
    // because the clock is pinned.
    EXPECT_EQ(platform::Preferences(*engine).GetString("lastTimeSeen:gemsOnLoss"), platform::LocalClock::Text(now_));
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), gems + 5);
}

// With the clock at 10:00 and a period of 60 minutes, a stamp of 09:01 is 59 minutes old and hides
// the panel, while 09:00 is a full 60 and does not. A stamp that cannot be read counts as none.
TEST_F(AdRewardsTest, TheRewardPanelHidesForItsPeriodAfterAFinishedAd) {
    platform::PreferenceStore& prefs = platform::Preferences(*engine);
    const struct {
        const char* stamp;  // "" for none
        bool onlyOnce;
        bool hidden;
    } cases[] = {{"", true, false},                        {"2027-01-08T09:01:00", true, true},
                 {"2027-01-08T09:00:00", true, false},     {"2027-01-08T09:01:00", false, false},
                 {"not a time", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Removes the stamp of the case before, which would otherwise still apply to a case that
        // has none.
        prefs.DeleteKey("lastTimeSeen:gemsOnLoss");
        if (*c.stamp) prefs.SetString("lastTimeSeen:gemsOnLoss", c.stamp);
        platform::GameObject* object = engine->CreateObject("LossPanel");
        // The object stays inactive until the fields are set, so the component starts with this
        // case's period and not with its defaults.
        object->SetActive(false);
        auto* panel = object->AddComponent<EarnRewardByWatchingAdPanel>();
        panel->onlyShowOncePerPeriod = c.onlyOnce;
        panel->numMinutesBetweenShows = 60;
        object->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(!object->activeSelf(), c.hidden);
    }
}

TEST_F(AdRewardsTest, TheWinScreenRepeatsTheWonBattlesGemsForItsOwnFinishedAdOnly) {
    network().SetReady(AdvertisementManager::defaultRewardedAdID, true);
    LoadBattle();
    RunFrames(2);
    GemController& gems = GemController::Of(*engine);
    gems.GenerateGems();
    const int won = gems.LastGemsGivenAmount();
    ASSERT_GT(won, 0);
    auto& menu = Offer<GemBonusForWatchingAdMenu>("GemBonus");
    ASSERT_TRUE(menu.gameObject().activeSelf());
    // Read after GenerateGems, so the battle's own gems are already counted and only the ad's
    // repeat can raise the total.
    const int before = Gems();
    network().Finish(Result::Finished);  // no ad of its own yet
    EXPECT_EQ(Gems(), before);
    ASSERT_TRUE(menu.WatchAd());
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before + won);
    EXPECT_FALSE(menu.gameObject().activeSelf());
    // The paid menu is hidden but still exists. Its claim must have ended with its own ad, or this
    // one on the same placement would pay again.
    AdvertisementManager::Of(*engine).ShowAd(AdvertisementManager::defaultRewardedAdID);  // not the menu's ad
    network().Finish(Result::Finished);
    EXPECT_EQ(Gems(), before + won);
}

TEST_F(AdRewardsTest, TheWinScreenOfferHidesWithoutAReadyAd) {
    auto& menu = Offer<GemBonusForWatchingAdMenu>("GemBonus");
    EXPECT_FALSE(menu.gameObject().activeSelf());
    // The watch button can still be called on the hidden menu, and reports that no ad was shown.
    EXPECT_FALSE(menu.WatchAd());
}

}  // namespace
}  // namespace quendar::testing
