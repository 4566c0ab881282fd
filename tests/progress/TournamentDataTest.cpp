// The tournament store on the shipped template and opponents: the draw of the
// ladder, the rounds to the crown, crowns and avatar unlocks, continuing a
// lost round, and what a bad record or too little template data does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "progress/AchievementsData.h"
#include "progress/TournamentData.h"
#include "progress/TournamentRecord.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;
using Tier = TournamentOpponent::Tier;
using Achievement = AchievementsData::AchievementType;

// The tests set the store's members directly to reach a state quickly, and use Restart followed by
// Load to see what was really stored. The store is asked for anew each time because the restart
// replaces the engine that holds it.
class TournamentDataTest : public CampaignFixture {
protected:
    TournamentData& tournament() { return TournamentData::Of(*engine); }
    // Reads the text in the preferences and not the store's members, so a change that was not
    // written shows up as a difference.
    platform::json Stored() { return platform::json::parse(prefs().GetString(TournamentRecord::kKey)); }
    void Store(const std::string& text) {
        prefs().SetString(TournamentRecord::kKey, text);
        prefs().Save();
        Restart();
    }
    // The player's pair partner at the tier, read from the ladder itself.
    const TournamentOpponent* OpponentAt(int tier) {
        // GetOpponent looks at the current tier, so the tier is changed for the one call and put
        // back. Callers can go through the ladder without moving the tournament on.
        const int saved = tournament().tier;
        tournament().tier = tier;
        const TournamentOpponent* opponent = tournament().GetOpponent(0);
        tournament().tier = saved;
        return opponent;
    }
};

TEST_F(TournamentDataTest, AFreshDeviceDrawsAndSavesALadderAndIsReadyToStart) {
    // With nothing stored, loading draws a ladder and saves it at once, which is why the record
    // can be read without a save here. Tier 4 is the first round and the number falls with each
    // win.
    tournament().Load();
    EXPECT_EQ(tournament().tier, 4);
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::READY_TO_START);
    EXPECT_EQ(Stored()["tournamentLadder"].size(), 5u);
    EXPECT_EQ(Stored()["roundLevels"].size(), 5u);
    EXPECT_EQ(Stored().begin().key(), "tier") << "members are written in their fixed order";
}

TEST_F(TournamentDataTest, EveryDrawIsAKnockOutLadderWithThePlayerMeetingOneOpponentATier) {
    tournament().Load();
    // Many seeds are tried because the rules must hold for any draw, not for a lucky one. The
    // trace names the seed, so a failing draw can be repeated.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed has to be set before the start, which is what makes the draw.
        engine->random().Seed(seed);
        ASSERT_TRUE(tournament().StartTournament(D::HARD));
        const auto& ladder = tournament().tournamentTree;
        ASSERT_EQ(ladder.size(), 5u);
        for (std::size_t t = 0; t < ladder.size(); ++t) {
            // Row t holds 2 to the power t entrants: 16 in row 4, where play begins, then 8, 4, 2
            // and the single winner in row 0.
            ASSERT_EQ(ladder[t].size(), std::size_t{1} << t);
            // The player is in row 0 as well: the ladder is drawn to its end in advance, as if the
            // player won each round.
            EXPECT_EQ(std::count(ladder[t].begin(), ladder[t].end(), "PLAYER"), 1);
            EXPECT_EQ(std::set<std::string>(ladder[t].begin(), ladder[t].end()).size(), ladder[t].size());
            // The winner of pair k is entrant k of the round after.
            for (std::size_t k = 0; t > 0 && k < ladder[t - 1].size(); ++k)
                EXPECT_TRUE(ladder[t][2 * k] == ladder[t - 1][k] || ladder[t][2 * k + 1] == ladder[t - 1][k]);
        }
        // Indexed by tier, so the opponents get harder as the number falls: bottom at 4, mid at 3
        // and 2, top at 1. Position 0 is just a placeholder, as no round is played there.
        const Tier expected[] = {Tier::TOP, Tier::TOP, Tier::MID, Tier::MID, Tier::BOTTOM};
        for (int tier = 1; tier <= 4; ++tier) {
            const TournamentOpponent* opponent = OpponentAt(tier);
            ASSERT_NE(opponent, nullptr);
            EXPECT_FALSE(opponent->IsFiller());
            EXPECT_EQ(opponent->tier, expected[tier]) << "tier " << tier;
        }
        EXPECT_EQ(tournament().GetOpponent(0), OpponentAt(4));
        const auto& levels = tournament().roundLevels;
        // The set is as large as the list only when no level is drawn twice.
        EXPECT_EQ(std::set<std::string>(levels.begin(), levels.end()).size(), 5u);
        EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::IN_PROGRESS);
        EXPECT_EQ(tournament().difficulty, D::HARD);
    }
}

