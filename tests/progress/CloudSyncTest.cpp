// The cloud save: each record's merge rule as a table of local and cloud
// values, the cases that must upload nothing and lose nothing, sign-in and the
// sync on scene load, one sync at a time, and two installations of the game
// (two preference files) sharing one cloud folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/CloudSyncData.h"
#include "progress/CloudSyncManager.h"
#include "progress/EndlessUndeadData.h"
#include "progress/MissionsController.h"
#include "progress/TournamentData.h"
#include "services/GamesServiceStandIn.h"
#include "services/GooglePlayCloudDataStore.h"
#include "services/GooglePlayManager.h"
#include "services/ServiceRecords.h"
#include "DistributedSync/DeviceId.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ShopSaveData.h"
#include "store/SkinShopController.h"
#include "tests/platform/StoreFixture.h"
#include "tests/progress/CloudInstallation.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using D = CampaignData::DIFFICULTY;

using Installation = CloudInstallation;

class CloudSyncTest : public platform::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        cloud_ = folder_ / "cloud";
        std::filesystem::create_directories(cloud_);
        first = std::make_unique<Installation>(folder_ / "first.db", cloud_);
        second = std::make_unique<Installation>(folder_ / "second.db", cloud_);
    }
    void TearDown() override {
        // The engines work on files under folder_, so they go before the base fixture tears down.
        first.reset();
        second.reset();
        StoreFixture::TearDown();
    }

    std::string CloudPath() const { return (cloud_ / GooglePlayCloudDataStore::kSavedGameName).string(); }
    bool CloudExists() const { return std::filesystem::exists(CloudPath()); }
    std::string CloudBytes() const { return ReadBytes(CloudPath()); }
    void PutCloud(const std::string& bytes) const { WriteBytes(CloudPath(), bytes); }
    // json::parse throws on damaged text, so tests that plant such text compare CloudBytes
    // instead.
    json Cloud() const { return json::parse(CloudBytes()); }
    // A cloud copy of the record with the given fields.
    void PutCloudRecord(const json& fields) const {
        // The other fields come from a default CloudSyncData, so a test names only what it is
        // about. Values go in unchecked, which lets a test plant a wrong one such as 2.5 for a
        // count.
        json record = json::parse(CloudSyncData{}.ToJson());
        for (const auto& [key, value] : fields.items()) record[key] = value;
        PutCloud(record.dump());
    }

    std::filesystem::path cloud_;
    std::unique_ptr<Installation> first, second;
};

TEST_F(CloudSyncTest, SignedOutASceneLoadOnlyLogsSync) {
    platform::LogCapture log;
    first->LoadScene();
    EXPECT_TRUE(log.Contains("Sync"));
    // This log line is the sign that the cloud copy was read, and other tests look for it too.
    EXPECT_FALSE(log.Contains("Save data bytes read"));
    EXPECT_FALSE(CloudExists());
}

TEST_F(CloudSyncTest, AFirstSignInWithNoSavedGameUploadsTheLocalRecord) {
    // Set before the sign-in, because the sign-in itself runs the sync that uploads it.
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 4);
    first->SignIn();
    ASSERT_TRUE(CloudExists());
    EXPECT_EQ(Cloud()["endlessUndead_bestDaysSurvived"], 4);
    EXPECT_EQ(Cloud().begin().key(), "items") << "fields in their fixed order";
    EXPECT_TRUE(first->service().descriptions["CloudSyncData"].starts_with("Saved game at "));
    EXPECT_FALSE(first->prefs().HasKey(CloudSyncManager::kSyncedOnThisDeviceKey)) << "no cloud data was read";
}

TEST_F(CloudSyncTest, ARefusedSignInSyncsNothingAndIsLogged) {
    first->service().signInAnswer = GamesService::SignInStatus::Canceled;
    platform::LogCapture log;
    first->SignIn();
    // A scene load after the refusal must not sync either.
    first->LoadScene();
    EXPECT_TRUE(log.Contains("Canceled"));
    EXPECT_FALSE(GooglePlayManager::IsLoggedIn(*first->engine));
    EXPECT_FALSE(CloudExists());
}

