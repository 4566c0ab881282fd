// The "Tournament" scene on the shipped content: the screen for each state of
// the tournament, the bracket and the next round, the crown counters, the
// avatar picker, continuing a lost round for gems, and the exits.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleRegistry.h"
#include "menus/MainMenu.h"
#include "menus/TournamentCard.h"
#include "platform/ui/UiImage.h"
#include "progress/TemplateSettings.h"
#include "progress/TournamentData.h"
#include "store/GemController.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;

// Tests put the tournament into a state through its saved data, then enter the scene, then press
// buttons. The state has to be set and saved before EnterTournament, because the scene picks its
// screen from it on entry.
class TournamentSceneTest : public MenuFixture {
protected:
    TournamentData& tournament() { return TournamentData::Of(*engine); }
    // Enters the scene from another one, as the loader would.
    void EnterTournament() {
        LoaderDone();
        // Passing through "From" makes the scene load afresh even if "Tournament" is already
        // active. It also keeps the main menu from being the previous scene, which would show the
        // resume screen for a running tournament and not the ladder.
        Enter("From");
        Enter("Tournament");
        RunFrames(1);
    }
    // A running tournament at the tier, saved, as a battle would leave it.
    void Running(int tier, D difficulty = D::NORMAL) {
        tournament().Load();
        ASSERT_TRUE(tournament().StartTournament(difficulty));
        // Tiers count down: 4 is the first round with sixteen entrants, 2 the semi-final, and 0
        // means that the final is won. The tier is set after the start, so it replaces the one the
        // new tournament begins with.
        tournament().tier = tier;
        tournament().Save();
    }
    void SetGems(int gems) {
        GemController& ledger = GemController::Of(*engine);
        // Emptying the ledger first makes the result exact whatever was held before: with 99 gems
        // left from an earlier case, SetGems(500) gives 500 and not 599.
        ledger.SpendGems(ledger.Gems());
        ledger.GiveGems(gems, false, "Gems", nullptr);
    }
    // Whether the object at the path ("A/B") is shown.
    bool IsShown(const std::string& path) {
        platform::GameObject* object = Named(path);
        // A path that finds no object counts as not shown.
        return object && object->activeInHierarchy();
    }
    TournamentCard* Card(const std::string& name) {
        platform::GameObject* object = Named(name);
        // Null means either that no object has this name or that it carries no card.
        return object ? object->GetComponent<TournamentCard>() : nullptr;
    }
};

TEST_F(TournamentSceneTest, ADifficultyOnTheStartScreenStartsATournamentAndShowsItsLadder) {
    EnterTournament();
    ASSERT_NE(Shown("StartScreen"), nullptr);
    EXPECT_EQ(Shown("Ladder"), nullptr);
    ASSERT_TRUE(Press("HardButton"));
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::IN_PROGRESS);
    EXPECT_EQ(tournament().difficulty, D::HARD);
    ASSERT_NE(Shown("Ladder"), nullptr);
    EXPECT_EQ(Shown("BackButton"), nullptr);
    // The first round's sixteen cards are filled, the rounds ahead empty.
    for (int k = 0; k < 16; ++k) EXPECT_NE(TextOf("Card4_" + std::to_string(k) + "/Name"), "") << k;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(TextOf("Card3_" + std::to_string(k) + "/Name"), "") << k;
    const TournamentOpponent* opponent = tournament().GetOpponent(0);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(TextOf("OpponentName"), opponent->name);
    EXPECT_EQ(TextOf("LevelTitle"), tournament().GetLevelToLoad()->levelTitle);
    EXPECT_EQ(TextOf("ContinueText"), "PLAY NEXT ROUND");
    const auto& firstRound = tournament().tournamentTree[4];
    // The position in the round is also the suffix of the card's name. If "PLAYER" were missing,
    // find would return the end, and the index would be the size of the round, one past its last
    // card.
    const auto player = std::find(firstRound.begin(), firstRound.end(), "PLAYER") - firstRound.begin();
    EXPECT_TRUE(IsShown("Card4_" + std::to_string(player) + "/Star")) << "the player's card has its star";
}

TEST_F(TournamentSceneTest, TheCrownCounterCountsTheCrownsOfEveryDifficulty) {
    tournament().Load();
    // Three different counts, so that swapped labels would show; their sum, 1 + 2 + 3, is the 6
    // expected in "Crowns".
    tournament().crownsNormal = 1;
    tournament().crownsHard = 2;
    tournament().crownsInsane = 3;
    tournament().Save();
    EnterTournament();
    EXPECT_EQ(TextOf("Crowns"), "6");
    EXPECT_EQ(TextOf("NormalCrowns"), "1");
    EXPECT_EQ(TextOf("HardCrowns"), "2");
    EXPECT_EQ(TextOf("InsaneCrowns"), "3");
}