TEST_F(TournamentDataTest, FourWonRoundsAndTheFinishGiveOneCrownOfTheDifficultyOnce) {
    tournament().Load();
    ASSERT_TRUE(tournament().StartTournament(D::INSANE));
    // In the order of play, for tiers 4, 3, 2 and 1. The texts are compared letter for letter.
    const char* rounds[] = {"First Round", "Quater Finals", "Semi Finals", "Finals"};
    for (const char* round : rounds) {
        EXPECT_EQ(tournament().GetTournamentRound(), round);
        EXPECT_FALSE(tournament().HasWonTournament());
        tournament().ProgressToNextRound();
    }
    EXPECT_EQ(tournament().tier, 0);
    EXPECT_EQ(tournament().GetTournamentRound(), "Finished");
    EXPECT_EQ(tournament().GetOpponent(0), nullptr) << "no round is left to play";
    // The clock is replaced by a fixed one, so that the finish time can be compared exactly. The
    // record holds it as text, not as a number.
    tournament().unixNow = [] { return std::int64_t{1798416000}; };
    tournament().FinishTournament();
    EXPECT_EQ(tournament().crownsInsane, 1);
    EXPECT_EQ(tournament().crownsNormal + tournament().crownsHard, 0);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(Achievement::WIN_INSANE_CROWN));
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::WIN_LOSS);
    EXPECT_EQ(Stored()["lastTournamentFinishTime"], "1798416000");
    // A second finish (the ladder's button pressed twice, say) changes nothing.
    tournament().unixNow = [] { return std::int64_t{1798419999}; };
    tournament().FinishTournament();
    EXPECT_EQ(tournament().TotalCrowns(), 1);
    EXPECT_EQ(tournament().lastTournamentFinishTime, 1798416000);
    Restart();
    tournament().Load();
    EXPECT_EQ(tournament().crownsInsane, 1);
    // From 0 the first step leads to -1 and the second has nowhere to go.
    tournament().ProgressToNextRound();
    tournament().ProgressToNextRound();
    EXPECT_EQ(tournament().tier, -1) << "never below -1";
}

TEST_F(TournamentDataTest, CrownsUnlockAvatarsAndAllOfThemOnlyWhenEveryRequirementIsMet) {
    tournament().Load();
    // The number of each avatar is the count of crowns it needs, of all difficulties together. A
    // table of the test's own keeps the numbers below independent of the shipped one.
    tournament().data.avatars = {{0, "Miner", ""}, {1, "Vuzedivo", ""}, {3, "Giant", ""}, {5, "Durozovo", ""}};
    tournament().crownsNormal = 1;
    tournament().crownsHard = 1;
    ASSERT_TRUE(tournament().StartTournament(D::NORMAL));
    // Tier 0 stands for four won rounds, which is what makes the finish below give a crown. It is
    // set after the start, which puts the tier back to 4.
    tournament().tier = 0;
    tournament().FinishTournament();
    // 1 normal and 1 hard crown plus the normal one just won make 3. That meets the needs of 1 and
    // 3 but not of 5, so not all avatars are unlocked.
    EXPECT_EQ(tournament().TotalCrowns(), 3);
    AchievementsData& achievements = AchievementsData::Of(*engine);
    EXPECT_TRUE(achievements.IsUnlocked(Achievement::UNLOCK_VUZEDIVO_AVATAR));
    EXPECT_TRUE(achievements.IsUnlocked(Achievement::UNLOCK_GIANT_AVATAR));
    EXPECT_FALSE(achievements.IsUnlocked(Achievement::UNLOCK_DUROZOVO_AVATAR));
    EXPECT_FALSE(achievements.IsUnlocked(Achievement::UNLOCK_ALL_AVATARS));
    EXPECT_TRUE(tournament().IsAvatarUnlocked("Giant"));
    EXPECT_FALSE(tournament().IsAvatarUnlocked("Durozovo"));
    EXPECT_FALSE(tournament().IsAvatarUnlocked("Nobody"));
    EXPECT_TRUE(tournament().SetAvatar("Giant"));
    EXPECT_EQ(tournament().GetAvatarType(), TournamentData::AvatarType::GIANT);
    // A name that is not in the table is refused and the avatar chosen before stays.
    EXPECT_FALSE(tournament().SetAvatar("Nobody"));
    EXPECT_EQ(tournament().avatar, "Giant");
    // Two more crowns meet every requirement.
    tournament().crownsHard = 2;
    // There are now 2 normal and 2 hard crowns, and this win makes the third hard one: 5 in all,
    // enough for the last avatar.
    ASSERT_TRUE(tournament().StartTournament(D::HARD));
    tournament().tier = 0;
    tournament().FinishTournament();
    EXPECT_TRUE(achievements.IsUnlocked(Achievement::UNLOCK_DUROZOVO_AVATAR));
    EXPECT_TRUE(achievements.IsUnlocked(Achievement::UNLOCK_ALL_AVATARS));
    Restart();
    tournament().Load();
    EXPECT_EQ(tournament().avatar, "Giant");
}

