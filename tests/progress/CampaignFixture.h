#pragma once
// An engine on a preference file of the test's own, and a restart that makes
// a new engine on the same file, as the next run of the game would.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "tests/platform/StoreFixture.h"

namespace quendar::testing {

class CampaignFixture : public platform::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Restart();
    }
    void TearDown() override {
        engine.reset();
        StoreFixture::TearDown();
    }

    // The engine goes with everything it held in memory; only the file remains.
    void Restart() {
        engine.reset();
        platform::EngineOptions options;
        options.preferencesPath = path_;
        engine = std::make_unique<platform::Engine>(options);
    }

    CampaignData& store() { return CampaignData::Of(*engine); }
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    // The stored record of the slot as an object; null when it has none.
    platform::json Record(int slot) {
        const std::string key = CampaignData::SlotKey(slot);
        return prefs().HasKey(key) ? platform::json::parse(prefs().GetString(key)) : platform::json();
    }

    std::unique_ptr<platform::Engine> engine;
};

}  // namespace quendar::testing