TEST_F(TournamentSceneTest, TheScreenFollowsTheStateAndWhereThePlayerCameFrom) {
    Running(3);
    EnterTournament();
    EXPECT_NE(Shown("Ladder"), nullptr) << "back from a battle: the ladder";
    Enter("MainMenu");
    LoaderDone();
    // EnterTournament would go by way of "From", so the loader is started here directly, with the
    // main menu still the scene being left.
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "Tournament", false, 0.1));
    ASSERT_TRUE(Reaches("Tournament"));
    RunFrames(1);
    ASSERT_NE(Shown("ResumeScreen"), nullptr) << "from the main menu: the resume screen";
    ASSERT_TRUE(Press("ResumeButton"));
    EXPECT_NE(Shown("Ladder"), nullptr);
}

TEST_F(TournamentSceneTest, PlayingTheNextRoundHandsOverItsLevelAndOpponentAndGoesByThePoints) {
    // From the first round down to the final; tier 0 is left out because no round remains to be
    // played there.
    for (int tier : {4, 3, 2, 1}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        Running(tier, D::INSANE);
        EnterTournament();
        // Both are looked up before the press, so the expected values come from the tournament and
        // not from what the button handed over.
        const TournamentData::LevelData* level = tournament().GetLevelToLoad();
        const TournamentOpponent* opponent = tournament().GetOpponent(0);
        ASSERT_TRUE(Press("ContinueButton"));
        // A level that brings upgrade points leads through "Armory"; one with none goes straight
        // to "Game".
        EXPECT_EQ(Requested(), level->upgradePoints > 0 ? "Armory" : "Game");
        EXPECT_EQ(BattleRegistry::Of(*engine).personalityToLoad, opponent->templatePath);
        EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Tournament/" + level->levelName);
        CampaignData& slot = CampaignData::Of(*engine);
        EXPECT_EQ(slot.SaveSlot(), CampaignData::TOURNAMENT_SAVE_SLOT);
        EXPECT_EQ(slot.upgradePoints, level->upgradePoints);
        // The same level number is expected at all four tiers, so it does not depend on the round.
        EXPECT_EQ(slot.level, 12);
        EXPECT_EQ(slot.difficulty, D::INSANE);
        // Lets the requested scene become active before the next tier is set up, so that a load
        // still under way does not run into the next pass.
        RunUntil([&] { return engine->ActiveSceneName() == Requested(); });
    }
}

TEST_F(TournamentSceneTest, AWonFinalIsCrownedOnceAndItsEndScreenLeadsToTheStartScreen) {
    // Tier 0 stands for a final already won, with the crown not yet given.
    Running(0, D::HARD);
    EnterTournament();
    EXPECT_EQ(TextOf("ContinueText"), "RECEIVE CROWN");
    EXPECT_EQ(TextOf("OpponentName"), "") << "no round is left";
    ASSERT_TRUE(Press("ContinueButton"));
    // Pressed again before the test waits for the reload. The button still answers, so the crown
    // count below must stay at 1 even though the press itself succeeds.
    ASSERT_TRUE(Press("ContinueButton")) << "a second press";
    EXPECT_EQ(tournament().crownsHard, 1);
    ASSERT_TRUE(RunUntil([&] { return IsShown("Win"); })) << "the scene reloads on its end screen";
    EXPECT_EQ(TextOf("CrownsTotal"), "1");
    EXPECT_TRUE(IsShown("WinGem/HardGem"));
    EXPECT_FALSE(IsShown("WinGem/NormalGem"));
    engine->input().BeginFrame();
    // The click goes into the input directly and not through Press, as the end screen is left
    // without a named button. The frame that follows handles it and makes the tournament ready to
    // start again.
    engine->input().InjectMouseButtonDown(platform::MouseButton::Left);
    engine->RunFrame(kFrame);
    EXPECT_EQ(tournament().GetTournamentState(), TournamentData::STATE::READY_TO_START);
}

