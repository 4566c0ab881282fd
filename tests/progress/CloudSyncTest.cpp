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
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/SkinShopController.h"
#include "tests/platform/StoreFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using D = CampaignData::DIFFICULTY;

// One installation of the game: an engine on its own preference file, whose
// games service keeps its saved games in the shared cloud folder.
struct Installation {
    Installation(const std::filesystem::path& prefsPath, const std::filesystem::path& cloud)
        : path(prefsPath), cloudFolder(cloud) {
        Restart();
    }
    // The next run of the game on the same files.
    void Restart() {
        engine.reset();
        platform::EngineOptions options;
        options.preferencesPath = path.string();
        engine = std::make_unique<platform::Engine>(options);
        service().cloudFolder = cloudFolder;
        CloudSyncManager::Init(*engine);
    }
    GamesServiceStandIn& service() { return GamesServiceStandIn::Of(*engine); }
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    CloudSyncManager& sync() { return CloudSyncManager::Of(*engine); }
    void SignIn() { GooglePlayManager::Of(*engine).ManualLogin(); }
    // A scene comes in at the end of a frame and the next frame runs in it.
    void LoadScene() {
        if (!engine->HasScene("Empty")) engine->RegisterScene("Empty", [](platform::Engine&) {});
        engine->LoadScene("Empty");
        engine->RunFrame(1.0 / 60);
        engine->RunFrame(1.0 / 60);
    }

    std::filesystem::path path;
    std::filesystem::path cloudFolder;
    std::unique_ptr<platform::Engine> engine;
};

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
        first.reset();
        second.reset();
        StoreFixture::TearDown();
    }

    std::string CloudPath() const { return (cloud_ / GooglePlayCloudDataStore::kSavedGameName).string(); }
    bool CloudExists() const { return std::filesystem::exists(CloudPath()); }
    std::string CloudBytes() const { return ReadBytes(CloudPath()); }
    void PutCloud(const std::string& bytes) const { WriteBytes(CloudPath(), bytes); }
    json Cloud() const { return json::parse(CloudBytes()); }
    // A cloud copy of the record with the given fields.
    void PutCloudRecord(const json& fields) const {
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
    EXPECT_FALSE(log.Contains("Save data bytes read"));
    EXPECT_FALSE(CloudExists());
}

TEST_F(CloudSyncTest, AFirstSignInWithNoSavedGameUploadsTheLocalRecord) {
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
    first->LoadScene();
    EXPECT_TRUE(log.Contains("Canceled"));
    EXPECT_FALSE(GooglePlayManager::IsLoggedIn(*first->engine));
    EXPECT_FALSE(CloudExists());
}

