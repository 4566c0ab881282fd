// The game's own achievement pop-up: one achievement at a time, a second of
// real time after its unlock, up for seven seconds of the game clock (so a
// paused battle keeps it up), kept across scene changes, none while signed in.
#include <gtest/gtest.h>

#include <string>

#include "hud/AchievementPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "progress/AchievementsData.h"
#include "services/GamesServiceStandIn.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;

class AchievementPopupTest : public BattleFixture {
protected:
    AchievementPopup* Popup() { return AchievementPopup::Instance(*engine); }
    // The name the pop-up shows; empty when hidden or absent.
    std::string Showing() { return Popup() ? Popup()->Showing() : ""; }
    bool PanelShown() {
        platform::GameObject* panel = Popup() ? Popup()->gameObject().FindDescendant("Panel") : nullptr;
        return panel && panel->activeInHierarchy();
    }
    // The object of that name in any scene, shown or not.
    platform::GameObject* Named(const std::string& name) {
        for (platform::GameObject* root : engine->roots()) {
            if (root->name() == name) return root;
            if (platform::GameObject* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    static platform::Rect ScreenRectOf(const platform::GameObject& object) {
        const auto* rect = object.GetComponent<platform::RectTransform>();
        return rect ? rect->ScreenRect() : platform::Rect{};
    }
};

// The pop-up sits between the build buttons (all six slots, shown or not) and
// the gold, population and king's badge, above the objective and the spells.
TEST_F(AchievementPopupTest, ThePopUpCoversNoneOfTheBattleHudsPanels) {
    LoadBattle();
    controller().StartGame();
    AchievementsData::Of(*engine).Unlock(A::SWORD_JUMP);
    RunSeconds(1.1);
    ASSERT_TRUE(PanelShown());
    const platform::Rect popup = ScreenRectOf(*Popup()->gameObject().FindDescendant("Panel"));
    for (const char* name : {"LeftHudPanel", "EconomyHudPanel", "KingBadge", "RightHudBackingPanel",
                             "LevelObjectivePanel", "InventoryPanel"}) {
        const platform::GameObject* part = Named(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_FALSE(popup.Overlaps(ScreenRectOf(*part))) << name;
    }
}

TEST_F(AchievementPopupTest, UnlocksInQuickSuccessionShowOneAfterAnother) {
    LoadBattle();
    controller().StartGame();
    AchievementsData& data = AchievementsData::Of(*engine);
    data.Unlock(A::SWORD_JUMP);
    data.Unlock(A::PHALANX);
    data.Unlock(A::DROP_OFF_GOLD);
    RunSeconds(0.9);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(PanelShown());
    RunSeconds(0.2);
    EXPECT_EQ(Showing(), "SWORD_JUMP");
    EXPECT_TRUE(PanelShown());
    const auto* title = Popup()->gameObject().FindDescendant("Title")->GetComponent<platform::UiText>();
    EXPECT_EQ(title->text, "Sword Jump");
    RunSeconds(6.8);
    EXPECT_EQ(Showing(), "SWORD_JUMP");
    RunSeconds(0.3);
    EXPECT_EQ(Showing(), "PHALANX");
    RunSeconds(7);
    EXPECT_EQ(Showing(), "DROP_OFF_GOLD");
    RunSeconds(7);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(PanelShown());
}

TEST_F(AchievementPopupTest, APausedGameKeepsThePopUpUpAndAnotherSceneKeepsIt) {
    LoadBattle();
    AchievementsData::Of(*engine).Unlock(A::SWORD_JUMP);
    engine->clock().SetTimeScale(0);
    RunSeconds(1.1);
    EXPECT_EQ(Showing(), "SWORD_JUMP") << "the wait runs on real time";
    RunSeconds(10);
    EXPECT_EQ(Showing(), "SWORD_JUMP") << "the showing runs on the game clock";
    engine->clock().SetTimeScale(1);
    engine->LoadScene("MainMenu");
    RunSeconds(3);
    EXPECT_EQ(Showing(), "SWORD_JUMP");
    RunSeconds(4.5);
    EXPECT_EQ(Showing(), "");
}

TEST_F(AchievementPopupTest, SignedInTheServiceShowsItsOwnNotice) {
    GamesServiceStandIn::Of(*engine).signedIn = true;
    LoadBattle();
    AchievementsData::Of(*engine).Unlock(A::SWORD_JUMP);
    RunSeconds(2);
    EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
}  // namespace quendar::testing
