// The achievements: the table, the record across restarts and its damaged
// forms, unlocks signed out (the pop-up queue) and signed in (the reports to
// the games service, retried when refused, sent once when taken), the
// reconciliation after a sign-in and the merge of another installation's set.
#include <gtest/gtest.h>

#include <set>

#include "progress/AchievementsData.h"
#include "progress/AchievementsShowDelayed.h"
#include "services/GamesServiceStandIn.h"
#include "services/ServiceRecords.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;

// The accessors look their object up from the current engine at each call instead of keeping a
// reference, so they can be used again after a Restart.
class AchievementsDataTest : public CampaignFixture {
protected:
    AchievementsData& data() { return AchievementsData::Of(*engine); }
    GamesServiceStandIn& service() { return GamesServiceStandIn::Of(*engine); }
    AchievementsShowDelayed& queue() { return AchievementsShowDelayed::Of(*engine); }
    // The ids the service took, in order.
    std::vector<std::string> Reported() {
        // Read back from the service's own record file, so a report it refused does not appear.
        std::vector<std::string> ids;
        for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Achievements))
            ids.push_back(line["achievement"]);
        return ids;
    }
    static std::string Id(A type) { return AchievementsData::Row(type).googlePlayId; }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product slightly under 36 is not cut to 35.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine->RunFrame(1.0 / 60);
    }
};

TEST_F(AchievementsDataTest, TheTableHoldsTheFortyFourInValueOrderWithTheirOwnIds) {
    std::set<std::string> names, ids;
    for (int i = 0; i < AchievementsData::kCount; ++i) {
        const auto& row = AchievementsData::Table()[i];
        // A row's index has to equal its enum value, so a new achievement goes at the same place
        // in both the enum and the table.
        EXPECT_EQ(static_cast<int>(row.type), i);
        EXPECT_EQ(AchievementsData::TypeNamed(row.name), row.type);
        EXPECT_FALSE(row.title.empty() || row.description.empty()) << row.name;
        // Sets drop duplicates, so a name or id used twice would leave fewer than 44.
        names.insert(row.name);
        ids.insert(row.googlePlayId);
    }
    EXPECT_EQ(names.size(), 44u);
    EXPECT_EQ(ids.size(), 44u);
    EXPECT_EQ(AchievementsData::Row(A::EIGHT_MINERS).title, "Full Economy");
    EXPECT_FALSE(AchievementsData::TypeNamed("NO_SUCH_ACHIEVEMENT"));
}

TEST_F(AchievementsDataTest, UnlocksAreKeptAcrossARestartInTheOrderFirstUnlocked) {
    data().Unlock(A::DROP_OFF_GOLD);
    data().Unlock(A::SWORD_JUMP);
    // Unlocking again neither moves the name nor adds a second entry.
    data().Unlock(A::DROP_OFF_GOLD);
    EXPECT_EQ(prefs().GetString(AchievementsData::kKey),
              R"({"achievementsUnlocked":{"DROP_OFF_GOLD":true,"SWORD_JUMP":true}})");
    Restart();
    EXPECT_TRUE(data().IsUnlocked(A::SWORD_JUMP));
    EXPECT_FALSE(data().IsUnlocked(A::FINISH_HARD));
    EXPECT_EQ(data().UnlockedNames(), (std::vector<std::string>{"DROP_OFF_GOLD", "SWORD_JUMP"}));
}

TEST_F(AchievementsDataTest, ARecordThatDoesNotReadIsKeptAsideAndNeverOverwritten) {
    // Text that is no JSON, two roots that are not objects, a list where the names belong, and a
    // flag that is a number instead of a boolean. One bad flag is enough to reject the whole
    // record.
    const char* const damaged[] = {
        "not json", "[1,2]", R"("text")", R"({"achievementsUnlocked":[]})", R"({"achievementsUnlocked":{"SWORD_JUMP":1}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Removes the copy left by the previous case, which could otherwise be mistaken for this
        // one's.
        prefs().DeleteKey("achievements.corrupt");
        prefs().SetString(AchievementsData::kKey, text);
        prefs().Save();
        // The record is read by the restarted game, so the damaged text has to be saved before it.
        Restart();
        EXPECT_FALSE(data().IsUnlocked(A::SWORD_JUMP));
        // Play goes on from an empty record. The second restart shows that the new unlock was
        // saved and that the damaged text is still kept beside it.
        data().Unlock(A::PHALANX);
        Restart();
        EXPECT_EQ(prefs().GetString("achievements.corrupt"), text);
        EXPECT_EQ(prefs().GetString(AchievementsData::kKey), R"({"achievementsUnlocked":{"PHALANX":true}})");
    }
}

