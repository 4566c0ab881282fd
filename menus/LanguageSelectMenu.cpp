/*
 * Builds the picker's cards from the flags list and keeps their marks in step with the
 * localisation service. Awake runs Load, which wires each card's press to Choose; Choose sets the
 * language and then redraws the marks. The service holds the choice, and the picker asks for it
 * afresh whenever it draws.
 */
#include "menus/LanguageSelectMenu.h"

#include "menus/LanguageCard.h"
#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/Localization.h"
#include "services/SoundManager.h"

namespace quendar {

void LanguageSelectMenu::LanguageData::VisitSettings(platform::SettingsVisitor& s) {
    s("languageIdentifier", languageIdentifier);
    s("language", language);
}

void LanguageSelectMenu::VisitSettings(platform::SettingsVisitor& s) {
    s.Records("flags", flags);
    s("cardTemplate", cardTemplate);
    s("cardStep", cardStep);
}

// Load comes first so that the cards are ready before the object is hidden; later showings need no
// set-up.
void LanguageSelectMenu::Awake() {
    Load();
    gameObject().SetActive(false);
}

void LanguageSelectMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) gameObject().SetActive(false);
}

// Read from the hierarchy on each call, so cards just added are included; true takes in hidden
// cards too.
std::vector<LanguageCard*> LanguageSelectMenu::Cards() const {
    std::vector<LanguageCard*> cards;
    gameObject().GetComponentsInChildren<LanguageCard>(cards, true);
    return cards;
}

// Places the copy one cardStep beyond the card before it: with a step of (0, 90), a card at (0,
// 180) is followed by one at (0, 270).
void LanguageSelectMenu::AddCard(LanguageCard& after) {
    platform::GameObject* parent = after.gameObject().parent();
    platform::GameObject* card = engine().Instantiate(cardTemplate, parent);
    if (!card) return;  // the library has logged the missing template
    auto* from = after.gameObject().GetComponent<platform::RectTransform>();
    auto* to = card->GetComponent<platform::RectTransform>();
    if (from && to) to->anchoredPosition = from->anchoredPosition + cardStep;
}

void LanguageSelectMenu::Load() {
    std::vector<LanguageCard*> cards = Cards();
    if (cards.empty()) {
        if (!flags.empty()) platform::Log::Error("LanguageSelectMenu \"" + gameObject().name() + "\": no language card to copy");
        return;
    }
    // With 2 cards and 5 flags this adds three. A round that adds nothing ends Load, or the loop
    // would never finish.
    while (cards.size() < flags.size()) {
        const std::size_t before = cards.size();
        AddCard(*cards.back());
        cards = Cards();
        if (cards.size() == before) return;  // the template gave no card
    }
    const std::string current = Localization::Of(engine()).CurrentLanguage();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        LanguageCard& card = *cards[i];
        card.gameObject().SetActive(i < flags.size());
        if (i >= flags.size()) continue;
        const LanguageData& data = flags[i];
        MenuLinks::SetText(card.gameObject(), card.text, data.language);
        MenuLinks::SetActive(card.gameObject(), card.selectedImage, data.languageIdentifier == current);
        card.languageIdentifier = data.languageIdentifier;
        if (auto* button = card.gameObject().GetComponent<platform::Button>()) {
            // Cleared first, so that running Load again still leaves one choice and one sound per
            // press.
            button->onClick.RemoveAllListeners();
            // The action holds its own copy of the identifier, so it doesn't depend on flags
            // staying unchanged.
            button->onClick.AddListener([this, language = data.languageIdentifier] { Choose(language); });
            button->onClick.AddListener([&engine = engine(), sound = card.sound] { SoundManager::PlaySoundUserInterface(engine, sound, 1); });
        }
    }
    SetCorrectSelected();
}

void LanguageSelectMenu::SetCorrectSelected() {
    const std::string current = Localization::Of(engine()).CurrentLanguage();
    for (LanguageCard* card : Cards())
        MenuLinks::SetActive(card->gameObject(), card->selectedImage, card->languageIdentifier == current);
}

void LanguageSelectMenu::Choose(const std::string& language) {
    Localization::Of(engine()).SetCurrentLanguage(language);
    SetCorrectSelected();
}

}  // namespace quendar