TEST_F(CloudSyncTest, SceneLoadsSyncUnlessNothingChangedSinceTheLastUpload) {
    // This upload leaves the state that the next scene load compares the local record with.
    first->SignIn();
    platform::LogCapture log;
    first->LoadScene();
    EXPECT_TRUE(log.Contains("Data is unchanged so do NOT cloud sync"));
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 6);
    first->LoadScene();
    EXPECT_EQ(Cloud()["endlessUndead_bestDaysSurvived"], 6);
    // An assertion that stops the test, since the next line dereferences the optional.
    ASSERT_TRUE(first->sync().PreviousState());
    EXPECT_TRUE(first->sync().PreviousState()->Equals(CloudSyncData::FromLocal(*first->engine)));
    first->sync().ForgetLastUpload();
    // A second capture, because the first may already hold this line from the load that uploaded
    // 6.
    platform::LogCapture again;
    first->LoadScene();
    EXPECT_TRUE(again.Contains("Save data bytes read")) << "a forgotten upload reads the cloud again";
}

// Three presses: the first sign-in fails, the second succeeds but still opens nothing, and only
// the third, made while signed in, records a leaderboard.
TEST_F(CloudSyncTest, ALeaderboardPressWhileSignedOutStartsASignInAndOpensNothing) {
    first->service().signInAnswer = GamesService::SignInStatus::Failed;
    GooglePlayManager::Of(*first->engine).ShowLeaderboards();
    EXPECT_TRUE(ServiceRecords::Of(*first->engine).Lines(ServiceRecords::File::Leaderboards).empty());
    first->service().signInAnswer = GamesService::SignInStatus::Success;
    GooglePlayManager::Of(*first->engine).ShowLeaderboards();
    EXPECT_TRUE(ServiceRecords::Of(*first->engine).Lines(ServiceRecords::File::Leaderboards).empty());
    GooglePlayManager::Of(*first->engine).ShowLeaderboards();
    EXPECT_EQ(ServiceRecords::Of(*first->engine).Lines(ServiceRecords::File::Leaderboards).size(), 1u);
}

