#pragma once
// The game's texts in the player's language. English texts come from the
// content file "Texts/English" ({"term": "text", ...}); another language's from
// "Texts/<language>", in the same form, keyed by the same terms or by the
// English text itself (English sentences double as their own terms). A term
// without a text shows as itself, and one the chosen language lacks shows in
// English. The chosen language is a preference; every UI text shows its
// translation (platform::TextTranslator), so a change of language reaches
// every text on screen. A texts file that is missing, not valid JSON, not an
// object or holding anything but strings is logged in one line and its terms
// then show in English (English terms as themselves).
#include <map>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace quendar {

class Localization final : public platform::EngineSystem {
public:
    // The content file of the English texts, and the folder of every language's.
    static constexpr const char* kTextsPath = "Texts/English";
    static constexpr const char* kTextsFolder = "Texts/";
    static constexpr const char* kEnglish = "English";
    // Preference key of the chosen language (a language name, as the texts files are named).
    static constexpr const char* kLanguageKey = "CurrentLanguage";

    explicit Localization(platform::Engine& engine) : engine_(engine) {}
    // The engine's texts.
    static Localization& Of(platform::Engine& engine);
    // Has every UI text of the engine show its translation in the chosen language.
    static void Register(platform::Engine& engine);
    // Localize(engine, phrase, phrase).
    static std::string Localize(platform::Engine& engine, const std::string& phrase);
    // The phrase when the term is empty or unknown; else the term's text in the
    // chosen language, right-to-left writing put in display order.
    static std::string Localize(platform::Engine& engine, const std::string& phrase, const std::string& term);

    // The term's text in the chosen language, else its English text, else the term itself.
    std::string Text(const std::string& term);
    // Whether the term has an English text of its own.
    bool HasText(const std::string& term);
    // Whether the term has a text in English or in the chosen language.
    bool HasTerm(const std::string& term);

    // The chosen language; English until one is chosen.
    std::string CurrentLanguage();
    // Chooses the language and saves the choice; every UI text is translated anew.
    void SetCurrentLanguage(const std::string& language);

    // What a UI text holding `text` shows: the text is read as a term, as the
    // text of a term in any language read so far, or as such a text followed or
    // preceded by a number ("Level 5"); anything else shows as it is.
    std::string Shown(const std::string& text);

    // Right-to-left letters put in the order a left-to-right drawer shows them
    // right: each line's order reversed, with runs of digits and Latin letters kept.
    static std::string FixedForDisplay(const std::string& text);

    using Texts = std::map<std::string, std::string>;
    // The texts of a parsed texts file; nothing, after one log line naming `what`,
    // unless it is an object whose every value is a string.
    static std::optional<Texts> ReadTexts(const platform::json& file, const std::string& what);

private:
    // A language's texts, read on first use; empty (logged) when its file is unusable.
    const Texts& TextsOf(const std::string& language);
    // The chosen language's texts; empty for English.
    const Texts& Chosen();
    // The term behind a text shown in any language read so far; nothing when none.
    std::optional<std::string> TermOf(const std::string& text);
    // The whole text's translation, when it is a term or a known text.
    std::optional<std::string> Translated(const std::string& text);

    platform::Engine& engine_;
    std::optional<std::string> language_;
    std::map<std::string, Texts> languages_;    // by language name, English included
    std::map<std::string, std::string> terms_;  // a text of any language read -> its term
};

}  // namespace quendar
