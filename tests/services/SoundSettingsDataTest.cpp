/*
 * Checks how the music and effects switches are read from the preference file, saved back to it
 * and turned into the name of a mixer snapshot. A test writes the file directly, then starts an
 * engine over it and asks the settings, so the values pass through the disk as they would between
 * two runs of the game. The settings read the switches once per engine; a change made behind their
 * back is seen only after the next start.
 */
#include "services/SoundSettingsData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "tests/platform/StoreFixture.h"

namespace quendar {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;

class SoundSettingsDataTest : public platform::StoreFixture {
protected:
    // What the player's disk holds before the game starts.
    void Store(const std::function<void(PreferenceStore&)>& write) {
        // The store is opened, saved and let go within the call, so the engine started next reads
        // what was written here.
        auto store = PreferenceStore::Open(path_);
        write(*store);
        ASSERT_TRUE(store->Save());
    }
    // A fresh engine over the preference file, as at the next start of the game.
    SoundSettingsData& Start() {
        // The old engine goes before a new one opens the same file. Settings obtained from an
        // earlier Start belong to that old engine and must not be used after this.
        engine_.reset();
        platform::EngineOptions options;
        options.preferencesPath = path_;
        engine_ = std::make_unique<platform::Engine>(options);
        return SoundSettingsData::Of(*engine_);
    }

    void TearDown() override {
        // The engine works on the fixture's preference file, so it is ended before the base class
        // clears up.
        engine_.reset();
        StoreFixture::TearDown();
    }

    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(SoundSettingsDataTest, TheStoredSwitchesNameTheMixerSnapshot) {
    struct Case {
        // The keys to write beforehand; an empty list stands for a first start, where both
        // switches are on.
        std::vector<std::pair<const char*, int>> stored;
        bool music, effects;
        const char* snapshot;
    };
    const std::vector<Case> cases = {
        {{}, true, true, "MusicWithEffects"},
        {{{"isMusicEnabled", 0}, {"isEffectsEnabled", 1}}, false, true, "EffectsWithNoMusic"},
        {{{"isMusicEnabled", 1}, {"isEffectsEnabled", 0}}, true, false, "MusicWithNoEffects"},
        {{{"isMusicEnabled", 0}, {"isEffectsEnabled", 0}}, false, false, "NoMusicNoEffects"},
        {{{"isMusicEnabled", 2}, {"isEffectsEnabled", -1}}, false, false, "NoMusicNoEffects"},  // only 1 is on
    };
    for (const Case& c : cases) {
        Store([&](PreferenceStore& store) {
            // Clears what the case before stored, as all cases share one file.
            store.DeleteAll();
            for (const auto& [key, value] : c.stored) store.SetInt(key, value);
        });
        SoundSettingsData& settings = Start();
        EXPECT_EQ(settings.IsMusicEnabled(), c.music) << c.snapshot;
        EXPECT_EQ(settings.IsSoundEnabled(), c.effects) << c.snapshot;
        EXPECT_EQ(settings.GetAudioMixerSnapshotName(), c.snapshot);
    }
}

TEST_F(SoundSettingsDataTest, ASwitchThatIsNotAWholeNumberStaysOnWithOneLineLogged) {
    Store([](PreferenceStore& store) {
        store.SetString("isMusicEnabled", "off");
        store.SetFloat("isEffectsEnabled", 0);
    });
    LogCapture log;
    SoundSettingsData& settings = Start();
    EXPECT_TRUE(settings.IsMusicEnabled());
    EXPECT_TRUE(settings.IsSoundEnabled());
    // One warning for each of the two switches. Neither the text nor the float 0 is taken as off;
    // both fall back to on.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Text();
    EXPECT_TRUE(log.Contains("\"isMusicEnabled\" is not a whole number"));
    settings.GetAudioMixerSnapshotName();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "read once";
}

TEST_F(SoundSettingsDataTest, AChangedSwitchIsSavedAndTheOtherKeepsWhatWasStored) {
    Store([](PreferenceStore& store) { store.SetInt("isEffectsEnabled", 0); });
    // Nothing is asked of the settings before this call, so the setter itself has to read the
    // stored switches first. Otherwise it would save the effects with their default, on, over the
    // stored 0.
    Start().SetMusicEnabled(false);
    SoundSettingsData& next = Start();
    EXPECT_FALSE(next.IsMusicEnabled());
    EXPECT_FALSE(next.IsSoundEnabled()) << "setting the music did not switch the effects back on";
    next.SetEffectsEnabled(true);
    EXPECT_EQ(Start().GetAudioMixerSnapshotName(), "EffectsWithNoMusic");
    // The fallback of -1 tells a key that is missing from one stored as 0.
    EXPECT_EQ(platform::Preferences(*engine_).GetInt("isMusicEnabled", -1), 0);
    EXPECT_EQ(platform::Preferences(*engine_).GetInt("isEffectsEnabled", -1), 1);
}

TEST_F(SoundSettingsDataTest, TheSwitchesAreReadOnlyOnce) {
    SoundSettingsData& settings = Start();
    EXPECT_TRUE(settings.IsMusicEnabled());
    // Changes the stored value past the settings object, which should go on answering from what it
    // has read.
    platform::Preferences(*engine_).SetInt("isMusicEnabled", 0);
    EXPECT_TRUE(settings.IsMusicEnabled());
    // Even an explicit second Load leaves the values alone once they have been read.
    settings.Load();
    EXPECT_TRUE(settings.IsMusicEnabled());
}

}  // namespace
}  // namespace quendar
