/*
 * Translates texts by way of terms. TextsOf reads a language's file once and also fills terms_,
 * which leads from a text back to its term. Shown uses that to recognise what a UI text holds,
 * Text finds the wording for the chosen language, and FixedForDisplay reorders right-to-left
 * letters as the last step. A second reordering would undo the first, so it must run once on the
 * stored wording.
 */
#include "services/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/TextTranslator.h"

namespace quendar {

namespace {

// A word that reads as a number or a count: "5", "2/5", "12:30".
bool IsNumber(const std::string& word) {
    // The first character must be a digit, so "/5" does not count. The casts are needed because
    // std::isdigit is undefined for negative char values.
    return !word.empty() && std::isdigit(static_cast<unsigned char>(word.front())) &&
           std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == ':' || c == '.'; });
}

// Turns UTF-8 bytes into code points. The lead byte gives the length, and 0x3F shifted right by
// length - 1 masks its payload. For D7 90 the length is 2 and the mask 0x1F, and (0x17 << 6) |
// 0x10 gives 0x5D0.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

std::string Encode(const std::vector<char32_t>& points) {
    std::string text;
    for (const char32_t p : points) {
        if (p < 0x80) {
            text += static_cast<char>(p);
        } else if (p < 0x800) {
            text += static_cast<char>(0xC0 | (p >> 6));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            text += static_cast<char>(0xE0 | (p >> 12));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (p >> 18));
            text += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        }
    }
    return text;
}

// Hebrew, Arabic and their presentation forms.
bool IsRightToLeft(char32_t p) {
    return (p >= 0x0590 && p <= 0x08FF) || (p >= 0xFB1D && p <= 0xFDFF) || (p >= 0xFE70 && p <= 0xFEFF);
}

// The p < 0x80 test must come first, as std::isalnum is defined only for unsigned char values and
// EOF.
bool KeepsItsOrder(char32_t p) { return p < 0x80 && std::isalnum(static_cast<int>(p)); }

// One line in display order: reversed, each run of digits and Latin letters turned back.
void ReverseLine(std::vector<char32_t>::iterator begin, std::vector<char32_t>::iterator end) {
    // Take two Hebrew letters X and Y, a space and 12: the full reversal gives 21, space, Y, X,
    // and turning the run 21 back gives 12, space, Y, X.
    std::reverse(begin, end);
    for (auto run = begin; run != end;) {
        if (!KeepsItsOrder(*run)) {
            ++run;
            continue;
        }
        auto runEnd = std::find_if_not(run, end, KeepsItsOrder);
        std::reverse(run, runEnd);
        run = runEnd;
    }
}

}  // namespace

Localization& Localization::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<Localization>(); }

void Localization::Register(platform::Engine& engine) {
    Localization& texts = Of(engine);
    platform::TextTranslator::Of(engine).Set([&texts](const std::string& text) { return texts.Shown(text); });
}

std::string Localization::Localize(platform::Engine& engine, const std::string& phrase) {
    return Localize(engine, phrase, phrase);
}

std::string Localization::Localize(platform::Engine& engine, const std::string& phrase, const std::string& term) {
    Localization& texts = Of(engine);
    if (term.empty() || !texts.HasTerm(term)) return phrase;
    return FixedForDisplay(texts.Text(term));
}

// With English {"agree":"Yes"} and a chosen language {"Yes":"Ja"}, Text("agree") misses in the
// chosen texts, finds "Yes" in English, looks that up in the chosen texts and returns "Ja".
std::string Localization::Text(const std::string& term) {
    const Texts& chosen = Chosen();
    if (const auto it = chosen.find(term); it != chosen.end()) return it->second;
    const Texts& english = TextsOf(kEnglish);
    const auto it = english.find(term);
    if (it == english.end()) return term;
    // A language may key a text by its English sentence rather than by the term.
    const auto bySentence = chosen.find(it->second);
    return bySentence == chosen.end() ? it->second : bySentence->second;
}

bool Localization::HasText(const std::string& term) { return TextsOf(kEnglish).contains(term); }

bool Localization::HasTerm(const std::string& term) { return HasText(term) || Chosen().contains(term); }

std::string Localization::CurrentLanguage() {
    if (!language_) language_ = platform::Preferences(engine_).GetString(kLanguageKey, kEnglish);
    return *language_;
}

