/*
 * Checks that UI described in JSON templates works once instantiated: component references are
 * resolved, settings are registered, and a bad reference is logged without stopping the load. The
 * fixture registers the UI components and gives each test a temporary content folder. A test
 * writes a template there, starts an engine on that folder, instantiates the template by its path
 * and drives it with frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiText.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {

// SetUp runs before each test, so the components are registered repeatedly in the one shared
// registry, which has to accept that.
class UiTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents(ComponentRegistry::Instance());
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("quendar-ui-" + std::to_string(::getpid()));
        // UI is the one subfolder created, so templates have to be written under it.
        std::filesystem::create_directories(root_ / "UI");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Takes the path without its extension, the same form Instantiate is given. The temporary
    // stream is closed at the end of the statement, so the file is complete before an engine reads
    // it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / (path + ".json")) << text; }
    EngineOptions Options() {
        EngineOptions o;
        o.contentRoot = root_.string();
        return o;
    }
    std::filesystem::path root_;
};

TEST_F(UiTemplate, AStanceBarBuiltFromATemplateWorks) {
    // References are paths from the object that holds them: ".." is the parent with the
    // ToggleGroup, "Mark" a child. Attack covers x 0..200 and Defend 300..500, and Defend starts
    // on.
    Write("UI/Stances", R"({
      "name": "Hud",
      "components": [{"type": "Canvas", "sortOrder": 2}],
      "children": [
        {"name": "Stances", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [600, 200]},
           {"type": "ToggleGroup"}],
         "children": [
           {"name": "Attack", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
              {"type": "UiImage", "cornerRadius": 12, "color": "#3a7bd5"},
              {"type": "Toggle", "group": "..", "graphic": "Mark"},
              {"type": "UiAnimator", "effects": [{"when": "Pressed", "on": "state", "effect": "pulse", "duration": 0.2}]}],
            "children": [{"name": "Mark", "components": [{"type": "UiImage"}]}]},
           {"name": "Defend", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
              {"type": "UiImage"},
              {"type": "Toggle", "group": "..", "isOn": true}]}]}]})");
    Engine engine(Options());
    // The viewport is set to 1920 × 1080, so the pointer positions below can be read as template
    // units, and (100, 100) is in the middle of Attack.
    engine.mainCamera().SetViewport({1920, 1080});
    GameObject* hud = engine.Instantiate("UI/Stances");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortOrder, 2);
    auto* attack = hud->FindDescendant("Attack")->GetComponent<Toggle>();
    auto* defend = hud->FindDescendant("Defend")->GetComponent<Toggle>();
    // Checked first because two unresolved groups would be equal too.
    ASSERT_NE(attack->Group(), nullptr);
    EXPECT_EQ(attack->Group(), defend->Group());
    // Attack starts off, so its mark is hidden before any frame has run.
    EXPECT_FLOAT_EQ(hud->FindDescendant("Mark")->GetComponent<UiImage>()->crossFadeAlpha, 0);

    auto frame = [&](auto inject) {
        engine.input().BeginFrame();
        inject(engine.input());
        engine.RunFrame(1.0 / 60);
    };
    // Press and release go into separate frames so that the Pressed state can be seen in between;
    // the toggle is checked after the release.
    frame([](Input& in) { in.InjectPointerDown(0, {100, 100}); });
    EXPECT_EQ(hud->FindDescendant("Attack")->GetComponent<UiAnimator>()->CurrentState(), "Pressed");
    frame([](Input& in) { in.InjectPointerUp(0, {100, 100}); });
    EXPECT_TRUE(attack->isOn());
    // Nobody touched Defend: the shared group switched it off when Attack came on.
    EXPECT_FALSE(defend->isOn());
    EXPECT_FLOAT_EQ(hud->FindDescendant("Mark")->GetComponent<UiImage>()->crossFadeAlpha, 1);
}

TEST_F(UiTemplate, EveryUiComponentIsRegisteredWithItsSettings) {
    const char* names[] = {"Canvas", "CanvasGroup", "RectTransform", "UiImage", "UiText", "Button", "Toggle",
                           "ToggleGroup", "ScrollView", "InputField", "UiAnimator", "EventSystem"};
    for (const char* name : names) EXPECT_TRUE(ComponentRegistry::Instance().Has(name)) << name;
    // Stays false when the setting is missing, so one check covers both its presence and its
    // default, which is listed by name.
    bool listsFill = false;
    for (const auto& s : ComponentRegistry::Instance().SettingsOf("UiImage"))
        if (s.name == "fillMethod") listsFill = s.codeDefault == "Horizontal";
    EXPECT_TRUE(listsFill);
}

TEST_F(UiTemplate, AMissingContentIsLoggedAndTheScrollViewDoesNothing) {
    Write("UI/List", R"({"name": "List", "components": [{"type": "Canvas"}],
      "children": [{"name": "View", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
                                                   {"type": "ScrollView", "content": "Nowhere"}]}]})");
    // The capture starts before the template is instantiated, so a message logged while references
    // are resolved is caught too.
    LogCapture log;
    Engine engine(Options());
    GameObject* list = engine.Instantiate("UI/List");
    ASSERT_NE(list, nullptr);
    engine.RunFrame(1.0 / 60);
    auto* scroll = list->FindDescendant("View")->GetComponent<ScrollView>();
    EXPECT_EQ(scroll->Content(), nullptr);
    // Without content the setter must be harmless and the position must read as zero.
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(scroll->NormalizedPosition(), Vec2{});
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace platform