TEST_F(TournamentDataTest, ALostSemiFinalEndsWithoutACrownAndContinuingReplaysIt) {
    tournament().Load();
    ASSERT_TRUE(tournament().StartTournament(D::NORMAL));
    // Two wins lead from tier 4 to tier 2, the semi finals.
    tournament().ProgressToNextRound();
    tournament().ProgressToNextRound();
    // The type and the level's name are copied, because the objects they are read from go away
    // with the engine at the restart.
    const std::string semiFinal = tournament().GetOpponent(0)->type;
    const std::string level = tournament().GetLevelToLoad()->levelName;
    // Finishing above tier 0 is a loss: the state changes and no crown is given. The tier is kept,
    // which is what lets the round be continued later.
    tournament().FinishTournament();
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::WIN_LOSS);
    EXPECT_EQ(tournament().TotalCrowns(), 0);
    Restart();
    tournament().Load();
    // Brings the state back to in progress and draws nothing new, so the same opponent and level
    // wait at the same tier.
    tournament().ContinueTournament();
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::IN_PROGRESS);
    EXPECT_EQ(tournament().tier, 2);
    ASSERT_NE(tournament().GetOpponent(0), nullptr);
    EXPECT_EQ(tournament().GetOpponent(0)->type, semiFinal);
    EXPECT_EQ(tournament().GetLevelToLoad()->levelName, level);
}