TEST_F(CloudSyncTest, TheHigherEndlessUndeadRecordsAndCrownsAreKeptAndCheckedNumbersOnly) {
    struct Case {
        json cloud;
        int local, expected;
    };
    // 5,000,000,000 does not fit a 32-bit int; wrapped it would be 705,032,704 and beat the local
    // 3, so it has to be ignored. 2.5 is no whole number and is ignored as well.
    const Case cases[] = {{7, 9, 9}, {12, 9, 12}, {-5, 3, 3}, {json(5'000'000'000LL), 3, 3}, {json(2.5), 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cloud " + c.cloud.dump() + ", local " + std::to_string(c.local));
        // Clears what the case before left, or its 12 would beat the 3 expected next. The empty
        // preferences are saved before the restart so that the new engine starts from them.
        first->prefs().DeleteAll();
        first->prefs().Save();
        first->Restart();
        EndlessUndeadData::SetBestDaysSurvived(first->prefs(), c.local);
        EndlessUndeadData::SetTotalZombiesKilled(*first->engine, c.local);
        TournamentData& tournament = TournamentData::Of(*first->engine);
        tournament.Load();
        // The cloud has 1 here and no crownsHard at all, so the checks below show that each crown
        // count is merged by itself.
        tournament.crownsNormal = 2;
        tournament.crownsInsane = c.local;
        tournament.Save();
        PutCloudRecord({{"endlessUndead_bestDaysSurvived", c.cloud},
                        {"endlessUndead_totalZombiesKilled", c.cloud},
                        {"tournament", json{{"crownsNormal", 1}, {"crownsInsane", c.cloud}}.dump()}});
        first->SignIn();
        first->Restart();  // what was raised must have been saved
        EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(first->prefs()), c.expected);
        EXPECT_EQ(EndlessUndeadData::TotalZombiesKilled(first->prefs()), c.expected);
        TournamentData::Of(*first->engine).Load();
        EXPECT_EQ(TournamentData::Of(*first->engine).crownsInsane, c.expected);
        EXPECT_EQ(TournamentData::Of(*first->engine).crownsNormal, 2);
        EXPECT_EQ(TournamentData::Of(*first->engine).crownsHard, 0);
    }
}

TEST_F(CloudSyncTest, GemAndItemCountsAreTheSumOfEveryInstallationsCells) {
    struct Case {
        int earlierCopy;      // this installation's copy of the other's cell; -1: none
        json cloudCell;       // the other installation's cell in the cloud
        json ownCellInCloud;  // this installation's own cell as the cloud last had it
        int expectedOther;    // what the other's cell counts for here
    };
    const Case cases[] = {{-1, 30, 0, 30},    // a new installation's cell is taken
                          {10, 25, 0, 25},    // a newer copy replaces the older one, never adds to it
                          {10, 25, 999, 25},  // the cloud never overrides this installation's own cell
                          {10, -1, 0, -1},    // spent there more than earned there
                          {10, "x", 0, 10}};  // a cell that is no count is left out
    for (const Case& c : cases) {
        SCOPED_TRACE("copy " + std::to_string(c.earlierCopy) + ", cloud " + c.cloudCell.dump());
        first->prefs().DeleteAll();
        first->prefs().Save();
        first->Restart();
        GemController::Of(*first->engine).GiveGems(7, false, std::nullopt, nullptr);
        InventoryController::Of(*first->engine).PutGivenItemInInventory(Item::HEAL, 2);
        // The saved text must exist before it is parsed and edited below.
        ShopSaveData::Of(*first->engine).Save();
        // The planted own cell must stand under this very id; under another key it would count as
        // one more installation.
        const std::string own = DeviceId::GetDeviceId(first->prefs());
        if (c.earlierCopy >= 0) {
            // The older copy of the other cell is written into the saved text, and the restart
            // makes the stores load it.
            json items = json::parse(first->prefs().GetString(ShopSaveData::kKey));
            items["distributedGems"]["other"] = c.earlierCopy;
            items["inventoryDistributed"]["HEAL"]["other"] = c.earlierCopy;
            first->prefs().SetString(ShopSaveData::kKey, items.dump());
            first->prefs().Save();
            first->Restart();
        }
        const json cells = {{own, c.ownCellInCloud}, {"other", c.cloudCell}};
        const json cloudItems = {{"distributedGems", cells}, {"inventoryDistributed", {{"HEAL", cells}}}};
        PutCloudRecord({{"items", cloudItems.dump()}});
        first->SignIn();
        first->Restart();
        // In the second case the cell of 25 replaces the copy of 10, giving 7 + 25 = 32 gems and 2
        // + 25 = 27 heals, not 42 and 37. In the fourth, -1 leaves 6 gems and 1 heal.
        EXPECT_EQ(first->Gems(), 7 + c.expectedOther);
        EXPECT_EQ(first->Heals(), 2 + c.expectedOther);
    }
}

TEST_F(CloudSyncTest, CampaignSlotsAreFilledOnlyWhereMissing) {
    struct Case {
        std::string local, cloud, expected;  // "" for no key
    };
    // The slots are not compared by progress: a local level 2 stays although the cloud has level
    // 5.
    const Case cases[] = {{"", R"({"level":5})", R"({"level":5})"},
                          {R"({"level":2})", R"({"level":5})", R"({"level":2})"},
                          {"", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("local " + c.local + ", cloud " + c.cloud);
        first->prefs().DeleteAll();
        if (!c.local.empty()) first->prefs().SetString("campaign1", c.local);
        first->prefs().Save();
        first->Restart();
        PutCloudRecord({{"campaign1", c.cloud}});
        first->SignIn();
        // GetString gives an empty text for a missing key, so HasKey is needed to tell whether an
        // empty slot was written.
        EXPECT_EQ(first->prefs().HasKey("campaign1"), !c.expected.empty()) << "an empty text is no slot";
        EXPECT_EQ(first->prefs().GetString("campaign1"), c.expected);
    }
}

TEST_F(CloudSyncTest, SkinsBoughtElsewhereAreAddedFreeAndNotReportedAgain) {
    SkinShopController::Of(*first->engine).Purchase(UnitType::ARCHER, "archerShadow", true);
    // Counted after the local purchase and before the sync, so equal gems afterwards mean the
    // merged skin cost nothing.
    const int gems = GemController::Of(*first->engine).Gems();
    // The unknown skin and the unknown unit kind must not keep archerGold from being added.
    const json purchased = {{"ARCHER", {"archerGold", "noSuchSkin"}}, {"NOT_A_KIND", {"archerGold"}}};
    const json skinData = {{"purchasedSkins", purchased}};
    PutCloudRecord({{"skinData", skinData.dump()}});
    first->SignIn();
    SkinShopController& skins = SkinShopController::Of(*first->engine);
    EXPECT_TRUE(skins.IsPurchased(UnitType::ARCHER, "archerGold"));
    EXPECT_TRUE(skins.IsPurchased(UnitType::ARCHER, "archerShadow")) << "the union: nothing bought here is lost";
    EXPECT_EQ(GemController::Of(*first->engine).Gems(), gems);
    for (const json& line : ServiceRecords::Of(*first->engine).Lines(ServiceRecords::File::Analytics))
        EXPECT_EQ(line.dump().find("archerGold"), std::string::npos) << line.dump();
}

TEST_F(CloudSyncTest, CloudBytesThatDoNotDecodeAreKeptAsideAndNothingIsUploaded) {
    // The first two are not a JSON object, the third has a field of the wrong kind, and the last
    // two are sound outside but carry inner text that does not decode.
    const std::string cases[] = {"{\"items\": ", "[1, 2]", R"({"items": 3})", R"({"items": "not a record"})",
                                 R"({"sagaSaveData": "[1, 2"})"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // The preferences are not cleared between cases, so the copies set aside pile up: the
        // first under the plain key, the next ones with .1 and .2 added.
        first->Restart();
        EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 3);
        PutCloud(bytes);
        platform::LogCapture log;
        first->SignIn();
        EXPECT_EQ(CloudBytes(), bytes) << "nothing uploaded over it";
        EXPECT_EQ(log.Count(platform::LogLevel::Error) > 0, true);
        // A failed sync has to end as well, or the installation would count as syncing for good.
        EXPECT_FALSE(first->sync().IsSyncing());
    }
    EXPECT_EQ(first->prefs().GetString("CloudSyncData.corrupt"), cases[0]);
    EXPECT_EQ(first->prefs().GetString("CloudSyncData.corrupt.1"), cases[1]);
    EXPECT_EQ(first->prefs().GetString("CloudSyncData.corrupt.2"), cases[2]);
}

TEST_F(CloudSyncTest, AnEmptySavedGameIsNoSaveAndAFailedReadUploadsNothing) {
    PutCloud("");
    first->SignIn();
    EXPECT_FALSE(CloudBytes().empty()) << "an empty saved game is overwritten with the local record";

    PutCloud("kept");
    first->service().failSavedGames = true;
    // A changed value keeps the scene load from skipping the sync as unchanged, so the failing
    // read is reached.
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 8);
    first->LoadScene();
    first->service().failSavedGames = false;
    EXPECT_EQ(CloudBytes(), "kept");
    EXPECT_FALSE(first->sync().IsSyncing());
}

TEST_F(CloudSyncTest, OneSyncRunsAtATimeAndOneAskedMeanwhileFollows) {
    // Held reads keep the first sync open, so the change and the second request below arrive while
    // it runs.
    first->service().holdReads = true;
    first->SignIn();
    EXPECT_TRUE(first->sync().IsSyncing());
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 5);
    first->sync().Sync();
    first->service().AnswerHeldReads();
    EXPECT_FALSE(first->sync().IsSyncing());
    // The value set during the first sync reaches the cloud without another request.
    EXPECT_EQ(Cloud()["endlessUndead_bestDaysSurvived"], 5);
}

