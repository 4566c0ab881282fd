// The language picker: a card for each language, the chosen one marked, and a
// press that changes the language of every text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/LanguageCard.h"
#include "menus/LanguageSelectMenu.h"
#include "menus/ShowOrHideEnglish.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "services/Localization.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class LanguageSelectMenuTest : public MenuFixture {
protected:
    // A picker with `cards` cards from the shipped template, readied for the languages.
    LanguageSelectMenu& Picker(int cards, const std::vector<std::string>& languages) {
        // A fresh scene takes the last round's picker away with it, since a test may build
        // several.
        Enter("From");
        platform::GameObject* root = engine->CreateObject("Picker");
        // Off while the cards and languages go in: the picker is switched on further down, when
        // both are in place, and readies itself from then on.
        root->SetActive(false);
        platform::GameObject* list = engine->CreateObject("Cards", root);
        for (int i = 0; i < cards; ++i) engine->Instantiate("Menus/LanguageCard", list);
        auto* picker = root->AddComponent<LanguageSelectMenu>();
        for (const std::string& language : languages) picker->flags.push_back({language, language + " shown"});
        root->SetActive(true);
        RunFrames(1);
        return *picker;
    }
    std::vector<LanguageCard*> Cards(LanguageSelectMenu& picker) {
        std::vector<LanguageCard*> cards;
        // The true asks for inactive cards too. The picker is off by the time two of the tests
        // call this, and spare cards are switched off, so without it they would be missing.
        picker.gameObject().GetComponentsInChildren<LanguageCard>(cards, true);
        return cards;
    }
    // Asks for the mark's own switch, not whether it shows on screen: while the picker hides
    // itself, nothing below it is active in the hierarchy.
    static bool Marked(LanguageCard& card) { return card.gameObject().FindDescendant("Selected")->activeSelf(); }
    static std::string CardText(LanguageCard& card) {
        return card.gameObject().FindDescendant("Text")->GetComponent<platform::UiText>()->text;
    }
};

TEST_F(LanguageSelectMenuTest, CardsAreAddedOrHiddenToMatchTheLanguages) {
    const std::vector<std::string> five = {"English", "French", "German", "Spanish", "Italian"};
    const std::vector<std::string> three = {"English", "French", "German"};
    // The picker ends with the larger of the two counts. 3 cards for 5 languages gain 2; 5 cards
    // for 3 languages all stay, the last 2 switched off; 2 cards for 3 languages gain 1.
    const struct {
        int cards;
        std::vector<std::string> languages;
        std::size_t cardsAfter;
    } cases[] = {{3, five, 5}, {5, three, 5}, {2, three, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.languages.size()) + " languages");
        LanguageSelectMenu& picker = Picker(c.cards, c.languages);
        EXPECT_FALSE(picker.gameObject().activeSelf()) << "it hides itself once ready";
        std::vector<LanguageCard*> cards = Cards(picker);
        ASSERT_EQ(cards.size(), c.cardsAfter);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->gameObject().activeSelf(), i < c.languages.size()) << i;
            // A spare card has no language at its index, so reading c.languages[i] for it would
            // run past the end.
            if (i >= c.languages.size()) continue;
            EXPECT_EQ(cards[i]->languageIdentifier, c.languages[i]);
            EXPECT_EQ(CardText(*cards[i]), c.languages[i] + " shown");
        }
    }
}

TEST_F(LanguageSelectMenuTest, TheChosenLanguageIsMarkedAndAPressChoosesAnother) {
    // Stored before the picker is built, because the first marks are checked with no further
    // change of language.
    platform::Preferences(*engine).SetString(Localization::kLanguageKey, "French");
    LanguageSelectMenu& picker = Picker(2, {"English", "French"});
    std::vector<LanguageCard*> cards = Cards(picker);
    EXPECT_FALSE(Marked(*cards[0]));
    EXPECT_TRUE(Marked(*cards[1]));
    // Invoked straight on the button: the picker has hidden itself, and Press looks among shown
    // objects.
    cards[0]->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(Localization::Of(*engine).CurrentLanguage(), "English");
    EXPECT_EQ(platform::Preferences(*engine).GetString(Localization::kLanguageKey), "English");
    // The marks must move within the press itself, as no frame runs between it and these checks.
    EXPECT_TRUE(Marked(*cards[0]));
    EXPECT_FALSE(Marked(*cards[1]));
}

TEST_F(LanguageSelectMenuTest, TheMainMenusLanguageButtonShowsThePickerAndEscapeHidesIt) {
    LoaderDone();
    Enter("MainMenu");
    RunFrames(1);
    platform::GameObject* picker = Named("Language");
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->activeSelf());
    ASSERT_TRUE(Press("LanguageButton"));
    EXPECT_TRUE(picker->activeInHierarchy());
    ASSERT_EQ(Cards(*picker->GetComponent<LanguageSelectMenu>()).size(), 2u);
    PressEscape();
    EXPECT_FALSE(picker->activeSelf());
}

TEST_F(LanguageSelectMenuTest, EnglishOnlyPicturesGiveWayToNeutralOnes) {
    Enter("From");
    platform::GameObject* root = engine->CreateObject("Pictures");
    platform::GameObject* english = engine->CreateObject("WithWords", root);
    platform::GameObject* alternate = engine->CreateObject("Neutral", root);
    auto* swap = root->AddComponent<ShowOrHideEnglish>();
    swap->english = "WithWords";
    swap->alternate = "Neutral";
    // English comes back at the end to show that the swap works in both directions, not just away
    // from the first state.
    const struct {
        const char* language;
        bool englishShown;
    } cases[] = {{"English", true}, {"French", false}, {"English", true}};
    for (const auto& c : cases) {
        Localization::Of(*engine).SetCurrentLanguage(c.language);
        RunFrames(1);
        EXPECT_EQ(english->activeSelf(), c.englishShown) << c.language;
        // Together with the line before, exactly one of the two pictures is on.
        EXPECT_NE(alternate->activeSelf(), c.englishShown) << c.language;
    }
}

}  // namespace
}  // namespace quendar::testing
