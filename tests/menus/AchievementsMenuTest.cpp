// The achievements screen: a card for each of the 44 in value order with its
// translated title and description and a check mark on exactly the unlocked ones, and the
// way back to the main menu.
#include <gtest/gtest.h>

#include "menus/AchievementCard.h"
#include "progress/AchievementsData.h"
#include "services/GamesServiceStandIn.h"
#include "services/Localization.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;

class AchievementsMenuTest : public MenuFixture {
protected:
    std::vector<AchievementCard*> Cards() { return engine->FindObjectsOfType<AchievementCard>(); }
};

TEST_F(AchievementsMenuTest, EveryAchievementHasACardCheckedWhenUnlocked) {
    AchievementsData::Of(*engine).Unlock(A::PHALANX);
    // Completed on the service: pulled at the sign-in, checked in the same run.
    GamesServiceStandIn::Of(*engine).signedIn = true;
    GamesServiceStandIn::Of(*engine).achievements = {{AchievementsData::Row(A::FINISH_HARD).googlePlayId, true}};
    AchievementsData::Of(*engine).SyncWithGooglePlay();
    Enter("Achievements");
    RunFrames(1);
    ASSERT_EQ(Cards().size(), 44u);
    for (const AchievementsData::Achievement& row : AchievementsData::Table()) {
        SCOPED_TRACE(row.name);
        // The cards show the terms' translations; the English ones are the table's texts.
        EXPECT_TRUE(Localization::Of(*engine).HasText(row.name + "_TITLE"));
        EXPECT_TRUE(Localization::Of(*engine).HasText(row.name + "_DESCRIPTION"));
        EXPECT_EQ(TextOf(row.name + "/Title"), Localization::Localize(*engine, row.name + "_TITLE"));
        EXPECT_EQ(TextOf(row.name + "/Description"), Localization::Localize(*engine, row.name + "_DESCRIPTION"));
        EXPECT_EQ(TextOf(row.name + "/Title"), row.title);
        EXPECT_EQ(TextOf(row.name + "/Description"), row.description);
        const bool unlocked = row.type == A::PHALANX || row.type == A::FINISH_HARD;
        EXPECT_EQ(Named(row.name + "/Check")->activeSelf(), unlocked);
    }
}

TEST_F(AchievementsMenuTest, BackAndTheBackKeyLeadToTheMainMenu) {
    for (bool key : {false, true}) {
        LoaderDone();
        Enter("Achievements");
        RunFrames(1);
        if (key)
            PressEscape();
        else
            ASSERT_TRUE(Press("Back"));
        EXPECT_TRUE(Reaches("MainMenu")) << key;
    }
}

}  // namespace
}  // namespace quendar::testing