TEST_F(CloudSyncTest, CharactersOutsideAsciiBecomeOneQuestionMarkEach) {
    // The é is two bytes and the euro sign three, yet each becomes a single question mark: the
    // count goes by character, not by byte.
    EXPECT_EQ(CloudSyncData::ToAscii("caf\xC3\xA9 \xE2\x82\xAC!"), "caf? ?!");
    first->prefs().SetString("campaign0", "{\"name\":\"caf\xC3\xA9\"}");
    first->SignIn();
    EXPECT_EQ(Cloud()["campaign0"], "{\"name\":\"caf?\"}");
}

TEST_F(CloudSyncTest, AMergeThatFailsUploadsNothingAndKeepsWhatWasMerged) {
    MissionsController::Of(*first->engine).StartLevel(1, D::HARD);
    MissionsController::Of(*first->engine).LevelCompleted();
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 3);
    first->prefs().Save();
    // The saga text is valid JSON, but its sagaLevelsCompleted is a number that the merge cannot
    // use, so the failure comes in the merge and not in decoding.
    PutCloudRecord({{"sagaSaveData", R"({"sagaLevelsCompleted": 5})"}, {"endlessUndead_bestDaysSurvived", 7}});
    const std::string cloud = CloudBytes();
    first->SignIn();
    EXPECT_EQ(CloudBytes(), cloud) << "nothing uploaded over the cloud copy";
    // With no previous state kept, the next sync cannot be skipped as unchanged.
    EXPECT_FALSE(first->sync().PreviousState());
    EXPECT_FALSE(first->sync().IsSyncing());
    first->Restart();
    // The cloud's 7 beat the local 3 and was saved although the merge as a whole failed.
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(first->prefs()), 7);
    EXPECT_TRUE(MissionsController::Of(*first->engine).GetMissionCompletion(1).HasBeenCompleted);
}