TEST_F(TournamentSceneTest, ALostRoundIsPlayedAgainForItsGemsOrGivenUp) {
    // Continuing costs 100 gems. Exactly 100 is enough and leaves 0; with 99 the shop opens,
    // nothing is spent and the tournament stays lost; giving up leaves all 500.
    const struct {
        int gems;
        const char* press;
        const char* leadsTo;
        int gemsAfter;
        TournamentData::STATE state;
    } cases[] = {
        {100, "ContinueButton", "Tournament", 0, TournamentData::STATE::IN_PROGRESS},
        {99, "ContinueButton", "Shop", 99, TournamentData::STATE::WIN_LOSS},
        {500, "GiveUpButton", "Tournament", 500, TournamentData::STATE::READY_TO_START},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " with " + std::to_string(c.gems) + " gems");
        Running(2);
        // Finishing with tier 2 still to be played makes this a loss, so "Loss" is shown and "Win"
        // is not.
        tournament().FinishTournament();
        SetGems(c.gems);
        EnterTournament();
        ASSERT_NE(Shown("Loss"), nullptr);
        EXPECT_EQ(Shown("Win"), nullptr);
        EXPECT_EQ(TextOf("GemsToContinue"), "100");
        ASSERT_TRUE(Press(c.press));
        EXPECT_EQ(Requested(), c.leadsTo);
        EXPECT_EQ(GemController::Of(*engine).Gems(), c.gemsAfter);
        EXPECT_EQ(tournament().GetTournamentState(), c.state);
        // None of the three ways out moves the tier, so a paid continue goes back to the same
        // round.
        EXPECT_EQ(tournament().tier, 2) << "the lost semi-final stays";
        RunUntil([&] { return engine->ActiveSceneName() == c.leadsTo; });
    }
}

TEST_F(TournamentSceneTest, ALockedAvatarIsShownButNotPicked) {
    tournament().Load();
    // One crown is short of the nine that "Giant" needs, hence the "1/9" below, but enough for
    // "Rizuvureva".
    tournament().crownsNormal = 1;
    tournament().Save();
    EnterTournament();
    ASSERT_TRUE(Press("AvatarsButton"));
    RunFrames(1);
    ASSERT_NE(Shown("AvatarSelection"), nullptr);
    ASSERT_TRUE(Press("Giant"));
    // Pressing a locked avatar changes only the preview: the large profile and title switch to
    // "Giant" while the saved choice stays "Miner" and the OK button is disabled.
    EXPECT_EQ(tournament().avatar, "Miner");
    EXPECT_TRUE(IsShown("LargeProfiles/Giant"));
    EXPECT_FALSE(IsShown("LargeProfiles/Miner"));
    EXPECT_EQ(TextOf("ProfileTitle"), "Giant");
    EXPECT_EQ(TextOf("RequiredCrowns"), "1/9");
    EXPECT_FALSE(Named("OkButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(IsShown("Avatars/Giant/Padlock"));
    ASSERT_TRUE(Press("Rizuvureva"));
    // The choice changes on the avatar's own press; "OkButton" has not been pressed at this point.
    EXPECT_EQ(tournament().avatar, "Rizuvureva");
    EXPECT_EQ(Shown("RequiredCrowns"), nullptr);
    EXPECT_TRUE(Named("OkButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(IsShown("Avatars/Rizuvureva/Selected"));
}

TEST_F(TournamentSceneTest, AnEntrantWithoutAPortraitShowsTheStandIn) {
    Running(4);
    EnterTournament();
    platform::UiImage standIn;
    // The expected picture is read from the template itself, so the comparison does not rely on
    // what the scene's cards display.
    ASSERT_TRUE(ReadTemplateSettings(*engine, "Tournament/Profiles/Unknown", standIn));
    const auto& firstRound = tournament().tournamentTree[4];
    int fillers = 0;
    for (std::size_t k = 0; k < firstRound.size(); ++k) {
        // With a start position of 0, rfind can match only at the front, which makes this a test
        // for the prefix.
        if (firstRound[k].rfind("FILLER", 0) != 0) continue;
        ++fillers;
        TournamentCard* card = Card("Card4_" + std::to_string(k));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->Portrait(), nullptr);
        EXPECT_TRUE(card->Portrait()->enabled());
        EXPECT_EQ(card->Portrait()->icon.size(), standIn.icon.size()) << firstRound[k];
    }
    // Without this count the loop would also pass on a bracket with no fillers, having checked
    // nothing.
    EXPECT_EQ(fillers, 7);
}

TEST_F(TournamentSceneTest, BackLeadsToTheMainMenusGameModes) {
    EnterTournament();
    // No tournament has been started here, so Escape is pressed on the start screen.
    PressEscape();
    ASSERT_TRUE(Reaches("MainMenu"));
}

}  // namespace
}  // namespace quendar::testing
