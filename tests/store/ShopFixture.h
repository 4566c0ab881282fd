#pragma once
// An engine on store files of its own, as the game on a player's device: the
// preference file, and the enciphered file beside it once a key is set. The
// game can be started again on the same files, and records can be put in the
// stores before it starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/store/EncipheredStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreKey.h"
#include "store/ProtectedPlayerPrefs.h"
#include "tests/platform/StoreFixture.h"
#include "tests/services/ReportedEvents.h"

namespace quendar::testing {

class ShopFixture : public platform::StoreFixture {
protected:
    static constexpr const char* kHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    static constexpr const char* kThisDevice = "device-A";

    void TearDown() override {
        engine.reset();
        unsetenv(ProtectedPlayerPrefs::kKeySetting);
        StoreFixture::TearDown();
    }

    // Sets the store key, so the engines started from now on keep the enciphered copy too.
    void UseStoreKey() { setenv(ProtectedPlayerPrefs::kKeySetting, kHex, 1); }

    // Starts the game (again) on the files; contentRoot empty: the game's own content.
    void Start(const std::string& contentRoot = "") {
        engine.reset();
        platform::EngineOptions options;
        options.preferencesPath = path_;
        if (!contentRoot.empty()) options.contentRoot = contentRoot;
        engine = std::make_unique<platform::Engine>(options);
        forgottenReports_ = 0;
    }

    // The events recorded since the game started, or since ForgetReported.
    std::vector<ReportedEvent> Reported() const { return ReportedEvents(*engine, forgottenReports_); }
    void ForgetReported() { forgottenReports_ = AnalyticsLineCount(*engine); }

    // A content folder whose only template is "ShopData", holding text; its path, for Start.
    std::string ContentWithCatalogue(const std::string& text) {
        const std::filesystem::path content = folder_ / "content";
        std::filesystem::create_directories(content);
        WriteBytes((content / "ShopData.json").string(), text);
        return content.string();
    }

    // Removes both store files: the device as before the game was first installed.
    void Uninstall() {
        engine.reset();
        std::filesystem::remove(path_);
        std::filesystem::remove(EncipheredPath());
    }

    // Gives this installation the id kThisDevice, before the game starts.
    void NameThisDevice() { PutPlain("DeviceIdUniquePerInstall", kThisDevice); }

    // Writes text at key into the plain file, before the game starts.
    void PutPlain(const std::string& key, const std::string& text) {
        auto store = platform::PreferenceStore::Open(path_);
        store->SetString(key, text);
        ASSERT_TRUE(store->Save());
    }
    // Writes text at key into the enciphered file, before the game starts.
    void PutEnciphered(const std::string& key, const std::string& text) {
        auto store = OpenEnciphered();
        store->SetString(key, text);
        ASSERT_TRUE(store->Save());
    }

    // The text each file holds at key now; nothing when it holds none.
    std::optional<std::string> PlainFileText(const std::string& key) const {
        return TextIn(*platform::PreferenceStore::Open(path_), key);
    }
    std::optional<std::string> EncipheredFileText(const std::string& key) const {
        return TextIn(*OpenEnciphered(), key);
    }
    // The record "items" in the plain file, parsed (null when there is none).
    platform::json PlainRecord() const {
        const std::optional<std::string> text = PlainFileText("items");
        return text ? platform::Json::Parse(*text, "test record").value_or(platform::json()) : platform::json();
    }

    std::string EncipheredPath() const { return path_ + ProtectedPlayerPrefs::kEncipheredSuffix; }

    std::unique_ptr<platform::Engine> engine;

private:
    std::size_t forgottenReports_ = 0;

    std::unique_ptr<platform::EncipheredStore> OpenEnciphered() const {
        return platform::EncipheredStore::Open(EncipheredPath(), *platform::StoreKey::FromHex(kHex));
    }
    static std::optional<std::string> TextIn(const platform::KeyValueStore& store, const std::string& key) {
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetString(key);
    }
};

}  // namespace quendar::testing