TEST_F(CloudSyncTest, ASignInReconcilesTheAchievementsAfterTheSync) {
    using A = AchievementsData::AchievementType;
    AchievementsData::Of(*first->engine).Unlock(A::PHALANX);
    // The service knows only FINISH_HARD and the installation only PHALANX, so the sign-in has to
    // carry one each way.
    first->service().achievements = {{AchievementsData::Row(A::FINISH_HARD).googlePlayId, true}};
    first->SignIn();
    EXPECT_TRUE(CloudExists());
    EXPECT_TRUE(first->service().achievements[AchievementsData::Row(A::PHALANX).googlePlayId]);
    first->Restart();
    EXPECT_TRUE(AchievementsData::Of(*first->engine).IsUnlocked(A::FINISH_HARD)) << "pulled and saved";
}

// Progress won on each of two installations, synced both ways, ends with
// nothing lost by the merge's rules.
TEST_F(CloudSyncTest, TwoInstallationsOnOneCloudLoseNothing) {
    // Each side is ahead in something, crowns 3 to 1 here and nights 12 to 9 there, so copying
    // either record whole would fail.
    const Winnings onFirst{100, 2, "archerGold", 3, 1, 9, 0};
    const Winnings onSecond{40, 5, "archerShadow", 1, 2, 12, 2};
    // Taken before Win, so the final counts must be these plus 140 gems and 7 heals.
    const int gemsBefore = first->Gems() + second->Gems();
    const int healsBefore = first->Heals() + second->Heals();
    Win(*first, onFirst);
    Win(*second, onSecond);
    // The first sign-in uploads one side and the second merges it with the other. The first
    // installation then has to sign in again to receive what the second won.
    first->SignIn();
    second->SignIn();
    first->Restart();
    first->SignIn();
    second->Restart();
    second->SignIn();
    for (Installation* at : {first.get(), second.get()}) {
        SCOPED_TRACE(at->path.filename().string());
        ExpectHoldsBoth(*at, onFirst, onSecond, gemsBefore, healsBefore);
    }
}

}  // namespace
}  // namespace quendar::testing
