// The game in French: every English text the content and the code show has a
// French text, and choosing a language changes every text on screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "menus/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "services/Localization.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

const fs::path kSource = QUENDAR_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text a player reads: two letters in a row (not a glyph like "X" or "v"), and not an object path.
bool IsWords(const std::string& text) {
    static const std::regex letters("[A-Za-z]{2}");
    const bool path = text.find('/') != std::string::npos && text.find(' ') == std::string::npos;
    return std::regex_search(text, letters) && !path;
}

// The words of a text with a count after or before them ("Level 5" -> "Level"), as they are translated.
std::string WithoutCount(const std::string& text) {
    static const std::regex after("(.+) [0-9][0-9/:.]*"), before("[0-9][0-9/:.]* (.+)");
    std::smatch match;
    if (std::regex_match(text, match, after) || std::regex_match(text, match, before)) return match[1];
    return text;
}

// The shown texts of the content: scenes, templates, levels, rivals, tournament and missions data.
void CollectShown(const json& value, std::set<std::string>& texts) {
    static const std::set<std::string> shown = {"text", "title", "description", "toWin", "tip", "winMessage", "message",
                                                "warningMessage", "levelTitle", "levelDescription", "objective",
                                                "points", "month", "startOfBattle", "whenUsingGlobalSpells",
                                                "aiHasAdvantage", "aiHasJustLostAFairBitOfStatueHealth", "aiWon", "aiLost"};
    if (value.is_array())
        for (const json& item : value) CollectShown(item, texts);
    if (!value.is_object()) return;
    for (const auto& [key, field] : value.items()) {
        if (shown.contains(key) && field.is_string() && IsWords(field.get<std::string>())) texts.insert(field.get<std::string>());
        // A rival's lines are lists of texts.
        if (shown.contains(key) && field.is_array())
            for (const json& line : field)
                if (line.is_string() && IsWords(line.get<std::string>())) texts.insert(line.get<std::string>());
        CollectShown(field, texts);
    }
}

std::set<std::string> TextsInContent() {
    const fs::path root = kSource / "content";
    std::set<std::string> texts;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string first = fs::relative(entry.path(), root).begin()->string();
        // Tests' levels are never shown.
        if (entry.path().extension() != ".json" || first == "Texts" || first == "Tests" || first == "Skeletons" ||
            entry.path().string().find("/Levels/Tests/") != std::string::npos)
            continue;
        CollectShown(json::parse(ReadFile(entry.path())), texts);
    }
    return texts;
}

// The string literals of a piece of code.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> literals;
    for (std::size_t open = code.find('"'); open != std::string::npos; open = code.find('"', open + 1)) {
        const std::size_t close = code.find('"', open + 1);
        if (close == std::string::npos) break;
        literals.push_back(code.substr(open + 1, close - open - 1));
        open = close;
    }
    return literals;
}

// The texts the code hands to the translation, the message box and the tips in so many words (up
// to the end of the statement), and the names it picks from tables.
std::set<std::string> TextsInCode() {
    static const std::regex upgradeTitle(R"re(\{U_[A-Z_]+, "([^"]+)")re");
    std::set<std::string> texts = {"Finished", "Finals", "Semi Finals", "Quater Finals", "First Round", "Normal", "Hard", "Insane"};
    for (const char* folder : {"store", "progress", "battle", "units", "levels", "hud", "menus"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string code = ReadFile(entry.path());
            for (const char* call : {"Localize(", "ShowTutorialMessage(", "ShowTimedTip(", "ShowTipOnce("}) {
                for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
                    const std::size_t end = code.find(';', at);
                    // A literal that starts with "_" ends a term made from a name ("ARCHER_CLAN" + "_TITLE").
                    for (const std::string& literal : Literals(code.substr(at, end == std::string::npos ? end : end - at)))
                        if (IsWords(literal) && literal.front() != '_') texts.insert(literal);
                }
            }
            if (entry.path().filename() == "CampaignUpgrades.cpp")
                for (auto it = std::sregex_iterator(code.begin(), code.end(), upgradeTitle); it != std::sregex_iterator(); ++it)
                    texts.insert((*it)[1]);
        }
    }
    return texts;
}

json TextsFile(const std::string& language) { return json::parse(ReadFile(kSource / "content" / "Texts" / (language + ".json"))); }

// Every run of digits and every placeholder ("{0}") of a text, in order.
std::vector<std::string> Figures(const std::string& text) {
    static const std::regex figure(R"(\{[0-9]+\}|[0-9]+(\.[0-9]+)?)");
    std::vector<std::string> figures;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), figure); it != std::sregex_iterator(); ++it) figures.push_back((*it)[0]);
    return figures;
}

class TranslationTest : public MenuFixture {
protected:
    // Every UI text of the loaded scenes that is translated, shown or not.
    std::vector<platform::UiText*> Texts() {
        std::vector<platform::UiText*> texts;
        for (platform::UiText* text : engine->FindObjectsOfType<platform::UiText>(true))
            if (text->translate && IsWords(text->text)) texts.push_back(text);
        return texts;
    }
};

TEST_F(TranslationTest, EveryEnglishTextTheGameShowsHasAFrenchText) {
    std::set<std::string> texts = TextsInContent();
    ASSERT_TRUE(texts.contains("New Campaign") && texts.contains("Ambush at the Ford")) << "the content's texts are found";
    const std::set<std::string> code = TextsInCode();
    ASSERT_TRUE(code.contains("Continue Campaign") && code.contains("Page") && code.contains("Miner Bag"));
    texts.insert(code.begin(), code.end());
    const json english = TextsFile("English");
    for (const auto& [term, text] : english.items()) texts.insert(term);
    const json french = TextsFile("French");
    for (const std::string& text : texts) EXPECT_TRUE(french.contains(WithoutCount(text))) << "no French text for \"" << text << "\"";
}