TEST_F(TournamentDataTest, AStoredRecordKeepsWhatIsUsableAndDrawsANewLadderOtherwise) {
    tournament().Load();
    // The good parts come from a real draw, so a row fails to keep its ladder only for the one
    // thing spoilt in it.
    const std::string ladder = Stored()["tournamentLadder"].dump();
    const std::string levels = Stored()["roundLevels"].dump();
    const struct {
        const char* name;
        std::string record;
        bool keepsLadder;
        const char* logged;
    } cases[] = {
        {"whole", R"({"tier":3,"crownsHard":2,"tournamentLadder":)" + ladder + R"(,"roundLevels":)" + levels + "}", true, ""},
        {"a list as a number", R"({"tier":3,"crownsHard":2,"tournamentLadder":[["PLAYER"],7],"roundLevels":)" + levels + "}",
         false, ""},
        {"no levels", R"({"tier":3,"crownsHard":2,"tournamentLadder":)" + ladder + "}", false, ""},
        {"an unknown entrant", R"({"tier":3,"crownsHard":2,"tournamentLadder":[["PLAYER"],["PLAYER","NOBODY"]],"roundLevels":)" +
                                   levels + "}",
         false, "\"NOBODY\" is no known opponent"},
        {"not JSON", "{tier", false, "no JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.record);
        // The capture starts after the record is stored and before Load, so it holds what this
        // load had to say.
        platform::LogCapture log;
        tournament().Load();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        if (c.keepsLadder) {
            EXPECT_EQ(Stored()["tournamentLadder"].dump(), ladder);
        }
        // The stored tier of 3 differs from the 4 of a fresh draw, so the number alone tells which
        // of the two happened.
        EXPECT_EQ(Stored()["tier"], c.keepsLadder ? 3 : 4) << "a fresh draw is saved";
        EXPECT_EQ(tournament().tier, c.keepsLadder ? 3 : 4);
        EXPECT_EQ(tournament().crownsHard, std::string(c.name) == "not JSON" ? 0 : 2) << "crowns read are kept";
        EXPECT_EQ(tournament().tournamentTree.size(), 5u);
    }
}

TEST_F(TournamentDataTest, AFinishTimeThatIsNoDecimalTextReadsAsZero) {
    // The time has to be a whole number written as text. The bare number 12 reads as 0, just like
    // "12x", while "-5" is a proper number and is kept.
    for (const char* time : {R"("12x")", "12", R"("")", R"("-5")"}) {
        Store(std::string(R"({"lastTournamentFinishTime":)") + time + "}");
        tournament().Load();
        EXPECT_EQ(tournament().lastTournamentFinishTime, std::string(time) == R"("-5")" ? -5 : 0) << time;
    }
}

TEST_F(TournamentDataTest, AnOpponentWithoutATemplateIsNoRoundToPlayAndSaysSo) {
    tournament().Load();
    ASSERT_TRUE(tournament().StartTournament(D::NORMAL));
    // The ladder still names this opponent; just the template behind the name is removed. The
    // round then has nobody to play against, and the caller gets null instead of a half-filled
    // opponent.
    tournament().data.personalities.erase(tournament().GetOpponent(0)->type);
    platform::LogCapture log;
    EXPECT_EQ(tournament().GetOpponent(0), nullptr);
    EXPECT_TRUE(log.Contains("has no template")) << log.Text();
}

TEST_F(TournamentDataTest, ARoundLevelTheTableLacksIsDrawnFromTheSeededSource) {
    tournament().Load();
    ASSERT_TRUE(tournament().StartTournament(D::NORMAL));
    // Position 4 is the level of the current tier, right after a start. The name is in no table,
    // so a level has to be drawn in its place.
    tournament().roundLevels[4] = "Gone";
    const auto& table = tournament().data.levels;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Each scripted number lies in the middle of one level's share, so rounding can't tip it
        // into the next. With 5 levels, i = 2 gives 2.5 / 5 = 0.5, which is the third level.
        engine->random().Script({(static_cast<float>(i) + 0.5f) / static_cast<float>(table.size())});
        // Compares addresses: the answer is the entry in the table itself, so it is good only
        // while the table stands.
        EXPECT_EQ(tournament().GetLevelToLoad(), &table[i]);
    }
}

TEST_F(TournamentDataTest, TooLittleTemplateDataIsRefusedWhenTheStoreLoads) {
    const auto content = folder_ / "content";
    std::filesystem::create_directories(content / "Personalities");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the engine reads it. One level and one opponent are too few for a ladder.
    std::ofstream(content / "TournamentData.json")
        << R"({"name":"TournamentData","components":[{"type":"TournamentData","levels":[{"levelName":"Meadow"}]}]})";
    std::ofstream(content / "Personalities" / "Gamer.json")
        << R"({"name":"Gamer","components":[{"type":"Personality","personalityType":"GAMER","tier":"TOP"}]})";
    // The old engine goes before the new one is made, so two engines never hold the same
    // preference file at once.
    engine.reset();
    platform::EngineOptions options;
    options.preferencesPath = path_;
    options.contentRoot = content.string();
    engine = std::make_unique<platform::Engine>(options);
    platform::LogCapture log;
    tournament().Load();
    // The shortage is reported by Load, with the count found and the count needed, before anyone
    // tries to start.
    EXPECT_TRUE(log.Contains("1 levels of the 5 a draw needs")) << log.Text();
    EXPECT_FALSE(tournament().StartTournament(D::NORMAL));
    // A refused start leaves no trace: the tournament is not marked as started and no partial
    // ladder is left behind.
    EXPECT_FALSE(tournament().hasStarted);
    EXPECT_TRUE(tournament().tournamentTree.empty());
    // With an empty ladder there is no row to look into, so the answer has to be null.
    EXPECT_EQ(tournament().GetOpponent(0), nullptr);
}

}  // namespace
}  // namespace quendar::testing