TEST_F(CloudSyncTest, SceneLoadsSyncUnlessNothingChangedSinceTheLastUpload) {
    first->SignIn();
    platform::LogCapture log;
    first->LoadScene();
    EXPECT_TRUE(log.Contains("Data is unchanged so do NOT cloud sync"));
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 6);
    first->LoadScene();
    EXPECT_EQ(Cloud()["endlessUndead_bestDaysSurvived"], 6);
    ASSERT_TRUE(first->sync().PreviousState());
    EXPECT_TRUE(first->sync().PreviousState()->Equals(CloudSyncData::FromLocal(*first->engine)));
    first->sync().ForgetLastUpload();
    platform::LogCapture again;
    first->LoadScene();
    EXPECT_TRUE(again.Contains("Save data bytes read")) << "a forgotten upload reads the cloud again";
}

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
    const Case cases[] = {{7, 9, 9}, {12, 9, 12}, {-5, 3, 3}, {json(5'000'000'000LL), 3, 3}, {json(2.5), 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cloud " + c.cloud.dump() + ", local " + std::to_string(c.local));
        first->prefs().DeleteAll();
        first->prefs().Save();
        first->Restart();
        EndlessUndeadData::SetBestDaysSurvived(first->prefs(), c.local);
        EndlessUndeadData::SetTotalZombiesKilled(*first->engine, c.local);
        TournamentData& tournament = TournamentData::Of(*first->engine);
        tournament.Load();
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

TEST_F(CloudSyncTest, CampaignSlotsAreFilledOnlyWhereMissing) {
    struct Case {
        std::string local, cloud, expected;  // "" for no key
    };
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
        EXPECT_EQ(first->prefs().HasKey("campaign1"), !c.expected.empty()) << "an empty text is no slot";
        EXPECT_EQ(first->prefs().GetString("campaign1"), c.expected);
    }
}

TEST_F(CloudSyncTest, SkinsBoughtElsewhereAreAddedFreeAndNotReportedAgain) {
    SkinShopController::Of(*first->engine).Purchase(UnitType::ARCHER, "archerShadow", true);
    const int gems = GemController::Of(*first->engine).Gems();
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
    const std::string cases[] = {"{\"items\": ", "[1, 2]", R"({"items": 3})", R"({"items": "not a record"})",
                                 R"({"sagaSaveData": "[1, 2"})"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        first->Restart();
        EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 3);
        PutCloud(bytes);
        platform::LogCapture log;
        first->SignIn();
        EXPECT_EQ(CloudBytes(), bytes) << "nothing uploaded over it";
        EXPECT_EQ(log.Count(platform::LogLevel::Error) > 0, true);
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
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 8);
    first->LoadScene();
    first->service().failSavedGames = false;
    EXPECT_EQ(CloudBytes(), "kept");
    EXPECT_FALSE(first->sync().IsSyncing());
}

TEST_F(CloudSyncTest, OneSyncRunsAtATimeAndOneAskedMeanwhileFollows) {
    first->service().holdReads = true;
    first->SignIn();
    EXPECT_TRUE(first->sync().IsSyncing());
    EndlessUndeadData::SetBestDaysSurvived(first->prefs(), 5);
    first->sync().Sync();
    first->service().AnswerHeldReads();
    EXPECT_FALSE(first->sync().IsSyncing());
    EXPECT_EQ(Cloud()["endlessUndead_bestDaysSurvived"], 5);
}

TEST_F(CloudSyncTest, CharactersOutsideAsciiBecomeOneQuestionMarkEach) {
    EXPECT_EQ(CloudSyncData::ToAscii("caf\xC3\xA9 \xE2\x82\xAC!"), "caf? ?!");
    first->prefs().SetString("campaign0", "{\"name\":\"caf\xC3\xA9\"}");
    first->SignIn();
    EXPECT_EQ(Cloud()["campaign0"], "{\"name\":\"caf?\"}");
}

// Progress won on each of two installations, synced both ways, ends with
// nothing lost: gems and items summed over the installations' cells, skins
// the union, the best crowns and missions, the higher Endless Undead records
// and campaign slots filled where missing.
TEST_F(CloudSyncTest, TwoInstallationsOnOneCloudLoseNothing) {
    const auto win = [](Installation& at, int gems, int items, const std::string& skin, int crowns, int mission,
                        int nights, int slot) {
        platform::Engine& engine = *at.engine;
        GemController::Of(engine).GiveGems(gems, false, std::nullopt, nullptr);
        InventoryController::Of(engine).PutGivenItemInInventory(Item::HEAL, items);
        SkinShopController::Of(engine).Purchase(UnitType::ARCHER, skin, true);
        TournamentData& tournament = TournamentData::Of(engine);
        tournament.Load();
        tournament.crownsHard = crowns;
        tournament.Save();
        MissionsController::Of(engine).StartLevel(mission, D::HARD);
        MissionsController::Of(engine).LevelCompleted();
        EndlessUndeadData::SetBestDaysSurvived(at.prefs(), nights);
        CampaignData::Of(engine).SetSaveSlot(slot);
        CampaignData::Of(engine).Save();
        at.prefs().Save();
    };
    const auto gems = [](Installation& at) { return GemController::Of(*at.engine).Gems(); };
    const auto heals = [](Installation& at) {
        return InventoryController::Of(*at.engine).GetNumberOfItemInInventory(Item::HEAL);
    };
    const int gemsAtStart = gems(*first) + gems(*second);
    const int healsAtStart = heals(*first) + heals(*second);
    win(*first, 100, 2, "archerGold", 3, 1, 9, 0);
    win(*second, 40, 5, "archerShadow", 1, 2, 12, 2);
    first->SignIn();
    second->SignIn();
    first->Restart();
    first->SignIn();
    second->Restart();
    second->SignIn();

    for (Installation* at : {first.get(), second.get()}) {
        SCOPED_TRACE(at->path.filename().string());
        platform::Engine& engine = *at->engine;
        EXPECT_EQ(gems(*at), gemsAtStart + 140);
        EXPECT_EQ(heals(*at), healsAtStart + 7);
        EXPECT_TRUE(SkinShopController::Of(engine).IsPurchased(UnitType::ARCHER, "archerGold"));
        EXPECT_TRUE(SkinShopController::Of(engine).IsPurchased(UnitType::ARCHER, "archerShadow"));
        TournamentData::Of(engine).Load();
        EXPECT_EQ(TournamentData::Of(engine).crownsHard, 3);
        EXPECT_TRUE(MissionsController::Of(engine).GetMissionCompletion(1).HasBeenCompleted);
        EXPECT_TRUE(MissionsController::Of(engine).GetMissionCompletion(2).HasBeenCompleted);
        EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(at->prefs()), 12);
        EXPECT_TRUE(at->prefs().HasKey("campaign0"));
        EXPECT_TRUE(at->prefs().HasKey("campaign2"));
        EXPECT_FALSE(at->prefs().HasKey("campaign1"));
    }
}

}  // namespace
}  // namespace quendar::testing