TEST_F(TranslationTest, FrenchTextsKeepTheirNumbersAndPlaceholders) {
    const json english = TextsFile("English");
    const json french = TextsFile("French");
    for (const auto& [key, text] : french.items()) {
        const std::string source = english.contains(key) ? english[key].get<std::string>() : key;
        EXPECT_EQ(Figures(text.get<std::string>()), Figures(source)) << key;
    }
}

TEST_F(TranslationTest, ChoosingALanguageChangesEveryTextOfTheMainMenu) {
    LoaderDone();
    Enter("MainMenu");
    RunFrames(2);
    const json french = TextsFile("French");
    const std::vector<platform::UiText*> texts = Texts();
    ASSERT_GT(texts.size(), 40u);
    std::vector<std::string> english;
    for (platform::UiText* text : texts) english.push_back(text->Shown());

    Localization::Of(*engine).SetCurrentLanguage("French");
    RunFrames(1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string key = WithoutCount(english[i]);
        ASSERT_TRUE(french.contains(key)) << english[i];
        EXPECT_EQ(WithoutCount(texts[i]->Shown()), french[key].get<std::string>()) << english[i];
        // Names and words that French shares ("Missions") read the same; everything else changes.
        if (french[key] != key) {
            EXPECT_NE(texts[i]->Shown(), english[i]);
        }
    }

    Localization::Of(*engine).SetCurrentLanguage("English");
    RunFrames(1);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->Shown(), english[i]);
}

TEST_F(TranslationTest, TextsTheCodeWritesFollowTheLanguageToo) {
    Localization& texts = Localization::Of(*engine);
    texts.SetCurrentLanguage("French");
    // A campaign in slot 0, so the menu opens on its slots and the others are new.
    CampaignData& campaign = CampaignData::Of(*engine);
    campaign.SetSaveSlot(0);
    campaign.Load();
    campaign.level = 2;
    campaign.Save();
    LoaderDone();
    Enter("CampaignMenu");
    RunFrames(2);
    platform::UiText* slot = nullptr;
    for (platform::UiText* text : engine->FindObjectsOfType<platform::UiText>(true))
        if (text->text == "Nouvelle campagne") slot = text;
    ASSERT_NE(slot, nullptr) << "an empty slot's card is written in French";
    texts.SetCurrentLanguage("English");
    EXPECT_EQ(slot->Shown(), "New Campaign");
    // Counts written after a known text keep their number.
    EXPECT_EQ(texts.Shown("Nuit 3"), "Night 3");
    texts.SetCurrentLanguage("French");
    EXPECT_EQ(texts.Shown("Level 12"), "Niveau 12");
    EXPECT_EQ(Localization::Localize(*engine, "tip_attack"), TextsFile("French")["tip_attack"]);
    EXPECT_EQ(Localization::Localize(*engine, "Le mot", ""), "Le mot") << "an empty term leaves the phrase";
    EXPECT_EQ(Localization::Localize(*engine, "Le mot", "no_such_term"), "Le mot");
}

TEST_F(TranslationTest, TheChosenLanguageIsKeptAcrossRuns) {
    Localization::Of(*engine).SetCurrentLanguage("French");
    // The next run of the game: a new engine on the same preference store.
    const std::string store = platform::Preferences(*engine).Path();
    engine.reset();
    platform::EngineOptions options;
    options.preferencesPath = store;
    engine = std::make_unique<platform::Engine>(options);
    GameSetup::RegisterScenes(*engine);
    EXPECT_EQ(Localization::Of(*engine).CurrentLanguage(), "French");
    EXPECT_EQ(Localization::Localize(*engine, "Play"), "Jouer");
}

TEST_F(TranslationTest, RightToLeftWritingIsPutInDisplayOrder) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Level 5", "Level 5"},
        {"\xD7\x90\xD7\x91\xD7\x92", "\xD7\x92\xD7\x91\xD7\x90"},                  // three Hebrew letters, reversed
        {"\xD7\x90\xD7\x91 12", "12 \xD7\x91\xD7\x90"},                             // the number keeps its order
        {"\xD7\x90\xD7\x91\n\xD7\x92\xD7\x93", "\xD7\x91\xD7\x90\n\xD7\x93\xD7\x92"},  // line by line
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::FixedForDisplay(c.text), c.shown) << c.text;
}

class UnusableTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quendar-french-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "Texts");
        std::ofstream(folder_ / "Texts" / "English.json") << R"({"tip_attack": "Charge!"})";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(UnusableTranslationTest, AFrenchFileThatCannotBeReadIsLoggedOnceAndEnglishShows) {
    const char* const files[] = {nullptr, "{\"tip_attack\": ", "[1, 2]", "{\"tip_attack\": 7}"};
    for (const char* file : files) {
        SCOPED_TRACE(file ? file : "no file");
        fs::remove(folder_ / "Texts" / "French.json");
        if (file) std::ofstream(folder_ / "Texts" / "French.json") << file;
        platform::EngineOptions options;
        options.contentRoot = folder_.string();
        options.preferencesPath = (folder_ / "prefs.db").string();
        platform::Engine engine(options);
        Localization::Of(engine).SetCurrentLanguage("French");
        platform::LogCapture log;
        EXPECT_EQ(Localization::Localize(engine, "tip_attack"), "Charge!");
        EXPECT_EQ(Localization::Of(engine).Shown("Charge!"), "Charge!");
        EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 1) << log.Text();
    }
}

}  // namespace
}  // namespace quendar::testing
