#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/AdvertisementManager.h"
#include "services/RewardedVideoStandIn.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

using ShowResult = RewardedVideoStandIn::ShowResult;

// Writes down every notice as "kind placement [result]".
class NoticeList : public RewardedVideoStandIn::Listener {
public:
    void OnAdReady(const std::string& placementId) override { heard.push_back("ready " + placementId); }
    // The message is dropped, so tests depend on an error being heard and not on its wording.
    void OnAdError(const std::string& message) override { heard.push_back("error"); }
    void OnAdStart(const std::string& placementId) override { heard.push_back("start " + placementId); }
    void OnAdFinish(const std::string& placementId, ShowResult result) override {
        heard.push_back("finish " + placementId + " " + RewardedVideoStandIn::ResultName(result));
    }
    std::vector<std::string> heard;
};

class AdvertisementTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // network() goes through the engine, so the listener joins after the base set-up and
        // leaves before the base tear-down.
        network().AddListener(&listener_);
    }
    void TearDown() override {
        network().RemoveListener(&listener_);
        ServicesFixture::TearDown();
    }
    AdvertisementManager& ads() { return AdvertisementManager::Of(*engine); }
    RewardedVideoStandIn& network() { return RewardedVideoStandIn::Of(*engine); }

    NoticeList listener_;
};

TEST_F(AdvertisementTest, EveryListenerHearsAShownAdFinishWithItsResult) {
    const std::string zone = AdvertisementManager::defaultRewardedAdID;
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        listener_.heard.clear();
        NoticeList other;
        network().AddListener(&other);
        // Called again in each round: IsReady must be false until SetReady, and the log may gain
        // no second start.
        ads().Init();
        EXPECT_FALSE(ads().IsReady(zone));
        network().SetReady(zone, true);
        ASSERT_TRUE(ads().IsReady(zone));
        ads().ShowAd(zone);
        EXPECT_EQ(network().Playing(), zone);
        network().Finish(result);
        // other dies at the end of this round, so the network must let go of its pointer first.
        network().RemoveListener(&other);

        const std::string finish = "finish " + zone + " " + RewardedVideoStandIn::ResultName(result);
        EXPECT_EQ(listener_.heard, (std::vector<std::string>{"ready " + zone, "start " + zone, finish}));
        EXPECT_EQ(other.heard, listener_.heard);
        // The log grows over the rounds, so only its newest finish line belongs to this one.
        EXPECT_EQ(LinesWith(File::Ads, "finish").back(),
                  (json{{"finish", zone}, {"result", RewardedVideoStandIn::ResultName(result)}}));
        network().SetReady(zone, false);
    }
    // One start of the network for the three shows, and WatchAd reported for each.
    EXPECT_EQ(LinesWith(File::Ads, "initialize").size(), 1u);
    const auto watched = LinesWith(File::Analytics, "event");
    ASSERT_EQ(watched.size(), 3u);
    EXPECT_EQ(watched[0], (json{{"event", "WatchAd"}, {"parameters", {{"detail", zone}}}}));
}

TEST_F(AdvertisementTest, AnAdThatIsNotReadyOrShownOverAnotherFails) {
    ads().Init();
    ads().ShowAd("rewardedVideoZone");
    network().SetReady("bonus", true);
    ads().ShowAd("bonus");
    ads().ShowAd("bonus");
    // Each refused show gives an error and a failed finish. The first bonus show starts, the
    // second is refused.
    EXPECT_EQ(listener_.heard,
              (std::vector<std::string>{"error", "finish rewardedVideoZone failed", "ready bonus", "start bonus",
                                        "error", "finish bonus failed"}));
    // The refused second show leaves the first one playing.
    EXPECT_EQ(network().Playing(), "bonus");
}

TEST_F(AdvertisementTest, AnUnsupportedDeviceGetsNoAds) {
    network().supported = false;
    platform::LogCapture log;
    ads().Init();
    network().SetReady("rewardedVideoZone", true);
    // Marking the zone ready changes nothing on an unsupported device.
    EXPECT_FALSE(ads().IsReady("rewardedVideoZone"));
    EXPECT_TRUE(log.Contains("Platform not supported"));
    EXPECT_TRUE(Lines(File::Ads).empty());
    EXPECT_TRUE(listener_.heard.empty());
}

TEST_F(AdvertisementTest, AListenerMayLeaveWhileItHearsANotice) {
    struct Leaver : RewardedVideoStandIn::Listener {
        RewardedVideoStandIn* network = nullptr;
        int heard = 0;
        void OnAdReady(const std::string&) override {
            ++heard;
            // The network is still handing out "ready a" here, so its list changes under it.
            // listener_ must still hear both notices, the leaver only the first.
            network->RemoveListener(this);
        }
    } leaver;
    leaver.network = &network();
    network().AddListener(&leaver);
    ads().Init();
    network().SetReady("a", true);
    network().SetReady("b", true);
    EXPECT_EQ(leaver.heard, 1);
    EXPECT_EQ(listener_.heard, (std::vector<std::string>{"ready a", "ready b"}));
}

}  // namespace
}  // namespace quendar::testing