void Localization::SetCurrentLanguage(const std::string& language) {
    // The cached language has to change before Retranslate, because translating reads it through
    // Chosen.
    language_ = language;
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    prefs.SetString(kLanguageKey, language);
    prefs.Save();
    platform::TextTranslator::Of(engine_).Retranslate();
}

std::string Localization::Shown(const std::string& text) {
    // The whole text goes first, so an entry for "Level 5" itself wins over translating "Level"
    // and adding the number.
    if (std::optional<std::string> whole = Translated(text)) return FixedForDisplay(*whole);
    // A count after or before a known text: "Level 5", "Page 2/5", "3 nights".
    const std::size_t last = text.rfind(' ');
    // For "Level 5" last is 5, so "Level" is translated and substr(5) puts back " 5" with its
    // space. The joined text is reordered as a whole, so the number moves along with the words.
    if (last != std::string::npos && IsNumber(text.substr(last + 1)))
        if (std::optional<std::string> words = Translated(text.substr(0, last)))
            return FixedForDisplay(*words + text.substr(last));
    const std::size_t first = text.find(' ');
    if (first != std::string::npos && IsNumber(text.substr(0, first)))
        if (std::optional<std::string> words = Translated(text.substr(first + 1)))
            return FixedForDisplay(text.substr(0, first + 1) + *words);
    return text;
}

std::optional<std::string> Localization::Translated(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (HasTerm(text)) return Text(text);
    if (std::optional<std::string> term = TermOf(text)) return Text(*term);
    return std::nullopt;
}

std::optional<std::string> Localization::TermOf(const std::string& text) {
    Chosen();  // the chosen language's texts are among those known
    // Texts of languages read earlier stay in terms_, so a text still showing the former language
    // can be traced after a change.
    const auto it = terms_.find(text);
    if (it == terms_.end()) return std::nullopt;
    return it->second;
}

std::string Localization::FixedForDisplay(const std::string& text) {
    std::vector<char32_t> points = Decode(text);
    // Text without right-to-left letters is returned byte for byte, without going through Encode.
    if (std::none_of(points.begin(), points.end(), IsRightToLeft)) return text;
    for (auto line = points.begin(); line != points.end();) {
        auto lineEnd = std::find(line, points.end(), U'\n');
        ReverseLine(line, lineEnd);
        line = lineEnd == points.end() ? lineEnd : lineEnd + 1;
    }
    return Encode(points);
}

std::optional<Localization::Texts> Localization::ReadTexts(const platform::json& file, const std::string& what) {
    if (!file.is_object()) {
        platform::Log::Error("texts \"" + what + "\" are not an object of terms; they show in English");
        return std::nullopt;
    }
    Texts texts;
    for (const auto& [term, text] : file.items()) {
        if (!text.is_string()) {
            platform::Log::Error("texts \"" + what + "\": the text of \"" + term +
                                 "\" is not a string; they show in English");
            // One value of another type rejects the whole file, so no half-read language is kept.
            return std::nullopt;
        }
        texts.emplace(term, text.get<std::string>());
    }
    return texts;
}

const Localization::Texts& Localization::TextsOf(const std::string& language) {
    if (const auto it = languages_.find(language); it != languages_.end()) return it->second;
    const std::string path = kTextsFolder + language;
    // The template library has logged a missing or unreadable file already.
    const platform::json* file = engine_.templates().Get(path);
    std::optional<Texts> read = file ? ReadTexts(*file, path) : std::nullopt;
    // An unusable file is stored as an empty map, so later lookups neither read nor log it again.
    // std::map keeps its elements in place, so returned references stay valid as more languages
    // are added.
    const Texts& texts = languages_[language] = read ? std::move(*read) : Texts{};
    for (const auto& [term, text] : texts) {
        // emplace keeps an existing entry, so a text shared by two terms leads back to the one
        // added first. The display form is added too, because a UI text may hold wording that
        // Localize has already reordered.
        terms_.emplace(text, term);
        terms_.emplace(FixedForDisplay(text), term);
    }
    return texts;
}

const Localization::Texts& Localization::Chosen() {
    static const Texts kNone;
    const std::string language = CurrentLanguage();
    TextsOf(kEnglish);  // English texts are always known, so that they translate back
    // For English the empty map makes the lookup in the chosen texts miss, which sends Text on to
    // the English ones.
    return language == kEnglish ? kNone : TextsOf(language);
}

}  // namespace quendar