TEST_F(AchievementsDataTest, ReadableRecordsKeepEveryKeyAndFlag) {
    // These are valid although they hold less or more than expected: a missing or empty set, a
    // false flag and names not in the table. None of them may be set aside as damaged.
    const struct {
        const char* text;
        bool swordJump;
    } cases[] = {
        {"{}", false},
        {R"({"other":1})", false},
        {R"({"achievementsUnlocked":{}})", false},
        {R"({"achievementsUnlocked":{"SWORD_JUMP":false,"OLD_NAME":true}})", false},
        {R"({"achievementsUnlocked":{"OLD_NAME":true,"SWORD_JUMP":true}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs().SetString(AchievementsData::kKey, c.text);
        prefs().Save();
        Restart();
        EXPECT_EQ(data().IsUnlocked(A::SWORD_JUMP), c.swordJump);
        EXPECT_FALSE(prefs().HasKey("achievements.corrupt"));
    }
    // The false flag turns true in its place, and the unknown name after it survives the save, so
    // a record holding names this table does not know loses nothing.
    prefs().SetString(AchievementsData::kKey, cases[3].text);
    prefs().Save();
    Restart();
    data().Unlock(A::SWORD_JUMP);
    EXPECT_EQ(prefs().GetString(AchievementsData::kKey),
              R"({"achievementsUnlocked":{"SWORD_JUMP":true,"OLD_NAME":true}})");
}

TEST_F(AchievementsDataTest, ALevelThatAllowsNoAchievementsUnlocksNothing) {
    bool allowed = false;
    // The hook is asked at each unlock. It captures allowed by reference, so changing the variable
    // below changes the answer without setting the hook again.
    data().levelAllowsAchievements = [&] { return allowed; };
    // Signed in, so that a report could have gone out; the refused unlock must leave no report and
    // no saved key.
    service().signedIn = true;
    data().Unlock(A::SWORD_JUMP);
    EXPECT_FALSE(data().IsUnlocked(A::SWORD_JUMP));
    EXPECT_TRUE(Reported().empty());
    EXPECT_FALSE(prefs().HasKey(AchievementsData::kKey));
    allowed = true;
    data().Unlock(A::SWORD_JUMP);
    EXPECT_TRUE(data().IsUnlocked(A::SWORD_JUMP));
}

TEST_F(AchievementsDataTest, SignedOutAnUnlockQueuesOnePopUpThatWaitsASecondOfRealTime) {
    data().Unlock(A::SWORD_JUMP);
    data().Unlock(A::SWORD_JUMP);
    data().Unlock(A::PHALANX);
    EXPECT_TRUE(Reported().empty());
    // The repeated unlock queues nothing, and the names wait in the order they were unlocked.
    EXPECT_EQ(queue().AchievementsToShow(), (std::deque<std::string>{"SWORD_JUMP", "PHALANX"}));
    queue().AddShowAchievement("SWORD_JUMP");
    EXPECT_EQ(queue().AchievementsToShow().size(), 2u) << "a waiting name is not queued twice";
    // With the time scale at 0 game time stands still, so the wait can only end if it is measured
    // in real time.
    engine->clock().SetTimeScale(0);  // a paused game holds nothing back
    // 0.5 s is too early; with the next 0.6 s the wait comes to 1.1 s. Both names were queued
    // before any frame ran, so they become ready together and are taken in order.
    RunSeconds(0.5);
    EXPECT_FALSE(queue().TakeReady());
    RunSeconds(0.6);
    EXPECT_EQ(queue().TakeReady(), "SWORD_JUMP");
    EXPECT_EQ(queue().TakeReady(), "PHALANX");
    EXPECT_FALSE(queue().TakeReady());
}

TEST_F(AchievementsDataTest, SignedInAnUnlockIsReportedOnceAndShowsNoPopUp) {
    service().signedIn = true;
    data().Unlock(A::SWORD_JUMP);
    // Already unlocked and already taken by the service, so this must not send a second report.
    data().Unlock(A::SWORD_JUMP);
    EXPECT_TRUE(data().IsUnlocked(A::SWORD_JUMP));
    EXPECT_EQ(Reported(), std::vector<std::string>{Id(A::SWORD_JUMP)});
    EXPECT_TRUE(queue().AchievementsToShow().empty());
}

TEST_F(AchievementsDataTest, ARefusedReportIsSentAgainUntilTheServiceTakesIt) {
    service().signedIn = true;
    service().failReports = true;
    data().Unlock(A::SWORD_JUMP);
    // Unlocking again while the service still refuses must neither get a report through nor undo
    // the local unlock.
    data().Unlock(A::SWORD_JUMP);
    EXPECT_TRUE(Reported().empty());
    EXPECT_TRUE(data().IsUnlocked(A::SWORD_JUMP)) << "the local unlock stays";
    service().failReports = false;
    data().Unlock(A::PHALANX);  // the next unlock retries the refused one first
    EXPECT_EQ(Reported(), (std::vector<std::string>{Id(A::SWORD_JUMP), Id(A::PHALANX)}));
    // Once the service has taken both, neither a repeated unlock nor a sync may send them again.
    data().Unlock(A::SWORD_JUMP);
    data().SyncWithGooglePlay();
    EXPECT_EQ(Reported().size(), 2u) << "nothing taken is sent again";
}

TEST_F(AchievementsDataTest, ASyncSavesWhatTheServiceHoldsAndReportsWhatItLacks) {
    data().Unlock(A::DROP_OFF_GOLD);  // signed out: only local
    service().signedIn = true;
    // One entry of each kind: unlocked on the service and so pulled in, known there but still
    // locked and so ignored, and an id that matches no achievement and is skipped.
    service().achievements = {{Id(A::FINISH_HARD), true}, {Id(A::PHALANX), false}, {"unknown_id", true}};
    data().SyncWithGooglePlay();
    EXPECT_TRUE(data().IsUnlocked(A::FINISH_HARD));
    EXPECT_FALSE(data().IsUnlocked(A::PHALANX));
    EXPECT_EQ(Reported(), std::vector<std::string>{Id(A::DROP_OFF_GOLD)});
    // The single pop-up waiting is the one from the signed-out unlock of DROP_OFF_GOLD.
    EXPECT_TRUE(queue().AchievementsToShow().size() == 1u) << "pulled unlocks show no pop-up";
    Restart();
    EXPECT_TRUE(data().IsUnlocked(A::FINISH_HARD)) << "pulled unlocks are saved";
    // One unlocked here and one pulled in; the unknown id added no name.
    EXPECT_EQ(data().UnlockedNames().size(), 2u);
}

TEST_F(AchievementsDataTest, AFailedReadOfTheServiceChangesNothing) {
    data().Unlock(A::DROP_OFF_GOLD);
    service().signedIn = true;
    service().failReads = true;
    service().achievements = {{Id(A::FINISH_HARD), true}};
    // After a failed read it is unknown what the service holds, so nothing is pulled in and the
    // unlock made while signed out is not reported either.
    data().SyncWithGooglePlay();
    EXPECT_FALSE(data().IsUnlocked(A::FINISH_HARD));
    EXPECT_TRUE(Reported().empty());
}

TEST_F(AchievementsDataTest, ASyncWhoseReadFailsStillSendsTheRefusedReports) {
    service().signedIn = true;
    service().failReports = true;
    data().Unlock(A::SWORD_JUMP);
    service().failReports = false;
    service().failReads = true;
    // A refused report is already known to be owed, so sending it does not depend on reading the
    // service first. This differs from the unlock made while signed out in the test above.
    data().SyncWithGooglePlay();
    EXPECT_EQ(Reported(), std::vector<std::string>{Id(A::SWORD_JUMP)});
    data().SyncWithGooglePlay();
    EXPECT_EQ(Reported().size(), 1u) << "a report the service took is not sent again";
}

TEST_F(AchievementsDataTest, TheServiceIdsAreSettingsReadOncePerEngine) {
    // Edits the engine's loaded template in memory, not the file. This has to come before the
    // first use of data() in the test, because the ids are read once and then kept.
    auto* settings = const_cast<platform::json*>(engine->templates().Get(AchievementsData::kServiceIdsPath));
    ASSERT_NE(settings, nullptr);
    platform::json& ids = (*settings)["components"][0]["ids"];
    EXPECT_EQ(ids.size(), 44u);
    ids["SWORD_JUMP"] = "sword_jump_on_the_service";
    ids.erase("PHALANX");  // an achievement the template leaves out keeps its default id
    service().signedIn = true;
    // Id gives the id from the table, which the template has just replaced for SWORD_JUMP. Only
    // the new id may match; the old one is treated as unknown.
    service().achievements = {{"sword_jump_on_the_service", true}, {Id(A::SWORD_JUMP), true}};
    data().SyncWithGooglePlay();
    EXPECT_TRUE(data().IsUnlocked(A::SWORD_JUMP));
    EXPECT_EQ(data().UnlockedNames().size(), 1u) << "the default id of a renamed achievement is no longer it";
    // Too late to have an effect: the ids were read during the sync, so the report below still
    // carries the table's default id.
    ids["PHALANX"] = "changed_after_the_first_read";
    data().Unlock(A::PHALANX);
    // SWORD_JUMP is not reported, since the service already holds it.
    EXPECT_EQ(Reported(), std::vector<std::string>{Id(A::PHALANX)});
}

TEST_F(AchievementsDataTest, AMergeAddsTheKnownNamesTheSetLacksAndSaves) {
    data().Unlock(A::DROP_OFF_GOLD);
    // The result counts names newly added: DROP_OFF_GOLD is already held and the last name is not
    // in the table, which leaves PHALANX.
    EXPECT_EQ(data().MergeIn({"DROP_OFF_GOLD", "PHALANX", "NOT_AN_ACHIEVEMENT"}), 1);
    EXPECT_EQ(data().MergeIn({}), 0);
    // Only what the merge saved is still there after the restart.
    Restart();
    EXPECT_EQ(data().UnlockedNames(), (std::vector<std::string>{"DROP_OFF_GOLD", "PHALANX"}));
}

}  // namespace
}  // namespace quendar::testing
