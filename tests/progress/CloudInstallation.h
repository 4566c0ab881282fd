#pragma once
// One installation of the game for the cloud-save tests: an engine on its own
// preference file whose games service keeps its saved games in a shared cloud
// folder; what a player wins on it, and the check that an installation holds
// what two installations won, by the cloud merge's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/CloudSyncManager.h"
#include "progress/EndlessUndeadData.h"
#include "progress/MissionsController.h"
#include "progress/TournamentData.h"
#include "services/GamesServiceStandIn.h"
#include "services/GooglePlayManager.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ShopSaveData.h"
#include "store/SkinShopController.h"

namespace quendar::testing {

struct CloudInstallation {
    CloudInstallation(const std::filesystem::path& prefsPath, const std::filesystem::path& cloud)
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
    int Gems() { return GemController::Of(*engine).Gems(); }
    int Heals() { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::HEAL); }

    std::filesystem::path path;
    std::filesystem::path cloudFolder;
    std::unique_ptr<platform::Engine> engine;
};

// What a player wins on one installation.
struct Winnings {
    int gems = 0;
    int heals = 0;
    std::string archerSkin;
    int hardCrowns = 0;
    int mission = 1;  // won on Hard
    int nights = 0;   // the Endless Undead best
    int campaignSlot = 0;
};

// Gives the installation its winnings and saves every store.
inline void Win(CloudInstallation& at, const Winnings& w) {
    platform::Engine& engine = *at.engine;
    GemController::Of(engine).GiveGems(w.gems, false, std::nullopt, nullptr);
    InventoryController::Of(engine).PutGivenItemInInventory(Item::HEAL, w.heals);
    ShopSaveData::Of(engine).Save();  // the caller of PutGivenItemInInventory saves
    SkinShopController::Of(engine).Purchase(UnitType::ARCHER, w.archerSkin, true);
    TournamentData& tournament = TournamentData::Of(engine);
    tournament.Load();
    tournament.crownsHard = w.hardCrowns;
    tournament.Save();
    MissionsController::Of(engine).StartLevel(w.mission, CampaignData::DIFFICULTY::HARD);
    MissionsController::Of(engine).LevelCompleted();
    EndlessUndeadData::SetBestDaysSurvived(at.prefs(), w.nights);
    CampaignData::Of(engine).SetSaveSlot(w.campaignSlot);
    CampaignData::Of(engine).Save();
    at.prefs().Save();
}

// The installation holds both winnings by the merge's rules: gems and heals on
// top of what both held before (the sum of every installation's cells), both
// skins, the best crowns and missions, the higher Endless Undead best and both
// campaign slots.
inline void ExpectHoldsBoth(CloudInstallation& at, const Winnings& a, const Winnings& b, int gemsBefore,
                            int healsBefore) {
    platform::Engine& engine = *at.engine;
    EXPECT_EQ(at.Gems(), gemsBefore + a.gems + b.gems);
    EXPECT_EQ(at.Heals(), healsBefore + a.heals + b.heals);
    for (const std::string& skin : {a.archerSkin, b.archerSkin})
        EXPECT_TRUE(SkinShopController::Of(engine).IsPurchased(UnitType::ARCHER, skin)) << skin;
    TournamentData::Of(engine).Load();
    EXPECT_EQ(TournamentData::Of(engine).crownsHard, std::max(a.hardCrowns, b.hardCrowns));
    for (const int mission : {a.mission, b.mission})
        EXPECT_TRUE(MissionsController::Of(engine).GetMissionCompletion(mission).HasBeenCompleted) << mission;
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(at.prefs()), std::max(a.nights, b.nights));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(at.prefs().HasKey(CampaignData::SlotKey(slot)), slot == a.campaignSlot || slot == b.campaignSlot)
            << slot;
}

}  // namespace quendar::testing
