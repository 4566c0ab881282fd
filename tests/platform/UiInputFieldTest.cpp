/*
 * Checks how an InputField takes typed text, shows its placeholder, and reports changes and the
 * end of an edit. NameEntry builds the field and records both events. The tests tap the field to
 * focus it, inject text or keys one frame at a time, and compare the text and the recorded events.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/UiText.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// A field covering (100, 100) to (700, 180) with a limit of six characters. Nothing here hands the
// two child texts to the field, yet the tests expect it to drive them, so keep their names and
// place them before the InputField is added.
struct NameEntry {
    NameEntry() {
        GameObject* o = ui.Panel("Name", nullptr, {100, 100, 600, 80});
        text = ui.Place("Text", o, {0, 0, 600, 80})->AddComponent<UiText>();
        hint = ui.Place("Placeholder", o, {0, 0, 600, 80})->AddComponent<UiText>();
        field = o->AddComponent<InputField>();
        field->characterLimit = 6;
        // The listeners capture this, so a NameEntry must not be copied or moved once built.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The text and the optional Backspace arrive in the same frame. The key is released after the
    // frame has run, so a later press counts as a new one.
    void Type(const std::string& typed, bool backspace = false) {
        ui.engine.input().BeginFrame();
        ui.engine.input().InjectText(typed);
        if (backspace) ui.engine.input().InjectKeyDown(Key::Backspace);
        ui.Frame();
        if (backspace) ui.engine.input().InjectKeyUp(Key::Backspace);
    }
    void Press(Key key) {
        ui.engine.input().BeginFrame();
        ui.engine.input().InjectKeyDown(key);
        ui.Frame();
        ui.engine.input().InjectKeyUp(key);
    }
    UiTestScene ui;
    UiText* text = nullptr;
    UiText* hint = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST(UiInputField, TakesTypedTextOnlyWhileSelected) {
    NameEntry e;
    e.Type("ignored");
    EXPECT_EQ(e.field->text(), "");
    EXPECT_FLOAT_EQ(e.hint->crossFadeAlpha, 1);
    e.ui.Tap(0, {200, 140});
    EXPECT_TRUE(e.field->IsFocused());
    e.Type("Jo\tsé");  // the tab is no character of a name
    // The limit counts characters, not bytes: é takes two bytes in UTF-8.
    EXPECT_EQ(e.field->text(), "José");
    EXPECT_FLOAT_EQ(e.hint->crossFadeAlpha, 0);
    e.Type("", true);
    EXPECT_EQ(e.field->text(), "Jos");  // the whole two-byte é went
    // Only "eph" still fits after "Jos"; the rest is dropped, and the whole input makes one change
    // report.
    e.Type("ephine");
    EXPECT_EQ(e.field->text(), "Joseph");  // six characters at most
    EXPECT_EQ(e.changes, (std::vector<std::string>{"José", "Jos", "Joseph"}));
    // Compares the beginning only, because a caret may follow the text while the field is focused.
    EXPECT_EQ(e.text->text.rfind("Joseph", 0), 0u);
}

TEST(UiInputField, EnterOrAPressElsewhereEndsTheEdit) {
    NameEntry e;
    e.ui.Tap(0, {200, 140});
    e.Type("Ana");
    e.Press(Key::Enter);
    EXPECT_FALSE(e.field->IsFocused());
    EXPECT_EQ(e.ended, (std::vector<std::string>{"Ana"}));
    EXPECT_EQ(e.text->text, "Ana");  // no caret once the edit ended

    e.ui.Tap(0, {200, 140});
    // The second edit goes on from the kept text, so "s" is added to "Ana".
    e.Type("s");
    e.ui.Tap(0, {1500, 900});  // on nothing
    EXPECT_FALSE(e.field->IsFocused());
    EXPECT_EQ(e.ended, (std::vector<std::string>{"Ana", "Anas"}));
}

}  // namespace
}  // namespace platform
