/*
 * Checks the developer mode switch from three sides: which stored value counts as on, how the code
 * field and the leave call change it, and how the log and the saved preference follow. Most tests
 * build a small access screen by hand, act on it, and then read the switch, the log state and the
 * preference file. The log switch is static and outlives each test's engine, so the fixture puts
 * it back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menus/DevModeAccessMenu.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/InputField.h"
#include "services/DevMode.h"
#include "services/Logging.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class DevModeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Not a developer's own run, so that only developer mode turns the log on.
        Logging::Of(*engine).inEditor = false;
        Enter("From");
    }
    void TearDown() override {
        // Several tests leave the log off. Without this line, the tests that run after them in the
        // same program would have no log.
        platform::Log::SetEnabled(true);  // as the test program runs
        MenuFixture::TearDown();
    }
    // The access screen: the code field, and one object shown in developer mode and one outside it.
    DevModeAccessMenu* BuildScreen() {
        // The children are made before the component that names them, and the name lists are
        // filled before the first frame runs, so on return the screen already shows the right
        // objects.
        platform::GameObject* screen = engine->CreateObject("DevScreen");
        engine->CreateObject("Code", screen)->AddComponent<platform::InputField>();
        engine->CreateObject("DevMenu", screen);
        engine->CreateObject("CodeHint", screen);
        auto* menu = screen->AddComponent<DevModeAccessMenu>();
        menu->showWhenInDevMode = {"DevMenu"};
        menu->hideWhenInDevMode = {"CodeHint"};
        menu->devMenu = "DevMenu";
        RunFrames(1);
        return menu;
    }
    platform::InputField& Field(DevModeAccessMenu& menu) {
        return *menu.gameObject().FindChild("Code")->GetComponent<platform::InputField>();
    }
    bool Shown(DevModeAccessMenu& menu, const char* name) {
        return menu.gameObject().FindChild(name)->activeSelf();
    }
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    // The switch as the store's file holds it; -1 when absent.
    int SavedSwitch() { return platform::PreferenceStore::Open(prefs().Path())->GetInt(DevMode::kPreferenceKey, -1); }
};

TEST_F(DevModeTest, OnlyAStoredOneMeansOn) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool on;
    };
    // The process id in the name keeps test programs running at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("quendar-devmode-" + std::to_string(::getpid()) + ".db");
    // 2 and -1 are not zero and still mean off, so the stored value must equal 1 and not just be
    // true as a number.
    for (const Case& c : {Case{nullptr, false}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"-1", false}}) {
        std::filesystem::remove(path);
        platform::EngineOptions options;
        options.preferencesPath = path.string();
        // Each row gets its own engine on a file that was just removed, so no earlier value or
        // cached state can decide the result.
        platform::Engine fresh(options);
        if (c.stored) platform::Preferences(fresh).SetInt(DevMode::kPreferenceKey, std::stoi(c.stored));
        EXPECT_EQ(DevMode::IsInDevMode(fresh), c.on) << (c.stored ? c.stored : "absent");
    }
    std::filesystem::remove(path);
}

TEST_F(DevModeTest, TypingTheCodeSwitchesItOnAtOnceWithTheLogAndSavesIt) {
    DevModeAccessMenu* menu = BuildScreen();
    // With inEditor false and developer mode off, the setup turns the log off. That makes the
    // later change to on meaningful.
    Logging::LoggingSetup(*engine);
    EXPECT_FALSE(platform::Log::IsEnabled());
    EXPECT_FALSE(Shown(*menu, "DevMenu")) << "the developer menu starts hidden";
    EXPECT_TRUE(Shown(*menu, "CodeHint"));

    const std::string& code = DevModeAccessMenu::AccessCode();
    // One character short of the code must not be enough: for a code "abcd" this would type "abc".
    Field(*menu).SetText(code.substr(0, code.size() - 1));
    EXPECT_FALSE(DevMode::IsInDevMode(*engine));
    Field(*menu).SetText(code);
    // No frame is run between the typing and these checks, so the switch, the log and the saved
    // value must all change within SetText. The objects on the screen are checked further down,
    // after a frame.
    EXPECT_TRUE(DevMode::IsInDevMode(*engine));
    EXPECT_TRUE(platform::Log::IsEnabled());
    EXPECT_EQ(prefs().GetInt(DevMode::kPreferenceKey), 1);
    EXPECT_EQ(SavedSwitch(), 1) << "the switch is saved when it changes";

    Field(*menu).SetText(code + "more");
    EXPECT_TRUE(DevMode::IsInDevMode(*engine)) << "more text leaves it on";
    RunFrames(1);
    EXPECT_TRUE(Shown(*menu, "DevMenu"));
    EXPECT_FALSE(Shown(*menu, "CodeHint"));
}

TEST_F(DevModeTest, LeavingSwitchesItOffTheLogWithItAndSavesTheZero) {
    DevModeAccessMenu* menu = BuildScreen();
    menu->EnterDevMode();
    menu->LeaveDevMode();
    EXPECT_FALSE(DevMode::IsInDevMode(*engine));
    EXPECT_FALSE(platform::Log::IsEnabled());
    // The default of -1 tells a stored 0 from a missing key. With a default of 0, the check would
    // pass even if nothing had been written.
    EXPECT_EQ(prefs().GetInt(DevMode::kPreferenceKey, -1), 0);
    EXPECT_EQ(SavedSwitch(), 0);
    RunFrames(1);
    EXPECT_FALSE(Shown(*menu, "DevMenu"));
    EXPECT_TRUE(Shown(*menu, "CodeHint"));
}

TEST_F(DevModeTest, ADevelopersOwnRunKeepsTheLogOnOutsideDeveloperMode) {
    // Undoes what SetUp chose. SetInDevMode then works out the log state again, and a developer's
    // own run is reason enough to keep it on.
    Logging::Of(*engine).inEditor = true;
    DevMode::SetInDevMode(*engine, false);
    EXPECT_TRUE(Logging::ShouldHaveLogging(*engine));
    EXPECT_TRUE(platform::Log::IsEnabled());
}

TEST_F(DevModeTest, TheCodeIsNeverLogged) {
    // Capturing starts before the screen is built, so it covers typing the code, switching on and
    // leaving again.
    platform::LogCapture log;
    DevModeAccessMenu* menu = BuildScreen();
    Field(*menu).SetText(DevModeAccessMenu::AccessCode());
    menu->LeaveDevMode();
    EXPECT_FALSE(log.Contains(DevModeAccessMenu::AccessCode()));
}

}  // namespace
}  // namespace quendar::testing
