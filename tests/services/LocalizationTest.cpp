// The English texts: every term the game shows has one, a phrase without one
// shows as itself, and a texts file the game cannot use is logged in one line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/Localization.h"

namespace quendar::testing {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The build must define this path. Sources and levels are read from it while the tests run, so the
// source tree has to be present.
const fs::path kSource = QUENDAR_SOURCE_DIR;

// A localisation term, as against an English sentence used as its own term.
bool IsTerm(const std::string& text) {
    // At least one underscore is required and only lower-case letters and digits are allowed:
    // tip_poison is a term, while "attack" and "Destroy the enemy statue." are not.
    static const std::regex term("[a-z0-9]+(_[a-z0-9]+)+");
    return std::regex_match(text, term);
}

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened gives an empty text, not an error. For a level file the JSON
    // parser then throws.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The terms the code hands to the message box, the tips and the texts in so many words.
std::set<std::string> TermsInCode() {
    // Finds the first quoted text after one of these calls, as long as no line break or semicolon
    // comes before it. A term on the next line, a second literal in the same call or a term put
    // together at run time is not found.
    static const std::regex call(R"re((ShowTutorialMessage|ShowTimedTip|ShowTipOnce|Localize)\([^"\n;]*?"([^"]*)")re");
    std::set<std::string> terms;
    for (const char* folder : {"battle", "units", "levels", "hud", "menus", "progress"}) {
        // Looks only at files directly in the folder, not in folders below it, and throws if the
        // folder does not exist.
        for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string code = ReadFile(entry.path());
            // The matches point into code, which must therefore stay alive and unchanged during
            // the loop.
            for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
                if (IsTerm((*it)[2])) terms.insert((*it)[2]);
        }
    }
    return terms;
}

// The terms among the shown texts of the shipped levels (titles, tips, messages...).
void CollectLevelTerms(const json& value, std::set<std::string>& terms) {
    static const std::set<std::string> shown = {"title", "description", "toWin", "tip", "winMessage", "message", "warningMessage"};
    if (value.is_array())
        for (const json& item : value) CollectLevelTerms(item, terms);
    // Plain values end the descent here. A text inside an array has no key of its own, so it is
    // not collected even if the array stands under a shown key.
    if (!value.is_object()) return;
    for (const auto& [key, field] : value.items()) {
        if (shown.contains(key) && field.is_string() && IsTerm(field.get<std::string>())) terms.insert(field.get<std::string>());
        // Goes down under each key, shown or not, because shown texts may lie at any depth.
        CollectLevelTerms(field, terms);
    }
}

std::set<std::string> TermsInLevels() {
    const fs::path root = kSource / "content" / "Levels";
    std::set<std::string> terms;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Leaves out the Tests folder directly below the root, by the first part of the relative
        // path; a deeper folder of that name is still read.
        if (entry.path().extension() != ".json" || *fs::relative(entry.path(), root).begin() == "Tests") continue;
        CollectLevelTerms(json::parse(ReadFile(entry.path())), terms);
    }
    return terms;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quendar-texts-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer. Each
        // test gets a folder of its own and shares no preferences with another.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The engine goes first, because its preferences file lies in the folder that is removed
        // next.
        engine_.reset();
        fs::remove_all(folder_);
    }
    // An engine on the shipped content, or on a content folder of the test's own.
    platform::Engine& MakeEngine(bool ownContent = false) {
        platform::EngineOptions options;
        options.preferencesPath = (folder_ / "prefs.db").string();
        if (ownContent) options.contentRoot = (folder_ / "content").string();
        // The new engine is built before the old one is destroyed, and a reference from an earlier
        // call is invalid afterwards.
        engine_ = std::make_unique<platform::Engine>(options);
        return *engine_;
    }
    // Writes the texts file of the test's own content folder.
    void WriteTexts(const std::string& text) {
        fs::create_directories(folder_ / "content" / "Texts");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // an engine reads it.
        std::ofstream(folder_ / "content" / "Texts" / "English.json") << text;
    }

    fs::path folder_;
    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(LocalizationTest, EveryTermTheGameShowsHasAnEnglishText) {
    std::set<std::string> terms = TermsInCode();
    // Guards the scan itself: if the pattern or the folders stopped matching, the set would be
    // empty and the loop below would pass without checking a thing.
    ASSERT_TRUE(terms.contains("tutorial_build_miner") && terms.contains("ambush_stockpile") &&
                terms.contains("tip_poison") && terms.contains("deads_killed_total"))
        << "the code's terms are found";
    terms.merge(TermsInLevels());
    Localization& texts = Localization::Of(MakeEngine());
    for (const std::string& term : terms) {
        EXPECT_TRUE(texts.HasText(term)) << term << " has no English text";
        // A text equal to its own term would look to the player like a missing one, so it does not
        // count.
        EXPECT_NE(texts.Text(term), term);
    }
}

TEST_F(LocalizationTest, APhraseWithoutATextShowsAsItself) {
    platform::Engine& engine = MakeEngine();
    EXPECT_EQ(Localization::Localize(engine, "tutorial_build_miner"), "Tap the miner button to train a miner.");
    for (const std::string phrase : {"no_such_term", "Destroy the enemy statue.", ""})
        EXPECT_EQ(Localization::Localize(engine, phrase), phrase);
}

TEST_F(LocalizationTest, ATextsFileTheGameCannotUseIsLoggedOnceAndTermsShowAsThemselves) {
    const struct {
        const char* file;  // nullptr: no file
        const char* logged;
    } cases[] = {
        {nullptr, "was not found"},
        {"{\"tip_poison\": ", "is not valid JSON"},
        {"[\"tip_poison\"]", "not an object of terms"},
        {"{\"tip_attack\": \"Attack!\", \"tip_poison\": 3}", "\"tip_poison\" is not a string"},
        {"{\"tip_attack\": \"Attack!\", \"tip_poison\": null}", "\"tip_poison\" is not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Clears the file of the case before, so that a row without a file really has none.
        fs::remove_all(folder_ / "content");
        if (c.file) WriteTexts(c.file);
        platform::Engine& engine = MakeEngine(true);
        // The engine exists already, so the one line expected below must come from the lookups:
        // the first reads the file, the second must not log again.
        platform::LogCapture log;
        // One bad entry discards the whole file: in the last two rows tip_attack has a usable text
        // and still shows as itself.
        EXPECT_EQ(Localization::Localize(engine, "tip_attack"), "tip_attack");
        EXPECT_EQ(Localization::Localize(engine, "tip_poison"), "tip_poison");
        EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(LocalizationTest, EachEngineReadsItsOwnTexts) {
    WriteTexts(R"({"tip_attack": "Charge!"})");
    EXPECT_EQ(Localization::Localize(MakeEngine(true), "tip_attack"), "Charge!");
    // The shipped text must appear although "Charge!" was read just before; texts shared between
    // engines would fail here.
    EXPECT_EQ(Localization::Localize(MakeEngine(), "tip_attack"), "Your army is strong. Tap attack to march on the enemy!");
}

}  // namespace
}  // namespace quendar::testing
