/*
 * Checks Toggle and ToggleGroup: which toggles are on after clicks, the order of the change
 * events, and the checkmark's fade. Stances builds three toggles in one group and records each
 * change as an index with + or -. The group picks its starting toggle in the first frame, so tests
 * that depend on this run an idle frame before clicking.
 */
#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// Each toggle is 250 wide at a step of 300, so neighbours do not touch. The listeners capture
// this, so the object must not be copied or moved.
struct Stances {
    explicit Stances(bool allowSwitchOff) {
        GameObject* panel = ui.Place("Stances", nullptr, {0, 0, 900, 200});
        group = panel->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            GameObject* o = ui.Panel("Stance" + std::to_string(i), panel, {300.f * i, 0, 250, 200});
            GameObject* mark = ui.Panel("Checkmark", o, {50, 50, 150, 100});
            auto* t = o->AddComponent<Toggle>();
            t->SetGraphic(mark->GetComponent<UiImage>());
            t->SetGroup(group);
            t->onValueChanged.AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
    // The point (300i + 100, 100) also lies on the checkmark, which spans 50..200 × 50..150 of its
    // toggle, so a click on that child has to reach the toggle.
    void Click(int i) { ui.Tap(0, {300.f * i + 100, 100}); }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (auto* t : toggles) on.push_back(t->isOn());
        return on;
    }
    UiTestScene ui;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST(UiToggle, AGroupKeepsExactlyOneOnFromItsStart) {
    Stances s(false);
    s.ui.Idle();  // the group starts: none was on, so the first is
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
    // Drops anything recorded while the group chose its first toggle.
    s.changes.clear();
    s.Click(2);
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true}));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0-", "2+"}));
    s.Click(2);  // the only one on cannot be switched off
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true}));
    // The refused click sends no event either.
    EXPECT_EQ(s.changes.size(), 2u);
    EXPECT_FLOAT_EQ(s.toggles[2]->gameObject().FindChild("Checkmark")->GetComponent<UiImage>()->crossFadeAlpha, 1);
    EXPECT_FLOAT_EQ(s.toggles[0]->gameObject().FindChild("Checkmark")->GetComponent<UiImage>()->crossFadeAlpha, 0);
}

TEST(UiToggle, AGroupThatAllowsSwitchingOffMayHaveNoneOn) {
    Stances s(true);
    s.ui.Idle();
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false}));
    s.Click(1);
    // Switching off is allowed, but two on at once are not: turning 0 on turns 1 off.
    s.Click(0);
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
    s.Click(0);
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false}));
}

TEST(UiToggle, ANonInteractableToggleIgnoresClicksButCodeMaySetIt) {
    Stances s(true);
    s.toggles[1]->interactable = false;
    s.Click(1);
    EXPECT_FALSE(s.toggles[1]->isOn());
    // The second argument turns the notification off; interactable holds back clicks, not calls
    // from code.
    s.toggles[1]->SetIsOn(true, false);
    EXPECT_TRUE(s.toggles[1]->isOn());
    EXPECT_TRUE(s.changes.empty());  // told not to notify
}

}  // namespace
}  // namespace platform
