#pragma once
// The language picker: a card per language, each showing the language's name
// in its own script and a mark on the chosen one. A card's press chooses its
// language (kept by the localisation service), which every text on screen then
// shows. It readies its cards and hides itself when it wakes; the main menu's
// language button shows it, and Escape (the Back key) hides it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class LanguageCard;

class LanguageSelectMenu : public platform::Component {
public:
    struct LanguageData {
        std::string languageIdentifier;  // as the localisation service names it ("English", "French")
        std::string language;            // as shown on the card, in its own script ("Français")
        void VisitSettings(platform::SettingsVisitor& settings);
    };

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;

    // A card for each language, in order: cards are added (from cardTemplate, each
    // cardStep from the one before) while there are too few, and hidden when too many.
    void Load();
    // Each card's mark shows exactly when its language is the chosen one.
    void SetCorrectSelected();

    // Settings.
    std::vector<LanguageData> flags;
    std::string cardTemplate = "Menus/LanguageCard";
    platform::Vec2 cardStep{0, 90};  // reference units from one card to the next

private:
    std::vector<LanguageCard*> Cards() const;
    void AddCard(LanguageCard& after);
    void Choose(const std::string& language);
};

}  // namespace quendar
